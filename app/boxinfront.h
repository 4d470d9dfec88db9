#pragma once

#include <QObject>

class QWidget;

namespace furloom {

// A modal box stays in front of the window it blocks: when that window is activated anyway (a
// compositor that raises it on a click, sway), the box asks to be activated again, so that it
// comes back in front with the keyboard. Qt's X11 platform relays the focus itself; its
// Wayland platform does not, and there the request goes through xdg-activation.
class BoxInFront : public QObject {
public:
    explicit BoxInFront(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void comeToFront();

    QWidget* box;
};

} // namespace furloom
