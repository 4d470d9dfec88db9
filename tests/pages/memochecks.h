#pragma once

// Checks shared by the tests of the pages that carry read-only text boxes.

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <cstdlib>
#include <memory>

namespace memochecks {

enum class UserEdit {
    Typing,
    Enter,
    Backspace,
    Delete,
    PasteKey,
    PasteShiftInsert,
    CutKey,
    CutShiftDelete,
    InputMethod,
};

inline void addEditRows(const QStringList& memos) {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<UserEdit>("edit");
    const std::pair<const char*, UserEdit> edits[] = {
        {"typing", UserEdit::Typing},
        {"enter", UserEdit::Enter},
        {"backspace", UserEdit::Backspace},
        {"delete", UserEdit::Delete},
        {"ctrl+v", UserEdit::PasteKey},
        {"shift+insert", UserEdit::PasteShiftInsert},
        {"ctrl+x", UserEdit::CutKey},
        {"shift+delete", UserEdit::CutShiftDelete},
        {"input method", UserEdit::InputMethod},
    };
    for (const QString& memo : memos)
        for (const auto& [name, edit] : edits)
            QTest::addRow("%s %s", qPrintable(memo), name) << memo << edit;
}

// Selects the first characters by keyboard, so that an editing key would have something to
// replace or remove, then performs the edit as the user would.
inline void applyEdit(QPlainTextEdit& memo, UserEdit edit) {
    QApplication::clipboard()->setText(QStringLiteral("pasted text"));
    memo.setFocus();
    QTest::keyClick(&memo, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(&memo, Qt::Key_Right, Qt::ShiftModifier);
    switch (edit) {
    case UserEdit::Typing:
        QTest::keyClicks(&memo, QStringLiteral("xyz "));
        break;
    case UserEdit::Enter:
        QTest::keyClick(&memo, Qt::Key_Return);
        break;
    case UserEdit::Backspace:
        QTest::keyClick(&memo, Qt::Key_Backspace);
        break;
    case UserEdit::Delete:
        QTest::keyClick(&memo, Qt::Key_Delete);
        break;
    case UserEdit::PasteKey:
        QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
        break;
    case UserEdit::PasteShiftInsert:
        QTest::keyClick(&memo, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case UserEdit::CutKey:
        QTest::keyClick(&memo, Qt::Key_X, Qt::ControlModifier);
        break;
    case UserEdit::CutShiftDelete:
        QTest::keyClick(&memo, Qt::Key_Delete, Qt::ShiftModifier);
        break;
    case UserEdit::InputMethod: {
        QInputMethodEvent event;
        event.setCommitString(QStringLiteral("composed"));
        QApplication::sendEvent(&memo, &event);
        break;
    }
    }
}

// The texts of the enabled actions of the memo's own context menu, without accelerators.
inline QStringList contextMenuActions(QPlainTextEdit& memo) {
    const std::unique_ptr<QMenu> menu(memo.createStandardContextMenu());
    QStringList names;
    for (const QAction* action : menu->actions())
        if (action->isEnabled() && !action->isSeparator())
            names.append(action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0));
    return names;
}

// Empty when every line that the memo breaks is broken after a blank and only lines wider than
// the text area are broken; otherwise a description of the first line that is not.
inline QString wrapFault(const QPlainTextEdit& memo) {
    const QFontMetrics metrics(memo.font());
    const qreal margin = memo.document()->documentMargin();
    const int available = int(memo.viewport()->width() - 2 * margin);
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const QTextLayout* layout = block.layout();
        QString visible = text;
        while (visible.endsWith(QLatin1Char(' '))) // trailing blanks never force a break
            visible.chop(1);
        const int needed = metrics.horizontalAdvance(visible);
        // Within a few pixels of the edge the cursor's own room decides; leave that band out.
        const bool wider = needed > available;
        const bool clearCase = std::abs(needed - available) > 3;
        if (clearCase && wider != (layout->lineCount() > 1))
            return QStringLiteral("line %1 (%2 of %3 px) in %4 lines")
                .arg(block.blockNumber() + 1)
                .arg(needed)
                .arg(available)
                .arg(layout->lineCount());
        for (int i = 1; i < layout->lineCount(); ++i) {
            const int start = layout->lineAt(i).textStart();
            if (text.at(start - 1) != QLatin1Char(' '))
                return QStringLiteral("line %1 broken inside a word at %2")
                    .arg(block.blockNumber() + 1)
                    .arg(start);
        }
    }
    return {};
}

// Whether the end of the text lies inside the visible area, as nothing can scroll to it.
[[nodiscard]] inline bool wholeTextVisible(const QPlainTextEdit& memo) {
    QTextCursor end(memo.document());
    end.movePosition(QTextCursor::End);
    return memo.cursorRect(end).bottom() < memo.viewport()->height();
}

[[nodiscard]] inline bool scrollBarsOff(const QPlainTextEdit& memo) {
    return memo.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
           memo.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
           !memo.horizontalScrollBar()->isVisible() && !memo.verticalScrollBar()->isVisible();
}

} // namespace memochecks

Q_DECLARE_METATYPE(memochecks::UserEdit)
