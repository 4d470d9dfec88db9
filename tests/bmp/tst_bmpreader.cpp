/*
 * Tests the BMP decoder, both decodeBmp on bytes in memory and loadBitmapFile on files on disk,
 * each with an optional window that limits which top-left pixels are kept. Test files are built
 * field by field by BmpFile, with rows packed by packRows, or by the project's encodeBmp. The
 * expected pictures come from the same index and colour functions that built the files. failureOf
 * maps the three error types to names after checking their texts, and windowDifference decodes
 * each good file again through a set of windows and checks every result against the whole picture.
 * The file tests write into temporary folders, some sparse and gigabytes long, and read
 * /proc/self/io to bound how many bytes the loader reads.
 */
#include "bmpdecoder.h"
#include "bmperrors.h"
#include "bmpwriter.h"
#include "imagedifference.h"
#include "picturefile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace furloom;

namespace {

// White is what the expected pictures show where the file holds no pixel, and Black where a
// palette index lies past the table.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

using Masks = std::array<quint32, 4>; // red, green, blue, alpha
// Each array holds the red, green, blue and alpha masks. rawOf also uses Masks888 to pack 24-bit
// pixels: red 0xFFFF0000 gives 0xFF0000, which packRows stores as the bytes 00 00 FF, blue first.
constexpr Masks Masks555 = {0x7C00, 0x03E0, 0x001F, 0};
constexpr Masks Masks565 = {0xF800, 0x07E0, 0x001F, 0};
constexpr Masks Masks888 = {0xFF0000, 0x00FF00, 0x0000FF, 0};

// Little-endian, as every BMP field is: 0x1234 is appended as 34 then 12.
void append16(QByteArray& out, quint32 v) {
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void append32(QByteArray& out, quint32 v) {
    append16(out, v & 0xFFFF);
    append16(out, v >> 16);
}

// Overwrites four bytes in place, little-endian. bytes() patches the file size at offset 2 and the
// pixel offset at 10 with it, and test rows use it to change fields of finished files.
void put32(QByteArray& out, int at, quint32 v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A tiny BMP writer with every field settable, so that the tests can make odd files too.
struct BmpFile {
    quint32 headerSize = 40;
    qint32 width = 0;
    qint32 height = 0; // negative: rows stored top-down
    quint16 planes = 1;
    quint16 bitsPerPixel = 24;
    quint32 compression = 0;
    quint32 imageSize = 0;
    quint32 coloursUsed = 0;
    Masks masks{}; // inside a 108- or 124-byte header, or after a 40-byte one with bit fields
    QList<QRgb> table;
    QByteArray pixels;
    std::optional<quint32> pixelOffset; // by default where the pixels are

    // Lays out the 14-byte file header, the info header, any masks, the table and the pixels, then
    // goes back to fill in the offset and the size.
    [[nodiscard]] QByteArray bytes() const {
        QByteArray out("BM");
        append32(out, 0); // file size, set at the end
        append32(out, 0); // reserved
        append32(out, 0); // pixel offset, set below
        append32(out, headerSize);
        // The 12-byte core header holds 16-bit width and height, so a negative height would not
        // survive; it has no compression, sizes or colour count.
        if (headerSize == 12) {
            append16(out, quint32(width));
            append16(out, quint32(height));
            append16(out, planes);
            append16(out, bitsPerPixel);
        } else {
            append32(out, quint32(width));
            append32(out, quint32(height));
            append16(out, planes);
            append16(out, bitsPerPixel);
            append32(out, compression);
            append32(out, imageSize);
            // These two fixed values are the fields at offsets 38 and 42 that a later row calls
            // densities.
            append32(out, 2835);
            append32(out, 2835);
            append32(out, coloursUsed);
            append32(out, 0);
            // From 108 bytes up the four masks lie inside the header, whatever the compression.
            if (headerSize >= 108) {
                for (quint32 mask : masks)
                    append32(out, mask);
                append32(out, 0x73524742); // 'sRGB'
            }
            // Room for made-up header sizes too, within reason.
            out.append(
                QByteArray(qMax(0, 14 + int(qMin(headerSize, 256u)) - int(out.size())), '\0'));
            // The padding above fills the header to 14 + headerSize bytes, with the size capped at
            // 256. A 108-byte header gets 48 zero bytes after its colour-space tag, from 74 to
            // 122, while a claimed size below 40, such as 20, gets none and keeps its full 40
            // bytes. Only a 40-byte header with compression 3 is then followed by three masks.
            if (headerSize == 40 && compression == 3)
                for (int i = 0; i < 3; ++i)
                    append32(out, masks[i]);
        }
        // Entries are stored blue, green, red, plus a zero byte except after the core header,
        // whose entries are 3 bytes long.
        for (QRgb colour : table) {
            out.append(char(qBlue(colour)));
            out.append(char(qGreen(colour)));
            out.append(char(qRed(colour)));
            if (headerSize != 12)
                out.append('\0');
        }
        // By default the offset points just past the table, where the pixels follow; pixelOffset
        // lets a row store any other value.
        put32(out, 10, pixelOffset.value_or(quint32(out.size())));
        out.append(pixels);
        // Set last, so that it counts the pixels too.
        put32(out, 2, quint32(out.size()));
        return out;
    }
};

// Stores one value per pixel (rows top first) as rows of bpp-bit values, each padded to
// 4 bytes, in the file's row order.
QByteArray packRows(const QList<quint32>& values, int width, int height, int bpp, bool topDown) {
    // Bits per row, rounded up to whole 32-bit words, in bytes: 11 pixels at 4 bpp take (44 + 31)
    // / 32 * 4 = 8 bytes, which is 6 of data and 2 of padding.
    const int stride = (width * bpp + 31) / 32 * 4;
    QByteArray out;
    for (int stored = 0; stored < height; ++stored) {
        // Without topDown the first stored row is the picture's bottom line.
        const int line = topDown ? stored : height - 1 - stored;
        QByteArray row(stride, '\0');
        for (int x = 0; x < width; ++x) {
            const quint32 value = values[line * width + x];
            if (bpp < 8) {
                const int bit = x * bpp;
                // Values below 8 bits fill each byte from its high end: at 4 bpp pixel 0 is
                // shifted by 4 and pixel 1 by 0, and at 1 bpp pixel 0 is shifted by 7. A value
                // must fit in bpp bits, or it spills into its neighbours.
                row[bit / 8] = char(uchar(row[bit / 8]) | value << (8 - bpp - bit % 8));
            } else {
                // Wider values are written low byte first, bpp / 8 bytes of them: three at 24 bpp
                // and two at 16.
                for (int b = 0; b < bpp / 8; ++b)
                    row[x * bpp / 8 + b] = char((value >> (8 * b)) & 0xFF);
            }
        }
        out += row;
    }
    return out;
}

QImage pictureOf(int width, int height, const std::function<QRgb(int, int)>& colour) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colour(x, y));
    return image;
}

// Empty when equal, else the first difference; the decoder's pixels are always RGB32.
QString differenceOf(const QImage& actual, const QImage& expected) {
    // The format is checked first, so a decoder that returns another format shows up as its format
    // number, not as a pixel difference.
    if (actual.format() != QImage::Format_RGB32)
        return QStringLiteral("format %1").arg(actual.format());
    return imageDifference(actual, expected);
}

// The name of the error the bytes give, after checking its message; "none" when they load.
QString failureOf(const std::function<void()>& load) {
    // Any other exception leaves this function and fails the test; a wrong message text gives "bad
    // text" instead of the type's name.
    try {
        load();
    } catch (const EReadError& error) {
        return error.message() == QStringLiteral("Stream-Read-Fehler") ? "EReadError" : "bad text";
    } catch (const EInvalidGraphic& error) {
        return error.message() == QStringLiteral("Bitmap ist ungültig") ? "EInvalidGraphic"
                                                                        : "bad text";
    } catch (const EFOpenError& error) {
        // This message names the file, so it is returned whole for the row to compare.
        return "EFOpenError: " + error.message();
    }
    return "none";
}

QString decodeFailure(const QByteArray& file) {
    // The decoded picture is discarded: only whether decodeBmp throws, and what it throws, matters
    // here.
    return failureOf([&] { (void)decodeBmp(byteView(file)); });
}

// Empty when the picture's bottom-left pixel is kept apart and every window of it keeps
// exactly the top-left part of the whole picture, else the first that does not.
QString windowDifference(const QByteArray& file) {
    // An empty picture has no pixels to window, so it passes as it is.
    const Bitmap whole = decodeBmp(byteView(file));
    if (whole.isEmpty())
        return {};
    // The pixel at the bottom of column 0, which Bitmap must also report on its own as bottomLeft.
    const QRgb corner = whole.pixels.pixel(0, whole.height - 1);
    if (whole.bottomLeft != corner)
        return QStringLiteral("bottom-left pixel %1, expected %2")
            .arg(whole.bottomLeft, 8, 16)
            .arg(corner, 8, 16);
    const QSize size(whole.width, whole.height);
    // The windows cover single pixels, one short of the whole, the whole, sizes far past either
    // side, and zero sizes.
    for (const QSize window :
         {QSize(1, 1), QSize(2, 1), QSize(1, 2), QSize(4, 2), size - QSize(1, 1), size,
          QSize(1000, 1), QSize(3, 1000), QSize(0, 0), QSize(0, 2)}) {
        const Bitmap part = decodeBmp(byteView(file), window);
        // The window is clipped to the picture and never negative: for an 11 x 3 picture, 3 x 1000
        // keeps 3 x 3 and 0 x 2 keeps nothing, so no pixels may be returned.
        const QSize kept = window.boundedTo(size).expandedTo(QSize(0, 0));
        const QString where =
            QStringLiteral("window %1x%2: ").arg(window.width()).arg(window.height());
        // A window changes only the pixels kept: the declared size, the depth and the bottom-left
        // pixel stay those of the whole picture, even when a 1 x 1 window leaves the bottom row
        // out.
        if (part.width != whole.width || part.height != whole.height ||
            part.bitsPerPixel != whole.bitsPerPixel)
            return where + QStringLiteral("picture fields differ");
        if (part.bottomLeft != corner)
            return where + QStringLiteral("bottom-left pixel %1").arg(part.bottomLeft, 8, 16);
        if (kept.isEmpty()) {
            if (!part.pixels.isNull())
                return where + QStringLiteral("pixels kept");
            continue;
        }
        const QString difference =
            differenceOf(part.pixels, whole.pixels.copy(QRect(QPoint(0, 0), kept)));
        if (!difference.isEmpty())
            return where + difference;
    }
    return {};
}

// The test picture: 11 pixels wide so that every depth needs row padding and 1 and 4 bpp
// rows span several bytes; 3 rows so that their order shows.
constexpr int Width = 11;
constexpr int Height = 3;

// The red channel steps by 37, an odd number, so red alone differs between all 256 entries and a
// wrong index always shows. Entry 0 is (11, 7, 200) and entry 5 is (196, 206, 209).
QRgb tableColour(int i) {
    return qRgb((i * 37 + 11) & 255, (i * 91 + 7) & 255, (i * 53 + 200) & 255);
}

QList<QRgb> tableOf(int entries) {
    QList<QRgb> table;
    for (int i = 0; i < entries; ++i)
        table.append(tableColour(i));
    return table;
}

// Spreads the indices across rows and columns: at x 3, y 1 with 16 indices, 26 % 16 gives 10.
int indexAt(int x, int y, int indices) {
    return (x * 7 + y * 5) % indices;
}

// Colours whose channels are 0 or 255 are exact at every field width.
constexpr std::array<QRgb, 8> Corners = {0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00,
                                         0xFF0000FF, 0xFF00FFFF, 0xFFFF00FF, 0xFFFFFF00};

// Each row starts 3 colours further on: x 2, y 1 gives Corners[5], which is 0xFF00FFFF.
QRgb cornerAt(int x, int y) {
    return Corners[std::size_t(x + 3 * y) % Corners.size()];
}

// Channels are 0 or 255, so a channel that is on sets every bit of its mask and one that is off
// sets none; the alpha mask is left out. With 5-6-5, yellow gives 0xF800 | 0x07E0 = 0xFFE0.
quint32 rawOf(QRgb colour, const Masks& masks) {
    return (qRed(colour) ? masks[0] : 0) | (qGreen(colour) ? masks[1] : 0) |
           (qBlue(colour) ? masks[2] : 0);
}

// A palette picture at bpp using indices below `indices`, colour table of `entries` colours.
BmpFile paletteFile(quint32 headerSize, int bpp, bool topDown, int indices, int entries,
                    int width = Width) {
    // indices may exceed entries, which leaves some pixels pointing past the table.
    QList<quint32> values;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < width; ++x)
            values.append(quint32(indexAt(x, y, indices)));
    BmpFile file;
    file.headerSize = headerSize;
    file.width = width;
    // A negative height marks top-down rows, which packRows then writes top line first.
    file.height = topDown ? -Height : Height;
    file.bitsPerPixel = quint16(bpp);
    file.table = tableOf(entries);
    file.pixels = packRows(values, width, Height, bpp, topDown);
    return file;
}

