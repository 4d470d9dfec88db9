/*
 * Builds a canvas from one catalog page and composes its pictures and title labels. Each
 * layer-slot row becomes an item holding a LayerPicture fitted to the slot's rectangle. Each title
 * row becomes a TitleLabel that gets its face from the caption table. Items keep the page's
 * stacking order. Name lookups go through item() and slotItem(), which throw std::invalid_argument
 * for names that are not on the page. SetLayerPicture swaps a slot's picture and adds the slot to
 * the dirty region, which a caller can pass to compose() to paint the background and then the
 * items, bottom to top, inside the clipped area.
 */
#include "breedcanvas.h"

#include "defaultpictures.h"
#include "errors.h"
#include "systemcolours.h"

#include <QPainter>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace furloom {

namespace {

// A raised one-pixel frame on white. The shadow edges run the full length and so own the
// top-right and bottom-left corners.
void paintBackground(QPainter& painter, QSize frame) {
    const int w = frame.width();
    const int h = frame.height();
    const QColor highlight = QColor::fromRgb(SystemColours::BtnHighlight);
    const QColor shadow = QColor::fromRgb(SystemColours::BtnShadow);
    painter.fillRect(QRect(QPoint(0, 0), frame), Qt::white);
    // With a 393 by 409 frame, the highlight covers row 0 for x 0 to 391 and column 0 for y 0 to
    // 407; the shadow takes all of column 392 and row 408.
    painter.fillRect(QRect(0, 0, w - 1, 1), highlight);
    painter.fillRect(QRect(0, 0, 1, h - 1), highlight);
    painter.fillRect(QRect(w - 1, 0, 1, h), shadow);
    painter.fillRect(QRect(0, h - 1, w, 1), shadow);
}

// Marked noreturn so that layer() can end on this call without a return statement; the message
// reads, for example, "Image7 is not a layer slot of this canvas".
[[noreturn]] void unknownItem(std::string_view name, const char* what) {
    throw std::invalid_argument(std::string(name) + " is not " + what + " of this canvas");
}

} // namespace

BreedCanvas::BreedCanvas(const catalog::BreedPage& page) : BreedCanvas(page, defaultPicture) {}

// Only a pointer to page is kept, and every Item::name views that page's rows, so the page must
// outlive the canvas; the frame starts at the design size.
BreedCanvas::BreedCanvas(const catalog::BreedPage& page, const PictureSource& startPictures)
    : pageRow(&page), frame(designBounds()) {
    // Exactly one item is pushed per catalog row, so items keeps the page's order and an item's
    // index plus one is its rank.
    items.reserve(page.items.size());
    for (const catalog::CanvasItem& row : page.items) {
        if (row.kind == catalog::ItemKind::LayerSlot) {
            const QRect rect = catalog::toQRect(row.rect);
            items.push_back({row.name, rect, LayerPicture(startPictures(row.name), rect.size())});
            continue;
        }
        // A title row with no matching caption stops construction with std::logic_error;
        // catalog.cpp's compile-time checks require one caption per title row.
        const catalog::TitleCaption* caption = catalog::findCaption(row.name);
        if (!caption)
            throw std::logic_error("title label " + std::string(row.name) + " has no caption");
        TitleLabel label(*caption, catalog::toQRect(row.rect).topLeft());
        // The braced list is evaluated left to right, so label.box() is read before label is moved
        // into the item; a title's rect is its measured box, not the catalog rectangle.
        items.push_back({row.name, label.box(), std::move(label)});
    }
}

void BreedCanvas::resize(QSize size) {
    // Each dimension is raised to at least the design size: resize(300x500) gives 393x500, and the
    // top-left stays at 0,0.
    frame.setSize(size.expandedTo(designBounds().size()));
}

const BreedCanvas::Item& BreedCanvas::item(std::string_view name) const {
    auto it = std::ranges::find(items, name, &Item::name);
    if (it == items.end())
        unknownItem(name, "an item");
    return *it;
}

BreedCanvas::Item& BreedCanvas::slotItem(std::string_view slot) {
    auto it = std::ranges::find(items, slot, &Item::name);
    // A title label's name is rejected here too, so only layer slots can take a new picture.
    if (it == items.end() || std::holds_alternative<TitleLabel>(it->content))
        unknownItem(slot, "a layer slot");
    return *it;
}

void BreedCanvas::SetLayerPicture(std::string_view slot, const Bitmap& picture) {
    Item& target = slotItem(slot);
    target.content = LayerPicture(picture, target.rect.size());
    // The slot rectangle is cut to the canvas bounds before it is marked, so nothing outside the
    // frame becomes dirty.
    dirty += target.rect & bounds();
}

const LayerPicture& BreedCanvas::layer(std::string_view slot) const {
    if (const auto* found = std::get_if<LayerPicture>(&item(slot).content))
        return *found;
    unknownItem(slot, "a layer slot");
}

QRect BreedCanvas::itemRect(std::string_view name) const {
    return item(name).rect;
}

void BreedCanvas::compose(QImage& target, const QRegion& area) const {
    if (target.depth() != 32)
        throw std::invalid_argument("BreedCanvas::compose needs a 32-bit target");
    // Clipping is to the requested area, the canvas bounds and the target image at once, so an
    // area outside either one draws nothing.
    const QRegion clipped = area & (bounds() & target.rect());
    if (clipped.isEmpty())
        return;
    QPainter painter(&target);
    painter.setClipRegion(clipped);
    paintBackground(painter, frame.size());
    // From the lowest up. When a picture cannot be drawn the error leaves the items below it
    // drawn, as a painter stopped there would have left them.
    for (const Item& each : items) {
        if (!clipped.intersects(each.rect))
            continue;
        if (const auto* title = std::get_if<TitleLabel>(&each.content)) {
            painter.drawImage(title->box().topLeft(), title->rendered());
            continue;
        }
        // Only a picture that shows in the area is made ready for drawing.
        const auto& shown = std::get<LayerPicture>(each.content);
        // A slot's picture can be smaller than its rectangle, so the test is repeated against the
        // picture's own extent before drawingForm() is asked for.
        if (!clipped.intersects(QRect(each.rect.topLeft(), shown.size())))
            continue;
        // A null drawing form draws nothing for this item, and the loop goes on with the items
        // above it.
        if (const QImage* form = shown.drawingForm())
            painter.drawImage(each.rect.topLeft(), *form);
    }
}

QImage BreedCanvas::composeAll() const {
    // Format_RGB32 has depth 32, so compose's depth check passes; a null image means the
    // allocation failed.
    QImage image(bounds().size(), QImage::Format_RGB32);
    if (image.isNull())
        throw EOutOfResources();
    compose(image, bounds());
    return image;
}

} // namespace furloom
