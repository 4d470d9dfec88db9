#pragma once

#include "bitmap.h"

#include <string_view>

namespace furloom {

// The built-in picture a slot starts with, from the resource ":/defaultart/<slot>.bmp".
// A missing or unreadable one is a fault of the build, not of the user's files, so it
// throws std::logic_error naming the resource instead of leaving the slot blank.
[[nodiscard]] Bitmap defaultPicture(std::string_view slot);

} // namespace furloom