QImage palettePicture(int indices, int entries, int width = Width) {
    return pictureOf(width, Height, [&](int x, int y) {
        const int index = indexAt(x, y, indices);
        // Mirrors the decoder's rule that an index past the table shows as black.
        return index < entries ? tableColour(index) : Black;
    });
}

BmpFile directFile(quint32 headerSize, int bpp, quint32 compression, const Masks& masks,
                   bool topDown, int width = Width) {
    QList<quint32> values;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < width; ++x)
            values.append(rawOf(cornerAt(x, y), masks));
    BmpFile file;
    file.headerSize = headerSize;
    file.width = width;
    file.height = topDown ? -Height : Height;
    file.bitsPerPixel = quint16(bpp);
    file.compression = compression;
    file.masks = masks;
    file.pixels = packRows(values, width, Height, bpp, topDown);
    return file;
}

// A 4 x 2 picture at 8 bpp with a full table: the base of the error rows.
BmpFile smallFile() {
    // Rows are 4 bytes wide with no padding, all index 3, and the 1024-byte table puts the pixels
    // at 1078; the error rows change or cut this file.
    BmpFile file;
    file.width = 4;
    file.height = 2;
    file.bitsPerPixel = 8;
    file.table = tableOf(256);
    file.pixels = QByteArray(8, '\x03');
    return file;
}

// Works on a copy, so the file it is given stays as it was for later rows.
BmpFile with(BmpFile file, const std::function<void(BmpFile&)>& change) {
    change(file);
    return file;
}

// Run-length pictures are 5 x 3 over a 16-entry table; rows are written top first with one
// character a pixel: a hex digit for a palette index, '-' for the fill, 'k' for black.
QImage runLengthPicture(const QStringList& rows) {
    // A pixel no code reaches must show the white fill, and an index past the table must show
    // black.
    return pictureOf(5, 3, [&](int x, int y) -> QRgb {
        const QChar c = rows[y][x];
        if (c == u'-')
            return White;
        if (c == u'k')
            return Black;
        return tableColour(QString(c).toInt(nullptr, 16));
    });
}

// Each int is cut to its low byte, so values up to 255 give any byte.
QByteArray codes(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes)
        out.append(char(b));
    return out;
}

// Compression 1 is RLE8 at 8 bpp and 2 is RLE4 at 4 bpp; coloursUsed is set to entries, so the
// table holds only that many colours.
BmpFile runLengthFile(int bpp, const QByteArray& stream, int entries = 16, bool topDown = false) {
    BmpFile file;
    file.width = 5;
    file.height = topDown ? -3 : 3;
    file.bitsPerPixel = quint16(bpp);
    file.compression = bpp == 8 ? 1 : 2;
    file.coloursUsed = quint32(entries);
    file.table = tableOf(entries);
    file.pixels = stream;
    return file;
}

} // namespace

// Lets a Masks value be a column of QTest data.
Q_DECLARE_METATYPE(Masks)

class tst_BmpReader : public QObject {
    Q_OBJECT

private slots:
    void decodesEveryForm_data();
    void decodesEveryForm();
    void decodesTheFormsBeyondTheRequiredOnes_data();
    void decodesTheFormsBeyondTheRequiredOnes();
    void scalesColourFields_data();
    void scalesColourFields();
    void decodesRunLengthCodes_data();
    void decodesRunLengthCodes();
    void fillsWhatAFileCutShortLacks_data();
    void fillsWhatAFileCutShortLacks();
    void takesPixelsAfterTheTableWhateverTheHeaderSays_data();
    void takesPixelsAfterTheTableWhateverTheHeaderSays();
    void givesAnEmptyPicture_data();
    void givesAnEmptyPicture();
    void refusesBadFiles_data();
    void refusesBadFiles();
    void loadsTheLargestPictureAllowed();
    void keepsASlotOfTheLargestPictures_data();
    void keepsASlotOfTheLargestPictures();
    void refusesOneOverTheLimits_data();
    void refusesOneOverTheLimits();

    // The slots from here on go through files on disk, loadBitmapFile or FileBytes, and some of
    // them measure what is read.
    void refusesToOpen_data();
    void refusesToOpen();
    void loadsRegularFiles_data();
    void loadsRegularFiles();
    void readsRunLengthCodesAsFarAsTheyGo_data();
    void readsRunLengthCodesAsFarAsTheyGo();
    void refusesWhatTheFileSizeRefutes_data();
    void refusesWhatTheFileSizeRefutes();
    void skipsAnUnusedTableWithoutReadingIt();
    void readsWhatIsLeftOfAFileThatShrank_data();
    void readsWhatIsLeftOfAFileThatShrank();
    void readsOnlyTheStartOfAHugeFile();
    void readsOnlyTheRowsAWindowKeeps();
};

