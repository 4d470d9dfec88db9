#pragma once

#include "breedcanvas.h"
#include "catalog.h"
#include "partselector.h"

#include <QWidget>

#include <functional>
#include <vector>

class QGroupBox;

namespace furloom {

class BreedCanvasWidget;

// One breed page of the notebook, built from its catalog rows: the selector groups with
// their captions and selectors, and the canvas. Children are created in their stored
// order, which is also the keyboard order.
class BreedPageWidget : public QWidget {
    Q_OBJECT

public:
    // Hands over the page's canvas, built elsewhere; asked when the canvas is first needed.
    using CanvasMaker = std::function<ComposedCanvas()>;

    // Without a maker the page builds its canvas itself. With fields Later, the selectors get
    // their edit fields from createFields(), or when input first reaches one.
    BreedPageWidget(const catalog::BreedPage& page, QWidget* parent,
                    const CanvasMaker& makeCanvas = {},
                    PartSelector::Field fields = PartSelector::Field::AtOnce);

    void createFields();

    [[nodiscard]] const catalog::BreedPage& page() const { return pageRow; }
    [[nodiscard]] BreedCanvasWidget* canvas() const { return canvasWidget; }
    [[nodiscard]] const std::vector<PartSelector*>& selectors() const { return partSelectors; }

private:
    void createGroup(const catalog::SelectorGroup& group, PartSelector::Field fields);

    const catalog::BreedPage& pageRow;
    BreedCanvasWidget* canvasWidget = nullptr;
    std::vector<PartSelector*> partSelectors;
};

} // namespace furloom
