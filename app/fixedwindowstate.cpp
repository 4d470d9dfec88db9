#include "fixedwindowstate.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace furloom {

void keepNormalState(QWidget& window, const QEvent& event, bool mayMinimise) {
    if (event.type() != QEvent::WindowStateChange)
        return;
    Qt::WindowStates refused = Qt::WindowMaximized | Qt::WindowFullScreen;
    // A Wayland client cannot restore itself from minimised, and weston offers no list of
    // windows to do it from.
    if (!mayMinimise || QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        refused |= Qt::WindowMinimized;
    if (window.windowState() & refused)
        window.setWindowState(window.windowState() & ~refused);
}

} // namespace furloom