void tst_BmpReader::decodesEveryForm_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QImage>("expected");
    QTest::addColumn<int>("bitsPerPixel");

    // The core, info, v4 and v5 header sizes, each at every palette depth and 24 bpp, in both row
    // orders where heights may be negative.
    const std::array<quint32, 4> headers = {12, 40, 108, 124};
    for (quint32 header : headers)
        for (bool topDown : {false, true}) {
            if (header == 12 && topDown)
                continue; // the core header has unsigned heights
            const char* order = topDown ? "top-down" : "bottom-up";
            for (int bpp : {1, 4, 8}) {
                // A full table with every index in use, so each entry is read.
                const int entries = 1 << bpp;
                QTest::addRow("%u/%d bpp/%s", header, bpp, order)
                    << paletteFile(header, bpp, topDown, entries, entries).bytes()
                    << palettePicture(entries, entries) << bpp;
            }
            const QImage corners = pictureOf(Width, Height, cornerAt);
            QTest::addRow("%u/24 bpp/%s", header, order)
                << directFile(header, 24, 0, Masks888, topDown).bytes() << corners << 24;
            // The core header gets no 16- or 32-bit rows here; those come from encodeBmp further
            // down.
            if (header == 12)
                continue;
            struct Direct {
                const char* name;
                int bpp;
                quint32 compression;
                Masks masks;
            };
            // Compression 0 gives the default 5-5-5 or 8-8-8 layout, compression 3 the masks
            // given, stored after a 40-byte header or inside a larger one. The odd order puts red
            // in the top byte and green across 0x0FF0; the 10- and 7-bit fields test widths other
            // than 8.
            const std::array<Direct, 6> directs = {{
                {"16 bpp default 5-5-5", 16, 0, Masks555},
                {"16 bpp fields 5-6-5", 16, 3, Masks565},
                {"32 bpp default 8-8-8", 32, 0, Masks888},
                {"32 bpp fields in odd order", 32, 3, {0xFF000000, 0x00000FF0, 0x00FF0000, 0}},
                {"32 bpp fields 10-10-10", 32, 3, {0x3FF00000, 0x000FFC00, 0x000003FF, 0}},
                {"32 bpp fields 7-18-7", 32, 3, {0xFE000000, 0x01FFFF80, 0x0000007F, 0}},
            }};
            for (const Direct& d : directs)
                QTest::addRow("%u/%s/%s", header, d.name, order)
                    << directFile(header, d.bpp, d.compression, d.masks, topDown).bytes() << corners
                    << d.bpp;
        }

    // Widths around the steps of the row loops, which work on several pixels at once.
    for (int width : {1, 4, 12, 16, 63, 64, 65, 130, 301}) {
        QTest::addRow("8 bpp, %d wide", width) << paletteFile(40, 8, false, 256, 256, width).bytes()
                                               << palettePicture(256, 256, width) << 8;
        QTest::addRow("24 bpp, %d wide", width)
            << directFile(40, 24, 0, Masks888, false, width).bytes()
            << pictureOf(width, Height, cornerAt) << 24;
    }

    // Sets coloursUsed to the table's real length, so the table is shorter than the depth allows.
    const auto shortTable = [](int bpp, int indices, int entries) {
        return with(paletteFile(40, bpp, false, indices, entries),
                    [&](BmpFile& f) { f.coloursUsed = quint32(entries); });
    };
    QTest::newRow("colours-used 12 at 8 bpp")
        << shortTable(8, 12, 12).bytes() << palettePicture(12, 12) << 8;
    QTest::newRow("colours-used 5 at 4 bpp")
        << shortTable(4, 5, 5).bytes() << palettePicture(5, 5) << 4;
    // Indices run up to 10 while the table has 3 entries, so indices 3 to 10 must come out black.
    QTest::newRow("index beyond the table is black")
        << shortTable(8, 11, 3).bytes() << palettePicture(11, 3) << 8;
    // At 1 bpp with one entry, index 1 has no colour and shows black.
    QTest::newRow("one-entry table at 1 bpp")
        << shortTable(1, 2, 1).bytes() << palettePicture(2, 1) << 1;
    // Only the first 256 entries can be used, but the pixels still start after all 300.
    QTest::newRow("300-entry table at 8 bpp")
        << shortTable(8, 256, 300).bytes() << palettePicture(256, 256) << 8;

    const QImage corners = pictureOf(Width, Height, cornerAt);
    // A 24-bit picture needs no table, yet the 7 entries, 28 bytes, must be stepped over to reach
    // the pixels.
    QTest::newRow("table skipped at 24 bpp") << with(directFile(40, 24, 0, Masks888, false),
                                                     [](BmpFile& f) {
                                                         f.coloursUsed = 7;
                                                         f.table = tableOf(7);
                                                     })
                                                    .bytes()
                                             << corners << 24;
    // After a 40-byte header with bit fields the masks come first, then the 4-entry table, then
    // the pixels.
    QTest::newRow("table after the masks at 16 bpp") << with(directFile(40, 16, 3, Masks565, false),
                                                             [](BmpFile& f) {
                                                                 f.coloursUsed = 4;
                                                                 f.table = tableOf(4);
                                                             })
                                                            .bytes()
                                                     << corners << 16;
    // The pixels were already packed as 5-5-5 when the masks are replaced, so the picture only
    // comes out right if compression 0 makes the decoder ignore the header's masks.
    const auto nibbleMasks = [](BmpFile& f) { f.masks = {0x000F, 0x00F0, 0x0F00, 0}; };
    QTest::newRow("masks of a v5 header unused without bit fields")
        << with(directFile(124, 16, 0, Masks555, false), nibbleMasks).bytes() << corners << 16;
}

