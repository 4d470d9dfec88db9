#pragma once

#include <QRect>

namespace furloom {

// Design pixels (96 pixels per inch) times the window's layout scale, rounded.
[[nodiscard]] inline int scaledLength(int designPixels, double scale) {
    return qRound(designPixels * scale);
}

[[nodiscard]] inline QRect scaledRect(const QRect& design, double scale) {
    return {scaledLength(design.x(), scale), scaledLength(design.y(), scale),
            scaledLength(design.width(), scale), scaledLength(design.height(), scale)};
}

} // namespace furloom
