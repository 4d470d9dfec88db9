#pragma once

#include "breedcanvas.h"
#include "catalog.h"

#include <QWidget>

#include <functional>
#include <vector>

class QGroupBox;

namespace furloom {

class BreedCanvasWidget;
class PartSelector;

// One breed page of the notebook, built from its catalog rows: the selector groups with
// their captions and selectors, and the canvas. Children are created in their stored
// order, which is also the keyboard order.
class BreedPageWidget : public QWidget {
    Q_OBJECT

public:
    // Hands over the page's canvas, built elsewhere; asked when the canvas's turn comes.
    using CanvasMaker = std::function<BreedCanvas()>;

    // Without a maker the page builds its canvas itself.
    BreedPageWidget(const catalog::BreedPage& page, QWidget* parent,
                    const CanvasMaker& makeCanvas = {});

    [[nodiscard]] const catalog::BreedPage& page() const { return pageRow; }
    [[nodiscard]] BreedCanvasWidget* canvas() const { return canvasWidget; }
    [[nodiscard]] const std::vector<PartSelector*>& selectors() const { return partSelectors; }

private:
    void createGroup(const catalog::SelectorGroup& group);

    const catalog::BreedPage& pageRow;
    BreedCanvasWidget* canvasWidget = nullptr;
    std::vector<PartSelector*> partSelectors;
};

} // namespace furloom
