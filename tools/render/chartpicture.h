#pragma once

#include <QImage>

namespace furloom::render {

// The "Colors" box of the colour chart page, drawn by the page itself: every fur and eye code
// under its swatch, as the window shows them. Needs a QApplication.
[[nodiscard]] QImage colourChartPicture();

} // namespace furloom::render
