/*
 * Qt Test suite for ReadOnlyMemo, first as one memo built from SampleLines in a 420 by 200 window,
 * then as the four memos shipped on the chart and credits pages. applyEdit tries each way of
 * changing the text, editsChangeNothing requires text and selection to survive, and further tests
 * cover colours, the context menu, copying, focus, focus-dependent selection painting and word
 * wrap. wrapFault, wholeTextVisible and scrollBarsOff judge layout from the document's own line
 * layout and the viewport size. init shows the window and waits until it is active before each
 * test function; cleanup destroys it.
 */
#include "readonlymemo.h"

#include "colourchartpage.h"
#include "creditspage.h"
#include "systemcolours.h"
#include "windowfont.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <array>
#include <cstdlib>
#include <memory>
#include <string_view>

using namespace furloom;

namespace {

// One value per way a user could change the text; each is a data row of editsChangeNothing.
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

// Selects the first characters by keyboard, so that an editing key would have something to
// replace or remove, then performs the edit as the user would.
void applyEdit(QPlainTextEdit& memo, UserEdit edit) {
    // The clipboard gets text first so that the paste attempts have something to insert.
    QApplication::clipboard()->setText(QStringLiteral("pasted text"));
    memo.setFocus();
    // Ctrl+Home and five Shift+Right select the first five characters, the selection
    // editsChangeNothing expects to find afterwards.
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
        // A committed input-method string reaches the memo without any key event, so it is tested
        // apart from typing.
        QInputMethodEvent event;
        event.setCommitString(QStringLiteral("composed"));
        QApplication::sendEvent(&memo, &event);
        break;
    }
    }
}

// The texts of the enabled actions of the memo's own context menu, without accelerators.
QStringList contextMenuActions(QPlainTextEdit& memo) {
    // The caller owns the menu that createStandardContextMenu returns, so the unique_ptr deletes
    // it.
    const std::unique_ptr<QMenu> menu(memo.createStandardContextMenu());
    QStringList names;
    for (const QAction* action : menu->actions())
        if (action->isEnabled() && !action->isSeparator())
            names.append(action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0));
    return names;
}

// Empty when every line that the memo breaks is broken after a blank and only lines wider than
// the text area are broken; otherwise a description of the first line that is not.
QString wrapFault(const QPlainTextEdit& memo) {
    const QFontMetrics metrics(memo.font());
    const qreal margin = memo.document()->documentMargin();
    // Viewport width minus the document margin on both sides; a 396 px viewport with a 4 px margin
    // leaves 388 px.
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
        // Outside the doubtful band, a block must wrap exactly when its text is wider than the
        // area, that is when its layout has more than one line.
        if (clearCase && wider != (layout->lineCount() > 1))
            return QStringLiteral("line %1 (%2 of %3 px) in %4 lines")
                .arg(block.blockNumber() + 1)
                .arg(needed)
                .arg(available)
                .arg(layout->lineCount());
        // Every line after the first must start right after a space, so no word is split.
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
bool wholeTextVisible(const QPlainTextEdit& memo) {
    QTextCursor end(memo.document());
    end.movePosition(QTextCursor::End);
    // The cursor rectangle at the document's end must end above the viewport's bottom edge.
    return memo.cursorRect(end).bottom() < memo.viewport()->height();
}

bool scrollBarsOff(const QPlainTextEdit& memo) {
    // Both policies must be off and neither bar may be showing.
    return memo.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
           memo.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
           !memo.horizontalScrollBar()->isVisible() && !memo.verticalScrollBar()->isVisible();
}

// A box of its own, with lines long enough to wrap when it is narrowed.
constexpr std::array<std::string_view, 4> SampleLines = {
    "The first line of a small read-only text box.",
    "",
    "A second paragraph with several words that wrap when the box is narrow.",
    "Last line.",
};

} // namespace

// Registers UserEdit so it can be a QTest data column.
Q_DECLARE_METATYPE(UserEdit)

class tst_ReadOnlyMemo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void look();
    void editsChangeNothing_data();
    void editsChangeNothing();
    void contextMenuOnlyCopies();
    void selectingAndCopying();
    void takesTheFocusByTabAndClick();
    void selectionShowsOnlyWithTheFocus();
    void linesWrapAtWordsWithoutScrollBars_data();
    void linesWrapAtWordsWithoutScrollBars();
    void shippedMemosShowAllTheirLines_data();
    void shippedMemosShowAllTheirLines();

