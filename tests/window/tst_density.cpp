// The window on a real X server at the density CTest gives it (QT_FONT_DPI, Qt's scale factors
// or both), read back from the screen: the client size CTest expects (FURLOOM_TEST_CLIENT,
// figured by hand from the line height), every text whole and clear of other controls, every
// code under its own swatch, the animals pixel for pixel their design-size composition at the
// whole factor CTest names (FURLOOM_TEST_PICTURE_FACTOR), white beyond it up to the frame on
// the panel's edge; every tab answers a click of the real pointer wherever it is drawn.
#include "ansitext.h"
#include "breedcanvas.h"
#include "breedcanvaswidget.h"
#include "catalog.h"
#include "chartpagelayout.h"
#include "codecolours.h"
#include "defaultpictures.h"
#include "errorreport.h"
#include "furloom.h"
#include "furloomapplication.h"
#include "layoutscale.h"
#include "partselector.h"
#include "systemcolours.h"
#include "tabbednotebook.h"
#include "windowfont.h"

#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "windowfixture.h"

using namespace furloom;

namespace {

bool isInk(QRgb pixel) {
    return qGray(pixel) < 128 && qAlpha(pixel) >= 128;
}

// Smoothed strokes that are ink in one rendering may be a lighter grey in another.
bool isFaintInk(QRgb pixel) {
    return qGray(pixel) < 192;
}

QImage screenShot() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_ARGB32);
}

QRect onScreen(const QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint()), widget->size());
}

// The colour most pixels of an area of the screen have.
QRgb commonColour(const QImage& screen, const QRect& area) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (screen.rect().contains(x, y))
                ++counts[screen.pixel(x, y)];
    QRgb common = qRgb(255, 255, 255);
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            std::tie(common, most) = std::pair(it.key(), it.value());
    return common;
}

// The ink of a widget's own rendering (nothing over it), on the background the screen shows
// behind it, in screen coordinates.
QList<QPoint> ownInk(QWidget* widget, const QRect& part, QRgb background) {
    QImage own(part.size(), QImage::Format_ARGB32);
    own.fill(background);
    {
        QPainter painter(&own);
        painter.drawPixmap(0, 0, widget->grab(part));
    }
    const QPoint origin = widget->mapToGlobal(part.topLeft());
    QList<QPoint> ink;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x)
            if (isInk(own.pixel(x, y)))
                ink.append(origin + QPoint(x, y));
    return ink;
}

// Every pixel of the text the widget draws is on the screen: no other control covers any.
// Smoothed glyphs may come out a pixel apart on the screen and in a widget's own rendering, so
// a pixel counts as shown when the screen has ink at it or next to it.
QString hiddenInk(QWidget* widget, const QRect& part, const QImage& screen) {
    const QRgb background =
        commonColour(screen, QRect(widget->mapToGlobal(part.topLeft()), part.size()));
    const QList<QPoint> ink = ownInk(widget, part, background);
    if (ink.isEmpty())
        return widget->objectName() + QStringLiteral(" draws no text");
    const auto shown = [&screen](QPoint p) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint q = p + QPoint(dx, dy);
                if (screen.rect().contains(q) && isFaintInk(screen.pixel(q)))
                    return true;
            }
        return false;
    };
    int hidden = 0;
    for (const QPoint& p : ink)
        if (!shown(p))
            ++hidden;
    if (hidden == 0)
        return {};
    return QStringLiteral("%1: %2 of %3 text pixels are not on the screen")
        .arg(widget->objectName())
        .arg(hidden)
        .arg(ink.size());
}

