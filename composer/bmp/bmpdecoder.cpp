#include "bmpdecoder.h"

#include "bmperrors.h"
#include "bmprows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <vector>

namespace furloom {
namespace {

using namespace bmprows;

// Generous limits against hostile headers: far beyond any body-part picture, yet small enough
// that the decoded picture (at most 256 MiB) can always be allocated. Checked before anything
// is allocated; sizes derived from them are computed in 64 bits.
constexpr std::int64_t MaxSide = 32768;
constexpr std::int64_t MaxPixels = std::int64_t(1) << 26;
// Enough leading bytes of a file to know its whole layout: the file header and the largest info
// header read, which also covers a 40-byte one with the masks that may follow it.
constexpr std::size_t HeadBytes = 14 + 124 + 16;

// What the pixels show that a file does not give: rows missing from a file cut short, and the
// pixels that run-length codes skip. White is the background of the body-part art.
constexpr QRgb Fill = 0xFFFFFFFF;
// What a palette index beyond the colour table shows.
constexpr QRgb Black = 0xFF000000;

enum Compression : std::uint32_t {
    Uncompressed = 0,
    Rle8 = 1,
    Rle4 = 2,
    BitFields = 3,
    AlphaBitFields = 6, // four masks; the alpha one is read and left unused
};

constexpr std::array<std::uint32_t, 3> Masks555 = {0x7C00, 0x03E0, 0x001F};
constexpr std::array<std::uint32_t, 3> Masks888 = {0xFF0000, 0x00FF00, 0x0000FF};
constexpr std::array<std::uint32_t, 3> Masks565 = {0xF800, 0x07E0, 0x001F};

struct Layout {
    int width = 0;
    int height = 0; // number of rows, whichever way they are stored
    bool topDown = false;
    int bitsPerPixel = 0;
    std::uint32_t compression = Uncompressed;
    std::array<std::uint32_t, 3> masks{}; // red, green, blue
    std::uint64_t tableOffset = 0;
    std::uint64_t tableEntries = 0;
    int entryBytes = 4;
    // The pixels follow the colour table (or the masks) directly; the file header's
    // pixel-offset and file-size fields are not used, nor is the info header's image size.
    std::uint64_t pixelOffset = 0;

    [[nodiscard]] std::uint64_t stride() const {
        return (std::uint64_t(width) * unsigned(bitsPerPixel) + 31) / 32 * 4;
    }
    [[nodiscard]] bool runLength() const { return compression == Rle8 || compression == Rle4; }
};

// The info header forms read, by their size. The Windows forms from 52 bytes on hold the colour
// masks themselves; the OS/2 2.x forms count compression 3 and 4 as Huffman and RLE24, which
// are not read, and take 16 and 32 bits uncompressed as 5-5-5 and 8-8-8, as Windows does.
enum class HeaderKind { Os2Core, Os2Short, Os2, Windows };

struct HeaderForm {
    std::uint32_t size;
    HeaderKind kind;
};

constexpr std::array<HeaderForm, 8> HeaderForms = {{
    {12, HeaderKind::Os2Core},
    {16, HeaderKind::Os2Short},
    {40, HeaderKind::Windows},
    {52, HeaderKind::Windows},
    {56, HeaderKind::Windows},
    {64, HeaderKind::Os2},
    {108, HeaderKind::Windows},
    {124, HeaderKind::Windows},
}};

bool paletteDepth(unsigned bpp) {
    return bpp == 1 || bpp == 4 || bpp == 8;
}

bool supported(HeaderKind kind, unsigned bpp, std::uint32_t compression) {
    const bool deep = bpp == 16 || bpp == 32;
    switch (compression) {
    case Uncompressed:
        return paletteDepth(bpp) || bpp == 24 || deep;
    case Rle8:
        return bpp == 8;
    case Rle4:
        return bpp == 4;
    case BitFields:
    case AlphaBitFields:
        return deep && kind == HeaderKind::Windows;
    default:
        return false;
    }
}

Layout readLayout(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 14)
        throw EReadError();
    if (bytes[0] != 'B' || bytes[1] != 'M')
        throw EInvalidGraphic();
    // A file that ends inside its info header counts as cut short, like one that ends inside
    // its colour table.
    if (bytes.size() < 18)
        throw EReadError();
    const std::uint8_t* p = bytes.data();
    const std::uint32_t headerSize = le32(p + 14);
    const auto* form = std::ranges::find(HeaderForms, headerSize, &HeaderForm::size);
    if (form == HeaderForms.end())
        throw EInvalidGraphic();
    const HeaderKind kind = form->kind;
    if (bytes.size() < 14 + headerSize)
        throw EReadError();

