/*
 * Times how the breed canvas composes a page, against two floors and two plain QPainter ways of
 * drawing the same picture. The canvas of each shipped page is built once and shared; benchmarks
 * that compose or set pictures work on a copy of it. The whole-canvas ways register under keys
 * such as "ours/0" through timed and run repeated and interleaved by runInterleaved. printMedians
 * then reads those medians back into a table with ratios. The per-slot benchmarks and the
 * new-pictures one add the fastest repetition as a "min" statistic instead.
 */
#include "ansitext.h"
#include "breedcanvas.h"
#include "catalog.h"
#include "repetitionmedians.h"
#include "systemcolours.h"
#include "titlelabel.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace furloom;
using namespace furloom::bench;
using namespace furloom::catalog;

namespace {

// On a shared machine the fastest of several runs is the figure least disturbed by others.
double fastest(const std::vector<double>& runs) {
    // Google Benchmark hands this each repetition's value; the smallest is reported under "min".
    return *std::ranges::min_element(runs);
}

const BreedCanvas& shippedCanvas(int page) {
    // Built on first use, one canvas per entry of BreedPages in that order, and kept for the whole
    // run, so every benchmark of a page starts from the same canvas; page must be below the number
    // of pages.
    static std::vector<std::unique_ptr<BreedCanvas>> canvases;
    if (canvases.empty())
        for (const BreedPage& each : BreedPages)
            canvases.push_back(std::make_unique<BreedCanvas>(each));
    return *canvases[std::size_t(page)];
}

QImage canvasImage() {
    // BM_FloorWrittenOnce copies composeAll's bytes straight into this image, which relies on the
    // two having one size and format.
    return QImage(BreedCanvas::designBounds().size(), QImage::Format_RGB32);
}

// The whole-canvas timings go by way and page, e.g. "ours/0".
std::string wayKey(const char* way, const benchmark::State& state) {
    // range(0) is the page, so the floor way on page 1 is "floor/1"; printMedians builds the same
    // keys to find the medians.
    return std::string(way) + "/" + std::to_string(state.range(0));
}

// Repeated, interleaved with the others at random, for medians.
void wholeCanvas(benchmark::internal::Benchmark* b) {
    // Pages 0 and 1, nine repetitions of at least 0.1 s each, with only the aggregates printed;
    // printMedians reads the medians.
    b->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.1)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
}

// The frame and white background, as the canvas draws them, with QPainter.
void paintFrame(QPainter& painter) {
    // A one-pixel frame: light top and left edges that stop one pixel short, and dark right and
    // bottom edges at full length, so the dark edges take the top-right and bottom-left corners.
    const int w = CanvasWidth;
    const int h = CanvasHeight;
    painter.fillRect(QRect(0, 0, w, h), Qt::white);
    painter.fillRect(QRect(0, 0, w - 1, 1), QColor::fromRgb(SystemColours::BtnHighlight));
    painter.fillRect(QRect(0, 0, 1, h - 1), QColor::fromRgb(SystemColours::BtnHighlight));
    painter.fillRect(QRect(w - 1, 0, 1, h), QColor::fromRgb(SystemColours::BtnShadow));
    painter.fillRect(QRect(0, h - 1, w, 1), QColor::fromRgb(SystemColours::BtnShadow));
}

// The whole canvas, every picture already prepared by an earlier paint.
void BM_FullComposition(benchmark::State& state) {
    // A copy, so the shared canvas is untouched; the compose before the timed part prepares the
    // pictures, so the loop times composition alone.
    const BreedCanvas canvas = shippedCanvas(int(state.range(0)));
    QImage target = canvasImage();
    canvas.compose(target, BreedCanvas::designBounds());
    timed(state, wayKey("ours", state), [&] {
        canvas.compose(target, BreedCanvas::designBounds());
        benchmark::DoNotOptimize(target.constBits());
    });
    // Items are canvas pixels, so items per second compares every way by pixels composed per
    // second.
    state.SetItemsProcessed(state.iterations() * CanvasWidth * CanvasHeight);
}
BENCHMARK(BM_FullComposition)->Apply(wholeCanvas);

