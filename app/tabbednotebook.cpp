#include "tabbednotebook.h"

#include "assistiveinput.h"
#include "layoutscale.h"
#include "windowfont.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QShortcut>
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
    // A hidden page is not disabled, so a focus request could still reach one of its controls:
    // an assistive tool's focus action on Qt's own interfaces. The focus goes to the tab strip.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now) && !now->isVisible())
            tabs->setFocus(Qt::OtherFocusReason);
    });
    addPageKeys();
}

void TabbedNotebook::addPageKeys() {
    // The platform's notebook keys, as Qt's own tab widget has them: from anywhere in the
    // notebook, the next or previous page, round from the last to the first.
    struct PageKey {
        QKeySequence keys;
        int step;
    };
    const PageKey pageKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const PageKey& key : pageKeys) {
        auto* shortcut = new QShortcut(key.keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step = key.step] {
            const int count = tabs->count();
            if (count > 0)
                setPageIndex((PageIndex() + step + count) % count);
        });
    }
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
    // Only an assistive tool reaches a tab while a modal box is up; the box holds that back.
    if (index != pages->currentIndex() && blockedByModal(*this)) {
        const QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(pages->currentIndex());
        return;
    }
    // The focus must not stay on a control of the page that is being hidden.
    QWidget* focus = QApplication::focusWidget();
    const bool focusInside = focus && isAncestorOf(focus) && focus != tabs;
    // Only the page shown takes input; the others are hidden, never rebuilt. Hidden, no control
    // of theirs takes the focus, a key or a click, and the accessible interfaces refuse them
    // too. Disabling them as well would announce every control's state to assistive tools at
    // each switch, hundreds of events that screen readers drop.
    pages->setCurrentIndex(index);
    if (QAccessible::isActive()) {
        // Qt tells assistive tools only that a page shown is "showing", never that it is
        // "visible"; a tool that met the page hidden keeps it invisible, and reviews nothing of
        // it. A fresh interface is an object the tool has not met, asked of its state anew.
        QAccessible::deleteAccessibleInterface(
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(pages->widget(index))));
    }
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