private:
    // Owns the memo through Qt parenting; memo is a non-owning pointer, cleared after the window
    // is destroyed.
    std::unique_ptr<QWidget> window;
    ReadOnlyMemo* memo = nullptr;
};

void tst_ReadOnlyMemo::initTestCase() {
    QApplication::setFont(windowFont());
}

void tst_ReadOnlyMemo::init() {
    window = std::make_unique<QWidget>();
    window->resize(420, 200);
    // Built from the four sample lines, including the empty one.
    memo = new ReadOnlyMemo(SampleLines, window.get());
    memo->setGeometry(8, 8, 400, 180);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void tst_ReadOnlyMemo::cleanup() {
    window.reset();
    memo = nullptr;
}

void tst_ReadOnlyMemo::look() {
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->frameShadow(), QFrame::Sunken);
    QVERIFY(memo->frameWidth() > 0);
    QCOMPARE(memo->palette().color(QPalette::Base), QColor::fromRgb(SystemColours::Window));
    QCOMPARE(memo->palette().color(QPalette::Text), QColor::fromRgb(SystemColours::WindowText));
    // Only the horizontal part of the alignment is compared, and it must be left.
    QCOMPARE(memo->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignLeft);
    // One line per sample line, so the empty sample line survives as its own block.
    QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')).size(), qsizetype(SampleLines.size()));
    // The text area is drawn white behind the text.
    const QImage image = memo->grab().toImage();
    // A point near the bottom middle, inside the frame and below the text, must be plain white.
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() - 6), QColor(Qt::white));
}

void tst_ReadOnlyMemo::editsChangeNothing_data() {
    QTest::addColumn<UserEdit>("edit");
    QTest::newRow("typing") << UserEdit::Typing;
    QTest::newRow("enter") << UserEdit::Enter;
    QTest::newRow("backspace") << UserEdit::Backspace;
    QTest::newRow("delete") << UserEdit::Delete;
    QTest::newRow("ctrl+v") << UserEdit::PasteKey;
    QTest::newRow("shift+insert") << UserEdit::PasteShiftInsert;
    QTest::newRow("ctrl+x") << UserEdit::CutKey;
    QTest::newRow("shift+delete") << UserEdit::CutShiftDelete;
    QTest::newRow("input method") << UserEdit::InputMethod;
}

void tst_ReadOnlyMemo::editsChangeNothing() {
    QFETCH(UserEdit, edit);
    const QString before = memo->toPlainText();
    applyEdit(*memo, edit);
    QCOMPARE(memo->toPlainText(), before);
    // The five-character selection made by applyEdit also survives each edit attempt.
    QCOMPARE(memo->textCursor().selectedText().size(), 5);
}

void tst_ReadOnlyMemo::contextMenuOnlyCopies() {
    memo->selectAll();
    // With everything selected, Copy and Select All are the only enabled actions; no cut, paste,
    // delete or undo.
    QCOMPARE(contextMenuActions(*memo), (QStringList{"Copy", "Select All"}));
}

void tst_ReadOnlyMemo::selectingAndCopying() {
    memo->setFocus();
    QClipboard* clipboard = QApplication::clipboard();

    // The clipboard is reset before each copy, so each comparison proves that particular copy
    // happened.
    clipboard->setText(QStringLiteral("before"));
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), memo->toPlainText());

    clipboard->setText(QStringLiteral("before"));
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
    // Ctrl+Insert copies the first seven characters.
    QTest::keyClick(memo, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), memo->toPlainText().left(7));

    clipboard->setText(QStringLiteral("before"));
    // Ctrl+End then Shift+Home selects the last line, which Ctrl+C copies.
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), memo->toPlainText().section(QLatin1Char('\n'), -1));

    // A mouse drag over the first line selects as well; it starts outside the selection,
    // which would otherwise be dragged away.
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QWidget* area = memo->viewport();
    // A cursor at the document start gives the rectangle of the first line.
    const QRect firstLine = memo->cursorRect(QTextCursor(memo->document()));
    QTest::mousePress(area, Qt::LeftButton, {}, firstLine.center());
    // QTest::mouseMove carries no held button to a widget, so the drag is sent by hand.
    const QPoint to = firstLine.center() + QPoint(60, 0);
    // The move reports no button changing but the left button held, which is what makes the
    // viewport treat it as a drag.
    QMouseEvent drag(QEvent::MouseMove, to, area->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(area, &drag);
    QTest::mouseRelease(area, Qt::LeftButton, {}, to);
    QVERIFY(memo->textCursor().hasSelection());
    // The dragged selection is a prefix of the text, so it started on the first line.
    QVERIFY(memo->toPlainText().startsWith(memo->textCursor().selectedText()));
}

