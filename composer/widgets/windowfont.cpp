#include "windowfont.h"

#include "ansitext.h"
#include "bitmapstrikes.h"
#include "layoutscale.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>

namespace furloom {

namespace {

// The bitmap TrueType face from fonts-wine. The .fon files next to it are misread by Qt
// (monospace fallback glyphs), so only this file is registered.
constexpr auto MsSansSerifFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr auto MsSansSerif = "MS Sans Serif";
// Where the bitmap face has no strike for the density, or is missing. DejaVu Sans is too wide
// for its line: at 96 pixels per inch its 11-pixel digits are 7 pixels, and its captions run
// under their selectors. Its condensed cut is about 6 % wider than the bitmap face for the
// same line height, which the layout holds when the font is one pixel below the bitmap face's
// character height: measured with the window on a real screen at 96 (10 px), 120 (12), 144
// (15), 168 (18) and 192 (20) pixels per inch, every caption, label, code and memo line fits;
// at the full character height the first memo needs one line more than it has at 96 (147
// pixels of 141).
constexpr auto FallbackFace = "DejaVu Sans Condensed";

// 8 points at the given density, in pixels: 11 at 96 pixels per inch, 13 at 120, 16 at 144.
int characterHeight(double density) {
    return qRound(8 * 96 * density / 72);
}

// Qt offers a bitmap face only at the size of its first strike, so the face is registered
// once per strike, each copy with another strike first. Only the strikes of the screen's
// density and of the design's are: each copy costs the start-up a font file's scan.
QList<BitmapStrike> registerStrikes() {
    QFile file(fromAnsi(MsSansSerifFile));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray face = file.readAll();
    const QList<BitmapStrike> strikes = bitmapStrikes(face);
    const int heights[] = {characterHeight(screenDensityRatio()), characterHeight(1.0)};
    QList<BitmapStrike> registered;
    for (qsizetype i = 0; i < strikes.size(); ++i)
        if (std::ranges::find(heights, strikes[i].characterHeight) != std::end(heights) &&
            QFontDatabase::addApplicationFontFromData(withStrikeFirst(face, i)) >= 0)
            registered.append(strikes[i]);
    return registered;
}

// Registered once, before any other thread may read the font tables.
const QList<BitmapStrike>& windowFaceStrikes() {
    static const QList<BitmapStrike> strikes = registerStrikes();
    return strikes;
}

QFont bitmapFont(const BitmapStrike& strike) {
    QFont font(fromAnsi(MsSansSerif));
    font.setPixelSize(strike.lineHeight);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QFont fallbackFont(int characterHeight) {
    QFont font(fromAnsi(FallbackFace));
    if (!QFontInfo(font).exactMatch())
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(characterHeight - 1);
    return font;
}

const BitmapStrike* strikeFor(int characterHeight) {
    const QList<BitmapStrike>& strikes = windowFaceStrikes();
    const auto strike = std::ranges::find(strikes, characterHeight, &BitmapStrike::characterHeight);
    return strike != strikes.end() ? &*strike : nullptr;
}

QFont windowFontFor(int characterHeight) {
    const BitmapStrike* strike = strikeFor(characterHeight);
    return strike ? bitmapFont(*strike) : fallbackFont(characterHeight);
}

} // namespace

QFont windowFont() {
    return windowFontFor(characterHeight(screenDensityRatio()));
}

int windowLineHeight() {
    const BitmapStrike* strike = strikeFor(characterHeight(screenDensityRatio()));
    return strike ? strike->lineHeight : qRound(13 * screenDensityRatio());
}

QFont designWindowFont() {
    return windowFontFor(characterHeight(1.0));
}

} // namespace furloom
