/*
 * Qt Test cases that encode pictures with encodeBmp and check the bytes, mostly by reading
 * little-endian header fields at fixed offsets with u16 and u32. The same pictures are also read
 * back through Qt's own BMP reader and through the project's decodeBmp. Each slot ending in _data
 * fills a table of rows, and QTest runs the slot of the same name once per row, reading its
 * columns with QFETCH. fixture() gives a patterned picture in which runs, pairs and unrepeated
 * stretches all occur. fixtureFor() lowers that picture to as many colours as a layout's depth
 * allows. Further tests walk the RLE8 stream code by code, check palette building and the 16-bit
 * levels, and confirm that impossible layouts throw std::invalid_argument.
 */
#include "bmpdecoder.h"
#include "bmpwriter.h"

#include <QImage>
#include <QTest>

#include "filefields.h"
#include "imagedifference.h"

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>

using furloom::BmpCoding;
using furloom::BmpForm;
using furloom::BmpLayout;
using furloom::encodeBmp;

// QTest::addColumn and QFETCH can only hold types known to the meta-type system, so both the form
// enum and the layout struct must be declared here before any _data slot uses them as a column.
Q_DECLARE_METATYPE(furloom::BmpForm)
Q_DECLARE_METATYPE(furloom::BmpLayout)

class tst_BmpWriter : public QObject {
    Q_OBJECT

private slots:
    void headerFields_data();
    void headerFields();
    void roundTripThroughQtReader_data();
    void roundTripThroughQtReader();
    void roundTripThroughDecoder_data();
    void roundTripThroughDecoder();
    void rgb16StoresNearestLevels();
    void rle8StreamIsWellFormed_data();
    void rle8StreamIsWellFormed();
    void paletteFillsUnusedEntriesWithWhite();
    void indexedImageKeepsItsTable();
    void moreThan256ColoursAreRefused();
    void layoutsReadBackThroughQtReader_data();
    void layoutsReadBackThroughQtReader();
    void layoutsPlaceTheirFields_data();
    void layoutsPlaceTheirFields();
    void layoutsThatAreNoFormAreRefused();
};

namespace {

// Long runs, runs of two, single pixels and stretches without repeats, so that every
// encoding path of RLE8 and every row padding of the plain forms is exercised.
QImage fixture(int width, int height) {
    static constexpr QRgb Colours[] = {0xff000000, 0xffffffff, 0xff102030, 0xffa58c39,
                                       0xff63737b, 0xffd6cec6, 0xff844221, 0xff5a5a5a};
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The row's remainder by 3 picks the pattern. For y=0, x=0..6 take colour 0 and
            // x=7..13 take colour 1. For y=1, neighbouring picks differ by 5 mod 8, so they are
            // never equal. For y=2, x/2 makes pairs, and adding 3 wherever x%5==0 breaks some of
            // those pairs into singles.
            int pick = 0;
            if (y % 3 == 0)
                pick = (x / 7) % 8; // runs of seven
            else if (y % 3 == 1)
                pick = (x * 5 + y) % 8; // no two neighbours alike
            else
                pick = (x / 2 + (x % 5 == 0 ? 3 : 0)) % 8; // pairs and singles
            image.setPixel(x, y, Colours[pick]);
        }
    return image;
}

// The fixture with every channel on one of the 32 levels that 16 bits keep.
QImage onFiveBitLevels(QImage image) {
    // Each channel goes to its 5-bit level and back, so that the 16-bit round trip can be compared
    // exactly. Colours already on a level, like 0 and 255, come back unchanged.
    auto level = [](int v) { return furloom::fromFiveBitLevel(furloom::fiveBitLevel(v)); };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            image.setPixel(x, y, qRgb(level(qRed(c)), level(qGreen(c)), level(qBlue(c))));
        }
    return image;
}

furloom::Bitmap decode(const QByteArray& bytes) {
    return furloom::decodeBmp(furloom::byteView(bytes));
}

