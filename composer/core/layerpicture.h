#pragma once

#include "bitmap.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <cstdint>
#include <memory>
#include <vector>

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

    // The LayerMask and the pixels it lets through, packed: row after row, the number of
    // opaque runs, each run's first and end column, then the runs' pixels in canvas format one
    // after the other. A canvas reads a picture front to back, so one stream of words keeps
    // the memory it touches small and in order; body-part art has about one run per row.
    struct DrawingForm {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> words;
        // Row y's record starts at words[rowStarts[y]]; rowStarts[height] is words.size().
        std::vector<std::uint32_t> rowStarts;

        [[nodiscard]] const std::uint32_t* row(int y) const {
            return words.data() + rowStarts[std::size_t(y)];
        }
    };

    // The form the picture is drawn from, built at the first call; nullptr for an empty
    // picture. Throws EOutOfResources the first time the form cannot be built; later calls
    // retry quietly and give nullptr while building keeps failing, so one broken picture
    // raises one report, not one per paint.
    [[nodiscard]] const DrawingForm* drawingForm() const;

    // Whether the drawing form exists, i.e. the picture has been drawn.
    [[nodiscard]] bool isPrepared() const { return form != nullptr; }

private:
    QRgb key = 0xffffffff; // before source: taken from the whole picture, before it is cut
    Bitmap source;
    mutable std::shared_ptr<const DrawingForm> form;
    mutable bool failureReported = false;
};

} // namespace furloom
