#include "layerpicture.h"

#include "errors.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <vector>

namespace furloom {

namespace {

// Columns [begin, end) of one picture row, all drawn.
struct OpaqueRun {
    int begin;
    int end;
};

constexpr QRgb White = 0xffffffff;
constexpr QRgb RgbMask = 0x00ffffff;

QRgb keyOf(const Bitmap& picture) {
    if (picture.bitsPerPixel == 1)
        return White;
    if (picture.isEmpty())
        return White;
    return picture.bottomLeft | ~RgbMask;
}

// Whether each of count (at most 64) pixels is drawn, as the bits of a word. The compare
// runs over bytes, which the compiler vectorises; a multiply then gathers 8 bytes' low bits:
// with each byte 0 or 1, the multiplier moves byte j's flag to bit 56 + j, and no two partial
// products share a bit, so nothing carries and the top byte holds the eight flags in order.
std::uint64_t opaqueBits(const QRgb* pixels, int count, QRgb wanted) {
    alignas(16) std::uint8_t flags[64] = {};
    for (int i = 0; i < count; ++i)
        flags[i] = (pixels[i] & RgbMask) != wanted;
    std::uint64_t bits = 0;
    for (int k = 0; k < 8; ++k) {
        std::uint64_t eight;
        std::memcpy(&eight, flags + 8 * k, 8);
        if constexpr (std::endian::native == std::endian::big)
            eight = __builtin_bswap64(eight);
        bits |= ((eight * 0x0102040810204080ull) >> 56) << (8 * k);
    }
    return bits;
}

// Appends the opaque runs of one row. The run edges are found a word of 64 pixels at a
// time, not a pixel at a time.
void addRuns(const QRgb* row, int width, QRgb wanted, std::vector<OpaqueRun>& runs) {
    bool inRun = false;
    int begin = 0;
    for (int base = 0; base < width; base += 64) {
        const int count = std::min(64, width - base);
        const std::uint64_t opaque = opaqueBits(row + base, count, wanted);
        // The first pixel at or after pos whose bit is set in bits, or count.
        auto next = [count](std::uint64_t bits, int pos) {
            bits >>= pos;
            return bits ? std::min(count, pos + std::countr_zero(bits)) : count;
        };
        for (int pos = 0; pos < count;) {
            pos = next(inRun ? ~opaque : opaque, pos);
            if (pos == count)
                break;
            if (inRun)
                runs.push_back({begin, base + pos});
            else
                begin = base + pos;
            inRun = !inRun;
        }
    }
    if (inRun)
        runs.push_back({begin, width});
}

} // namespace

LayerPicture::LayerPicture(Bitmap picture, QSize shown)
    : key(keyOf(picture)), source(croppedTo(std::move(picture), shown)) {}

bool LayerPicture::isEmpty() const {
    return source.isEmpty() || source.pixels.isNull();
}

QSize LayerPicture::size() const {
    return isEmpty() ? QSize(0, 0) : source.pixels.size();
}

const LayerPicture::DrawingForm* LayerPicture::drawingForm() const {
    if (form)
        return form.get();
    if (isEmpty())
        return nullptr;
    try {
        const QImage display = source.pixels.format() == QImage::Format_RGB32
                                   ? source.pixels
                                   : source.pixels.convertToFormat(QImage::Format_RGB32);
        if (display.isNull())
            throw std::bad_alloc();
        const int height = display.height();
        auto pixelsOf = [&display](int y) {
            return reinterpret_cast<const QRgb*>(display.constScanLine(y));
        };
        std::vector<OpaqueRun> runs;
        std::vector<std::size_t> firstRuns; // runs of row y: [firstRuns[y], firstRuns[y + 1])
        runs.reserve(std::size_t(height));  // most rows of body-part art hold one run
        firstRuns.reserve(std::size_t(height) + 1);
        std::size_t opaque = 0;
        for (int y = 0; y < height; ++y) {
            firstRuns.push_back(runs.size());
            addRuns(pixelsOf(y), display.width(), key & RgbMask, runs);
        }
        firstRuns.push_back(runs.size());
        for (const OpaqueRun& run : runs)
            opaque += std::size_t(run.end - run.begin);
        const std::size_t total = std::size_t(height) + 2 * runs.size() + opaque;
        if (total > UINT32_MAX)
            throw std::bad_alloc();

        auto built = std::make_shared<DrawingForm>();
        built->width = display.width();
        built->height = height;
        built->words.reserve(total);
        built->rowStarts.reserve(std::size_t(height) + 1);
        for (int y = 0; y < height; ++y) {
            built->rowStarts.push_back(std::uint32_t(built->words.size()));
            const auto rowRuns =
                std::span(runs).subspan(firstRuns[std::size_t(y)],
                                        firstRuns[std::size_t(y) + 1] - firstRuns[std::size_t(y)]);
            built->words.push_back(std::uint32_t(rowRuns.size()));
            for (const OpaqueRun& run : rowRuns) {
                built->words.push_back(std::uint32_t(run.begin));
                built->words.push_back(std::uint32_t(run.end));
            }
            const QRgb* pixels = pixelsOf(y);
            for (const OpaqueRun& run : rowRuns)
                built->words.insert(built->words.end(), pixels + run.begin, pixels + run.end);
        }
        built->rowStarts.push_back(std::uint32_t(built->words.size()));
        form = std::move(built);
        return form.get();
    } catch (const std::bad_alloc&) {
        if (failureReported)
            return nullptr;
        failureReported = true;
        throw EOutOfResources();
    }
}

} // namespace furloom
