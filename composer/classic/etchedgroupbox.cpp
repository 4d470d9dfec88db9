/*
 * Paints a group box as an etched rectangle with a gap cut for its caption, and draws the caption
 * text itself instead of using QGroupBox's own painting.
 */
#include "etchedgroupbox.h"

#include <QPainter>
#include <qdrawutil.h>

namespace furloom {

namespace {

constexpr int CaptionIndent = 8;

} // namespace

EtchedGroupBox::EtchedGroupBox(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent) {}

void EtchedGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QString caption = title();
    // The gap in the frame is one blank wider than the caption.
    const QRect captionRect(
        CaptionIndent, 0,
        caption.isEmpty() ? 0 : metrics.horizontalAdvance(caption + QLatin1Char(' ')),
        metrics.height());
    // The top edge sits half a line down, for example 6 for a 13-pixel line, so it crosses the
    // caption's middle.
    const int edge = metrics.height() / 2;

    painter.save();
    // Clipping out the caption rectangle leaves the gap; an empty caption gives a zero-width
    // rectangle and clips out nothing.
    painter.setClipRegion(QRegion(rect()) - QRegion(captionRect));
    qDrawShadeRect(&painter, QRect(0, edge, width(), height() - edge), palette(), true, 1, 0);
    painter.restore();

    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
}

} // namespace furloom
