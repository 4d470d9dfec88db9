/*
 * Encodes a QImage as a BMP file in memory, in a form chosen by a BmpLayout or by one of a few
 * BmpForm presets. encodeBmp checks the layout first and then builds the pixel data. Pictures of 8
 * bits or fewer go through toIndexed to a fixed-size colour table, and palettePixels packs or
 * run-length codes their indices. Deeper pictures go through directPixels and masked. The info
 * header is built only after the pixel bytes exist, since it and the file header record their
 * size, and the result joins file header, info header, palette and pixels.
 */
#include "bmpwriter.h"
#include "byteappend.h"

#include <QHash>

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace furloom {

namespace {

// Bytes before the info header: the "BM" signature, the 32-bit file size, four zero bytes and the
// 32-bit pixel offset, as encodeBmp writes them.
constexpr int FileHeaderSize = 14;
constexpr std::int32_t PixelsPerMetre = 3780; // 96 pixels per inch
constexpr std::uint32_t SRgb = 0x73524742;    // 'sRGB', the colour space of the larger headers

// Appends zero bytes until the bytes written since rowStart are a multiple of four; a 24-bit row
// of 3 pixels is 9 bytes and gets 3 bytes of padding.
void padRow(QByteArray& out, qsizetype rowStart) {
    while ((out.size() - rowStart) % 4 != 0)
        out.append('\0');
}

// A palette picture: indices top row first, and exactly `entries` table entries.
struct Indexed {
    // Colours in index order, opaque, padded by toIndexed with white to exactly the requested
    // count.
    std::vector<QRgb> table;
    // One index per pixel, row-major, width times height long.
    std::vector<std::uint8_t> indices;
};

// An Indexed8 image keeps its own table and indices; any other image is converted to RGB32, and
// its colours get indices in the order they are first met, scanning rows top to bottom and left to
// right. Throws when the picture needs more than entries colours.
Indexed toIndexed(const QImage& image, std::size_t entries) {
    Indexed result;
    const int width = image.width();
    const int height = image.height();
    result.indices.resize(std::size_t(width) * std::size_t(height));
    if (image.format() == QImage::Format_Indexed8) {
        const QList<QRgb> table = image.colorTable();
        // Rebuilding each entry with qRgb drops its alpha, so this table is as opaque as the one
        // the other path builds.
        for (QRgb colour : table)
            result.table.push_back(qRgb(qRed(colour), qGreen(colour), qBlue(colour)));
        for (int y = 0; y < height; ++y) {
            const uchar* line = image.constScanLine(y);
            // Copies width bytes per line rather than the whole scan line, which can be longer.
            std::copy(line, line + width, result.indices.begin() + std::ptrdiff_t(y) * width);
        }
    } else {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        QHash<QRgb, std::uint8_t> seen;
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                // Forcing the alpha byte to all ones makes the hash key the colour alone.
                const QRgb colour = line[x] | 0xff000000u;
                auto found = seen.constFind(colour);
                if (found == seen.constEnd()) {
                    // Example with entries 2: red, blue, red gives table [red, blue] and indices
                    // 0, 1, 0; a third distinct colour finds the table full here and throws.
                    if (result.table.size() == entries)
                        throw std::invalid_argument("encodeBmp: too many colours");
                    found = seen.insert(colour, std::uint8_t(result.table.size()));
                    result.table.push_back(colour);
                }
                result.indices[std::size_t(y) * std::size_t(width) + std::size_t(x)] = *found;
            }
        }
    }
    // Only the Indexed8 path can reach this with too many entries, when its own table is longer
    // than entries.
    if (result.table.size() > entries)
        throw std::invalid_argument("encodeBmp: too many colours");
    // The unused entries are white so that a stray index can only ever show background.
    result.table.resize(entries, qRgb(255, 255, 255));
    return result;
}

