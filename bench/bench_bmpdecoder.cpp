#include "bmpdecoder.h"
#include "bmpwriter.h"
#include "picturefile.h"
#include "repetitionmedians.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Our decoder against the readers of Qt, stb_image and SDL2 on the same in-memory files, each
// ending in a 32-bit picture as ours does (Qt keeps palette files indexed and SDL2 keeps the
// file's own depth: both are converted here, as a caller would have to; stb gives 8-bit RGBA).
// The files are of body-part size in every form that must load, and files that declare a large
// picture, which a pick decodes only into its slot's window (the peers decode them whole). Ours
// runs on the vector rows and on the portable ones, from memory, and from a file as a pick reads
// it (open, read what the picture uses, close). Every benchmark is repeated, the
// repetitions interleaved at random, and a table gives the median CPU time of each and each
// peer's median over ours.

using namespace furloom::bench;
using furloom::BmpCoding;
using furloom::BmpLayout;

namespace {

struct Case {
    const char* name;
    BmpLayout layout;
    int width;
    int height;
    QSize window = furloom::WholePicture;
};

constexpr std::array<std::uint32_t, 4> Fields565 = {0xF800, 0x07E0, 0x001F, 0};
constexpr std::array<std::uint32_t, 4> Fields888 = {0xFF0000, 0xFF00, 0xFF, 0};
constexpr QSize Slot(105, 105);

const Case Cases[] = {
    {"pal1/65x57", {40, 1}, 65, 57},
    {"pal4/65x57", {40, 4}, 65, 57},
    {"rle4/65x57", {40, 4, BmpCoding::RunLength}, 65, 57},
    {"pal8/65x57", {40, 8}, 65, 57},
    {"rle8/65x57", {40, 8, BmpCoding::RunLength}, 65, 57},
    {"os2-pal8/65x57", {12, 8}, 65, 57},
    {"rgb16/65x57", {40, 16}, 65, 57},
    {"bf16-565/65x57", {40, 16, BmpCoding::BitFields, Fields565}, 65, 57},
    {"rgb24/65x57", {40, 24}, 65, 57},
    {"os2-rgb24/65x57", {12, 24}, 65, 57},
    {"v5-rgb24/65x57", {124, 24}, 65, 57},
    {"rgb32/65x57", {40, 32}, 65, 57},
    {"bf32/65x57", {40, 32, BmpCoding::BitFields, Fields888}, 65, 57},
    {"pal8/145x129", {40, 8}, 145, 129},
    {"rle8/145x129", {40, 8, BmpCoding::RunLength}, 145, 129},
    {"rgb24/145x129", {40, 24}, 145, 129},
    {"bf16-565/145x129", {40, 16, BmpCoding::BitFields, Fields565}, 145, 129},
    {"pal1/4096x4096 in slot", {40, 1}, 4096, 4096, Slot},
    {"rgb24/2048x2048 in slot", {40, 24}, 2048, 2048, Slot},
    {"rle8/2048x2048 in slot", {40, 8, BmpCoding::RunLength}, 2048, 2048, Slot},
};

// Body-part art: flat areas of a few colours with some detail; two colours at 1 bit, sixteen
// at 4, and at 16 bits colours on the levels of the fields, so that every form keeps them.
QImage art(const Case& c) {
    QImage image(c.width, c.height, QImage::Format_RGB32);
    const int bits = c.layout.bitsPerPixel;
    const int colours = bits <= 8 ? 1 << bits : 64;
    const bool sixBitGreen = c.layout.coding == BmpCoding::BitFields;
    const auto level = [bits](int value, std::uint32_t max) {
        return bits == 16 ? furloom::fromFieldLevel(std::uint32_t(value) % (max + 1), max)
                          : value * 41 % 256;
    };
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const int i =
                ((x / 24 + y / 16 * 3) % 7 * 9 + ((x + y) % 29 == 0 ? x % 5 : 0)) % colours;
            image.setPixel(x, y,
                           qRgb(level(i * 37, 31),
                                level(i * 91, sixBitGreen && bits == 16 ? 63 : 31),
                                level(i * 53, 31)));
        }
    return image;
}

