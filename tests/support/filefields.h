#pragma once

#include <QByteArray>

#include <cstdint>

// Little-endian header fields of a BMP or ICO file, read the way the file stores them.
inline std::uint32_t u16(const QByteArray& b, qsizetype at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8;
}

inline std::uint32_t u32(const QByteArray& b, qsizetype at) {
    return u16(b, at) | u16(b, at + 2) << 16;
}