    Layout layout;
    std::int64_t width = 0;
    std::int64_t height = 0;
    unsigned planes = 0;
    unsigned bpp = 0;
    std::uint32_t coloursUsed = 0;
    if (kind == HeaderKind::Os2Core) {
        // The OS/2 core header: unsigned 16-bit sides, no compression, no colours-used field.
        width = le16(p + 18);
        height = le16(p + 20);
        planes = le16(p + 22);
        bpp = le16(p + 24);
        layout.entryBytes = 3;
    } else {
        // The others begin with the fields of the 40-byte header; the 16-byte OS/2 header ends
        // after the depth.
        width = std::int32_t(le32(p + 18));
        height = std::int32_t(le32(p + 22));
        planes = le16(p + 26);
        bpp = le16(p + 28);
        if (kind != HeaderKind::Os2Short) {
            layout.compression = le32(p + 30);
            coloursUsed = le32(p + 46);
        }
    }
    if (planes != 1 || !supported(kind, bpp, layout.compression))
        throw EInvalidGraphic();
    // A negative width has no meaning; a width or height of 0 gives an empty picture.
    if (width < 0)
        throw EInvalidGraphic();
    // Run-length files are read top-down as well when their height is negative, which the
    // format does not foresee.
    layout.topDown = height < 0;
    height = height < 0 ? -height : height;
    if (width > MaxSide || height > MaxSide || width * height > MaxPixels)
        throw EInvalidGraphic();
    layout.width = int(width);
    layout.height = int(height);
    layout.bitsPerPixel = int(bpp);