// Writes each entry as blue, green, red, plus a zero fourth byte when entryBytes is 4; encodeBmp
// passes 3 only for the 12-byte header.
void appendPalette(QByteArray& out, const std::vector<QRgb>& table, int entryBytes) {
    for (QRgb colour : table) {
        out.append(char(qBlue(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qRed(colour)));
        if (entryBytes == 4)
            out.append('\0');
    }
}

// One row in RLE8 or RLE4: runs where an index repeats, absolute stretches (three or more
// pixels) where it does not, and the end-of-line mark. RLE4 stores an index in each half of a
// byte.
void appendRunLengthRow(QByteArray& out, const std::uint8_t* row, int width, bool fourBit) {
    // Length of the run of equal indices starting at start, at least 1 and capped at 255 so it
    // fits a count byte.
    auto runAt = [&](int start) {
        int end = start + 1;
        while (end < width && end - start < 255 && row[end] == row[start])
            ++end;
        return end - start;
    };
    // The index byte of an encoded run: RLE4 repeats the index in both halves, so index 5 becomes
    // 0x55.
    const auto both = [fourBit](std::uint8_t index) {
        return char(fourBit ? index << 4 | index : index);
    };
    int x = 0;
    while (x < width) {
        const int run = runAt(x);
        // Runs of two or more become a count byte followed by an index byte.
        if (run >= 2) {
            out.append(char(run));
            out.append(both(row[x]));
            x += run;
            continue;
        }
        // Otherwise the stretch grows until a run of three or more starts, the row ends or it
        // reaches 255 pixels.
        int end = x + 1;
        while (end < width && end - x < 255 && runAt(end) < 3)
            ++end;
        const int count = end - x;
        // After a zero byte, a second byte below three is read as a mark, not a count (this code
        // writes 0,0 for end of line and 0,1 for end of picture), so one or two pixels go out as
        // runs of one.
        if (count < 3) {
            for (int i = x; i < end; ++i) {
                out.append(char(1));
                out.append(both(row[i]));
            }
        } else {
            out.append('\0');
            out.append(char(count));
            const qsizetype start = out.size();
            // RLE4 packs two indices per byte, high half first, with a zero low half when the
            // count is odd, so five pixels take three bytes.
            for (int i = 0; i < count; i += fourBit ? 2 : 1)
                out.append(fourBit ? char(row[x + i] << 4 | (i + 1 < count ? row[x + i + 1] : 0))
                                   : char(row[x + i]));
            // Absolute stretches end on a 16-bit boundary.
            if ((out.size() - start) % 2 != 0)
                out.append('\0');
        }
        x = end;
    }
    // End-of-line mark.
    out.append('\0');
    out.append('\0');
}

// The picture's rows in file order, each padded to whole words; appendRow writes line y.
template <typename AppendRow>
QByteArray rowsInFileOrder(int height, bool topDown, AppendRow appendRow) {
    QByteArray out;
    // When topDown is false the first stored row is the picture's bottom line: with height 3 the
    // lines go 2, 1, 0.
    for (int stored = 0; stored < height; ++stored) {
        const qsizetype start = out.size();
        appendRow(out, topDown ? stored : height - 1 - stored);
        padRow(out, start);
    }
    return out;
}

// A colour as the masks store it: each channel at its field's nearest level, alpha all ones.
std::uint32_t masked(QRgb colour, const std::array<std::uint32_t, 4>& masks) {
    std::uint32_t value = 0;
    const int channels[3] = {qRed(colour), qGreen(colour), qBlue(colour)};
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t mask = masks[std::size_t(i)];
        if (mask != 0) {
            // The shift is the mask's lowest set bit and mask >> shift is the field's largest
            // level; with mask 0x7C00 the shift is 10 and the largest level 31.
            const int shift = std::countr_zero(mask);
            value |= fieldLevel(channels[i], mask >> shift) << shift;
        }
    }
    // The alpha mask is ORed in whole, so alpha is all ones; plain layouts have masks[3] zero and
    // add nothing.
    return value | masks[3];
}

QByteArray directPixels(const QImage& image, const BmpLayout& layout) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::array<std::uint32_t, 4> masks = layout.masks;
    // Plain 16- and 32-bit layouts ignore layout.masks and use five bits per channel, or eight
    // bits per channel with a zero top byte.
    if (layout.coding == BmpCoding::Plain)
        masks = layout.bitsPerPixel == 16 ? std::array<std::uint32_t, 4>{0x7C00, 0x03E0, 0x001F, 0}
                                          : std::array<std::uint32_t, 4>{0xFF0000, 0xFF00, 0xFF, 0};
    return rowsInFileOrder(rgb.height(), layout.topDown, [&](QByteArray& out, int y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb colour = line[x];
            // 24-bit pixels go straight out as blue, green, red without masks.
            if (layout.bitsPerPixel == 24) {
                out.append(char(qBlue(colour)));
                out.append(char(qGreen(colour)));
                out.append(char(qRed(colour)));
            } else if (layout.bitsPerPixel == 16) {
                byteappend::put16(out, masked(colour, masks));
            } else {
                byteappend::put32(out, masked(colour, masks));
            }
        }
    });
}

