/*
 * Holds a slot's whole picture and its key colour, and at the first drawing builds a form: the
 * pixels in RGB32, and for each row the sorted, disjoint column spans whose colour differs from
 * the key. draw() clips the target area, finds in each row the first span reaching the clip's left
 * column, and copies each overlapping span with memcpy. The form is held through a shared pointer
 * and is not changed once built; a failed build throws EOutOfResources once and then gives
 * nullptr.
 */
#include "layerpicture.h"

#include "errors.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>

namespace furloom {

namespace {

constexpr QRgb White = 0xffffffff;
constexpr QRgb RgbMask = 0x00ffffff;

QRgb keyOf(const Bitmap& picture) {
    if (picture.bitsPerPixel == 1)
        return White;
    if (picture.isEmpty() || picture.pixels.isNull())
        return White;
    // The bottom-left pixel, with its alpha bits forced to 255.
    return picture.pixels.pixel(0, picture.pixels.height() - 1) | ~RgbMask;
}

// Appends the opaque spans of one row. Pixels are classified 64 at a time into a word, and
// the span edges are then found a word at a time, not a pixel at a time.
void addSpans(const QRgb* row, int width, QRgb wanted, std::vector<OpaqueSpan>& spans) {
    bool inSpan = false;
    int begin = 0;
    for (int base = 0; base < width; base += 64) {
        const int count = std::min(64, width - base);
        std::uint64_t opaque = 0;
        for (int i = 0; i < count; ++i)
            opaque |= std::uint64_t((row[base + i] & RgbMask) != wanted) << i;
        // The first pixel at or after pos whose bit is set in bits, or count.
        auto next = [count](std::uint64_t bits, int pos) {
            bits >>= pos;
            return bits ? std::min(count, pos + std::countr_zero(bits)) : count;
        };
        for (int pos = 0; pos < count;) {
            // Inside a span the next edge is the next key pixel, outside it the next opaque one;
            // inSpan carries across words, so a span can cross a 64-pixel border. Example: only
            // bits 3–9 set gives begin 3, then {3, 10}.
            pos = next(inSpan ? ~opaque : opaque, pos);
            if (pos == count)
                break;
            if (inSpan)
                spans.push_back({begin, base + pos});
            else
                begin = base + pos;
            inSpan = !inSpan;
        }
    }
    // A span still open at the row's end closes at width.
    if (inSpan)
        spans.push_back({begin, width});
}

} // namespace

// source is declared first, so keyOf reads the moved-in picture.
LayerPicture::LayerPicture(Bitmap picture) : source(std::move(picture)), key(keyOf(source)) {}

bool LayerPicture::isEmpty() const {
    return source.isEmpty() || source.pixels.isNull();
}

QSize LayerPicture::size() const {
    return isEmpty() ? QSize(0, 0) : source.pixels.size();
}

const LayerPicture::DrawingForm* LayerPicture::drawingForm() const {
    if (form)
        return form.get();
    if (isEmpty())
        return nullptr;
    try {
        auto built = std::make_shared<DrawingForm>();
        // An RGB32 picture is used as it is, through QImage's implicit sharing, without
        // converting.
        built->display = source.pixels.format() == QImage::Format_RGB32
                             ? source.pixels
                             : source.pixels.convertToFormat(QImage::Format_RGB32);
        // A null conversion is treated as a failed allocation, so both failures take the same
        // path.
        if (built->display.isNull())
            throw std::bad_alloc();
        // constBits does not detach, and display is not changed afterwards, so this pointer stays
        // valid while the form lives.
        built->bits = built->display.constBits();
        built->stride = built->display.bytesPerLine();
        const int height = built->display.height();
        // Height + 1 entries, so spansOfRow can read rowStarts[y + 1] for the last row.
        built->rowStarts.reserve(std::size_t(height) + 1);
        for (int y = 0; y < height; ++y) {
            built->rowStarts.push_back(qsizetype(built->spans.size()));
            addSpans(built->pixelsOfRow(y), built->display.width(), key & RgbMask, built->spans);
        }
        built->rowStarts.push_back(qsizetype(built->spans.size()));
        // form is set only after a complete build, so a throw partway through leaves none and the
        // next call retries.
        form = std::move(built);
        return form.get();
    } catch (const std::bad_alloc&) {
        if (failureReported)
            return nullptr;
        failureReported = true;
        throw EOutOfResources();
    }
}

void LayerPicture::draw(QImage& target, QPoint origin, const QRect& clip) const {
    // Each pixel is copied as 4 bytes.
    if (target.depth() != 32)
        throw std::invalid_argument("LayerPicture::draw needs a 32-bit target");
    // An empty intersection returns before the form is built, so pictures that are wholly clipped
    // stay unprepared.
    const QRect area = clip & target.rect() & QRect(origin, size());
    if (area.isEmpty())
        return;
    const DrawingForm* drawing = drawingForm();
    if (!drawing)
        return;
    // QRect's right() is inclusive, hence the + 1: with origin.x 10 and area columns 12 to 20,
    // from is 2 and to is 11.
    const int from = area.left() - origin.x(); // picture columns [from, to)
    const int to = area.right() + 1 - origin.x();
    uchar* const bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int py = y - origin.y();
        const QRgb* pixels = drawing->pixelsOfRow(py);
        auto* destination = reinterpret_cast<QRgb*>(bits + y * stride) + origin.x();
        const std::span<const OpaqueSpan> spans = drawing->spansOfRow(py);
        // Spans in a row are sorted and disjoint, so their ends are sorted too; this finds the
        // first span whose end is past from.
        auto span = from == 0 ? spans.begin()
                              : std::ranges::upper_bound(spans, from, {}, &OpaqueSpan::end);
        for (; span != spans.end() && span->begin < to; ++span) {
            const int begin = std::max(span->begin, from);
            const int end = std::min(span->end, to);
            // destination is already offset by origin.x, so begin indexes picture columns in both
            // buffers.
            std::memcpy(destination + begin, pixels + begin, std::size_t(end - begin) * 4);
        }
    }
}

} // namespace furloom
