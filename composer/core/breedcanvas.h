#pragma once

#include "bitmap.h"
#include "catalog.h"
#include "layerpicture.h"
#include "titlelabel.h"

#include <QImage>
#include <QRect>
#include <QRegion>

#include <functional>
#include <string_view>
#include <variant>
#include <vector>

namespace furloom {

// One breed's canvas without a window: its items in stacking order, the pictures in its
// slots and the area that must be composed again. Everything visible on the canvas comes
// out of compose().
class BreedCanvas {
public:
    // Supplies the picture a slot starts with.
    using PictureSource = std::function<Bitmap(std::string_view slot)>;

    // Slots start with their built-in pictures, or those of startPictures; title labels are
    // measured and rendered now.
    explicit BreedCanvas(const catalog::BreedPage& page);
    BreedCanvas(const catalog::BreedPage& page, const PictureSource& startPictures);

    [[nodiscard]] const catalog::BreedPage& page() const { return *pageRow; }
    [[nodiscard]] static QRect designBounds() {
        return QRect(0, 0, catalog::CanvasWidth, catalog::CanvasHeight);
    }
    [[nodiscard]] QRect bounds() const { return frame; }
    // Makes the canvas size pixels large, never less than its design size. The frame and
    // background follow its new edge; every item keeps its place. Marks nothing.
    void resize(QSize size);

    // Gives the slot its own copy of the part of picture that it can show (later changes to
    // picture do not reach it) and marks the whole slot for composing. Draws nothing. Throws
    // std::invalid_argument for a name that is not a slot of this canvas.
    void SetLayerPicture(std::string_view slot, const Bitmap& picture);
    [[nodiscard]] const LayerPicture& layer(std::string_view slot) const;

    [[nodiscard]] QRegion dirtyRegion() const { return dirty; }
    void clearDirty() { dirty = QRegion(); }

    // Composes area of the canvas into target, a 32-bit image in canvas coordinates: frame
    // and background, then every item meeting area from the lowest rank up, each cut to its
    // own rectangle and to area. Pixels outside area are left alone. Throws EOutOfResources
    // when a picture's drawing form cannot be built; the area then shows only the items
    // below that picture.
    void compose(QImage& target, const QRegion& area) const;
    [[nodiscard]] QImage composeAll() const;

    // The rectangle an item covers: a slot's catalog rectangle or a label's measured box, which
    // may reach past the canvas.
    [[nodiscard]] QRect itemRect(std::string_view name) const;

private:
    struct Item {
        std::string_view name;
        QRect rect;
        std::variant<LayerPicture, TitleLabel> content;
    };
    [[nodiscard]] const Item& item(std::string_view name) const;
    [[nodiscard]] Item& slotItem(std::string_view slot);

    const catalog::BreedPage* pageRow;
    QRect frame;
    std::vector<Item> items; // stacking order, rank 1 first
    QRegion dirty;
};

} // namespace furloom
