// From a pick to the composed canvas: reading a part file, decoding it, handing it to its
// slot and composing the slot's area, each step alone and all together; and whole picks of
// hostile files whose headers declare far more than a slot shows.
#include "bitmap.h"
#include "bmpdecoder.h"
#include "bmpwriter.h"
#include "breedcanvas.h"
#include "catalog.h"
#include "errors.h"
#include "loadpipeline.h"
#include "partpick.h"
#include "picturefile.h"
#include "repetitionmedians.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <algorithm>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

using namespace furloom;
using namespace furloom::bench;

namespace {

// The Great Dane butt slot, 105 x 105, with a 102 x 102 24-bit part file.
constexpr std::string_view Slot = "Image14";

const catalog::SelectorRow& selectorOf(std::string_view partKey) {
    const auto& rows = catalog::BreedPages[0].selectors;
    return *std::ranges::find(rows, partKey, &catalog::SelectorRow::partKey);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A file header and 40-byte info header; a colour table of tableEntries grey levels follows.
QByteArray bmpHead(int width, int height, int bitsPerPixel, quint32 compression, int tableEntries) {
    QByteArray out(54, '\0');
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, out.data() + at); };
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, out.data() + at); };
    out[0] = 'B';
    out[1] = 'M';
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    put16(26, 1);
    put16(28, quint16(bitsPerPixel));
    put32(30, compression);
    for (int i = 0; i < tableEntries; ++i) {
        const char level = char(i * 255 / std::max(1, tableEntries - 1));
        out += QByteArray(3, level) + '\0';
    }
    return out;
}

// The hostile files of one kind, each declaring a picture of 8192 x 8192 or more.
enum class Hostile {
    HeaderOnly,   // 54 bytes declaring the largest picture accepted, 32768 x 2048 at 24 bpp
    Checkerboard, // 8 MB: a 1-bit 8192 x 8192 checkerboard
    RunLength,    // 83 KB: RLE8 8192 x 8192, one run of 100 per row, then end of bitmap
    IdleCodes,    // 64 MB: RLE8 8192 x 8192, nothing but deltas of 0, 0
    HugeTable,    // 1 GiB, sparse: 8 bpp 8192 x 8192 declaring 2^30 colours
};

QByteArray hostileFile(Hostile kind) {
    switch (kind) {
    case Hostile::HeaderOnly:
        return bmpHead(32768, 2048, 24, 0, 0);
    case Hostile::Checkerboard: {
        QByteArray file = bmpHead(8192, 8192, 1, 0, 2);
        const QByteArray even(1024, '\x55');
        const QByteArray odd(1024, '\xAA');
        file.reserve(file.size() + 8192 * 1024);
        for (int row = 0; row < 8192; ++row)
            file += row % 2 ? odd : even;
        return file;
    }
    case Hostile::RunLength: {
        // Ten bytes a row: four runs that cover 300 pixels, and the end of the line.
        QByteArray file = bmpHead(8192, 8192, 8, 1, 256);
        const QByteArray row("\x64\x20\x32\x80\x64\x20\x32\xC0\x00\x00", 10);
        for (int y = 0; y < 8192; ++y)
            file += row;
        file += QByteArray("\x00\x01", 2);
        return file;
    }
    case Hostile::IdleCodes:
        return bmpHead(8192, 8192, 8, 1, 256) + QByteArray("\x00\x02\x00\x00", 4).repeated(1 << 24);
    case Hostile::HugeTable: {
        QByteArray file = bmpHead(8192, 8192, 8, 0, 0);
        qToLittleEndian(quint32(1) << 30, file.data() + 46);
        return file;
    }
    }
    return {};
}

// The part files of every benchmark, written once, in the current directory from then on.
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
        writeFile(folder.filePath(QStringLiteral("bodyparts/dane_butt100.bmp")),
                  encodeBmp(picture, BmpForm::Rgb24));
        writeFile(folder.filePath(QStringLiteral("bodyparts/dane_ankle1.bmp")),
                  hostileFile(Hostile::HeaderOnly));
        writeFile(folder.filePath(QStringLiteral("bodyparts/dane_ankle2.bmp")),
                  hostileFile(Hostile::Checkerboard));
        writeFile(folder.filePath(QStringLiteral("bodyparts/dane_ankle3.bmp")),
                  hostileFile(Hostile::RunLength));
        writeFile(folder.filePath(QStringLiteral("bodyparts/dane_ankle4.bmp")),
                  hostileFile(Hostile::IdleCodes));
        const QString huge = folder.filePath(QStringLiteral("bodyparts/dane_ankle5.bmp"));
        writeFile(huge, hostileFile(Hostile::HugeTable));
        QFile::resize(huge, qint64(1) << 30);
        QDir::setCurrent(folder.path());
    }
    ~PartFileFixture() { QDir::setCurrent(previous); }
};

void usePartFiles() {
    static const PartFileFixture parts;
}

