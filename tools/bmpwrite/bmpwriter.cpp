#include "bmpwriter.h"
#include "byteappend.h"

#include <QHash>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace furloom {

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr int PaletteEntries = 256;
constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiRle8 = 1;
constexpr std::int32_t PixelsPerMetre = 3780; // 96 pixels per inch

using byteappend::put16;
using byteappend::put32;

void padRow(QByteArray& out, qsizetype rowStart) {
    while ((out.size() - rowStart) % 4 != 0)
        out.append('\0');
}

constexpr std::uint32_t fiveBits(int value) {
    return std::uint32_t(fiveBitLevel(value));
}

// A palette picture: indices top row first, and exactly 256 table entries.
struct Indexed {
    std::vector<QRgb> table;
    std::vector<std::uint8_t> indices;
};

Indexed toIndexed(const QImage& image) {
    Indexed result;
    const int width = image.width();
    const int height = image.height();
    result.indices.resize(std::size_t(width) * std::size_t(height));
    if (image.format() == QImage::Format_Indexed8) {
        const QList<QRgb> table = image.colorTable();
        for (QRgb colour : table)
            result.table.push_back(qRgb(qRed(colour), qGreen(colour), qBlue(colour)));
        for (int y = 0; y < height; ++y) {
            const uchar* line = image.constScanLine(y);
            std::copy(line, line + width, result.indices.begin() + std::ptrdiff_t(y) * width);
        }
    } else {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        QHash<QRgb, std::uint8_t> seen;
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb colour = line[x] | 0xff000000u;
                auto found = seen.constFind(colour);
                if (found == seen.constEnd()) {
                    if (result.table.size() == PaletteEntries)
                        throw std::invalid_argument("encodeBmp: more than 256 colours");
                    found = seen.insert(colour, std::uint8_t(result.table.size()));
                    result.table.push_back(colour);
                }
                result.indices[std::size_t(y) * std::size_t(width) + std::size_t(x)] = *found;
            }
        }
    }
    // The unused entries are white so that a stray index can only ever show background.
    result.table.resize(PaletteEntries, qRgb(255, 255, 255));
    return result;
}

void appendPalette(QByteArray& out, const std::vector<QRgb>& table) {
    for (QRgb colour : table) {
        out.append(char(qBlue(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qRed(colour)));
        out.append('\0');
    }
}

// One row in RLE8: runs where a value repeats, absolute stretches (three or more bytes)
// where it does not, and the end-of-line mark.
void appendRle8Row(QByteArray& out, const std::uint8_t* row, int width) {
    auto runAt = [&](int start) {
        int end = start + 1;
        while (end < width && end - start < 255 && row[end] == row[start])
            ++end;
        return end - start;
    };
    int x = 0;
    while (x < width) {
        const int run = runAt(x);
        if (run >= 2) {
            out.append(char(run));
            out.append(char(row[x]));
            x += run;
            continue;
        }
        int end = x + 1;
        while (end < width && end - x < 255 && runAt(end) < 3)
            ++end;
        const int count = end - x;
        if (count < 3) {
            for (int i = x; i < end; ++i) {
                out.append(char(1));
                out.append(char(row[i]));
            }
        } else {
            out.append('\0');
            out.append(char(count));
            out.append(reinterpret_cast<const char*>(row + x), count);
            if (count % 2 != 0)
                out.append('\0');
        }
        x = end;
    }
    out.append('\0');
    out.append('\0');
}

// The picture's rows bottom-up, each padded to whole words; appendPixel writes one pixel.
template <typename AppendPixel>
QByteArray bottomUpRows(const QImage& image, AppendPixel appendPixel) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QByteArray out;
    for (int y = rgb.height() - 1; y >= 0; --y) {
        const qsizetype start = out.size();
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            appendPixel(out, line[x]);
        padRow(out, start);
    }
    return out;
}

QByteArray pixelsRgb24(const QImage& image) {
    return bottomUpRows(image, [](QByteArray& out, QRgb colour) {
        out.append(char(qBlue(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qRed(colour)));
    });
}

QByteArray pixelsRgb16(const QImage& image) {
    return bottomUpRows(image, [](QByteArray& out, QRgb colour) {
        const std::uint32_t r = fiveBits(qRed(colour));
        const std::uint32_t g = fiveBits(qGreen(colour));
        const std::uint32_t b = fiveBits(qBlue(colour));
        put16(out, (r << 10) | (g << 5) | b);
    });
}

QByteArray pixelsPalette8(const Indexed& indexed, int width, int height) {
    QByteArray out;
    for (int y = height - 1; y >= 0; --y) {
        const qsizetype start = out.size();
        out.append(reinterpret_cast<const char*>(indexed.indices.data()) +
                       std::ptrdiff_t(y) * width,
                   width);
        padRow(out, start);
    }
    return out;
}

QByteArray pixelsRle8(const Indexed& indexed, int width, int height) {
    QByteArray out;
    for (int y = height - 1; y >= 0; --y)
        appendRle8Row(out, indexed.indices.data() + std::ptrdiff_t(y) * width, width);
    out.append('\0');
    out.append(char(1));
    return out;
}

} // namespace

QByteArray encodeBmp(const QImage& image, BmpForm form) {
    const int width = image.width();
    const int height = image.height();
    QByteArray pixels;
    std::vector<QRgb> table;
    std::uint32_t bitsPerPixel = 24;
    std::uint32_t compression = BiRgb;
    switch (form) {
    case BmpForm::Rgb24:
        pixels = pixelsRgb24(image);
        break;
    case BmpForm::Rgb16:
        bitsPerPixel = 16;
        pixels = pixelsRgb16(image);
        break;
    case BmpForm::Palette8:
    case BmpForm::Rle8: {
        const Indexed indexed = toIndexed(image);
        table = indexed.table;
        bitsPerPixel = 8;
        if (form == BmpForm::Rle8) {
            compression = BiRle8;
            pixels = pixelsRle8(indexed, width, height);
        } else {
            pixels = pixelsPalette8(indexed, width, height);
        }
        break;
    }
    }

    const auto offset = std::uint32_t(FileHeaderSize + InfoHeaderSize + 4 * table.size());
    QByteArray out;
    out.reserve(qsizetype(offset) + pixels.size());
    out.append("BM", 2);
    put32(out, offset + std::uint32_t(pixels.size()));
    put32(out, 0);
    put32(out, offset);
    put32(out, InfoHeaderSize);
    put32(out, std::uint32_t(width));
    put32(out, std::uint32_t(height)); // positive: rows stored bottom-up
    put16(out, 1);
    put16(out, bitsPerPixel);
    put32(out, compression);
    put32(out, std::uint32_t(pixels.size()));
    put32(out, std::uint32_t(PixelsPerMetre));
    put32(out, std::uint32_t(PixelsPerMetre));
    put32(out, std::uint32_t(table.size()));
    put32(out, 0);
    appendPalette(out, table);
    out.append(pixels);
    return out;
}

} // namespace furloom
