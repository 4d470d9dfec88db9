/*
 * Reads and reorders the size records of a TrueType face's EBLC table straight from its bytes.
 * sizeTable walks the table directory to find where the records start, and checks that every
 * record lies inside the data. bitmapStrikes reads two bytes from each record, and withStrikeFirst
 * swaps one record into first place.
 */
#include "bitmapstrikes.h"

#include <QtEndian>

#include <algorithm>
#include <optional>

namespace furloom {

namespace {

constexpr qsizetype DirectoryHeader = 12;
constexpr qsizetype DirectoryEntry = 16;
constexpr qsizetype SizeTableHeader = 8;
constexpr qsizetype SizeRecord = 48;
// Within a size record: the horizontal line metrics start at 16, ppemY is at 45.
constexpr qsizetype AscenderField = 16;
constexpr qsizetype PpemYField = 45;

struct SizeTable {
    qsizetype offset = 0; // of the first size record
    qsizetype count = 0;
};

std::optional<SizeTable> sizeTable(const QByteArray& face) {
    const auto* bytes = reinterpret_cast<const uchar*>(face.constData());
    if (face.size() < DirectoryHeader)
        return std::nullopt;
    // The big-endian table count is at offset 4. Each directory entry holds its tag at 0 and the
    // table's offset at 8.
    const qsizetype tables = qFromBigEndian<quint16>(bytes + 4);
    for (qsizetype i = 0; i < tables; ++i) {
        const qsizetype entry = DirectoryHeader + i * DirectoryEntry;
        if (entry + DirectoryEntry > face.size())
            return std::nullopt;
        if (face.mid(entry, 4) != "EBLC")
            continue;
        const qsizetype start = qFromBigEndian<quint32>(bytes + entry + 8);
        if (start < 0 || start + SizeTableHeader > face.size())
            return std::nullopt;
        const qsizetype count = qFromBigEndian<quint32>(bytes + start + 4);
        const qsizetype first = start + SizeTableHeader;
        // Compared by division, so count times SizeRecord is never computed; with 100 bytes after
        // first, at most 2 records pass.
        if (count < 0 || count > (face.size() - first) / SizeRecord)
            return std::nullopt;
        return SizeTable{first, count};
    }
    return std::nullopt;
}

} // namespace

QList<BitmapStrike> bitmapStrikes(const QByteArray& face) {
    QList<BitmapStrike> strikes;
    const std::optional<SizeTable> table = sizeTable(face);
    if (!table)
        return strikes;
    for (qsizetype i = 0; i < table->count; ++i) {
        const qsizetype record = table->offset + i * SizeRecord;
        // The ascender is a signed byte, so 0xF6 reads as -10, not 246.
        const auto ascender = qint8(face.at(record + AscenderField));
        strikes.append({int(quint8(face.at(record + PpemYField))), int(ascender)});
    }
    return strikes;
}

QByteArray withStrikeFirst(const QByteArray& face, qsizetype index) {
    const std::optional<SizeTable> table = sizeTable(face);
    if (!table || index < 0 || index >= table->count)
        return face;
    QByteArray reordered = face;
    char* first = reordered.data() + table->offset;
    // Index 2 swaps bytes offset to offset+47 with offset+96 to offset+143; index 0 swaps the
    // first record with itself and leaves the data as it was.
    std::swap_ranges(first, first + SizeRecord, first + index * SizeRecord);
    return reordered;
}

} // namespace furloom
