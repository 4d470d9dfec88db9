// Runs on a 120 pixels-per-inch screen (set for this test by CTest): the window's font is the
// bitmap face's 16-pixel strike, and the whole layout grows by 16/13. Every figure below is
// the design rectangle times 16/13, rounded, worked out by hand. The canvas shows its design
// composition at its own pixel size, white beyond up to its frame on the panel's edge.
#include "breedcanvas.h"
#include "breedcanvaswidget.h"
#include "defaultpictures.h"
#include "furloom.h"
#include "partselector.h"
#include "systemcolours.h"
#include "tabbednotebook.h"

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
    void windowFontLineIs16();
    void layoutGrowsBy16Over13_data();
    void layoutGrowsBy16Over13();
    void windowStaysAtItsStoredPlace();
    void canvasShowsTheDesignCompositionPixelForPixel();

private:
    WindowFixture fx;
};

void tst_Scaling::initTestCase() {
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 120.0);
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
}

void tst_Scaling::windowFontLineIs16() {
    QCOMPARE(QFontMetrics(fx.window->font()).height(), 16);
}

void tst_Scaling::layoutGrowsBy16Over13_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect"); // in its parent
    QTest::newRow("window") << "litter1" << QRect(0, 0, 932, 590);
    QTest::newRow("notebook 8,8,737,465") << "TabbedNotebook1" << QRect(10, 10, 907, 572);
    QTest::newRow("Exit 648,440,81,25") << "Button2" << QRect(798, 542, 100, 31);
    QTest::newRow("Ankle 56,24,65,21") << "ComboBox1" << QRect(69, 30, 80, 26);
    QTest::newRow("its group 424,20,137,393") << "GroupBox1" << QRect(522, 25, 169, 484);
    QTest::newRow("Panel1 8,8,393,409") << "Panel1" << QRect(10, 10, 484, 503);
    QTest::newRow("choose1_ankle 64,24,57,21") << "choose1_ankle" << QRect(79, 30, 70, 26);
    QTest::newRow("Panel2 8,8,393,409") << "Panel2" << QRect(10, 10, 484, 503);
    QTest::newRow("Memo4 8,8,705,393") << "Memo4" << QRect(10, 10, 868, 484);
}

void tst_Scaling::layoutGrowsBy16Over13() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QWidget* control =
        name == QLatin1String("litter1") ? fx.window.get() : fx.window->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    const QRect shown =
        control->isWindow() ? QRect(QPoint(), control->size()) : control->geometry();
    QCOMPARE(shown, rect);
}

void tst_Scaling::windowStaysAtItsStoredPlace() {
    QCOMPARE(fx.window->pos(), QPoint(180, 88));
    // The page area's corner: notebook at 10,10, page area at 5,30 in it (4,24 grown).
    QCOMPARE(fx.window->TabbedNotebook1->page(0)->mapTo(fx.window.get(), QPoint()), QPoint(15, 40));
}

void tst_Scaling::canvasShowsTheDesignCompositionPixelForPixel() {
    BreedCanvasWidget& widget = *fx.window->Panel1;
    const QImage design = BreedCanvas(catalog::BreedPages[0], defaultPicture).composeAll();
    QCOMPARE(design.size(), QSize(393, 409));
    const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(484, 503));
    // At 120 pixels per inch no whole factor above 1 fits: every picture pixel is one pixel
    // and no colour is blended. Inside the design's frame the panel shows the design's
    // composition; beyond it the panel is white, its lit edges too, up to the shadow edges
    // on its own right and bottom.
    const QRect inside = design.rect().adjusted(1, 1, -1, -1);
    QCOMPARE(shown.copy(inside), design.copy(inside));
    for (int y = 0; y < shown.height(); ++y)
        for (int x = y >= inside.top() && y <= inside.bottom() ? inside.right() + 1 : 0;
             x < shown.width(); ++x)
            QCOMPARE(shown.pixel(x, y),
                     x == 483 || y == 502 ? SystemColours::BtnShadow : qRgb(255, 255, 255));
}

QTEST_MAIN(tst_Scaling)
#include "tst_scaling.moc"
