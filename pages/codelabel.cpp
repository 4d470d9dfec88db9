/*
 * Builds the line of codes under one row of swatches and keeps every code under its square
 * whatever the font. The constructor joins the row's codes with its runs of spaces and notes where
 * each code starts in that caption and which swatch column it belongs to. place() measures each
 * code in the current font: if every code lands inside its scaled square, the caption's own
 * spacing is kept; otherwise each code is centred under its square. paintEvent then draws only the
 * codes, at the offsets place() computed.
 */
#include "codelabel.h"

#include "ansitext.h"
#include "layoutscale.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace furloom {

CodeLabel::CodeLabel(const chart::CodeRow& row, chart::CodeList list, double scale, QWidget* parent)
    : QLabel(parent), designTopLeft(row.left, row.top), scale(scale) {
    const auto names = catalog::codes(list);
    const auto swatches = catalog::swatches(list);
    QString caption;
    for (std::size_t i = 0; i < row.count(); ++i) {
        if (i > 0)
            caption += QString(row.spaces[i - 1], QLatin1Char(' '));
        const QString code = fromLatin1(names[row.first + i]);
        // start is the caption's length before the code is appended. For example, with codes 15
        // and 25 and a run of 7 spaces, 15 starts at 0 and 25 starts at 9.
        codes.append({caption.size(), code.size(), swatches[row.first + i].left});
        caption += code;
    }
    setObjectName(fromLatin1(row.label));
    setTextFormat(Qt::PlainText);
    setText(caption);
    setAutoFillBackground(true);
    setProperty(PlacesItself, true);
    place();
}

void CodeLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // Code widths depend on the font, so a new font must re-run place().
    if (event->type() == QEvent::FontChange)
        place();
}

void CodeLabel::place() {
    const int square = chart::swatchPictureSize(scale);
    const QFontMetrics metrics = fontMetrics();
    const QString caption = text();
    int left = scaledLength(designTopLeft.x(), scale);
    int right = left + metrics.horizontalAdvance(caption);

    bool captionFits = true;
    for (Code& code : codes) {
        const int column = scaledLength(code.designColumn, scale);
        code.width = metrics.horizontalAdvance(caption.mid(code.start, code.length));
        code.x = left + metrics.horizontalAdvance(caption.left(code.start));
        captionFits = captionFits && code.x >= column && code.x + code.width <= column + square;
    }
    // Centring example: a 23-pixel square and an 11-pixel code give x = column + 6.
    if (!captionFits) {
        // Only as wide as the codes, so that a wide font does not cover the box's frame.
        left = std::numeric_limits<int>::max();
        right = std::numeric_limits<int>::min();
        for (Code& code : codes) {
            code.x = scaledLength(code.designColumn, scale) + (square - code.width) / 2;
            left = std::min(left, code.x);
            right = std::max(right, code.x + code.width);
        }
    }
    // The offsets were computed in the box's coordinates; paintEvent draws in the label's own
    // coordinates.
    for (Code& code : codes)
        code.x -= left;
    // The label is never shorter than the scaled design height, nor shorter than the font's line.
    const int height = std::max(scaledLength(chart::CodeLabelHeight, scale), metrics.height());
    setGeometry(left, scaledLength(designTopLeft.y(), scale), right - left, height);
    update();
}

// QLabel's painting is not called, so the caption's spaces never show. Each code is drawn at its
// own x, over the background that auto-fill paints.
void CodeLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const int baseline = fontMetrics().ascent();
    const QString caption = text();
    for (const Code& code : codes)
        painter.drawText(code.x, baseline, caption.mid(code.start, code.length));
}

} // namespace furloom
