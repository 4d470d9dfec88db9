#pragma once

#include <QByteArray>
#include <QImage>

namespace furloom::render {

// An opaque picture as a 24-bit PNG, made for speed: every row "Up"-filtered, deflated at
// zlib's fastest level. On the flat colours of the compositions this is about half the work
// of Qt's PNG writer for a file not much larger; a big litter sheet spends most of its time
// here. Throws a failure when zlib refuses.
[[nodiscard]] QByteArray encodeFastPng(const QImage& picture);

} // namespace furloom::render
