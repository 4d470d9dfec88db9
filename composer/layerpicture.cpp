#include "layerpicture.h"

#include "errors.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

namespace furloom {

namespace {

constexpr QRgb White = 0xffffffff;
constexpr QRgb RgbMask = 0x00ffffff;

QRgb keyOf(const Bitmap& picture) {
    if (picture.bitsPerPixel == 1)
        return White;
    if (picture.isEmpty() || picture.pixels.isNull())
        return White;
    return picture.pixels.pixel(0, picture.pixels.height() - 1) | ~RgbMask;
}

} // namespace

// The LayerMask is kept as the opaque spans of each row, so drawing is one memcpy per span
// straight from the display form; pictures are mostly large opaque shapes on a keyed ground.
struct LayerPicture::Prepared {
    struct Span {
        int begin;
        int end; // one past the last opaque pixel
    };
    QImage display;              // Format_RGB32, the picture's own size
    std::vector<Span> spans;     // all rows, top row first
    std::vector<qsizetype> rows; // spans of row y are [rows[y], rows[y + 1])
};

LayerPicture::LayerPicture(Bitmap picture) : source(std::move(picture)), key(keyOf(source)) {}

bool LayerPicture::isEmpty() const {
    return source.isEmpty() || source.pixels.isNull();
}

const LayerPicture::Prepared* LayerPicture::prepare() const {
    if (prepared)
        return prepared.get();
    try {
        auto built = std::make_shared<Prepared>();
        built->display = source.pixels.format() == QImage::Format_RGB32
                             ? source.pixels
                             : source.pixels.convertToFormat(QImage::Format_RGB32);
        if (built->display.isNull())
            throw std::bad_alloc();
        const QImage& display = built->display;
        const int width = display.width();
        const int height = display.height();
        const QRgb wanted = key & RgbMask;
        built->rows.reserve(std::size_t(height) + 1);
        for (int y = 0; y < height; ++y) {
            built->rows.push_back(qsizetype(built->spans.size()));
            const auto* row = reinterpret_cast<const QRgb*>(display.constScanLine(y));
            int x = 0;
            while (x < width) {
                while (x < width && (row[x] & RgbMask) == wanted)
                    ++x;
                const int begin = x;
                while (x < width && (row[x] & RgbMask) != wanted)
                    ++x;
                if (x > begin)
                    built->spans.push_back({begin, x});
            }
        }
        built->rows.push_back(qsizetype(built->spans.size()));
        prepared = std::move(built);
        return prepared.get();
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
    if (isEmpty())
        return;
    const QRect area =
        clip & target.rect() & QRect(origin, QSize(source.pixels.width(), source.pixels.height()));
    if (area.isEmpty())
        return;
    const Prepared* form = prepare();
    if (!form)
        return;

    const int from = area.left() - origin.x(); // picture columns [from, to)
    const int to = area.right() + 1 - origin.x();
    uchar* bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int py = y - origin.y();
        const auto* pixels = reinterpret_cast<const QRgb*>(form->display.constScanLine(py));
        auto* destination = reinterpret_cast<QRgb*>(bits + y * stride) + origin.x();
        auto span = form->spans.begin() + form->rows[py];
        const auto last = form->spans.begin() + form->rows[py + 1];
        span = std::lower_bound(span, last, from,
                                [](const Prepared::Span& s, int x) { return s.end <= x; });
        for (; span != last && span->begin < to; ++span) {
            const int begin = std::max(span->begin, from);
            const int end = std::min(span->end, to);
            std::memcpy(destination + begin, pixels + begin, std::size_t(end - begin) * 4);
        }
    }
}

} // namespace furloom
