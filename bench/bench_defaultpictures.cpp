// What the built-in pictures cost the window's start: every layer slot's default picture of
// both breeds taken out of the program's resources and decoded, as the canvases do once.
#include "catalog.h"
#include "defaultpictures.h"

#include <benchmark/benchmark.h>

using namespace furloom;

namespace {

void BM_AllDefaultPictures(benchmark::State& state) {
    for (auto _ : state) {
        for (const catalog::BreedPage& page : catalog::BreedPages)
            for (const catalog::CanvasItem& item : page.items)
                if (item.kind == catalog::ItemKind::LayerSlot) {
                    Bitmap picture = defaultPicture(item.name);
                    benchmark::DoNotOptimize(picture);
                }
    }
}

} // namespace

BENCHMARK(BM_AllDefaultPictures)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