void tst_BmpReader::decodesEveryForm() {
    QFETCH(QByteArray, file);
    QFETCH(QImage, expected);
    QFETCH(int, bitsPerPixel);

    // Besides the pixels, every window must agree with the whole picture.
    const Bitmap bitmap = decodeBmp(byteView(file));
    QCOMPARE(bitmap.width, expected.width());
    QCOMPARE(bitmap.height, expected.height());
    QCOMPARE(bitmap.bitsPerPixel, bitsPerPixel);
    QString difference = differenceOf(bitmap.pixels, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    difference = windowDifference(file);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// The forms that ordinary writers use beyond the required ones, written by the project's own
// writer from a picture whose colours each form keeps exactly.
void tst_BmpReader::decodesTheFormsBeyondTheRequiredOnes_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QImage>("expected");
    QTest::addColumn<int>("bitsPerPixel");

    // Palette pictures use as many colours as the depth holds, in runs and stretches; 13 wide
    // so that RLE4 has odd absolute stretches. The others take colours every field keeps.
    const auto paletteOf = [](int bits) {
        // Even rows change colour every three pixels and odd rows change every pixel, so a
        // run-length encoder writes both runs and absolute stretches. For 8 bits, row 0 starts 0 0
        // 0 1 1 1 and row 1 starts 2 3 4.
        return pictureOf(13, 5, [&](int x, int y) {
            return tableColour((x / 3 + y * 2 + x * (y % 2)) % (1 << bits));
        });
    };
    const QImage corners = pictureOf(13, 5, cornerAt);
    const auto add = [&](const char* name, const BmpLayout& layout) {
        // Palette depths take the patterned picture and the others take the corner colours, which
        // every field width keeps exactly.
        const QImage image = layout.bitsPerPixel <= 8 ? paletteOf(layout.bitsPerPixel) : corners;
        QTest::addRow("%d/%d bpp/%s%s", layout.headerSize, layout.bitsPerPixel, name,
                      layout.topDown ? "/top-down" : "")
            << encodeBmp(image, layout) << image << layout.bitsPerPixel;
    };
    using enum BmpCoding;
    constexpr std::array<std::uint32_t, 4> Fields565 = {0xF800, 0x07E0, 0x001F, 0};
    constexpr std::array<std::uint32_t, 4> Fields1555 = {0x7C00, 0x03E0, 0x001F, 0x8000};
    constexpr std::array<std::uint32_t, 4> Fields8888 = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    constexpr std::array<std::uint32_t, 4> FieldsXbgr = {0xFF000000, 0xFF0000, 0xFF00, 0};
    // Info headers of 52 and 56 bytes, their masks inside: every depth, with and without masks.
    for (int header : {52, 56})
        for (bool topDown : {false, true}) {
            for (int bits : {1, 4, 8, 16, 24, 32})
                add("plain", {header, bits, Plain, {}, topDown});
            add("RLE8", {header, 8, RunLength, {}, topDown});
            add("RLE4", {header, 4, RunLength, {}, topDown});
            add("fields 5-6-5", {header, 16, BitFields, Fields565, topDown});
            add("fields 1-5-5-5", {header, 16, BitFields, Fields1555, topDown});
            add("fields 8-8-8-8", {header, 32, BitFields, Fields8888, topDown});
            add("fields x-b-g-r", {header, 32, BitFields, FieldsXbgr, topDown});
            add("alpha fields 1-5-5-5", {header, 16, AlphaBitFields, Fields1555, topDown});
            add("alpha fields 8-8-8-8", {header, 32, AlphaBitFields, Fields8888, topDown});
        }
    // Alpha bit fields with the four masks after a 40-byte header or inside a larger one.
    for (int header : {40, 108, 124}) {
        add("alpha fields 1-5-5-5", {header, 16, AlphaBitFields, Fields1555, false});
        add("alpha fields 8-8-8-8", {header, 32, AlphaBitFields, Fields8888, true});
    }
    // OS/2 2.x headers of 16 and 64 bytes, 4-byte table entries; run-length codes in the long one.
    for (int header : {16, 64})
        for (bool topDown : {false, true}) {
            for (int bits : {1, 4, 8, 24})
                add("plain", {header, bits, Plain, {}, topDown});
            if (header == 64) {
                add("RLE8", {header, 8, RunLength, {}, topDown});
                add("RLE4", {header, 4, RunLength, {}, topDown});
            }
        }
    // The OS/2 core header at 16 and 32 bits: 5-5-5 and 8-8-8.
    add("plain", {12, 16, Plain, {}, false});
    add("plain", {12, 32, Plain, {}, false});
}

void tst_BmpReader::decodesTheFormsBeyondTheRequiredOnes() {
    QFETCH(QByteArray, file);
    QFETCH(QImage, expected);
    QFETCH(int, bitsPerPixel);

    const Bitmap bitmap = decodeBmp(byteView(file));
    QCOMPARE(bitmap.bitsPerPixel, bitsPerPixel);
    QString difference = differenceOf(bitmap.pixels, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // The bottom-left pixel reported apart must match the expected picture too.
    QCOMPARE(bitmap.bottomLeft, expected.pixel(0, expected.height() - 1));
    difference = windowDifference(file);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void tst_BmpReader::scalesColourFields_data() {
    QTest::addColumn<quint32>("header");
    QTest::addColumn<int>("bpp");
    QTest::addColumn<quint32>("compression");
    QTest::addColumn<Masks>("masks");
    QTest::addColumn<quint32>("pixel");
    QTest::addColumn<QRgb>("expected");

    // Expected values are value * 255 / max, rounded, worked out by hand.
    QTest::newRow("5-5-5 default") << 40u << 16 << 0u << Masks{} << 0x0443u << qRgb(8, 16, 25);
    QTest::newRow("5-5-5 unused top bit")
        << 40u << 16 << 0u << Masks{} << 0xFFFFu << qRgb(255, 255, 255);
    // 0x8408 holds red 16 of 31, green 32 of 63 and blue 8 of 31, which give 132, 130 and 66;
    // 129.5 rounds up.
    QTest::newRow("5-6-5") << 40u << 16 << 3u << Masks565 << 0x8408u << qRgb(132, 130, 66);
    // 0x17 holds red 1 of 3, green 3 of 7 and blue 1 of 1, which give 85, 109 and 255.
    QTest::newRow("2-3-1") << 40u << 16 << 3u << Masks{0x30, 0x0E, 0x01, 0} << 0x17u
                           << qRgb(85, 109, 255);
    QTest::newRow("3-10-3") << 40u << 16 << 3u << Masks{0x38, 0xFFC0, 0x07, 0} << 0x802Au
                            << qRgb(182, 128, 73);
    QTest::newRow("8-8-0: empty mask reads 0")
        << 40u << 16 << 3u << Masks{0xFF00, 0x00FF, 0, 0} << 0x1234u << qRgb(0x12, 0x34, 0);
    // 32768 * 255 / 65535 is just above 127.5, which rounds to 128.
    QTest::newRow("one 16-bit field")
        << 40u << 16 << 3u << Masks{0xFFFF, 0, 0, 0} << 0x8000u << qRgb(128, 0, 0);
    // A 16-bit pixel has no bits above 15, so those parts of a mask read as 0.
    QTest::newRow("bits above 16 at 16 bpp read 0")
        << 40u << 16 << 3u << Masks{0xFF0000, 0xFF00, 0xFF, 0} << 0x1234u << qRgb(0, 0x12, 0x34);
    // Red 15 of 15, green 8 and blue 4: 255, 136 and 68; the fourth mask plays no part in an RGB32
    // picture.
    QTest::newRow("v4 4-4-4") << 108u << 16 << 3u << Masks{0x0F00, 0x00F0, 0x000F, 0xF000}
                              << 0x0F84u << qRgb(255, 136, 68);
    QTest::newRow("8-8-8 default, top byte ignored")
        << 40u << 32 << 0u << Masks{} << 0x12345678u << qRgb(0x34, 0x56, 0x78);
    QTest::newRow("8-8-8 fields") << 40u << 32 << 3u << Masks888 << 0x00ABCDEFu
                                  << qRgb(0xAB, 0xCD, 0xEF);
    // Red comes from the top byte, green from 0x0CD0 shifted right by 4, and blue from bits 16 to
    // 23, 0xEF.
    QTest::newRow("8-8-8 odd order")
        << 40u << 32 << 3u << Masks{0xFF000000, 0x00000FF0, 0x00FF0000, 0} << 0xABEF0CD0u
        << qRgb(0xAB, 0xCD, 0xEF);
    QTest::newRow("v5 alpha mask ignored")
        << 124u << 32 << 3u << Masks{0xFF0000, 0xFF00, 0xFF, 0xFF000000} << 0x80102030u
        << qRgb(0x10, 0x20, 0x30);
    // Red 1023 of 1023 is 255, green is 0, and blue 511 gives 127.4, so 127.
    QTest::newRow("10-10-10") << 40u << 32 << 3u << Masks{0x3FF00000, 0x000FFC00, 0x3FF, 0}
                              << 0x3FF001FFu << qRgb(255, 0, 127);
    // Red 1024 of 2047 gives 127.56, so 128; green 2047 is 255; blue 1 of 1023 rounds to 0.
    QTest::newRow("11-11-10") << 40u << 32 << 3u << Masks{0xFFE00000, 0x001FFC00, 0x3FF, 0}
                              << 0x801FFC01u << qRgb(128, 255, 0);
    // Red 64 of 127 is 128.5, rounding up to 129; green 131072 of 262143 is just over 127.5, so
    // 128; blue 127 is 255.
    QTest::newRow("7-18-7") << 40u << 32 << 3u << Masks{0xFE000000, 0x01FFFF80, 0x7F, 0}
                            << 0x8100007Fu << qRgb(129, 128, 255);
    // 2^31 of 2^32 - 1 scales to just over 127.5, so 128.
    QTest::newRow("one 32-bit field")
        << 40u << 32 << 3u << Masks{0xFFFFFFFF, 0, 0, 0} << 0x80000000u << qRgb(128, 0, 0);
}

void tst_BmpReader::scalesColourFields() {
    QFETCH(quint32, header);
    QFETCH(int, bpp);
    QFETCH(quint32, compression);
    QFETCH(Masks, masks);
    QFETCH(quint32, pixel);
    QFETCH(QRgb, expected);

    BmpFile file;
    file.headerSize = header;
    file.width = 1;
    file.height = 1;
    file.bitsPerPixel = quint16(bpp);
    file.compression = compression;
    file.masks = masks;
    // packRows writes the one value as 2 bytes at 16 bpp and 4 at 32, padded to a whole row.
    file.pixels = packRows({pixel}, 1, 1, bpp, false);
    const Bitmap bitmap = decodeBmp(byteView(file.bytes()));
    QCOMPARE(bitmap.pixels.size(), QSize(1, 1));
    // Compared as hex text, so a failure prints both colours readably.
    QCOMPARE(QString::number(bitmap.pixels.pixel(0, 0), 16), QString::number(expected, 16));
}

void tst_BmpReader::decodesRunLengthCodes_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("rows");

    // In RLE8 a pair count, index is a run; 0 0 ends a line, 0 1 ends the bitmap, 0 2 dx dy moves,
    // and 0 n with n of 3 or more starts n literal indices padded to an even length. In the first
    // row, 3 1 and 2 2 make the bottom row 11122; then come 33333 and 45555.
    const auto rle8 = [](std::initializer_list<int> stream) {
        return runLengthFile(8, codes(stream)).bytes();
    };
    const auto rle4 = [](std::initializer_list<int> stream) {
        return runLengthFile(4, codes(stream)).bytes();
    };
    // Streams are written with the bottom row first.
    QTest::newRow("8: runs and end of line")
        << rle8({3, 1, 2, 2, 0, 0, 5, 3, 0, 0, 1, 4, 4, 5, 0, 1})
        << QStringList{"45555", "33333", "11122"};
    // Three literals take an odd number of bytes, so the 0xEE pad is skipped before the run 2 9.
    QTest::newRow("8: absolute run, odd length padded")
        << rle8({0, 3, 6, 7, 8, 0xEE, 2, 9, 0, 1}) << QStringList{"-----", "-----", "67899"};
    QTest::newRow("8: absolute run, even length")
        << rle8({0, 4, 1, 2, 3, 4, 1, 5, 0, 1}) << QStringList{"-----", "-----", "12345"};
    // After 0 0 the rest of the bottom row keeps the fill, and the next code starts the middle
    // row.
    QTest::newRow("8: early end of line")
        << rle8({2, 1, 0, 0, 1, 2, 0, 1}) << QStringList{"-----", "2----", "11---"};
    // After one pixel the position is x 1; the delta moves 2 right and 1 up, so index 2 lands at x
    // 3 on the middle row.
    QTest::newRow("8: delta") << rle8({1, 1, 0, 2, 2, 1, 1, 2, 0, 1})
                              << QStringList{"-----", "---2-", "1----"};
    // Nothing after 0 1 is drawn, so 5 4 is ignored.
    QTest::newRow("8: early end of bitmap")
        << rle8({1, 3, 0, 1, 5, 4}) << QStringList{"-----", "-----", "3----"};
    QTest::newRow("8: data ends without end of bitmap")
        << rle8({2, 4}) << QStringList{"-----", "-----", "44---"};
    QTest::newRow("8: data ends inside a delta")
        << rle8({2, 4, 0, 2, 1}) << QStringList{"-----", "-----", "44---"};
    QTest::newRow("8: data ends inside an absolute run")
        << rle8({0, 5, 1, 2}) << QStringList{"-----", "-----", "12---"};
    // A run that goes past the row is cut at its end and does not wrap onto the next row.
    QTest::newRow("8: run past the row end clipped")
        << rle8({7, 6, 0, 0, 1, 7, 0, 1}) << QStringList{"-----", "7----", "66666"};
    QTest::newRow("8: absolute run past the row end clipped")
        << rle8({0, 7, 1, 2, 3, 4, 5, 6, 7, 0, 2, 8, 0, 0, 1, 9})
        << QStringList{"-----", "9----", "12345"};
    // The delta leaves x past the row end, so the run 2 1 draws nothing; after the end of line,
    // index 2 lands on the middle row.
    QTest::newRow("8: delta past the row end")
        << rle8({0, 2, 9, 0, 2, 1, 0, 0, 1, 2}) << QStringList{"-----", "2----", "-----"};
    // Moving up 255 rows leaves the picture, so the later run is dropped.
    QTest::newRow("8: delta past the last row")
        << rle8({1, 1, 0, 2, 255, 255, 1, 5}) << QStringList{"-----", "-----", "1----"};
    // Three rows are filled with 1, 2 and 3; the run and the literal stretch on a fourth row fall
    // outside the picture and are dropped.
    QTest::newRow("8: codes past the last row ignored")
        << rle8({1, 1, 0, 0, 1, 2, 0, 0, 1, 3, 0, 0, 5, 4, 0, 0, 0, 3, 1, 2, 3, 0})
        << QStringList{"3----", "2----", "1----"};
    // With a 4-entry table, index 9 shows black, while index 3 still has its colour.
    QTest::newRow("8: index beyond the table is black")
        << runLengthFile(8, codes({2, 9, 1, 3}), 4).bytes()
        << QStringList{"-----", "-----", "kk3--"};
    // With a negative height the codes start on the top row.
    QTest::newRow("8: top-down") << runLengthFile(8, codes({1, 1, 0, 0, 1, 2}), 16, true).bytes()
                                 << QStringList{"1----", "2----", "-----"};
    // An RLE4 run alternates the byte's high and low nibbles: 0x12 over five pixels gives 1 2 1 2
    // 1.
    QTest::newRow("4: run of alternating nibbles")
        << rle4({5, 0x12, 0, 1}) << QStringList{"-----", "-----", "12121"};
    QTest::newRow("4: run of odd length")
        << rle4({3, 0xDE, 0, 1}) << QStringList{"-----", "-----", "ded--"};
    // Five literal nibbles take 3 bytes, so a pad byte brings the stretch to 4 and the next code
    // is the end of line.
    QTest::newRow("4: absolute run padded to a 16-bit boundary")
        << rle4({0, 5, 0x12, 0x34, 0x50, 0xEE, 0, 0, 1, 0x70})
        << QStringList{"-----", "7----", "12345"};
    // Three nibbles fill 2 bytes, an even length, so no pad follows and 1 0xC0 draws index 12 at x
    // 3.
    QTest::newRow("4: absolute run without padding")
        << rle4({0, 3, 0x9A, 0xB0, 1, 0xC0}) << QStringList{"-----", "-----", "9abc-"};
    // The delta keeps x at 1 and moves up one row; the run after the end of bitmap is ignored.
    QTest::newRow("4: delta and end of bitmap")
        << rle4({1, 0x10, 0, 2, 0, 1, 1, 0x20, 0, 1, 3, 0x30})
        << QStringList{"-----", "-2---", "1----"};
    QTest::newRow("4: run past the row end clipped")
        << rle4({7, 0x12, 0, 0, 1, 0x30}) << QStringList{"-----", "3----", "12121"};
    QTest::newRow("4: absolute run past the row end clipped")
        << rle4({0, 7, 0x12, 0x34, 0x56, 0x70, 0, 0, 1, 0x80})
        << QStringList{"-----", "8----", "12345"};
    // The data stops after two bytes, so the four nibbles 1 2 0 3 are drawn and the other two
    // pixels keep the fill.
    QTest::newRow("4: data ends inside an absolute run")
        << rle4({0, 6, 0x12, 0x3}) << QStringList{"-----", "-----", "1203-"};
}

void tst_BmpReader::decodesRunLengthCodes() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, rows);

    const Bitmap bitmap = decodeBmp(byteView(file));
    QString difference = differenceOf(bitmap.pixels, runLengthPicture(rows));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    difference = windowDifference(file);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void tst_BmpReader::fillsWhatAFileCutShortLacks_data() {
    QTest::addColumn<QByteArray>("whole");
    QTest::addColumn<int>("pixelBytesKept");
    QTest::addColumn<bool>("topDown");
    QTest::addColumn<QList<int>>("pixelsPerStoredRow");

    const auto palette = [](int bpp, bool topDown) {
        return paletteFile(40, bpp, topDown, 1 << bpp, 1 << bpp).bytes();
    };
    const auto direct = [](int bpp, quint32 compression, const Masks& masks) {
        return directFile(40, bpp, compression, masks, false).bytes();
    };
    // Rows of 11 pixels: 24 bpp 33 bytes + 3 padding, 1 bpp 2 + 2, 4 bpp 6 + 2, 8 bpp 11 + 1,
    // 16 bpp 22 + 2, 32 bpp 44.
    QTest::newRow("24 bpp, no pixel data")
        << direct(24, 0, Masks888) << 0 << false << QList<int>{0, 0, 0};
    // The second row gets 14 bytes: 4 whole pixels in 12 bytes, and the 2 left over make no pixel.
    QTest::newRow("24 bpp, cut in the second row")
        << direct(24, 0, Masks888) << 36 + 14 << false << QList<int>{11, 4, 0};
    // The last row's 32 bytes hold 10 pixels with 2 bytes to spare.
    QTest::newRow("24 bpp, last pixel short of a byte")
        << direct(24, 0, Masks888) << 72 + 32 << false << QList<int>{11, 11, 10};
    QTest::newRow("24 bpp, only the last padding missing")
        << direct(24, 0, Masks888) << 72 + 33 << false << QList<int>{11, 11, 11};
    // One byte at 1 bpp holds 8 pixels.
    QTest::newRow("1 bpp, cut after one byte")
        << palette(1, false) << 1 << false << QList<int>{8, 0, 0};
    // The first row's 8 bytes are whole; the 3 bytes after them hold 6 nibbles.
    QTest::newRow("4 bpp, cut in the second row")
        << palette(4, false) << 8 + 3 << false << QList<int>{11, 6, 0};
    // Rows are 12 bytes here and the top row is stored first, so the list counts from the top.
    QTest::newRow("8 bpp top-down, cut in the second row")
        << palette(8, true) << 12 + 5 << true << QList<int>{11, 5, 0};
    // Two full 24-byte rows, then 3 bytes: one 2-byte pixel and a lone byte.
    QTest::newRow("16 bpp fields, cut in the last row")
        << direct(16, 3, Masks565) << 48 + 3 << false << QList<int>{11, 11, 1};
    QTest::newRow("8 bpp 130 wide, cut in the second row")
        << paletteFile(40, 8, false, 256, 256, 130).bytes() << 132 + 70 << false
        << QList<int>{130, 70, 0};
    // 302 bytes make 100 pixels of 3 bytes, with 2 left over.
    QTest::newRow("24 bpp 130 wide, cut in the first row")
        << directFile(40, 24, 0, Masks888, false, 130).bytes() << 3 * 100 + 2 << false
        << QList<int>{100, 0, 0};
    // Rows of 44 bytes, then 7 bytes: one 4-byte pixel.
    QTest::newRow("32 bpp, cut in the second row")
        << direct(32, 0, Masks888) << 44 + 7 << false << QList<int>{11, 1, 0};
}

void tst_BmpReader::fillsWhatAFileCutShortLacks() {
    QFETCH(QByteArray, whole);
    QFETCH(int, pixelBytesKept);
    QFETCH(bool, topDown);
    QFETCH(QList<int>, pixelsPerStoredRow);

    const Bitmap complete = decodeBmp(byteView(whole));
    // The pixel offset is read from bytes 10 to 13, so the cut keeps the headers and table whole.
    const int pixelOffset = qFromLittleEndian<qint32>(whole.constData() + 10);
    const QByteArray cutBytes = whole.left(pixelOffset + pixelBytesKept);
    const Bitmap cut = decodeBmp(byteView(cutBytes));
    const QImage expected = pictureOf(complete.width, Height, [&](int x, int y) {
        // The list counts stored rows, bottom first unless topDown, so each picture row is mapped
        // to its place in the file.
        const int stored = topDown ? y : Height - 1 - y;
        return x < pixelsPerStoredRow[stored] ? complete.pixels.pixel(x, y) : White;
    });
    QString difference = differenceOf(cut.pixels, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    difference = windowDifference(cutBytes);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void tst_BmpReader::takesPixelsAfterTheTableWhateverTheHeaderSays_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QImage>("expected");

    // Every row here stores a wrong value in one field, except the gap row, and must still decode
    // to the same picture.
    const BmpFile base = paletteFile(40, 8, false, 256, 256);
    const QImage picture = palettePicture(256, 256);
    QTest::newRow("pixel offset 0")
        << with(base, [](BmpFile& f) { f.pixelOffset = 0; }).bytes() << picture;
    QTest::newRow("pixel offset inside the table")
        << with(base, [](BmpFile& f) { f.pixelOffset = 100; }).bytes() << picture;
    QTest::newRow("pixel offset past the end")
        << with(base, [](BmpFile& f) { f.pixelOffset = 0xFFFFFFF0; }).bytes() << picture;
    QTest::newRow("image size larger than the data")
        << with(base, [](BmpFile& f) { f.imageSize = 0x7FFFFFFF; }).bytes() << picture;
    QTest::newRow("image size smaller than the data")
        << with(base, [](BmpFile& f) { f.imageSize = 4; }).bytes() << picture;
    QByteArray oddFields = base.bytes();
    put32(oddFields, 2, 26);          // file size
    put32(oddFields, 6, 0x00100015);  // reserved
    put32(oddFields, 38, 0xFFFFFFFF); // densities
    put32(oddFields, 42, 1);
    QTest::newRow("file size, reserved and density fields") << oddFields << picture;

    // A gap of one row's worth of index 5 before the pixels, which the offset field skips:
    // the gap is read as the bottom row and the picture's top row falls off the end.
    const QByteArray gap(12, '\x05');
    QTest::newRow("gap before the pixels")
        << with(base,
                [&](BmpFile& f) {
                    // bytes() is taken before the gap is added, so this is the length up to the
                    // table's end plus the gap.
                    f.pixelOffset = quint32(f.bytes().size() - f.pixels.size() + gap.size());
                    f.pixels.prepend(gap);
                })
               .bytes()
        << pictureOf(Width, Height, [&](int x, int y) {
               return y == Height - 1 ? tableColour(5) : picture.pixel(x, y + 1);
           });
}

void tst_BmpReader::takesPixelsAfterTheTableWhateverTheHeaderSays() {
    QFETCH(QByteArray, file);
    QFETCH(QImage, expected);

    QString difference = differenceOf(decodeBmp(byteView(file)).pixels, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    difference = windowDifference(file);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void tst_BmpReader::givesAnEmptyPicture_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("bitsPerPixel");

    // No bytes at all give an empty picture and a depth of 0, not an error.
    QTest::newRow("0 bytes") << QByteArray() << 0;
    // A zero width or height still reports the declared depth, but no pixels are made.
    QTest::newRow("width 0") << with(smallFile(), [](BmpFile& f) { f.width = 0; }).bytes() << 8;
    QTest::newRow("height 0") << with(smallFile(), [](BmpFile& f) { f.height = 0; }).bytes() << 8;
    QTest::newRow("core header, height 0")
        << with(paletteFile(12, 4, false, 16, 16), [](BmpFile& f) { f.height = 0; }).bytes() << 4;
    QTest::newRow("width 0, RLE8")
        << with(runLengthFile(8, codes({5, 1})), [](BmpFile& f) { f.width = 0; }).bytes() << 8;
}

void tst_BmpReader::givesAnEmptyPicture() {
    QFETCH(QByteArray, file);
    QFETCH(int, bitsPerPixel);

    const Bitmap bitmap = decodeBmp(byteView(file));
    QVERIFY(bitmap.isEmpty());
    QCOMPARE(bitmap.width, 0);
    QCOMPARE(bitmap.height, 0);
    QVERIFY(bitmap.pixels.isNull());
    QCOMPARE(bitmap.bitsPerPixel, bitsPerPixel);
}

void tst_BmpReader::refusesBadFiles_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");

    const QString read = "EReadError";
    const QString invalid = "EInvalidGraphic";
    const QByteArray small = smallFile().bytes();
    const auto changed = [](const std::function<void(BmpFile&)>& change) {
        return with(smallFile(), change).bytes();
    };

    // Fewer than the 14 bytes of the file header is a read error, while a full header with another
    // signature is an invalid picture.
    QTest::newRow("1 byte") << QByteArray("B") << read;
    QTest::newRow("13 bytes") << small.left(13) << read;
    QTest::newRow("14 bytes of another format")
        << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << invalid;
    QTest::newRow("signature BA") << QByteArray(small).replace(1, 1, "A") << invalid;
    QTest::newRow("signature bm") << QByteArray(small).replace(0, 2, "bm") << invalid;
    // 16 bytes end inside the header-size field.
    QTest::newRow("signature only, cut in the header size") << small.left(16) << read;
    QTest::newRow("cut in a 40-byte header") << small.left(40) << read;
    QTest::newRow("cut in a 124-byte header")
        << directFile(124, 24, 0, Masks888, false).bytes().left(120) << read;
    QTest::newRow("cut in a core header")
        << paletteFile(12, 8, false, 256, 256).bytes().left(20) << read;
    // None of these is a size the other tests decode: 12, 16, 40, 52, 56, 64, 108 and 124.
    for (quint32 size : {0u, 20u, 48u, 60u, 66u, 100u, 0xFFFFFFFFu})
        QTest::addRow("header size %u", size)
            << changed([&](BmpFile& f) { f.headerSize = size; }) << invalid;
    // Cut short, a file with an unknown header size is still refused as invalid, not as a read
    // error.
    QTest::newRow("unknown header size, cut")
        << changed([](BmpFile& f) { f.headerSize = 66; }).left(30) << invalid;
    // Any plane count other than 1 is refused.
    for (int planes : {0, 2, 30000})
        QTest::addRow("planes %d", planes)
            << changed([&](BmpFile& f) { f.planes = quint16(planes); }) << invalid;
    QTest::newRow("core header, planes 3")
        << with(paletteFile(12, 8, false, 256, 256), [](BmpFile& f) { f.planes = 3; }).bytes()
        << invalid;
    for (int bpp : {0, 2, 3, 7, 64, 30000})
        QTest::addRow("%d bpp", bpp)
            << changed([&](BmpFile& f) { f.bitsPerPixel = quint16(bpp); }) << invalid;
    // The OS/2 2.x headers: compression 3 and 4 are Huffman and RLE24.
    const auto os2 = [](int header, int bits, BmpCoding coding, quint32 compression) {
        QByteArray file = encodeBmp(palettePicture(2, 2), BmpLayout{header, bits, coding});
        if (header == 64)
            put32(file, 30, compression);
        return file;
    };
    QTest::newRow("OS/2 Huffman") << os2(64, 1, BmpCoding::Plain, 3) << invalid;
    QTest::newRow("OS/2 RLE24") << os2(64, 24, BmpCoding::Plain, 4) << invalid;
    // Byte 28 is the low byte of the bits-per-pixel field; this turns the file into 32 bpp with
    // compression 3.
    QTest::newRow("OS/2 bit fields")
        << os2(64, 24, BmpCoding::Plain, 3).replace(28, 1, QByteArray(1, char(32))) << invalid;
    QTest::newRow("alpha bit fields at 8 bpp")
        << changed([](BmpFile& f) { f.compression = 6; }) << invalid;
    // The four masks follow the 40-byte header at 54, 58, 62 and 66, so cutting at 66 drops the
    // alpha mask.
    QTest::newRow("cut in the four masks")
        << encodeBmp(palettePicture(2, 2),
                     BmpLayout{40, 32, BmpCoding::AlphaBitFields, {0xFF0000, 0xFF00, 0xFF, 0}})
               .left(66)
        << read;
    for (int header : {52, 56})
        for (quint32 compression : {4u, 5u})
            QTest::addRow("%d-byte header, compression %u", header, compression) << [&] {
                QByteArray file = encodeBmp(palettePicture(2, 2), BmpLayout{header, 24});
                put32(file, 30, compression);
                return file;
            }() << invalid;
    // Byte 28 set to 2 declares a depth of 2 bits.
    QTest::newRow("2 bpp in a 56-byte header")
        << encodeBmp(palettePicture(2, 2), BmpLayout{56, 4}).replace(28, 1, QByteArray(1, char(2)))
        << invalid;
    for (quint32 compression : {4u, 5u, 7u, 11u, 0xFFFFFFFFu})
        QTest::addRow("compression %u", compression)
            << changed([&](BmpFile& f) { f.compression = compression; }) << invalid;
    struct Pairing {
        const char* name;
        int bpp;
        quint32 compression;
    };
    // Each compression is tied to its depths: RLE8 to 8 bits, RLE4 to 4 and bit fields to 16 or
    // 32.
    for (const Pairing& p :
         {Pairing{"RLE8 at 4 bpp", 4, 1}, Pairing{"RLE8 at 24 bpp", 24, 1},
          Pairing{"RLE4 at 8 bpp", 8, 2}, Pairing{"RLE4 at 1 bpp", 1, 2},
          Pairing{"bit fields at 8 bpp", 8, 3}, Pairing{"bit fields at 24 bpp", 24, 3}})
        QTest::newRow(p.name) << changed([&](BmpFile& f) {
            f.bitsPerPixel = quint16(p.bpp);
            f.compression = p.compression;
        }) << invalid;

    // The three 16-bit masks fill bytes 54 to 65; 60 bytes end inside them.
    QTest::newRow("cut in the masks")
        << directFile(40, 16, 3, Masks565, false).bytes().left(60) << read;
    // The 1024-byte table runs from 54 to 1078, so 1054 bytes end inside it.
    QTest::newRow("cut in the table") << small.left(54 + 1000) << read;
    // The core header's 3-byte entries run from 26 to 794, so 526 bytes end inside them.
    QTest::newRow("cut in a core header's table")
        << paletteFile(12, 8, false, 256, 256).bytes().left(26 + 500) << read;
    // The table is not used at 24 bpp, yet its declared 4000 bytes are not all there, and that is
    // a read error.
    QTest::newRow("cut in a table skipped at 24 bpp")
        << with(directFile(40, 24, 0, Masks888, false),
                [](BmpFile& f) {
                    f.coloursUsed = 1000;
                    f.table = tableOf(10);
                    f.pixels.clear();
                })
               .bytes()
        << read;
    // A colour count this large is a read error, not an invalid picture.
    QTest::newRow("colours-used 0xFFFFFFFF")
        << changed([](BmpFile& f) { f.coloursUsed = 0xFFFFFFFF; }) << read;

    // Widths and heights may not pass 32768 either way, and the width may not be negative.
    QTest::newRow("negative width") << changed([](BmpFile& f) { f.width = -4; }) << invalid;
    QTest::newRow("width 32769") << changed([](BmpFile& f) { f.width = 32769; }) << invalid;
    QTest::newRow("height 32769") << changed([](BmpFile& f) { f.height = 32769; }) << invalid;
    QTest::newRow("height -32769") << changed([](BmpFile& f) { f.height = -32769; }) << invalid;
    QTest::newRow("lowest height")
        << changed([](BmpFile& f) { f.height = std::numeric_limits<qint32>::min(); }) << invalid;
    // One row more than the largest size allowed, 32768 x 2048.
    QTest::newRow("2^26 + 32768 pixels") << changed([](BmpFile& f) {
        f.width = 32768;
        f.height = 2049;
    }) << invalid;
    // The pixel count, 6 * 10^12, overflows 32 bits; the file must still be refused.
    QTest::newRow("3000000 x 2000000") << changed([](BmpFile& f) {
        f.width = 3000000;
        f.height = 2000000;
    }) << invalid;
    // The core header's unsigned 16-bit width can exceed the limit too.
    QTest::newRow("core header, width 65535")
        << with(paletteFile(12, 8, false, 256, 256), [](BmpFile& f) { f.width = 65535; }).bytes()
        << invalid;
}

void tst_BmpReader::refusesBadFiles() {
    QFETCH(QByteArray, file);
    QFETCH(QString, error);

    QCOMPARE(decodeFailure(file), error);
}

void tst_BmpReader::loadsTheLargestPictureAllowed() {
    // 32768 x 2048 is exactly 2^26 pixels; the file holds none of them.
    const QByteArray file = with(smallFile(), [](BmpFile& f) {
                                f.width = 32768;
                                f.height = -2048;
                                // One row of index 7; the height is negative, so it is the top row
                                // and the remaining rows keep the white fill.
                                f.pixels = QByteArray(32768, '\x07');
                            }).bytes();
    const Bitmap bitmap = decodeBmp(byteView(file));
    QCOMPARE(bitmap.pixels.size(), QSize(32768, 2048));
    // The 2^26 pixels are checked line by line through raw scan lines.
    const auto* first = reinterpret_cast<const QRgb*>(bitmap.pixels.constScanLine(0));
    QVERIFY(std::all_of(first, first + 32768, [](QRgb p) { return p == tableColour(7); }));
    for (int y = 1; y < 2048; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(bitmap.pixels.constScanLine(y));
        QVERIFY2(std::all_of(line, line + 32768, [](QRgb p) { return p == White; }),
                 qPrintable(QString::number(y)));
    }
}

// The largest slot of the canvases.
constexpr QSize LargestSlot(145, 137);

// Palette depths get a full table of 2^bpp entries, and other depths no table.
BmpFile declaring(int width, int height, int bpp, const QByteArray& pixels,
                  quint32 compression = 0) {
    BmpFile file;
    file.width = width;
    file.height = height;
    file.bitsPerPixel = quint16(bpp);
    file.compression = compression;
    if (bpp <= 8)
        file.table = tableOf(1 << bpp);
    file.pixels = pixels;
    return file;
}

void tst_BmpReader::keepsASlotOfTheLargestPictures_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QSize>("declared");
    QTest::addColumn<QImage>("kept");
    QTest::addColumn<QRgb>("bottomLeft");

    const auto slotWith = [](const std::function<QRgb(int, int)>& colour) {
        return pictureOf(LargestSlot.width(), LargestSlot.height(), colour);
    };
    const QImage white = slotWith([](int, int) { return White; });
    // A bare 54-byte header: every kept pixel is the fill, and so is the bottom-left pixel.
    QTest::newRow("32768 x 2048 at 24 bpp, 54 bytes")
        << declaring(32768, 2048, 24, {}).bytes() << QSize(32768, 2048) << white << White;
    QTest::newRow("2048 x 32768 at 24 bpp, 54 bytes")
        << declaring(2048, 32768, 24, {}).bytes() << QSize(2048, 32768) << white << White;
    // The one stored row is the bottom row, far below the slot, so the slot stays white while
    // bottomLeft shows index 7.
    QTest::newRow("8192 x 8192 at 8 bpp, the bottom row only")
        << declaring(8192, 8192, 8, QByteArray(8192, '\x07')).bytes() << QSize(8192, 8192) << white
        << tableColour(7);
    // Top-down, the one stored row is row 0, inside the slot.
    QTest::newRow("32768 x 2048 top-down at 8 bpp, the top row only")
        << declaring(32768, -2048, 8, QByteArray(32768, '\x07')).bytes() << QSize(32768, 2048)
        << slotWith([](int, int y) { return y == 0 ? tableColour(7) : White; }) << White;
    // 4096 bytes hold one row of 32768 bits; 0x55 starts with a 0 bit, so the bottom-left pixel is
    // entry 0.
    QTest::newRow("32768 x 2048 at 1 bpp, the bottom row only")
        << declaring(32768, 2048, 1, QByteArray(4096, '\x55')).bytes() << QSize(32768, 2048)
        << white << tableColour(0);
    // A run on the bottom row, deltas up to the top row and a run there.
    QByteArray stream = codes({200, 3, 0, 0});
    // 200 of index 3 on the bottom row, an end of line, then 32 deltas of 255 rows each: 1 + 8160
    // = row 8161 from the bottom.
    for (int i = 0; i < 32; ++i)
        stream += codes({0, 2, 0, 255});
    // 30 rows more reach row 8191, the top, where the run 10 5 fills x 0 to 9.
    stream += codes({0, 2, 0, 30, 10, 5, 0, 1});
    QTest::newRow("RLE8 8192 x 8192, runs on the bottom and the top row")
        << declaring(8192, 8192, 8, stream, 1).bytes() << QSize(8192, 8192)
        << slotWith([](int x, int y) { return y == 0 && x < 10 ? tableColour(5) : White; })
        << tableColour(3);
    // Six nibbles of 0x12 on the top row give 1 2 1 2 1 2.
    QTest::newRow("RLE4 32768 x 2048 top-down, a run on the top row")
        << declaring(32768, -2048, 4, codes({6, 0x12, 0, 1}), 2).bytes() << QSize(32768, 2048)
        << slotWith(
               [](int x, int y) { return y > 0 || x >= 6 ? White : tableColour(x % 2 ? 2 : 1); })
        << White;
}

void tst_BmpReader::keepsASlotOfTheLargestPictures() {
    QFETCH(QByteArray, file);
    QFETCH(QSize, declared);
    QFETCH(QImage, kept);
    QFETCH(QRgb, bottomLeft);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile out(dir.filePath("large.bmp"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();

    // Memory and disk must agree: the full declared size, only the slot's pixels, and the real
    // bottom-left pixel.
    for (const Bitmap& bitmap : {decodeBmp(byteView(file), LargestSlot),
                                 loadBitmapFile(out.fileName(), "large", LargestSlot)}) {
        QCOMPARE(QSize(bitmap.width, bitmap.height), declared);
        const QString difference = differenceOf(bitmap.pixels, kept);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(bitmap.bottomLeft, bottomLeft);
    }
}

void tst_BmpReader::refusesOneOverTheLimits_data() {
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("32769 x 1") << declaring(32769, 1, 24, {}).bytes();
    QTest::newRow("1 x 32769") << declaring(1, 32769, 24, {}).bytes();
    QTest::newRow("1 x 32769 top-down") << declaring(1, -32769, 24, {}).bytes();
    QTest::newRow("32768 x 2049") << declaring(32768, 2049, 24, {}).bytes();
    // Rows of 2049 bytes are padded to 2052, and this file holds exactly one.
    QTest::newRow("2049 x 32768") << declaring(2049, 32768, 8, QByteArray(2052, '\x01')).bytes();
    // 8193 is one past the side allowed for run-length pictures, 8192, even though only the slot
    // would be kept.
    QTest::newRow("8193 x 8193 RLE8") << declaring(8193, 8193, 8, codes({5, 1, 0, 1}), 1).bytes();
}

void tst_BmpReader::refusesOneOverTheLimits() {
    QFETCH(QByteArray, file);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile out(dir.filePath("over.bmp"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();

    QCOMPARE(failureOf([&] { (void)decodeBmp(byteView(file), LargestSlot); }), "EInvalidGraphic");
    QCOMPARE(failureOf([&] { (void)loadBitmapFile(out.fileName(), "over", LargestSlot); }),
             "EInvalidGraphic");
}

void tst_BmpReader::refusesToOpen_data() {
    QTest::addColumn<QString>("path");

    // Every row must give the same open error, naming the shown name whatever the path is.
    QTest::newRow("missing file") << "missing.bmp";
    QTest::newRow("missing folder") << "nofolder/missing.bmp";
    QTest::newRow("empty path") << "";
    QTest::newRow("directory") << "folder";
    QTest::newRow("FIFO without a writer") << "fifo.bmp";
    QTest::newRow("character device") << "/dev/zero";
    QTest::newRow("no permission") << "locked.bmp";
    // Cut at the NUL, the name would be that of a picture that is there.
    QTest::newRow("NUL in the name") << QStringLiteral("plain\u0000.bmp");
}

void tst_BmpReader::refusesToOpen() {
    QFETCH(QString, path);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    // Opening a FIFO that has no writer could wait forever, so it must be refused.
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath("fifo.bmp")).constData(), 0600) == 0);
    QFile locked(dir.filePath("locked.bmp"));
    QVERIFY(locked.open(QIODevice::WriteOnly));
    locked.write(smallFile().bytes());
    locked.close();
    // With no permissions left, only a user who ignores them, such as root, could open it.
    QVERIFY(locked.setPermissions({}));
    QFile plain(dir.filePath("plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write(smallFile().bytes());
    plain.close();
    if (path == "locked.bmp" && ::geteuid() == 0) {
        // Root may read any file: the check runs again in a copy of this test, as nobody.
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        // The child makes its own folder, so its locked file is its own and still unreadable once
        // it runs as uid 65534.
        const QString copy = bin.filePath("tst_bmpreader");
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        // The copy and its folder must be readable and runnable by the user the child becomes.
        const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                              QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                              QFile::ExeGroup;
        QVERIFY(QFile::setPermissions(bin.path(), everyone));
        QVERIFY(QFile::setPermissions(copy, everyone));
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The last argument runs only the no permission row of this test function.
        child.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", copy,
                                "refusesToOpen:no permission"});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAll();
        // The child must pass that row and skip nothing, so that a skip in the child cannot count
        // as a pass.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                     output.contains("PASS   : tst_BmpReader::refusesToOpen(no permission)") &&
                     output.contains(" 0 skipped"),
                 output.constData());
        return;
    }

    // Absolute paths and the empty path are used as given, and the others inside the folder.
    const QString fileSystemPath =
        path.startsWith('/') || path.isEmpty() ? path : dir.filePath(path);
    // The name in the message is the one passed in, not the path that failed.
    const QString shown = "bodyparts\\dane_ankle15.bmp";
    QCOMPARE(failureOf([&] { (void)loadBitmapFile(fileSystemPath, shown); }),
             "EFOpenError: Datei bodyparts\\dane_ankle15.bmp kann nicht geöffnet werden");
}

void tst_BmpReader::loadsRegularFiles_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");

    // An empty file loads as an empty picture, with no error.
    QTest::newRow("0 bytes") << QByteArray() << "none";
    QTest::newRow("palette picture") << paletteFile(40, 8, false, 256, 256).bytes() << "none";
    QTest::newRow("RLE4") << runLengthFile(4, codes({5, 0x12, 0, 0, 3, 0x45, 0, 1})).bytes()
                          << "none";
    QTest::newRow("cut in the pixels")
        << directFile(124, 24, 0, Masks888, false).bytes().left(200) << "none";
    QTest::newRow("8 bpp, 4000 wide")
        << paletteFile(40, 8, false, 256, 256, 4000).bytes() << "none";
    QTest::newRow("24 bpp top-down, 2000 wide")
        << directFile(40, 24, 0, Masks888, true, 2000).bytes() << "none";
    QTest::newRow("1 bpp, 9000 wide") << paletteFile(40, 1, false, 2, 2, 9000).bytes() << "none";
    // The 40-byte header and three masks end at 66, and the 3000-pixel rows take 6000 bytes; the
    // file ends 100 bytes into the second row.
    QTest::newRow("16 bpp fields cut in the second row, 3000 wide")
        << directFile(40, 16, 3, Masks565, false, 3000).bytes().left(66 + 6000 + 100) << "none";
    QTest::newRow("13 bytes") << smallFile().bytes().left(13) << "EReadError";
    QTest::newRow("cut in the table") << smallFile().bytes().left(100) << "EReadError";
    QTest::newRow("not a bitmap") << QByteArray(100, 'x') << "EInvalidGraphic";
}

