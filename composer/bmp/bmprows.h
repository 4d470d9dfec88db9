#pragma once

// Row converters of the BMP decoder for the common pixel forms: 8-bit palette and 24-bit
// rows to display-ready 32-bit pixels. Each converts `count` pixels whose bytes the caller
// has checked to be present; none reads past them.

#include <QRgb>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define FURLOOM_X86_KERNELS 1
#endif

namespace furloom::bmprows {

// Pictures whose rows span this many bytes or more, in the file or decoded, are too large for
// the caches to keep: bottom-up files are read a row ahead, and the vector rows write past the
// caches. Smaller ones stay in the caches between decodes, where either only costs.
inline constexpr std::uint64_t LargeBytes = std::uint64_t(4) << 20;

inline std::uint16_t le16(const std::uint8_t* p) {
    return qFromLittleEndian<std::uint16_t>(p);
}

inline std::uint32_t le32(const std::uint8_t* p) {
    return qFromLittleEndian<std::uint32_t>(p);
}

inline std::uint64_t le64(const std::uint8_t* p) {
    return qFromLittleEndian<std::uint64_t>(p);
}

// Sixteen pixels a step from two 8-byte loads, their lookups interleaved: the table loads and
// stores are what limits this, so the fewer other instructions the better.
inline void palette8Row(const std::uint8_t* in, QRgb* out, int count, const QRgb* colour) {
    int x = 0;
    for (; x + 16 <= count; x += 16) {
        std::uint64_t low = le64(in + x);
        std::uint64_t high = le64(in + x + 8);
        for (int i = 0; i < 8; i += 2, low >>= 16, high >>= 16) {
            out[x + i] = colour[low & 0xFF];
            out[x + i + 1] = colour[(low >> 8) & 0xFF];
            out[x + i + 8] = colour[high & 0xFF];
            out[x + i + 9] = colour[(high >> 8) & 0xFF];
        }
    }
    for (; x < count; ++x)
        out[x] = colour[in[x]];
}

// Stores two pixels, the first in the low half of two.
inline void storeTwo(QRgb* out, std::uint64_t two) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &two, sizeof two);
    } else {
        out[0] = QRgb(two);
        out[1] = QRgb(two >> 32);
    }
}

// Two pixels from one 8-byte load, in plain 64-bit arithmetic that every processor does well.
inline void rgb24Row(const std::uint8_t* in, QRgb* out, int count) {
    int x = 0;
    // Each step reads 8 bytes of which it uses 6: stop while 9 remain.
    for (; x + 3 <= count; x += 2, in += 6) {
        const std::uint64_t bytes = le64(in);
        const std::uint64_t two =
            (bytes & 0xFFFFFF) | (bytes & 0xFFFFFF000000) << 8 | 0xFF000000FF000000u;
        storeTwo(out + x, two);
    }
    for (; x < count; ++x, in += 3)
        out[x] = qRgb(in[2], in[1], in[0]);
}

inline void rgb32Row(const std::uint8_t* in, QRgb* out, int count) {
    for (int x = 0; x < count; ++x)
        out[x] = le32(in + 4 * x) | 0xFF000000u;
}

#ifdef FURLOOM_X86_KERNELS

// Every x86-64 processor of the last fifteen years has SSSE3; the others take rgb24Row.
inline bool hasShuffles() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

// One byte shuffle per four pixels.
__attribute__((target("ssse3"))) inline void rgb24RowShuffled(const std::uint8_t* in, QRgb* out,
                                                              int count) {
    const __m128i order = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    int x = 0;
    // Each step reads 16 bytes of which it uses 12: stop while 18 remain.
    for (; x + 6 <= count; x += 4, in += 12) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm_or_si128(_mm_shuffle_epi8(bytes, order), alpha));
    }
    rgb24Row(in, out + x, count - x);
}

inline bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// The streaming rows write large pictures straight to memory, leaving the caches to the
// file's bytes. They stream whole 64-byte lines only and store the partial lines at either
// end of a row as usual: a line written partly by streaming stores costs a read of memory
// and more (at 1448 pixels a row, where every other row starts mid-line, the decode took
// twice as long as the plain rows). Streaming stores are weakly ordered: the caller fences
// once after the last row.
#define FURLOOM_AVX2 __attribute__((target("avx2")))