void tst_ReadOnlyMemo::takesTheFocusByTabAndClick() {
    QVERIFY(memo->focusPolicy() & Qt::TabFocus);
    QVERIFY(memo->focusPolicy() & Qt::ClickFocus);
    // Tab leaves the box instead of being typed into it; with no other stop it comes back.
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), memo);
    QCOMPARE(memo->toPlainText().count(QLatin1Char('\t')), 0);

    memo->clearFocus();
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(40, 20));
    QCOMPARE(QApplication::focusWidget(), memo);
}

void tst_ReadOnlyMemo::selectionShowsOnlyWithTheFocus() {
    // A second memo above, with the test memo moved below it, so both are visible at once.
    auto* other = new ReadOnlyMemo(SampleLines, window.get());
    other->setGeometry(8, 8, 400, 40);
    memo->move(8, 60);
    other->show();
    other->setFocus();
    // Focus changes arrive as events, so the check retries until they are processed.
    QTRY_VERIFY(other->hasFocus());
    // The test memo's look with no selection and no focus, the baseline for later.
    const QImage unselected = memo->viewport()->grab().toImage();
    const QColor highlight = memo->palette().color(QPalette::Active, QPalette::Highlight);
    // Counts pixels exactly equal to the active highlight colour.
    const auto highlighted = [&](QWidget* box) {
        const QImage image = box->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == highlight;
        return count;
    };

    memo->setFocus();
    QTRY_VERIFY(memo->hasFocus());
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(memo->textCursor().hasSelection());
    // A full selection in the focused memo paints more than 100 highlight pixels.
    QVERIFY(highlighted(memo->viewport()) > 100);

    // Selecting in the other memo takes the focus away: only that selection shows.
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QTest::keyClick(other, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(memo->textCursor().hasSelection());
    // The test memo keeps its selection but paints as if it had none while the other memo has
    // focus.
    QCOMPARE(memo->viewport()->grab().toImage(), unselected);
    QVERIFY(highlighted(other->viewport()) > 100);

    // Coming back shows the selection it kept.
    memo->setFocus();
    QTRY_VERIFY(memo->hasFocus());
    QVERIFY(highlighted(memo->viewport()) > 100);
    // The other memo's selection stops showing once focus leaves it.
    QCOMPARE(highlighted(other->viewport()), 0);
}

void tst_ReadOnlyMemo::linesWrapAtWordsWithoutScrollBars_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("wide") << 400;
    // Narrowed so that the long lines must wrap.
    QTest::newRow("narrow") << 160;
}

void tst_ReadOnlyMemo::linesWrapAtWordsWithoutScrollBars() {
    QFETCH(int, width);
    // Only the width changes; the height stays 180 so the wrapped text must still fit.
    memo->resize(width, memo->height());
    // Long words may still break anywhere, but wrapFault requires every break here to follow a
    // space.
    QCOMPARE(memo->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QString fault = wrapFault(*memo);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(scrollBarsOff(*memo));
    QVERIFY(wholeTextVisible(*memo));
}

void tst_ReadOnlyMemo::shippedMemosShowAllTheirLines_data() {
    QTest::addColumn<QString>("memo");
    for (const char* name : {"Memo1", "Memo2", "Memo3", "Memo4"})
        QTest::newRow(name) << name;
}

void tst_ReadOnlyMemo::shippedMemosShowAllTheirLines() {
    QFETCH(QString, memo);
    // Both pages are children of one plain widget so that all four memos can be found by name;
    // showing it gives them real viewport sizes.
    QWidget pages;
    new ColourChartPage(&pages);
    new CreditsPage(&pages);
    pages.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pages));
    // The memo name from the data row, found anywhere under either page.
    auto* shipped = pages.findChild<ReadOnlyMemo*>(memo);
    QVERIFY(shipped);
    const QString fault = wrapFault(*shipped);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(scrollBarsOff(*shipped));
    QVERIFY(wholeTextVisible(*shipped));
}

QTEST_MAIN(tst_ReadOnlyMemo)
#include "tst_readonlymemo.moc"
