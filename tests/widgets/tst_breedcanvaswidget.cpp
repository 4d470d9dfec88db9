#include "breedcanvaswidget.h"
#include "canvasfixtures.h"
#include "defaultpictures.h"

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
    explicit PaintSpy(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    std::vector<QRegion> regions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return QObject::eventFilter(watched, event);
    }
};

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
};

void tst_BreedCanvasWidget::grabEqualsComposition_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("builtInPictures");
    QTest::newRow("Panel1") << 0 << true;
    QTest::newRow("Panel2") << 1 << true;
    QTest::newRow("Panel1, other pictures") << 0 << false;
    QTest::newRow("Panel2, other pictures") << 1 << false;
}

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
    QVERIFY(spy.regions.empty());
    QVERIFY(widget.canvas().dirtyRegion().isEmpty());

    QTRY_COMPARE(spy.regions.size(), 1u);
    QTest::qWait(50);
    QCOMPARE(spy.regions.size(), 1u);
    QCOMPARE(spy.regions.front(), QRegion(widget.canvas().itemRect("head_1")) +
                                      QRegion(widget.canvas().itemRect("toe2_1")));
    QCOMPARE(grabbed(widget), widget.canvas().composeAll());
}

QTEST_MAIN(tst_BreedCanvasWidget)
#include "tst_breedcanvaswidget.moc"
