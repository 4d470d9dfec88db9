#pragma once

#include "bitmap.h"

#include <QByteArray>
#include <QSize>

#include <cstdint>
#include <limits>
#include <span>

namespace furloom {

inline constexpr QSize WholePicture{std::numeric_limits<int>::max(),
                                    std::numeric_limits<int>::max()};

// Decodes a Windows BMP file held in memory. Of the pixels only the top-left part of at most
// window's size is decoded and kept, and the bottom-left pixel, so that a picture that is shown
// in a small slot costs what the slot shows, whatever size its header declares. Throws
// EReadError or EInvalidGraphic.
[[nodiscard]] Bitmap decodeBmp(std::span<const std::uint8_t> bytes, QSize window = WholePicture);

// Which row converters decode the common pixel forms: the vector instructions of the
// processor where it has them (the default), or the portable rows every machine runs. For
// benchmarks and tests that compare the two; both give the same pixels.
enum class RowPath { Vector, Portable };
void setRowPath(RowPath path);
[[nodiscard]] RowPath rowPath();

// The bytes of a file read into memory, as the decoder takes them.
[[nodiscard]] inline std::span<const std::uint8_t> byteView(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

} // namespace furloom
