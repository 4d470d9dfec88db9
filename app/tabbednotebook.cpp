#include "tabbednotebook.h"

#include "layoutscale.h"
#include "windowfont.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace furloom {

namespace {

// Qt sizes a tab for its caption's font, which keeps its design size while the strip grows with
// the layout; every tab is drawn down to the strip's foot, and answers a click over all of it.
class TabStrip : public QTabBar {
public:
    TabStrip(QWidget* parent, int height) : QTabBar(parent), stripHeight(height) {}

protected:
    [[nodiscard]] QSize tabSizeHint(int index) const override {
        return {QTabBar::tabSizeHint(index).width(), stripHeight};
    }

private:
    int stripHeight;
};

} // namespace

TabbedNotebook::TabbedNotebook(QWidget* parent, double scale)
    : QWidget(parent), origin(scaledLength(4, scale), scaledLength(24, scale)),
      tabs(new TabStrip(this, origin.y())), pages(new QStackedWidget(this)) {
    // The tab font is one of the few things that do not grow on a denser screen.
    tabs->setFont(designWindowFont());
    tabs->setExpanding(false);
    tabs->setDrawBase(false);
    tabs->setUsesScrollButtons(false);
    tabs->setFocusPolicy(Qt::TabFocus);
    connect(tabs, &QTabBar::currentChanged, this, &TabbedNotebook::showPage);
}

void TabbedNotebook::addPage(QWidget* page, const QString& caption) {
    pages->addWidget(page);
    page->resize(pages->size());
    tabs->addTab(caption);
    showPage(tabs->currentIndex());
}

int TabbedNotebook::PageIndex() const {
    return tabs->currentIndex();
}

void TabbedNotebook::setPageIndex(int index) {
    tabs->setCurrentIndex(index);
}

QWidget* TabbedNotebook::page(int index) const {
    return pages->widget(index);
}

void TabbedNotebook::showPage(int index) {
    if (index < 0)
        return;
    // The focus must not stay on a control of the page that is being hidden.
    QWidget* focus = QApplication::focusWidget();
    const bool focusInside = focus && isAncestorOf(focus) && focus != tabs;
    // Only the page shown takes input; the others are hidden and disabled, never rebuilt.
    for (int i = 0; i < pages->count(); ++i)
        pages->widget(i)->setEnabled(i == index);
    pages->setCurrentIndex(index);
    if (focusInside)
        tabs->setFocus(Qt::TabFocusReason);
    // The tab list is named after the page shown; Qt does not say when that name changes.
    QAccessibleEvent renamed(tabs, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

void TabbedNotebook::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The strip reaches the top edge, where the selected tab stands, and down over the
    // frame's top edge, which the selected tab hides; the style insets the tabs themselves.
    tabs->setGeometry(0, 0, width(), origin.y());
    pages->setGeometry(origin.x(), origin.y(), width() - 2 * origin.x(),
                       height() - origin.y() - origin.x());
    // Hidden pages keep the page area's size too, not only the one shown.
    for (int i = 0; i < pages->count(); ++i)
        pages->widget(i)->resize(pages->size());
}

void TabbedNotebook::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, origin.y() - 2, width(), height() - origin.y() + 2);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = tabs->sizeHint();
    frame.tabBarRect = tabs->geometry();
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

} // namespace furloom
