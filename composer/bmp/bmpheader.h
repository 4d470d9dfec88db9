#pragma once

#include <QSize>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace furloom {

// Enough leading bytes of a BMP file to know its whole layout: the file header, the largest
// info header we read, which also covers a 40-byte one with the four masks that may follow it.
inline constexpr std::size_t BmpHeadBytes = 14 + 124 + 12;

// The most bytes decodeBmp can use of a file that begins with head (head is the whole file
// when that is shorter than BmpHeadBytes). Lets a reader stop early on huge files. Throws
// EReadError or EInvalidGraphic for a header that decodeBmp would refuse.
[[nodiscard]] std::uint64_t bmpBytesWanted(std::span<const std::uint8_t> head);

// Bytes [begin, end) of a file.
struct ByteRange {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
};

// The parts of the first bmpBytesWanted(head) bytes that decodeBmp reads when it decodes
// into window, in ascending order: a reader may leave the rest unread. For an uncompressed
// picture larger than the window these are the headers, the rows of the kept part and the
// bottom-left pixel; run-length codes are read whole. Throws as bmpBytesWanted does.
[[nodiscard]] std::vector<ByteRange> bmpBytesRead(std::span<const std::uint8_t> head, QSize window);

} // namespace furloom