QByteArray palettePixels(const Indexed& indexed, int width, int height, const BmpLayout& layout) {
    const auto rowOf = [&](int y) { return indexed.indices.data() + std::ptrdiff_t(y) * width; };
    // Run-length data has no row padding, so it is built here instead of through rowsInFileOrder.
    if (layout.coding == BmpCoding::RunLength) {
        QByteArray out;
        for (int stored = 0; stored < height; ++stored) {
            const int y = layout.topDown ? stored : height - 1 - stored;
            appendRunLengthRow(out, rowOf(y), width, layout.bitsPerPixel == 4);
        }
        // End-of-picture mark, after the last row's end-of-line mark.
        out.append('\0');
        out.append(char(1));
        return out;
    }
    const int bits = layout.bitsPerPixel;
    return rowsInFileOrder(height, layout.topDown, [&](QByteArray& out, int y) {
        const std::uint8_t* row = rowOf(y);
        // Packs 8 / bits indices per byte, first pixel in the highest bits; at 4 bits the indices
        // 3, 10, 5 become 0x3A and 0x50, the missing last index filled with zero.
        for (int x = 0; x < width; x += 8 / bits) {
            int byte = 0;
            for (int i = 0; i < 8 / bits; ++i)
                byte = byte << bits | (x + i < width ? row[x + i] : 0);
            out.append(char(byte));
        }
    });
}

// Accepts the header size, depth and coding combinations this encoder writes. 12, 16 and 64 are
// treated as OS/2 sizes; run-length needs a header with a compression field, so not 12 or 16, and
// bit fields are refused with all three.
bool validLayout(const BmpLayout& layout) {
    const int h = layout.headerSize;
    const int bits = layout.bitsPerPixel;
    const bool os2 = h == 12 || h == 16 || h == 64;
    const bool knownHeader = os2 || h == 40 || h == 52 || h == 56 || h == 108 || h == 124;
    const bool paletteDepth = bits == 1 || bits == 4 || bits == 8;
    switch (layout.coding) {
    case BmpCoding::Plain:
        return knownHeader && (paletteDepth || bits == 16 || bits == 24 || bits == 32);
    case BmpCoding::RunLength:
        return knownHeader && h != 12 && h != 16 && (bits == 4 || bits == 8);
    case BmpCoding::BitFields:
    case BmpCoding::AlphaBitFields:
        return knownHeader && !os2 && (bits == 16 || bits == 32);
    }
    return false;
}

// Compression field value for each coding; run-length depends on the depth, 1 for 8 bits and 2 for
// 4 bits.
std::uint32_t compressionOf(const BmpLayout& layout) {
    switch (layout.coding) {
    case BmpCoding::Plain:
        return 0;
    case BmpCoding::RunLength:
        return layout.bitsPerPixel == 8 ? 1 : 2;
    case BmpCoding::BitFields:
        return 3;
    case BmpCoding::AlphaBitFields:
        return 6;
    }
    return 0;
}

