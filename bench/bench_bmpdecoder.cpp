#include "bmpdecoder.h"
#include "repetitionmedians.h"

#include <QByteArray>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// Our decoder against Qt's own BMP reader on the same in-memory files, both ending in the
// 32-bit picture ours gives (Qt keeps palette files indexed: it converts them here), and for
// the large files against a plain memcpy of the decoded byte count. Ours runs twice, on the
// vector row path and on the portable one. The large palette file also gets the least any
// palette decoder does, every index's colour loaded from the table and nothing stored: Qt's
// time over that is as far as a decoder by table lookups can get ahead of Qt. Every benchmark
// is repeated, the repetitions interleaved at random, and after the runs a table gives the
// median CPU time of each and the ratios of those medians: Qt over ours per path, ours over
// memcpy, Qt over the lookups.

using namespace furloom::bench;

namespace {

enum class Form { Rgb24, Rgb32, BitFields32, Palette8, Rle8 };

struct Case {
    const char* name;
    Form form;
    int width;
    int height;
};

constexpr Case Cases[] = {
    {"rgb24/100x100", Form::Rgb24, 100, 100},
    {"pal8/100x100", Form::Palette8, 100, 100},
    {"rle8/100x100", Form::Rle8, 100, 100},
    {"bitfields32/100x100", Form::BitFields32, 100, 100},
    {"rgb24/1000x1000", Form::Rgb24, 1000, 1000},
    {"pal8/1000x1000", Form::Palette8, 1000, 1000},
    {"rle8/1000x1000", Form::Rle8, 1000, 1000},
    {"rgb24/2000x2000", Form::Rgb24, 2000, 2000},
    {"rgb32/2000x2000", Form::Rgb32, 2000, 2000},
};

bool hasMemcpyBaseline(const Case& c) {
    return c.width >= 1000 && c.form != Form::Rle8;
}

bool hasLookupBaseline(const Case& c) {
    return c.width >= 1000 && c.form == Form::Palette8;
}

void put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Body-part art: flat areas of a few colours with some detail, as the palette index at (x, y).
int artIndex(int x, int y) {
    const int block = (x / 24 + y / 16 * 3) % 7;
    return (x + y) % 29 == 0 ? 200 + x % 5 : block * 9;
}

QRgb artColour(int x, int y) {
    const int i = artIndex(x, y);
    return qRgb(i * 37 & 255, i * 91 & 255, (i * 53 + x) & 255);
}

// Rows of one palette picture, each as runs and absolute stretches, ending in end of line.
std::vector<std::uint8_t> runLengthCodes(int width, int height) {
    std::vector<std::uint8_t> out;
    for (int y = height - 1; y >= 0; --y) {
        int x = 0;
        while (x < width) {
            int run = 1;
            while (x + run < width && run < 255 && artIndex(x + run, y) == artIndex(x, y))
                ++run;
            if (run >= 2) {
                out.push_back(std::uint8_t(run));
                out.push_back(std::uint8_t(artIndex(x, y)));
                x += run;
                continue;
            }
            int single = 1;
            while (x + single < width && single < 255 &&
                   artIndex(x + single, y) != artIndex(x + single - 1, y))
                ++single;
            if (single < 3) {
                out.push_back(1);
                out.push_back(std::uint8_t(artIndex(x, y)));
                ++x;
                continue;
            }
            out.push_back(0);
            out.push_back(std::uint8_t(single));
            for (int i = 0; i < single; ++i)
                out.push_back(std::uint8_t(artIndex(x + i, y)));
            if (single % 2)
                out.push_back(0);
            x += single;
        }
        out.push_back(0);
        out.push_back(0);
    }
    out.push_back(0);
    out.push_back(1);
    return out;
}

QByteArray bmpFile(const Case& c) {
    const int bpp = c.form == Form::Rgb24                              ? 24
                    : c.form == Form::Palette8 || c.form == Form::Rle8 ? 8
                                                                       : 32;
    const bool palette = bpp == 8;
    const bool fields = c.form == Form::BitFields32;
    std::vector<std::uint8_t> pixels;
    if (c.form == Form::Rle8) {
        pixels = runLengthCodes(c.width, c.height);
    } else {
        const int stride = (c.width * bpp + 31) / 32 * 4;
        pixels.assign(std::size_t(stride) * std::size_t(c.height), 0);
        for (int y = 0; y < c.height; ++y) {
            std::uint8_t* row = pixels.data() + std::size_t(stride) * std::size_t(c.height - 1 - y);
            for (int x = 0; x < c.width; ++x) {
                if (palette) {
                    row[x] = std::uint8_t(artIndex(x, y));
                    continue;
                }
                const QRgb colour = artColour(x, y);
                std::uint8_t* p = row + x * bpp / 8;
                p[0] = std::uint8_t(qBlue(colour));
                p[1] = std::uint8_t(qGreen(colour));
                p[2] = std::uint8_t(qRed(colour));
            }
        }
    }
    const std::uint32_t tableBytes = palette ? 256 * 4 : 0;
    const std::uint32_t offset = 14 + 40 + (fields ? 12 : 0) + tableBytes;
    std::vector<std::uint8_t> out{'B', 'M'};
    put32(out, offset + std::uint32_t(pixels.size()));
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, std::uint32_t(c.width));
    put32(out, std::uint32_t(c.height));
    put16(out, 1);
    put16(out, unsigned(bpp));
    put32(out, c.form == Form::Rle8 ? 1 : fields ? 3 : 0);
    put32(out, std::uint32_t(pixels.size()));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, palette ? 256 : 0);
    put32(out, 0);
    if (fields) {
        put32(out, 0x00FF0000);
        put32(out, 0x0000FF00);
        put32(out, 0x000000FF);
    }
    for (int i = 0; palette && i < 256; ++i) {
        const QRgb colour = qRgb(i * 37 & 255, i * 91 & 255, i * 53 & 255);
        out.push_back(std::uint8_t(qBlue(colour)));
        out.push_back(std::uint8_t(qGreen(colour)));
        out.push_back(std::uint8_t(qRed(colour)));
        out.push_back(0);
    }
    out.insert(out.end(), pixels.begin(), pixels.end());
    return QByteArray(reinterpret_cast<const char*>(out.data()), qsizetype(out.size()));
}

