// furloom-render's litter sheet in one process: 64 random Great Danes composed from the sample
// body parts, laid out with their captions and encoded as PNG, and the steps alone.
#include "bodyparts.h"
#include "breedcanvas.h"
#include "composition.h"
#include "picturewriter.h"
#include "randomdesign.h"
#include "sheet.h"
#include "windowfont.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace furloom;
using namespace furloom::render;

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
    for (auto _ : state) {
        const std::vector<Recipe> designs = randomLitter();
        benchmark::DoNotOptimize(encodePicture(sheetOf(designs), "png"));
    }
}

void BM_Compose64(benchmark::State& state) {
    SampleParts parts;
    const std::vector<Recipe> designs = randomLitter();
    for (auto _ : state)
        benchmark::DoNotOptimize(composed(designs));
}

void BM_DrawSheet64(benchmark::State& state) {
    SampleParts parts;
    const std::vector<Recipe> designs = randomLitter();
    const std::vector<QImage> tiles = composed(designs);
    for (auto _ : state)
        benchmark::DoNotOptimize(sheetOf(designs, [&](int i) { return tiles[std::size_t(i)]; }));
}

void BM_EncodeSheetPng(benchmark::State& state) {
    SampleParts parts;
    const QImage sheet = sheetOf(randomLitter());
    for (auto _ : state)
        benchmark::DoNotOptimize(encodePicture(sheet, "png"));
}

} // namespace

BENCHMARK(BM_RandomSheet64)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Compose64)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawSheet64)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncodeSheetPng)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
