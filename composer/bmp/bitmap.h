#pragma once

#include <QImage>
#include <QRgb>

#include <algorithm>

namespace furloom {

// A decoded Windows bitmap. The pixels are kept ready for display (32-bit RGB, top row
// first) whatever the file's own depth; the depth is kept because the transparency rule
// depends on it.
//
// width and height are the whole picture's. Only its top-left part may be kept in pixels
// (whoever shows it cuts it off there anyway), so the bottom-left pixel, which decides the
// transparent colour, is kept on its own.
struct Bitmap {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    QImage pixels; // QImage::Format_RGB32, at most width x height; null when the picture is empty
    QRgb bottomLeft = 0xFFFFFFFF; // displayed colour of column 0, row height - 1

    [[nodiscard]] bool isEmpty() const { return width <= 0 || height <= 0; }
};

// The top-left part of picture that fits into size; the same pixels, shared, when it fits
// already.
[[nodiscard]] inline Bitmap croppedTo(Bitmap picture, QSize size) {
    if (!picture.pixels.isNull() &&
        (picture.pixels.width() > size.width() || picture.pixels.height() > size.height()))
        picture.pixels = picture.pixels.copy(0, 0, std::min(picture.pixels.width(), size.width()),
                                             std::min(picture.pixels.height(), size.height()));
    return picture;
}

} // namespace furloom
