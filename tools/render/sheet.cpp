/*
 * Lays out and paints a sheet of tiles in a grid, each with a caption below. sheetCaptions
 * compares every recipe's part codes with the first recipe's. drawSheet wraps each caption to the
 * tile width and sizes every caption box for the tallest one. SheetLayout then places the cells
 * row by row, and each picture is requested and drawn one at a time.
 */
#include "sheet.h"

#include "ansitext.h"
#include "systemcolours.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace furloom::render {

namespace {

QString captionItem(const Recipe& recipe, std::size_t part) {
    // The same index picks both the page's selector key and the recipe's code, so selectors and
    // parts must share an order.
    return fromLatin1(recipe.page->selectors[part].partKey) + u'=' + recipe.parts[part].code;
}

} // namespace

std::vector<QStringList> sheetCaptions(const std::vector<Recipe>& recipes) {
    std::vector<QStringList> captions(recipes.size());
    if (recipes.empty())
        return captions;
    const Recipe& first = recipes.front();
    std::vector<bool> variesSomewhere(first.parts.size(), false);
    // Tile 0 is the reference. Every recipe needs at least as many parts as the first. With codes
    // A,B / A,C / D,B, tile 1 gets part 1, tile 2 gets part 0, and tile 0 gets both.
    for (std::size_t tile = 1; tile < recipes.size(); ++tile) {
        for (std::size_t part = 0; part < first.parts.size(); ++part) {
            if (recipes[tile].parts[part].code == first.parts[part].code)
                continue;
            captions[tile] << captionItem(recipes[tile], part);
            variesSomewhere[part] = true;
        }
    }
    // The first caption is filled only after every tile has been compared, because only then is it
    // known which parts vary.
    for (std::size_t part = 0; part < first.parts.size(); ++part)
        if (variesSomewhere[part])
            captions[0] << captionItem(first, part);
    return captions;
}

int squareColumns(int count) {
    int columns = 1;
    // For count 5 this tries 1 and 2 and stops at 3; a count of 0 or 1 gives 1.
    while (columns * columns < count)
        ++columns;
    return columns;
}

QStringList wrappedCaption(const QStringList& items, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString line;
    for (const QString& item : items) {
        const QString longer = line.isEmpty() ? item : line + u' ' + item;
        // An item wider than width still goes whole onto its own line, because a line that is
        // empty always takes the item.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = item;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

SheetLayout::SheetLayout(int count, int columns, QSize tile, int captionHeight)
    : tiles(count), columns(std::clamp(columns, 1, std::max(count, 1))), tile(tile),
      captionHeight(captionHeight) {}

QSize SheetLayout::size() const {
    // This is ceiling division: 5 tiles in 3 columns give 2 rows.
    const int rows = (tiles + columns - 1) / columns;
    const int cellWidth = tile.width() + Gap;
    const int cellHeight = tile.height() + CaptionGap + captionHeight + Gap;
    // The gap after the last column and the last row is removed, leaving only the margin.
    return QSize(2 * Margin + columns * cellWidth - Gap, 2 * Margin + rows * cellHeight - Gap);
}

QRect SheetLayout::tileRect(int index) const {
    const int column = index % columns;
    const int row = index / columns;
    const int left = Margin + column * (tile.width() + Gap);
    const int top = Margin + row * (tile.height() + CaptionGap + captionHeight + Gap);
    return QRect(QPoint(left, top), tile);
}

QRect SheetLayout::captionRect(int index) const {
    const QRect above = tileRect(index);
    // QRect::bottom() is top + height - 1, so the +1 starts the caption just below the tile.
    return QRect(above.left(), above.bottom() + 1 + CaptionGap, above.width(), captionHeight);
}

QImage drawSheet(const std::vector<QStringList>& captions, QSize tileSize, int columns,
                 const QFont& font, const TilePicture& pictureOf) {
    const QFontMetrics metrics(font);
    std::vector<QStringList> lines;
    // Starting at 1 reserves one caption line even when every caption is empty.
    qsizetype mostLines = 1;
    for (const QStringList& caption : captions) {
        lines.push_back(wrappedCaption(caption, metrics, tileSize.width()));
        mostLines = std::max(mostLines, lines.back().size());
    }
    const SheetLayout layout(int(captions.size()), columns, tileSize,
                             int(mostLines) * metrics.lineSpacing());

    QImage sheet(layout.size(), QImage::Format_RGB32);
    sheet.fill(SystemColours::BtnFace);
    QPainter painter(&sheet);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(SystemColours::WindowText));
    for (int i = 0; i < layout.count(); ++i) {
        const QImage picture = pictureOf(i);
        // Source mode copies the picture's pixels as they are instead of blending them onto the
        // button face. SourceOver is restored afterwards so the text blends.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(layout.tileRect(i).topLeft(), picture);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        const QRect box = layout.captionRect(i);
        // drawText places text on its baseline, so adding the ascent puts the top of the first
        // line at the box's top.
        int baseline = box.top() + metrics.ascent();
        for (const QString& line : lines[std::size_t(i)]) {
            painter.drawText(box.left(), baseline, line);
            baseline += metrics.lineSpacing();
        }
    }
    return sheet;
}

} // namespace furloom::render
