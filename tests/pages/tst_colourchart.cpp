/*
 * Qt Test suite for ColourChartPage that checks its widget tree, geometry, drawn pixels, texts and
 * focus and click behaviour against the catalog's fur and eye code lists and their swatches. init
 * builds and shows a fresh page before each test function and waits until it is exposed, and
 * cleanup destroys it, so no test sees state left by another. Data-driven tests get widget names,
 * rectangles, fonts or list positions from their _data functions through QFETCH. Pixel checks grab
 * widgets into images and compare them with the system colours or with ink found by the
 * anonymous-namespace helpers.
 */
#include "colourchartpage.h"

#include "ansitext.h"
#include "catalog.h"
#include "codecolours.h"
#include "readonlymemo.h"
#include "systemcolours.h"
#include "windowfont.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace furloom;
using catalog::CodeList;

// Registers CodeList so it can be a QTest data column through addColumn<CodeList> and QFETCH.
Q_DECLARE_METATYPE(CodeList)

class tst_ColourChart : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void childrenInStoredOrder();
    void boxesAndMemosAtTheirRectangles_data();
    void boxesAndMemosAtTheirRectangles();
    void boxesAreEtchedFrames_data();
    void boxesAreEtchedFrames();
    void swatchPictures_data();
    void swatchPictures();
    void sharedColours();
    void captions_data();
    void captions();
    void everyCodeOnceInListOrder_data();
    void everyCodeOnceInListOrder();
    void codesStandUnderTheirSwatches_data();
    void codesStandUnderTheirSwatches();
    void memoTexts_data();
    void memoTexts();
    void tabOrder();
    void chartTakesNoFocus();
    void clicksOnTheChartChangeNothing();

private:
    // Searches every descendant of the page, not only direct children, and returns null when no
    // object has that name and type; callers that dereference the result without a QVERIFY depend
    // on the name existing.
    template <typename T = QWidget> [[nodiscard]] T* child(const QString& name) const {
        return page->findChild<T*>(name);
    }

    // Owned by the test, rebuilt in init and destroyed in cleanup, so each test function starts
    // from an untouched page.
    std::unique_ptr<ColourChartPage> page;
};

