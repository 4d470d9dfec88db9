// Recipes, random designs, sheet captions and layout, the PNG writer and the enlargement:
// furloom-render's parts in this process, without body-part files.
#include "picturewriter.h"
#include "pngencoder.h"
#include "randomdesign.h"
#include "recipefile.h"
#include "renderfailure.h"
#include "sheet.h"

#include <QFontMetrics>
#include <QTest>

using namespace furloom;
using namespace furloom::render;

namespace {

// Returns the catalog page for a breed prefix by dereferencing what breedNamed gives, so callers
// pass only the prefixes used here, "dane" and "rb".
const catalog::BreedPage& breed(const QString& prefix) {
    return *breedNamed(prefix);
}

// Collects each part's code in the recipe's part order, so two recipes compare position by
// position and a reordering shows as a difference.
QStringList codesOf(const Recipe& recipe) {
    QStringList codes;
    for (const PartChoice& part : recipe.parts)
        codes << part.code;
    return codes;
}

// Starts from the breed's recipe, whose parts the tests treat as defaults, and applies each
// "key=code" assignment in the given order through assignPart.
Recipe withParts(const QString& prefix, const QStringList& assignments) {
    Recipe recipe(breed(prefix));
    for (const QString& assignment : assignments)
        assignPart(recipe, assignment);
    return recipe;
}

} // namespace

class tst_Recipe : public QObject {
    Q_OBJECT

private slots:
    void printedRecipeReadsBack_data();
    void printedRecipeReadsBack();
    void recipeTextForms_data();
    void recipeTextForms();
    void recipeFaultsNameTheLine_data();
    void recipeFaultsNameTheLine();
    void generatorFollowsSplitMix64();
    void belowStaysInRange();
    void fixedSeedGivesTheGoldenDesign_data();
    void fixedSeedGivesTheGoldenDesign();
    void seedsGiveDifferentDesigns_data();
    void seedsGiveDifferentDesigns();
    void captionsNameWhatDiffersFromTheFirstTile_data();
    void captionsNameWhatDiffersFromTheFirstTile();
    void captionsWrapWithinTheTile();
    void sheetLayoutKeepsTilesApart_data();
    void sheetLayoutKeepsTilesApart();
    void fastPngDecodesToThePicture_data();
    void fastPngDecodesToThePicture();
    void enlargingRepeatsEveryPixel_data();
    void enlargingRepeatsEveryPixel();
};

// Rows cover an untouched recipe, several parts, a ranged key such as tail1-3 and a code typed
// with a space, which must still print and read back as the same code.
void tst_Recipe::printedRecipeReadsBack_data() {
    QTest::addColumn<QString>("breed");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("all default") << "dane" << QStringList{};
    QTest::newRow("some parts") << "dane" << QStringList{"ankle=15", "eye=206", "cheek=120"};
    QTest::newRow("Russian Blue") << "rb" << QStringList{"tail1-3=100", "eyeright=2"};
    QTest::newRow("a typed code") << "rb" << QStringList{"head=1 5"};
}

void tst_Recipe::printedRecipeReadsBack() {
    QFETCH(QString, breed);
    QFETCH(QStringList, parts);
    const Recipe recipe = withParts(breed, parts);
    const QString text = recipeText(recipe);
    // The printed text has one line per part plus the breed line; a Great Dane recipe has 25
    // parts, so its text holds 26 newlines whatever parts were set.
    QCOMPARE(text.count(u'\n'), qsizetype(recipe.parts.size() + 1));
    QVERIFY(text.startsWith(QStringLiteral("breed=") + breed + u'\n'));
    // The text is read back under the source name "printed", and both the breed page pointer and
    // every code must survive the round trip.
    const Recipe again = parseRecipe(text, QStringLiteral("printed"));
    QCOMPARE(again.page, recipe.page);
    QCOMPARE(codesOf(again), codesOf(recipe));
}

