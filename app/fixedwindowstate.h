#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace furloom {

// Whether a window may be minimised: not where nothing could bring it back.
enum class Minimising { Allowed, Refused };

// A fixed-size window offers no maximise or minimise, but a window manager, a compositor or
// Qt's own Wayland title bar may ask for them anyway. Attached to such a window, this takes a
// maximised or full-screen state back, so that the window keeps its size and stays up; and a
// minimised one where nothing could bring the window back (on Wayland, and for a modal box).
//
// A Wayland compositor that configures a maximised window expects the next frame at the size it
// gave, and cuts the program off when the window keeps its own. So there the window takes that
// size for one frame, asks to be unmaximised, and is fixed at its own size again once the
// compositor has configured it back, or has left the state by itself. A full-screen window
// may be smaller than the screen, so it keeps its size and is only asked back.
class FixedWindowState : public QObject {
public:
    FixedWindowState(QWidget* window, Minimising minimising);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stateChanged();
    void resized();
    void giveUpFixedSize();
    void restoreFixedSize();

    QWidget* window;
    bool mayMinimise;
    bool wayland;
    bool watchingNativeWindow = false;
    QSize fixedSize;              // while the window has given up its fixed size for a compositor
    bool unmaximiseAsked = false; // and has asked to be unmaximised, with no answer yet
};

} // namespace furloom
