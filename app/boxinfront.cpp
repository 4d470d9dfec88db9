#include "boxinfront.h"

#include <QEvent>
#include <QWidget>

namespace furloom {

BoxInFront::BoxInFront(QWidget* watchedBox) : QObject(watchedBox), box(watchedBox) {
    if (QWidget* parent = box->parentWidget())
        parent->window()->installEventFilter(this);
}

bool BoxInFront::eventFilter(QObject*, QEvent* event) {
    // Qt's Wayland platform asks for the activated window itself while the focus settles in
    // it; the box asks after that, or the compositor grants the window's request last.
    if (event->type() == QEvent::WindowActivate && box->isVisible())
        QMetaObject::invokeMethod(this, &BoxInFront::comeToFront, Qt::QueuedConnection);
    return false;
}

void BoxInFront::comeToFront() {
    if (!box->isVisible())
        return;
    box->raise();
    box->activateWindow();
}

} // namespace furloom