// The ink of a binary picture cut to its bounding box.
QImage inkBox(const QImage& image, const QRect& within) {
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (isInk(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box.isEmpty() ? QImage() : image.copy(box);
}

// Pixels inked in one picture and not in the other, over the area both cover.
int inkDifference(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            differing += isInk(a.pixel(x, y)) != isInk(b.pixel(x, y));
    return differing;
}

int inkCount(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += isInk(image.pixel(x, y));
    return count;
}

// A tab of the strip as the screen shows it. Its top edge is a white line with its corners cut
// two pixels short of the tab's sides; it reaches down to the row above the notebook frame's
// top edge, the first row that is white over most of the window.
struct DrawnTab {
    int left;
    int right;
    int top;
    int bottom;
};

constexpr QRgb LitEdge = 0xffffffff;
constexpr QRgb ShadowEdge = 0xff696969;

QList<DrawnTab> drawnTabs(const QImage& screen, const QRect& client) {
    int frameTop = -1;
    for (int y = client.top(); y <= client.bottom() && frameTop < 0; ++y) {
        int white = 0;
        for (int x = client.left(); x <= client.right(); ++x)
            white += screen.pixel(x, y) == LitEdge;
        if (white > client.width() / 2)
            frameTop = y;
    }
    QList<DrawnTab> tabs;
    for (int y = client.top(); y < frameTop; ++y)
        for (int x = client.left(); x <= client.right(); ++x) {
            int end = x;
            while (end <= client.right() && screen.pixel(end, y) == LitEdge)
                ++end;
            if (end - x >= 5)
                tabs.append({x - 2, end + 1, y, frameTop - 1});
            x = end;
        }
    std::ranges::sort(tabs, {}, &DrawnTab::left);
    return tabs;
}

// Clicks of the real pointer through the X server, one after the other (xdotool's own "click"
// waits a tenth of a second after each). Qt reads them when the test next waits, in order.
bool clickOnScreen(const QList<QPoint>& points) {
    QStringList arguments;
    for (const QPoint& at : points)
        arguments << QStringLiteral("mousemove") << QString::number(at.x())
                  << QString::number(at.y()) << QStringLiteral("mousedown") << QStringLiteral("1")
                  << QStringLiteral("mouseup") << QStringLiteral("1");
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

} // namespace

class tst_Density : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { fx.close(); }
    void windowFitsTheScreen();
    void windowFont();
    void captionsEndLeftOfTheirSelectors_data();
    void captionsEndLeftOfTheirSelectors();
    void groupCaptionsTabsAndButtonShown_data();
    void groupCaptionsTabsAndButtonShown();
    void tabsAnswerClicksAllOver_data();
    void tabsAnswerClicksAllOver();
    void memosShowAllTheirLines();
    void codesStandUnderTheirOwnSwatches_data();
    void codesStandUnderTheirOwnSwatches();
    void canvasIsTheDesignCompositionEnlarged_data();
    void canvasIsTheDesignCompositionEnlarged();
    void errorBoxTextFits();

private:
    QImage showPage(int index);

    WindowFixture fx;
    double scale = 1.0;
};

void tst_Density::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    fx.open();
    QVERIFY(fx.window);
    scale = layoutScale();
    qInfo("%.0f dpi, window font %s %d px, line %d, layout scale %.4f",
          QGuiApplication::primaryScreen()->logicalDotsPerInchY(),
          qPrintable(QFontInfo(fx.window->font()).family()),
          QFontInfo(fx.window->font()).pixelSize(), QFontMetrics(fx.window->font()).height(),
          scale);
}

QImage tst_Density::showPage(int index) {
    fx.window->TabbedNotebook1->setPageIndex(index);
    QWidget* page = fx.window->TabbedNotebook1->page(index);
    page->repaint();
    QTest::qWait(300);
    return screenShot();
}

void tst_Density::windowFitsTheScreen() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect window = fx.window->frameGeometry();
    QVERIFY2(screen.contains(window), qPrintable(QStringLiteral("window %1x%2+%3+%4 on %5x%6")
                                                     .arg(window.width())
                                                     .arg(window.height())
                                                     .arg(window.x())
                                                     .arg(window.y())
                                                     .arg(screen.width())
                                                     .arg(screen.height())));
    const QStringList client = qEnvironmentVariable("FURLOOM_TEST_CLIENT").split(u'x');
    QCOMPARE(client.size(), 2);
    QCOMPARE(fx.window->size(), QSize(client[0].toInt(), client[1].toInt()));
    // Where no window manager moves it, the window stands at its stored place, unscaled.
    QCOMPARE(fx.window->pos(), QPoint(180, 88));
}