namespace {

// The button-face colour, expected around each swatch's square, inside group boxes and behind code
// labels.
const QColor Background = QColor::fromRgb(SystemColours::BtnFace);

// Direct children only, in the order children() reports them; non-widget objects are skipped so
// only visible structure is compared.
QStringList widgetChildren(const QWidget* parent) {
    QStringList names;
    for (const QObject* object : parent->children())
        if (object->isWidgetType())
            names.append(object->objectName());
    return names;
}

// Both bounds are inclusive: numbered("Image", 39, 51) gives Image39 to Image51, 13 names; from
// greater than to gives an empty list.
QStringList numbered(const QString& stem, int from, int to) {
    QStringList names;
    for (int i = from; i <= to; ++i)
        names.append(stem + QString::number(i));
    return names;
}

// Keeps catalog order, so lists built from label texts can be compared with it element by element.
QStringList codesOf(CodeList list) {
    QStringList codes;
    for (std::string_view code : catalog::codes(list))
        codes.append(fromLatin1(code));
    return codes;
}

// Turns a literal line into a pattern that matches exactly that text, spaces and punctuation
// included.
QString escaped(const QString& line) {
    return QRegularExpression::escape(line);
}

// Column spans of dark ink in the label's rows of a grab of its chart box, gaps of more than
// a few columns starting a new span.
QList<QPoint> inkSpans(const QImage& box, const QRect& label) {
    QList<QPoint> spans;
    // Starting far left of any column means the first dark column always opens a new span.
    int last = -100;
    // Two columns at each side are skipped so that the box's etched frame lines are never counted
    // as ink.
    for (int x = 2; x < box.width() - 2; ++x) {
        bool dark = false;
        // A column counts as dark when any pixel in the label's rows has a grey value below 128.
        for (int y = label.top(); y <= label.bottom() && !dark; ++y)
            dark = qGray(box.pixel(x, y)) < 128;
        if (!dark)
            continue;
        // A gap of more than five columns starts a new span; dark columns 22 to 33 and then 55
        // give spans (22,33) and (55,55). x holds the first column of a span and y its last.
        if (x - last > 5)
            spans.append({x, x});
        spans.last().setY(x);
        last = x;
    }
    return spans;
}

// Uses the advances of '0' (6 px) and space (3 px) to tell whether the intended window font is the
// one in use; exact pixel positions are checked only when it is.
bool measuresLikeTheWindowFont(const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(QLatin1Char('0')) == 6 &&
           metrics.horizontalAdvance(QLatin1Char(' ')) == 3;
}

// Antialiasing is turned off so that glyph edges are crisp and the grey-below-128 ink test sees
// whole strokes.
QFont pixelFont(const QString& family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace

void tst_ColourChart::initTestCase() {
    // Set once before any page exists, so every page built in init inherits this font.
    QApplication::setFont(windowFont());
}

void tst_ColourChart::init() {
    page = std::make_unique<ColourChartPage>();
    page->show();
    // Geometry and grabs are only meaningful once the page has been shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
}

void tst_ColourChart::cleanup() {
    page.reset();
}

void tst_ColourChart::childrenInStoredOrder() {
    // The page keeps its fixed size and its four top-level boxes, in this order.
    QCOMPARE(page->size(), QSize(729, 437));
    QCOMPARE(widgetChildren(page.get()),
             (QStringList{"GroupBox6", "GroupBox7", "GroupBox8", "GroupBox9"}));
    // The colour box holds the eye box (GroupBox5) first and the fur box (GroupBox3) second.
    QCOMPARE(widgetChildren(child("GroupBox6")), (QStringList{"GroupBox5", "GroupBox3"}));
    // Eye box: two code labels and 13 swatch images; with the fur box's 12 there are 25 swatches,
    // the count later tests rely on.
    QCOMPARE(widgetChildren(child("GroupBox5")),
             QStringList({"Label31", "Label32"}) + numbered("Image", 39, 51));
    QCOMPARE(widgetChildren(child("GroupBox3")),
             QStringList({"Label29", "Label30"}) + numbered("Image", 27, 38));
    QCOMPARE(widgetChildren(child("GroupBox7")), QStringList{"Memo1"});
    QCOMPARE(widgetChildren(child("GroupBox8")), QStringList{"Memo2"});
    QCOMPARE(widgetChildren(child("GroupBox9")), QStringList{"Memo3"});
}

void tst_ColourChart::boxesAndMemosAtTheirRectangles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("caption");
    // An empty parent column means the widget must be a direct child of the page.
    QTest::newRow("GroupBox6") << "GroupBox6"
                               << "" << QRect(8, 16, 521, 169) << "Colors";
    QTest::newRow("GroupBox5") << "GroupBox5"
                               << "GroupBox6" << QRect(256, 16, 249, 137) << "Eye (iris) colors";
    QTest::newRow("GroupBox3") << "GroupBox3"
                               << "GroupBox6" << QRect(8, 16, 241, 137) << "Fur colors";
    QTest::newRow("GroupBox7") << "GroupBox7"
                               << "" << QRect(8, 200, 305, 185) << "Copyright";
    QTest::newRow("GroupBox8") << "GroupBox8"
                               << "" << QRect(328, 200, 361, 185) << "Info";
    QTest::newRow("GroupBox9") << "GroupBox9"
                               << "" << QRect(536, 16, 185, 169) << "How to save";
    QTest::newRow("Memo1") << "Memo1"
                           << "GroupBox7" << QRect(8, 24, 281, 145) << "";
    QTest::newRow("Memo2") << "Memo2"
                           << "GroupBox8" << QRect(16, 16, 329, 161) << "";
    QTest::newRow("Memo3") << "Memo3"
                           << "GroupBox9" << QRect(7, 16, 170, 137) << "";
}

void tst_ColourChart::boxesAndMemosAtTheirRectangles() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);
    QFETCH(QString, caption);
    QWidget* widget = child(name);
    QVERIFY(widget);
    // Resolves the empty parent case to the page itself before comparing.
    QCOMPARE(widget->parentWidget(), parent.isEmpty() ? page.get() : child(parent));
    QCOMPARE(widget->geometry(), rect);
    // Group boxes have their caption checked; every other row must be a plain text edit, whose
    // caption column is empty.
    if (auto* box = qobject_cast<QGroupBox*>(widget))
        QCOMPARE(box->title(), caption);
    else
        QVERIFY(qobject_cast<QPlainTextEdit*>(widget));
}