// This is the depth each form must write into the header and report on decoding. Palette8, Rle8
// and any other form give 8.
int bitsOf(BmpForm form) {
    switch (form) {
    case BmpForm::Rgb24:
        return 24;
    case BmpForm::Rgb16:
        return 16;
    default:
        return 8;
    }
}

} // namespace

// The widths leave rows off a 4-byte boundary, so padding must be counted in the size check. At 24
// bpp, 5 pixels are 15 bytes; at 16 bpp, 3 pixels are 6 bytes; at 8 bpp, 7 pixels are 7 bytes.
void tst_BmpWriter::headerFields_data() {
    QTest::addColumn<BmpForm>("form");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("rgb24 odd width") << BmpForm::Rgb24 << 5 << 3;
    QTest::newRow("rgb16 odd width") << BmpForm::Rgb16 << 3 << 4;
    QTest::newRow("palette8 odd width") << BmpForm::Palette8 << 7 << 2;
    QTest::newRow("rle8") << BmpForm::Rle8 << 30 << 6;
}

void tst_BmpWriter::headerFields() {
    QFETCH(BmpForm, form);
    QFETCH(int, width);
    QFETCH(int, height);
    const QByteArray bytes = encodeBmp(fixture(width, height), form);
    const bool palette = form == BmpForm::Palette8 || form == BmpForm::Rle8;
    // The 14-byte file header and the 40-byte info header come first, then 256 four-byte palette
    // entries for the two indexed forms.
    const std::uint32_t offset = 14 + 40 + (palette ? 1024 : 0);

    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(u32(bytes, 2), std::uint32_t(bytes.size()));
    QCOMPARE(u32(bytes, 10), offset);
    QCOMPARE(u32(bytes, 14), 40u);
    QCOMPARE(std::int32_t(u32(bytes, 18)), width);
    QCOMPARE(std::int32_t(u32(bytes, 22)), height); // positive: bottom-up
    QCOMPARE(u16(bytes, 26), 1u);
    QCOMPARE(int(u16(bytes, 28)), bitsOf(form));
    // The compression field holds 1 for 8-bit run-length coding and 0 for uncompressed pixels.
    QCOMPARE(u32(bytes, 30), form == BmpForm::Rle8 ? 1u : 0u);
    QCOMPARE(u32(bytes, 34), std::uint32_t(bytes.size()) - offset);
    // This is the colours-used field, which equals the 256 palette entries the indexed forms
    // write.
    QCOMPARE(u32(bytes, 46), palette ? 256u : 0u);
    if (form != BmpForm::Rle8) {
        // Rows are padded to whole 32-bit words. For Rgb24 at width 5: 120 bits gives (120+31)/32
        // = 4 words, which is 16 bytes, so the file is 54 + 16*3 = 102 bytes. RLE8 is left out
        // because its length depends on the content.
        const int stride = ((width * bitsOf(form) + 31) / 32) * 4;
        QCOMPARE(qsizetype(bytes.size()), qsizetype(offset) + qsizetype(stride) * height);
    }
}

void tst_BmpWriter::roundTripThroughQtReader_data() {
    QTest::addColumn<BmpForm>("form");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    for (auto [name, form] :
         {std::pair{"rgb24", BmpForm::Rgb24}, std::pair{"palette8", BmpForm::Palette8},
          std::pair{"rle8", BmpForm::Rle8}}) {
        QTest::addRow("%s 1x1", name) << form << 1 << 1;
        QTest::addRow("%s 13x7", name) << form << 13 << 7;
        // A 600-pixel row is longer than one RLE8 count byte can cover, so the fixture's rows
        // without repeats must be split into several codes.
        QTest::addRow("%s runs longer than 255", name) << form << 600 << 4;
    }
}

void tst_BmpWriter::roundTripThroughQtReader() {
    QFETCH(BmpForm, form);
    QFETCH(int, width);
    QFETCH(int, height);
    const QImage source = fixture(width, height);
    const QImage back = QImage::fromData(encodeBmp(source, form), "BMP");
    QVERIFY(!back.isNull());
    QCOMPARE(back.size(), source.size());
    // Qt may hand back an indexed or other format, so the image is converted to the source's
    // format before QImage's equality compares the two.
    QCOMPARE(back.convertToFormat(QImage::Format_RGB32), source);
}