void tst_Density::windowFont() {
    const QFontInfo info(fx.window->font());
    const bool faceHidden = qEnvironmentVariableIsSet("FURLOOM_TEST_WITHOUT_WINDOW_FACE");
    QCOMPARE(info.family() == QLatin1String("MS Sans Serif"), !faceHidden && scale < 1.9);
    // The tab strip keeps the font of 96 pixels per inch.
    QCOMPARE(fx.window->TabbedNotebook1->tabBar()->font(), designWindowFont());
    if (!faceHidden && screenScale().pixelRatio == 1.0) {
        const QFontInfo tabs(fx.window->TabbedNotebook1->tabBar()->font());
        QCOMPARE(tabs.family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(tabs.pixelSize(), 13);
        QCOMPARE(QFontMetrics(fx.window->TabbedNotebook1->tabBar()->font()).height(), 13);
    }
}

void tst_Density::captionsEndLeftOfTheirSelectors_data() {
    QTest::addColumn<int>("page");
    for (const catalog::BreedPage& page : catalog::BreedPages)
        QTest::newRow(page.breedPrefix.data()) << page.pageIndex;
}

void tst_Density::captionsEndLeftOfTheirSelectors() {
    QFETCH(int, page);
    const QImage screen = showPage(page);
    for (const catalog::SelectorRow& row : catalog::BreedPages[page].selectors) {
        auto* caption = fx.window->findChild<QLabel*>(fromLatin1(row.labelName));
        const PartSelector* selector = fx.window->selector(row.name);
        QVERIFY(caption && selector);
        const QString text = caption->text();
        const QFontMetrics metrics = caption->fontMetrics();
        QVERIFY2(caption->height() >= metrics.height(), qPrintable(text));
        QVERIFY2(caption->width() >= metrics.horizontalAdvance(text), qPrintable(text));
        int inkRight = -1;
        for (const QPoint& p : ownInk(caption, caption->rect(), qRgb(255, 255, 255)))
            inkRight = std::max(inkRight, p.x());
        const int selectorLeft = onScreen(selector).left();
        QVERIFY2(inkRight >= 0 && inkRight < selectorLeft - 1,
                 qPrintable(QStringLiteral("\"%1\" ends at %2, its selector starts at %3")
                                .arg(text)
                                .arg(inkRight)
                                .arg(selectorLeft)));
        const QString hidden = hiddenInk(caption, caption->rect(), screen);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
    }
}

void tst_Density::groupCaptionsTabsAndButtonShown_data() {
    QTest::addColumn<int>("page");
    for (int page = 0; page < 4; ++page)
        QTest::addRow("page %d", page) << page;
}

void tst_Density::groupCaptionsTabsAndButtonShown() {
    QFETCH(int, page);
    const QImage screen = showPage(page);
    for (QGroupBox* box : fx.window->TabbedNotebook1->page(page)->findChildren<QGroupBox*>()) {
        const QFontMetrics metrics = box->fontMetrics();
        // The caption stands over the frame's top edge, 8 pixels from the left, and must end
        // before the frame's right edge.
        QVERIFY2(8 + metrics.horizontalAdvance(box->title()) < box->width() - 2,
                 qPrintable(box->title()));
        const QString hidden = hiddenInk(box, QRect(0, 0, box->width(), metrics.height()), screen);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
    }

    QTabBar* tabs = fx.window->TabbedNotebook1->tabBar();
    for (int i = 0; i < tabs->count(); ++i) {
        const QRect tab = tabs->tabRect(i);
        const QFontMetrics metrics(tabs->font());
        QVERIFY2(tab.width() > metrics.horizontalAdvance(tabs->tabText(i)) &&
                     tab.height() > metrics.height(),
                 qPrintable(tabs->tabText(i)));
        QVERIFY(tab.right() < tabs->width());
    }
    QString hidden = hiddenInk(tabs, tabs->rect(), screen);
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden));

    QPushButton* exit = fx.window->Button2;
    QVERIFY(QFontMetrics(exit->font()).horizontalAdvance(exit->text()) + 6 < exit->width());
    hidden = hiddenInk(exit, exit->rect(), screen);
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
}

