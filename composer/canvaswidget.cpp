#include "canvaswidget.h"

#include "errors.h"

#include <QPaintEvent>
#include <QPainter>

namespace furloom {

BreedCanvasWidget::BreedCanvasWidget(const catalog::BreedPage& page, QWidget* parent)
    : BreedCanvasWidget(BreedCanvas(page), parent) {}

BreedCanvasWidget::BreedCanvasWidget(BreedCanvas canvas, QWidget* parent)
    : QWidget(parent), model(std::move(canvas)),
      composed(BreedCanvas::bounds().size(), QImage::Format_RGB32) {
    if (composed.isNull())
        throw EOutOfResources();
    composed.fill(Qt::white);
    setObjectName(QString::fromLatin1(model.page().canvasName.data(),
                                      qsizetype(model.page().canvasName.size())));
    setFixedSize(BreedCanvas::bounds().size());
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Every pixel of the paint area is composed, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BreedCanvasWidget::SetLayerPicture(std::string_view slot, const Bitmap& picture) {
    model.SetLayerPicture(slot, picture);
    update(model.dirtyRegion());
    model.clearDirty();
}

void BreedCanvasWidget::paintEvent(QPaintEvent* event) {
    const QRegion area = event->region();
    QPainter painter(this);
    auto show = [&] {
        for (const QRect& part : area)
            painter.drawImage(part.topLeft(), composed, part);
    };
    try {
        model.compose(composed, area);
    } catch (...) {
        // What was composed before the failure stays on screen; the rest keeps its old
        // pixels until that area is painted again.
        show();
        throw;
    }
    show();
}

} // namespace furloom
