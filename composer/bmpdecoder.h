#pragma once

#include "bitmap.h"

#include <cstdint>
#include <span>

namespace furloom {

// Decodes a Windows BMP file held in memory. Throws EReadError or EInvalidGraphic.
[[nodiscard]] Bitmap decodeBmp(std::span<const std::uint8_t> bytes);

} // namespace furloom
