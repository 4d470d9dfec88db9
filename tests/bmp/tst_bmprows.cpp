// The decoder picks faster row converters by what the processor offers; each must give the
// pixels of the plain one for every row length, including the tails of its wide steps.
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
    void shuffled24BitRowsEqualThePlainOnes();
    void permuted8BitRowsEqualThePlainOnes();
    void bothRowPathsDecodeTheSamePicture_data();
    void bothRowPathsDecodeTheSamePicture();
};

namespace {

std::vector<std::uint8_t> randomBytes(std::size_t count, quint32 seed) {
    QRandomGenerator random(seed);
    std::vector<std::uint8_t> bytes(count);
    for (auto& byte : bytes)
        byte = std::uint8_t(random.bounded(256));
    return bytes;
}

} // namespace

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

void tst_BmpRows::permuted8BitRowsEqualThePlainOnes() {
#ifdef FURLOOM_X86_KERNELS
    if (!hasBytePermutes())
        QSKIP("this processor has no AVX-512 VBMI");
    std::array<QRgb, 256> colours{};
    QRandomGenerator random(7);
    for (QRgb& colour : colours)
        colour = 0xFF000000u | random.bounded(0x1000000u);
    const ChannelTables tables(colours);
    for (int count = 0; count <= 200; ++count) {
        const auto in = randomBytes(std::size_t(count), quint32(count) + 1000);
        std::vector<QRgb> plain(std::size_t(count) + 1, 0x12345678u);
        std::vector<QRgb> fast(std::size_t(count) + 1, 0x12345678u);
        palette8Row(in.data(), plain.data(), count, colours.data());
        palette8RowPermuted(in.data(), fast.data(), count, tables);
        QCOMPARE(fast, plain);
    }
#else
    QSKIP("no x86 row converters in this build");
#endif
}

void tst_BmpRows::bothRowPathsDecodeTheSamePicture_data() {
    QTest::addColumn<int>("form");
    QTest::newRow("24-bit") << int(furloom::BmpForm::Rgb24);
    QTest::newRow("8-bit palette") << int(furloom::BmpForm::Palette8);
}

void tst_BmpRows::bothRowPathsDecodeTheSamePicture() {
    QFETCH(int, form);
    QRandomGenerator random(quint32(form) + 3);
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table << (0xFF000000u | random.bounded(0x1000000u));
    QCOMPARE(furloom::rowPath(), furloom::RowPath::Vector);
    for (int width : {1, 5, 15, 16, 17, 63, 64, 65, 130}) {
        QImage image(width, 3, QImage::Format_Indexed8);
        image.setColorTable(table);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, random.bounded(256));
        const QByteArray file = furloom::encodeBmp(image, furloom::BmpForm(form));
        const QImage vector = furloom::decodeBmp(furloom::byteView(file)).pixels;
        furloom::setRowPath(furloom::RowPath::Portable);
        const QImage portable = furloom::decodeBmp(furloom::byteView(file)).pixels;
        QCOMPARE(furloom::rowPath(), furloom::RowPath::Portable);
        furloom::setRowPath(furloom::RowPath::Vector);
        QCOMPARE(portable, vector);
        QCOMPARE(portable, image.convertToFormat(QImage::Format_RGB32));
    }
}

QTEST_APPLESS_MAIN(tst_BmpRows)
#include "tst_bmprows.moc"
