/*
 * Composes the breed page's canvas from its items: layer slots hold pictures, title labels draw
 * captions, and items later in the page list lie above earlier ones. compose clips the paint area
 * to the canvas and target, cuts each item to each rectangle of that area, then draws every row
 * topmost layer first, each writing only columns no higher layer took, and fills the rest with a
 * raised frame on white. SetLayerPicture swaps a slot's picture and marks its rectangle dirty for
 * the caller to repaint.
 */
#include "breedcanvas.h"

#include "defaultpictures.h"
#include "errors.h"
#include "rowcoverage.h"
#include "systemcolours.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace furloom {

namespace {

QRect toQRect(const catalog::Rect& rect) {
    return QRect(rect.left, rect.top, rect.width, rect.height);
}

// Columns [begin, end) of row y of the raised one-pixel frame on white. The shadow edges run
// the full length and so own the top-right and bottom-left corners.
void fillBackground(QRgb* row, int y, int begin, int end) {
    const int w = catalog::CanvasWidth;
    const int h = catalog::CanvasHeight;
    // The bottom row takes the shadow on every column of the range, so it owns the bottom-left
    // corner.
    if (y == h - 1) {
        std::fill(row + begin, row + end, SystemColours::BtnShadow);
        return;
    }
    std::fill(row + begin, row + end, y == 0 ? SystemColours::BtnHighlight : QRgb(0xffffffff));
    // Edge columns are set only when the range reaches them: for y = 0 and range [0, w), columns 0
    // to w - 2 get highlight and column w - 1 shadow.
    if (begin == 0)
        row[0] = SystemColours::BtnHighlight;
    if (end == w)
        row[w - 1] = SystemColours::BtnShadow;
}

// An item as one piece of an area needs it: cut to the piece, with what it draws.
struct Layer {
    QRect cut;
    QPoint origin;
    const LayerPicture::DrawingForm* picture = nullptr; // else label
    const TitleLabel* label = nullptr;
};

// Writes the pixels of canvas row y that the layer draws and no higher layer has written.
void drawRow(const Layer& layer, int y, QRgb* row, RowCoverage& coverage) {
    // py is the layer's own row, counted from its origin.
    const int py = y - layer.origin.y();
    const int left = layer.cut.left();
    const int right = layer.cut.right() + 1;
    // from is shifted back by the origin's x, so from + a is the source pixel for canvas column a
    // and every copy works in canvas columns.
    const auto copyFrom = [row](const QRgb* from) {
        return
            [row, from](int a, int b) { std::memcpy(row + a, from + a, std::size_t(b - a) * 4); };
    };
    if (layer.label) {
        const auto* from =
            reinterpret_cast<const QRgb*>(layer.label->rendered().constScanLine(py)) -
            layer.origin.x();
        coverage.claim(left, right, copyFrom(from));
        return;
    }
    const QRgb* from = layer.picture->pixelsOfRow(py) - layer.origin.x();
    const std::span<const LayerPicture::Span> spans = layer.picture->spansOfRow(py);
    const int x = layer.origin.x();
    // Spans are relative to the origin and sorted; upper_bound on end finds the first span ending
    // right of left, so left - x = 10 skips every span ending at or before 10.
    auto span = left == x ? spans.begin()
                          : std::ranges::upper_bound(spans, left - x, {}, &LayerPicture::Span::end);
    // Spans from the first one beginning at or past right on cannot reach the cut; each claimed
    // range is clipped to [left, right).
    for (; span != spans.end() && x + span->begin < right; ++span)
        coverage.claim(std::max(left, x + span->begin), std::min(right, x + span->end),
                       copyFrom(from));
}

[[noreturn]] void unknownItem(std::string_view name, const char* what) {
    throw std::invalid_argument(std::string(name) + " is not " + what + " of this canvas");
}

} // namespace

BreedCanvas::BreedCanvas(const catalog::BreedPage& page) : BreedCanvas(page, defaultPicture) {}

BreedCanvas::BreedCanvas(const catalog::BreedPage& page, const PictureSource& startPictures)
    : entry(&page) {
    // Items keep the page's order, which is also the drawing rank.
    items.reserve(page.items.size());
    for (const catalog::CanvasItem& row : page.items) {
        if (row.kind == catalog::ItemKind::LayerSlot) {
            items.push_back({row.name, toQRect(row.rect), LayerPicture(startPictures(row.name))});
            continue;
        }
        // A title label's rectangle is its label's box placed at the catalog rect's top-left, not
        // the catalog size.
        const catalog::TitleCaption* caption = catalog::findCaption(row.name);
        if (!caption)
            throw std::logic_error("title label " + std::string(row.name) + " has no caption");
        TitleLabel label(*caption, QPoint(row.rect.left, row.rect.top));
        items.push_back({row.name, label.box(), std::move(label)});
    }
}

const BreedCanvas::Item& BreedCanvas::item(std::string_view name) const {
    auto it = std::ranges::find(items, name, &Item::name);
    // Names are searched in order, so with duplicates the first item wins.
    if (it == items.end())
        unknownItem(name, "an item");
    return *it;
}

