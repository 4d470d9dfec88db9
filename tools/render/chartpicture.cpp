/*
 * Builds the colour chart page with the window font, finds its colours box by object name and
 * grabs that widget as an RGB32 image.
 */
#include "chartpicture.h"

#include "ansitext.h"
#include "chartpagelayout.h"
#include "colourchartpage.h"
#include "windowfont.h"

namespace furloom::render {

QImage colourChartPicture() {
    ColourChartPage page;
    page.setFont(windowFont());
    auto* colours = page.findChild<QWidget*>(fromLatin1(chart::ColourBoxName));
    return colours->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace furloom::render