// The least any way can do: fill the canvas white and copy in every pixel that is not white
// in the finished picture, one copy per run of such pixels in a row.
void BM_Floor(benchmark::State& state) {
    // The runs are found once, outside the timed part, from the finished picture.
    const QImage finished = shippedCanvas(int(state.range(0))).composeAll();
    struct Run {
        int y;
        int x;
        int length;
    };
    std::vector<Run> runs;
    for (int y = 0; y < finished.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(finished.constScanLine(y));
        for (int x = 0; x < finished.width();) {
            // Pure white is what the fill already gives. A row that is white except at x 10 to 12
            // gives one run {y, 10, 3}.
            if (row[x] == 0xffffffffu) {
                ++x;
                continue;
            }
            const int begin = x;
            while (x < finished.width() && row[x] != 0xffffffffu)
                ++x;
            runs.push_back({y, begin, x - begin});
        }
    }
    QImage target = canvasImage();
    timed(state, wayKey("floor", state), [&] {
        target.fill(Qt::white);
        // Each round is the fill plus one memcpy per run, at 4 bytes a pixel and the row's stride,
        // into the same place in the target.
        uchar* const bits = target.bits();
        const qsizetype stride = target.bytesPerLine();
        for (const Run& run : runs)
            std::memcpy(bits + run.y * stride + run.x * 4,
                        finished.constScanLine(run.y) + run.x * 4, std::size_t(run.length) * 4);
        benchmark::DoNotOptimize(target.constBits());
    });
    state.SetItemsProcessed(state.iterations() * CanvasWidth * CanvasHeight);
}
BENCHMARK(BM_Floor)->Apply(wholeCanvas);

// The least a way that writes each pixel once can do: copy the finished picture whole.
void BM_FloorWrittenOnce(benchmark::State& state) {
    const QImage finished = shippedCanvas(int(state.range(0))).composeAll();
    QImage target = canvasImage();
    timed(state, wayKey("once", state), [&] {
        // One flat copy of every byte, stride padding included.
        std::memcpy(target.bits(), finished.constBits(), std::size_t(finished.sizeInBytes()));
        benchmark::DoNotOptimize(target.constBits());
    });
    state.SetItemsProcessed(state.iterations() * CanvasWidth * CanvasHeight);
}
BENCHMARK(BM_FloorWrittenOnce)->Apply(wholeCanvas);

// The whole canvas right after every slot got a new picture: every mask is built, as at the
// first showing of a page. The one-slot update below is the same work for one slot.
void BM_FullCompositionNewPictures(benchmark::State& state) {
    // Not const: SetLayerPicture changes this copy on each round.
    BreedCanvas canvas = shippedCanvas(int(state.range(0)));
    QImage target = canvasImage();
    std::vector<std::pair<std::string_view, Bitmap>> pictures;
    // The slots' current pictures are taken once, outside the loop.
    for (const CanvasItem& item : canvas.page().items)
        if (item.kind == ItemKind::LayerSlot)
            pictures.emplace_back(item.name, canvas.layer(item.name).bitmap());
    // This loop is not run through timed, so it has no median key; clearDirty after each compose
    // starts every round from a clean canvas, as after a paint.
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
    // Mirrored left to right; bottomLeft is read again from the mirrored pixels to stay in step
    // with them.
    flipped.pixels = original.pixels.mirrored(true, false);
    flipped.bottomLeft = flipped.pixels.pixel(0, flipped.pixels.height() - 1);
    const Bitmap* pictures[] = {&original, &flipped};
    std::size_t round = 0;
    for (auto _ : state) {
        // round alternates the two pictures: original, flipped, original, and so on; only the
        // dirty region that the new picture marks is composed.
        canvas.SetLayerPicture(slot, *pictures[round++ % 2]);
        canvas.compose(target, canvas.dirtyRegion());
        canvas.clearDirty();
        benchmark::DoNotOptimize(target.constBits());
    }
    const QRect rect = canvas.itemRect(slot);
    state.SetItemsProcessed(state.iterations() * rect.width() * rect.height());
    // For example, a 100 by 50 slot on a 500 by 400 canvas gives 2.5.
    state.counters["area_share_%"] =
        100.0 * rect.width() * rect.height() / (double(CanvasWidth) * CanvasHeight);
}

// Only the paint of one slot's rectangle, every picture already prepared.
void BM_SlotRepaint(benchmark::State& state, int page, std::string_view slot) {
    const BreedCanvas canvas = shippedCanvas(page);
    QImage target = canvasImage();
    canvas.compose(target, BreedCanvas::designBounds());
    // The region is built once; each round composes only that rectangle into the already composed
    // target.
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
    // Title labels are rendered once into pixmaps; layers with an empty picture are skipped and
    // cost this way nothing.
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
        // MaskInColor masks out the pixels of the transparent colour, so the white behind them
        // stays.
        pixmap.setMask(pixmap.createMaskFromColor(QColor::fromRgb(picture.transparentColour()),
                                                  Qt::MaskInColor));
        // The source rectangle is the slot's size, so a picture larger than its slot is cut to it
        // when drawn.
        items.push_back({{item.rect.left, item.rect.top},
                         pixmap,
                         QRect(0, 0, item.rect.width, item.rect.height)});
    }
    QImage target = canvasImage();
    timed(state, wayKey("masked", state), [&] {
        QPainter painter(&target);
        paintFrame(painter);
        for (const Drawn& item : items)
            painter.drawPixmap(item.at, item.pixmap, item.source);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    });
    state.SetItemsProcessed(state.iterations() * CanvasWidth * CanvasHeight);
}
BENCHMARK(BM_BaselineMaskedPixmaps)->Apply(wholeCanvas);