BreedCanvas::Item& BreedCanvas::slotItem(std::string_view slot) {
    auto it = std::ranges::find(items, slot, &Item::name);
    if (it == items.end() || !std::holds_alternative<LayerPicture>(it->content))
        unknownItem(slot, "a layer slot");
    return *it;
}

void BreedCanvas::SetLayerPicture(std::string_view slot, const Bitmap& picture) {
    Item& target = slotItem(slot);
    target.content = LayerPicture(picture);
    // Both old and new pictures draw only inside the slot rectangle; dirty accumulates until the
    // caller clears it.
    dirty += target.rect & bounds();
}

const LayerPicture& BreedCanvas::layer(std::string_view slot) const {
    const Item& found = item(slot);
    if (const auto* picture = std::get_if<LayerPicture>(&found.content))
        return *picture;
    unknownItem(slot, "a layer slot");
}

QRect BreedCanvas::titleLabelBox(std::string_view label) const {
    const Item& found = item(label);
    if (const auto* title = std::get_if<TitleLabel>(&found.content))
        return title->box();
    unknownItem(label, "a title label");
}

QRect BreedCanvas::itemRect(std::string_view name) const {
    return item(name).rect;
}

void BreedCanvas::compose(QImage& target, const QRegion& area) const {
    if (target.depth() != 32)
        throw std::invalid_argument("BreedCanvas::compose needs a 32-bit target");
    // Cutting to the canvas and the target keeps every row and column written below inside target.
    const QRegion clipped = area & (bounds() & target.rect());

    // Every piece of the area with the items meeting it, each cut to the piece. Pictures are
    // prepared here, lowest rank first, before anything is drawn.
    std::vector<Layer> layers;
    std::vector<std::size_t> pieceStarts; // layers of piece i: [pieceStarts[i], pieceStarts[i+1])
    for (const QRect& part : clipped) {
        pieceStarts.push_back(layers.size());
        for (const Item& each : items) {
            QRect cut = part & each.rect;
            if (const auto* title = std::get_if<TitleLabel>(&each.content)) {
                if (!cut.isEmpty())
                    layers.push_back({cut, each.rect.topLeft(), nullptr, title});
                continue;
            }
            const auto& picture = std::get<LayerPicture>(each.content);
            // A picture draws only where both the slot and its own size reach; the rest of the
            // slot falls to lower items or the background.
            cut &= QRect(each.rect.topLeft(), picture.size());
            if (cut.isEmpty())
                continue;
            if (const LayerPicture::DrawingForm* form = picture.drawingForm())
                layers.push_back({cut, each.rect.topLeft(), form, nullptr});
        }
    }
    pieceStarts.push_back(layers.size());

    uchar* const bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    RowCoverage coverage;
    std::vector<std::size_t> rowStarts;
    std::vector<const Layer*> onRows; // per row of the piece, the layers on it, topmost first
    for (std::size_t piece = 0; piece + 1 < pieceStarts.size(); ++piece) {
        // The region's rectangles come back in the same order as in the first loop, so piece i
        // matches pieceStarts[i].
        const QRect part = clipped.begin()[piece];
        const std::span<const Layer> mine(layers.data() + pieceStarts[piece],
                                          pieceStarts[piece + 1] - pieceStarts[piece]);
        // Counting sort by row; filling topmost first keeps each row's list in that order.
        rowStarts.assign(std::size_t(part.height()) + 1, 0);
        // Counts go one slot ahead: for 3 rows with layers on rows 0–1 and 1–2, counts 0,1,2,1 sum
        // to starts 0,1,3,4, so row 1 owns entries 1 and 2.
        for (const Layer& layer : mine)
            for (int y = layer.cut.top(); y <= layer.cut.bottom(); ++y)
                ++rowStarts[std::size_t(y - part.top()) + 1];
        for (std::size_t row = 1; row < rowStarts.size(); ++row)
            rowStarts[row] += rowStarts[row - 1];
        onRows.resize(rowStarts.back());
        std::vector<std::size_t> fill(rowStarts.begin(), rowStarts.end() - 1);
        // Walking the piece's layers from the highest rank down puts each row's topmost layer
        // first.
        for (auto layer = mine.rbegin(); layer != mine.rend(); ++layer)
            for (int y = layer->cut.top(); y <= layer->cut.bottom(); ++y)
                onRows[fill[std::size_t(y - part.top())]++] = &*layer;

        for (int y = part.top(); y <= part.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
            coverage.reset(part.left(), part.right() + 1);
            const std::size_t index = std::size_t(y - part.top());
            for (std::size_t i = rowStarts[index]; i < rowStarts[index + 1]; ++i) {
                drawRow(*onRows[i], y, row, coverage);
                // Once every column is written, lower layers would write nothing.
                if (coverage.isFull())
                    break;
            }
            // Columns no layer wrote get the frame and white background.
            coverage.forEachGap([&](int a, int b) { fillBackground(row, y, a, b); });
        }
    }
}

QImage BreedCanvas::composeAll() const {
    QImage image(bounds().size(), QImage::Format_RGB32);
    // A null image means its pixels could not be allocated.
    if (image.isNull())
        throw EOutOfResources();
    compose(image, bounds());
    return image;
}

} // namespace furloom
