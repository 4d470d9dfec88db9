/*
 * Writes an opaque picture as a PNG by hand: the signature, an IHDR chunk with width, height and
 * 8-bit truecolour, one IDAT chunk holding every row in a single deflate stream, and an empty
 * IEND. Each chunk is its length, its four-letter type, its data and a CRC. Rows are filtered
 * against the row above and fed to zlib one at a time straight from the picture's scan lines.
 */
#include "pngencoder.h"

#include "renderfailure.h"

#include <QtEndian>

#include <zlib.h>

#include <vector>

namespace furloom::render {

namespace {

// Filter type 2 of the PNG standard: each byte is stored as its difference from the byte directly
// above.
constexpr unsigned char UpFilter = 2;

// PNG stores its integers big-endian, whatever the machine's order.
void putBigEndian32(QByteArray& out, quint32 value) {
    const quint32 stored = qToBigEndian(value);
    out.append(reinterpret_cast<const char*>(&stored), 4);
}

// The CRC covers the type and data but not the length, so start is taken after the length is
// written; an empty IEND gets a CRC over its four type bytes alone.
void putChunk(QByteArray& out, const char* type, const QByteArray& data) {
    putBigEndian32(out, quint32(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    const auto* typed = reinterpret_cast<const Bytef*>(out.constData() + start);
    putBigEndian32(out, quint32(crc32(0, typed, uInt(out.size() - start))));
}

// Each row: the filter byte, then red, green, blue of every pixel minus the pixel above.
void filterRow(const QRgb* row, const QRgb* above, int width, Bytef* out) {
    *out++ = UpFilter;
    for (int x = 0; x < width; ++x) {
        // The first row has no row above; PNG counts that as zeros, so its bytes are the raw
        // values. Differences wrap modulo 256: red 10 under 200 is stored as 66, and the reader's
        // 66 + 200 = 266 wraps back to 10.
        const QRgb up = above ? above[x] : 0;
        *out++ = Bytef(qRed(row[x]) - qRed(up));
        *out++ = Bytef(qGreen(row[x]) - qGreen(up));
        *out++ = Bytef(qBlue(row[x]) - qBlue(up));
    }
}

// Row by row, so that a large sheet never needs a second copy of its pixels.
QByteArray deflatedRows(const QImage& picture) {
    // Zeroed, so zlib uses its own memory allocation.
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK)
        fail(QStringLiteral("cannot start zlib to write a PNG"));
    const int width = picture.width();
    // One filter byte and three colour bytes per pixel: a row 4 pixels wide takes 13 bytes.
    std::vector<Bytef> filtered(1 + 3 * std::size_t(width));
    // Sized by deflateBound for all rows at once, so one output buffer holds the whole compressed
    // stream.
    QByteArray out(
        qsizetype(deflateBound(&stream, uLong(filtered.size()) * uLong(picture.height()))),
        Qt::Uninitialized);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const QRgb* above = nullptr;
    int result = Z_OK;
    for (int y = 0; y < picture.height() && result == Z_OK; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        filterRow(row, above, width, filtered.data());
        // Points into the picture's own scan line, so no earlier row is kept as a copy.
        above = row;
        stream.next_in = filtered.data();
        stream.avail_in = uInt(filtered.size());
        // Without a flush per row, zlib can match data across row boundaries.
        result = deflate(&stream, Z_NO_FLUSH);
    }
    if (result == Z_OK)
        result = deflate(&stream, Z_FINISH);
    // Trimmed to the bytes actually written, and zlib's state is released before a failure is
    // thrown.
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        fail(QStringLiteral("zlib could not compress the PNG's pixels"));
    return out;
}

} // namespace

QByteArray encodeFastPng(const QImage& source) {
    const QImage picture = source.convertToFormat(QImage::Format_RGB32);
    QByteArray header;
    putBigEndian32(header, quint32(picture.width()));
    putBigEndian32(header, quint32(picture.height()));
    header.append(char(8));    // bits per channel
    header.append(char(2));    // truecolour, no alpha
    header.append(3, char(0)); // deflate, adaptive filtering method, not interlaced

    // The fixed 8-byte PNG file signature.
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", deflatedRows(picture));
    putChunk(png, "IEND", QByteArray());
    return png;
}

} // namespace furloom::render