void tst_Density::tabsAnswerClicksAllOver_data() {
    QTest::addColumn<int>("tab");
    for (int tab = 0; tab < 4; ++tab)
        QTest::addRow("tab %d", tab) << tab;
}

void tst_Density::tabsAnswerClicksAllOver() {
    QFETCH(int, tab);
    // Another page in front, not a neighbour, whose raised tab would cover this one's edge.
    const int shown = (tab + 2) % 4;
    const QImage screen = showPage(shown);
    const QList<DrawnTab> tabs = drawnTabs(screen, onScreen(fx.window.get()));
    QCOMPARE(tabs.size(), 4);
    // The page's own tab stands two rows higher than the others.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(tabs[i].top, tabs[tab].top - (i == shown ? 2 : 0));
    const DrawnTab& target = tabs[tab];
    // No raised neighbour covers its sides: the lit one on the left, the shadow on the right.
    QCOMPARE(screen.pixel(target.left, target.bottom), LitEdge);
    QCOMPARE(screen.pixel(target.right, target.bottom), ShadowEdge);
    const int middleX = (target.left + target.right) / 2;
    const int middleY = (target.top + target.bottom) / 2;
    qInfo("tab %d drawn at columns %d-%d, rows %d-%d", tab, target.left, target.right, target.top,
          target.bottom);
    // The top row, the side edges, the middle, and the row above the frame's edge.
    const QPoint points[] = {{middleX, target.top},
                             {target.left, middleY},
                             {middleX, middleY},
                             {target.right, middleY},
                             {middleX, target.bottom}};
    // Each click on the tab is followed by one on the middle of the raised tab, which brings
    // its page back.
    const DrawnTab& raised = tabs[shown];
    const QPoint back((raised.left + raised.right) / 2, (raised.top + raised.bottom) / 2);
    QList<QPoint> clicks;
    QList<int> wanted;
    for (const QPoint& point : points) {
        clicks << point << back;
        wanted << tab << shown;
    }
    QSignalSpy changes(fx.window->TabbedNotebook1->tabBar(), &QTabBar::currentChanged);
    QVERIFY(clickOnScreen(clicks));
    // Fewer changes than clicks fail the comparison below, which names the click.
    std::ignore = QTest::qWaitFor([&] { return changes.size() >= wanted.size(); }, 3000);
    QList<int> seen;
    for (const QList<QVariant>& change : changes)
        seen << change.at(0).toInt();
    const auto first = std::ranges::mismatch(seen, wanted).in2 - wanted.begin();
    const auto pages = [](const QList<int>& list) {
        QStringList texts;
        for (int page : list)
            texts << QString::number(page);
        return texts.join(u' ');
    };
    QVERIFY2(seen == wanted, qPrintable(QStringLiteral("pages shown: %1, wanted: %2; the first "
                                                       "click that differs is at %3,%4")
                                            .arg(pages(seen), pages(wanted))
                                            .arg(clicks.value(first).x())
                                            .arg(clicks.value(first).y())));
}

