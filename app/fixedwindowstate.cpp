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
                    if (state & Enlarged)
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
        window->setWindowState(state & ~Qt::WindowMinimized);
        return;
    }
    if (!(state & Enlarged))
        return;
    if (!wayland) {
        window->setWindowState(state & ~Enlarged);
        return;
    }
    // Qt asks the compositor only for what differs from the state it last applied, so the
    // request to unmaximise waits until the compositor's maximised size has been taken.
    giveUpFixedSize();
}

void FixedWindowState::giveUpFixedSize() {
    if (!fixedSize.isEmpty())
        return;
    fixedSize = window->size();
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void FixedWindowState::resized() {
    if (fixedSize.isEmpty())
        return;
    if (window->windowState() & Enlarged) {
        if (window->size() != fixedSize)
            QMetaObject::invokeMethod(
                window, [w = window] { w->setWindowState(w->windowState() & ~Enlarged); },
                Qt::QueuedConnection);
    } else if (window->size() == fixedSize) {
        window->setFixedSize(std::exchange(fixedSize, QSize()));
    }
}

} // namespace furloom
