/*
 * Checks the bundled default pictures behind every layer slot of the breed pages, and the program
 * icon. The data functions give one row per slot through addSlotRows, and itemOf turns a row's
 * page index and name back into its catalog item. Per slot, the tests check that the resource list
 * matches the slot names, and that the file's header is an uncompressed bottom-up bitmap whose
 * size follows from the catalog. They also check the decoded pixels against Qt's reader and the
 * background rules. Per breed, the stacked parts must form one connected figure, and the composed
 * canvas must hold no enclosed white. The icon's BMP, PNG and ICO must show the same picture.
 */
#include "ansitext.h"
#include "bmpdecoder.h"
#include "breedcanvas.h"
#include "catalog.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

#include "filefields.h"

#include <cstdint>
#include <queue>
#include <span>
#include <vector>

using namespace furloom;
using namespace furloom::catalog;

class tst_DefaultArt : public QObject {
    Q_OBJECT

private slots:
    void resourceHoldsOnePicturePerSlot();
    void headerIsAPlainBottomUpBitmap_data();
    void headerIsAPlainBottomUpBitmap();
    void pixelsKeepTheBackgroundRules_data();
    void pixelsKeepTheBackgroundRules();
    void partsMeetInOneFigure_data();
    void partsMeetInOneFigure();
    void noWhiteGapInsideTheFigure_data();
    void noWhiteGapInsideTheFigure();
    void programIcon();
};

namespace {

constexpr QRgb White = 0xffffffff;

// Gives ":/defaultart/<slot>.bmp"; the 13-character prefix is what resourceHoldsOnePicturePerSlot
// cuts off to compare with bare file names.
QString resourcePath(std::string_view slot) {
    return QStringLiteral(":/defaultart/%1.bmp").arg(fromLatin1(slot));
}

// An unreadable resource gives an empty array, which the size check in
// headerIsAPlainBottomUpBitmap then rejects.
QByteArray resourceBytes(std::string_view slot) {
    QFile file(resourcePath(slot));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

Bitmap decode(const QByteArray& bytes) {
    return decodeBmp(byteView(bytes));
}

// The row carries the page index and the name as bytes, so itemOf can find the item again after
// QFETCH.
void addSlotRows() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QByteArray>("slot");
    for (const BreedPage& page : BreedPages)
        for (const CanvasItem& item : page.items)
            if (item.kind == ItemKind::LayerSlot)
                QTest::newRow(item.name.data())
                    << page.pageIndex << QByteArray(item.name.data(), qsizetype(item.name.size()));
}

// Dereferences findItem's result directly, so the name must belong to that page; rows made by
// addSlotRows always do.
const CanvasItem& itemOf(int page, const QByteArray& slot) {
    return *findItem(BreedPages[std::size_t(page)],
                     std::string_view(slot.constData(), std::size_t(slot.size())));
}

} // namespace

void tst_DefaultArt::resourceHoldsOnePicturePerSlot() {
    QSet<QString> expected;
    for (const BreedPage& page : BreedPages)
        for (const CanvasItem& item : page.items)
            if (item.kind == ItemKind::LayerSlot)
                expected.insert(resourcePath(item.name).mid(13));
    // Counted as a set, so a slot name used on more than one page counts once.
    QCOMPARE(expected.size(), 56);
    const QStringList present = QDir(QStringLiteral(":/defaultart")).entryList(QDir::Files);
    QCOMPARE(QSet<QString>(present.begin(), present.end()), expected);
    QVERIFY(QFile::exists(QStringLiteral(":/defaultart/Image21.bmp")));
}

void tst_DefaultArt::headerIsAPlainBottomUpBitmap_data() {
    addSlotRows();
}

