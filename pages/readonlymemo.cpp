#include "readonlymemo.h"

#include "ansitext.h"
#include "classicstyle.h"
#include "systemcolours.h"

#include <QInputMethodEvent>
#include <QStringList>

namespace furloom {

ReadOnlyMemo::ReadOnlyMemo(std::span<const std::string_view> lines, QWidget* parent)
    : QPlainTextEdit(parent) {
    QStringList text;
    for (std::string_view line : lines)
        text.append(fromLatin1(line));
    setPlainText(text.join(QLatin1Char('\n')));

    setReadOnly(true);
    // Read-only alone allows only mouse selection; the keyboard must select and copy too.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTabChangesFocus(true);
    setUndoRedoEnabled(false);

    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A word longer than the box is broken rather than hidden, since nothing can scroll to it.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    document()->setDocumentMargin(2);

    QPalette colours = classicPalette();
    // Without the focus the text control draws the selection in the inactive colours; a
    // classic memo shows no selection then, so they are the text's own.
    colours.setColor(QPalette::Inactive, QPalette::Highlight,
                     QColor::fromRgb(SystemColours::Window));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     QColor::fromRgb(SystemColours::WindowText));
    setPalette(colours);
}

void ReadOnlyMemo::inputMethodEvent(QInputMethodEvent* event) {
    // The text control would insert a composed text even when it is read-only.
    event->ignore();
}

} // namespace furloom