FURLOOM_AVX2 inline void fenceStreamedRows() {
    _mm_sfence();
}

inline constexpr int PixelsPerLine = 64 / sizeof(QRgb);

// Pixels before the first one at a 64-byte boundary, up to count.
inline int pixelsToLineStart(const QRgb* out, int count) {
    const auto misaligned = reinterpret_cast<std::uintptr_t>(out) % 64;
    return misaligned == 0 ? 0 : std::min(count, int((64 - misaligned) / sizeof(QRgb)));
}

FURLOOM_AVX2 inline void rgb32RowStreamed(const std::uint8_t* in, QRgb* out, int count) {
    const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
    int x = pixelsToLineStart(out, count);
    rgb32Row(in, out, x);
    for (; x + PixelsPerLine <= count; x += PixelsPerLine) {
        for (int half = 0; half < PixelsPerLine; half += 8) {
            const __m256i bytes =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * (x + half)));
            _mm256_stream_si256(reinterpret_cast<__m256i*>(out + x + half),
                                _mm256_or_si256(bytes, alpha));
        }
    }
    rgb32Row(in + 4 * x, out + x, count - x);
}

// Eight pixels a step from their 24 bytes, loaded as two overlapping halves: bytes 0-15 and
// 8-23, the second half's pixels starting at its byte 4.
FURLOOM_AVX2 inline void rgb24RowStreamed(const std::uint8_t* in, QRgb* out, int count) {
    const __m256i order =
        _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, //
                         4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
    const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
    int x = pixelsToLineStart(out, count);
    rgb24Row(in, out, x);
    for (; x + PixelsPerLine <= count; x += PixelsPerLine) {
        for (int half = 0; half < PixelsPerLine; half += 8) {
            const std::uint8_t* p = in + 3 * (x + half);
            const __m256i bytes = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(p + 8),
                                                      reinterpret_cast<const __m128i*>(p));
            _mm256_stream_si256(reinterpret_cast<__m256i*>(out + x + half),
                                _mm256_or_si256(_mm256_shuffle_epi8(bytes, order), alpha));
        }
    }
    rgb24Row(in + 3 * x, out + x, count - x);
}

// The colours of four indices, loaded straight into the lanes of a vector.
FURLOOM_AVX2 inline __m128i fourColours(std::uint64_t four, const QRgb* colour) {
    __m128i v = _mm_cvtsi32_si128(int(colour[four & 0xFF]));
    v = _mm_insert_epi32(v, int(colour[(four >> 8) & 0xFF]), 1);
    four >>= 16;
    v = _mm_insert_epi32(v, int(colour[four & 0xFF]), 2);
    return _mm_insert_epi32(v, int(colour[(four >> 8) & 0xFF]), 3);
}

// Eight colours stored at once: fewer stores than the plain row, and on processors whose
// gathers are slow, faster than a gather.
FURLOOM_AVX2 inline void palette8RowAssembled(const std::uint8_t* in, QRgb* out, int count,
                                              const QRgb* colour) {
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const std::uint64_t eight = le64(in + x);
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(out + x),
            _mm256_set_m128i(fourColours(eight >> 32, colour), fourColours(eight, colour)));
    }
    for (; x < count; ++x)
        out[x] = colour[in[x]];
}

#undef FURLOOM_AVX2

inline bool hasBytePermutes() {
    static const bool has =
        __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
    return has;
}

// With byte permutes a colour table of 256 entries splits into one 256-byte table per
// channel, each looked up 64 pixels at a time.
struct ChannelTables {
    alignas(64) std::array<std::uint8_t, 256> blue;
    alignas(64) std::array<std::uint8_t, 256> green;
    alignas(64) std::array<std::uint8_t, 256> red;

