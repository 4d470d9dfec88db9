#pragma once

class QEvent;
class QWidget;

namespace furloom {

// A fixed-size window offers no maximise or minimise, but a window manager, a compositor or
// Qt's own Wayland title bar may ask for them anyway. A Wayland compositor then expects the
// window to take the size it configures, and cuts the program off when it keeps its own.
// Called from a window's changeEvent: a maximised or full-screen state is taken back at once,
// so the window keeps its size and stays up; so is a minimised one where nothing could bring
// the window back (on Wayland, and for a modal box on any platform).
void keepNormalState(QWidget& window, const QEvent& event, bool mayMinimise);

} // namespace furloom
