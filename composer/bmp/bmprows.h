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

// Pictures whose rows span this many bytes or more in the file are too large for the caches to
// keep: bottom-up files are read a row ahead. Smaller ones stay in the caches between decodes,
// where that only costs.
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

inline void rgb24Row(const std::uint8_t* in, QRgb* out, int count) {
    for (int x = 0; x < count; ++x, in += 3)
        out[x] = 0xFF000000u | std::uint32_t(in[2]) << 16 | std::uint32_t(in[1]) << 8 | in[0];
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

#define FURLOOM_AVX2 __attribute__((target("avx2")))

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

#endif

} // namespace furloom::bmprows
