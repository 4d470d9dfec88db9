// The decoder takes the processor's byte shuffles for 24-bit rows where it has them; they must
// give the pixels of the plain rows for every row length, including the tails of their steps.
#include "bmpdecoder.h"
#include "bmprows.h"
#include "bmpwriter.h"

#include <QImage>
#include <QRandomGenerator>
#include <QTest>

#include <vector>

using namespace furloom::bmprows;

class tst_BmpRows : public QObject {
    Q_OBJECT

private slots:
    void plainRowsConvertEachPixelAndNoMore();
    void shuffled24BitRowsEqualThePlainOnes();
    void bothRowPathsDecodeTheSamePicture_data();
    void bothRowPathsDecodeTheSamePicture();
    void bottomUpFilesDecodeAsTheirTopDownTwins_data();
    void bottomUpFilesDecodeAsTheirTopDownTwins();
};

namespace {

std::vector<std::uint8_t> randomBytes(std::size_t count, quint32 seed) {
    QRandomGenerator random(seed);
    std::vector<std::uint8_t> bytes(count);
    for (auto& byte : bytes)
        byte = std::uint8_t(random.bounded(256));
    return bytes;
}

std::array<QRgb, 256> randomColours(quint32 seed) {
    std::array<QRgb, 256> colours{};
    QRandomGenerator random(seed);
    for (QRgb& colour : colours)
        colour = 0xFF000000u | random.bounded(0x1000000u);
    return colours;
}

constexpr QRgb Untouched = 0x12345678u;

} // namespace

// The plain rows are what the others are checked against: every row length up to beyond
// the widest step, each pixel read on its own here, and nothing stored past the row.
void tst_BmpRows::plainRowsConvertEachPixelAndNoMore() {
    for (int count = 0; count <= 70; ++count) {
        const auto bgr = randomBytes(std::size_t(count) * 3, quint32(count) + 500);
        std::vector<QRgb> expected(std::size_t(count) + 2, Untouched);
        for (std::size_t x = 0; x < std::size_t(count); ++x)
            expected[x] = qRgb(bgr[3 * x + 2], bgr[3 * x + 1], bgr[3 * x]);
        std::vector<QRgb> out(std::size_t(count) + 2, Untouched);
        rgb24Row(bgr.data(), out.data(), count);
        QCOMPARE(out, expected);
    }
}

void tst_BmpRows::shuffled24BitRowsEqualThePlainOnes() {
#ifdef FURLOOM_X86_KERNELS
    if (!hasShuffles())
        QSKIP("this processor has no SSSE3");
    for (int count = 0; count <= 130; ++count) {
        const auto in = randomBytes(std::size_t(count) * 3, quint32(count));
        std::vector<QRgb> plain(std::size_t(count) + 1, 0x12345678u);
        std::vector<QRgb> fast(std::size_t(count) + 1, 0x12345678u);
        rgb24Row(in.data(), plain.data(), count);
        rgb24RowShuffled(in.data(), fast.data(), count);
        QCOMPARE(fast, plain);
    }
#else
    QSKIP("no x86 row converters in this build");
#endif
}

void tst_BmpRows::bothRowPathsDecodeTheSamePicture_data() {
    QTest::addColumn<int>("form");
    QTest::newRow("24-bit") << int(furloom::BmpForm::Rgb24);
}

void tst_BmpRows::bothRowPathsDecodeTheSamePicture() {
    QFETCH(int, form);
    QRandomGenerator random(quint32(form) + 3);
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table << (0xFF000000u | random.bounded(0x1000000u));
    for (int width : {1, 2, 3, 5, 15, 16, 17, 31, 32, 33, 63, 64, 65, 130}) {
        QImage image(width, 3, QImage::Format_Indexed8);
        image.setColorTable(table);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, random.bounded(256));
        const QByteArray file = furloom::encodeBmp(image, furloom::BmpForm(form));
        const QImage vector = furloom::decodeBmp(furloom::byteView(file)).pixels;
        const QImage portable = furloom::decodeBmp(furloom::byteView(file), furloom::WholePicture,
                                                   furloom::RowPath::Portable)
                                    .pixels;
        QCOMPARE(portable, vector);
        QCOMPARE(portable, image.convertToFormat(QImage::Format_RGB32));
    }
}

