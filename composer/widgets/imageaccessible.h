#pragma once

#include <QAccessibleWidget>

#include <functional>

namespace furloom {

// A widget that assistive tools see as an image with a name and a description, both asked for
// anew each time, since what the widget shows may change. Qt would offer an unnamed filler.
class ImageAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    using Text = std::function<QString()>;

    ImageAccessible(QWidget* image, Text name, Text description);

    [[nodiscard]] void* interface_cast(QAccessible::InterfaceType type) override;
    [[nodiscard]] QString text(QAccessible::Text kind) const override;

    [[nodiscard]] QString imageDescription() const override;
    [[nodiscard]] QSize imageSize() const override;
    [[nodiscard]] QPoint imagePosition() const override;

private:
    Text name;
    Text description;
};

} // namespace furloom