void tst_BmpReader::loadsRegularFiles() {
    QFETCH(QByteArray, file);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile out(dir.filePath("part.bmp"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(file), file.size());
    out.close();

    QCOMPARE(failureOf([&] { (void)loadBitmapFile(out.fileName(), "part"); }), error);
    if (error != "none")
        return;
    // Into a small window the reader reads only some of the file.
    for (const QSize window : {WholePicture, QSize(1, 1), QSize(4, 2), QSize(145, 137)}) {
        const Bitmap fromFile = loadBitmapFile(out.fileName(), "part", window);
        const Bitmap fromMemory = decodeBmp(byteView(file), window);
        QCOMPARE(fromFile.width, fromMemory.width);
        QCOMPARE(fromFile.height, fromMemory.height);
        QCOMPARE(fromFile.bitsPerPixel, fromMemory.bitsPerPixel);
        QCOMPARE(fromFile.pixels, fromMemory.pixels);
        QCOMPARE(fromFile.bottomLeft, fromMemory.bottomLeft);
    }
}

// Written into a fresh folder; the folder goes when the test ends.
QString writtenFile(const QTemporaryDir& dir, const QByteArray& bytes, qint64 size = -1) {
    // Each call writes part.bmp, so it replaces any earlier file of that name in the folder. The
    // name is empty when opening, writing or resizing fails; a larger size leaves a sparse tail of
    // zeros.
    QFile out(dir.filePath("part.bmp"));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() ||
        (size >= 0 && !out.resize(size)))
        return {};
    return out.fileName();
}

