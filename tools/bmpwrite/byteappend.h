#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstdint>

// Little-endian fields, as Windows bitmap and icon files store them.
namespace furloom::byteappend {

inline void put16(QByteArray& out, std::uint32_t value) {
    char bytes[2];
    qToLittleEndian(std::uint16_t(value), bytes);
    out.append(bytes, sizeof bytes);
}

inline void put32(QByteArray& out, std::uint32_t value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

} // namespace furloom::byteappend