void tst_Recipe::recipeTextForms_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("givenBreed");
    // Entries are written "key=code" in selector order, which is the order the test rebuilds them
    // in.
    QTest::addColumn<QStringList>("expected"); // the parts that are not at their default
    // Lines starting with '#' and empty lines are skipped but still counted, as the fault
    // messages' line numbers show.
    QTest::newRow("comments and blank lines")
        << "# a litter\n\nbreed=dane\n\n# the legs\nankle=15\n"
        << "" << QStringList{"ankle=15"};
    // Spaces around the key, the '=' and the code are trimmed, and the CR of a CR LF ending is
    // dropped.
    QTest::newRow("spaces and CR LF") << "breed = rb\r\n  head = 100 \r\neyeleft=2\r\n"
                                      << "" << QStringList{"head=100", "eyeleft=2"};
    // With no breed= line, the breed given from outside is used.
    QTest::newRow("breed from outside") << "ankle=25\n"
                                        << "dane" << QStringList{"ankle=25"};
    QTest::newRow("same breed both ways") << "breed=rb\nchin=40\n"
                                          << "rb" << QStringList{"chin=40"};
    // Writing Choose for a part is the same as leaving it at its default, so nothing is listed.
    QTest::newRow("Choose is the default") << "breed=dane\nankle=Choose\n"
                                           << "" << QStringList{};
    QTest::newRow("empty with --breed") << ""
                                        << "dane" << QStringList{};
}

void tst_Recipe::recipeTextForms() {
    QFETCH(QString, text);
    QFETCH(QString, givenBreed);
    QFETCH(QStringList, expected);
    // A default ExpectedBreed means no outside breed; otherwise it holds the page and the option
    // name that fault messages quote.
    ExpectedBreed expectedBreed;
    if (!givenBreed.isEmpty())
        expectedBreed = {&breed(givenBreed), QStringLiteral("--breed")};
    const Recipe recipe = parseRecipe(text, QStringLiteral("r"), expectedBreed);
    QStringList chosen;
    // Rebuilds "key=code" for non-default parts by index, relying on recipe.parts and
    // page->selectors running in parallel.
    for (std::size_t i = 0; i < recipe.parts.size(); ++i)
        if (!recipe.parts[i].isDefault())
            chosen << QString::fromLatin1(recipe.page->selectors[i].partKey) + u'=' +
                          recipe.parts[i].code;
    QCOMPARE(chosen, expected);
    for (std::size_t i = 0; i < recipe.parts.size(); ++i)
        QVERIFY(recipe.parts[i].isDefault() || recipe.parts[i].origin.startsWith("r:"));
}

void tst_Recipe::recipeFaultsNameTheLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("givenBreed");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown key") << "breed=dane\nankle=15\n\ntail1-3=100\n"
                                 << ""
                                 << "r.txt:4: unknown part 'tail1-3' for dane";
    QTest::newRow("missing code") << "breed=dane\n# legs\nankle\n"
                                  << ""
                                  << "r.txt:3: 'ankle' is missing =CODE, for example ankle=15";
    QTest::newRow("part twice") << "breed=rb\nhead=15\nchin=15\nhead=25\n"
                                << ""
                                << "r.txt:4: 'head' is already set on line 2";
    QTest::newRow("no breed") << "\nankle=15\n"
                              << ""
                              << "r.txt:2: the recipe names no breed";
    QTest::newRow("unknown breed") << "breed=pug\n"
                                   << ""
                                   << "r.txt:1: unknown breed 'pug'";
    QTest::newRow("other breed than --breed")
        << "breed=rb\n"
        << "dane"
        << "r.txt:1: the recipe is for rb, but --breed says dane";
    QTest::newRow("breed later") << "ankle=15\nbreed=dane\n"
                                 << "dane"
                                 << "r.txt:2: breed= belongs on the recipe's first line";
    QTest::newRow("empty without breed") << "# nothing\n"
                                         << ""
                                         << "r.txt: the recipe is empty";
}