void BM_ReadPartFile(benchmark::State& state) {
    usePartFiles();
    std::vector<char> buffer(64 * 1024);
    timed(state, "read", [&] {
        const int fd = ::open("bodyparts/dane_butt100.bmp", O_RDONLY | O_CLOEXEC);
        ssize_t got = ::read(fd, buffer.data(), buffer.size());
        ::close(fd);
        benchmark::DoNotOptimize(got);
    });
}

void BM_DecodePartFile(benchmark::State& state) {
    usePartFiles();
    QFile file(QStringLiteral("bodyparts/dane_butt100.bmp"));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const std::span<const std::uint8_t> view = byteView(bytes);
    timed(state, "decode", [&] { benchmark::DoNotOptimize(decodeBmp(view)); });
}

void BM_HandOverAndCompose(benchmark::State& state) {
    usePartFiles();
    const Bitmap picture = loadBitmapFile(QStringLiteral("bodyparts/dane_butt100.bmp"),
                                          QStringLiteral("bodyparts\\dane_butt100.bmp"));
    BreedCanvas canvas(catalog::BreedPages[0]);
    QImage screen = canvas.composeAll();
    timed(state, "hand over and compose", [&] {
        canvas.SetLayerPicture(Slot, picture);
        canvas.compose(screen, canvas.dirtyRegion());
        canvas.clearDirty();
        benchmark::DoNotOptimize(screen.constBits());
    });
}

std::int64_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return std::int64_t(info.uordblks + info.hblkhd);
}

// The whole pick as the window runs it: load through the pipeline, hand over, compose. The
// memory that stays allocated after the picks (ScratchPicture, the layer and its drawing
// form) is reported as kept_bytes.
void pickAndCompose(benchmark::State& state, const std::string& key, std::string_view partKey,
                    const QString& text) {
    usePartFiles();
    BreedCanvas canvas(catalog::BreedPages[0]);
    QImage screen = canvas.composeAll();
    LoadPipeline pipeline;
    pipeline.setUp();
    const catalog::SelectorRow& row = selectorOf(partKey);
    canvas.SetLayerPicture(row.slot, Bitmap{});
    canvas.clearDirty();
    const std::int64_t before = heapInUse();
    timed(state, key, [&] {
        try {
            pickPart(pipeline, canvas, row, text, 0);
        } catch (const FurloomError&) {
            // refused: what it costs is what a user waits for the error box
        }
        canvas.compose(screen, canvas.dirtyRegion());
        canvas.clearDirty();
        benchmark::DoNotOptimize(screen.constBits());
    });
    state.counters["kept_bytes"] = double(heapInUse() - before);
}

void BM_PickToComposedCanvas(benchmark::State& state) {
    pickAndCompose(state, "pick", "butt", QStringLiteral("100"));
}

void BM_PickHeaderOnlyLargestPicture(benchmark::State& state) {
    pickAndCompose(state, "pick: header only, 32768 x 2048", "ankle", QStringLiteral("1"));
}

void BM_PickCheckerboard8192(benchmark::State& state) {
    pickAndCompose(state, "pick: 1-bit 8192 x 8192", "ankle", QStringLiteral("2"));
}

void BM_PickRunLength8192(benchmark::State& state) {
    pickAndCompose(state, "pick: RLE8 8192 x 8192", "ankle", QStringLiteral("3"));
}

void BM_PickIdleCodes(benchmark::State& state) {
    pickAndCompose(state, "pick: 64 MB of RLE8 codes that change nothing", "ankle",
                   QStringLiteral("4"));
}

void BM_PickHugeTable(benchmark::State& state) {
    pickAndCompose(state, "pick: 1 GiB declaring 2^30 colours", "ankle", QStringLiteral("5"));
}

// Repeated, interleaved with the others at random, for medians.
void repeated(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond)->MinTime(0.1)->Repetitions(9)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ReadPartFile)->Apply(repeated);
BENCHMARK(BM_DecodePartFile)->Apply(repeated);
BENCHMARK(BM_HandOverAndCompose)->Apply(repeated);
BENCHMARK(BM_PickToComposedCanvas)->Apply(repeated);
BENCHMARK(BM_PickHeaderOnlyLargestPicture)->Apply(repeated);
BENCHMARK(BM_PickCheckerboard8192)->Apply(repeated);
BENCHMARK(BM_PickRunLength8192)->Apply(repeated);
BENCHMARK(BM_PickIdleCodes)->Apply(repeated);
BENCHMARK(BM_PickHugeTable)->Apply(repeated);

void printMedians() {
    printRatios("Medians of the repetitions in CPU microseconds, each against reading the "
                "102 x 102 24-bit part file (open, read, close)",
                {"read", "decode", "hand over and compose", "pick",
                 "pick: header only, 32768 x 2048", "pick: 1-bit 8192 x 8192",
                 "pick: RLE8 8192 x 8192", "pick: 64 MB of RLE8 codes that change nothing",
                 "pick: 1 GiB declaring 2^30 colours"},
                1e6, "us");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (!runInterleaved(argc, argv))
        return 1;
    printMedians();
    return 0;
}
