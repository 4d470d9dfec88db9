#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class QStackedWidget;
class QTabBar;

namespace furloom {

// A notebook with exact geometry: one row of tabs along the top and pages that fill the area
// from (4, 24) to the notebook's size less the frame, whatever the style's own metrics are.
class TabbedNotebook : public QWidget {
    Q_OBJECT

public:
    explicit TabbedNotebook(QWidget* parent);

    // Creates a page inside the notebook and returns it.
    using PageBuilder = std::function<QWidget*()>;

    // Takes ownership of page and shows it under caption.
    void addPage(QWidget* page, const QString& caption);
    // Shows the tab at once and builds the page later: after the notebook's first paint, or
    // as soon as the page is to be shown or asked for, whichever comes first. Later pages
    // follow every page added at once.
    void addPageLater(const QString& caption, PageBuilder build);
    // Work on a page added at once that can wait as the later pages do; done before them.
    void finishLater(std::function<void()> finish);
    // Finishes the pages added at once, builds every page still to be built, in tab order,
    // then emits laterPagesBuilt.
    void buildLaterPages();
    [[nodiscard]] bool allPagesBuilt() const { return laterPages.empty() && finishers.empty(); }

    [[nodiscard]] int PageIndex() const;
    void setPageIndex(int index);
    // Builds the later pages first when index is one of them.
    [[nodiscard]] QWidget* page(int index);
    [[nodiscard]] QTabBar* tabBar() const { return tabs; }

signals:
    void laterPagesBuilt();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showPage(int index);

    QTabBar* tabs;
    QStackedWidget* pages;
    QPoint origin; // where the page area starts: (4, 24) at the design density
    std::vector<PageBuilder> laterPages; // the tabs after the built pages, in order
    std::vector<std::function<void()>> finishers;
    bool buildQueued = false;
};

} // namespace furloom