void tst_ColourChart::boxesAreEtchedFrames_data() {
    QTest::addColumn<QString>("name");
    for (const char* name :
         {"GroupBox6", "GroupBox5", "GroupBox3", "GroupBox7", "GroupBox8", "GroupBox9"})
        QTest::newRow(name) << name;
}

void tst_ColourChart::boxesAreEtchedFrames() {
    QFETCH(QString, name);
    auto* box = child<QGroupBox>(name);
    const QImage image = box->grab().toImage();
    const QColor shadow = QColor::fromRgb(SystemColours::BtnShadow);
    const QColor highlight = QColor::fromRgb(SystemColours::BtnHighlight);
    // middle is a row that crosses both side edges well below the caption; edge is half the font
    // height, the row on which the top frame line runs.
    const int middle = box->height() / 2;
    const int edge = box->fontMetrics().height() / 2;

    // An etched frame is a shadow line with a highlight line beside it, on the left at columns 0
    // and 1 and on the right at width-2 and width-1.
    QCOMPARE(image.pixelColor(0, middle), shadow);
    QCOMPARE(image.pixelColor(1, middle), highlight);
    // Four pixels in, the top edge shows shadow over highlight, and the interior at middle shows
    // the background.
    QCOMPARE(image.pixelColor(4, edge), shadow);
    QCOMPARE(image.pixelColor(4, edge + 1), highlight);
    QCOMPARE(image.pixelColor(4, middle), Background);
    QCOMPARE(image.pixelColor(box->width() - 2, middle), shadow);
    QCOMPARE(image.pixelColor(box->width() - 1, middle), highlight);

    // The caption interrupts the top edge, starting 8 pixels in.
    int firstInk = -1;
    // Scans columns left to right over the caption's rows; the inner break leaves only the row
    // loop, and the outer condition firstInk < 0 then stops the column loop.
    for (int x = 0; x < image.width() && firstInk < 0; ++x)
        for (int y = 0; y < box->fontMetrics().height(); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                firstInk = x;
                break;
            }
    // Two pixels of slack allow for the first glyph's side bearing.
    QVERIFY2(firstInk >= 8 && firstInk <= 10, qPrintable(QString::number(firstInk)));
    // The caption runs from column 8 for its text width; with an advance of 30 px, columns 8 to 37
    // must not show shadow, and column 42 must show the top edge again.
    const int captionEnd = 8 + box->fontMetrics().horizontalAdvance(box->title());
    for (int x = 8; x < captionEnd; ++x)
        QVERIFY2(image.pixelColor(x, edge) != shadow, qPrintable(QString::number(x)));
    QCOMPARE(image.pixelColor(captionEnd + 4, edge), shadow);
}

void tst_ColourChart::swatchPictures_data() {
    QTest::addColumn<CodeList>("list");
    QTest::addColumn<int>("index");
    // One row per code in each list, named by list and code; index is the code's position, used to
    // index the swatch table as well.
    for (CodeList list : {CodeList::Fur, CodeList::Eye})
        for (int i = 0; i < int(catalog::codes(list).size()); ++i)
            QTest::addRow("%s %s", list == CodeList::Fur ? "fur" : "eye",
                          catalog::codes(list)[i].data())
                << list << i;
}

void tst_ColourChart::swatchPictures() {
    QFETCH(CodeList, list);
    QFETCH(int, index);
    const catalog::Swatch& swatch = catalog::swatches(list)[index];
    QWidget* control = child(fromLatin1(swatch.control));
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(),
             list == CodeList::Fur ? QString("GroupBox3") : QString("GroupBox5"));
    // Each swatch is 25 by 25 pixels at its catalog position.
    QCOMPARE(control->geometry(), QRect(swatch.left, swatch.top, 25, 25));
    // The first six swatches of a list sit on the row at y 24 and the rest on the row at y 80.
    QCOMPARE(control->y(), index < 6 ? 24 : 80);

    const QImage own = control->grab().toImage();
    // The same pixels are checked in the swatch's own grab and in the part of its box's grab that
    // it covers, so it must draw alike alone and in place.
    const QImage inBox = control->parentWidget()->grab().toImage().copy(control->geometry());
    QCOMPARE(own.size(), QSize(25, 25));
    const QColor colour = QColor::fromRgb(swatch.colour);
    for (const QImage& image : {own, inBox})
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 25; ++x) {
                // A 23 by 23 square of the swatch colour fills the top left; the last two rows and
                // columns show the background. For example (22,22) is coloured and (23,0) is
                // background.
                const QColor expected = x < 23 && y < 23 ? colour : Background;
                if (image.pixelColor(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, not %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(image.pixelColor(x, y).name(), expected.name())));
            }
}

