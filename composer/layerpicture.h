#pragma once

#include "bitmap.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <memory>
#include <span>
#include <vector>

namespace furloom {

// A slot's current picture with its transparency. The pixels to leave out and the form that
// is copied to the canvas are derived once, at the first drawing, and shared by every later
// drawing; a new picture for the slot is a new LayerPicture and starts without them.
class LayerPicture {
public:
    // Columns [begin, end) of one picture row, all drawn.
    struct Span {
        int begin;
        int end;
    };

    // The LayerMask as the drawn spans of each row, beside the pixels in canvas format:
    // drawing is one copy per span, and body-part art has about one span per row.
    struct DrawingForm {
        QImage display;              // Format_RGB32, the picture's own size
        const uchar* bits = nullptr; // display's, read without a call per row
        qsizetype stride = 0;
        std::vector<Span> spans;
        std::vector<qsizetype> rowStarts; // spans of row y: [rowStarts[y], rowStarts[y + 1])

        [[nodiscard]] std::span<const Span> spansOfRow(int y) const {
            const auto first = std::size_t(rowStarts[std::size_t(y)]);
            const auto last = std::size_t(rowStarts[std::size_t(y) + 1]);
            return std::span(spans).subspan(first, last - first);
        }
        [[nodiscard]] const QRgb* pixelsOfRow(int y) const {
            return reinterpret_cast<const QRgb*>(bits + y * stride);
        }
    };

    LayerPicture() = default;
    explicit LayerPicture(Bitmap picture);

    [[nodiscard]] const Bitmap& bitmap() const { return source; }
    // The colour whose pixels are left out: white for black-and-white pictures, otherwise the
    // displayed colour of the bottom-left pixel. Alpha is always 255.
    [[nodiscard]] QRgb transparentColour() const { return key; }
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] QSize size() const;

    // Copies the picture's pixels that are not left out into target, a 32-bit image, with the
    // picture's top-left pixel at origin, touching nothing outside clip. Throws
    // EOutOfResources the first time the LayerMask or display form cannot be built; later
    // drawings retry quietly and draw nothing while building keeps failing, so one broken
    // picture raises one report, not one per paint.
    void draw(QImage& target, QPoint origin, const QRect& clip) const;

    // The LayerMask and display form, built at the first call; nullptr for an empty picture.
    // Fails as draw() does: EOutOfResources once, then nullptr while building keeps failing.
    [[nodiscard]] const DrawingForm* drawingForm() const;
    // Whether the LayerMask and display form exist, i.e. the picture has been drawn.
    [[nodiscard]] bool isPrepared() const { return form != nullptr; }

private:
    Bitmap source;
    QRgb key = 0xffffffff;
    mutable std::shared_ptr<const DrawingForm> form;
    mutable bool failureReported = false;
};

} // namespace furloom
