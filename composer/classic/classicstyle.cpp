#include "classicstyle.h"

#include "systemcolours.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionTab>

#include <algorithm>
#include <memory>

namespace furloom {

namespace {

constexpr QRgb LightGrey = 0xffe3e3e3; // the inner lit edge
constexpr QRgb DarkGrey = 0xff696969;  // the outer shadow edge

// Where a tab is drawn in its bar. Its place (the tab rectangle) is where it is drawn unselected,
// so that a click anywhere on it finds it: the first place is wider by the inset, which the
// selected tab fills when it stands out to the notebook's left edge. Rows: the selected tab from
// the top, the others two rows lower; both reach down into the frame's top edge, the selected
// one to hide it under itself.
struct TabShape {
    QRect outline;
    bool selected;
};

bool isFirstTab(const QStyleOptionTab& tab) {
    return tab.position == QStyleOptionTab::Beginning ||
           tab.position == QStyleOptionTab::OnlyOneTab;
}

// The columns of a tab as drawn unselected.
QRect unselectedColumns(const QStyleOptionTab& tab) {
    return tab.rect.adjusted(isFirstTab(tab) ? ClassicStyle::TabInset : 0, 0, 0, 0);
}

TabShape tabShape(const QStyleOptionTab& tab, const QWidget* bar) {
    const bool selected = tab.state & QStyle::State_Selected;
    const int bottom = (bar ? bar->height() : tab.rect.bottom() + 1) - 1;
    const QRect columns = unselectedColumns(tab);
    QRect outline(columns.left(), selected ? 0 : 2, columns.width(), 0);
    outline.setBottom(selected ? bottom : bottom - 2);
    if (selected)
        outline.adjust(-ClassicStyle::TabInset, 0, ClassicStyle::TabInset, 0);
    return {outline, selected};
}

void drawTab(QPainter& painter, const TabShape& shape, const QPalette& colours) {
    const QRect r = shape.outline;
    const int l = r.left();
    const int t = r.top();
    const int rt = r.right();
    const int b = r.bottom();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRect(l + 1, t + 1, r.width() - 2, r.height() - 1),
                     colours.color(QPalette::Button));
    // Lit side: white outside, light grey inside; the corners are cut by one pixel.
    painter.setPen(colours.color(QPalette::Light));
    painter.drawLine(l, t + 2, l, b);
    painter.drawPoint(l + 1, t + 1);
    painter.drawLine(l + 2, t, rt - 2, t);
    painter.setPen(colours.color(QPalette::Midlight));
    painter.drawLine(l + 1, t + 2, l + 1, b);
    painter.drawLine(l + 2, t + 1, rt - 2, t + 1);
    // Shadow side: dark grey outside, grey inside.
    painter.setPen(colours.color(QPalette::Shadow));
    painter.drawLine(rt, t + 2, rt, b);
    painter.drawPoint(rt - 1, t + 1);
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawLine(rt - 1, t + 2, rt - 1, b);
    if (!shape.selected) {
        // An unselected tab stands on the frame, whose lit top edge runs under it.
        painter.setPen(colours.color(QPalette::Light));
        painter.drawLine(l, b + 1, rt, b + 1);
        painter.setPen(colours.color(QPalette::Midlight));
        painter.drawLine(l, b + 2, rt, b + 2);
    }
    painter.restore();
}

// The drop-down arrow: a triangle with a one-pixel tip, each row two pixels narrower than the
// one above, as wide as Qt 6.4's "Windows" style drew it at every size. Qt 6.8 draws that
// style's arrow wider with a blunt tip, so the shape is drawn here.
void drawDownArrow(QPainter& painter, const QRect& r, const QColor& colour) {
    const int size = std::min(r.width(), r.height());
    const int even = size & ~1;
    const int margin = size / 5;
    const int width = even - 2 * margin + 1;
    const int rows = (width + 1) / 2;
    const int left = r.x() + (r.width() - size) / 2 + margin - 1;
    const int top = r.y() + (r.height() - size) / 2 + (even - rows) / 2;
    for (int row = 0; row < rows; ++row)
        painter.fillRect(left + row, top + row, width - 2 * row, 1, colour);
}

} // namespace

ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    switch (element) {
    case PE_FrameTabWidget: {
        // A raised frame two pixels wide around the page area.
        const QRect r = option->rect;
        const QPalette& colours = option->palette;
        painter->save();
        painter->setPen(colours.color(QPalette::Light));
        painter->drawLine(r.left(), r.top(), r.right() - 1, r.top());
        painter->drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
        painter->setPen(colours.color(QPalette::Midlight));
        painter->drawLine(r.left() + 1, r.top() + 1, r.right() - 2, r.top() + 1);
        painter->drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 2);
        painter->setPen(colours.color(QPalette::Shadow));
        painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
        painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        painter->setPen(colours.color(QPalette::Dark));
        painter->drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
        painter->drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
        painter->fillRect(r.adjusted(2, 2, -2, -2), colours.color(QPalette::Window));
        painter->restore();
        return;
    }
    case PE_FrameTabBarBase:
        return; // the frame's top edge is the base line
    case PE_IndicatorArrowDown: {
        if (std::min(option->rect.width(), option->rect.height()) < 6)
            return; // too small for a triangle with a tip
        QRect r = option->rect;
        if (option->state & State_Sunken)
            r.translate(proxy()->pixelMetric(PM_ButtonShiftHorizontal, option, widget),
                        proxy()->pixelMetric(PM_ButtonShiftVertical, option, widget));
        const QPalette& colours = option->palette;
        if (option->state & State_Enabled) {
            drawDownArrow(*painter, r, colours.color(QPalette::ButtonText));
        } else {
            // Engraved: a lit copy one pixel down and right, under the grey one.
            drawDownArrow(*painter, r.translated(1, 1), colours.color(QPalette::Light));
            drawDownArrow(*painter, r, colours.color(QPalette::Mid));
        }
        return;
    }
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void ClassicStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    const bool north =
        tab && (tab->shape == QTabBar::RoundedNorth || tab->shape == QTabBar::TriangularNorth);
    if (north && element == CE_TabBarTabShape) {
        drawTab(*painter, tabShape(*tab, widget), tab->palette);
        return;
    }
    if (north && element == CE_TabBarTabLabel) {
        // The caption centred on the tab as drawn: the selected one stands two rows higher.
        QStyleOptionTab label = *tab;
        const TabShape shape = tabShape(*tab, widget);
        const QRect columns = unselectedColumns(*tab);
        label.rect =
            QRect(columns.left(), shape.outline.top() + 1, columns.width(),
                  shape.selected ? shape.outline.height() - 3 : shape.outline.height() - 1);
        QProxyStyle::drawControl(element, &label, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QSize ClassicStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                     const QSize& contents, const QWidget* widget) const {
    QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (type == CT_TabBarTab && tab && isFirstTab(*tab))
        size.rwidth() += TabInset;
    return size;
}

int ClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    switch (metric) {
    case PM_TabBarTabShiftVertical:
    case PM_TabBarTabShiftHorizontal:
    case PM_TabBarTabOverlap:
    case PM_TabBarBaseOverlap:
    case PM_TabBarBaseHeight:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int ClassicStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    switch (hint) {
    case SH_DialogButtonBox_ButtonsHaveIcons:
        return 0;
    case SH_TabBar_Alignment:
        return Qt::AlignLeft;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QPalette ClassicStyle::standardPalette() const {
    return classicPalette();
}

QPalette classicPalette() {
    const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    QPalette colours = windows->standardPalette();
    const QColor face = QColor::fromRgb(SystemColours::BtnFace);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Window, face);
        colours.setColor(group, QPalette::Button, face);
        colours.setColor(group, QPalette::Light, QColor::fromRgb(SystemColours::BtnHighlight));
        colours.setColor(group, QPalette::Midlight, QColor::fromRgb(LightGrey));
        colours.setColor(group, QPalette::Mid, QColor::fromRgb(SystemColours::BtnShadow));
        colours.setColor(group, QPalette::Dark, QColor::fromRgb(SystemColours::BtnShadow));
        colours.setColor(group, QPalette::Shadow, QColor::fromRgb(DarkGrey));
        colours.setColor(group, QPalette::WindowText, QColor::fromRgb(SystemColours::WindowText));
        colours.setColor(group, QPalette::ButtonText, QColor::fromRgb(SystemColours::BtnText));
        colours.setColor(group, QPalette::Base, QColor::fromRgb(SystemColours::Window));
        colours.setColor(group, QPalette::Text, QColor::fromRgb(SystemColours::WindowText));
    }
    colours.setColor(QPalette::Disabled, QPalette::Window, face);
    colours.setColor(QPalette::Disabled, QPalette::Button, face);
    return colours;
}

void useClassicLook() {
    // The application owns the style from here on.
    QApplication::setStyle(new ClassicStyle);
    QApplication::setPalette(classicPalette());
}

} // namespace furloom
