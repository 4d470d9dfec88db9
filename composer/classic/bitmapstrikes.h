#pragma once

#include <QByteArray>
#include <QList>

namespace furloom {

// One pixel size of a bitmap-only TrueType face (its EBLC size table).
struct BitmapStrike {
    int lineHeight = 0;      // pixels per em, which is the strike's line height
    int characterHeight = 0; // ascent: the height a font's size in points asks for
};

// The strikes of a bitmap-only TrueType face, in the order the file stores them; empty when
// the data holds no readable size table.
[[nodiscard]] QList<BitmapStrike> bitmapStrikes(const QByteArray& face);

// The same face with strike `index` stored first. Qt registers a bitmap face under the size
// of its first strike only; the glyphs of every size stay where they are.
[[nodiscard]] QByteArray withStrikeFirst(const QByteArray& face, qsizetype index);

} // namespace furloom
