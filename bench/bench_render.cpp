// furloom-render's litter sheet in one process: 64 random Great Danes composed from the sample
// body parts, laid out with their captions and encoded as PNG, and the steps alone; beside
// the sheet encoded by Qt's own PNG writer, at its default and at its fastest level.
#include "bodyparts.h"
#include "breedcanvas.h"
#include "composition.h"
#include "picturewriter.h"
#include "randomdesign.h"
#include "repetitionmedians.h"
#include "sheet.h"
#include "windowfont.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace furloom;
using namespace furloom::render;
using namespace furloom::bench;

namespace {

constexpr int Tiles = 64;

// The sample body parts in a folder of their own, entered for the benchmark's run.
struct SampleParts {
    QTemporaryDir folder;
    QString previous = QDir::currentPath();

    SampleParts() {
        (void)bodyparts::writeBodyParts(folder.path());
        QDir::setCurrent(folder.path());
    }
    ~SampleParts() { QDir::setCurrent(previous); }
};

std::vector<Recipe> randomLitter() {
    SplitMix64 generator(2024);
    std::vector<Recipe> designs;
    for (int i = 0; i < Tiles; ++i)
        designs.push_back(randomRecipe(catalog::BreedPages[0], generator, QString()));
    return designs;
}

std::vector<QImage> composed(const std::vector<Recipe>& designs) {
    RecipeComposer composer;
    std::vector<QImage> tiles;
    for (const Recipe& design : designs)
        tiles.push_back(composer.compose(design));
    return tiles;
}

QImage sheetOf(const std::vector<Recipe>& designs, const TilePicture& pictureOf) {
    return drawSheet(sheetCaptions(designs), BreedCanvas::designBounds().size(),
                     squareColumns(Tiles), windowFont(), pictureOf);
}

QImage sheetOf(const std::vector<Recipe>& designs) {
    RecipeComposer composer;
    return sheetOf(designs, [&](int i) { return composer.compose(designs[std::size_t(i)]); });
}

void BM_RandomSheet64(benchmark::State& state) {
    SampleParts parts;
    timed(state, "sheet", [&] {
        const std::vector<Recipe> designs = randomLitter();
        benchmark::DoNotOptimize(encodePicture(sheetOf(designs), "png"));
    });
}

void BM_Compose64(benchmark::State& state) {
    SampleParts parts;
    const std::vector<Recipe> designs = randomLitter();
    timed(state, "compose", [&] { benchmark::DoNotOptimize(composed(designs)); });
}

void BM_DrawSheet64(benchmark::State& state) {
    SampleParts parts;
    const std::vector<Recipe> designs = randomLitter();
    const std::vector<QImage> tiles = composed(designs);
    timed(state, "draw", [&] {
        benchmark::DoNotOptimize(sheetOf(designs, [&](int i) { return tiles[std::size_t(i)]; }));
    });
}

void BM_EncodeSheetPng(benchmark::State& state) {
    SampleParts parts;
    const QImage sheet = sheetOf(randomLitter());
    timed(state, "encode", [&] { benchmark::DoNotOptimize(encodePicture(sheet, "png")); });
}

// Qt's PNG writer on the same sheet; quality -1 is its default level, 85 its fastest that
// still compresses (zlib level 1).
void BM_EncodeSheetQtPng(benchmark::State& state) {
    SampleParts parts;
    const QImage sheet = sheetOf(randomLitter());
    const int quality = int(state.range(0));
    timed(state, "Qt's writer " + std::to_string(quality), [&] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.setQuality(quality);
        if (!writer.write(sheet))
            state.SkipWithError("Qt's writer failed");
        benchmark::DoNotOptimize(bytes.constData());
    });
}

// Repeated, interleaved with the others at random, for medians.
void repeated(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);
}

void printMedians() {
    printRatios("A sheet of 64 random Great Danes, medians of the repetitions in CPU "
                "milliseconds, each against the whole sheet",
                {"sheet", "compose", "draw", "encode", "Qt's writer -1", "Qt's writer 85"}, 1e3,
                "ms");
}

} // namespace

BENCHMARK(BM_RandomSheet64)->Apply(repeated);
BENCHMARK(BM_Compose64)->Apply(repeated);
BENCHMARK(BM_DrawSheet64)->Apply(repeated);
BENCHMARK(BM_EncodeSheetPng)->Apply(repeated);
BENCHMARK(BM_EncodeSheetQtPng)->Arg(-1)->Arg(85)->Apply(repeated);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (!runInterleaved(argc, argv))
        return 1;
    printMedians();
    return 0;
}
