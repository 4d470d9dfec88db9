#include "bmpdecoder.h"
#include "errors.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Any bytes must either decode to a consistent picture or fail with one of the decoder's two
// errors. Every pixel of a picture must have been written: Format_RGB32 keeps alpha at 0xFF,
// and fresh memory would show 0 there.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const furloom::Bitmap bitmap = furloom::decodeBmp({data, size});
        if (bitmap.isEmpty()) {
            if (!bitmap.pixels.isNull() || bitmap.width != 0 || bitmap.height != 0)
                __builtin_trap();
            return 0;
        }
        const QImage& pixels = bitmap.pixels;
        if (pixels.width() != bitmap.width || pixels.height() != bitmap.height ||
            pixels.format() != QImage::Format_RGB32)
            __builtin_trap();
        for (int y = 0; y < pixels.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            if (!std::all_of(line, line + pixels.width(), [](QRgb p) { return p >> 24 == 0xFF; }))
                __builtin_trap();
        }
    } catch (const furloom::EReadError&) {
    } catch (const furloom::EInvalidGraphic&) {
    }
    return 0;
}
