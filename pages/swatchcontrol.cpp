#include "swatchcontrol.h"

#include "chartpagelayout.h"

#include <QPainter>

namespace furloom {

SwatchControl::SwatchControl(QColor colour, QWidget* parent) : QWidget(parent), fill(colour) {
    resize(chart::SwatchControlSize, chart::SwatchControlSize);
}

void SwatchControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(0, 0, chart::SwatchPictureSize, chart::SwatchPictureSize, fill);
}

} // namespace furloom
