#include "layerpicture.h"

#include "errors.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <stdexcept>
#include <vector>

namespace furloom {

namespace {

// Columns [begin, end) of one picture row, all drawn.
struct OpaqueRun {
    int begin;
    int end;
};

constexpr QRgb White = 0xffffffff;
constexpr QRgb RgbMask = 0x00ffffff;

QRgb keyOf(const Bitmap& picture) {
    if (picture.bitsPerPixel == 1)
        return White;
    if (picture.isEmpty())
        return White;
    return picture.bottomLeft | ~RgbMask;
}

// Whether each of count (at most 64) pixels is drawn, as the bits of a word. The compare
// runs over bytes, which the compiler vectorises; a multiply then gathers 8 bytes' low bits:
// with each byte 0 or 1, the multiplier moves byte j's flag to bit 56 + j, and no two partial
// products share a bit, so nothing carries and the top byte holds the eight flags in order.
std::uint64_t opaqueBits(const QRgb* pixels, int count, QRgb wanted) {
    alignas(16) std::uint8_t flags[64] = {};
    for (int i = 0; i < count; ++i)
        flags[i] = (pixels[i] & RgbMask) != wanted;
    std::uint64_t bits = 0;
    for (int k = 0; k < 8; ++k) {
        std::uint64_t eight;
        std::memcpy(&eight, flags + 8 * k, 8);
        if constexpr (std::endian::native == std::endian::big)
            eight = __builtin_bswap64(eight);
        bits |= ((eight * 0x0102040810204080ull) >> 56) << (8 * k);
    }
    return bits;
}

// Appends the opaque runs of one row. The run edges are found a word of 64 pixels at a
// time, not a pixel at a time.
void addRuns(const QRgb* row, int width, QRgb wanted, std::vector<OpaqueRun>& runs) {
    bool inRun = false;
    int begin = 0;
    for (int base = 0; base < width; base += 64) {
        const int count = std::min(64, width - base);
        const std::uint64_t opaque = opaqueBits(row + base, count, wanted);
        // The first pixel at or after pos whose bit is set in bits, or count.
        auto next = [count](std::uint64_t bits, int pos) {
            bits >>= pos;
            return bits ? std::min(count, pos + std::countr_zero(bits)) : count;
        };
        for (int pos = 0; pos < count;) {
            pos = next(inRun ? ~opaque : opaque, pos);
            if (pos == count)
                break;
            if (inRun)
                runs.push_back({begin, base + pos});
            else
                begin = base + pos;
            inRun = !inRun;
        }
    }
    if (inRun)
        runs.push_back({begin, width});
}

} // namespace

// The LayerMask as the opaque runs of each row, beside the pixels in canvas format: drawing
// is one copy per span, and body-part art has about one span per row.
struct LayerPicture::DrawingForm {
    QImage display;              // Format_RGB32, the picture's own size
    const uchar* bits = nullptr; // display's, read without a call per row
    qsizetype stride = 0;
    std::vector<OpaqueRun> runs;
    std::vector<qsizetype> rowStarts; // runs of row y: [rowStarts[y], rowStarts[y + 1])

    [[nodiscard]] std::span<const OpaqueRun> runsOfRow(int y) const {
        const auto first = std::size_t(rowStarts[std::size_t(y)]);
        const auto last = std::size_t(rowStarts[std::size_t(y) + 1]);
        return std::span(runs).subspan(first, last - first);
    }
    [[nodiscard]] const QRgb* pixelsOfRow(int y) const {
        return reinterpret_cast<const QRgb*>(bits + y * stride);
    }
};

LayerPicture::LayerPicture(Bitmap picture, QSize shown)
    : key(keyOf(picture)), source(croppedTo(std::move(picture), shown)) {}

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
        built->display = source.pixels.format() == QImage::Format_RGB32
                             ? source.pixels
                             : source.pixels.convertToFormat(QImage::Format_RGB32);
        if (built->display.isNull())
            throw std::bad_alloc();
        built->bits = built->display.constBits();
        built->stride = built->display.bytesPerLine();
        const int height = built->display.height();
        built->rowStarts.reserve(std::size_t(height) + 1);
        built->runs.reserve(std::size_t(height)); // most rows of body-part art hold one span
        for (int y = 0; y < height; ++y) {
            built->rowStarts.push_back(qsizetype(built->runs.size()));
            addRuns(built->pixelsOfRow(y), built->display.width(), key & RgbMask, built->runs);
        }
        built->rowStarts.push_back(qsizetype(built->runs.size()));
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
    if (target.depth() != 32)
        throw std::invalid_argument("LayerPicture::draw needs a 32-bit target");
    const QRect area = clip & target.rect() & QRect(origin, size());
    if (area.isEmpty())
        return;
    const DrawingForm* drawing = drawingForm();
    if (!drawing)
        return;
    const int from = area.left() - origin.x(); // picture columns [from, to)
    const int to = area.right() + 1 - origin.x();
    uchar* const bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int py = y - origin.y();
        const QRgb* pixels = drawing->pixelsOfRow(py);
        auto* destination = reinterpret_cast<QRgb*>(bits + y * stride) + origin.x();
        const std::span<const OpaqueRun> runs = drawing->runsOfRow(py);
        auto span =
            from == 0 ? runs.begin() : std::ranges::upper_bound(runs, from, {}, &OpaqueRun::end);
        for (; span != runs.end() && span->begin < to; ++span) {
            const int begin = std::max(span->begin, from);
            const int end = std::min(span->end, to);
            std::memcpy(destination + begin, pixels + begin, std::size_t(end - begin) * 4);
        }
    }
}

} // namespace furloom
