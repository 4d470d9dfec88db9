#include "boxinfront.h"

#include <QEvent>
#include <QWidget>

namespace furloom {

BoxInFront::BoxInFront(QWidget* watchedBox) : QObject(watchedBox), box(watchedBox) {
    if (QWidget* parent = box->parentWidget())
        parent->window()->installEventFilter(this);
}

bool BoxInFront::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::WindowActivate && box->isVisible()) {
        box->raise();
        box->activateWindow();
    }
    return false;
}

} // namespace furloom
