#include "windowfont.h"

#include "ansitext.h"
#include "layoutscale.h"

#include <QFile>
#include <QFontDatabase>

namespace furloom {

namespace {

// The bitmap TrueType face from fonts-wine. The .fon files next to it are misread by Qt
// (monospace fallback glyphs), so only this file is registered.
constexpr auto MsSansSerifFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";

bool registerMsSansSerif() {
    if (!QFile::exists(fromAnsi(MsSansSerifFile)))
        return false;
    return QFontDatabase::addApplicationFont(fromAnsi(MsSansSerifFile)) >= 0;
}

} // namespace

QFont windowFont() {
    static const bool registered = registerMsSansSerif();
    // 8 points: 11 pixels of character height at 96 pixels per inch, more on denser screens.
    const double density = screenDensityRatio();
    QFont font;
    if (registered && qFuzzyCompare(density, 1.0)) {
        font.setFamily(QStringLiteral("MS Sans Serif"));
        // The face's 11-pixel character height is its 13-pixel strike (line height 13).
        font.setPixelSize(13);
    } else {
        // Qt offers the bitmap face only at its 13-pixel strike, so it cannot grow with the
        // density; the system sans can.
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPixelSize(qRound(11 * density));
    }
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace furloom
