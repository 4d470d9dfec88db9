/*
 * Holds a slot's picture cut to the slot, with a transparent key taken before the cut, and lazily
 * builds a premultiplied ARGB image in which key-coloured pixels are fully transparent.
 */
#include "layerpicture.h"

#include "errors.h"

namespace furloom {

namespace {

constexpr QRgb White = 0xffffffff;
constexpr QRgb RgbMask = 0x00ffffff;

QRgb keyOf(const Bitmap& picture) {
    if (picture.bitsPerPixel == 1)
        return White;
    if (picture.isEmpty())
        return White;
    // Setting the alpha bits makes the key opaque whatever the bitmap stored there.
    return picture.bottomLeft | ~RgbMask;
}

} // namespace

// key is declared before source, so keyOf reads picture before std::move hands it to croppedTo.
LayerPicture::LayerPicture(Bitmap picture, QSize shown)
    : key(keyOf(picture)), source(croppedTo(std::move(picture), shown)) {}

bool LayerPicture::isEmpty() const {
    return source.isEmpty() || source.pixels.isNull();
}

QSize LayerPicture::size() const {
    return isEmpty() ? QSize(0, 0) : source.pixels.size();
}

const QImage* LayerPicture::drawingForm() const {
    if (!form.isNull())
        return &form;
    if (isEmpty())
        return nullptr;
    const QImage display = source.pixels.convertToFormat(QImage::Format_RGB32);
    QImage masked(display.size(), QImage::Format_ARGB32_Premultiplied);
    // Throws only on the first failure; later calls return nullptr, and form stays null, so each
    // call retries.
    if (display.isNull() || masked.isNull()) {
        if (failureReported)
            return nullptr;
        failureReported = true;
        throw EOutOfResources();
    }
    const QRgb wanted = key & RgbMask;
    const int width = display.width();
    for (int y = 0; y < display.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(display.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = (in[x] & RgbMask) == wanted ? 0 : in[x] | ~RgbMask;
    }
    form = std::move(masked);
    return &form;
}

} // namespace furloom