// The info header, and the masks that follow a 40-byte one.
QByteArray infoHeader(const BmpLayout& layout, int width, int height, std::uint32_t pixelBytes,
                      std::uint32_t tableEntries) {
    using byteappend::put16;
    using byteappend::put32;
    QByteArray out;
    const auto size = std::uint32_t(layout.headerSize);
    put32(out, size);
    // The 12-byte header has 16-bit width and height and ends after the depth.
    if (size == 12) {
        put16(out, std::uint32_t(width));
        put16(out, std::uint32_t(height));
        put16(out, 1);
        put16(out, std::uint32_t(layout.bitsPerPixel));
        return out;
    }
    put32(out, std::uint32_t(width));
    // A negative height marks rows stored top row first.
    put32(out, std::uint32_t(layout.topDown ? -height : height));
    put16(out, 1);
    put16(out, std::uint32_t(layout.bitsPerPixel));
    // The 16-byte header ends after the depth.
    if (size == 16)
        return out;
    put32(out, compressionOf(layout));
    // Size of the pixel data, known because the pixels are encoded before the header.
    put32(out, pixelBytes);
    put32(out, std::uint32_t(PixelsPerMetre));
    put32(out, std::uint32_t(PixelsPerMetre));
    // Colour count: the padded table size, or zero when there is no table.
    put32(out, tableEntries);
    put32(out, 0);
    const bool fields =
        layout.coding == BmpCoding::BitFields || layout.coding == BmpCoding::AlphaBitFields;
    // A 40-byte header is followed by 3 or 4 masks only for the bit-field codings; 52 bytes hold 3
    // masks and 56 or more hold 4, written as zero for other codings; the 64-byte header holds
    // none.
    const int maskCount = size == 40   ? (!fields                                 ? 0
                                          : layout.coding == BmpCoding::BitFields ? 3
                                                                                  : 4)
                          : size == 52 ? 3
                          : size == 64 ? 0
                                       : 4;
    for (int i = 0; i < maskCount; ++i)
        put32(out, fields ? layout.masks[std::size_t(i)] : 0);
    if (size >= 108)
        put32(out, SRgb);
    // The rest of the larger headers (OS/2 2.x fields, colour space end points, gamma, intent,
    // profile) stays zero.
    out.append(QByteArray(qMax<qsizetype>(0, qsizetype(size) - out.size()), '\0'));
    // Except for a 40-byte header followed by masks, the result is exactly headerSize bytes: a
    // 108-byte header has 60 bytes written and gets 48 zero bytes.
    return out;
}

} // namespace

QByteArray encodeBmp(const QImage& image, const BmpLayout& layout) {
    // A top-down picture needs a negative height, which the 12-byte header does not write in its
    // 16-bit height field.
    if (!validLayout(layout) || (layout.topDown && layout.headerSize == 12))
        throw std::invalid_argument("encodeBmp: no such BMP form");
    const int width = image.width();
    const int height = image.height();
    const int bits = layout.bitsPerPixel;
    QByteArray pixels;
    std::vector<QRgb> table;
    if (bits <= 8) {
        // The table has 2, 16 or 256 entries for depths 1, 4 and 8.
        const Indexed indexed = toIndexed(image, std::size_t(1) << bits);
        table = indexed.table;
        pixels = palettePixels(indexed, width, height, layout);
    } else {
        pixels = directPixels(image, layout);
    }

    // The 12-byte header's palette uses three bytes per entry, the others four.
    const int entryBytes = layout.headerSize == 12 ? 3 : 4;
    QByteArray info = infoHeader(layout, width, height, std::uint32_t(pixels.size()),
                                 std::uint32_t(table.size()));
    // Pixels start after the file header, info header and palette: 14 + 40 + 256 × 4 = 1078 for an
    // 8-bit picture with a 40-byte header, or 54 with no table.
    const auto offset =
        std::uint32_t(FileHeaderSize + info.size() + qsizetype(entryBytes * table.size()));
    QByteArray out;
    out.reserve(qsizetype(offset) + pixels.size());
    out.append("BM", 2);
    // Total file size, then four zero bytes, then the pixel offset.
    byteappend::put32(out, offset + std::uint32_t(pixels.size()));
    byteappend::put32(out, 0);
    byteappend::put32(out, offset);
    out.append(info);
    appendPalette(out, table, entryBytes);
    out.append(pixels);
    return out;
}

// Presets built with designated initializers; each leaves the layout's other members at their
// defaults.
QByteArray encodeBmp(const QImage& image, BmpForm form) {
    switch (form) {
    case BmpForm::Rgb24:
        return encodeBmp(image, BmpLayout{});
    case BmpForm::Rgb16:
        return encodeBmp(image, BmpLayout{.bitsPerPixel = 16});
    case BmpForm::Palette8:
        return encodeBmp(image, BmpLayout{.bitsPerPixel = 8});
    case BmpForm::Rle8:
        return encodeBmp(image, BmpLayout{.bitsPerPixel = 8, .coding = BmpCoding::RunLength});
    }
    // Reached only for a value outside the listed enumerators.
    throw std::invalid_argument("encodeBmp: no such form");
}

} // namespace furloom
