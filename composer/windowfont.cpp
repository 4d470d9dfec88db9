#include "windowfont.h"

#include <QFile>
#include <QFontDatabase>

namespace furloom {

namespace {

// The bitmap TrueType face from fonts-wine. The .fon files next to it are misread by Qt
// (monospace fallback glyphs), so only this file is registered.
constexpr auto MsSansSerifFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";

bool registerMsSansSerif() {
    if (!QFile::exists(QString::fromLatin1(MsSansSerifFile)))
        return false;
    return QFontDatabase::addApplicationFont(QString::fromLatin1(MsSansSerifFile)) >= 0;
}

} // namespace

QFont windowFont() {
    static const bool registered = registerMsSansSerif();
    QFont font;
    if (registered) {
        font.setFamily(QStringLiteral("MS Sans Serif"));
        // The 13-pixel strike is the face's 11-pixel character height with its 13-pixel line.
        font.setPixelSize(13);
    } else {
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPixelSize(11);
    }
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace furloom
