#pragma once

#include <QImage>
#include <QRgb>

#include <vector>

namespace furloom {

// A decoded Windows bitmap. The pixels are kept ready for display (32-bit RGB, top row
// first) whatever the file's own depth; the depth and colour table are kept because the
// transparency rule depends on them.
struct Bitmap {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::vector<QRgb> palette;
    QImage pixels; // QImage::Format_RGB32, width x height; null when the picture is empty

    [[nodiscard]] bool isEmpty() const { return width <= 0 || height <= 0; }
};

} // namespace furloom