// Bytes this process has read from files so far.
qint64 bytesReadSoFar() {
    // rchar counts the bytes read so far; -1 means the file or the line is not there.
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

// A 1 x 1 RLE8 picture whose run of index 5 comes after `idle` codes that change nothing.
QByteArray afterIdleCodes(int idle, std::initializer_list<int> idleCode) {
    QByteArray stream;
    stream.reserve(idle * int(idleCode.size()) + 4);
    const QByteArray code = codes(idleCode);
    for (int i = 0; i < idle; ++i)
        stream += code;
    // One pixel of index 5, then the end of the bitmap; the picture is 1 x 1, so this pixel is the
    // whole picture.
    stream += codes({1, 5, 0, 1});
    return with(runLengthFile(8, stream),
                [](BmpFile& f) {
                    f.width = 1;
                    f.height = 1;
                })
        .bytes();
}

void tst_BmpReader::readsRunLengthCodesAsFarAsTheyGo_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QRgb>("pixel");
    // The rows' idle codes are deltas of 0, 0, which move nothing; the first file has 80000 bytes
    // of them and the second 4 MiB.
    QTest::addColumn<qint64>("mostRead");

    // Far more than any encoder writes, beyond the first piece of codes read, and still shown.
    QTest::newRow("20000 deltas of 0, 0")
        << afterIdleCodes(20000, {0, 2, 0, 0}) << tableColour(5) << qint64(200000);
    // Past a mebibyte of them the picture ends: a file of nothing else costs no more.
    QTest::newRow("4 MiB of deltas of 0, 0")
        << afterIdleCodes(1 << 20, {0, 2, 0, 0}) << White << qint64(1200000);
}

