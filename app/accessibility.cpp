#include "accessibility.h"

#include "errorbox.h"
#include "furloom.h"
#include "partselectoraccessible.h"

#include <QAccessibleWidget>

#include <utility>

namespace furloom {

namespace {

QAccessibleInterface* furloomAccessible(const QString& className, QObject* object) {
    // A plain QWidget window is a filler to Qt; a screen reader looks for a frame.
    if (className == QLatin1String(Tlitter1::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1String(ErrorBox::staticMetaObject.className()))
        return new ErrorBoxAccessible(static_cast<ErrorBox*>(object));
    return composerAccessible(className, object);
}

} // namespace

void installAccessibleInterfaces() {
    static bool installed = false;
    if (std::exchange(installed, true))
        return;
    QAccessible::installFactory(furloomAccessible);
}

} // namespace furloom
