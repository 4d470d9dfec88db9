#include "bmpdecoder.h"
#include "bmperrors.h"
#include "picturefile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <typeinfo>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// Pictures above this many pixels are decoded only into a small window: filling and checking
// a whole picture of up to 2^26 pixels costs up to a second an input, and the whole decoding
// runs the same code as the windowed one with a larger window, so large ones add no coverage.
// Decoding at the exact limits is covered by unit tests.
constexpr std::int64_t MaxWholePixels = std::int64_t(1) << 12;

// Every pixel of a picture must have been written: Format_RGB32 keeps alpha at 0xFF, and
// fresh memory would show 0 there.
void checkPixels(const QImage& pixels) {
    if (pixels.format() != QImage::Format_RGB32)
        __builtin_trap();
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        if (!std::all_of(line, line + pixels.width(), [](QRgb p) { return p >> 24 == 0xFF; }))
            __builtin_trap();
    }
}

void checkEmpty(const furloom::Bitmap& bitmap) {
    if (!bitmap.pixels.isNull() || bitmap.width != 0 || bitmap.height != 0)
        __builtin_trap();
}

// A decode's picture, or the type of the error it raised.
struct Outcome {
    std::optional<furloom::Bitmap> picture;
    const std::type_info* error = nullptr;
};

template <typename Decode> Outcome outcomeOf(Decode decode) {
    try {
        return {decode(), nullptr};
    } catch (const furloom::FurloomError& error) {
        return {std::nullopt, &typeid(error)};
    }
}

bool same(const Outcome& a, const Outcome& b) {
    if (a.picture.has_value() != b.picture.has_value())
        return false;
    if (!a.picture)
        return *a.error == *b.error;
    const furloom::Bitmap& p = *a.picture;
    const furloom::Bitmap& q = *b.picture;
    return p.width == q.width && p.height == q.height && p.bitsPerPixel == q.bitsPerPixel &&
           p.bottomLeft == q.bottomLeft && p.pixels == q.pixels;
}

// The bytes as a file, in memory: the file path reads them with the system's calls.
int fileOf(std::span<const std::uint8_t> bytes) {
    static const int fd = memfd_create("fuzz.bmp", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, 0) != 0 ||
        pwrite(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size()))
        __builtin_trap();
    return fd;
}

// Reading the bytes from a file gives what decoding them in memory gives: by the program's own
// path, and with a first read of a few bytes only, so that every later read goes to the file.
void checkFileAgrees(std::span<const std::uint8_t> bytes, QSize window) {
    const Outcome memory = outcomeOf([&] { return furloom::decodeBmp(bytes, window); });
    const int fd = fileOf(bytes);
    const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
    if (!same(memory, outcomeOf([&] { return furloom::loadBitmapFile(path, path, window); })))
        __builtin_trap();
    furloom::FileBytes dribble(fd, bytes.size(), 1 + bytes.size() % 97);
    if (!same(memory, outcomeOf([&] { return furloom::decodeBmp(dribble, window); })))
        __builtin_trap();
}

} // namespace

// Any bytes must either decode to a consistent picture or fail with one of the decoder's two
// errors, the same whatever part of the picture is kept and whether read from a file or from
// memory; and the part kept for a slot must be exactly the top-left part of the whole picture,
// with its bottom-left pixel.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    // A window of up to 64 x 64 pixels, varied with the input: the code that cuts a picture
    // to a window is the same for every size.
    const QSize window(1 + int(size % 64), 1 + int(size / 64 % 64));
    checkFileAgrees(bytes, window);
    furloom::Bitmap shown;
    try {
        shown = furloom::decodeBmp(bytes, window);
    } catch (const furloom::FurloomError& error) {
        if (typeid(error) != typeid(furloom::EReadError) &&
            typeid(error) != typeid(furloom::EInvalidGraphic))
            __builtin_trap();
        try {
            (void)furloom::decodeBmp(bytes);
        } catch (const furloom::FurloomError& again) {
            if (typeid(again) == typeid(error))
                return 0;
        }
        __builtin_trap();
    }
    if (shown.isEmpty()) {
        checkEmpty(shown);
        checkEmpty(furloom::decodeBmp(bytes));
        return 0;
    }
    if (shown.pixels.size() != window.boundedTo(QSize(shown.width, shown.height)) ||
        shown.bottomLeft >> 24 != 0xFF)
        __builtin_trap();
    checkPixels(shown.pixels);
    if (std::int64_t(shown.width) * shown.height > MaxWholePixels)
        return 0;

    const furloom::Bitmap whole = furloom::decodeBmp(bytes);
    const QImage& pixels = whole.pixels;
    if (whole.width != shown.width || whole.height != shown.height ||
        pixels.width() != whole.width || pixels.height() != whole.height ||
        whole.bitsPerPixel != shown.bitsPerPixel)
        __builtin_trap();
    checkPixels(pixels);
    const QRgb bottomLeft = pixels.pixel(0, whole.height - 1);
    if (whole.bottomLeft != bottomLeft || shown.bottomLeft != bottomLeft ||
        pixels.copy(QRect(QPoint(0, 0), shown.pixels.size())) != shown.pixels)
        __builtin_trap();
    return 0;
}
