#include "breedcanvas.h"
#include "catalog.h"
#include "systemcolours.h"
#include "titlelabel.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

using namespace furloom;
using namespace furloom::catalog;

namespace {

// On a shared machine the fastest of several runs is the figure least disturbed by others.
double fastest(const std::vector<double>& runs) {
    return *std::ranges::min_element(runs);
}

const BreedCanvas& shippedCanvas(int page) {
    static std::vector<std::unique_ptr<BreedCanvas>> canvases;
    if (canvases.empty())
        for (const BreedPage& each : BreedPages)
            canvases.push_back(std::make_unique<BreedCanvas>(each));
    return *canvases[std::size_t(page)];
}

QImage canvasImage() {
    return QImage(BreedCanvas::designBounds().size(), QImage::Format_RGB32);
}

// The whole canvas, every picture already prepared by an earlier paint.
void BM_FullComposition(benchmark::State& state) {
    const BreedCanvas canvas = shippedCanvas(int(state.range(0)));
    QImage target = canvasImage();
    canvas.compose(target, BreedCanvas::designBounds());
    for (auto _ : state) {
        canvas.compose(target, BreedCanvas::designBounds());
        benchmark::DoNotOptimize(target.constBits());
    }
    state.SetItemsProcessed(state.iterations() * CanvasWidth * CanvasHeight);
}
BENCHMARK(BM_FullComposition)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastest);

// The whole canvas right after every slot got a new picture: every mask is built, as at the
// first showing of a page. The one-slot update below is the same work for one slot.
void BM_FullCompositionNewPictures(benchmark::State& state) {
    BreedCanvas canvas = shippedCanvas(int(state.range(0)));
    QImage target = canvasImage();
    std::vector<std::pair<std::string_view, Bitmap>> pictures;
    for (const CanvasItem& item : canvas.page().items)
        if (item.kind == ItemKind::LayerSlot)
            pictures.emplace_back(item.name, canvas.layer(item.name).bitmap());
    for (auto _ : state) {
        for (const auto& [slot, picture] : pictures)
            canvas.SetLayerPicture(slot, picture);
        canvas.compose(target, BreedCanvas::designBounds());
        canvas.clearDirty();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.SetItemsProcessed(state.iterations() * CanvasWidth * CanvasHeight);
}
BENCHMARK(BM_FullCompositionNewPictures)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastest);

// A new picture in one slot and the paint that follows: the picture's mask is built anew
// and only the slot's rectangle is composed.
void BM_SlotUpdate(benchmark::State& state, int page, std::string_view slot) {
    BreedCanvas canvas = shippedCanvas(page);
    QImage target = canvasImage();
    canvas.compose(target, BreedCanvas::designBounds());
    const Bitmap original = canvas.layer(slot).bitmap();
    // A second picture of the same size, so that each round really changes the slot.
    Bitmap flipped = original;
    flipped.pixels = original.pixels.mirrored(true, false);
    flipped.bottomLeft = flipped.pixels.pixel(0, flipped.pixels.height() - 1);
    const Bitmap* pictures[] = {&original, &flipped};
    std::size_t round = 0;
    for (auto _ : state) {
        canvas.SetLayerPicture(slot, *pictures[round++ % 2]);
        canvas.compose(target, canvas.dirtyRegion());
        canvas.clearDirty();
        benchmark::DoNotOptimize(target.constBits());
    }
    const QRect rect = canvas.itemRect(slot);
    state.SetItemsProcessed(state.iterations() * rect.width() * rect.height());
    state.counters["area_share_%"] =
        100.0 * rect.width() * rect.height() / (double(CanvasWidth) * CanvasHeight);
}

// Only the paint of one slot's rectangle, every picture already prepared.
void BM_SlotRepaint(benchmark::State& state, int page, std::string_view slot) {
    const BreedCanvas canvas = shippedCanvas(page);
    QImage target = canvasImage();
    canvas.compose(target, BreedCanvas::designBounds());
    const QRegion area(canvas.itemRect(slot));
    for (auto _ : state) {
        canvas.compose(target, area);
        benchmark::DoNotOptimize(target.constBits());
    }
    const QRect rect = canvas.itemRect(slot);
    state.SetItemsProcessed(state.iterations() * rect.width() * rect.height());
}
BENCHMARK_CAPTURE(BM_SlotRepaint, blue_wrist_1, 1, "wrist_1")
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_SlotRepaint, dane_Image21, 0, "Image21")
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_SlotRepaint, blue_head_1, 1, "head_1")
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_SlotRepaint, dane_Image1, 0, "Image1")
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastest);

BENCHMARK_CAPTURE(BM_SlotUpdate, blue_wrist_1, 1, "wrist_1")
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_SlotUpdate, dane_Image21, 0, "Image21")
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_SlotUpdate, blue_head_1, 1, "head_1")
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_SlotUpdate, dane_Image1, 0, "Image1")
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastest);

// The plain way to get the same picture: colour-keyed pixmaps with masks, drawn by QPainter.
void BM_BaselineMaskedPixmaps(benchmark::State& state) {
    const BreedPage& page = BreedPages[std::size_t(state.range(0))];
    const BreedCanvas& canvas = shippedCanvas(int(state.range(0)));
    struct Drawn {
        QPoint at;
        QPixmap pixmap;
        QRect source;
    };
    std::vector<Drawn> items;
    for (const CanvasItem& item : page.items) {
        if (item.kind == ItemKind::TitleLabel) {
            const TitleLabel label(*findCaption(item.name), {item.rect.left, item.rect.top});
            items.push_back({label.box().topLeft(), QPixmap::fromImage(label.rendered()),
                             QRect(QPoint(0, 0), label.box().size())});
            continue;
        }
        const LayerPicture& picture = canvas.layer(item.name);
        if (picture.isEmpty())
            continue;
        QPixmap pixmap = QPixmap::fromImage(picture.bitmap().pixels);
        pixmap.setMask(pixmap.createMaskFromColor(QColor::fromRgb(picture.transparentColour()),
                                                  Qt::MaskInColor));
        items.push_back({{item.rect.left, item.rect.top},
                         pixmap,
                         QRect(0, 0, item.rect.width, item.rect.height)});
    }
    QImage target = canvasImage();
    const int w = CanvasWidth;
    const int h = CanvasHeight;
    for (auto _ : state) {
        QPainter painter(&target);
        painter.fillRect(QRect(0, 0, w, h), Qt::white);
        painter.fillRect(QRect(0, 0, w - 1, 1), QColor::fromRgb(SystemColours::BtnHighlight));
        painter.fillRect(QRect(0, 0, 1, h - 1), QColor::fromRgb(SystemColours::BtnHighlight));
        painter.fillRect(QRect(w - 1, 0, 1, h), QColor::fromRgb(SystemColours::BtnShadow));
        painter.fillRect(QRect(0, h - 1, w, 1), QColor::fromRgb(SystemColours::BtnShadow));
        for (const Drawn& item : items)
            painter.drawPixmap(item.at, item.pixmap, item.source);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_BaselineMaskedPixmaps)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastest);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
