#pragma once

// Row converters of the BMP decoder for 24- and 32-bit rows to display-ready 32-bit pixels. Each
// converts `count` pixels whose bytes the caller has checked to be present; none reads past them.
// The pixels written never overlap the bytes read or a colour table (__restrict): told so, the
// compiler makes vector code of the loops, as it does when it can see where each comes from.

#include <QRgb>
#include <QtEndian>

#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define FURLOOM_X86_KERNELS 1
#endif

namespace furloom::bmprows {

inline std::uint16_t le16(const std::uint8_t* p) {
    return qFromLittleEndian<std::uint16_t>(p);
}

inline std::uint32_t le32(const std::uint8_t* p) {
    return qFromLittleEndian<std::uint32_t>(p);
}

inline void rgb24Row(const std::uint8_t* in, QRgb* __restrict out, int count) {
    for (int x = 0; x < count; ++x, in += 3)
        out[x] = 0xFF000000u | std::uint32_t(in[2]) << 16 | std::uint32_t(in[1]) << 8 | in[0];
}

inline void rgb32Row(const std::uint8_t* in, QRgb* __restrict out, int count) {
    for (int x = 0; x < count; ++x)
        out[x] = le32(in + 4 * x) | 0xFF000000u;
}

// 5-5-5 and 5-6-5 pixels, the fields of nearly every 16-bit file, with their scaling to 8 bits
// (value * 255 / max, rounded) as the upper half of a product of two 16-bit numbers: the
// compiler turns the loop into vector code of eight pixels a step, which the table lookups of
// other fields cannot be. Written as a multiplication and a shift ((v * 527 + 23) >> 6), the
// same scaling is made shifts and adds, and the rows take a third longer (GCC 12 and 14).
inline constexpr std::uint16_t scaledFive(std::uint32_t v) {
    return std::uint16_t(((v << 4 | 1) * 33690) >> 16);
}
inline constexpr std::uint16_t scaledSix(std::uint32_t v) {
    return std::uint16_t(((v << 3 | 1) * 33157) >> 16);
}

template <int GreenBits> void rgb16Row(const std::uint8_t* in, QRgb* __restrict out, int count) {
    for (int x = 0; x < count; ++x) {
        const std::uint16_t v = le16(in + 2 * x);
        const std::uint16_t green = v >> 5 & ((1u << GreenBits) - 1);
        const std::uint16_t red = scaledFive(v >> (5 + GreenBits) & 31);
        const auto greenBlue = std::uint16_t(
            (GreenBits == 5 ? scaledFive(green) : scaledSix(green)) << 8 | scaledFive(v & 31));
        out[x] = 0xFF000000u | std::uint32_t(red) << 16 | greenBlue;
    }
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

#endif

} // namespace furloom::bmprows
