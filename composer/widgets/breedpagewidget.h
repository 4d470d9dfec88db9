#pragma once

#include "catalog.h"
#include "layoutscale.h"
#include "partselector.h"

#include <QWidget>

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
    // Hands the keyboard focus to the canvas of the page shown, so that a screen reader says
    // what the picture shows; Tab goes on from there.
    static constexpr QKeyCombination PictureKey{Qt::ALT, Qt::Key_P};

    // screen: the window's scale, at which the canvas shows its animal.
    BreedPageWidget(const catalog::BreedPage& page, QWidget* parent, const ScreenScale& screen);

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