// Rgb16 appears only here. Qt's reader scales 5-bit levels by 8, so its result could never equal
// the source.
void tst_BmpWriter::roundTripThroughDecoder_data() {
    QTest::addColumn<BmpForm>("form");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    for (auto [name, form] :
         {std::pair{"rgb24", BmpForm::Rgb24}, std::pair{"palette8", BmpForm::Palette8},
          std::pair{"rle8", BmpForm::Rle8}, std::pair{"rgb16", BmpForm::Rgb16}}) {
        QTest::addRow("%s 1x1", name) << form << 1 << 1;
        QTest::addRow("%s 13x7", name) << form << 13 << 7;
        QTest::addRow("%s runs longer than 255", name) << form << 600 << 4;
    }
}

void tst_BmpWriter::roundTripThroughDecoder() {
    QFETCH(BmpForm, form);
    QFETCH(int, width);
    QFETCH(int, height);
    // The source is put on 5-bit levels first so that the Rgb16 rows round-trip exactly. The other
    // forms keep these colours unchanged.
    const QImage source = onFiveBitLevels(fixture(width, height));
    const furloom::Bitmap back = decode(encodeBmp(source, form));
    QCOMPARE(back.width, width);
    QCOMPARE(back.height, height);
    QCOMPARE(back.bitsPerPixel, bitsOf(form));
    const bool palette = form == BmpForm::Palette8 || form == BmpForm::Rle8;
    // The palette size is checked through Qt's reader: 256 entries for the indexed forms and no
    // colour table for direct colour.
    QCOMPARE(QImage::fromData(encodeBmp(source, form), "BMP").colorCount(), palette ? 256 : 0);
    QCOMPARE(back.pixels.convertToFormat(QImage::Format_RGB32), source);
}

void tst_BmpWriter::rgb16StoresNearestLevels() {
    // Pure white must stay white (31 reads back as 255); 254 has no level of its own.
    const int values[] = {255, 254, 252, 250, 8, 5, 3, 0};
    QImage source(8, 2, QImage::Format_RGB32);
    for (int x = 0; x < 8; ++x) {
        source.setPixel(x, 0, qRgb(values[x], 0, 0));
        source.setPixel(x, 1, qRgb(0, values[x], values[7 - x]));
    }
    const QByteArray bytes = encodeBmp(source, BmpForm::Rgb16);
    // These are the expected 5-bit levels for the values above. For example, 250 becomes 30, 8 and
    // 5 both become 1, and 3 becomes 0.
    const std::uint32_t levels[] = {31, 31, 31, 30, 1, 1, 0, 0};
    // The data offset at byte 10 of the file tells where the pixels begin.
    const qsizetype pixels = u32(bytes, 10);
    const int stride = 16; // 8 pixels of 2 bytes, already a multiple of 4
    for (int x = 0; x < 8; ++x) {
        // Row 1 is stored first.
        QCOMPARE(u16(bytes, pixels + stride + 2 * x), levels[x] << 10);
        // Row 1 holds green at bit 5 and blue at bit 0. At x=0, green is 255 (level 31) and blue
        // is 0, giving 31<<5.
        QCOMPARE(u16(bytes, pixels + 2 * x), levels[x] << 5 | levels[7 - x]);
    }
    // Qt's own reader scales a level by 8, so its white is 248; ours reads 31 as 255.
    const QImage back = QImage::fromData(bytes, "BMP");
    QCOMPARE(back.size(), source.size());
    for (int x = 0; x < 8; ++x)
        QCOMPARE(std::uint32_t(qRed(back.pixel(x, 0))) >> 3, levels[x]);
    const furloom::Bitmap ours = decode(bytes);
    // Pixel (0,0) was red 255, so level 31 must come back as full 255. Pixel (7,1) checks the same
    // for blue.
    QCOMPARE(ours.pixels.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(ours.pixels.pixel(7, 1), qRgb(0, 0, 255));
}

void tst_BmpWriter::rle8StreamIsWellFormed_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("small") << 13 << 7;
    QTest::newRow("wide") << 600 << 5;
    QTest::newRow("single column") << 1 << 3;
}