void tst_DefaultArt::headerIsAPlainBottomUpBitmap() {
    QFETCH(int, page);
    QFETCH(QByteArray, slot);
    const CanvasItem& item = itemOf(page, slot);
    const QByteArray bytes = resourceBytes(item.name);
    // A file must hold more than the 14-byte file header plus the 40-byte info header.
    QVERIFY(bytes.size() > 54);

    const int bits = item.defaultBitsPerPixel;
    // Only 8 bpp carries a colour table, of 256 four-byte entries.
    const std::uint32_t tableEntries = bits == 8 ? 256 : 0;
    // Rows are padded to whole 32-bit words: 37 pixels at 24 bpp give (888 + 31) / 32 = 28 words,
    // which is 112 bytes for 111 bytes of pixels.
    const int stride = ((item.defaultPicture.width * bits + 31) / 32) * 4;
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(u32(bytes, 14), 40u);
    QCOMPARE(int(u32(bytes, 18)), item.defaultPicture.width);
    QCOMPARE(int(u32(bytes, 22)), item.defaultPicture.height); // positive: bottom-up
    QCOMPARE(u16(bytes, 26), 1u);
    QCOMPARE(int(u16(bytes, 28)), bits);
    QCOMPARE(u32(bytes, 30), 0u); // uncompressed
    const std::uint32_t used = u32(bytes, 46);
    // At 8 bpp a colours-used field of 0 also means the full 256-entry table.
    QVERIFY(used == tableEntries || (bits == 8 && used == 0));
    // The pixel data starts right after the headers and table: 1078 at 8 bpp, 54 otherwise.
    QCOMPARE(u32(bytes, 10), 14 + 40 + 4 * tableEntries);
    // The file ends exactly after height padded rows, with no trailing bytes.
    QCOMPARE(bytes.size(),
             qsizetype(u32(bytes, 10)) + qsizetype(stride) * item.defaultPicture.height);
}

void tst_DefaultArt::pixelsKeepTheBackgroundRules_data() {
    addSlotRows();
}

void tst_DefaultArt::pixelsKeepTheBackgroundRules() {
    QFETCH(int, page);
    QFETCH(QByteArray, slot);
    const CanvasItem& item = itemOf(page, slot);
    const Bitmap picture = decode(resourceBytes(item.name));
    QCOMPARE(picture.width, item.defaultPicture.width);
    QCOMPARE(picture.height, item.defaultPicture.height);
    QCOMPARE(picture.bitsPerPixel, item.defaultBitsPerPixel);
    // The picture may be smaller than its slot but never larger.
    QVERIFY(picture.width <= item.rect.width);
    QVERIFY(picture.height <= item.rect.height);
    // Qt's reader sees the same picture as ours.
    const QImage qtView = QImage::fromData(resourceBytes(item.name), "BMP");
    QCOMPARE(qtView.convertToFormat(QImage::Format_RGB32), picture.pixels);

    // The bottom-left pixel is the colour the canvas treats as transparent, and it must be white.
    QCOMPARE(picture.pixels.pixel(0, picture.height - 1), White);
    QSet<QRgb> colours;
    int drawn = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const QRgb c = picture.pixels.pixel(x, y);
            colours.insert(c);
            if (c == White)
                continue;
            ++drawn;
            // A drawn colour with every channel at 235 or above would pass for background at a
            // glance.
            if (qRed(c) >= 235 && qGreen(c) >= 235 && qBlue(c) >= 235)
                QFAIL(qPrintable(
                    QStringLiteral("near-white %1 at %2,%3").arg(c, 8, 16).arg(x).arg(y)));
        }
    // Not blank: every part shows a fair share of its picture.
    QVERIFY2(drawn * 50 >= picture.width * picture.height,
             qPrintable(QStringLiteral("only %1 drawn pixels").arg(drawn)));
    // Hard edges and solid fills give a handful of colours; antialiasing would give dozens.
    QVERIFY2(colours.size() <= 24, qPrintable(QString::number(colours.size())));
}

void tst_DefaultArt::partsMeetInOneFigure_data() {
    QTest::addColumn<int>("page");
    QTest::newRow("Great Dane") << 0;
    QTest::newRow("Russian Blue") << 1;
}

