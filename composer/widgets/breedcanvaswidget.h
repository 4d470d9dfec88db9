#pragma once

#include "breedcanvas.h"
#include "layoutscale.h"

#include <QImage>
#include <QWidget>

#include <optional>
#include <vector>

namespace furloom {

// Panel1 or Panel2: shows its BreedCanvas and nothing else. It takes no focus and no input;
// a new slot picture only marks the slot, and the next paint composes what was marked.
//
// The canvas is composed in its own pixels, its items at their design places. On a denser screen
// the widget shows that composition enlarged by the largest whole factor its scaled size holds,
// every picture pixel a square, so that the animal stays whole and sharp with its parts meeting;
// the canvas grows by as many pixels as the panel is larger, so that its frame runs along the
// panel's edge.
class BreedCanvasWidget : public QWidget {
    Q_OBJECT

public:
    // screen: the window's layout scale and the platform's pixel ratio, measured once.
    explicit BreedCanvasWidget(BreedCanvas canvas, QWidget* parent = nullptr,
                               const ScreenScale& screen = {});

    [[nodiscard]] BreedCanvas& canvas() { return breedCanvas; }
    [[nodiscard]] const BreedCanvas& canvas() const { return breedCanvas; }

    void SetLayerPicture(std::string_view slot, const Bitmap& picture);
    // After a successful load: the selector's part now shows code. Assistive tools hear of it.
    void partShown(const catalog::SelectorRow& row, const QString& code);
    // What the canvas shows, for those who cannot see it: each part picked so far with the code
    // it shows, in the catalog's order, then the title labels.
    [[nodiscard]] QString description() const;
    [[nodiscard]] const catalog::BreedPage& page() const { return breedCanvas.page(); }
    // Schedules a paint of what the canvas has marked since, and clears the marks.
    void updateMarked();

signals:
    // A paint could not build a drawing resource; the message is for the error box.
    void paintFailed(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] QRegion designArea(const QRegion& shown) const;
    [[nodiscard]] QRegion shownArea(const QRegion& design) const;
    void present(QPainter& painter, const QRegion& area) const;

    BreedCanvas breedCanvas;
    double wholeFactor; // Qt pixels one design pixel is shown as: whole device pixels
    QImage composed;    // the canvas's size; the last composition of every area
    // The code each part shows, parallel to the page's selectors from the first pick on.
    std::vector<std::optional<QString>> shownCodes;
};

} // namespace furloom
