#include "breedcanvas.h"

#include "defaultpictures.h"
#include "errors.h"
#include "systemcolours.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

namespace furloom {

namespace {

// The background of columns [left, right) of rows [top, top + rows): a raised one-pixel frame
// on white. The shadow edges run the full length and so own the top-right and bottom-left
// corners.
void fillBackground(uchar* bits, qsizetype stride, QSize frame, int left, int right, int top,
                    int rows) {
    const int w = frame.width();
    const int h = frame.height();
    uchar* const first = bits + top * stride;
    // White is every byte 0xff: one fill for a whole band when it spans the rows.
    if (left == 0 && right * 4 == stride)
        std::memset(first, 0xff, std::size_t(rows * stride));
    else
        for (int r = 0; r < rows; ++r)
            std::memset(first + r * stride + left * 4, 0xff, std::size_t(right - left) * 4);
    for (int y = top; y < top + rows; ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
        if (y == 0 || y == h - 1)
            std::fill(row + left, row + right,
                      y == 0 ? SystemColours::BtnHighlight : SystemColours::BtnShadow);
        if (left == 0 && y != h - 1)
            row[0] = SystemColours::BtnHighlight;
        if (right == w)
            row[w - 1] = SystemColours::BtnShadow;
    }
}

[[noreturn]] void unknownItem(std::string_view name, const char* what) {
    throw std::invalid_argument(std::string(name) + " is not " + what + " of this canvas");
}

} // namespace

BreedCanvas::BreedCanvas(const catalog::BreedPage& page) : BreedCanvas(page, defaultPicture) {}

BreedCanvas::BreedCanvas(const catalog::BreedPage& page, const PictureSource& startPictures)
    : pageRow(&page), pictureSource(startPictures), frame(designBounds()) {
    items.reserve(page.items.size());
    for (const catalog::CanvasItem& row : page.items) {
        if (row.kind == catalog::ItemKind::LayerSlot) {
            items.push_back({row.name, catalog::toQRect(row.rect), StartPicture{}});
            continue;
        }
        const catalog::TitleCaption* caption = catalog::findCaption(row.name);
        if (!caption)
            throw std::logic_error("title label " + std::string(row.name) + " has no caption");
        TitleLabel label(*caption, catalog::toQRect(row.rect).topLeft());
        items.push_back({row.name, label.box(), std::move(label)});
    }
    inks.resize(items.size());
    const int bands = (frame.height() + BandRows - 1) / BandRows;
    bandStarts.reserve(std::size_t(bands) + 1);
    for (int band = 0; band < bands; ++band) {
        bandStarts.push_back(bandItems.size());
        const int top = band * BandRows;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].rect.top() < top + BandRows && top <= items[i].rect.bottom())
                bandItems.push_back(int(i));
    }
    bandStarts.push_back(bandItems.size());
}

const BreedCanvas::Item& BreedCanvas::item(std::string_view name) const {
    auto it = std::ranges::find(items, name, &Item::name);
    if (it == items.end())
        unknownItem(name, "an item");
    return *it;
}

BreedCanvas::Item& BreedCanvas::slotItem(std::string_view slot) {
    auto it = std::ranges::find(items, slot, &Item::name);
    if (it == items.end() || std::holds_alternative<TitleLabel>(it->content))
        unknownItem(slot, "a layer slot");
    return *it;
}

const LayerPicture* BreedCanvas::picture(const Item& slot) const {
    if (std::holds_alternative<StartPicture>(slot.content))
        slot.content = LayerPicture(pictureSource(slot.name), slot.rect.size());
    return std::get_if<LayerPicture>(&slot.content);
}

void BreedCanvas::SetLayerPicture(std::string_view slot, const Bitmap& picture) {
    Item& target = slotItem(slot);
    target.content = LayerPicture(picture, target.rect.size());
    dirty += target.rect & bounds();
}

