/*
 * Keeps a line edit to one line by cutting any text that comes in through the paste key, a middle
 * click, the context menu's Paste or a drop at its first line break. firstLine is the single
 * cutting rule for all four paths, and the selector field's accessible replaceText uses it too.
 * Pastes go through insert, so they replace the selection and count as the user's edits.
 */
#include "singlelineedit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <algorithm>

namespace furloom {

SingleLineEdit::SingleLineEdit(QWidget* parent) : QLineEdit(parent) {}

// Cuts at the first \n, \r, line separator or paragraph separator: "abc\r\ndef" gives "abc", text
// without a break comes back whole, and a leading break gives empty text.
QString SingleLineEdit::firstLine(const QString& text) {
    const auto breaksLine = [](QChar c) {
        return c == u'\n' || c == u'\r' || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    };
    const auto end = std::find_if(text.cbegin(), text.cend(), breaksLine);
    return text.left(end - text.cbegin());
}

void SingleLineEdit::pasteFirstLine(QClipboard::Mode mode) {
    if (isReadOnly())
        return;
    const QString text = firstLine(QGuiApplication::clipboard()->text(mode));
    // An empty first line with nothing selected would change nothing; with a selection, the empty
    // insert still deletes it, as a paste would.
    if (text.isEmpty() && !hasSelectedText())
        return;
    insert(text);
}

void SingleLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        pasteFirstLine();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SingleLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the X selection; the cursor was placed by the press.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        !isReadOnly()) {
        // Clears any selection so the text lands at the clicked position rather than replacing it.
        deselect();
        pasteFirstLine(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void SingleLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt's Paste entry: by its object name, the same in any language; Qt 6.4 names none of its
    // entries, and there its caption tells it, before a tab and the shortcut.
    const QString pasteCaption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions()) {
        const bool named = !action->objectName().isEmpty();
        if (named ? action->objectName() != u"edit-paste"
                  : action->text().section(u'\t', 0, 0) != pasteCaption)
            continue;
        // Drops every connection of the entry's triggered signal, so only the one-line paste runs.
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this] { pasteFirstLine(); });
    }
    menu->popup(event->globalPos());
}

void SingleLineEdit::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    // Drops without text, or with text of one line, go through unchanged.
    if (!data->hasText() || firstLine(data->text()) == data->text()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // The copy carries only the first line as plain text; other formats of the drag are not passed
    // on.
    QMimeData oneLine;
    oneLine.setText(firstLine(data->text()));
    QDropEvent trimmed(event->position(), event->possibleActions(), &oneLine, event->buttons(),
                       event->modifiers(), event->type());
    trimmed.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&trimmed);
    // The drop action and acceptance are copied back so the drag source learns the outcome.
    event->setDropAction(trimmed.dropAction());
    event->setAccepted(trimmed.isAccepted());
}

} // namespace furloom