void tst_Recipe::recipeFaultsNameTheLine() {
    QFETCH(QString, text);
    QFETCH(QString, givenBreed);
    QFETCH(QString, message);
    ExpectedBreed expectedBreed;
    if (!givenBreed.isEmpty())
        expectedBreed = {&breed(givenBreed), QStringLiteral("--breed")};
    // Each row must be refused; a RenderFailure is caught, its message compared by prefix, and its
    // exit status must be UsageStatus for every row.
    try {
        (void)parseRecipe(text, QStringLiteral("r.txt"), expectedBreed);
        QFAIL("the recipe was accepted");
    } catch (const RenderFailure& failure) {
        QVERIFY2(failure.message.startsWith(message), qPrintable(failure.message));
        QCOMPARE(failure.exitStatus, UsageStatus);
    }
}

void tst_Recipe::generatorFollowsSplitMix64() {
    // The published first outputs of SplitMix64 from seed 0.
    SplitMix64 generator(0);
    QCOMPARE(generator.next(), 0xe220a8397b1dcdafu);
    QCOMPARE(generator.next(), 0x6e789e6aa1b965f4u);
    QCOMPARE(generator.next(), 0x06c45d188009454fu);
}

// 2600 draws over 13 values expect 200 per value; accepting only 101 to 299 catches a value that
// is skipped or strongly favoured.
void tst_Recipe::belowStaysInRange() {
    SplitMix64 generator(99);
    std::array<int, 13> seen{};
    for (int i = 0; i < 13 * 200; ++i) {
        const std::uint64_t value = generator.below(13);
        QVERIFY(value < 13);
        // QVERIFY returns on failure, so the increment only runs with value below 13 and stays
        // inside the array.
        ++seen[value];
    }
    for (int count : seen)
        QVERIFY2(count > 100 && count < 300, qPrintable(QString::number(count)));
}

// Golden codes are listed in selector order, 25 for the Great Dane and 28 for the Russian Blue;
// any change in what randomRecipe draws, or in what order, changes these strings.
void tst_Recipe::fixedSeedGivesTheGoldenDesign_data() {
    QTest::addColumn<QString>("breed");
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<QString>("codes");
    QTest::newRow("dane 7") << "dane" << quint64(7)
                            << "40 15 75 40 179 100 110 75 60 60 80 50 75 50 75 15 80 120 60 50 "
                               "80 60 60 80 90";
    QTest::newRow("dane 0") << "dane" << quint64(0)
                            << "80 15 80 50 70 75 60 90 120 35 25 110 40 40 60 80 100 35 15 50 "
                               "40 100 75 50 100";
    QTest::newRow("rb 2026") << "rb" << quint64(2026)
                             << "80 60 35 75 100 40 75 25 90 35 25 50 90 25 60 150 179 40 40 25 "
                                "90 50 90 110 60 60 40 35";
    // The top of the 64-bit seed range must work like any other seed.
    QTest::newRow("dane largest seed")
        << "dane" << quint64(18446744073709551615u)
        << "90 100 25 75 140 80 25 90 15 50 25 80 80 110 25 50 80 75 40 60 100 40 40 35 75";
}

void tst_Recipe::fixedSeedGivesTheGoldenDesign() {
    QFETCH(QString, breed);
    QFETCH(quint64, seed);
    QFETCH(QString, codes);
    SplitMix64 generator(seed);
    // ::breed reaches the helper function, because the fetched QString named breed hides it inside
    // this method.
    const Recipe recipe = randomRecipe(::breed(breed), generator, QStringLiteral("--random"));
    QCOMPARE(codesOf(recipe).join(u' '), codes);
    // Every code comes from its own part's list.
    for (std::size_t i = 0; i < recipe.parts.size(); ++i) {
        // Each drawn code must be one of the codes listed for that part's choices, compared as
        // std::string.
        const auto list = catalog::codes(recipe.page->selectors[i].choices);
        QVERIFY(std::ranges::find(list, recipe.parts[i].code.toStdString()) != list.end());
    }
}

void tst_Recipe::seedsGiveDifferentDesigns_data() {
    QTest::addColumn<quint64>("first");
    QTest::addColumn<quint64>("second");
    QTest::newRow("0 and 1") << quint64(0) << quint64(1);
    QTest::newRow("7 and 8") << quint64(7) << quint64(8);
    QTest::newRow("largest and 0") << quint64(18446744073709551615u) << quint64(0);
}

