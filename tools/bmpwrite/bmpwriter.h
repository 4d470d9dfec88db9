#pragma once

#include <QByteArray>
#include <QImage>

#include <array>
#include <cstdint>

namespace furloom {

// The file forms the tools write. All use a 40-byte info header and bottom-up rows.
enum class BmpForm { Rgb24, Palette8, Rle8, Rgb16 };

// How the pixels are coded: as they are, run-length coded (RLE8 at 8 bits, RLE4 at 4), or
// through the colour masks (bit fields, or alpha bit fields with a fourth mask).
enum class BmpCoding { Plain, RunLength, BitFields, AlphaBitFields };

// Any layout of the Windows and OS/2 forms: info headers of 12 (OS/2 core), 16 and 64 (OS/2
// 2.x), 40, 52, 56, 108 and 124 bytes, at 1, 4, 8, 16, 24 or 32 bits per pixel. Palette depths
// carry a full table of 2^bits entries (3 bytes each with the core header, else 4); plain 16-
// and 32-bit pixels are 5-5-5 and 8-8-8. With bit fields each channel is stored at its mask's
// width, the nearest level, and an alpha mask is filled with ones.
struct BmpLayout {
    int headerSize = 40;
    int bitsPerPixel = 24;
    BmpCoding coding = BmpCoding::Plain;
    std::array<std::uint32_t, 4> masks{}; // red, green, blue, alpha
    bool topDown = false;
};

// Encodes an image as a BMP file. Palette forms need at most 2^bits distinct colours (an
// Indexed8 image keeps its own table) and throw std::invalid_argument beyond that, as they do
// for a layout that is no BMP form. Rgb16 is 5-5-5 without bit fields: each channel is
// rounded to the nearest of the 32 levels level * 255 / 31, so white stays white and colours
// already on those levels survive.
[[nodiscard]] QByteArray encodeBmp(const QImage& image, const BmpLayout& layout);
[[nodiscard]] QByteArray encodeBmp(const QImage& image, BmpForm form);

// The level nearest to an 8-bit channel value in a field of max + 1 levels, and the value a
// level reads back as (level * 255 / max, rounded as the decoder rounds): 255 stays 255, and
// every value that is a level comes back unchanged.
[[nodiscard]] constexpr std::uint32_t fieldLevel(int value, std::uint32_t max) {
    return (std::uint32_t(value) * max + 127) / 255;
}
[[nodiscard]] constexpr int fromFieldLevel(std::uint32_t level, std::uint32_t max) {
    return int((std::uint64_t(level) * 510 + max) / (2 * std::uint64_t(max)));
}
[[nodiscard]] constexpr int fiveBitLevel(int value) {
    return int(fieldLevel(value, 31));
}
[[nodiscard]] constexpr int fromFiveBitLevel(int level) {
    return fromFieldLevel(std::uint32_t(level), 31);
}

} // namespace furloom