void tst_ColourChart::sharedColours() {
    // Finds the code's position in the list and grabs the swatch control at that same position in
    // the swatch table.
    const auto pictureOf = [this](CodeList list, std::string_view code) {
        const auto codes = catalog::codes(list);
        const auto at = std::ranges::find(codes, code) - codes.begin();
        return child(fromLatin1(catalog::swatches(list)[at].control))->grab().toImage();
    };
    // Two fur and eye code pairs must draw identically, with these exact colours.
    QCOMPARE(pictureOf(CodeList::Fur, "60"), pictureOf(CodeList::Eye, "60"));
    QCOMPARE(pictureOf(CodeList::Fur, "75"), pictureOf(CodeList::Eye, "70"));
    QCOMPARE(pictureOf(CodeList::Fur, "60").pixelColor(0, 0), QColor(181, 115, 16));
    QCOMPARE(pictureOf(CodeList::Fur, "75").pixelColor(0, 0), QColor(214, 140, 156));

    // Apart from those two pairs no colour appears twice.
    QSet<QRgb> colours;
    // Samples the centre pixel (11,11) of all 25 swatches; the two shared pairs leave 23 distinct
    // colours.
    for (CodeList list : {CodeList::Fur, CodeList::Eye})
        for (const catalog::Swatch& swatch : catalog::swatches(list))
            colours.insert(child(fromLatin1(swatch.control))->grab().toImage().pixel(11, 11));
    QCOMPARE(colours.size(), 25 - 2);
}

void tst_ColourChart::captions_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("rect");
    // Runs of spaces in each caption position the codes; every label is 13 pixels high.
    QTest::newRow("Label29") << "Label29"
                             << "GroupBox3"
                             << "15       25      35       40       50      60"
                             << QRect(22, 56, 171, 13);
    QTest::newRow("Label30") << "Label30"
                             << "GroupBox3"
                             << "75       80      90      100    110     120"
                             << QRect(22, 112, 174, 13);
    QTest::newRow("Label31") << "Label31"
                             << "GroupBox5"
                             << "2         4         6       60       70      130"
                             << QRect(23, 56, 174, 13);
    QTest::newRow("Label32") << "Label32"
                             << "GroupBox5"
                             << "140    150    159     175     179     204    206"
                             << QRect(20, 112, 207, 13);
}

void tst_ColourChart::captions() {
    QFETCH(QString, label);
    QFETCH(QString, box);
    QFETCH(QString, caption);
    QFETCH(QRect, rect);
    auto* codeLabel = child<QLabel>(label);
    QVERIFY(codeLabel);
    QCOMPARE(codeLabel->parentWidget()->objectName(), box);
    QCOMPARE(codeLabel->text(), caption);
    QCOMPARE(codeLabel->focusPolicy(), Qt::NoFocus);
    QVERIFY(codeLabel->autoFillBackground());
    QCOMPARE(codeLabel->palette().color(QPalette::Window), Background);
    // Geometry is compared only when the window font is in use, since its exact rectangle was
    // measured with that font.
    if (!measuresLikeTheWindowFont(codeLabel->font()))
        QSKIP("the window font is not installed; the label is laid out for the fallback");
    QCOMPARE(codeLabel->geometry(), rect);
}

void tst_ColourChart::everyCodeOnceInListOrder_data() {
    QTest::addColumn<CodeList>("list");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::newRow("fur") << CodeList::Fur << "Label29"
                         << "Label30";
    QTest::newRow("eye") << CodeList::Eye << "Label31"
                         << "Label32";
}

void tst_ColourChart::everyCodeOnceInListOrder() {
    QFETCH(CodeList, list);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    // Splitting on spaces with empty parts skipped drops the padding runs and leaves the bare
    // codes.
    const QStringList upperCodes =
        child<QLabel>(upper)->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList lowerCodes =
        child<QLabel>(lower)->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Upper and lower codes together must equal the catalog list, so every code appears once and
    // in order.
    QCOMPARE(upperCodes + lowerCodes, codesOf(list));
    QCOMPARE(upperCodes.size(), 6);
    // Fur has 6 + 6 codes and eye 6 + 7, matching the 12 and 13 swatch images.
    QCOMPARE(lowerCodes.size(), list == CodeList::Fur ? 6 : 7);
}

