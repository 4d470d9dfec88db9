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

bool isWholeFactor(double scale) {
    return qFuzzyCompare(scale, std::round(scale));
}

} // namespace

BreedCanvasWidget::BreedCanvasWidget(const catalog::BreedPage& page, QWidget* parent)
    : BreedCanvasWidget(BreedCanvas(page, defaultPicture), parent, layoutScale()) {}

BreedCanvasWidget::BreedCanvasWidget(BreedCanvas canvas, QWidget* parent, double scale)
    : QWidget(parent), breedCanvas(std::move(canvas)), factor(scale),
      composed(BreedCanvas::designBounds().size(), QImage::Format_RGB32) {
    if (composed.isNull())
        throw EOutOfResources();
    composed.fill(Qt::white);
    const catalog::BreedPage& page = breedCanvas.page();
    setObjectName(fromAnsi(page.canvasName));
    setFixedSize(scaledRect(BreedCanvas::designBounds(), factor).size());
    // Its size already follows the layout scale; the window only moves it.
    setProperty(ScalesItself, true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Every pixel of the paint area is drawn, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (factor == 1.0)
        return;
    for (const catalog::CanvasItem& item : page.items) {
        if (item.kind != catalog::ItemKind::TitleLabel)
            continue;
        const catalog::TitleCaption* caption = catalog::findCaption(item.name);
        if (!caption)
            continue;
        const QRect designBox = breedCanvas.titleLabelBox(item.name);
        const QPoint place(scaledLength(designBox.left(), factor),
                           scaledLength(designBox.top(), factor));
        scaledTitles.push_back(
            {scaledRect(designBox, factor), TitleLabel(*caption, place, factor)});
    }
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
            parts << fromAnsi(page().selectors[i].labelCaption) + QLatin1Char(' ') + *shownCodes[i];
    QString text = parts.isEmpty() ? QStringLiteral("All parts as drawn")
                                   : parts.join(QStringLiteral(", ")) +
                                         QStringLiteral("; all other parts as drawn");
    QStringList titles;
    for (const catalog::CanvasItem& item : page().items)
        if (item.kind == catalog::ItemKind::TitleLabel)
            if (const catalog::TitleCaption* caption = catalog::findCaption(item.name))
                titles << fromAnsi(caption->caption);
    return text + QStringLiteral(". Titles: ") + titles.join(QStringLiteral("; "));
}

void BreedCanvasWidget::updateMarked() {
    update(shownArea(breedCanvas.dirtyRegion()));
    breedCanvas.clearDirty();
}

QRegion BreedCanvasWidget::designArea(const QRegion& shown) const {
    if (factor == 1.0)
        return shown;
    // Every design pixel whose enlarged square meets the area, and one more all round for
    // the smoothing filter, which blends neighbours.
    QRegion design;
    for (const QRect& part : shown) {
        const int left = int(std::floor(part.left() / factor)) - 1;
        const int top = int(std::floor(part.top() / factor)) - 1;
        const int right = int(std::floor(part.right() / factor)) + 1;
        const int bottom = int(std::floor(part.bottom() / factor)) + 1;
        design += QRect(QPoint(left, top), QPoint(right, bottom));
    }
    return design & BreedCanvas::designBounds();
}

QRegion BreedCanvasWidget::shownArea(const QRegion& design) const {
    if (factor == 1.0)
        return design;
    QRegion shown;
    for (const QRect& part : design) {
        const int left = int(std::floor((part.left() - 1) * factor));
        const int top = int(std::floor((part.top() - 1) * factor));
        const int right = int(std::ceil((part.right() + 2) * factor));
        const int bottom = int(std::ceil((part.bottom() + 2) * factor));
        shown += QRect(QPoint(left, top), QPoint(right, bottom));
    }
    return shown & rect();
}

void BreedCanvasWidget::present(QPainter& painter, const QRegion& area) const {
    if (factor == 1.0) {
        for (const QRect& part : area)
            painter.drawImage(part.topLeft(), composed, part);
        return;
    }
    painter.save();
    painter.setClipRegion(area);
    // Whole factors repeat each pixel; any other factor would repeat some pixels more often
    // than others, so it is filtered instead.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !isWholeFactor(factor));
    painter.drawImage(QRectF(rect()), composed, QRectF(composed.rect()));
    // The labels' text is drawn anew at its scaled size rather than enlarged. A label's box
    // hides what lies beneath it, so the enlarged design box is cleared first: no blurred
    // design text shows where the new box is a pixel smaller.
    for (const ScaledTitle& title : scaledTitles) {
        painter.fillRect(title.designBox, Qt::white);
        painter.drawImage(title.label.box().topLeft(), title.label.rendered());
    }
    painter.restore();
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
