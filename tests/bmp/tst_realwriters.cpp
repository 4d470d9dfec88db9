// Files that real programs write, made here by the BMP writers Debian ships (ImageMagick 6 and
// netpbm), in every variant they offer, and loaded as a pick loads them: each must give its
// source picture exactly, and be of the form the row names, so that a writer that changes
// its output shows here instead of unnoticed.
#include "errors.h"
#include "imagedifference.h"
#include "picturefile.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace furloom;

namespace {

// Eight colours whose channels are 0 or 255, which every depth and field width keeps; 13 wide
// so that every depth pads its rows and RLE4 has odd stretches, with runs and single pixels.
QImage eightColours() {
    static constexpr QRgb Colours[] = {0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00,
                                       0xFF0000FF, 0xFF00FFFF, 0xFFFF00FF, 0xFFFFFF00};
    QImage image(13, 7, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, Colours[(y % 2 ? x * 3 + y : x / 4 + y) % 8]);
    return image;
}

QImage blackAndWhite() {
    QImage image = eightColours();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qGray(image.pixel(x, y)) > 100 ? 0xFFFFFFFF : 0xFF000000);
    return image;
}

struct Form {
    quint32 headerSize;
    int bitsPerPixel;
    quint32 compression;
};

Form formOf(const QByteArray& file) {
    if (file.size() < 34)
        return {};
    const auto* p = reinterpret_cast<const uchar*>(file.constData());
    const quint32 header = qFromLittleEndian<quint32>(p + 14);
    if (header == 12)
        return {header, qFromLittleEndian<quint16>(p + 24), 0};
    return {header, qFromLittleEndian<quint16>(p + 28), qFromLittleEndian<quint32>(p + 30)};
}

} // namespace

class tst_RealWriters : public QObject {
    Q_OBJECT

private slots:
    void loadsWhatTheyWrite_data();
    void loadsWhatTheyWrite();
};