// What a caller of Qt's reader has to do to get what ours gives.
QImage qtPicture(const QByteArray& file) {
    return QImage::fromData(file, "BMP").convertToFormat(QImage::Format_RGB32);
}

void qtReader(benchmark::State& state, const Case& c) {
    const QByteArray file = bmpFile(c);
    timed(state, std::string("qt/") + c.name, [&] {
        const QImage image = qtPicture(file);
        benchmark::DoNotOptimize(image.constBits());
    });
    state.SetBytesProcessed(std::int64_t(state.iterations()) * c.width * c.height * 4);
}

void plainCopy(benchmark::State& state, const Case& c) {
    const std::size_t bytes = std::size_t(c.width) * std::size_t(c.height) * 4;
    std::vector<char> from(bytes, 1);
    std::vector<char> to(bytes);
    timed(state, std::string("memcpy/") + c.name, [&] {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    });
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

// The palette file's indices and colour table, as the lookups take them.
struct PaletteOf {
    std::vector<std::uint8_t> indices;
    std::vector<QRgb> colours;

    explicit PaletteOf(const QByteArray& file) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.constData());
        const auto le32 = [bytes](int at) {
            return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
                   std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
        };
        const std::uint32_t offset = le32(10);
        for (int i = 0; i < 256; ++i)
            colours.push_back(
                qRgb(bytes[54 + 4 * i + 2], bytes[54 + 4 * i + 1], bytes[54 + 4 * i]));
        indices.assign(bytes + offset, bytes + file.size());
    }
};

void paletteLookups(benchmark::State& state, const Case& c) {
    const PaletteOf palette(bmpFile(c));
    const QRgb* colour = palette.colours.data();
    const std::uint8_t* const begin = palette.indices.data();
    const std::uint8_t* const end = begin + palette.indices.size() / 8 * 8;
    timed(state, std::string("lookups/") + c.name, [&] {
        // Eight indices a load and two sums: the fastest form of the loop measured here.
        std::uint32_t even = 0;
        std::uint32_t odd = 0;
        for (const std::uint8_t* in = begin; in != end; in += 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, in, sizeof eight);
            for (int i = 0; i < 4; ++i, eight >>= 16) {
                even += colour[eight & 0xFF];
                odd += colour[(eight >> 8) & 0xFF];
            }
        }
        benchmark::DoNotOptimize(even + odd);
    });
    state.SetItemsProcessed(std::int64_t(state.iterations()) * (end - begin));
}

