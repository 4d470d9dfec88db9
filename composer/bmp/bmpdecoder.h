#pragma once

#include "bitmap.h"
#include "bmpsource.h"

#include <QByteArray>
#include <QSize>

#include <cstdint>
#include <limits>
#include <span>

namespace furloom {

inline constexpr QSize WholePicture{std::numeric_limits<int>::max(),
                                    std::numeric_limits<int>::max()};

// Which row converters decode 24-bit rows: the vector instructions of the processor where it
// has them (what the program runs), or the portable rows that a processor without them runs.
// Both give the same pixels; the choice is there so that tests and benchmarks run both here.
enum class RowPath { Vector, Portable };

// Decodes a Windows BMP file. Of the pixels only the top-left part of at most window's size is
// decoded and kept, and the bottom-left pixel, so that a picture that is shown in a small slot
// costs what the slot shows, whatever size its header declares; only the bytes that this needs
// are read from source. Throws EReadError or EInvalidGraphic.
[[nodiscard]] Bitmap decodeBmp(BmpSource& source, QSize window = WholePicture,
                               RowPath rows = RowPath::Vector);
// The same for a file held in memory.
[[nodiscard]] Bitmap decodeBmp(std::span<const std::uint8_t> bytes, QSize window = WholePicture,
                               RowPath rows = RowPath::Vector);

// The bytes of a file read into memory, as the decoder takes them.
[[nodiscard]] inline std::span<const std::uint8_t> byteView(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

} // namespace furloom
