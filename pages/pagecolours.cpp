/*
 * Gives a page the button-face background and window-text colour, and makes it fill its background
 * so that the Window colour is actually painted.
 */
#include "pagecolours.h"

#include "systemcolours.h"

#include <QWidget>

namespace furloom {

void usePageColours(QWidget& page) {
    QPalette colours = page.palette();
    colours.setColor(QPalette::Window, QColor::fromRgb(SystemColours::BtnFace));
    colours.setColor(QPalette::WindowText, QColor::fromRgb(SystemColours::WindowText));
    page.setPalette(colours);
    page.setAutoFillBackground(true);
}

} // namespace furloom
