#pragma once

#include <QByteArray>
#include <QImage>

namespace furloom {

// The file forms the tools write. All use a 40-byte info header and bottom-up rows.
enum class BmpForm { Rgb24, Palette8, Rle8, Rgb16 };

// Encodes an image as a BMP file. Palette8 and Rle8 need at most 256 distinct colours (an
// Indexed8 image keeps its own table) and throw std::invalid_argument beyond that. Rgb16 is
// 5-5-5 without bit fields: each channel is rounded to the nearest of the 32 levels
// level * 255 / 31, so white stays white and colours already on those levels survive.
[[nodiscard]] QByteArray encodeBmp(const QImage& image, BmpForm form);

// The 5-bit level nearest to an 8-bit channel value, and the value a level reads back as
// (level * 255 / 31, rounded as the decoder rounds): 255 stays 255, and every value that is a
// level comes back unchanged.
[[nodiscard]] constexpr int fiveBitLevel(int value) {
    return (value * 31 + 127) / 255;
}
[[nodiscard]] constexpr int fromFiveBitLevel(int level) {
    return (level * 510 + 31) / 62;
}

} // namespace furloom
