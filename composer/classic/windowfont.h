#pragma once

#include <QFont>

namespace furloom {

// The window's font: "MS Sans Serif" at 8 points, the face every control without a font of
// its own uses. At 96, 120 and 144 device pixels per inch that is one of the bitmap face's
// strikes (13-, 16- and 20-pixel lines); at any other density, or without the face, a
// condensed sans whose size was chosen so that every text of the layout fits the scaled
// layout. A bitmap strike is used only where Qt draws it pixel for pixel: where the platform
// applies a pixel ratio of its own, Qt would space the glyphs for the ratio and draw them at
// the strike's size.
[[nodiscard]] QFont windowFont();

// The line, in device pixels, that the layout gives the window's font at a density (a ratio
// to 96 pixels per inch) under a platform pixel ratio: the strike's line height, or where there
// is no strike, 13 pixels grown with the density (the strikes follow that rule: 16 at 120 per
// inch, 20 at 144). The fallback face is sized to fit it.
[[nodiscard]] int windowLineHeight(double densityRatio, double pixelRatio);

// The window's font as it is at 96 pixels per inch, on any screen: the tab strip keeps it.
[[nodiscard]] QFont designWindowFont();

} // namespace furloom
