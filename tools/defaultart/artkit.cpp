/*
 * Provides the path builders used to draw a breed and the renderer that turns a list of parts into
 * per-slot default pictures. renderParts rasterises each part's shape into a one-bit canvas mask,
 * clips it to its slot's picture rectangle, and records the union of all clipped shapes. Then, for
 * each part, it collects the pixels of nearer parts, tones every shown pixel from its
 * neighbourhood, and paints the part's details. It copies out only the pixels that no nearer part
 * covers. composePreview lays those pictures back onto a canvas using a colour key.
 */
#include "artkit.h"

#include <QPainter>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace furloom::art {

namespace {

using catalog::CanvasHeight;
using catalog::CanvasWidth;

constexpr QRgb White = 0xffffffff;

// One bit per canvas pixel.
class Mask {
public:
    // One byte per pixel, all cleared at the start; the pixel at (x, y) lives at index y *
    // CanvasWidth + x.
    Mask() : bits(std::size_t(CanvasWidth) * CanvasHeight, 0) {}

    [[nodiscard]] bool at(int x, int y) const {
        // Anything off the canvas reads as empty, so a shape that touches the canvas edge gets its
        // outline tone there.
        if (x < 0 || y < 0 || x >= CanvasWidth || y >= CanvasHeight)
            return false;
        return bits[std::size_t(y) * CanvasWidth + std::size_t(x)] != 0;
    }
    void set(int x, int y, bool on) {
        bits[std::size_t(y) * CanvasWidth + std::size_t(x)] = on ? 1 : 0;
    }

private:
    std::vector<std::uint8_t> bits;
};

Mask rasterise(const QPainterPath& shape) {
    QImage image(CanvasWidth, CanvasHeight, QImage::Format_RGB32);
    // A black background with a hard white fill: a pixel is inside exactly when its red channel is
    // nonzero, and there are no partial edge pixels.
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        prepareHardPainter(painter);
        painter.fillPath(shape, Qt::white);
    }
    Mask mask;
    for (int y = 0; y < CanvasHeight; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < CanvasWidth; ++x)
            mask.set(x, y, qRed(line[x]) != 0);
    }
    return mask;
}

QRect pictureRect(const catalog::CanvasItem& item) {
    // Takes its position from the item's rect but its size from the item's default-picture entry,
    // so each rendered picture has the catalog's picture size.
    return {item.rect.left, item.rect.top, item.defaultPicture.width, item.defaultPicture.height};
}

struct Prepared {
    const Part* part = nullptr;
    QRect area;
    Mask raw;     // the whole shape
    Mask clipped; // the shape inside the slot's picture
};

// Picks a tone in priority order: line, then seam, then shade, then light, then fill. The first
// rule that fires wins.
QRgb toneAt(const Prepared& p, const Mask& drawn, const Mask& nearer, int x, int y) {
    static constexpr int Around[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : Around) {
        const int nx = x + d[0];
        const int ny = y + d[1];
        // A silhouette pixel has a 4-neighbour that no part draws. For an outlined part, a
        // neighbour outside its own clipped shape also counts, so its outline shows over other
        // parts too.
        if (!drawn.at(nx, ny) || (p.part->outlined && !p.clipped.at(nx, ny)))
            return p.part->tones.line;
    }
    // A seam pixel is still shown itself but has a neighbour covered by a nearer part, which marks
    // the edge of the covering part on this one.
    for (const auto& d : Around)
        if (nearer.at(x + d[0], y + d[1]) && !nearer.at(x, y))
            return p.part->tones.seam;
    // Light falls from the upper left.
    if (!p.raw.at(x, y + 3) || !p.raw.at(x + 3, y + 1))
        return p.part->tones.shade;
    if (!p.raw.at(x, y - 2) || !p.raw.at(x - 2, y))
        return p.part->tones.light;
    return p.part->tones.fill;
}

} // namespace

