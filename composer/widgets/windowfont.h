#pragma once

#include <QFont>

namespace furloom {

// The window's font: "MS Sans Serif" at 8 points, the face every control without a font of
// its own uses. At 96, 120 and 144 pixels per inch that is one of the bitmap face's strikes
// (13-, 16- and 20-pixel lines); at any other density, or without the face, a condensed
// sans whose size was chosen so that every text of the layout fits the scaled layout.
[[nodiscard]] QFont windowFont();

// The line the layout gives the window's font: the strike's line height, or where there is no
// strike, the 13 pixels of 96 per inch grown with the density (the strikes follow that rule:
// 16 at 120 per inch, 20 at 144). The fallback face is sized to fit it.
[[nodiscard]] int windowLineHeight();

// The window's font as it is at 96 pixels per inch, on any screen: the tab strip keeps it.
[[nodiscard]] QFont designWindowFont();

} // namespace furloom
