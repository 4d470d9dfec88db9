// Runs on a 120 pixels-per-inch screen (set for this test by CTest): the window's font grows
// to the bitmap face's 16-pixel strike, and the whole layout grows by line height / 13. The
// canvas is composed at its design size and shown enlarged.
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
    void canvasShowsTheDesignCompositionEnlarged();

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

void tst_Scaling::canvasShowsTheDesignCompositionEnlarged() {
    BreedCanvasWidget& widget = *fx.window->Panel1;
    const BreedCanvas& canvas = widget.canvas();
    const auto s = [this](int design) { return qRound(design * scale); };
    QCOMPARE(canvas.bounds(), QRect(0, 0, 393, 409));
    QCOMPARE(canvas.itemRect("Image21"), QRect(291, 305, 41, 49));
    QCOMPARE(widget.size(), QSize(s(393), s(409)));
    // Inside a picture, away from its edges, the enlarged canvas shows the picture's own colour
    // where the design canvas has it.
    const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage design = canvas.composeAll();
    int compared = 0;
    for (int y = 306; y < 346; ++y)
        for (int x = 292; x < 323; ++x) {
            bool flat = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    flat = flat && design.pixel(x + dx, y + dy) == design.pixel(x, y);
            if (!flat)
                continue;
            const QPoint centre(qFloor((x + 0.5) * scale), qFloor((y + 0.5) * scale));
            QCOMPARE(shown.pixel(centre), design.pixel(x, y));
            ++compared;
        }
    QVERIFY(compared > 100);
}

QTEST_MAIN(tst_Scaling)
#include "tst_scaling.moc"