void tst_BmpWriter::rle8StreamIsWellFormed() {
    QFETCH(int, width);
    QFETCH(int, height);
    const QByteArray bytes = encodeBmp(fixture(width, height), BmpForm::Rle8);
    // The walk follows the codes from the data offset. Each code is a count byte and a value byte;
    // a count of zero starts an escape.
    qsizetype at = u32(bytes, 10);
    int row = 0;
    int column = 0;
    int absolutes = 0;
    int runs = 0;
    bool ended = false;
    while (!ended) {
        QVERIFY2(at + 2 <= bytes.size(), "stream ends without end-of-bitmap");
        const int count = std::uint8_t(bytes[at]);
        const int value = std::uint8_t(bytes[at + 1]);
        at += 2;
        if (count > 0) {
            column += count;
            ++runs;
        } else if (value == 0) {
            // An end-of-line escape must come only after a row has been filled exactly to the
            // width.
            QCOMPARE(column, width);
            ++row;
            column = 0;
        } else if (value == 1) {
            ended = true;
        } else {
            // Escape 2 (delta) would skip pixels. Values of 3 or more start an absolute stretch of
            // that many index bytes.
            QVERIFY2(value >= 3, "delta escapes are never written");
            column += value;
            // Absolute data is padded to an even length. For example, value 5 skips 6 bytes after
            // the escape.
            at += value + (value % 2);
            ++absolutes;
        }
        QVERIFY(column <= width);
    }
    QCOMPARE(row, height);
    // End-of-bitmap must be the last code, with no bytes left over in the file.
    QCOMPARE(at, bytes.size());
    QVERIFY(runs > 0);
    // An absolute stretch needs at least 3 pixels. The fixture's unrepeated rows must use one as
    // soon as the width allows it.
    if (width >= 3)
        QVERIFY(absolutes > 0);
}

void tst_BmpWriter::paletteFillsUnusedEntriesWithWhite() {
    QImage source(3, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(10, 20, 30));
    source.setPixel(1, 0, qRgb(40, 50, 60));
    source.setPixel(2, 0, qRgb(10, 20, 30));
    for (BmpForm form : {BmpForm::Palette8, BmpForm::Rle8}) {
        const QByteArray bytes = encodeBmp(source, form);
        // Palette entries are stored as blue, green, red and a spare byte. Read as a little-endian
        // u32, the first colour (10,20,30) gives 0x0a141e. Repeated colours share one entry, and
        // entries are kept in the order of first appearance.
        QCOMPARE(u32(bytes, 54), 0x0a141eu);
        QCOMPARE(u32(bytes, 58), 0x28323cu);
        for (int entry = 2; entry < 256; ++entry)
            QCOMPARE(u32(bytes, 54 + 4 * entry), 0xffffffu);
    }
}

void tst_BmpWriter::indexedImageKeepsItsTable() {
    QImage source(2, 2, QImage::Format_Indexed8);
    // Entries 0 and 2 hold the same colour on purpose: the test checks that indexes are copied as
    // they are rather than merged.
    source.setColorTable({qRgb(255, 255, 255), qRgb(200, 0, 0), qRgb(255, 255, 255)});
    source.setPixel(0, 0, 2);
    source.setPixel(1, 0, 1);
    source.setPixel(0, 1, 0);
    source.setPixel(1, 1, 1);
    const QByteArray bytes = encodeBmp(source, BmpForm::Palette8);
    const qsizetype pixels = u32(bytes, 10);
    // The colour table starts at byte 54, right after the 40-byte info header. Entry 1 holds red
    // 200, which appears as 0xc80000.
    QCOMPARE(u32(bytes, 54 + 4 * 1), 0xc80000u);
    QCOMPARE(std::uint8_t(bytes[pixels]), std::uint8_t(0)); // bottom row first
    // A row of 2 index bytes is padded to 4, so the top row starts 4 bytes after the bottom one.
    // Its index 2 survives even though entry 0 has the same colour.
    QCOMPARE(std::uint8_t(bytes[pixels + 4]), std::uint8_t(2));
    QCOMPARE(std::uint8_t(bytes[pixels + 5]), std::uint8_t(1));
}

