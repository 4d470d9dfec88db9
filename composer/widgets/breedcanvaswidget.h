#pragma once

#include "breedcanvas.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

namespace furloom {

// Panel1 or Panel2: shows its BreedCanvas and nothing else. It takes no focus and no input;
// a new slot picture only marks the slot, and the next paint composes what was marked.
//
// The canvas is always composed at its design size. On a denser screen the widget shows that
// composition enlarged by the largest whole factor its scaled size holds, every picture pixel a
// square, so that the animal stays whole and sharp with its parts meeting.
class BreedCanvasWidget : public QWidget {
    Q_OBJECT

public:
    // At the window's layout scale.
    BreedCanvasWidget(const catalog::BreedPage& page, QWidget* parent);
    explicit BreedCanvasWidget(BreedCanvas canvas, QWidget* parent = nullptr, double scale = 1.0);
    // The first paint shows the handed composition where the canvas has not changed since.
    BreedCanvasWidget(ComposedCanvas canvas, QWidget* parent, double scale);
    // The canvas comes from later when it is first needed: at the first paint, or when canvas()
    // is first asked for. It is the page's canvas as built with its built-in pictures, made here
    // should later fail.
    using CanvasSource = std::function<ComposedCanvas()>;
    BreedCanvasWidget(const catalog::BreedPage& page, CanvasSource later, QWidget* parent,
                      double scale);

    [[nodiscard]] BreedCanvas& canvas() { return ready(); }
    // Fetching a canvas that is still to come changes nothing that can be seen.
    [[nodiscard]] const BreedCanvas& canvas() const {
        return const_cast<BreedCanvasWidget*>(this)->ready();
    }
    [[nodiscard]] double scale() const { return factor; }

    void SetLayerPicture(std::string_view slot, const Bitmap& picture);
    // Schedules a paint of what the canvas has marked since, and clears the marks.
    void updateMarked();

signals:
    // A paint could not build a drawing resource; the message is for the error box.
    void paintFailed(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BreedCanvasWidget(const catalog::BreedPage& page, QWidget* parent, double scale);
    void adopt(ComposedCanvas canvas);
    [[nodiscard]] BreedCanvas& ready();
    [[nodiscard]] QRegion designArea(const QRegion& shown) const;
    [[nodiscard]] QRegion shownArea(const QRegion& design) const;
    void present(QPainter& painter, const QRegion& area) const;

    const catalog::BreedPage& pageRow;
    std::optional<BreedCanvas> breedCanvas;
    CanvasSource pending;
    double factor;
    QImage composed;    // design size from the canvas's arrival; the last composition of every area
    QRegion handedOver; // where composed still holds a handed composition, never painted yet
    double span;        // Qt pixels one design pixel is shown as
};

} // namespace furloom
