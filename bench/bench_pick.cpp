// From a pick to the composed canvas: reading a part file, decoding it, handing it to its
// slot and composing the slot's area, each step alone and all together.
#include "bitmap.h"
#include "bmpdecoder.h"
#include "bmpwriter.h"
#include "breedcanvas.h"
#include "catalog.h"
#include "loadpipeline.h"
#include "picturefile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

using namespace furloom;

namespace {

// The Great Dane butt slot, 105 x 105, with a 102 x 102 24-bit part file.
constexpr std::string_view Slot = "Image14";

struct PartFileFixture {
    QTemporaryDir folder;
    QString previous = QDir::currentPath();

    PartFileFixture() {
        QImage picture(102, 102, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y,
                                 (x - 51) * (x - 51) + (y - 51) * (y - 51) < 2500
                                     ? qRgb(165, 140, 57)
                                     : qRgb(255, 255, 255));
        QDir(folder.path()).mkpath(QStringLiteral("bodyparts"));
        QFile file(folder.filePath(QStringLiteral("bodyparts/dane_butt100.bmp")));
        file.open(QIODevice::WriteOnly);
        file.write(encodeBmp(picture, BmpForm::Rgb24));
        file.close();
        QDir::setCurrent(folder.path());
    }
    ~PartFileFixture() { QDir::setCurrent(previous); }
};

void BM_ReadPartFile(benchmark::State& state) {
    PartFileFixture parts;
    std::vector<char> buffer(64 * 1024);
    for (auto _ : state) {
        const int fd = ::open("bodyparts/dane_butt100.bmp", O_RDONLY | O_CLOEXEC);
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        ::close(fd);
        benchmark::DoNotOptimize(got);
    }
}

void BM_DecodePartFile(benchmark::State& state) {
    PartFileFixture parts;
    QFile file(QStringLiteral("bodyparts/dane_butt100.bmp"));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const std::span<const std::uint8_t> view = byteView(bytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeBmp(view));
}

void BM_HandOverAndCompose(benchmark::State& state) {
    PartFileFixture parts;
    const Bitmap picture = loadBitmapFile(QStringLiteral("bodyparts/dane_butt100.bmp"),
                                          QStringLiteral("bodyparts\\dane_butt100.bmp"));
    BreedCanvas canvas(catalog::BreedPages[0]);
    QImage screen = canvas.composeAll();
    for (auto _ : state) {
        canvas.SetLayerPicture(Slot, picture);
        canvas.compose(screen, canvas.dirtyRegion());
        canvas.clearDirty();
        benchmark::DoNotOptimize(screen.constBits());
    }
}

// The whole pick as the window runs it: load through the pipeline, hand over, compose.
void BM_PickToComposedCanvas(benchmark::State& state) {
    PartFileFixture parts;
    BreedCanvas canvas(catalog::BreedPages[0]);
    QImage screen = canvas.composeAll();
    LoadPipeline pipeline;
    pipeline.setUp();
    pipeline.PartKey = QStringLiteral("butt");
    pipeline.ChoiceText = QStringLiteral("100");
    for (auto _ : state) {
        pipeline.LoadPartPicture(0);
        canvas.SetLayerPicture(Slot, pipeline.ScratchPicture);
        canvas.compose(screen, canvas.dirtyRegion());
        canvas.clearDirty();
        benchmark::DoNotOptimize(screen.constBits());
    }
}

BENCHMARK(BM_ReadPartFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodePartFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandOverAndCompose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickToComposedCanvas)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
