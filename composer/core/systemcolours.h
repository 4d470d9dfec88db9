#pragma once

#include <QRgb>

// The desktop colours the window is drawn in, fixed to the classic Windows values so that
// the composition is the same on every machine and theme.
namespace furloom::SystemColours {

inline constexpr QRgb BtnFace = 0xfff0f0f0;
inline constexpr QRgb BtnHighlight = 0xffffffff;
inline constexpr QRgb BtnShadow = 0xffa0a0a0;
inline constexpr QRgb Window = 0xffffffff;
inline constexpr QRgb WindowText = 0xff000000;
inline constexpr QRgb BtnText = 0xff000000;

} // namespace furloom::SystemColours
