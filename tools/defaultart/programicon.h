#pragma once

#include <QByteArray>
#include <QImage>

namespace furloom::art {

// The program icon: a fawn paw print on a blue-grey disc, 48 x 48, fewer than 256 colours,
// hard edges. ARGB32 with every pixel either fully opaque or fully transparent.
[[nodiscard]] QImage drawProgramIcon();

// The icon over white, for the plain BMP form.
[[nodiscard]] QImage iconOverWhite(const QImage& icon);

// A Windows icon file holding the one image as an 8-bit palette bitmap with its 1-bit
// transparency mask (the classic form every reader of icons knows).
[[nodiscard]] QByteArray encodeIco(const QImage& icon);

} // namespace furloom::art
