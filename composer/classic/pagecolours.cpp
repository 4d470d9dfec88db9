#include "pagecolours.h"

#include "systemcolours.h"

#include <QWidget>

namespace furloom {

void usePageColours(QWidget& page) {
    QPalette colours = page.palette();
    colours.setColor(QPalette::Window, QColor::fromRgb(SystemColours::BtnFace));
    colours.setColor(QPalette::WindowText, QColor::fromRgb(SystemColours::WindowText));
    // The etched frames and sunken borders are drawn in these two.
    colours.setColor(QPalette::Light, QColor::fromRgb(SystemColours::BtnHighlight));
    colours.setColor(QPalette::Dark, QColor::fromRgb(SystemColours::BtnShadow));
    page.setPalette(colours);
    page.setAutoFillBackground(true);
}

} // namespace furloom
