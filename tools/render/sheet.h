#pragma once

#include "recipe.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QStringList>

#include <functional>
#include <vector>

// A litter sheet: compositions side by side in a grid, each with a caption underneath that
// says how it differs from the first.
namespace furloom::render {

// Each tile's caption as "PARTKEY=CODE" items: the parts in which it differs from the first
// tile. The first tile names its own codes of every part that differs anywhere on the sheet,
// so that the others can be read against it.
[[nodiscard]] std::vector<QStringList> sheetCaptions(const std::vector<Recipe>& recipes);

// As square as possible: the fewest columns whose square holds every tile.
[[nodiscard]] int squareColumns(int count);

// Breaks caption items into lines no wider than width; an item is never split.
[[nodiscard]] QStringList wrappedCaption(const QStringList& items, const QFontMetrics& metrics,
                                         int width);

// Where everything stands. Every tile has the same size; every caption gets the lines of the
// longest one, so that the rows line up.
class SheetLayout {
public:
    static constexpr int Margin = 8;
    static constexpr int Gap = 12;
    static constexpr int CaptionGap = 4;

    SheetLayout(int count, int columns, QSize tile, int captionHeight);

    [[nodiscard]] int count() const { return tiles; }
    [[nodiscard]] QSize size() const;
    [[nodiscard]] QRect tileRect(int index) const;
    [[nodiscard]] QRect captionRect(int index) const;

private:
    int tiles;
    int columns;
    QSize tile;
    int captionHeight;
};

// The picture of tile index, made when the sheet is ready for it, so that the sheet never
// holds more than one tile besides itself.
using TilePicture = std::function<QImage(int index)>;

// The sheet with every tile's picture at its place, unchanged, and the tile's caption in font
// (the window's font) below, on the window's button face. Every picture must have tileSize.
[[nodiscard]] QImage drawSheet(const std::vector<QStringList>& captions, QSize tileSize,
                               int columns, const QFont& font, const TilePicture& pictureOf);

} // namespace furloom::render
