#include "titlelabel.h"

#include "ansitext.h"
#include "errors.h"

#include <QFontMetrics>
#include <QPainter>

namespace furloom {

namespace {

constexpr auto TitleFace = "Comic Sans MS";
constexpr auto StandInFace = "Comic Neue";

// Entered into Qt's table of substitute faces once, on first use.
void mapTitleFace() {
    static const bool mapped = [] {
        QFont::insertSubstitution(fromLatin1(TitleFace), fromLatin1(StandInFace));
        return true;
    }();
    (void)mapped;
}

} // namespace

QFont titleFont(const catalog::TitleCaption& caption) {
    mapTitleFace();
    QFont font(fromLatin1(TitleFace));
    font.setPixelSize(caption.pixelHeight);
    font.setBold(caption.bold);
    font.setItalic(caption.italic);
    // Hard-edged glyphs: the same pixels on every machine and no blended fringe on the box.
    // The captions are the catalog's own ASCII texts, so the face has every glyph and no
    // list of fallback faces need be built for it.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    // Glyphs advance by their own widths, with no pair adjustment; this also keeps an
    // underlined character from shifting its neighbours.
    font.setKerning(false);
    // Qt drops hinting by default once it scales pixels for a dense screen (a Wayland output
    // at scale 2), which would move glyph edges away from those of a render at scale 1. Light
    // hinting is the default everywhere else, so stating it keeps every platform on it.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

TitleLabel::TitleLabel(const catalog::TitleCaption& caption, QPoint position) : topLeft(position) {
    const QFont font = titleFont(caption);
    const QString text = fromLatin1(caption.caption);
    const QFontMetrics metrics(font);
    // A caption that shows nothing, empty or a lone "&", still gets a box: that of one space.
    int width = metrics.size(TextFlags, text).width();
    if (width <= 0)
        width = metrics.size(TextFlags, QStringLiteral(" ")).width();
    image = QImage(width, metrics.height(), QImage::Format_RGB32);
    if (image.isNull())
        throw EOutOfResources();
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(caption.colour));
    painter.drawText(image.rect(), TextFlags, text);
}

} // namespace furloom
