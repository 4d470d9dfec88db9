// Runs on a 120 pixels-per-inch screen (set for this test by CTest): the window's font grows,
// its line is no longer 13 pixels, and the whole layout grows by line height / 13 while the
// layer pictures keep their pixel size.
#include "breedcanvas.h"
#include "breedcanvaswidget.h"
#include "catalog.h"
#include "creditspage.h"
#include "furloom.h"
#include "layoutscale.h"
#include "partselector.h"
#include "tabbednotebook.h"
#include "windowfont.h"

#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "windowfixture.h"

using namespace furloom;

class tst_Scaling : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { fx.open(); }
    void cleanup() { fx.close(); }
    void layoutGrowsWithTheLineHeight();
    void picturesKeepTheirPixelSize();

private:
    WindowFixture fx;
    double scale = 1.0;
};

void tst_Scaling::initTestCase() {
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 120.0);
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
    const int lineHeight = QFontMetrics(windowFont()).height();
    QVERIFY(lineHeight > 13);
    scale = lineHeight / 13.0;
    QCOMPARE(layoutScale(), scale);
}

void tst_Scaling::layoutGrowsWithTheLineHeight() {
    Tlitter1& window = *fx.window;
    const auto s = [this](int design) { return qRound(design * scale); };
    QCOMPARE(window.size(), QSize(s(757), s(479)));
    QCOMPARE(window.pos(), QPoint(180, 88)); // the screen position is not scaled
    QCOMPARE(window.TabbedNotebook1->geometry(), QRect(s(8), s(8), s(737), s(465)));
    QCOMPARE(window.Button2->geometry(), QRect(s(648), s(440), s(81), s(25)));
    QCOMPARE(window.TabbedNotebook1->page(0)->mapTo(&window, QPoint()),
             QPoint(s(8) + s(4), s(8) + s(24)));
    PartSelector* ankle = window.selector("ComboBox1");
    QCOMPARE(ankle->geometry(), QRect(s(56), s(24), s(65), s(21)));
    QCOMPARE(ankle->parentWidget()->geometry(), QRect(s(424), s(20), s(137), s(393)));
    QCOMPARE(window.Panel1->geometry(), QRect(s(8), s(8), s(393), s(409)));
    // The pages built after the window are scaled alike.
    const catalog::BreedPage& blue = catalog::BreedPages[1];
    const catalog::SelectorRow& row = blue.selectors.front();
    QCOMPARE(
        window.selector(row.name)->geometry(),
        QRect(s(row.left), s(row.top), s(blue.selectorSize.width), s(blue.selectorSize.height)));
    QCOMPARE(window.Panel2->geometry(), QRect(s(blue.canvasRect.left), s(blue.canvasRect.top),
                                              s(blue.canvasRect.width), s(blue.canvasRect.height)));
    QCOMPARE(window.Credits->findChild<QWidget*>(QStringLiteral("Memo4"))->geometry(),
             QRect(s(8), s(8), s(705), s(393)));
}

void tst_Scaling::picturesKeepTheirPixelSize() {
    const BreedCanvas& canvas = fx.window->Panel1->canvas();
    const auto s = [this](int design) { return qRound(design * scale); };
    QCOMPARE(canvas.bounds(), QRect(0, 0, s(393), s(409)));
    QCOMPARE(canvas.itemRect("Image21"), QRect(s(291), s(305), s(41), s(49)));
    QCOMPARE(canvas.layer("Image21").size(), QSize(33, 42));
    // The picture is drawn unstretched from the slot's scaled corner: the composed slot shows
    // the picture's own pixels one for one.
    const QImage composed = canvas.composeAll();
    const QImage& picture = canvas.layer("Image21").bitmap().pixels;
    const QRgb key = canvas.layer("Image21").transparentColour();
    int compared = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != key) {
                QCOMPARE(composed.pixel(s(291) + x, s(305) + y), picture.pixel(x, y));
                ++compared;
            }
    QVERIFY(compared > 100);
}

QTEST_MAIN(tst_Scaling)
#include "tst_scaling.moc"