void tst_DefaultArt::partsMeetInOneFigure() {
    QFETCH(int, page);
    // Stack the pictures as the canvas does, each without its bottom-left colour.
    std::vector<bool> filled(std::size_t(CanvasWidth) * CanvasHeight, false);
    for (const CanvasItem& item : BreedPages[std::size_t(page)].items) {
        if (item.kind != ItemKind::LayerSlot)
            continue;
        const Bitmap picture = decode(resourceBytes(item.name));
        const QRgb key = picture.pixels.pixel(0, picture.height - 1);
        // Only the part of the picture inside the slot rectangle lands on the canvas, offset by
        // the slot's top-left corner.
        for (int y = 0; y < std::min(picture.height, item.rect.height); ++y)
            for (int x = 0; x < std::min(picture.width, item.rect.width); ++x)
                if (picture.pixels.pixel(x, y) != key)
                    filled[std::size_t(item.rect.top + y) * CanvasWidth +
                           std::size_t(item.rect.left + x)] = true;
    }

    // A part that floats apart from the rest shows up as a second piece.
    std::vector<bool> seen(filled.size(), false);
    int pieces = 0;
    int left = CanvasWidth, right = 0, top = CanvasHeight, bottom = 0;
    // Each unseen filled pixel starts a breadth-first fill that marks its whole piece, so pieces
    // counts connected regions. The bounding box grows over all pieces.
    for (std::size_t start = 0; start < filled.size(); ++start) {
        if (!filled[start] || seen[start])
            continue;
        ++pieces;
        std::queue<std::size_t> open;
        open.push(start);
        seen[start] = true;
        while (!open.empty()) {
            const std::size_t at = open.front();
            open.pop();
            const int x = int(at % CanvasWidth);
            const int y = int(at / CanvasWidth);
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            // Only the four edge neighbours join pixels, so parts touching only at a corner count
            // as two pieces.
            const std::pair<int, int> around[] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (auto [nx, ny] : around) {
                if (nx < 0 || ny < 0 || nx >= CanvasWidth || ny >= CanvasHeight)
                    continue;
                const std::size_t next = std::size_t(ny) * CanvasWidth + std::size_t(nx);
                if (filled[next] && !seen[next]) {
                    seen[next] = true;
                    open.push(next);
                }
            }
        }
    }
    QCOMPARE(pieces, 1);
    // The animal fills most of the canvas, from head to tail and from ears to paws.
    QVERIFY2(right - left >= 250 && bottom - top >= 250,
             qPrintable(QStringLiteral("%1x%2").arg(right - left).arg(bottom - top)));
}

void tst_DefaultArt::noWhiteGapInsideTheFigure_data() {
    // Uses the same two breed rows as partsMeetInOneFigure.
    partsMeetInOneFigure_data();
}

void tst_DefaultArt::noWhiteGapInsideTheFigure() {
    QFETCH(int, page);
    const BreedPage& breed = BreedPages[std::size_t(page)];
    const BreedCanvas canvas(breed);
    const QImage shown = canvas.composeAll();
    const int width = shown.width();
    const int height = shown.height();
    // Works on the canvas as BreedCanvas composes it, not on the separate pictures.
    const auto white = [&](int x, int y) { return shown.pixel(x, y) == White; };

    // The white reached from the canvas's edge is background. A title label is no part of the
    // animal: the white of its box, and inside its letters, counts as background as well.
    std::vector<char> outside(std::size_t(width) * height, 0);
    std::queue<QPoint> open;
    const auto reach = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        char& mark = outside[std::size_t(y) * width + std::size_t(x)];
        if (mark || !white(x, y))
            return;
        mark = 1;
        open.push({x, y});
    };
    // The seeds lie one pixel in from each edge. The outermost ring is reached only through white
    // neighbours.
    for (int x = 0; x < width; ++x) {
        reach(x, 1);
        reach(x, height - 2);
    }
    for (int y = 0; y < height; ++y) {
        reach(1, y);
        reach(width - 2, y);
    }
    // Every white pixel of a title label's box is seeded. White inside its letters then counts as
    // background, even where the letters enclose it.
    for (const CanvasItem& item : breed.items) {
        if (item.kind != ItemKind::TitleLabel)
            continue;
        const QRect box = canvas.itemRect(item.name);
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                reach(x, y);
    }
    // reach marks a pixel before queueing it, so each pixel is visited at most once. spread drains
    // the shared queue, calling visit on each pixel.
    const auto spread = [&](auto&& visit) {
        while (!open.empty()) {
            const QPoint at = open.front();
            open.pop();
            visit(at);
            for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                reach(at.x() + step.x(), at.y() + step.y());
        }
    };
    // This pass only marks the background; it needs no visitor.
    spread([](QPoint) {});

    // What is left of the white is enclosed by the animal: a gap where parts fail to meet.
    constexpr int LargestSpeck = 4;
    QStringList gaps;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Each white pixel still unmarked starts a new enclosed region. spread marks the whole
            // region, so later pixels of it are skipped.
            if (!white(x, y) || outside[std::size_t(y) * width + std::size_t(x)])
                continue;
            QRect bounds(x, y, 1, 1);
            int size = 0;
            outside[std::size_t(y) * width + std::size_t(x)] = 1;
            open.push({x, y});
            spread([&](QPoint at) {
                ++size;
                bounds |= QRect(at, QSize(1, 1));
            });
            // Specks of up to four pixels are tolerated. A 2 x 2 hole passes, while five enclosed
            // pixels are reported with their bounds.
            if (size > LargestSpeck)
                gaps << QStringLiteral("%1 px in x %2-%3, y %4-%5")
                            .arg(size)
                            .arg(bounds.left())
                            .arg(bounds.right())
                            .arg(bounds.top())
                            .arg(bounds.bottom());
        }
    QVERIFY2(gaps.isEmpty(), qPrintable(gaps.join(QStringLiteral("; "))));
}