void tst_Recipe::seedsGiveDifferentDesigns() {
    QFETCH(quint64, first);
    QFETCH(quint64, second);
    SplitMix64 one(first);
    SplitMix64 other(second);
    // Different seeds must not give the same Great Dane design.
    const Recipe a = randomRecipe(breed(QStringLiteral("dane")), one, QString());
    const Recipe b = randomRecipe(breed(QStringLiteral("dane")), other, QString());
    QVERIFY(codesOf(a) != codesOf(b));
    // The next design of a seed differs from its first.
    QVERIFY(codesOf(randomRecipe(breed(QStringLiteral("dane")), one, QString())) != codesOf(a));
}

// The first tile's caption lists every part that differs in any other tile, with the first tile's
// own value; every other tile lists only the parts where it differs from the first. In the "a tile
// like the first" row, ankle varies and eye never does, so tile one shows ankle=15, tile two
// nothing, and tile three ankle=25.
void tst_Recipe::captionsNameWhatDiffersFromTheFirstTile_data() {
    QTest::addColumn<QList<QStringList>>("tiles");
    QTest::addColumn<QList<QStringList>>("captions");
    QTest::newRow("one part varies") << QList<QStringList>{{"head=15"}, {"head=25"}, {"head=35"}}
                                     << QList<QStringList>{{"head=15"}, {"head=25"}, {"head=35"}};
    QTest::newRow("a tile like the first")
        << QList<QStringList>{{"ankle=15", "eye=2"}, {"ankle=15", "eye=2"}, {"ankle=25", "eye=2"}}
        << QList<QStringList>{{"ankle=15"}, {}, {"ankle=25"}};
    QTest::newRow("different parts per tile")
        << QList<QStringList>{{}, {"tail=100"}, {"ankle=25"}}
        << QList<QStringList>{{"ankle=Choose", "tail=Choose"}, {"tail=100"}, {"ankle=25"}};
    // A lone tile has nothing to differ from, so its caption is empty.
    QTest::newRow("one tile") << QList<QStringList>{{"ankle=15"}} << QList<QStringList>{{}};
}

void tst_Recipe::captionsNameWhatDiffersFromTheFirstTile() {
    QFETCH(QList<QStringList>, tiles);
    QFETCH(QList<QStringList>, captions);
    std::vector<Recipe> recipes;
    for (const QStringList& parts : tiles)
        recipes.push_back(withParts(QStringLiteral("dane"), parts));
    const std::vector<QStringList> made = sheetCaptions(recipes);
    // sheetCaptions returns a std::vector, turned into a QList so QCOMPARE can print both sides.
    QCOMPARE(QList<QStringList>(made.begin(), made.end()), captions);
}

void tst_Recipe::captionsWrapWithinTheTile() {
    QStringList items;
    // Every part of the first breed page set to 100 makes a caption far wider than one tile.
    for (const catalog::SelectorRow& row : catalog::BreedPages[0].selectors)
        items << QString::fromLatin1(row.partKey) + QStringLiteral("=100");
    const QFontMetrics metrics{QFont()};
    // The width of 393 is the tile width used for sheets.
    const QStringList lines = wrappedCaption(items, metrics, 393);
    QVERIFY(lines.size() > 1);
    for (const QString& line : lines)
        QVERIFY(metrics.horizontalAdvance(line) <= 393);
    // Joining the lines again with spaces must give back the items joined with spaces, so wrapping
    // breaks only between items and never drops, splits or reorders one.
    QCOMPARE(lines.join(u' '), items.join(u' '));
}

void tst_Recipe::sheetLayoutKeepsTilesApart_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    // The expected rows are written out rather than computed, so a change in squareColumns shows
    // as a height mismatch; 13 tiles, for example, need 4 rows.
    QTest::newRow("64 square") << 64 << squareColumns(64) << 8;
    QTest::newRow("12 square") << 12 << squareColumns(12) << 3;
    QTest::newRow("13 square") << 13 << squareColumns(13) << 4;
    QTest::newRow("5 in one row") << 5 << 5 << 1;
    // More columns than tiles still gives a single row.
    QTest::newRow("more columns than tiles") << 3 << 10 << 1;
}

