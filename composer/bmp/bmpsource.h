#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace furloom {

// Where the decoder takes a file's bytes from. It asks only for the parts that it decodes, and
// run-length codes a piece at a time, as it gets to them; so a file read through a source
// costs what the picture uses of it, and gives what decoding all of it in memory gives.
class BmpSource {
public:
    virtual ~BmpSource() = default;

    // The file's size as known before reading: what it refutes is refused without reading.
    [[nodiscard]] virtual std::uint64_t size() const = 0;
    // Bytes [offset, offset + count) of the file, fewer where it ends; valid until the next
    // call.
    [[nodiscard]] virtual std::span<const std::uint8_t> read(std::uint64_t offset,
                                                             std::size_t count) = 0;
};

// A file held in memory whole.
class MemoryBytes final : public BmpSource {
public:
    explicit MemoryBytes(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    [[nodiscard]] std::uint64_t size() const override { return bytes.size(); }
    [[nodiscard]] std::span<const std::uint8_t> read(std::uint64_t offset,
                                                     std::size_t count) override {
        if (offset >= bytes.size())
            return {};
        const auto start = std::size_t(offset);
        return bytes.subspan(start, std::min(count, bytes.size() - start));
    }

private:
    std::span<const std::uint8_t> bytes;
};

} // namespace furloom
