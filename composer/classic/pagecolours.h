#pragma once

class QWidget;

namespace furloom {

// Paints a page in the desktop's button-face colour with window-text writing; its children
// inherit both.
void usePageColours(QWidget& page);

} // namespace furloom
