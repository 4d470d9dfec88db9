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
    // Supplies the picture a slot starts with. It is asked only when that picture is first
    // needed (to compose, or by layer()), and never for a slot that got a picture before:
    // a render that replaces most slots decodes no built-in picture for them.
    using PictureSource = std::function<Bitmap(std::string_view slot)>;

    // Slots start with their built-in pictures; title labels are measured and rendered now.
    explicit BreedCanvas(const catalog::BreedPage& page);
    BreedCanvas(const catalog::BreedPage& page, const PictureSource& startPictures);

    [[nodiscard]] const catalog::BreedPage& page() const { return *pageRow; }
    [[nodiscard]] static QRect designBounds() {
        return QRect(0, 0, catalog::CanvasWidth, catalog::CanvasHeight);
    }
    [[nodiscard]] QRect bounds() const { return frame; }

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

    // The measured box of a title label, which may reach past the canvas.
    [[nodiscard]] QRect titleLabelBox(std::string_view label) const;
    // The rectangle an item covers: a slot's catalog rectangle or a label's measured box.
    [[nodiscard]] QRect itemRect(std::string_view name) const;

private:
    // A slot whose start picture has not been asked for yet.
    struct StartPicture {};
    struct Item {
        std::string_view name;
        QRect rect;
        // Mutable: a start picture is fetched by the first reader, which may be const.
        mutable std::variant<StartPicture, LayerPicture, TitleLabel> content;
    };
    // What one item puts on the canvas in the composition under way, looked up once before
    // the rows are walked.
    struct Ink {
        QRect drawn; // the item's pixels, in canvas coordinates; empty: nothing to draw
        const LayerPicture::DrawingForm* form = nullptr; // a layer's packed rows
        const uchar* bits = nullptr;                     // or a title label's box, opaque all over
        qsizetype stride = 0;
        // Where the layer's last band left off: the bands of a part come in order, and the
        // next one goes on from here without a look into the row index.
        int nextRow = -1;
        const std::uint32_t* nextRecord = nullptr;
    };
    [[nodiscard]] const Item& item(std::string_view name) const;
    [[nodiscard]] Item& slotItem(std::string_view slot);
    // The slot's picture, its start picture fetched first when it is still to come; nullptr
    // for a title label.
    const LayerPicture* picture(const Item& slot) const;
    // Fetches the start picture and builds the drawing form only when the item shows in area.
    [[nodiscard]] Ink inkFor(const Item& each, const QRegion& area) const;
    void composeBand(QImage& target, const QRect& part, int band) const;

    const catalog::BreedPage* pageRow;
    PictureSource pictureSource;
    QRect frame;
    std::vector<Item> items; // stacking order, rank 1 first
    // The canvas is composed in bands of BandRows rows. For each band, the indices of the
    // items whose rectangles meet it, in stacking order: bandItems[bandStarts[b]] up to
    // bandItems[bandStarts[b + 1]].
    static constexpr int BandRows = 16;
    std::vector<int> bandItems;
    std::vector<std::size_t> bandStarts;
    // Scratch of compose(), one per item, kept so that composing allocates nothing.
    mutable std::vector<Ink> inks;
    QRegion dirty;
};

} // namespace furloom
