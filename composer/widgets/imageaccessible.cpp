/*
 * Makes a widget appear to assistive tools as a graphic, with a name and description that are
 * fetched from the stored callbacks on each request and an image size and position taken from the
 * widget.
 */
#include "imageaccessible.h"

#include <QWidget>

#include <utility>

namespace furloom {

ImageAccessible::ImageAccessible(QWidget* image, Text name, Text description)
    : QAccessibleWidget(image, QAccessible::Graphic), name(std::move(name)),
      description(std::move(description)) {}

// This object is also the image interface; any other interface type is left to the widget's
// default.
void* ImageAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ImageInterface)
        return static_cast<QAccessibleImageInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ImageAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Name)
        return name();
    if (kind == QAccessible::Description)
        return description();
    return QAccessibleWidget::text(kind);
}

QString ImageAccessible::imageDescription() const {
    return description();
}

QSize ImageAccessible::imageSize() const {
    return widget()->size();
}

QPoint ImageAccessible::imagePosition() const {
    // The widget's top-left corner in screen coordinates.
    return widget()->mapToGlobal(QPoint(0, 0));
}

} // namespace furloom
