#pragma once

class QWidget;

namespace furloom {

// Whether a modal box holds back input to widget. Qt holds back keys and clicks from the
// windows a modal box blocks, but not the calls of assistive tools.
[[nodiscard]] bool blockedByModal(const QWidget& widget);

// Whether an assistive tool may act on widget now. It may do what the keyboard can: nothing on
// a hidden or disabled control, nothing while a modal box is up.
[[nodiscard]] bool takesAssistiveInput(const QWidget* widget);

} // namespace furloom
