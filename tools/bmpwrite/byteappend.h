#pragma once

#include <QByteArray>

#include <cstdint>

// Little-endian fields, as Windows bitmap and icon files store them.
namespace furloom::byteappend {

inline void put16(QByteArray& out, std::uint32_t value) {
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

inline void put32(QByteArray& out, std::uint32_t value) {
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

} // namespace furloom::byteappend