void tst_DefaultArt::programIcon() {
    // Reads the icon files from the source tree rather than from resources.
    const QDir icons(QStringLiteral(FURLOOM_SOURCE_DIR "/app/icon"));
    QFile bmp(icons.filePath(QStringLiteral("furloom.bmp")));
    QVERIFY(bmp.open(QIODevice::ReadOnly));
    const QByteArray bytes = bmp.readAll();
    // The BMP must use the 40-byte info header at 8 bpp.
    QCOMPARE(u32(bytes, 14), 40u);
    QCOMPARE(u16(bytes, 28), 8u);
    const Bitmap fromBmp = decode(bytes);
    QCOMPARE(fromBmp.width, 48);
    QCOMPARE(fromBmp.height, 48);
    QCOMPARE(QImage::fromData(bytes, "BMP").colorCount(), 256);

    const QImage png(icons.filePath(QStringLiteral("furloom.png")));
    QCOMPARE(png.size(), QSize(48, 48));
    // The disc is opaque, the corners are transparent; over white the PNG is the BMP.
    QCOMPARE(qAlpha(png.pixel(24, 24)), 255);
    QCOMPARE(qAlpha(png.pixel(0, 0)), 0);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const QRgb p = png.pixel(x, y);
            // Transparent PNG pixels must be white in the BMP. Every other pixel must equal the
            // PNG's colour with alpha forced to 255.
            QCOMPARE(fromBmp.pixels.pixel(x, y), qAlpha(p) == 0 ? White : (p | 0xff000000u));
        }

    QFile ico(icons.filePath(QStringLiteral("furloom.ico")));
    QVERIFY(ico.open(QIODevice::ReadOnly));
    const QByteArray icoBytes = ico.readAll();
    QCOMPARE(u16(icoBytes, 2), 1u); // an icon
    QCOMPARE(u16(icoBytes, 4), 1u); // with one image
    // The bytes at 6 and 7 are the first directory entry's width and height, and the u16 at 12 is
    // its bit count.
    QCOMPARE(std::uint8_t(icoBytes[6]), std::uint8_t(48));
    QCOMPARE(std::uint8_t(icoBytes[7]), std::uint8_t(48));
    QCOMPARE(u16(icoBytes, 12), 8u);
    const QImage fromIco = QImage::fromData(icoBytes, "ICO");
    QCOMPARE(fromIco.size(), QSize(48, 48));
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const QRgb fromFile = fromIco.pixel(x, y);
            const QRgb drawn = png.pixel(x, y);
            // Alpha must match everywhere, but colour only where the PNG pixel is visible.
            QCOMPARE(qAlpha(fromFile), qAlpha(drawn));
            if (qAlpha(drawn) != 0)
                QCOMPARE(fromFile, drawn);
        }
}

QTEST_MAIN(tst_DefaultArt)
#include "tst_defaultart.moc"