// The other plain way: each picture as a premultiplied ARGB image whose key colour is fully
// transparent, blended by QPainter.
void BM_BaselineArgbImages(benchmark::State& state) {
    const BreedPage& page = BreedPages[std::size_t(state.range(0))];
    const BreedCanvas& canvas = shippedCanvas(int(state.range(0)));
    struct Drawn {
        QPoint at;
        QImage image;
        QRect source;
    };
    std::vector<Drawn> items;
    for (const CanvasItem& item : page.items) {
        // Positions come from itemRect here, where the masked way uses the item's own rect.
        const QRect slot = canvas.itemRect(item.name);
        if (item.kind == ItemKind::TitleLabel) {
            const TitleLabel label(*findCaption(item.name), slot.topLeft());
            items.push_back({slot.topLeft(), label.rendered(), QRect(QPoint(0, 0), slot.size())});
            continue;
        }
        const LayerPicture& picture = canvas.layer(item.name);
        if (picture.isEmpty())
            continue;
        QImage image = picture.bitmap().pixels.convertToFormat(QImage::Format_ARGB32);
        // Alpha is dropped from the key and from each pixel so only colour is compared; a match
        // becomes 0, transparent black, which stays 0 when premultiplied.
        const QRgb key = picture.transparentColour() & 0x00ffffffu;
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((row[x] & 0x00ffffffu) == key)
                    row[x] = 0;
        }
        // Converted once here, so the timed part does no conversion.
        items.push_back({slot.topLeft(), image.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                         QRect(QPoint(0, 0), slot.size())});
    }
    QImage target = canvasImage();
    timed(state, wayKey("argb", state), [&] {
        // The painter is made and ended inside the timed part, as part of each round's drawing.
        QPainter painter(&target);
        paintFrame(painter);
        for (const Drawn& item : items)
            painter.drawImage(item.at, item.image, item.source);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    });
    state.SetItemsProcessed(state.iterations() * CanvasWidth * CanvasHeight);
}
BENCHMARK(BM_BaselineArgbImages)->Apply(wholeCanvas);

void printMedians() {
    std::printf("\nWhole canvas, medians of the repetitions in CPU microseconds, and ratios\n");
    std::printf("(floor: white fill plus copying the visible pixels; once: every pixel written "
                "once, a plain copy of the finished picture)\n");
    std::printf("%-14s %8s %8s %8s %8s %8s %12s %12s %10s %10s\n", "canvas", "ours", "floor",
                "once", "masked", "argb", "masked/ours", "argb/ours", "ours/floor", "ours/once");
    // Pages 0 and 1, as wholeCanvas registers them; m holds the medians of ours, floor, once,
    // masked and argb in microseconds. For example, ours 200 and masked 500 print masked/ours as
    // 2.50x.
    for (int page = 0; page < 2; ++page) {
        double m[5] = {};
        const char* ways[] = {"ours", "floor", "once", "masked", "argb"};
        for (int i = 0; i < 5; ++i) {
            m[i] = medianOf(std::string(ways[i]) + "/" + std::to_string(page)) * 1e6;
            // A zero median means that way did not run, for example because it was filtered out on
            // the command line; the return also leaves out any later page.
            if (m[i] == 0)
                return; // filtered out
        }
        std::printf("%-14s %8.1f %8.1f %8.1f %8.1f %8.1f %11.2fx %11.2fx %9.2fx %9.2fx\n",
                    fromLatin1(BreedPages[std::size_t(page)].tabCaption).toLatin1().constData(),
                    m[0], m[1], m[2], m[3], m[4], m[3] / m[0], m[4] / m[0], m[0] / m[1],
                    m[0] / m[2]);
    }
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets pixmaps and the title labels render with no display; a platform
    // the user set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object is made before any benchmark runs, because QPixmap needs it.
    QGuiApplication app(argc, argv);
    // A failed run ends with exit code 1 and prints no table.
    if (!furloom::bench::runInterleaved(argc, argv))
        return 1;
    printMedians();
    return 0;
}