void tst_ColourChart::codesStandUnderTheirSwatches_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("label");
    QTest::addColumn<CodeList>("list");
    QTest::addColumn<int>("first");
    QTest::addColumn<QList<QPoint>>("columns"); // where the window font puts each code's text

    struct Row {
        const char* label;
        CodeList list;
        int first;
        QList<QPoint> columns;
    };
    // first is the list position of the label's first code, 0 for upper labels and 6 for lower
    // ones; columns gives each code's expected ink span under the window font.
    const Row rows[] = {
        {"Label29",
         CodeList::Fur,
         0,
         {{22, 33}, {55, 66}, {85, 96}, {118, 129}, {151, 162}, {181, 192}}},
        {"Label30",
         CodeList::Fur,
         6,
         {{22, 33}, {55, 66}, {85, 96}, {115, 132}, {145, 162}, {178, 195}}},
        {"Label31",
         CodeList::Eye,
         0,
         {{23, 28}, {56, 61}, {89, 94}, {116, 127}, {149, 160}, {179, 196}}},
        {"Label32",
         CodeList::Eye,
         6,
         {{20, 37}, {50, 67}, {80, 97}, {113, 130}, {146, 163}, {179, 196}, {209, 226}}},
    };
    // Four fonts times four labels give 16 rows, so label layout is exercised with fonts larger,
    // smaller and narrower than the window font.
    const std::pair<const char*, QFont> fonts[] = {
        {"window font", windowFont()},
        {"sans 11 px", pixelFont("DejaVu Sans", 11)},
        {"sans 8 px", pixelFont("DejaVu Sans", 8)},
        {"mono 10 px", pixelFont("DejaVu Sans Mono", 10)},
    };
    for (const auto& [fontName, font] : fonts)
        for (const Row& row : rows)
            QTest::addRow("%s, %s", row.label, fontName)
                << font << row.label << row.list << row.first << row.columns;
}

void tst_ColourChart::codesStandUnderTheirSwatches() {
    QFETCH(QFont, font);
    QFETCH(QString, label);
    QFETCH(CodeList, list);
    QFETCH(int, first);
    QFETCH(QList<QPoint>, columns);
    // The font is set on the page, and the next check confirms that the label picked it up.
    page->setFont(font);
    auto* codeLabel = child<QLabel>(label);
    QCOMPARE(codeLabel->font(), font);
    QCOMPARE(codeLabel->height(), 13);
    // Whatever the font, the label keeps clear of its box's frame.
    QVERIFY(
        codeLabel->parentWidget()->rect().adjusted(2, 0, -2, 0).contains(codeLabel->geometry()));

    const QList<QPoint> spans =
        inkSpans(codeLabel->parentWidget()->grab().toImage(), codeLabel->geometry());
    // One span per code means no two codes ran together (gap of five columns or less) and none
    // split apart.
    QCOMPARE(spans.size(), columns.size());
    const bool windowMetrics = measuresLikeTheWindowFont(font);
    for (qsizetype i = 0; i < spans.size(); ++i) {
        const int left = catalog::swatches(list)[first + i].left;
        const QString where = QStringLiteral("code %1 inked at %2..%3, swatch %4..%5")
                                  .arg(i + 1)
                                  .arg(spans[i].x())
                                  .arg(spans[i].y())
                                  .arg(left)
                                  .arg(left + 22);
        // Each code's ink must lie within its swatch's coloured columns; a swatch at left 22
        // allows columns 22 to 44.
        QVERIFY2(spans[i].x() >= left && spans[i].y() <= left + 22, qPrintable(where));
        // The tighter expected spans only hold for window-font metrics, so they are checked only
        // then.
        if (windowMetrics)
            QVERIFY2(spans[i].x() >= columns[i].x() && spans[i].y() <= columns[i].y(),
                     qPrintable(where));
    }
    // Another font moves the codes but never their text.
    QCOMPARE(codeLabel->text().split(QLatin1Char(' '), Qt::SkipEmptyParts),
             codesOf(list).mid(first, columns.size()));
}