// Closed Catmull-Rom: each segment from point i to i+1 gets control points one sixth of the chord
// across its neighbours, with indices wrapping mod n. With n = 4, the last segment runs p[3]→p[0]
// using p[2] and p[1]. Fewer than three points give an empty path.
QPainterPath smoothOutline(std::initializer_list<QPointF> points) {
    const std::vector<QPointF> p(points);
    const std::size_t n = p.size();
    QPainterPath path;
    if (n < 3)
        return path;
    path.moveTo(p[0]);
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF& before = p[(i + n - 1) % n];
        const QPointF& from = p[i];
        const QPointF& to = p[(i + 1) % n];
        const QPointF& after = p[(i + 2) % n];
        path.cubicTo(from + (to - before) / 6.0, to - (after - from) / 6.0, to);
    }
    path.closeSubpath();
    return path;
}

// In this open form, the missing neighbour at each end is that end point itself, so the end
// tangents come from one side only. Fewer than two points give an empty path.
QPainterPath smoothLine(std::initializer_list<QPointF> points) {
    const std::vector<QPointF> p(points);
    const std::size_t n = p.size();
    QPainterPath path;
    if (n < 2)
        return path;
    path.moveTo(p[0]);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const QPointF& before = p[i == 0 ? 0 : i - 1];
        const QPointF& from = p[i];
        const QPointF& to = p[i + 1];
        const QPointF& after = p[i + 2 < n ? i + 2 : n - 1];
        path.cubicTo(from + (to - before) / 6.0, to - (after - from) / 6.0, to);
    }
    return path;
}

QPainterPath taperedStroke(const QPainterPath& centre, double startWidth, double endWidth) {
    constexpr int Steps = 64;
    std::vector<QPointF> samples;
    // Takes 65 samples spaced evenly by length along the centre line.
    for (int i = 0; i <= Steps; ++i)
        samples.push_back(centre.pointAtPercent(double(i) / Steps));
    QPolygonF left;
    QPolygonF right;
    for (int i = 0; i <= Steps; ++i) {
        // Direction comes from a central difference, one-sided at the ends. A zero difference
        // leaves the normal zero, which puts both edges on the centre.
        const QPointF ahead = samples[std::size_t(std::min(i + 1, Steps))];
        const QPointF behind = samples[std::size_t(std::max(i - 1, 0))];
        QPointF tangent = ahead - behind;
        const double length = std::hypot(tangent.x(), tangent.y());
        if (length > 0)
            tangent /= length;
        const QPointF normal(-tangent.y(), tangent.x());
        // Width moves linearly across the samples; widths 16 to 6 give a half-width of 5.5 at
        // sample 32.
        const double half = (startWidth + (endWidth - startWidth) * i / Steps) / 2.0;
        left << samples[std::size_t(i)] + normal * half;
        // The right edge is prepended, so left + right runs out along one side and back along the
        // other as one closed ring.
        right.prepend(samples[std::size_t(i)] - normal * half);
    }
    QPainterPath band;
    band.addPolygon(left + right);
    band.closeSubpath();
    QPainterPath cap;
    // Only the far end gets a round cap; the start stays flat.
    cap.addEllipse(samples.back(), endWidth / 2.0, endWidth / 2.0);
    return band.united(cap);
}

