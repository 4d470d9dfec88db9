#include "breedcanvaswidget.h"

#include "ansitext.h"
#include "colournames.h"
#include "defaultpictures.h"
#include "errors.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace furloom {

namespace {

// Qt pixels one design pixel covers: a whole number of device pixels, the most that the
// scaled panel holds.
double wholeFactorFor(const ScreenScale& screen) {
    const double ratio = screen.pixelRatio;
    return std::max(1, int(std::floor(screen.logical() * ratio + 1e-9))) / ratio;
}

} // namespace

BreedCanvasWidget::BreedCanvasWidget(BreedCanvas canvas, QWidget* parent, const ScreenScale& screen)
    : QWidget(parent), breedCanvas(std::move(canvas)), wholeFactor(wholeFactorFor(screen)) {
    const catalog::BreedPage& page = breedCanvas.page();
    setObjectName(fromLatin1(page.canvasName));
    setFixedSize(scaledRect(BreedCanvas::designBounds(), screen.logical()).size());
    // The frame runs along the panel's edge: the canvas takes as many of its own pixels as
    // the panel needs to be covered, the last ones cut at its edge.
    const auto covering = [this](int shown) { return int(std::ceil(shown / wholeFactor - 1e-9)); };
    breedCanvas.resize(QSize(covering(width()), covering(height())));
    composed = QImage(breedCanvas.bounds().size(), QImage::Format_RGB32);
    if (composed.isNull())
        throw EOutOfResources();
    composed.fill(Qt::white);
    // What assistive tools hear of it: its breed, and what it shows, its painted titles included.
    setAccessibleName(fromLatin1(page.tabCaption));
    setAccessibleDescription(description());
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
    setAccessibleDescription(description());
}

QString BreedCanvasWidget::description() const {
    QStringList parts;
    QStringList colours;
    for (std::size_t i = 0; i < shownCodes.size(); ++i) {
        if (!shownCodes[i])
            continue;
        const catalog::SelectorRow& selector = page().selectors[i];
        const QString caption = fromLatin1(selector.labelCaption);
        parts << caption + QLatin1Char(' ') + *shownCodes[i];
        // A typed text that is no code loads a file too, but stands for no colour.
        const QString colour = colournames::codeColourName(selector.choices, *shownCodes[i]);
        if (!colour.isEmpty())
            colours << caption + QLatin1Char(' ') + colour;
    }
    QString text = parts.isEmpty() ? QStringLiteral("All parts as drawn")
                                   : parts.join(QStringLiteral(", ")) +
                                         QStringLiteral("; all other parts as drawn");
    if (!colours.isEmpty())
        text += QStringLiteral(". Colours: ") + colours.join(QStringLiteral(", "));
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
    if (wholeFactor == 1.0)
        return shown & breedCanvas.bounds();
    // Every design pixel whose square meets the area.
    QRegion design;
    for (const QRect& part : shown)
        design += QRect(QPoint(int(std::floor(part.left() / wholeFactor)),
                               int(std::floor(part.top() / wholeFactor))),
                        QPoint(int(std::floor(part.right() / wholeFactor)),
                               int(std::floor(part.bottom() / wholeFactor))));
    return design & breedCanvas.bounds();
}

QRegion BreedCanvasWidget::shownArea(const QRegion& design) const {
    if (wholeFactor == 1.0)
        return design;
    QRegion shown;
    for (const QRect& part : design)
        shown += QRect(QPoint(int(std::floor(part.left() * wholeFactor)),
                              int(std::floor(part.top() * wholeFactor))),
                       QPoint(int(std::ceil((part.right() + 1) * wholeFactor)) - 1,
                              int(std::ceil((part.bottom() + 1) * wholeFactor)) - 1));
    return shown & rect();
}

void BreedCanvasWidget::present(QPainter& painter, const QRegion& area) const {
    // Body parts are pixel art: every picture pixel is shown as a square of whole device
    // pixels, never blended with its neighbours, and the title labels as they are composed.
    if (wholeFactor == 1.0) {
        for (const QRect& part : area)
            painter.drawImage(part.topLeft(), composed, part);
        return;
    }
    painter.save();
    painter.setClipRegion(area);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(0, 0, composed.width() * wholeFactor, composed.height() * wholeFactor),
                      composed, QRectF(composed.rect()));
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