void tst_Recipe::sheetLayoutKeepsTilesApart() {
    QFETCH(int, count);
    QFETCH(int, columns);
    QFETCH(int, rows);
    // Tiles are 393 by 409 pixels, and 26 is the caption height passed to the layout.
    const QSize tile(393, 409);
    const SheetLayout layout(count, columns, tile, 26);
    const QRect sheet(QPoint(0, 0), layout.size());
    QRegion covered;
    int lowest = 0;
    for (int i = 0; i < count; ++i) {
        const QRect picture = layout.tileRect(i);
        const QRect caption = layout.captionRect(i);
        QCOMPARE(picture.size(), tile);
        QVERIFY(sheet.contains(picture) && sheet.contains(caption));
        // QRect::bottom is the last pixel row, hence the +1: the caption begins exactly CaptionGap
        // pixels below the picture.
        QCOMPARE(caption.top(), picture.bottom() + 1 + SheetLayout::CaptionGap);
        // The region gathers every earlier picture and caption, so each new rectangle must overlap
        // none of them.
        QVERIFY(!covered.intersects(picture) && !covered.intersects(caption));
        covered += picture;
        covered += caption;
        lowest = std::max(lowest, caption.bottom());
    }
    // Each row takes the tile height, the caption gap and the caption; gaps sit only between rows.
    // One row gives 2 * Margin + 409 + CaptionGap + 26.
    QCOMPARE(layout.size().height(), 2 * SheetLayout::Margin +
                                         rows * (409 + SheetLayout::CaptionGap + 26) +
                                         (rows - 1) * SheetLayout::Gap);
    // The lowest caption ends exactly Margin pixels above the bottom edge, so no gap trails the
    // last row.
    QCOMPARE(lowest, layout.size().height() - 1 - SheetLayout::Margin);
}

void tst_Recipe::fastPngDecodesToThePicture_data() {
    QTest::addColumn<QImage>("picture");
    // Odd sizes and random 24-bit colours with full alpha leave no row or run the encoder could
    // shortcut.
    QImage noise(37, 23, QImage::Format_RGB32);
    SplitMix64 generator(5);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, 0xff000000u | QRgb(generator.next() & 0xffffff));
    QTest::newRow("noise") << noise;
    QImage flat(393, 409, QImage::Format_RGB32);
    flat.fill(qRgb(240, 240, 240));
    QTest::newRow("flat") << flat;
    QImage column(1, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        column.setPixel(0, y, qRgb(255 - y, y * 60, 0));
    QTest::newRow("one column") << column;
    QImage alpha(4, 4, QImage::Format_ARGB32);
    alpha.fill(qRgba(10, 20, 30, 255));
    // An ARGB picture that is fully opaque must decode to the same colours as its RGB32 form.
    QTest::newRow("opaque ARGB") << alpha;
}

void tst_Recipe::fastPngDecodesToThePicture() {
    QFETCH(QImage, picture);
    const QByteArray png = encodeFastPng(picture);
    // The written bytes must begin with the standard PNG signature.
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    const QImage decoded = QImage::fromData(png, "PNG");
    QVERIFY(!decoded.isNull());
    // Both sides are converted to RGB32 so the decoder's chosen format does not matter; the pixels
    // themselves must match exactly.
    QCOMPARE(decoded.convertToFormat(QImage::Format_RGB32),
             picture.convertToFormat(QImage::Format_RGB32));
}

void tst_Recipe::enlargingRepeatsEveryPixel_data() {
    QTest::addColumn<int>("factor");
    // Factor 1 must give the picture back unchanged.
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("3") << 3;
    QTest::newRow("16") << 16;
}

void tst_Recipe::enlargingRepeatsEveryPixel() {
    QFETCH(int, factor);
    QImage picture(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            picture.setPixel(x, y, qRgb(x * 30, y * 50, (x + y) % 2 ? 255 : 0));
    const QImage large = enlarged(picture, factor);
    QCOMPARE(large.size(), picture.size() * factor);
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x)
            QCOMPARE(large.pixel(x, y), picture.pixel(x / factor, y / factor));
}

QTEST_MAIN(tst_Recipe)
#include "tst_recipe.moc"