    layout.tableOffset = 14 + headerSize;
    if (layout.compression == BitFields || layout.compression == AlphaBitFields) {
        // The masks follow a 40-byte header (the alpha one too, with alpha bit fields) and are
        // part of the larger ones, at the same place.
        if (headerSize == 40) {
            layout.tableOffset += layout.compression == BitFields ? 12 : 16;
            if (bytes.size() < layout.tableOffset)
                throw EReadError();
        }
        layout.masks = {le32(p + 54), le32(p + 58), le32(p + 62)};
    } else if (bpp == 16) {
        layout.masks = Masks555;
    } else if (bpp == 32) {
        layout.masks = Masks888;
    }
    // Deeper pictures carry a colour table only when colours-used asks for one; it is skipped.
    layout.tableEntries = coloursUsed != 0 ? coloursUsed : bpp <= 8 ? 1u << bpp : 0;
    layout.pixelOffset = layout.tableOffset + layout.tableEntries * unsigned(layout.entryBytes);
    return layout;
}

// The pixels of stored row `row` (counted from the start of pixels) whose bits are all present,
// up to wanted.
int presentPixels(const Layout& layout, std::span<const std::uint8_t> pixels, int row, int wanted) {
    const std::uint64_t start = std::uint64_t(row) * layout.stride();
    if (start >= pixels.size())
        return 0;
    const std::uint64_t presentBits = (pixels.size() - start) * 8;
    const auto bitsPerPixel = unsigned(layout.bitsPerPixel);
    // Asked once a row: the division only for a row cut short.
    if (presentBits >= std::uint64_t(unsigned(wanted)) * bitsPerPixel)
        return wanted;
    return int(presentBits / bitsPerPixel);
}

// Rows whose kept part is most of the row are read as one block; of others, only the kept part
// of each row, so that a narrow window of a wide picture reads its own columns only.
constexpr std::uint64_t SmallGap = 4096;

// Calls decodeRow(in, out, count) for the stored rows of the kept top-left part, with the
// number of its pixels whose bits are all present, and fills the rest of each kept line; then
// once more for the bottom-left pixel. Rows and columns outside are never read.
template <typename RowDecoder>
void decodeRows(const Layout& layout, BmpSource& source, Bitmap& bitmap, RowDecoder decodeRow) {
    QImage& image = bitmap.pixels;
    const int keptWidth = image.width();
    const int keptHeight = image.height();
    uchar* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const std::uint64_t stride = layout.stride();
    const std::uint64_t keptBytes =
        (std::uint64_t(keptWidth) * unsigned(layout.bitsPerPixel) + 7) / 8;
    const auto rowStart = [&](int row) { return layout.pixelOffset + std::uint64_t(row) * stride; };
    // The kept lines are stored one after the other, at the end of a bottom-up file.
    const int firstRow = layout.topDown ? 0 : layout.height - keptHeight;
    // Stores row `row` of rows, which begin with stored row `first`, into its line.
    const auto decodeLine = [&](std::span<const std::uint8_t> rows, int first, int row) {
        const int line = layout.topDown ? row : layout.height - 1 - row;
        auto* out = reinterpret_cast<QRgb*>(bits + line * bytesPerLine);
        const int count = presentPixels(layout, rows, row - first, keptWidth);
        if (count > 0)
            decodeRow(rows.data() + std::uint64_t(row - first) * stride, out, count);
        std::fill(out + count, out + keptWidth, Fill);
    };
    if (keptHeight == 0) {
        // Only the bottom-left pixel is kept.
    } else if (stride - keptBytes <= SmallGap) {
        const std::span<const std::uint8_t> block = source.read(
            rowStart(firstRow), std::size_t(std::uint64_t(keptHeight - 1) * stride + keptBytes));
        for (int line = 0; line < keptHeight; ++line)
            decodeLine(block, firstRow, layout.topDown ? line : layout.height - 1 - line);
    } else {
        for (int row = firstRow; row < firstRow + keptHeight; ++row)
            decodeLine(source.read(rowStart(row), std::size_t(keptBytes)), row, row);
    }
    const int bottomRow = layout.topDown ? layout.height - 1 : 0;
    const std::span<const std::uint8_t> corner =
        source.read(rowStart(bottomRow), (unsigned(layout.bitsPerPixel) + 7) / 8);
    bitmap.bottomLeft = Fill;
    if (presentPixels(layout, corner, 0, 1) == 1)
        decodeRow(corner.data(), &bitmap.bottomLeft, 1);
}

// The rows write pixels that never overlap the file's bytes or the tables (see bmprows.h).
void decodePalette(const Layout& layout, BmpSource& pixels, const std::array<QRgb, 256>& lookup,
                   Bitmap& bitmap) {
    const QRgb* colour = lookup.data();
    switch (layout.bitsPerPixel) {
    case 1:
        decodeRows(layout, pixels, bitmap, [colour](const std::uint8_t* in, QRgb* out, int count) {
            for (int x = 0; x < count; ++x)
                out[x] = colour[(in[x >> 3] >> (7 - (x & 7))) & 1];
        });
        break;
    case 4:
        decodeRows(layout, pixels, bitmap,
                   [colour](const std::uint8_t* in, QRgb* __restrict out, int count) {
                       for (int x = 0; x < count; ++x)
                           out[x] = colour[(in[x >> 1] >> (x & 1 ? 0 : 4)) & 15];
                   });
        break;
    default:
        decodeRows(layout, pixels, bitmap,
                   [colour](const std::uint8_t* in, QRgb* __restrict out, int count) {
                       for (int x = 0; x < count; ++x)
                           out[x] = colour[in[x]];
                   });
        break;
    }
}

void decodeRgb24(const Layout& layout, BmpSource& pixels, Bitmap& bitmap, RowPath rows) {
#ifdef FURLOOM_X86_KERNELS
    if (rows == RowPath::Vector && hasShuffles()) {
        decodeRows(layout, pixels, bitmap, rgb24RowShuffled);
        return;
    }
#else
    (void)rows;
#endif
    decodeRows(layout, pixels, bitmap, rgb24Row);
}

// One colour field of a 16- or 32-bit pixel. Its value is scaled to 8 bits as
// value * 255 / max, rounded, whatever the field's width; an empty mask reads 0.
struct Field {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    constexpr explicit Field(std::uint32_t m)
        : mask(m), shift(m == 0 ? 0 : std::countr_zero(m)), max(m >> shift) {}
    [[nodiscard]] constexpr std::uint32_t value(std::uint32_t pixel) const {
        return (pixel & mask) >> shift;
    }
    [[nodiscard]] constexpr std::uint32_t scaled(std::uint32_t v) const {
        return max == 0 ? 0
                        : std::uint32_t((std::uint64_t(v) * 510 + max) / (2 * std::uint64_t(max)));
    }
};

// The fixed 5- and 6-bit rows scale as every field does.
constexpr bool scalesAsFields(std::uint32_t max, std::uint16_t (*scaled)(std::uint32_t)) {
    const Field field(max);
    for (std::uint32_t v = 0; v <= max; ++v)
        if (scaled(v) != field.scaled(v))
            return false;
    return true;
}
static_assert(scalesAsFields(31, scaledFive) && scalesAsFields(63, scaledSix));

// Other fields up to this many values (12 bits; every real file) are scaled through tables
// built once per picture, wider ones pixel by pixel: a 65 x 57 picture of 4-4-4 fields takes
// 12.8 us through the tables, 69.7 us with a division per field and pixel.
constexpr std::uint32_t MaxTabledField = 4095;

template <int Bytes> void decodeMasked(const Layout& layout, BmpSource& pixels, Bitmap& bitmap) {
    const auto read = [](const std::uint8_t* p) -> std::uint32_t {
        if constexpr (Bytes == 2)
            return le16(p);
        else
            return le32(p);
    };
    const std::uint32_t pixelBits = Bytes == 2 ? 0xFFFF : 0xFFFFFFFF;
    const Field red(layout.masks[0] & pixelBits);
    const Field green(layout.masks[1] & pixelBits);
    const Field blue(layout.masks[2] & pixelBits);

    // The usual 8-8-8 fields need no scaling.
    if (Bytes == 4 && red.mask == Masks888[0] && green.mask == Masks888[1] &&
        blue.mask == Masks888[2]) {
        decodeRows(layout, pixels, bitmap, rgb32Row);
        return;
    }
    if (Bytes == 2 && red.mask == Masks555[0] && green.mask == Masks555[1] &&
        blue.mask == Masks555[2]) {
        decodeRows(layout, pixels, bitmap, rgb16Row<5>);
        return;
    }
    if (Bytes == 2 && red.mask == Masks565[0] && green.mask == Masks565[1] &&
        blue.mask == Masks565[2]) {
        decodeRows(layout, pixels, bitmap, rgb16Row<6>);
        return;
    }

    if (red.max <= MaxTabledField && green.max <= MaxTabledField && blue.max <= MaxTabledField) {
        const auto table = [](const Field& field, int position) {
            std::vector<QRgb> t(field.max + 1);
            for (std::uint32_t v = 0; v <= field.max; ++v)
                t[v] = field.scaled(v) << position;
            return t;
        };
        const std::vector<QRgb> reds = table(red, 16);
        const std::vector<QRgb> greens = table(green, 8);
        const std::vector<QRgb> blues = table(blue, 0);
        decodeRows(
            layout, pixels, bitmap, [&](const std::uint8_t* in, QRgb* __restrict out, int count) {
                const QRgb* r = reds.data();
                const QRgb* g = greens.data();
                const QRgb* b = blues.data();
                for (int x = 0; x < count; ++x) {
                    const std::uint32_t v = read(in + Bytes * x);
                    out[x] = 0xFF000000u | r[red.value(v)] | g[green.value(v)] | b[blue.value(v)];
                }
            });
        return;
    }

    decodeRows(
        layout, pixels, bitmap, [&](const std::uint8_t* in, QRgb* __restrict out, int count) {
            for (int x = 0; x < count; ++x) {
                const std::uint32_t v = read(in + Bytes * x);
                out[x] = qRgb(int(red.scaled(red.value(v))), int(green.scaled(green.value(v))),
                              int(blue.scaled(blue.value(v))));
            }
        });
}

// The codes are read a piece at a time, as far as they go.
constexpr std::size_t CodeChunk = 16 * 1024;
// The longest code: an absolute run of 255 pixels at 8 bits, padded.
constexpr std::ptrdiff_t LongestCode = 2 + 255 + 1;
// Codes that change nothing (a delta of 0, 0; runs past a row's end) are allowed, but no
// encoder writes many: after this many bytes of them the picture ends, so that a file of
// nothing else costs no more to read than this, however long it is.
constexpr std::uint64_t MaxIdleCodeBytes = 1 << 20;

// The codes are parsed in order to their end, but only pixels of the kept part and the
// bottom-left pixel are stored. The codes only ever move forward through the rows, so each
// pixel is written at most once; those that the codes skip (delta, early end of line or of
// bitmap, data ending early) keep the fill.
template <bool FourBit>
void decodeRunLength(const Layout& layout, BmpSource& source, const std::array<QRgb, 256>& lookup,
                     Bitmap& bitmap) {
    const int width = layout.width;
    const int height = layout.height;
    QImage& image = bitmap.pixels;
    image.fill(Fill);
    bitmap.bottomLeft = Fill;
    const int keptWidth = image.width();
    const int keptHeight = image.height();
    uchar* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const int bottomRow = layout.topDown ? height - 1 : 0;
    // The kept line of stored row y, or nullptr.
    const auto keptLine = [&](int y) -> QRgb* {
        const int line = layout.topDown ? y : height - 1 - y;
        return line < keptHeight ? reinterpret_cast<QRgb*>(bits + line * bytesPerLine) : nullptr;
    };
    // Stores n pixels from column x of stored row y, as far as they are kept.
    const auto store = [&](int y, int x, int n, auto colourAt) {
        if (n <= 0)
            return;
        if (y == bottomRow && x == 0)
            bitmap.bottomLeft = colourAt(0);
        QRgb* out = keptLine(y);
        if (!out || x >= keptWidth)
            return;
        const int kept = std::min(n, keptWidth - x);
        for (int i = 0; i < kept; ++i)
            out[x + i] = colourAt(i);
    };

    std::uint64_t chunkAt = layout.pixelOffset;
    std::span<const std::uint8_t> chunk = source.read(chunkAt, CodeChunk);
    const std::uint8_t* in = chunk.data();
    const std::uint8_t* end = in + chunk.size();
    // Past this point the next code may not be whole in the chunk: the next one is read.
    const std::uint8_t* refillAt = chunk.size() < CodeChunk ? end : end - LongestCode;
    std::uint64_t idleBytes = 0;
    const auto idle = [&](std::ptrdiff_t bytes) {
        idleBytes += std::uint64_t(bytes);
        return idleBytes > MaxIdleCodeBytes;
    };
    int x = 0;
    int y = 0;
    // Every step consumes at least two bytes, and x never passes the width: whatever runs past
    // a row's end or the last row is dropped.
    while (y < height) {
        if (in > refillAt) [[unlikely]] {
            chunkAt += std::uint64_t(in - chunk.data());
            chunk = source.read(chunkAt, CodeChunk);
            in = chunk.data();
            end = in + chunk.size();
            refillAt = chunk.size() < CodeChunk ? end : end - LongestCode;
        }
        if (end - in < 2)
            break;
        const int count = in[0];
        const int code = in[1];
        in += 2;
        if (count > 0) {
            const int n = std::min(count, width - x);
            if (n == 0) {
                if (idle(2))
                    break;
                continue;
            }
            if constexpr (FourBit) {
                const QRgb even = lookup[code >> 4];
                const QRgb odd = lookup[code & 15];
                store(y, x, n, [&](int i) { return i & 1 ? odd : even; });
            } else {
                const QRgb colour = lookup[code];
                store(y, x, n, [&](int) { return colour; });
            }
            x += n;
        } else if (code == 0) {
            x = 0;
            ++y;
        } else if (code == 1) {
            break;
        } else if (code == 2) {
            if (end - in < 2)
                break;
            const int movedX = std::min(x + in[0], width);
            if (movedX == x && in[1] == 0 && idle(4))
                break;
            x = movedX;
            y += in[1];
            in += 2;
        } else {
            const std::ptrdiff_t runBytes = FourBit ? (code + 1) / 2 : code;
            const std::ptrdiff_t present = std::min(runBytes, end - in);
            const std::ptrdiff_t values =
                FourBit ? std::min<std::ptrdiff_t>(code, 2 * present) : present;
            const int n = int(std::min<std::ptrdiff_t>(values, width - x));
            store(y, x, n, [&](int i) {
                if constexpr (FourBit)
                    return lookup[(in[i >> 1] >> (i & 1 ? 0 : 4)) & 15];
                else
                    return lookup[in[i]];
            });
            x += n;
            // Absolute runs are padded to a 16-bit boundary.
            const std::ptrdiff_t padded = (runBytes + 1) & ~std::ptrdiff_t(1);
            if (n == 0 && idle(2 + padded))
                break;
            in += std::min<std::ptrdiff_t>(padded, end - in);
        }
    }
}

} // namespace