void tst_BmpReader::readsRunLengthCodesAsFarAsTheyGo() {
    QFETCH(QByteArray, file);
    QFETCH(QRgb, pixel);
    QFETCH(qint64, mostRead);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writtenFile(dir, file);
    QVERIFY(!path.isEmpty());
    // Decoding in memory must reach the same pixel, the run's colour or the fill, as loading from
    // the file.
    QCOMPARE(decodeBmp(byteView(file)).pixels.pixel(0, 0), pixel);
    const qint64 before = bytesReadSoFar();
    QCOMPARE(loadBitmapFile(path, "part").pixels.pixel(0, 0), pixel);
    const qint64 read = bytesReadSoFar() - before;
    // The bound on bytes read shows that the loader stops and does not read the rest of the idle
    // codes.
    QVERIFY2(read <= mostRead, qPrintable(QString::number(read)));
}

void tst_BmpReader::refusesWhatTheFileSizeRefutes_data() {
    QTest::addColumn<QByteArray>("head");

    QTest::newRow("8 bpp, 2^30 colours")
        << with(smallFile(), [](BmpFile& f) { f.coloursUsed = 1u << 30; }).bytes();
    QTest::newRow("24 bpp, 2^30 colours")
        << with(directFile(40, 24, 0, Masks888, false), [](BmpFile& f) {
               f.coloursUsed = 1u << 30;
           }).bytes();
    QTest::newRow("RLE8, 2^32 - 1 colours")
        << with(runLengthFile(8, codes({1, 1, 0, 1})), [](BmpFile& f) {
               f.coloursUsed = 0xFFFFFFFF;
           }).bytes();
}

