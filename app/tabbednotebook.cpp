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

TabbedNotebook::TabbedNotebook(QWidget* parent)
    : QWidget(parent), tabs(new QTabBar(this)), pages(new QStackedWidget(this)),
      origin(scaledLength(4, layoutScale()), scaledLength(24, layoutScale())) {
    // The tab font is one of the few things that do not grow on a denser screen.
    tabs->setFont(designWindowFont());
    tabs->setExpanding(false);
    tabs->setDrawBase(false);
    tabs->setUsesScrollButtons(false);
    tabs->setFocusPolicy(Qt::TabFocus);
    connect(tabs, &QTabBar::currentChanged, this, &TabbedNotebook::showPage);
}

void TabbedNotebook::addPage(QWidget* page, const QString& caption) {
    Q_ASSERT(laterPages.empty());
    pages->addWidget(page);
    page->resize(pages->size());
    tabs->addTab(caption);
    showPage(tabs->currentIndex());
}

void TabbedNotebook::addPageLater(const QString& caption, PageBuilder build) {
    laterPages.push_back(std::move(build));
    tabs->addTab(caption);
}

void TabbedNotebook::finishLater(std::function<void()> finish) {
    finishers.push_back(std::move(finish));
}

void TabbedNotebook::buildLaterPages() {
    if (allPagesBuilt())
        return;
    // Taken first: a builder that asks for a page must not start the building again.
    const std::vector<std::function<void()>> finishing = std::move(finishers);
    finishers.clear();
    const std::vector<PageBuilder> builders = std::move(laterPages);
    laterPages.clear();
    for (const std::function<void()>& finish : finishing)
        finish();
    for (const PageBuilder& build : builders) {
        QWidget* built = build();
        pages->addWidget(built);
        built->resize(pages->size());
        built->setEnabled(false);
    }
    emit laterPagesBuilt();
}

int TabbedNotebook::PageIndex() const {
    return tabs->currentIndex();
}

void TabbedNotebook::setPageIndex(int index) {
    tabs->setCurrentIndex(index);
}

QWidget* TabbedNotebook::page(int index) {
    if (index >= pages->count())
        buildLaterPages();
    return pages->widget(index);
}

void TabbedNotebook::showPage(int index) {
    if (index < 0)
        return;
    if (index >= pages->count())
        buildLaterPages();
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
    // The window shows the first page before the others are built; they follow at once.
    if (!allPagesBuilt() && !buildQueued) {
        buildQueued = true;
        QMetaObject::invokeMethod(this, &TabbedNotebook::buildLaterPages, Qt::QueuedConnection);
    }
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