void tst_Density::memosShowAllTheirLines() {
    for (int page : {2, 3}) {
        showPage(page);
        const auto memos = fx.window->TabbedNotebook1->page(page)->findChildren<QPlainTextEdit*>();
        QVERIFY(!memos.isEmpty());
        for (QPlainTextEdit* memo : memos) {
            QTextDocument* document = memo->document();
            QAbstractTextDocumentLayout* layout = document->documentLayout();
            qreal height = document->documentMargin();
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
                height += layout->blockBoundingRect(block).height();
            QVERIFY2(height <= memo->viewport()->height(),
                     qPrintable(QStringLiteral("%1 needs %2 pixels, shows %3")
                                    .arg(memo->objectName())
                                    .arg(height)
                                    .arg(memo->viewport()->height())));
            QCOMPARE(memo->verticalScrollBar()->maximum(), 0);
        }
    }
}

void tst_Density::codesStandUnderTheirOwnSwatches_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("row");
    for (int box = 0; box < 2; ++box)
        for (int row = 0; row < 2; ++row)
            QTest::addRow("%s", chart::ChartBoxes[box].rows[row].label.data()) << box << row;
}

void tst_Density::codesStandUnderTheirOwnSwatches() {
    QFETCH(int, box);
    QFETCH(int, row);
    const chart::ChartBox& chartBox = chart::ChartBoxes[box];
    const chart::CodeRow& codeRow = chartBox.rows[row];
    const QImage screen = showPage(2);
    auto* label = fx.window->findChild<QLabel*>(fromLatin1(codeRow.label));
    QVERIFY(label);
    const QRect band = onScreen(label);

    QList<int> inkColumns;
    for (int x = band.left(); x <= band.right(); ++x)
        for (int y = band.top(); y <= band.bottom(); ++y)
            if (isInk(screen.pixel(x, y))) {
                inkColumns.append(x);
                break;
            }

    const auto names = catalog::codes(chartBox.list);
    const auto swatches = catalog::swatches(chartBox.list);
    QList<std::pair<int, int>> columns; // of each swatch square, as the screen shows it
    for (std::size_t i = codeRow.first; i < codeRow.first + codeRow.count(); ++i) {
        const QString code = fromLatin1(names[i]);
        auto* control = fx.window->findChild<QWidget*>(fromLatin1(swatches[i].control));
        QVERIFY(control);
        const QRect square = onScreen(control);
        const int probeRow = square.top() + 1;
        int left = square.left();
        int right = left - 1;
        while (right + 1 < screen.width() &&
               (screen.pixel(right + 1, probeRow) & 0xffffff) == (swatches[i].colour & 0xffffff))
            ++right;
        QVERIFY2(right - left + 1 >= chart::swatchPictureSize(scale) - 1, qPrintable(code));
        columns.append({left, right});

        // The code's own glyphs, in the label's font, against what the screen shows in the
        // square's columns.
        QImage expected(band.size() * 2, QImage::Format_ARGB32);
        expected.fill(label->palette().color(label->backgroundRole()));
        {
            QPainter painter(&expected);
            painter.setFont(label->font());
            painter.setPen(label->palette().color(label->foregroundRole()));
            painter.drawText(4, label->fontMetrics().ascent() + 2, code);
        }
        const QImage wanted = inkBox(expected, expected.rect());
        const QImage shown =
            inkBox(screen, QRect(left, band.top(), right - left + 1, band.height()));
        QVERIFY2(!shown.isNull(), qPrintable(QStringLiteral("nothing under %1").arg(code)));
        // Smoothed glyphs may fall a fraction of a pixel apart; bitmap glyphs match exactly.
        const QSize sizeDifference = shown.size() - wanted.size();
        const bool same = std::abs(sizeDifference.width()) <= 1 &&
                          std::abs(sizeDifference.height()) <= 1 &&
                          inkDifference(shown, wanted) <= std::max(2, inkCount(wanted) / 8);
        QVERIFY2(same,
                 qPrintable(QStringLiteral("under the %1 square: %2x%3 ink, the code is %4x%5")
                                .arg(code)
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(wanted.width())
                                .arg(wanted.height())));
    }
    for (int x : inkColumns) {
        const bool underASquare = std::ranges::any_of(
            columns, [x](const auto& span) { return x >= span.first && x <= span.second; });
        QVERIFY2(underASquare,
                 qPrintable(
                     QStringLiteral("code ink at column %1 under no swatch").arg(x - band.left())));
    }
}