Bitmap decodeBmp(BmpSource& source, QSize window, RowPath rows) {
    const std::span<const std::uint8_t> head = source.read(0, HeadBytes);
    if (head.empty())
        return {};
    const Layout layout = readLayout(head);
    // What the file's size refutes is refused before anything more is read.
    if (source.size() < layout.pixelOffset)
        throw EReadError();

    Bitmap bitmap;
    bitmap.bitsPerPixel = layout.bitsPerPixel;
    std::array<QRgb, 256> lookup;
    std::size_t used = 0;
    if (layout.bitsPerPixel <= 8) {
        used = std::size_t(std::min<std::uint64_t>(layout.tableEntries, 1u << layout.bitsPerPixel));
        const std::size_t tableBytes = used * std::size_t(layout.entryBytes);
        const std::span<const std::uint8_t> entries = source.read(layout.tableOffset, tableBytes);
        // Shorter only when the file has shrunk since its size was taken.
        if (entries.size() < tableBytes)
            throw EReadError();
        const std::uint8_t* const table = entries.data();
        // Blue, green, red and a spare byte: as one little-endian word, the colour and a
        // byte that the alpha replaces.
        if (layout.entryBytes == 4)
            for (std::size_t i = 0; i < used; ++i)
                lookup[i] = le32(table + 4 * i) | 0xFF000000u;
        else
            for (std::size_t i = 0; i < used; ++i)
                lookup[i] = qRgb(table[3 * i + 2], table[3 * i + 1], table[3 * i]);
    }
    std::fill(lookup.begin() + std::ptrdiff_t(used), lookup.end(), Black);
    if (layout.width == 0 || layout.height == 0)
        return bitmap;

    bitmap.width = layout.width;
    bitmap.height = layout.height;
    const QSize kept(std::clamp(window.width(), 0, layout.width),
                     std::clamp(window.height(), 0, layout.height));
    if (!kept.isEmpty()) {
        bitmap.pixels = QImage(kept, QImage::Format_RGB32);
        if (bitmap.pixels.isNull())
            throw EInvalidGraphic();
    }
    switch (layout.compression) {
    case Rle8:
        decodeRunLength<false>(layout, source, lookup, bitmap);
        break;
    case Rle4:
        decodeRunLength<true>(layout, source, lookup, bitmap);
        break;
    default:
        if (layout.bitsPerPixel <= 8)
            decodePalette(layout, source, lookup, bitmap);
        else if (layout.bitsPerPixel == 16)
            decodeMasked<2>(layout, source, bitmap);
        else if (layout.bitsPerPixel == 24)
            decodeRgb24(layout, source, bitmap, rows);
        else
            decodeMasked<4>(layout, source, bitmap);
        break;
    }
    return bitmap;
}

Bitmap decodeBmp(std::span<const std::uint8_t> bytes, QSize window, RowPath rows) {
    MemoryBytes source(bytes);
    return decodeBmp(source, window, rows);
}

} // namespace furloom
