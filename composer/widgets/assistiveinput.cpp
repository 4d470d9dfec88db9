#include "assistiveinput.h"

#include <QApplication>
#include <QWidget>

namespace furloom {

bool blockedByModal(const QWidget& widget) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != widget.window();
}

bool takesAssistiveInput(const QWidget* widget) {
    // A hidden page's controls are neither visible nor reachable by the keyboard or the mouse.
    return widget && widget->isVisible() && widget->isEnabled() && !blockedByModal(*widget);
}

} // namespace furloom
