#include "pagecolours.h"

#include "classicstyle.h"

#include <QWidget>

namespace furloom {

void usePageColours(QWidget& page) {
    // The etched frames and sunken borders are drawn in its highlight and shadow.
    page.setPalette(classicPalette());
    page.setAutoFillBackground(true);
}

} // namespace furloom