QPainterPath ellipse(double cx, double cy, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

void prepareHardPainter(QPainter& painter) {
    // Hard edges keep every pixel fully in or out, which the one-bit masks and the exact white
    // comparisons depend on.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
}

std::map<std::string, QImage, std::less<>> renderParts(const catalog::BreedPage& page,
                                                       std::span<const Part> parts) {
    std::vector<Prepared> prepared;
    Mask drawn;
    for (const Part& part : parts) {
        const catalog::CanvasItem* item = catalog::findItem(page, part.slot);
        // Each part must name a layer slot of the page; anything else throws before any picture is
        // made.
        if (!item || item->kind != catalog::ItemKind::LayerSlot)
            throw std::invalid_argument("no layer slot " + std::string(part.slot));
        Prepared p{&part, pictureRect(*item), rasterise(part.shape), Mask()};
        // Shape pixels outside the slot's picture rectangle are dropped from clipped and never
        // count as drawn, so no silhouette forms against them.
        for (int y = p.area.top(); y <= p.area.bottom(); ++y)
            for (int x = p.area.left(); x <= p.area.right(); ++x)
                if (p.raw.at(x, y)) {
                    p.clipped.set(x, y, true);
                    drawn.set(x, y, true);
                }
        prepared.push_back(std::move(p));
    }

    std::map<std::string, QImage, std::less<>> pictures;
    for (const Prepared& p : prepared) {
        Mask nearer;
        for (const Prepared& other : prepared) {
            if (&other == &p)
                continue;
            // Depths are compared pair by pair, so any repeated depth throws, named after the
            // first part of the pair met.
            if (other.part->depth == p.part->depth)
                throw std::invalid_argument("two parts at one depth: " + std::string(p.part->slot));
            // Only parts at a greater depth, which are nearer the viewer, add their clipped shapes
            // to nearer.
            if (other.part->depth < p.part->depth)
                continue;
            for (int y = other.area.top(); y <= other.area.bottom(); ++y)
                for (int x = other.area.left(); x <= other.area.right(); ++x)
                    if (other.clipped.at(x, y))
                        nearer.set(x, y, true);
        }

        // The layer is the size of the full canvas so that details can paint in canvas
        // coordinates.
        QImage layer(CanvasWidth, CanvasHeight, QImage::Format_RGB32);
        layer.fill(White);
        for (int y = p.area.top(); y <= p.area.bottom(); ++y)
            for (int x = p.area.left(); x <= p.area.right(); ++x)
                if (p.clipped.at(x, y))
                    layer.setPixel(x, y, toneAt(p, drawn, nearer, x, y));
        if (p.part->details) {
            QPainter painter(&layer);
            prepareHardPainter(painter);
            p.part->details(painter);
        }

        // Details painted anywhere on the layer survive only where this part is clipped in and not
        // covered, which is how they get clipped to what the part shows.
        QImage picture(p.area.size(), QImage::Format_RGB32);
        picture.fill(White);
        for (int y = p.area.top(); y <= p.area.bottom(); ++y)
            for (int x = p.area.left(); x <= p.area.right(); ++x)
                if (p.clipped.at(x, y) && !nearer.at(x, y))
                    picture.setPixel(x - p.area.left(), y - p.area.top(), layer.pixel(x, y));
        pictures.emplace(std::string(p.part->slot), std::move(picture));
    }
    return pictures;
}

QImage composePreview(const catalog::BreedPage& page,
                      const std::map<std::string, QImage, std::less<>>& pictures) {
    QImage canvas(CanvasWidth, CanvasHeight, QImage::Format_RGB32);
    canvas.fill(White);
    for (const catalog::CanvasItem& item : page.items) {
        // Title labels become white boxes over what earlier items drew; later items can still draw
        // over them.
        if (item.kind == catalog::ItemKind::TitleLabel) {
            QPainter painter(&canvas);
            painter.fillRect(catalog::toQRect(item.rect), QColor(White));
            continue;
        }
        const auto found = pictures.find(item.name);
        if (found == pictures.end())
            continue;
        const QImage& picture = found->second;
        // The bottom-left pixel is the key, and every pixel equal to it is skipped. With white
        // there, each picture's white background lets earlier items show through.
        const QRgb key = picture.pixel(0, picture.height() - 1);
        // Copies at most the smaller of the picture size and the item rect size in each direction.
        for (int y = 0; y < std::min(picture.height(), item.rect.height); ++y)
            for (int x = 0; x < std::min(picture.width(), item.rect.width); ++x)
                if (picture.pixel(x, y) != key)
                    canvas.setPixel(item.rect.left + x, item.rect.top + y, picture.pixel(x, y));
    }
    return canvas;
}

} // namespace furloom::art
