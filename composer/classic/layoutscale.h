#pragma once

#include "scaledgeometry.h"

class QWidget;

namespace furloom {

// The window's layout is stored for 96 pixels per inch, where a line of the window's font is
// 13 pixels high. On a denser screen the font grows, and when its line is no longer 13 device
// pixels the layout is scaled once, at build time, by the line height over 13.
//
// A desktop states its density in several ways: a font density (Xft.dpi, QT_FONT_DPI), Qt's
// scale factors (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS) and a Wayland output scale. They all
// come to one density in device pixels, worked out once when the window is built.
struct ScreenScale {
    double density = 96;   // device pixels per inch the window is laid out for
    double pixelRatio = 1; // device pixels per Qt pixel that the platform itself applies
    double layout = 1;     // the line height over 13, in device pixels

    // What the controls' design rectangles are multiplied by, in Qt's pixels.
    [[nodiscard]] double logical() const { return layout / pixelRatio; }
};

// Takes Qt's scale factors out of the environment before the application object exists, so
// that Qt stretches nothing itself, and states them as the font density they amount to.
void takeOverScaleFactors();

[[nodiscard]] const ScreenScale& screenScale();
[[nodiscard]] double layoutScale();

// Set on a control that sizes itself for the layout scale; only its position is scaled.
inline constexpr auto ScalesItself = "furloomScalesItself";
// Set on a control that already stands at its scaled place with its scaled size.
inline constexpr auto PlacesItself = "furloomPlacesItself";

// Multiplies the position and size of every control below root by scale. Pictures inside
// controls keep their pixel size; controls that draw pictures scale their own placement.
void scaleControls(QWidget* root, double scale);

} // namespace furloom
