#include "windowfont.h"

#include "ansitext.h"
#include "bitmapstrikes.h"
#include "layoutscale.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>
#include <optional>
#include <set>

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

// 8 points at a density of densityRatio times 96 pixels per inch, in pixels: 11 at 96, 13 at
// 120, 16 at 144.
int characterHeight(double densityRatio) {
    return qRound(8 * 96 * densityRatio / 72);
}

struct WindowFace {
    QByteArray file;
    QList<BitmapStrike> strikes;
};

// The face's strikes are read once; a strike is registered with Qt only when a font first
// needs it, since each registration costs the start-up a scan of the font file.
const WindowFace& windowFace() {
    static const WindowFace face = [] {
        QFile file(fromLatin1(MsSansSerifFile));
        if (!file.open(QIODevice::ReadOnly))
            return WindowFace();
        QByteArray bytes = file.readAll();
        QList<BitmapStrike> strikes = bitmapStrikes(bytes);
        return WindowFace{std::move(bytes), std::move(strikes)};
    }();
    return face;
}

// Qt offers a bitmap face only at the size of its first strike, so the face is registered
// once per strike, each copy with another strike first.
bool registered(qsizetype strike) {
    static std::set<qsizetype> done;
    if (done.contains(strike))
        return true;
    if (QFontDatabase::addApplicationFontFromData(withStrikeFirst(windowFace().file, strike)) < 0)
        return false;
    done.insert(strike);
    return true;
}

std::optional<qsizetype> strikeFor(int characterHeight, double pixelRatio) {
    if (pixelRatio != 1.0)
        return std::nullopt;
    const QList<BitmapStrike>& strikes = windowFace().strikes;
    const auto strike = std::ranges::find(strikes, characterHeight, &BitmapStrike::characterHeight);
    if (strike == strikes.end())
        return std::nullopt;
    return strike - strikes.begin();
}

QFont fallbackFont(int characterHeight, double pixelRatio) {
    QFont font(fromLatin1(FallbackFace));
    if (!QFontInfo(font).exactMatch())
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Sized in device pixels; Qt's own pixels are what the platform's ratio makes of them.
    font.setPixelSize(std::max(1, qRound((characterHeight - 1) / pixelRatio)));
    return font;
}

QFont windowFontFor(int characterHeight, double pixelRatio) {
    const std::optional<qsizetype> strike = strikeFor(characterHeight, pixelRatio);
    if (!strike || !registered(*strike))
        return fallbackFont(characterHeight, pixelRatio);
    QFont font(fromLatin1(MsSansSerif));
    font.setPixelSize(windowFace().strikes[*strike].lineHeight);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace

QFont windowFont() {
    const ScreenScale& scale = screenScale();
    return windowFontFor(characterHeight(scale.density / 96), scale.pixelRatio);
}

int windowLineHeight(double densityRatio, double pixelRatio) {
    const std::optional<qsizetype> strike = strikeFor(characterHeight(densityRatio), pixelRatio);
    return strike ? windowFace().strikes[*strike].lineHeight : qRound(13 * densityRatio);
}

QFont designWindowFont() {
    return windowFontFor(characterHeight(1.0), screenScale().pixelRatio);
}

} // namespace furloom