QByteArray fileOf(const Case& c) {
    return furloom::encodeBmp(art(c), c.layout);
}

QImage qtPicture(const QByteArray& file) {
    return QImage::fromData(file, "BMP").convertToFormat(QImage::Format_RGB32);
}

void qtReader(benchmark::State& state, const Case& c) {
    const QByteArray file = fileOf(c);
    timed(state, std::string("qt/") + c.name, [&] {
        const QImage image = qtPicture(file);
        benchmark::DoNotOptimize(image.constBits());
    });
}

void stbReader(benchmark::State& state, const Case& c) {
    const QByteArray file = fileOf(c);
    timed(state, std::string("stb/") + c.name, [&] {
        int w = 0, h = 0, n = 0;
        stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.constData()),
                                                int(file.size()), &w, &h, &n, 4);
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    });
}

void sdlReader(benchmark::State& state, const Case& c) {
    const QByteArray file = fileOf(c);
    timed(state, std::string("sdl/") + c.name, [&] {
        SDL_Surface* loaded =
            SDL_LoadBMP_RW(SDL_RWFromConstMem(file.constData(), int(file.size())), 1);
        SDL_Surface* converted =
            loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        benchmark::DoNotOptimize(converted);
        SDL_FreeSurface(converted);
        SDL_FreeSurface(loaded);
    });
}

constexpr std::pair<furloom::RowPath, const char*> Paths[] = {
    {furloom::RowPath::Vector, "ours"},
    {furloom::RowPath::Portable, "portable"},
};

void ourDecoder(benchmark::State& state, const Case& c, furloom::RowPath path, const char* key) {
    const QByteArray file = fileOf(c);
    const std::span<const std::uint8_t> bytes = furloom::byteView(file);
    timed(state, std::string(key) + "/" + c.name, [&] {
        const furloom::Bitmap bitmap = furloom::decodeBmp(bytes, c.window, path);
        benchmark::DoNotOptimize(bitmap.pixels.constBits());
    });
}

// The case's file on disk, written once, as a pick finds it in bodyparts/.
QString pathOf(const Case& c) {
    static const QTemporaryDir folder;
    const QString path =
        folder.filePath(QString::fromLatin1(c.name).replace(u'/', u'-').replace(u' ', u'-'));
    if (!QFile::exists(path)) {
        QFile out(path);
        const QByteArray file = fileOf(c);
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
            qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

void ourDecoderFromFile(benchmark::State& state, const Case& c) {
    const QString path = pathOf(c);
    timed(state, std::string("file/") + c.name, [&] {
        const furloom::Bitmap bitmap = furloom::loadBitmapFile(path, path, c.window);
        benchmark::DoNotOptimize(bitmap.pixels.constBits());
    });
}

void printMedians() {
    const auto cell = [](double seconds) {
        char text[16] = "-";
        if (seconds > 0)
            std::snprintf(text, sizeof text, "%.1f", seconds * 1e6);
        return std::string(text);
    };
    const auto ratio = [](double over, double under) {
        char text[16] = "-";
        if (over > 0 && under > 0)
            std::snprintf(text, sizeof text, "%.2fx", over / under);
        return std::string(text);
    };
    std::printf("\nMedians of the repetitions, CPU microseconds, and each peer's over ours\n");
    std::printf("%-24s %8s %8s %8s %8s %8s %8s %8s %8s %8s\n", "case", "ours", "portable", "file",
                "qt", "stb", "sdl2", "qt/ours", "stb/ours", "sdl/ours");
    for (const Case& c : Cases) {
        const auto median = [&](const char* key) {
            return medianOf(std::string(key) + "/" + c.name);
        };
        const double ours = median("ours");
        if (ours == 0)
            continue; // filtered out
        std::printf("%-24s %8s %8s %8s %8s %8s %8s %8s %8s %8s\n", c.name, cell(ours).c_str(),
                    cell(median("portable")).c_str(), cell(median("file")).c_str(),
                    cell(median("qt")).c_str(), cell(median("stb")).c_str(),
                    cell(median("sdl")).c_str(), ratio(median("qt"), ours).c_str(),
                    ratio(median("stb"), ours).c_str(), ratio(median("sdl"), ours).c_str());
    }
}

// What a peer gives for the file, as 32-bit pixels; null when it does not read the file (stb
// reads no run-length codes).
QImage stbPicture(const QByteArray& file) {
    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.constData()),
                                            int(file.size()), &w, &h, &n, 4);
    if (!pixels)
        return {};
    const QImage image =
        QImage(pixels, w, h, QImage::Format_RGBA8888).convertToFormat(QImage::Format_RGB32);
    stbi_image_free(pixels);
    return image;
}

