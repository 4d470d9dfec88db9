/*
 * Tests BreedCanvasWidget against its BreedCanvas: the grabbed widget must equal composeAll before
 * and after it is shown and inside a parent's grab, its size and input settings must be fixed,
 * several picture changes must reach the screen as a single paint of exactly their slots, and at
 * each layout scale the panel must be white apart from title labels and a shadow frame. PaintSpy
 * records the paint regions the widget receives through an event filter.
 */
#include "breedcanvaswidget.h"
#include "canvasfixtures.h"
#include "defaultpictures.h"

#include "systemcolours.h"

#include <QPaintEvent>
#include <QTest>

#include <vector>

using namespace furloom;
using namespace furloom::catalog;
namespace fx = furloom::fixtures;

namespace {

// Records the paint events a widget receives.
class PaintSpy : public QObject {
public:
    // Parented to the widget, so it is destroyed with it; the filter is active from construction.
    explicit PaintSpy(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    std::vector<QRegion> regions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        // Only observes: the event continues to the widget as usual.
        return QObject::eventFilter(watched, event);
    }
};

// Converts to one 32-bit RGB format so comparisons do not depend on the format grab returns.
QImage grabbed(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class tst_BreedCanvasWidget : public QObject {
    Q_OBJECT

private slots:
    void grabEqualsComposition_data();
    void grabEqualsComposition();
    void isAFixedPanelWithoutInput();
    void newPicturesPaintTheirSlotsOnce();
    void frameRunsAlongTheEnlargedPanelsEdge_data();
    void frameRunsAlongTheEnlargedPanelsEdge();
};

void tst_BreedCanvasWidget::grabEqualsComposition_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("builtInPictures");
    QTest::newRow("Panel1") << 0 << true;
    QTest::newRow("Panel2") << 1 << true;
    QTest::newRow("Panel1, other pictures") << 0 << false;
    QTest::newRow("Panel2, other pictures") << 1 << false;
}

// The widget is placed at the page's canvas position, and the check is repeated on the parent
// window's grab, cut out at that position.
void tst_BreedCanvasWidget::grabEqualsComposition() {
    QFETCH(int, page);
    QFETCH(bool, builtInPictures);
    const BreedPage& entry = BreedPages[page];
    QWidget window;
    auto* widget = builtInPictures
                       ? new BreedCanvasWidget(BreedCanvas(entry, defaultPicture), &window)
                       : new BreedCanvasWidget(BreedCanvas(entry, fx::partArtFor(entry)), &window);
    widget->move(entry.canvasRect.left, entry.canvasRect.top);
    QCOMPARE(grabbed(*widget), widget->canvas().composeAll());
    window.resize(500, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(grabbed(*widget), widget->canvas().composeAll());
    // Painted as a child at its place on a page, too.
    const QImage onScreen = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(onScreen.copy(QRect(widget->pos(), widget->size())), widget->canvas().composeAll());
}

// Equal minimum and maximum sizes pin the panel to the canvas size; it never takes focus and lets
// mouse events pass through.
void tst_BreedCanvasWidget::isAFixedPanelWithoutInput() {
    for (const BreedPage& page : BreedPages) {
        QWidget parent;
        auto* widget = new BreedCanvasWidget(BreedCanvas(page, fx::noPictures()), &parent);
        QCOMPARE(widget->objectName().toStdString(), std::string(page.canvasName));
        QCOMPARE(widget->minimumSize(), QSize(CanvasWidth, CanvasHeight));
        QCOMPARE(widget->maximumSize(), QSize(CanvasWidth, CanvasHeight));
        QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
        QVERIFY(widget->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
}

// Waits 50 ms before clearing, so paints left over from showing are not counted.
void tst_BreedCanvasWidget::newPicturesPaintTheirSlotsOnce() {
    const BreedPage& page = BreedPages[1];
    BreedCanvasWidget widget(BreedCanvas(page, fx::partArtFor(page)));
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    PaintSpy spy(&widget);
    QTest::qWait(50);
    spy.regions.clear();

    widget.SetLayerPicture("head_1", fx::solid({60, 60}, qRgb(200, 0, 0)));
    widget.SetLayerPicture("toe2_1", fx::solid({90, 49}, qRgb(0, 0, 200)));
    widget.SetLayerPicture("head_1", fx::solid({30, 30}, qRgb(0, 150, 0)));
    // Nothing is painted synchronously, and the canvas's dirty region is already empty right after
    // the calls.
    QVERIFY(spy.regions.empty());
    QVERIFY(widget.canvas().dirtyRegion().isEmpty());

    // One paint must arrive, and 50 ms more must bring no second one; head_1 was set twice but is
    // painted once, together with toe2_1.
    QTRY_COMPARE(spy.regions.size(), 1u);
    QTest::qWait(50);
    QCOMPARE(spy.regions.size(), 1u);
    QCOMPARE(spy.regions.front(), QRegion(widget.canvas().itemRect("head_1")) +
                                      QRegion(widget.canvas().itemRect("toe2_1")));
    QCOMPARE(grabbed(widget), widget.canvas().composeAll());
}

void tst_BreedCanvasWidget::frameRunsAlongTheEnlargedPanelsEdge_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<int>("factor");
    // The layout scales of 120, 144 and 192 pixels per inch, and one whose panel is no whole
    // number of twice-enlarged pixels; the panel sizes are the design's times the scale.
    QTest::newRow("16/13") << 16.0 / 13 << QSize(484, 503) << 1;
    QTest::newRow("20/13") << 20.0 / 13 << QSize(605, 629) << 1;
    // All four rows fit a 393 by 409 design rounded to whole pixels; for example, 393 × 16/13 =
    // 483.7, which becomes 484.
    QTest::newRow("26/13") << 2.0 << QSize(786, 818) << 2;
    QTest::newRow("31/13") << 31.0 / 13 << QSize(937, 975) << 2;
}

void tst_BreedCanvasWidget::frameRunsAlongTheEnlargedPanelsEdge() {
    QFETCH(double, scale);
    QFETCH(QSize, panel);
    QFETCH(int, factor);
    for (const BreedPage& page : BreedPages) {
        ScreenScale screen;
        screen.layout = scale;
        // A null parent, with only the layout scale changed from the default ScreenScale.
        BreedCanvasWidget widget(BreedCanvas(page, fx::noPictures()), nullptr, screen);
        const QImage shown = grabbed(widget);
        QCOMPARE(shown.size(), panel);
        // Without pictures only the title labels stand on the white canvas.
        QRegion labels;
        for (const CanvasItem& item : page.items)
            if (item.kind == ItemKind::TitleLabel) {
                const QRect box = widget.canvas().itemRect(item.name);
                // Label boxes are enlarged by the whole factor, not by the layout scale.
                labels += QRect(box.topLeft() * factor, box.size() * factor);
            }
        const int right = panel.width() - 1;
        const int bottom = panel.height() - 1;
        QString wrong;
        // Both loops stop at the first wrong pixel, so only that pixel is reported.
        for (int y = 0; y <= bottom && wrong.isEmpty(); ++y)
            for (int x = 0; x <= right && wrong.isEmpty(); ++x) {
                if (labels.contains(QPoint(x, y)))
                    continue;
                const QRgb pixel = shown.pixel(x, y);
                // The shadow edges own the panel's last column and row; the design's frame is
                // one pixel, so as wide as one enlarged pixel at most. Everything else is white,
                // the lit edges included.
                const bool edge = x == right || y == bottom;
                // With factor 2 and a width of 786, right is 785 and column 784 is near the edge,
                // so it may be either shadow or white.
                const bool nearEdge = x > right - factor || y > bottom - factor;
                const bool ok = edge       ? pixel == SystemColours::BtnShadow
                                : nearEdge ? pixel == SystemColours::BtnShadow || pixel == fx::White
                                           : pixel == fx::White;
                if (!ok)
                    wrong = QStringLiteral("%1: pixel %2,%3 of %4x%5 is #%6")
                                .arg(page.canvasName.data())
                                .arg(x)
                                .arg(y)
                                .arg(panel.width())
                                .arg(panel.height())
                                .arg(pixel & 0xffffff, 6, 16, QLatin1Char('0'));
            }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
}

QTEST_MAIN(tst_BreedCanvasWidget)
#include "tst_breedcanvaswidget.moc"
