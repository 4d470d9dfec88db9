#include "breedcanvaswidget.h"

#include "ansitext.h"
#include "defaultpictures.h"
#include "errors.h"
#include "layoutscale.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace furloom {

namespace {

// Qt pixels one design pixel covers: a whole number of device pixels, the most that the
// scaled panel holds.
double pixelSpan(double logicalScale) {
    const double ratio = screenScale().pixelRatio;
    return std::max(1, int(std::floor(logicalScale * ratio + 1e-9))) / ratio;
}

} // namespace

BreedCanvasWidget::BreedCanvasWidget(BreedCanvas canvas, QWidget* parent, double scale)
    : QWidget(parent), breedCanvas(std::move(canvas)), factor(scale), span(pixelSpan(scale)),
      composed(BreedCanvas::designBounds().size(), QImage::Format_RGB32) {
    if (composed.isNull())
        throw EOutOfResources();
    composed.fill(Qt::white);
    const catalog::BreedPage& page = breedCanvas.page();
    setObjectName(fromLatin1(page.canvasName));
    setFixedSize(scaledRect(BreedCanvas::designBounds(), factor).size());
    // Its size already follows the layout scale; the window only moves it.
    setProperty(ScalesItself, true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Every pixel of the paint area is drawn, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BreedCanvasWidget::SetLayerPicture(std::string_view slot, const Bitmap& picture) {
    breedCanvas.SetLayerPicture(slot, picture);
    updateMarked();
}

void BreedCanvasWidget::partShown(const catalog::SelectorRow& row, const QString& code) {
    const auto at = std::ranges::find_if(
        page().selectors, [&row](const catalog::SelectorRow& own) { return &own == &row; });
    if (at == page().selectors.end())
        return;
    shownCodes.resize(page().selectors.size());
    shownCodes[std::size_t(at - page().selectors.begin())] = code;
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

QString BreedCanvasWidget::description() const {
    QStringList parts;
    for (std::size_t i = 0; i < shownCodes.size(); ++i)
        if (shownCodes[i])
            parts << fromLatin1(page().selectors[i].labelCaption) + QLatin1Char(' ') +
                         *shownCodes[i];
    QString text = parts.isEmpty() ? QStringLiteral("All parts as drawn")
                                   : parts.join(QStringLiteral(", ")) +
                                         QStringLiteral("; all other parts as drawn");
    QStringList titles;
    for (const catalog::CanvasItem& item : page().items)
        if (item.kind == catalog::ItemKind::TitleLabel)
            if (const catalog::TitleCaption* caption = catalog::findCaption(item.name))
                titles << fromLatin1(caption->caption);
    return text + QStringLiteral(". Titles: ") + titles.join(QStringLiteral("; "));
}

void BreedCanvasWidget::updateMarked() {
    update(shownArea(breedCanvas.dirtyRegion()));
    breedCanvas.clearDirty();
}

QRegion BreedCanvasWidget::designArea(const QRegion& shown) const {
    if (span == 1.0)
        return shown & BreedCanvas::designBounds();
    // Every design pixel whose square meets the area.
    QRegion design;
    for (const QRect& part : shown)
        design += QRect(
            QPoint(int(std::floor(part.left() / span)), int(std::floor(part.top() / span))),
            QPoint(int(std::floor(part.right() / span)), int(std::floor(part.bottom() / span))));
    return design & BreedCanvas::designBounds();
}

QRegion BreedCanvasWidget::shownArea(const QRegion& design) const {
    if (span == 1.0)
        return design;
    QRegion shown;
    for (const QRect& part : design)
        shown +=
            QRect(QPoint(int(std::floor(part.left() * span)), int(std::floor(part.top() * span))),
                  QPoint(int(std::ceil((part.right() + 1) * span)) - 1,
                         int(std::ceil((part.bottom() + 1) * span)) - 1));
    return shown & rect();
}

void BreedCanvasWidget::present(QPainter& painter, const QRegion& area) const {
    // Body parts are pixel art: every picture pixel is shown as a square of whole device
    // pixels, never blended with its neighbours, and the title labels as they are composed.
    // Where the scaled panel is larger than the enlarged composition, it is white.
    const QRectF picture(0, 0, composed.width() * span, composed.height() * span);
    if (span == 1.0) {
        for (const QRect& part : area& composed.rect())
            painter.drawImage(part.topLeft(), composed, part);
    } else {
        painter.save();
        painter.setClipRegion(area);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(picture, composed, QRectF(composed.rect()));
        painter.restore();
    }
    for (const QRect& part : area - picture.toAlignedRect())
        painter.fillRect(part, Qt::white);
}

void BreedCanvasWidget::paintEvent(QPaintEvent* event) {
    const QRegion area = event->region();
    QPainter painter(this);
    // What was composed before a failure stays on screen; the rest keeps its old pixels until
    // that area is painted again. The error is handed on after the paint, never thrown
    // through Qt's painting.
    const QRegion design = designArea(area);
    try {
        breedCanvas.compose(composed, design);
    } catch (const FurloomError& error) {
        present(painter, area);
        emit paintFailed(error.message());
        return;
    } catch (const std::bad_alloc&) {
        present(painter, area);
        emit paintFailed(EOutOfResources().message());
        return;
    }
    present(painter, area);
}

} // namespace furloom