void tst_BmpWriter::moreThan256ColoursAreRefused() {
    // x%256 and x/256 give 257 distinct colours: x=256 becomes (0,1,0), which is different from
    // x=0.
    QImage source(257, 1, QImage::Format_RGB32);
    for (int x = 0; x < 257; ++x)
        source.setPixel(x, 0, qRgb(x % 256, x / 256, 0));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)encodeBmp(source, BmpForm::Palette8));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)encodeBmp(source, BmpForm::Rle8));
    // The first 256 colours still fit. The rows need no padding, so the size is the headers, plus
    // the 1024-byte table, plus 256 pixel bytes.
    QCOMPARE(encodeBmp(source.copy(0, 0, 256, 1), BmpForm::Palette8).size(),
             qsizetype(14 + 40 + 1024 + 256));
}

namespace {

// Masks for red, green, blue and alpha, in that order. A zero alpha mask means no alpha channel.
constexpr std::array<std::uint32_t, 4> Fields565 = {0xF800, 0x07E0, 0x001F, 0};
constexpr std::array<std::uint32_t, 4> Fields888 = {0xFF0000, 0x00FF00, 0x0000FF, 0};
constexpr std::array<std::uint32_t, 4> Fields8888 = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000};

// The fixture in as many colours as the depth holds, each kept exactly at 16 bits too.
QImage fixtureFor(int bitsPerPixel) {
    QImage image = fixture(13, 7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // For depths up to 8 the index stays below 2^bits; larger depths use 8. Each colour
            // sets every channel to either 0 or 255. At 1 bpp only black and red appear.
            const int i =
                (x / 3 + y * 3 + x * (y % 2)) % (bitsPerPixel <= 8 ? 1 << bitsPerPixel : 8);
            image.setPixel(x, y, qRgb(i & 1 ? 255 : 0, i & 2 ? 255 : 0, i & 4 ? 255 : 0));
        }
    return image;
}

} // namespace

// Qt's reader, an independent one, takes the header forms of 12, 40, 64, 108 and 124 bytes with
// bit fields and run-length codes (not the 16-, 52- and 56-byte headers nor alpha bit fields,
// whose fields the next test checks). It reads a 5- or 6-bit field by shifting it, so that
// 16-bit colours come back up to 7 levels darker.
void tst_BmpWriter::layoutsReadBackThroughQtReader_data() {
    QTest::addColumn<BmpLayout>("layout");
    for (int header : {12, 40, 64, 108, 124})
        for (bool topDown : {false, true}) {
            if (header == 12 && topDown)
                continue; // the core header's height is unsigned
            const char* order = topDown ? "top-down" : "bottom-up";
            for (int bits : {1, 4, 8, 24})
                QTest::addRow("%d/%d bpp/%s", header, bits, order)
                    << BmpLayout{header, bits, BmpCoding::Plain, {}, topDown};
            // The 64-byte header gets no 16- or 32-bit rows, and so no bit-field rows either.
            if (header == 64)
                continue;
            for (int bits : {16, 32})
                QTest::addRow("%d/%d bpp/%s", header, bits, order)
                    << BmpLayout{header, bits, BmpCoding::Plain, {}, topDown};
            // The 12-byte core header has no compression field, so it gets no bit-field rows.
            if (header == 12)
                continue;
            QTest::addRow("%d/fields 5-6-5/%s", header, order)
                << BmpLayout{header, 16, BmpCoding::BitFields, Fields565, topDown};
            QTest::addRow("%d/fields 8-8-8/%s", header, order)
                << BmpLayout{header, 32, BmpCoding::BitFields, Fields888, topDown};
        }
    // Run-length rows are made only bottom-up, and only for headers that carry a compression
    // field.
    for (int header : {40, 64, 108, 124})
        for (int bits : {4, 8})
            QTest::addRow("%d/RLE%d", header, bits)
                << BmpLayout{header, bits, BmpCoding::RunLength, {}, false};
}

