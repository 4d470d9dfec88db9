#pragma once

#include "bitmap.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <memory>

namespace furloom {

// A slot's current picture with its transparency. The pixels to leave out and the form that
// is copied to the canvas are derived once, at the first drawing, and shared by every later
// drawing; a new picture for the slot is a new LayerPicture and starts without them.
class LayerPicture {
public:
    LayerPicture() = default;
    // Keeps only the top-left part of picture that a slot of size shown can show, so that a
    // layer never holds more than its slot; the transparent colour is the whole picture's.
    LayerPicture(Bitmap picture, QSize shown);

    [[nodiscard]] const Bitmap& bitmap() const { return source; }
    // The colour whose pixels are left out: white for black-and-white pictures, otherwise the
    // displayed colour of the bottom-left pixel. Alpha is always 255.
    [[nodiscard]] QRgb transparentColour() const { return key; }
    [[nodiscard]] bool isEmpty() const;
    // The size of the pixels kept, at most the slot's.
    [[nodiscard]] QSize size() const;

    // Copies the picture's pixels that are not left out into target, a 32-bit image, with the
    // picture's top-left pixel at origin, touching nothing outside clip. Throws
    // EOutOfResources the first time the LayerMask or display form cannot be built; later
    // drawings retry quietly and draw nothing while building keeps failing, so one broken
    // picture raises one report, not one per paint.
    void draw(QImage& target, QPoint origin, const QRect& clip) const;

    // Whether the LayerMask and display form exist, i.e. the picture has been drawn.
    [[nodiscard]] bool isPrepared() const { return form != nullptr; }

private:
    struct DrawingForm;
    [[nodiscard]] const DrawingForm* drawingForm() const;

    QRgb key = 0xffffffff; // before source: taken from the whole picture, before it is cut
    Bitmap source;
    mutable std::shared_ptr<const DrawingForm> form;
    mutable bool failureReported = false;
};

} // namespace furloom
