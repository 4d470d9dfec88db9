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

#include <algorithm>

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
    void readsHandLaidFilesAsImageMagickDoes_data();
    void readsHandLaidFilesAsImageMagickDoes();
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

namespace {

QByteArray bytesOf(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

// A file header and an info header of headerSize bytes with the fields that the 40-byte one,
// OS/2 2.x's 16- and 64-byte ones and the 12-byte core one share, at the places their
// documentation gives; then the colour table (4 bytes an entry) and the pixel bytes.
QByteArray handLaid(quint32 headerSize, qint32 width, qint32 height, quint16 bitsPerPixel,
                    quint32 compression, const QList<QRgb>& table, const QByteArray& pixels) {
    QByteArray info(int(headerSize), '\0');
    auto* p = reinterpret_cast<uchar*>(info.data());
    qToLittleEndian<quint32>(headerSize, p);
    qToLittleEndian<qint32>(width, p + 4);
    qToLittleEndian<qint32>(height, p + 8);
    qToLittleEndian<quint16>(1, p + 12);
    qToLittleEndian<quint16>(bitsPerPixel, p + 14);
    if (headerSize >= 40) {
        qToLittleEndian<quint32>(compression, p + 16);
        qToLittleEndian<quint32>(quint32(table.size()), p + 32);
    }
    QByteArray colours;
    for (QRgb colour : table)
        colours += bytesOf({qBlue(colour), qGreen(colour), qRed(colour), 0});
    const quint32 offset = 14 + headerSize + quint32(colours.size());
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(offset + quint32(pixels.size()), file.data() + 2);
    qToLittleEndian<quint32>(offset, file.data() + 10);
    return file + info + colours + pixels;
}

// Rows of 16- or 32-bit pixels, stored bottom-up: 5-5-5 and 8-8-8 (with a spare byte that is
// not alpha) of eightColours().
QByteArray deepRows(const QImage& image, int bits) {
    QByteArray rows;
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (bits == 16) {
                const quint16 v =
                    quint16((qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3);
                row += bytesOf({v & 0xFF, v >> 8});
            } else {
                row += bytesOf({qBlue(c), qGreen(c), qRed(c), 0x5A});
            }
        }
        row.append(QByteArray((4 - row.size() % 4) % 4, '\0'));
        rows += row;
    }
    return rows;
}

QList<QRgb> greys() {
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table << qRgb(i, 255 - i, i / 2);
    return table;
}

// RLE8 codes of a width x height picture of index (x * 7 + y * 3) % 251, after idle codes
// (deltas of 0, 0): each row in absolute runs of up to 255, then its end of line.
QByteArray runLengthCodes(int width, int height, int idle) {
    QByteArray codes;
    for (int i = 0; i < idle; ++i)
        codes += QByteArray("\0\2\0\0", 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width;) {
            const int n = std::min(255, width - x);
            if (n < 3) {
                for (int i = 0; i < n; ++i)
                    codes += bytesOf({1, ((x + i) * 7 + y * 3) % 251});
            } else {
                codes += bytesOf({0, n});
                for (int i = 0; i < n; ++i)
                    codes += char(((x + i) * 7 + y * 3) % 251);
                if (n % 2)
                    codes += '\0';
            }
            x += n;
        }
        codes += QByteArray("\0\0", 2);
    }
    return codes + QByteArray("\0\1", 2);
}

} // namespace

void tst_RealWriters::readsHandLaidFilesAsImageMagickDoes_data() {
    QTest::addColumn<QByteArray>("file");

    const QImage colours = eightColours();
    // OS/2 2.x headers at 16 and 32 bits, uncompressed: Windows' default fields.
    for (int bits : {16, 32})
        QTest::addRow("OS/2 64-byte header, %d bits", bits) << handLaid(
            64, colours.width(), colours.height(), quint16(bits), 0, {}, deepRows(colours, bits));
    // Zero-length deltas before the pixels, which a reader must follow to their end; and codes
    // far longer than one piece that is read at a time.
    QTest::newRow("RLE8 37 x 23 after 8000 deltas of 0, 0")
        << handLaid(40, 37, 23, 8, 1, greys(), runLengthCodes(37, 23, 8000));
    QTest::newRow("RLE8 997 x 301, 300 KB of codes")
        << handLaid(40, 997, 301, 8, 1, greys(), runLengthCodes(997, 301, 0));
}

void tst_RealWriters::readsHandLaidFilesAsImageMagickDoes() {
    QFETCH(QByteArray, file);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString in = dir.filePath("hand-laid.bmp");
    const QString out = dir.filePath("magick.ppm");
    QFile written(in);
    QVERIFY(written.open(QIODevice::WriteOnly));
    QCOMPARE(written.write(file), file.size());
    written.close();
    QProcess process;
    process.start("convert", {in, "-depth", "8", "ppm:" + out});
    QVERIFY2(process.waitForFinished(30000), "convert did not run");
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             qPrintable(process.readAllStandardError()));
    const QImage magick = QImage(out).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!magick.isNull());

    const Bitmap bitmap = loadBitmapFile(in, in);
    const QString difference = imageDifference(bitmap.pixels, magick);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_GUILESS_MAIN(tst_RealWriters)
#include "tst_realwriters.moc"