const LayerPicture& BreedCanvas::layer(std::string_view slot) const {
    if (const LayerPicture* found = picture(item(slot)))
        return *found;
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

BreedCanvas::Ink BreedCanvas::inkFor(const Item& each, const QRegion& area) const {
    if (!area.intersects(each.rect))
        return {};
    if (const auto* title = std::get_if<TitleLabel>(&each.content)) {
        const QImage& image = title->rendered();
        return {title->box(), nullptr, image.constBits(), image.bytesPerLine()};
    }
    const LayerPicture* shown = picture(each);
    const QRect drawn(each.rect.topLeft(), shown->size());
    if (drawn.isEmpty() || !area.intersects(drawn))
        return {};
    const LayerPicture::DrawingForm* form = shown->drawingForm();
    if (!form)
        return {};
    return {drawn, form, nullptr, 0};
}

// A band of rows is small enough to stay in the cache while its background is filled and
// every item meeting it is drawn over that from the lowest up: each pixel goes out to memory
// once, however often it is drawn over.
void BreedCanvas::composeBand(QImage& target, const QRect& part, int band) const {
    const int top = std::max(part.top(), band * BandRows);
    const int bottom = std::min(part.bottom(), (band + 1) * BandRows - 1);
    const int left = part.left();
    const int right = part.right() + 1;
    uchar* const bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    fillBackground(bits, stride, frame.size(), left, right, top, bottom - top + 1);
    const std::size_t last = bandStarts[std::size_t(band) + 1];
    for (std::size_t i = bandStarts[std::size_t(band)]; i < last; ++i) {
        Ink& ink = inks[std::size_t(bandItems[i])];
        const int x = ink.drawn.left();
        // Picture columns [from, to) and canvas rows [y0, y1] of the item in this band.
        const int from = std::max(left - x, 0);
        const int to = std::min(right - x, ink.drawn.width());
        const int y0 = std::max(top, ink.drawn.top());
        const int y1 = std::min(bottom, ink.drawn.bottom());
        if (from >= to || y0 > y1)
            continue;
        if (!ink.form) {
            for (int y = y0; y <= y1; ++y)
                std::memcpy(bits + y * stride + (x + from) * 4,
                            ink.bits + (y - ink.drawn.top()) * ink.stride + from * 4,
                            std::size_t(to - from) * 4);
            continue;
        }
        const LayerPicture::DrawingForm& form = *ink.form;
        const int first = y0 - ink.drawn.top();
        const int end = y1 + 1 - ink.drawn.top();
        const std::uint32_t* record = first == ink.nextRow ? ink.nextRecord : form.row(first);
        auto* row = reinterpret_cast<QRgb*>(bits + y0 * stride) + x;
        for (int py = first; py < end; ++py, row += stride / 4) {
            const std::uint32_t runs = record[0];
            const std::uint32_t* columns = record + 1;
            const QRgb* pixels = columns + 2 * runs;
            for (std::uint32_t k = 0; k < runs; ++k) {
                const int begin = int(columns[2 * k]);
                const int stop = int(columns[2 * k + 1]);
                const int b = std::max(begin, from);
                const int e = std::min(stop, to);
                if (b < e)
                    std::memcpy(row + b, pixels + (b - begin), std::size_t(e - b) * 4);
                pixels += stop - begin;
            }
            record = pixels; // a row's record ends where the next one begins
        }
        ink.nextRow = end;
        ink.nextRecord = record;
    }
}

void BreedCanvas::compose(QImage& target, const QRegion& area) const {
    if (target.depth() != 32)
        throw std::invalid_argument("BreedCanvas::compose needs a 32-bit target");
    const QRegion clipped = area & (bounds() & target.rect());
    // The items are inked from the lowest up, so that start pictures are fetched and drawing
    // forms built in stacking order. When that fails the area still gets the items below the
    // failing one, as a painter stopped there would have left it.
    std::exception_ptr failure;
    std::size_t inked = 0;
    try {
        for (; inked < items.size(); ++inked)
            inks[inked] = inkFor(items[inked], clipped);
    } catch (...) {
        failure = std::current_exception();
        std::fill(inks.begin() + std::ptrdiff_t(inked), inks.end(), Ink{});
    }
    for (const QRect& part : clipped)
        for (int band = part.top() / BandRows; band <= part.bottom() / BandRows; ++band)
            composeBand(target, part, band);
    if (failure)
        std::rethrow_exception(failure);
}

QImage BreedCanvas::composeAll() const {
    QImage image(bounds().size(), QImage::Format_RGB32);
    if (image.isNull())
        throw EOutOfResources();
    compose(image, bounds());
    return image;
}

} // namespace furloom
