#pragma once

#include "bitmap.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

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

    // The picture as it is drawn: its pixels with the LayerMask as alpha, fully transparent
    // where the colour is the transparent one and opaque everywhere else (premultiplied, so
    // a painter copies the opaque pixels unchanged). Built at the first call; nullptr for an
    // empty picture. Throws EOutOfResources the first time it cannot be built; later calls
    // retry quietly and give nullptr while building keeps failing, so one broken picture
    // raises one report, not one per paint.
    [[nodiscard]] const QImage* drawingForm() const;

    // Whether the drawing form exists, i.e. the picture has been drawn. Only the tests ask: no
    // picture shows whether a form was built, and they prove that a paint builds the forms of
    // the pictures it meets and no others, and that a new picture drops the old one's.
    [[nodiscard]] bool isPrepared() const { return !form.isNull(); }

private:
    QRgb key = 0xffffffff; // before source: taken from the whole picture, before it is cut
    Bitmap source;
    mutable QImage form; // QImage::Format_ARGB32_Premultiplied once drawn
    mutable bool failureReported = false;
};

} // namespace furloom
