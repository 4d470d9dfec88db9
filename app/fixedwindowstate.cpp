#include "fixedwindowstate.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace furloom {

namespace {

constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

FixedWindowState::FixedWindowState(QWidget* watched, Minimising minimising)
    : QObject(watched), window(watched), mayMinimise(minimising == Minimising::Allowed),
      wayland(QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    window->installEventFilter(this);
}

bool FixedWindowState::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window && event->type() == QEvent::Show && wayland && !watchingNativeWindow) {
        // Qt's title bar asks for the state through the native window, which says so at once;
        // the widget hears of it only after the compositor may have answered.
        watchingNativeWindow = true;
        connect(window->windowHandle(), &QWindow::windowStateChanged, this,
                [this](Qt::WindowState state) {
                    if (state & Qt::WindowMaximized)
                        giveUpFixedSize();
                });
    }
    if (watched == window && event->type() == QEvent::WindowStateChange)
        stateChanged();
    else if (watched == window && event->type() == QEvent::Resize)
        resized();
    return false;
}

void FixedWindowState::stateChanged() {
    const Qt::WindowStates state = window->windowState();
    if ((state & Qt::WindowMinimized) && !mayMinimise) {
        // Given back, it takes the keyboard too, or nothing of the program would answer it.
        window->setWindowState(state & ~Qt::WindowMinimized);
        window->activateWindow();
        return;
    }
    if (!(state & Enlarged)) {
        // The compositor gave the state up itself: fixed again, at whatever size it came back.
        // Given up at the window's own request, the compositor has yet to answer, and the
        // window keeps the maximised size until it has.
        if (!fixedSize.isEmpty() && !unmaximiseAsked)
            restoreFixedSize();
        return;
    }
    // A full-screen window may be smaller than the screen, so it keeps its size everywhere. A
    // maximised one may not on Wayland: Qt asks the compositor only for what differs from the
    // state it last applied, so the request to unmaximise waits until the compositor's
    // maximised size has been taken.
    if (!wayland || !(state & Qt::WindowMaximized))
        window->setWindowState(state & ~Enlarged);
    else
        giveUpFixedSize();
}

void FixedWindowState::giveUpFixedSize() {
    if (!fixedSize.isEmpty())
        return;
    fixedSize = window->size();
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void FixedWindowState::restoreFixedSize() {
    unmaximiseAsked = false;
    window->setFixedSize(std::exchange(fixedSize, QSize()));
}

void FixedWindowState::resized() {
    if (!fixedSize.isEmpty()) {
        if ((window->windowState() & Qt::WindowMaximized) && window->size() != fixedSize)
            QMetaObject::invokeMethod(
                window,
                [this] {
                    unmaximiseAsked = true;
                    window->setWindowState(window->windowState() & ~Enlarged);
                },
                Qt::QueuedConnection);
        else if (!(window->windowState() & Enlarged) && window->size() == fixedSize)
            restoreFixedSize();
        return;
    }
    // A window manager that ignores the size hints (sway with an X11 window) resizes it
    // anyway; the window asks for its own size back, as after a maximise.
    const QSize own = window->minimumSize();
    if (own == window->maximumSize() && window->size() != own &&
        !(window->windowState() & Enlarged))
        QMetaObject::invokeMethod(
            window, [w = window, own] { w->resize(own); }, Qt::QueuedConnection);
}

} // namespace furloom
