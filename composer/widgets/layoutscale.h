#pragma once

#include "scaledgeometry.h"

class QWidget;

namespace furloom {

// The window's layout is stored for 96 pixels per inch, where a line of the window's font is
// 13 pixels high. On a denser screen the font grows, and when its line is no longer 13 pixels
// the layout is scaled once, at build time, by the line height over 13 (windowLineHeight).
[[nodiscard]] double screenDensityRatio();
[[nodiscard]] double layoutScale();

// Set on a control that sizes itself for the layout scale; only its position is scaled.
inline constexpr auto ScalesItself = "furloomScalesItself";
// Set on a control that already stands at its scaled place with its scaled size.
inline constexpr auto PlacesItself = "furloomPlacesItself";

// Multiplies the position and size of every control below root by scale. Pictures inside
// controls keep their pixel size; controls that draw pictures scale their own placement.
void scaleControls(QWidget* root, double scale);

} // namespace furloom
