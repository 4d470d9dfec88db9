#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstdint>

// Little-endian header fields of a BMP or ICO file, read the way the file stores them.
inline std::uint32_t u16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<std::uint16_t>(b.constData() + at);
}

inline std::uint32_t u32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<std::uint32_t>(b.constData() + at);
}
