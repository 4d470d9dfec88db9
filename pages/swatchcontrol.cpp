/*
 * Paints a square of the given side in its colour at the top-left of a fixed 25 x 25 control.
 * Nothing else is painted, so the parent's background fills the rest.
 */
#include "swatchcontrol.h"

#include "chartpagelayout.h"

#include <QPainter>

namespace furloom {

SwatchControl::SwatchControl(QColor colour, const QString& code, int side, QWidget* parent)
    : QWidget(parent), fill(colour), codeText(code), side(side) {
    resize(chart::SwatchControlSize, chart::SwatchControlSize);
}

void SwatchControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(0, 0, side, side, fill);
}

} // namespace furloom
