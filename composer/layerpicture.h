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

// A run of pixels in one picture row that are drawn, columns [begin, end).
struct OpaqueSpan {
    int begin = 0;
    int end = 0;
};

// A slot's current picture with its transparency. The pixels to leave out and the form that
// is copied to the canvas are derived once, at the first drawing, and shared by every later
// drawing; a new picture for the slot is a new LayerPicture and starts without them.
class LayerPicture {
public:
    // The LayerMask as the opaque spans of each row, beside the pixels in canvas format:
    // drawing is one copy per span.
    struct DrawingForm {
        QImage display; // Format_RGB32, the picture's own size
        std::vector<OpaqueSpan> spans;
        std::vector<qsizetype> rowStarts; // spans of row y: [rowStarts[y], rowStarts[y + 1])

        [[nodiscard]] std::span<const OpaqueSpan> spansOfRow(int y) const {
            return std::span(spans).subspan(std::size_t(rowStarts[std::size_t(y)]),
                                            std::size_t(rowStarts[std::size_t(y) + 1] -
                                                        rowStarts[std::size_t(y)]));
        }
        [[nodiscard]] const QRgb* pixelsOfRow(int y) const {
            return reinterpret_cast<const QRgb*>(bits + y * stride);
        }

        const uchar* bits = nullptr; // display's, read without a call per row
        qsizetype stride = 0;
    };

    LayerPicture() = default;
    explicit LayerPicture(Bitmap picture);

    [[nodiscard]] const Bitmap& bitmap() const { return source; }
    // The colour whose pixels are left out: white for black-and-white pictures, otherwise the
    // displayed colour of the bottom-left pixel. Alpha is always 255.
    [[nodiscard]] QRgb transparentColour() const { return key; }
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] QSize size() const;

    // Copies the picture's pixels that are not left out into target, the picture's top-left
    // pixel at origin, touching nothing outside clip.
    void draw(QImage& target, QPoint origin, const QRect& clip) const;

    // Builds the drawing form at the first call. Throws EOutOfResources the first time it
    // cannot be built; later calls retry quietly and return nullptr while building keeps
    // failing, so one broken picture raises one report, not one per paint.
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
