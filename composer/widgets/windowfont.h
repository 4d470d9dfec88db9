#pragma once

#include <QFont>

namespace furloom {

// The window's font: "MS Sans Serif" with a 13-pixel line, the face every control without a
// font of its own uses. Registers the bitmap face on first use; falls back to the system
// sans at 11 pixels when the face is not installed.
[[nodiscard]] QFont windowFont();

} // namespace furloom
