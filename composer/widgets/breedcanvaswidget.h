#pragma once

#include "breedcanvas.h"

#include <QImage>
#include <QWidget>

namespace furloom {

// Panel1 or Panel2: shows its BreedCanvas and nothing else. It takes no focus and no input;
// a new slot picture only marks the slot, and the next paint composes what was marked.
class BreedCanvasWidget : public QWidget {
    Q_OBJECT

public:
    BreedCanvasWidget(const catalog::BreedPage& page, QWidget* parent);
    explicit BreedCanvasWidget(BreedCanvas canvas, QWidget* parent = nullptr);

    [[nodiscard]] BreedCanvas& canvas() { return breedCanvas; }
    [[nodiscard]] const BreedCanvas& canvas() const { return breedCanvas; }

    void SetLayerPicture(std::string_view slot, const Bitmap& picture);
    // Schedules a paint of what the canvas has marked since, and clears the marks.
    void updateMarked();

signals:
    // A paint could not build a drawing resource; the message is for the error box.
    void paintFailed(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BreedCanvas breedCanvas;
    QImage composed; // canvas coordinates; holds the last composition of every area
};

} // namespace furloom
