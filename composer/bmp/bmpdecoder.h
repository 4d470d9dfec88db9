#pragma once

#include "bitmap.h"

#include <QByteArray>

#include <cstdint>
#include <span>

namespace furloom {

// Decodes a Windows BMP file held in memory. Throws EReadError or EInvalidGraphic.
[[nodiscard]] Bitmap decodeBmp(std::span<const std::uint8_t> bytes);

// The bytes of a file read into memory, as the decoder takes them.
[[nodiscard]] inline std::span<const std::uint8_t> byteView(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

} // namespace furloom
