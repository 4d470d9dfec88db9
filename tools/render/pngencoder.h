#pragma once

#include <QByteArray>
#include <QImage>

namespace furloom::render {

// An opaque picture as a 24-bit PNG, made for speed: every row "Up"-filtered, deflated at
// zlib's fastest level. Qt's PNG writer makes a 64-tile sheet take 0.90 s instead of 0.32 s
// (0.70 s at its fastest level) and one render 0.049 s instead of 0.040 s, for files about
// a third smaller. Throws a failure when zlib refuses.
[[nodiscard]] QByteArray encodeFastPng(const QImage& picture);

} // namespace furloom::render