namespace {

// A file of the given depth whose rows are random bytes: stored bottom-up, or the same rows
// stored top-down. Row padding is random too; the decoder never looks at it.
QByteArray rowsFile(int width, int height, int bitsPerPixel, quint32 compression, bool topDown,
                    const std::vector<std::uint8_t>& rows) {
    const auto stride = std::size_t((width * bitsPerPixel + 31) / 32 * 4);
    const int tableEntries = bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0;
    const int maskBytes = compression == 3 ? 12 : 0;
    const int offset = 14 + 40 + maskBytes + 4 * tableEntries;
    QByteArray file;
    const auto put = [&file](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file.append(char((value >> (8 * i)) & 0xFF));
    };
    file.append("BM");
    put(quint32(offset + qsizetype(rows.size())), 4);
    put(0, 4);
    put(quint32(offset), 4);
    put(40, 4);
    put(quint32(width), 4);
    put(quint32(topDown ? -height : height), 4);
    put(1, 2);
    put(quint32(bitsPerPixel), 2);
    put(compression, 4);
    for (int field = 0; field < 5; ++field) // size, resolutions, colours used and important
        put(0, 4);
    if (compression == 3) // ten bits each: the fields that need scaling
        for (quint32 mask : {0x3FF00000u, 0x000FFC00u, 0x000003FFu})
            put(mask, 4);
    const std::array<QRgb, 256> colours = randomColours(quint32(bitsPerPixel));
    for (int i = 0; i < tableEntries; ++i)
        put(colours[std::size_t(i)] & 0xFFFFFF, 4);
    for (int stored = 0; stored < height; ++stored) {
        const int row = topDown ? height - 1 - stored : stored;
        file.append(reinterpret_cast<const char*>(rows.data()) + std::size_t(row) * stride,
                    qsizetype(stride));
    }
    return file;
}

} // namespace

void tst_BmpRows::bottomUpFilesDecodeAsTheirTopDownTwins_data() {
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<quint32>("compression");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("keptWidth");
    // Widths that end inside a byte and inside a step of the shuffled rows, wide and kept in
    // part.
    QTest::newRow("1-bit") << 1 << 0u << 32765 << 1001;
    QTest::newRow("4-bit") << 4 << 0u << 8191 << 1001;
    QTest::newRow("8-bit") << 8 << 0u << 16389 << 16389;
    QTest::newRow("8-bit, kept part") << 8 << 0u << 16389 << 259;
    QTest::newRow("16-bit") << 16 << 0u << 8195 << 1003;
    QTest::newRow("24-bit") << 24 << 0u << 5463 << 5463;
    QTest::newRow("24-bit, kept part") << 24 << 0u << 5463 << 515;
    QTest::newRow("24-bit, two columns") << 24 << 0u << 5463 << 2;
    QTest::newRow("32-bit") << 32 << 0u << 4097 << 4097;
    QTest::newRow("32-bit fields") << 32 << 3u << 4097 << 777;
}

void tst_BmpRows::bottomUpFilesDecodeAsTheirTopDownTwins() {
    QFETCH(int, bitsPerPixel);
    QFETCH(quint32, compression);
    QFETCH(int, width);
    QFETCH(int, keptWidth);
    const auto stride = std::uint64_t((width * bitsPerPixel + 31) / 32 * 4);
    constexpr int height = 40;
    const auto rows = randomBytes(std::size_t(stride) * std::size_t(height), quint32(width));
    const QByteArray bottomUp = rowsFile(width, height, bitsPerPixel, compression, false, rows);
    const QByteArray topDown = rowsFile(width, height, bitsPerPixel, compression, true, rows);
    // The same file cut short in its third row from the top, and a window of its top lines.
    const QByteArray cutShort = bottomUp.left(bottomUp.size() - qsizetype(stride * 5 / 2));
    const QSize topLines(keptWidth, 6);

    const QSize window(keptWidth, height);
    for (furloom::RowPath path : {furloom::RowPath::Vector, furloom::RowPath::Portable}) {
        const furloom::Bitmap ahead = furloom::decodeBmp(furloom::byteView(bottomUp), window, path);
        const furloom::Bitmap twin = furloom::decodeBmp(furloom::byteView(topDown), window, path);
        const furloom::Bitmap cut = furloom::decodeBmp(furloom::byteView(cutShort), window, path);
        const furloom::Bitmap cutTop =
            furloom::decodeBmp(furloom::byteView(cutShort), topLines, path);
        QCOMPARE(ahead.pixels.size(), window);
        QCOMPARE(ahead.pixels, twin.pixels);
        QCOMPARE(ahead.bottomLeft, twin.bottomLeft);
        QCOMPARE(cut.pixels.copy(QRect(QPoint(0, 0), topLines)), cutTop.pixels);
        QCOMPARE(cut.pixels.copy(0, 6, keptWidth, height - 6),
                 ahead.pixels.copy(0, 6, keptWidth, height - 6));
        QCOMPARE(cut.bottomLeft, ahead.bottomLeft);
    }
}

QTEST_APPLESS_MAIN(tst_BmpRows)
#include "tst_bmprows.moc"
