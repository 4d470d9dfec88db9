#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace furloom {

// Enough leading bytes of a BMP file to know its whole layout: the file header, the largest
// info header we read and the three colour masks that may follow a 40-byte one.
inline constexpr std::size_t BmpHeadBytes = 14 + 124 + 12;

// The most bytes decodeBmp can use of a file that begins with head (head is the whole file
// when that is shorter than BmpHeadBytes). Lets a reader stop early on huge files. Throws
// EReadError or EInvalidGraphic for a header that decodeBmp would refuse.
[[nodiscard]] std::uint64_t bmpBytesWanted(std::span<const std::uint8_t> head);

} // namespace furloom
