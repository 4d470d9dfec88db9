#include "swatchcontrol.h"

#include "chartpagelayout.h"
#include "layoutscale.h"

#include <QPainter>

namespace furloom {

SwatchControl::SwatchControl(QColor colour, const QString& code, QWidget* parent)
    : QWidget(parent), fill(colour), codeText(code) {
    resize(chart::SwatchControlSize, chart::SwatchControlSize);
}

void SwatchControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int side = chart::swatchPictureSize(layoutScale());
    painter.fillRect(0, 0, side, side, fill);
}

} // namespace furloom