void tst_ColourChart::memoTexts_data() {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QStringList>("patterns"); // one per line

    // Escapes each line so it is matched literally, trailing spaces included.
    const auto exact = [](const QStringList& lines) {
        QStringList patterns;
        for (const QString& line : lines)
            patterns.append(escaped(line));
        return patterns;
    };
    // Memo1 lines are real patterns; an empty pattern requires an empty line, and ".+" requires
    // any non-empty line.
    QTest::newRow("Memo1") << "Memo1"
                           << QStringList{".*Loomhouse Studio.*",
                                          ".+",
                                          ".*(not|never).*own.*",
                                          "",
                                          "",
                                          ".*hello@loomhouse\\.invalid.*",
                                          ".*https://loomhouse\\.invalid/furloom.*",
                                          "",
                                          ".*pictures.*texts.*Loomhouse Studio.*"};
    QTest::newRow("Memo2") << "Memo2"
                           << exact({"This programme was written as a useful help for hexers and ",
                                     "people ", "with good ideas for new litters.", "",
                                     "If you have any suggestions, or tips how to make this",
                                     "programme better, feel free to email us (see author ",
                                     "information).", "",
                                     "You can also contact us if you want to help to make a next ",
                                     "version."});
    // Memo3 has five exact lines, then two lines that only need some text, then a literal last
    // line.
    QTest::newRow("Memo3") << "Memo3"
                           << exact({"At the moment we don't have any ",
                                     "possibilities or functions to ",
                                     "save the picture or the numbers.", "",
                                     "But you can use a graphic "}) +
                                  QStringList{".+", ".+", escaped("screenshot.")};
}

void tst_ColourChart::memoTexts() {
    QFETCH(QString, memo);
    QFETCH(QStringList, patterns);
    auto* edit = child<ReadOnlyMemo>(memo);
    QVERIFY(edit);
    // One block per pattern, and the same count after splitting the plain text, so no line is
    // missing or extra.
    QCOMPARE(edit->blockCount(), patterns.size());
    const QStringList lines = edit->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), patterns.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Anchoring makes each pattern match the whole line rather than a part of it.
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(patterns[i]));
        QVERIFY2(pattern.match(lines[i]).hasMatch(),
                 qPrintable(QStringLiteral("line %1: \"%2\"").arg(i + 1).arg(lines[i])));
    }
}

void tst_ColourChart::tabOrder() {
    // Keyboard focus moves only inside an active window.
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    child("Memo1")->setFocus();
    // Tab cycles through the three memos and wraps from Memo3 back to Memo1; Backtab from Memo1
    // then goes back to Memo3.
    const QStringList expected = {"Memo2", "Memo3", "Memo1"};
    for (const QString& name : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("Memo3"));
}

void tst_ColourChart::chartTakesNoFocus() {
    QWidget* colours = child("GroupBox6");
    QList<QWidget*> chart = colours->findChildren<QWidget*>();
    chart.append(colours);
    // The colour box, its two inner boxes, four code labels and 25 swatches make 32 widgets, all
    // of which must refuse focus.
    QCOMPARE(chart.size(), 1 + 2 + 4 + 25);
    for (const QWidget* widget : chart)
        QVERIFY2(widget->focusPolicy() == Qt::NoFocus, qPrintable(widget->objectName()));
    for (const char* name : {"GroupBox7", "GroupBox8", "GroupBox9"})
        QCOMPARE(child(name)->focusPolicy(), Qt::NoFocus);
}

void tst_ColourChart::clicksOnTheChartChangeNothing() {
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    QWidget* memo = child("Memo2");
    memo->setFocus();
    // The memo's caret blinks, so only the chart's own pixels are compared.
    QWidget* colours = child("GroupBox6");
    const QImage before = colours->grab().toImage();
    // Every descendant of the colour box plus the four top-level boxes, GroupBox6 among them.
    QList<QWidget*> targets = colours->findChildren<QWidget*>();
    for (const char* name : {"GroupBox6", "GroupBox7", "GroupBox8", "GroupBox9"})
        targets.append(child(name));
    for (QWidget* target : targets) {
        // Each target gets a single and a double click near its top left corner.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, 4));
        QTest::mouseDClick(target, Qt::LeftButton, {}, QPoint(4, 4));
        // Focus stays on the memo after every click, so no target takes it.
        QCOMPARE(QApplication::focusWidget(), memo);
    }
    // No click changed how the chart draws.
    QCOMPARE(colours->grab().toImage(), before);
}

QTEST_MAIN(tst_ColourChart)
#include "tst_colourchart.moc"
