#pragma once

#include <QProxyStyle>

namespace furloom {

// The classic desktop look: Qt's built-in "Windows" style for buttons, drop-downs, frames and
// focus rectangles, and a notebook drawn as the classic one is, with square tabs on a raised
// frame and the selected tab standing up out of the row, joined to its page.
class ClassicStyle : public QProxyStyle {
    Q_OBJECT

public:
    ClassicStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    [[nodiscard]] QPalette standardPalette() const override;

    // How far the tabs stand in from the notebook's left edge, and how far the selected one
    // stands out over its neighbours; it reaches the notebook's edge.
    static constexpr int TabInset = 2;
};

// The classic palette: button face, the white and light grey of the lit side, the grey and
// dark grey of the shadow side.
[[nodiscard]] QPalette classicPalette();

// Gives the whole application the classic look and palette.
void useClassicLook();

} // namespace furloom