void tst_Density::canvasIsTheDesignCompositionEnlarged_data() {
    QTest::addColumn<int>("page");
    for (const catalog::BreedPage& page : catalog::BreedPages)
        QTest::newRow(page.breedPrefix.data()) << page.pageIndex;
}

void tst_Density::canvasIsTheDesignCompositionEnlarged() {
    QFETCH(int, page);
    const QImage screen = showPage(page);
    const BreedCanvasWidget* widget = page == 0 ? fx.window->Panel1 : fx.window->Panel2;
    const QImage shown = screen.copy(onScreen(widget)).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(scaledLength(393, scale), scaledLength(409, scale)));
    bool ok = false;
    const int factor = qEnvironmentVariableIntValue("FURLOOM_TEST_PICTURE_FACTOR", &ok);
    QVERIFY(ok && factor >= 1);
    QVERIFY(shown.width() >= catalog::CanvasWidth * factor);
    // The frame runs along the panel's edge: the shadow edges are its last column and row.
    const int right = shown.width() - 1;
    const int bottom = shown.height() - 1;
    for (int y = 0; y <= bottom; ++y)
        QVERIFY2(shown.pixel(right, y) == SystemColours::BtnShadow, qPrintable(QString::number(y)));
    for (int x = 0; x <= right; ++x)
        QVERIFY2(shown.pixel(x, bottom) == SystemColours::BtnShadow,
                 qPrintable(QString::number(x)));
    // The design's composition on a canvas of as many enlarged pixels as cover the panel, the
    // items at their design places, the frame on the edge of that larger canvas.
    BreedCanvas grown(catalog::BreedPages[page], defaultPicture);
    grown.resize(
        QSize((shown.width() + factor - 1) / factor, (shown.height() + factor - 1) / factor));
    const QImage reference = grown.composeAll().convertToFormat(QImage::Format_RGB32);
    int wrong = 0;
    QPoint firstWrong;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != reference.pixel(x / factor, y / factor) && wrong++ == 0)
                firstWrong = QPoint(x, y);
    QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 pixels differ, the first at %2,%3")
                                        .arg(wrong)
                                        .arg(firstWrong.x())
                                        .arg(firstWrong.y())));
}

void tst_Density::errorBoxTextFits() {
    const ErrorReport::Sink recording = ErrorReport::setSink({});
    const QString message =
        QStringLiteral("Datei bodyparts\\dane_eyebrow7 und noch viel mehr Text, damit die "
                       "Zeile umbrechen muss.bmp kann nicht geöffnet werden");
    QString problem = QStringLiteral("no error box");
    QTimer::singleShot(300, this, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        problem.clear();
        QTest::qWait(200);
        const QImage screen = screenShot();
        const QRect boxRect = onScreen(box);
        QList<QRect> buttons;
        for (const QPushButton* button : box->findChildren<QPushButton*>())
            buttons.append(onScreen(button));
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text().isEmpty() || !label->isVisible())
                continue;
            const QRect r = onScreen(label);
            const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                 : label->sizeHint().height();
            if (!boxRect.contains(r) || needed > label->height() ||
                (!label->wordWrap() && label->sizeHint().width() > label->width()))
                problem += QStringLiteral("text cut: %1; ").arg(label->text());
            for (const QRect& button : buttons)
                if (button.intersects(r))
                    problem += QStringLiteral("text under the button; ");
            problem += hiddenInk(label, label->rect(), screen);
        }
        box->close();
    });
    ErrorReport::show(message);
    ErrorReport::setSink(recording);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// The application object of the program itself, with its style and its settings.
int main(int argc, char** argv) {
    prepareApplicationEnvironment();
    FurloomApplication application(argc, argv);
    tst_Density test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_density.moc"
