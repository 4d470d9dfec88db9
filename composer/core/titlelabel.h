#pragma once

#include "catalog.h"

#include <QFont>
#include <QImage>
#include <QRect>

namespace furloom {

// The face of every title label, at the label's character height, weight and slant.
// "Comic Sans MS" is mapped to Comic Neue where that face is not installed.
[[nodiscard]] QFont titleFont(const catalog::TitleCaption& caption);

// A caption on an opaque white box that fits the caption on one line. Measured and rendered
// once, when the canvas is built; the canvas copies the rendered box, every pixel of it.
class TitleLabel {
public:
    TitleLabel() = default;
    // Throws EOutOfResources when the box cannot be rendered.
    TitleLabel(const catalog::TitleCaption& caption, QPoint position);

    [[nodiscard]] QRect box() const { return QRect(topLeft, image.size()); }
    [[nodiscard]] const QImage& rendered() const { return image; }

    // The flags that measure and draw a caption: one line, tabs expanded, "&" underlines.
    static constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine |
                                     Qt::TextExpandTabs | Qt::TextShowMnemonic;

private:
    QPoint topLeft;
    QImage image; // Format_RGB32, the size of the box
};

} // namespace furloom
