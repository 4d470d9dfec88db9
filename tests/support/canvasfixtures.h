#pragma once

// Pictures built in code for the canvas tests and benchmarks: stand-ins for body-part art
// with the sizes and depths of the catalog, and small hand-made cases.

#include "bitmap.h"
#include "breedcanvas.h"
#include "catalog.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <vector>

namespace furloom::fixtures {

inline constexpr QRgb White = 0xffffffff;

// A picture from an image, as a file of the given depth gives it.
inline Bitmap fromImage(const QImage& image, int bitsPerPixel = 24) {
    Bitmap picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.bitsPerPixel = bitsPerPixel;
    picture.pixels = image.convertToFormat(QImage::Format_RGB32);
    if (!image.isNull())
        picture.bottomLeft = picture.pixels.pixel(0, image.height() - 1);
    return picture;
}

// Every pixel colour except the bottom-left one, which is corner.
inline Bitmap solid(QSize size, QRgb colour, QRgb corner = White) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.setPixel(0, size.height() - 1, corner);
    return fromImage(image);
}

// Body-part-like art: a filled ellipse with a dark outline on white, in a colour that
// differs from slot to slot, at the slot's default size and depth.
inline Bitmap partArt(const catalog::CanvasItem& slot, int rank) {
    QImage image(slot.defaultPicture.width, slot.defaultPicture.height, QImage::Format_RGB32);
    image.fill(White);
    const QColor colour = QColor::fromHsv((rank * 47) % 360, 160 + rank % 80, 110 + rank * 3);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(40, 30, 20), 2));
    painter.setBrush(colour);
    painter.drawEllipse(image.rect().adjusted(1, 1, -2, -2));
    painter.drawLine(image.width() / 4, image.height() / 2, image.width() * 3 / 4,
                     image.height() / 2);
    painter.end();
    return fromImage(image, slot.defaultBitsPerPixel);
}

inline BreedCanvas::PictureSource partArtFor(const catalog::BreedPage& page) {
    return [&page](std::string_view slot) {
        return partArt(*catalog::findItem(page, slot), catalog::rankOf(page, slot));
    };
}

inline BreedCanvas::PictureSource noPictures() {
    return [](std::string_view) { return Bitmap{}; };
}

// Rows of random runs drawn from a few colours that include white, a near-white and the
// bottom-left colour, up to maxSize (each side possibly 0).
inline Bitmap randomPicture(QRandomGenerator& random, QSize maxSize) {
    const int width = random.bounded(maxSize.width() + 1);
    const int height = random.bounded(maxSize.height() + 1);
    if (width == 0 || height == 0)
        return Bitmap{};
    const QRgb colours[] = {White, qRgb(254, 255, 255), qRgb(200, 40, 40), qRgb(30, 90, 160),
                            QRgb(0xff000000 | random.bounded(0x1000000))};
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width;) {
            const int run = 1 + random.bounded(12);
            const QRgb colour = colours[random.bounded(5)];
            for (int end = std::min(width, x + run); x < end; ++x)
                row[x] = colour;
        }
    }
    return fromImage(image);
}

} // namespace furloom::fixtures