QImage sdlPicture(const QByteArray& file) {
    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.constData(), int(file.size())), 1);
    SDL_Surface* converted =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    QImage image;
    if (converted)
        image = QImage(static_cast<const uchar*>(converted->pixels), converted->w, converted->h,
                       converted->pitch, QImage::Format_ARGB32)
                    .convertToFormat(QImage::Format_RGB32);
    SDL_FreeSurface(converted);
    SDL_FreeSurface(loaded);
    return image;
}

// Whether the pictures are of one size and their channels at most tolerance apart: readers
// scale 5- and 6-bit fields each its own way (a shift, or rounded).
bool alike(const QImage& a, const QImage& b, int tolerance) {
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance ||
                std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                return false;
        }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Measuring is pointless unless every reader gives the picture the file was made from: ours
    // the part its window keeps, on both row paths, exactly; each peer the whole (at 16 bits
    // within its own scaling of the fields), or nothing.
    using Reader = QImage (*)(const QByteArray&);
    const std::pair<const char*, Reader> peers[] = {
        {"qt", qtPicture}, {"stb", stbPicture}, {"sdl", sdlPicture}};
    std::vector<std::pair<std::string, const Case*>> peerRuns;
    for (const Case& c : Cases) {
        const QByteArray file = fileOf(c);
        const QImage source = art(c);
        const QImage kept =
            source.copy(QRect(QPoint(0, 0), c.window.boundedTo(QSize(c.width, c.height))));
        for (const auto& [path, name] : Paths) {
            if (furloom::decodeBmp(furloom::byteView(file), c.window, path).pixels != kept) {
                std::fprintf(stderr, "%s: our picture (%s) differs from its source\n", c.name,
                             name);
                return 1;
            }
        }
        if (furloom::loadBitmapFile(pathOf(c), pathOf(c), c.window).pixels != kept) {
            std::fprintf(stderr, "%s: our picture read from a file differs from its source\n",
                         c.name);
            return 1;
        }
        for (const auto& [peer, read] : peers) {
            const QImage picture = read(file);
            if (picture.isNull())
                continue;
            if (!alike(picture, source, c.layout.bitsPerPixel == 16 ? 8 : 0)) {
                std::fprintf(stderr, "%s: %s's picture differs from its source\n", c.name, peer);
                return 1;
            }
            peerRuns.emplace_back(peer, &c);
        }
    }
    const auto repeated = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMicrosecond)->MinTime(0.05)->Repetitions(9)->ReportAggregatesOnly(true);
    };
    using Run = void (*)(benchmark::State&, const Case&);
    const std::map<std::string, Run> peerBenchmarks = {
        {"qt", qtReader}, {"stb", stbReader}, {"sdl", sdlReader}};
    for (const auto& [peer, c] : peerRuns)
        repeated(benchmark::RegisterBenchmark((peer + "/" + c->name).c_str(),
                                              peerBenchmarks.at(peer), *c));
    for (const Case& c : Cases)
        for (const auto& [path, name] : Paths)
            repeated(benchmark::RegisterBenchmark((std::string(name) + "/" + c.name).c_str(),
                                                  ourDecoder, c, path, name));
    for (const Case& c : Cases)
        repeated(benchmark::RegisterBenchmark((std::string("file/") + c.name).c_str(),
                                              ourDecoderFromFile, c));
    if (!furloom::bench::runInterleaved(argc, argv))
        return 1;
    printMedians();
    return 0;
}
