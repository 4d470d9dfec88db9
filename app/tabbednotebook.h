#pragma once

#include <QWidget>

class QStackedWidget;
class QTabBar;

namespace furloom {

// A notebook with exact geometry: one row of tabs along the top and pages that fill the area
// from (4, 24) to the notebook's size less the frame, whatever the style's own metrics are.
class TabbedNotebook : public QWidget {
    Q_OBJECT

public:
    // scale: the window's layout scale, which places the page area.
    TabbedNotebook(QWidget* parent, double scale);

    // Takes ownership of page and shows it under caption.
    void addPage(QWidget* page, const QString& caption);

    [[nodiscard]] int PageIndex() const;
    void setPageIndex(int index);
    [[nodiscard]] QWidget* page(int index) const;
    [[nodiscard]] QTabBar* tabBar() const { return tabs; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void addPageKeys();
    void showPage(int index);

    QPoint origin; // where the page area starts: (4, 24) at the design density
    QTabBar* tabs;
    QStackedWidget* pages;
};

} // namespace furloom