void tst_RealWriters::loadsWhatTheyWrite_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments"); // IN and OUT stand for the two files
    QTest::addColumn<bool>("bilevel");
    QTest::addColumn<quint32>("headerSize");
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<quint32>("compression");

    // ImageMagick: its three flavours (BMP: the v4/v5 headers, BMP3: the 40-byte one, BMP2: the
    // OS/2 core header), with palette, true colour, alpha, run-length coding and the 16-bit
    // subtypes. BMP3: with a 16-bit subtype writes bit fields without their masks, which
    // ImageMagick itself cannot read back; those are left out.
    struct Magick {
        const char* name;
        QStringList options;
        const char* flavour;
        bool bilevel;
        Form form;
    };
    const QList<Magick> magick = {
        {"palette", {"-type", "Palette"}, "BMP3", false, {40, 4, 0}},
        {"palette", {"-type", "Palette"}, "BMP2", false, {12, 4, 0}},
        {"palette", {"-type", "Palette"}, "BMP", false, {124, 4, 0}},
        {"bilevel", {"-type", "Bilevel"}, "BMP3", true, {40, 1, 0}},
        {"bilevel", {"-type", "Bilevel"}, "BMP2", true, {12, 1, 0}},
        {"bilevel", {"-type", "Bilevel"}, "BMP", true, {108, 1, 0}},
        {"RLE", {"-type", "Palette", "-compress", "RLE"}, "BMP3", false, {40, 8, 1}},
        {"RLE", {"-type", "Palette", "-compress", "RLE"}, "BMP2", false, {12, 8, 0}},
        {"RLE", {"-type", "Palette", "-compress", "RLE"}, "BMP", false, {124, 8, 1}},
        {"true colour", {"-type", "TrueColor"}, "BMP3", false, {40, 24, 0}},
        {"true colour", {"-type", "TrueColor"}, "BMP2", false, {12, 24, 0}},
        {"true colour", {"-type", "TrueColor"}, "BMP", false, {124, 24, 0}},
        {"alpha", {"-alpha", "set", "-type", "TrueColorAlpha"}, "BMP", false, {124, 32, 3}},
        {"alpha",
         {"-alpha", "set", "-define", "bmp3:alpha=true", "-type", "TrueColorAlpha"},
         "BMP3",
         false,
         {40, 32, 0}},
    };
    for (const Magick& m : magick)
        QTest::addRow("convert %s:, %s", m.flavour, m.name)
            << "convert"
            << (QStringList{"IN"} + m.options + QStringList{QString(m.flavour) + ":OUT"})
            << m.bilevel << m.form.headerSize << m.form.bitsPerPixel << m.form.compression;
    // The 16-bit subtypes. With BMP2: only 5-5-5 gives its source: the core header has no
    // masks, so a file of 5-6-5 pixels in it reads as 5-5-5, in ImageMagick's reader too.
    struct Subtype {
        const char* name;
        const char* flavour;
        QStringList type;
        Form form;
    };
    const QStringList opaque = {"-type", "TrueColor"};
    const QStringList alpha = {"-alpha", "set", "-type", "TrueColorAlpha"};
    const QList<Subtype> subtypes = {
        {"RGB565", "BMP", opaque, {124, 16, 3}},  {"RGB555", "BMP", opaque, {124, 16, 3}},
        {"ARGB1555", "BMP", alpha, {124, 16, 3}}, {"ARGB4444", "BMP", alpha, {124, 16, 3}},
        {"XRGB8888", "BMP", alpha, {124, 32, 3}}, {"RGB555", "BMP2", opaque, {12, 16, 0}},
    };
    for (const Subtype& t : subtypes)
        QTest::addRow("convert %s:, subtype %s", t.flavour, t.name)
            << "convert"
            << (QStringList{"IN"} + t.type +
                QStringList{"-define", QString("bmp:subtype=") + t.name,
                            QString(t.flavour) + ":OUT"})
            << false << t.form.headerSize << t.form.bitsPerPixel << t.form.compression;

    // netpbm: Windows and OS/2 headers at each depth it writes.
    for (const char* header : {"-windows", "-os2"})
        for (int bits : {1, 4, 8, 24})
            QTest::addRow("ppmtobmp %s -bpp=%d", header, bits)
                << "ppmtobmp" << QStringList{header, QString("-bpp=%1").arg(bits), "IN"}
                << (bits == 1) << (header[1] == 'w' ? 40u : 12u) << bits << 0u;
}

void tst_RealWriters::loadsWhatTheyWrite() {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(bool, bilevel);
    QFETCH(quint32, headerSize);
    QFETCH(int, bitsPerPixel);
    QFETCH(quint32, compression);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QImage source = bilevel ? blackAndWhite() : eightColours();
    // ppmtobmp reads a PPM; ImageMagick the PNG.
    const bool netpbm = program == "ppmtobmp";
    const QString in = dir.filePath(netpbm ? "source.ppm" : "source.png");
    const QString out = dir.filePath("written.bmp");
    QVERIFY(source.save(in));
    arguments.replaceInStrings("IN", in);
    arguments.replaceInStrings("OUT", out);
    QProcess process;
    if (netpbm)
        process.setStandardOutputFile(out);
    process.start(program, arguments);
    QVERIFY2(process.waitForFinished(30000), qPrintable(program + " did not run"));
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             qPrintable(process.readAllStandardError()));

    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const Form form = formOf(written.readAll());
    QCOMPARE(form.headerSize, headerSize);
    QCOMPARE(form.bitsPerPixel, bitsPerPixel);
    QCOMPARE(form.compression, compression);

    const Bitmap bitmap = loadBitmapFile(out, out);
    const QString difference = imageDifference(bitmap.pixels, source);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(bitmap.bottomLeft, source.pixel(0, source.height() - 1));
}

QTEST_GUILESS_MAIN(tst_RealWriters)
#include "tst_realwriters.moc"