void tst_BmpWriter::layoutsReadBackThroughQtReader() {
    QFETCH(BmpLayout, layout);
    const QImage source = fixtureFor(layout.bitsPerPixel);
    const QImage back = QImage::fromData(encodeBmp(source, layout), "BMP");
    QVERIFY(!back.isNull());
    ImageComparison how;
    // Qt shifts a 5-bit level left by 3, so 31 comes back as 248, which is 7 below 255. Six-bit
    // green comes back as 252, which is also within 7.
    how.tolerance = layout.bitsPerPixel == 16 ? 7 : 0;
    const QString difference =
        imageDifference(back.convertToFormat(QImage::Format_RGB32), source, how);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Where each form keeps its fields, as the format lays them out: the info header's size, the
// compression field (none in the short OS/2 headers), the masks inside the header or after a
// 40-byte one, the table's entry size and the pixels right after it. The 56-byte rows are laid
// out as GIMP 2.10 writes them with "Do not write color space information".
void tst_BmpWriter::layoutsPlaceTheirFields_data() {
    QTest::addColumn<BmpLayout>("layout");
    QTest::addColumn<int>("compressionAt"); // -1: none
    QTest::addColumn<quint32>("compression");
    QTest::addColumn<int>("masksAt"); // -1: none
    QTest::addColumn<int>("maskCount");
    QTest::addColumn<int>("pixelOffset");
    QTest::addColumn<int>("entryBytes"); // 0: no table

    // The 52-byte header holds three masks inside itself at byte 54, so the pixels start at
    // 14+52=66. The 56-byte header holds four masks, so the pixels start at 70.
    QTest::newRow("52, 5-6-5") << BmpLayout{52, 16, BmpCoding::BitFields, Fields565} << 30 << 3u
                               << 54 << 3 << 66 << 0;
    QTest::newRow("56, 5-6-5") << BmpLayout{56, 16, BmpCoding::BitFields, Fields565} << 30 << 3u
                               << 54 << 4 << 70 << 0;
    QTest::newRow("56, 8-8-8-8") << BmpLayout{56, 32, BmpCoding::BitFields, Fields8888} << 30 << 3u
                                 << 54 << 4 << 70 << 0;
    QTest::newRow("56, 8 bpp") << BmpLayout{56, 8} << 30 << 0u << -1 << 0 << 70 + 1024 << 4;
    // Compression 6 with a 40-byte header puts four masks after the header, at bytes 54 to 69, so
    // the pixels start at 70.
    QTest::newRow("40, alpha fields") << BmpLayout{40, 32, BmpCoding::AlphaBitFields, Fields8888}
                                      << 30 << 6u << 54 << 4 << 70 << 0;
    QTest::newRow("124, alpha fields") << BmpLayout{124, 16, BmpCoding::AlphaBitFields, Fields565}
                                       << 30 << 6u << 54 << 4 << 138 << 0;
    // The 16-byte OS/2 header has no compression field. Its 16-entry table of 4-byte entries takes
    // 64 bytes after byte 30.
    QTest::newRow("16, 4 bpp") << BmpLayout{16, 4} << -1 << 0u << -1 << 0 << 30 + 64 << 4;
    QTest::newRow("16, 24 bpp") << BmpLayout{16, 24} << -1 << 0u << -1 << 0 << 30 << 0;
    QTest::newRow("64, RLE8") << BmpLayout{64, 8, BmpCoding::RunLength} << 30 << 1u << -1 << 0
                              << 78 + 1024 << 4;
    // The 12-byte core header ends at byte 26. Its table uses 3-byte entries, so 1 bpp adds 2*3 =
    // 6 bytes.
    QTest::newRow("12, 16 bpp") << BmpLayout{12, 16} << -1 << 0u << -1 << 0 << 26 << 0;
    QTest::newRow("12, 1 bpp") << BmpLayout{12, 1} << -1 << 0u << -1 << 0 << 26 + 6 << 3;
}

void tst_BmpWriter::layoutsPlaceTheirFields() {
    QFETCH(BmpLayout, layout);
    QFETCH(int, compressionAt);
    QFETCH(quint32, compression);
    QFETCH(int, masksAt);
    QFETCH(int, maskCount);
    QFETCH(int, pixelOffset);
    QFETCH(int, entryBytes);
    const QImage source = fixtureFor(layout.bitsPerPixel);
    const QByteArray bytes = encodeBmp(source, layout);

    QCOMPARE(int(u32(bytes, 14)), layout.headerSize);
    QCOMPARE(int(u32(bytes, 10)), pixelOffset);
    QCOMPARE(u32(bytes, 2), std::uint32_t(bytes.size()));
    const bool core = layout.headerSize == 12;
    // The core header stores width and height in 16 bits each, so its bit count sits at 14+4+2+2+2
    // = 24 rather than at 28.
    QCOMPARE(int(u16(bytes, core ? 24 : 28)), layout.bitsPerPixel);
    if (compressionAt >= 0)
        QCOMPARE(u32(bytes, compressionAt), compression);
    for (int i = 0; i < maskCount; ++i)
        QCOMPARE(u32(bytes, masksAt + 4 * i), layout.masks[std::size_t(i)]);
    if (entryBytes > 0) {
        // The first colour of the table, the first pixel's, as blue, green, red (and a spare
        // byte), then the second entry.
        const QRgb first = source.pixel(0, source.height() - 1);
        const int table = 14 + layout.headerSize;
        QCOMPARE(uchar(bytes[table]), uchar(qBlue(first)));
        QCOMPARE(uchar(bytes[table + 2]), uchar(qRed(first)));
        // The table holds exactly 2^bits entries. For the 1 bpp core row, (32-26)/3 = 2.
        QCOMPARE((pixelOffset - table) / entryBytes, 1 << layout.bitsPerPixel);
    } else if (layout.bitsPerPixel == 16) {
        // The bottom-left pixel in the first two bytes of the pixels, 5-5-5 without masks.
        const QRgb first = source.pixel(0, source.height() - 1);
        // Every channel is 0 or 255, so a set channel fills its whole field. With masks, the alpha
        // mask is ORed in as well.
        const std::uint32_t expected =
            maskCount == 0
                ? (qRed(first) ? 0x7C00u : 0) | (qGreen(first) ? 0x03E0u : 0) |
                      (qBlue(first) ? 0x001Fu : 0)
                : (qRed(first) ? layout.masks[0] : 0) | (qGreen(first) ? layout.masks[1] : 0) |
                      (qBlue(first) ? layout.masks[2] : 0) | layout.masks[3];
        QCOMPARE(u16(bytes, pixelOffset), expected);
    }
}

void tst_BmpWriter::layoutsThatAreNoFormAreRefused() {
    const QImage source = fixtureFor(24);
    // Each of these is refused: a 20-byte header, 2 bpp, run-length at 24 bpp, bit fields at 24
    // bpp, run-length in the core header, bit fields in the 64-byte header, and top-down rows in
    // the core header.
    for (const BmpLayout& layout :
         {BmpLayout{20, 24}, BmpLayout{40, 2}, BmpLayout{40, 24, BmpCoding::RunLength},
          BmpLayout{40, 24, BmpCoding::BitFields, Fields888},
          BmpLayout{12, 8, BmpCoding::RunLength},
          BmpLayout{64, 16, BmpCoding::BitFields, Fields565},
          BmpLayout{12, 24, BmpCoding::Plain, {}, true}})
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)encodeBmp(source, layout));
}

// This builds main() with a core application only, with no GUI application, and runs every private
// slot in declaration order.
QTEST_GUILESS_MAIN(tst_BmpWriter)
#include "tst_bmpwriter.moc"