    explicit ChannelTables(const std::array<QRgb, 256>& colours) {
        for (std::size_t i = 0; i < colours.size(); ++i) {
            blue[i] = std::uint8_t(qBlue(colours[i]));
            green[i] = std::uint8_t(qGreen(colours[i]));
            red[i] = std::uint8_t(qRed(colours[i]));
        }
    }
};

#define FURLOOM_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))

FURLOOM_VBMI inline __m512i lookUp(const std::array<std::uint8_t, 256>& table, __m512i index,
                                   __mmask64 upperHalf) {
    const auto* t = table.data();
    const __m512i lower =
        _mm512_permutex2var_epi8(_mm512_load_si512(t), index, _mm512_load_si512(t + 64));
    const __m512i upper =
        _mm512_permutex2var_epi8(_mm512_load_si512(t + 128), index, _mm512_load_si512(t + 192));
    return _mm512_mask_blend_epi8(upperHalf, lower, upper);
}

// Stores the first `wanted` (none if negative) of sixteen pixels.
FURLOOM_VBMI inline void storeSixteen(QRgb* out, int wanted, __m512i pixels) {
    const int kept = std::clamp(wanted, 0, 16);
    _mm512_mask_storeu_epi32(out, __mmask16((1u << kept) - 1), pixels);
}

FURLOOM_VBMI inline void palette8RowPermuted(const std::uint8_t* in, QRgb* out, int count,
                                             const ChannelTables& tables) {
    // The unpacking below interleaves bytes within each 128-bit lane only: its four results
    // take pixels 0-3, 4-7, ... of every lane in turn, so lane 1 of the first result would
    // hold pixels 16-19. Loading pixel 16 * part + 4 * lane + i into byte 16 * lane + 4 * part
    // + i in advance undoes that, and the four stores come out in pixel order.
    alignas(64) static constexpr std::array<std::uint8_t, 64> order = [] {
        std::array<std::uint8_t, 64> o{};
        for (int lane = 0; lane < 4; ++lane)
            for (int part = 0; part < 4; ++part)
                for (int i = 0; i < 4; ++i)
                    o[std::size_t(16 * lane + 4 * part + i)] =
                        std::uint8_t(16 * part + 4 * lane + i);
        return o;
    }();
    const __m512i permutation = _mm512_load_si512(order.data());
    const __m512i alpha = _mm512_set1_epi8(char(0xFF));
    for (int x = 0; x < count; x += 64) {
        // Masked loads and stores keep the last step inside the row.
        const int left = std::min(count - x, 64);
        const __mmask64 present = left == 64 ? ~__mmask64(0) : (__mmask64(1) << left) - 1;
        // The zero-masking form, because GCC 12 warns about the plain one's undefined operand.
        const __m512i index = _mm512_maskz_permutexvar_epi8(
            ~__mmask64(0), permutation, _mm512_maskz_loadu_epi8(present, in + x));
        const __mmask64 upperHalf = _mm512_movepi8_mask(index);
        const __m512i blue = lookUp(tables.blue, index, upperHalf);
        const __m512i green = lookUp(tables.green, index, upperHalf);
        const __m512i red = lookUp(tables.red, index, upperHalf);
        const __m512i blueGreenLow = _mm512_unpacklo_epi8(blue, green);
        const __m512i blueGreenHigh = _mm512_unpackhi_epi8(blue, green);
        const __m512i redAlphaLow = _mm512_unpacklo_epi8(red, alpha);
        const __m512i redAlphaHigh = _mm512_unpackhi_epi8(red, alpha);
        storeSixteen(out + x, left, _mm512_unpacklo_epi16(blueGreenLow, redAlphaLow));
        storeSixteen(out + x + 16, left - 16, _mm512_unpackhi_epi16(blueGreenLow, redAlphaLow));
        storeSixteen(out + x + 32, left - 32, _mm512_unpacklo_epi16(blueGreenHigh, redAlphaHigh));
        storeSixteen(out + x + 48, left - 48, _mm512_unpackhi_epi16(blueGreenHigh, redAlphaHigh));
    }
}

#undef FURLOOM_VBMI

#endif

} // namespace furloom::bmprows