constexpr std::pair<furloom::RowPath, const char*> Paths[] = {
    {furloom::RowPath::Vector, "vector"},
    {furloom::RowPath::Portable, "portable"},
};

std::string oursKey(const char* path, const Case& c) {
    return std::string("ours-") + path + "/" + c.name;
}

void ourDecoder(benchmark::State& state, const Case& c, furloom::RowPath path,
                const char* pathName) {
    const QByteArray file = bmpFile(c);
    const std::span<const std::uint8_t> bytes = furloom::byteView(file);
    furloom::setRowPath(path);
    timed(state, oursKey(pathName, c), [&] {
        const furloom::Bitmap bitmap = furloom::decodeBmp(bytes);
        benchmark::DoNotOptimize(bitmap.pixels.constBits());
    });
    furloom::setRowPath(furloom::RowPath::Vector);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * c.width * c.height * 4);
}

void printMedians() {
    // A baseline's time and a ratio, or blanks where the case has none.
    const auto time = [](double seconds) {
        char text[16] = "";
        if (seconds > 0)
            std::snprintf(text, sizeof text, "%.1f", seconds * 1e6);
        return std::string(text);
    };
    const auto ratio = [](double over, double under) {
        char text[16] = "";
        if (over > 0 && under > 0)
            std::snprintf(text, sizeof text, "%.2fx", over / under);
        return std::string(text);
    };
    std::printf("\nMedians of the repetitions, CPU microseconds, and their ratios\n");
    std::printf("%-20s %9s %9s %9s %9s %9s %8s %8s %8s %8s\n", "case", "qt", "vector", "portable",
                "memcpy", "lookups", "qt/vec", "qt/port", "vec/mcpy", "qt/lkup");
    for (const Case& c : Cases) {
        const double qt = medianOf(std::string("qt/") + c.name);
        const double vector = medianOf(oursKey("vector", c));
        const double portable = medianOf(oursKey("portable", c));
        const double copy = medianOf(std::string("memcpy/") + c.name);
        const double lookups = medianOf(std::string("lookups/") + c.name);
        if (qt == 0 || vector == 0 || portable == 0)
            continue; // filtered out
        std::printf("%-20s %9.1f %9.1f %9.1f %9s %9s %8s %8s %8s %8s\n", c.name, qt * 1e6,
                    vector * 1e6, portable * 1e6, time(copy).c_str(), time(lookups).c_str(),
                    ratio(qt, vector).c_str(), ratio(qt, portable).c_str(),
                    ratio(vector, copy).c_str(), ratio(qt, lookups).c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    // Measuring is pointless unless both readers give the same picture, on both paths.
    for (const Case& c : Cases) {
        const QByteArray file = bmpFile(c);
        for (const auto& [path, name] : Paths) {
            furloom::setRowPath(path);
            if (furloom::decodeBmp(furloom::byteView(file)).pixels != qtPicture(file)) {
                std::fprintf(stderr, "%s: our picture (%s rows) differs from Qt's\n", c.name, name);
                return 1;
            }
        }
        furloom::setRowPath(furloom::RowPath::Vector);
    }
    // A shared machine drifts: repetitions, interleaved, and medians.
    const auto repeated = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMicrosecond)->MinTime(0.1)->Repetitions(9)->ReportAggregatesOnly(true);
    };
    for (const Case& c : Cases) {
        repeated(benchmark::RegisterBenchmark((std::string("qt/") + c.name).c_str(), qtReader, c));
        if (hasMemcpyBaseline(c))
            repeated(benchmark::RegisterBenchmark((std::string("memcpy/") + c.name).c_str(),
                                                  plainCopy, c));
        if (hasLookupBaseline(c))
            repeated(benchmark::RegisterBenchmark((std::string("lookups/") + c.name).c_str(),
                                                  paletteLookups, c));
        for (const auto& [path, name] : Paths)
            repeated(
                benchmark::RegisterBenchmark(oursKey(name, c).c_str(), ourDecoder, c, path, name));
    }
    if (!furloom::bench::runInterleaved(argc, argv))
        return 1;
    printMedians();
    return 0;
}
