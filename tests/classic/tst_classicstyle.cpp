#include "classicstyle.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOption>
#include <QTest>

using namespace furloom;

namespace {

// The rows of an arrow's ink: first column and width of each row that has any, top to bottom.
struct Row {
    int top;
    int left;
    int width;
};

QList<Row> inkRows(const QImage& image) {
    QList<Row> rows;
    for (int y = 0; y < image.height(); ++y) {
        int left = -1;
        int width = 0;
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == 0xffffffff)
                continue;
            if (left < 0)
                left = x;
            ++width;
        }
        if (width > 0)
            rows << Row{y, left, width};
    }
    return rows;
}

} // namespace

class tst_ClassicStyle : public QObject {
    Q_OBJECT

private slots:
    void dropDownArrowHasAPointedTip_data();
    void dropDownArrowHasAPointedTip();
};

void tst_ClassicStyle::dropDownArrowHasAPointedTip_data() {
    QTest::addColumn<QSize>("button");
    QTest::addColumn<int>("width");
    // The arrow boxes of a selector at 96, 120, 144 and 192 pixels per inch, and the arrow
    // widths Qt 6.4's "Windows" style drew in them (the README's pictures).
    QTest::newRow("96 dpi") << QSize(10, 11) << 7;
    QTest::newRow("120 dpi") << QSize(14, 14) << 11;
    QTest::newRow("144 dpi") << QSize(18, 20) << 13;
    QTest::newRow("192 dpi") << QSize(26, 28) << 17;
}

void tst_ClassicStyle::dropDownArrowHasAPointedTip() {
    QFETCH(QSize, button);
    QFETCH(int, width);
    ClassicStyle style;
    QImage image(button, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOption option;
    option.rect = image.rect();
    option.state = QStyle::State_Enabled;
    option.palette = classicPalette();
    {
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter);
    }
    const QList<Row> rows = inkRows(image);
    QCOMPARE(rows.size(), (width + 1) / 2);
    // Solid rows in the text colour, each one pixel in from the one above: a one-pixel tip.
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].top, rows[0].top + i);
        QCOMPARE(rows[i].left, rows[0].left + i);
        QCOMPARE(rows[i].width, width - 2 * i);
        QCOMPARE(image.pixel(rows[i].left, rows[i].top),
                 classicPalette().color(QPalette::ButtonText).rgb());
    }
    // Centred in its box to within the pixel that an even box leaves over.
    const int leftGap = rows[0].left;
    const int rightGap = button.width() - rows[0].left - width;
    QVERIFY2(qAbs(leftGap - rightGap) <= 2,
             qPrintable(QStringLiteral("%1 against %2").arg(leftGap).arg(rightGap)));
    const int topGap = rows[0].top;
    const int bottomGap = button.height() - rows.last().top - 1;
    QVERIFY2(qAbs(topGap - bottomGap) <= 2,
             qPrintable(QStringLiteral("%1 against %2").arg(topGap).arg(bottomGap)));
}

QTEST_MAIN(tst_ClassicStyle)
#include "tst_classicstyle.moc"
