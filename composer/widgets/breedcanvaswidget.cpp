#include "breedcanvaswidget.h"

#include "ansitext.h"
#include "defaultpictures.h"
#include "errors.h"
#include "layoutscale.h"

#include <QPaintEvent>
#include <QPainter>

namespace furloom {

BreedCanvasWidget::BreedCanvasWidget(const catalog::BreedPage& page, QWidget* parent)
    : BreedCanvasWidget(BreedCanvas(page, defaultPicture, layoutScale()), parent) {}

BreedCanvasWidget::BreedCanvasWidget(BreedCanvas canvas, QWidget* parent)
    : QWidget(parent), breedCanvas(std::move(canvas)),
      composed(breedCanvas.bounds().size(), QImage::Format_RGB32) {
    if (composed.isNull())
        throw EOutOfResources();
    composed.fill(Qt::white);
    setObjectName(fromAnsi(breedCanvas.page().canvasName));
    setFixedSize(breedCanvas.bounds().size());
    // Its size and items already follow the layout scale; the window only moves it.
    setProperty(ScalesItself, true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Every pixel of the paint area is composed, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BreedCanvasWidget::SetLayerPicture(std::string_view slot, const Bitmap& picture) {
    breedCanvas.SetLayerPicture(slot, picture);
    updateMarked();
}

void BreedCanvasWidget::updateMarked() {
    update(breedCanvas.dirtyRegion());
    breedCanvas.clearDirty();
}

void BreedCanvasWidget::paintEvent(QPaintEvent* event) {
    const QRegion area = event->region();
    QPainter painter(this);
    auto show = [&] {
        for (const QRect& part : area)
            painter.drawImage(part.topLeft(), composed, part);
    };
    // What was composed before a failure stays on screen; the rest keeps its old pixels until
    // that area is painted again. The error is handed on after the paint, never thrown
    // through Qt's painting.
    try {
        breedCanvas.compose(composed, area);
    } catch (const FurloomError& error) {
        show();
        emit paintFailed(error.message());
        return;
    } catch (const std::bad_alloc&) {
        show();
        emit paintFailed(EOutOfResources().message());
        return;
    }
    show();
}

} // namespace furloom