void tst_BmpReader::refusesWhatTheFileSizeRefutes() {
    QFETCH(QByteArray, head);

    // 1 GiB, sparse: the table the header declares does not fit in it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writtenFile(dir, head, qint64(1) << 30);
    QVERIFY(!path.isEmpty());
    const qint64 before = bytesReadSoFar();
    QCOMPARE(failureOf([&] { (void)loadBitmapFile(path, "part"); }), "EReadError");
    const qint64 read = bytesReadSoFar() - before;
    // The refusal comes after reading at most 65 KiB, not the whole gigabyte.
    QVERIFY2(read <= 64 * 1024 + 1024, qPrintable(QString::number(read)));
}

void tst_BmpReader::skipsAnUnusedTableWithoutReadingIt() {
    // A 24-bit picture after a table of 2^28 entries, 1 GiB of a sparse file, that it does not
    // use: it shows what the same picture without the table shows, and the table is not read.
    const BmpFile plain = directFile(40, 24, 0, Masks888, false);
    const BmpFile tabled = with(plain, [](BmpFile& f) {
        // 2^28 entries of 4 bytes are 1 GiB; the pixels are cleared here and appended after the
        // sparse table below.
        f.coloursUsed = 1u << 28;
        f.pixels.clear();
    });
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // 54 header bytes plus the declared table, so the appended pixels start exactly where the
    // table ends.
    const QString path = writtenFile(dir, tabled.bytes(), 54 + (qint64(1) << 30));
    QVERIFY(!path.isEmpty());
    QFile out(path);
    QVERIFY(out.open(QIODevice::Append));
    QCOMPARE(out.write(plain.pixels), plain.pixels.size());
    out.close();

    const qint64 before = bytesReadSoFar();
    const Bitmap bitmap = loadBitmapFile(path, "part");
    const qint64 read = bytesReadSoFar() - before;
    const QString difference =
        differenceOf(bitmap.pixels, decodeBmp(byteView(plain.bytes())).pixels);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY2(read <= 64 * 1024 + 1024, qPrintable(QString::number(read)));
}

void tst_BmpReader::readsWhatIsLeftOfAFileThatShrank_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("firstRead");

    const QByteArray palette = paletteFile(40, 8, false, 256, 256).bytes();
    const QByteArray wide = paletteFile(40, 8, false, 256, 256, 4000).bytes();
    // 1078 is the 54 header bytes plus the 1024-byte table; 14 more bytes are one 12-byte row and
    // 2 bytes of the next.
    QTest::newRow("cut in the pixels") << palette << 1078 + 14 << 64 * 1024;
    // A first read of only 100 bytes makes the reader go on in further pieces.
    QTest::newRow("cut in the pixels, read piece by piece") << palette << 1078 + 14 << 100;
    QTest::newRow("cut in the table") << palette << 600 << 64 * 1024;
    QTest::newRow("cut in the table, read piece by piece") << palette << 600 << 100;
    QTest::newRow("cut in the header") << palette << 30 << 64 * 1024;
    QTest::newRow("cut to nothing") << palette << 0 << 64 * 1024;
    // Rows are 4000 bytes, so the cut comes 1000 bytes into the second row.
    QTest::newRow("4000 wide, cut in the second row") << wide << 1078 + 4000 + 1000 << 2000;
    // 54 header bytes and 64 bytes of table end at 118, so 7 bytes of codes are left.
    QTest::newRow("RLE8, cut in the codes")
        << runLengthFile(8, codes({3, 1, 2, 2, 0, 0, 5, 3, 0, 0, 1, 4, 4, 5, 0, 1})).bytes()
        << 118 + 7 << 64 * 1024;
}

// A file that becomes shorter after it was opened is read as what is left of it.
void tst_BmpReader::readsWhatIsLeftOfAFileThatShrank() {
    QFETCH(QByteArray, file);
    QFETCH(int, left);
    QFETCH(int, firstRead);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writtenFile(dir, file);
    QVERIFY(!path.isEmpty());
    QFile opened(path);
    QVERIFY(opened.open(QIODevice::ReadOnly));
    // The file is shortened while it is still open, after the handle was taken.
    QVERIFY(QFile::resize(path, left));
    // Given the size the file had when written, not its size now.
    FileBytes bytes(opened.handle(), std::uint64_t(file.size()), std::size_t(firstRead));

    const QByteArray rest = file.left(left);
    // Whatever decoding the remaining bytes in memory gives, a picture or an error, is what the
    // shrunk file must give too.
    const QString expected = failureOf([&] { (void)decodeBmp(byteView(rest)); });
    QCOMPARE(failureOf([&] { (void)decodeBmp(bytes, QSize(145, 137)); }), expected);
    if (expected != "none")
        return;
    // A fresh FileBytes on the same handle, so the picture is decoded from the start again.
    FileBytes again(opened.handle(), std::uint64_t(file.size()), std::size_t(firstRead));
    const Bitmap shrunk = decodeBmp(again, QSize(145, 137));
    const Bitmap fromMemory = decodeBmp(byteView(rest), QSize(145, 137));
    QCOMPARE(shrunk.pixels, fromMemory.pixels);
    QCOMPARE(shrunk.bottomLeft, fromMemory.bottomLeft);
}

void tst_BmpReader::readsOnlyTheStartOfAHugeFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray file = paletteFile(40, 8, true, 256, 256).bytes();
    QFile out(dir.filePath("huge.bmp"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    // Sparse: 8 GiB that take no disk space, and far more than the reader would allocate.
    QVERIFY(out.resize(qint64(8) << 30));
    out.close();

    // The declared picture must come out whole, however large the file around it.
    const Bitmap bitmap = loadBitmapFile(out.fileName(), "huge");
    const QString difference = differenceOf(bitmap.pixels, palettePicture(256, 256));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void tst_BmpReader::readsOnlyTheRowsAWindowKeeps() {
    // 8192 x 8192 at 24 bpp: 192 MiB of rows, sparse on disk.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile out(dir.filePath("large.bmp"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(declaring(8192, 8192, 24, {}).bytes());
    // Rows of 8192 * 3 = 24576 bytes need no padding; the zeros of the sparse file are black
    // pixels.
    QVERIFY(out.resize(54 + qint64(8192) * 8192 * 3));
    out.close();

    const qint64 before = bytesReadSoFar();
    // Without that file the read count cannot be measured.
    if (before < 0)
        QSKIP("no /proc/self/io");
    const Bitmap bitmap = loadBitmapFile(out.fileName(), "large", LargestSlot);
    const qint64 read = bytesReadSoFar() - before;
    QCOMPARE(bitmap.pixels.size(), LargestSlot);
    // The file's zero bytes decode as black, not as the white fill of missing data.
    QCOMPARE(bitmap.pixels.pixel(7, 7), Black);
    // The kept rows lie at the end of the file, each 24 KiB long; of each, 435 bytes are read.
    QVERIFY2(read < 137 * 8192, qPrintable(QString::number(read)));
}

QTEST_GUILESS_MAIN(tst_BmpReader)
#include "tst_bmpreader.moc"
