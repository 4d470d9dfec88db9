#include "partselector.h"

#include "ansitext.h"
#include "colournames.h"
#include "singlelineedit.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCompleter>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWheelEvent>

#include <utility>

namespace furloom {

namespace {

QStringList choiceList(catalog::CodeList list) {
    QStringList entries;
    for (std::string_view code : catalog::codes(list))
        entries << fromLatin1(code);
    return entries;
}

// Never completes anything: it only stands in while a field is handed to its drop-down.
QCompleter* standInCompleter() {
    static QPointer<QCompleter> shared;
    if (!shared)
        shared = new QCompleter(QCoreApplication::instance());
    return shared;
}

bool isEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// The physical key where the platform tells it, so that a release matches its press whatever
// the modifiers made of it meanwhile.
quint32 keyIdentity(const QKeyEvent& event) {
    return event.nativeScanCode() != 0 ? event.nativeScanCode() : quint32(event.key());
}

bool closesList(const QKeyEvent& event) {
    const bool alt = event.modifiers() & Qt::AltModifier;
    const int key = event.key();
    return key == Qt::Key_F4 || (alt && (key == Qt::Key_Up || key == Qt::Key_Down)) ||
           event.matches(QKeySequence::Cancel);
}

} // namespace

PartSelector::PartSelector(const catalog::SelectorRow& row, QWidget* parent)
    : QComboBox(parent), selectorRow(row) {
    setObjectName(fromLatin1(row.name));
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
    const QStringList choices = choiceList(row.choices);
    setMaxVisibleItems(int(choices.size()));
    // Qt's default, wheel focus, lets a wheel turn over any selector pick in it.
    setFocusPolicy(Qt::StrongFocus);
    {
        const QSignalBlocker quiet(this);
        // With a placeholder, filling the box leaves it at no entry instead of picking the
        // first; from Qt 6.8 on, every change of the current entry builds the popup list, and
        // no list is to exist before the user first opens it.
        setPlaceholderText(QStringLiteral("Choose"));
        // Filled before the field exists, so that no entry passes through its text.
        addItems(choices);
        // A list entry is heard with the colour it stands for, as the chart shows it.
        for (int i = 0; i < count(); ++i)
            setItemData(i,
                        itemText(i) + QStringLiteral(", ") +
                            colournames::codeColourName(row.choices, itemText(i)),
                        Qt::AccessibleTextRole);
        makeEditable();
        setEditText(QStringLiteral("Choose"));
        showStartOfText();
    }
    // activated covers every user pick: a click in the list, arrow keys open or closed,
    // the wheel. It comes after the field shows the picked text.
    connect(this, &QComboBox::activated, this, [this] {
        emit clicked();
        emit changed();
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, &PartSelector::changed);
    // Qt's combo box turns leaving the field, or Enter, with a text equal to an entry into a
    // pick of that entry. Neither is a pick here: the text stays as typed and nothing is raised.
    // Those connections go to QComboBox's private slots, which only a string-based disconnect
    // can name; should a Qt version rename them, tst_PartSelector::leavingTheFieldRaisesNothing
    // and enterNeverChangesTheList fail.
    disconnect(lineEdit(), SIGNAL(editingFinished()), this, nullptr);
    disconnect(lineEdit(), SIGNAL(returnPressed()), this, nullptr);
}

void PartSelector::makeEditable() {
    // What setEditable(true) does, without the list's popup frame that it builds at once in a
    // style with popup lists; the list is built when it is first opened. A window has dozens
    // of selectors, and this is most of what each one costs to create.
    auto* field = new SingleLineEdit(this);
    field->setPalette(palette());
    // A field that comes with a completer spares QComboBox building its default one.
    field->setCompleter(standInCompleter());
    setLineEdit(field);
    // The list is the catalog's and nothing else: no inline completion, no typed entries.
    setCompleter(nullptr);
}

void PartSelector::showPopup() {
    // Opening the list leaves the field's caret and selection as they were.
    const Caret before = caret();
    QComboBox::showPopup();
    restoreCaret(before);
    // Installing again puts this filter before the list's own, which opening the list renews.
    view()->installEventFilter(this);
}

void PartSelector::pickEntry(int index) {
    if (index < 0 || index >= count())
        return;
    if (listShown())
        hidePopup();
    setCurrentIndex(index);
    // The same entry again still shows its text, whatever was typed since.
    if (currentText() != itemText(index))
        setEditText(itemText(index));
    emit activated(index);
}

bool PartSelector::eventFilter(QObject* watched, QEvent* event) {
    const bool keyEvent =
        event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (!keyEvent || !listShown() || watched != view())
        return QComboBox::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The list's own filter picks the highlighted entry on the shortcut check of Enter, and
    // from Qt 6.8 on of the keys that close the list too: they are claimed before it sees them.
    if (event->type() == QEvent::ShortcutOverride && (isEnter(*key) || closesList(*key))) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress)
        return openListKey(key);
    return QComboBox::eventFilter(watched, event);
}

bool PartSelector::openListKey(QKeyEvent* event) {
    const int key = event->key();
    if (closesList(*event)) {
        hidePopup();
        return true;
    }
    if (isEnter(*event)) {
        // The highlight follows every pick, so only an entry the mouse pointed at is new here.
        const QModelIndex highlighted = view()->currentIndex();
        hidePopup();
        if (highlighted.isValid() && highlighted.row() != currentIndex()) {
            setCurrentIndex(highlighted.row());
            emit activated(highlighted.row());
        }
        return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        hidePopup();
        focusNextPrevChild(key == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return true;
    }
    // Everything else acts as with the list closed: arrows pick, other keys edit the field.
    const int before = currentIndex();
    keyPressEvent(event);
    if (currentIndex() != before) {
        view()->setCurrentIndex(model()->index(currentIndex(), modelColumn(), rootModelIndex()));
        // The list tells assistive tools of its new entry only when it holds the focus, which
        // stays with the field; and the field's new text would leave a screen reader there.
        if (QAccessible::isActive()) {
            QAccessibleEvent entryFocused(view(), QAccessible::Focus);
            entryFocused.setChild(currentIndex());
            QAccessible::updateAccessibility(&entryFocused);
        }
    }
    return true;
}

void PartSelector::keyPressEvent(QKeyEvent* event) {
    // Noted first: the press may raise an error box that takes the focus before it returns.
    heldKeys.insert(keyIdentity(*event));
    // Qt treats Enter on a text that matches an entry as a pick; here it is no event at all.
    if (isEnter(*event) && !listShown()) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void PartSelector::keyReleaseEvent(QKeyEvent* event) {
    // Qt's field asks for the on-screen keyboard on every key release. A release whose press
    // went elsewhere is no typing here: the Enter that closed an error box, let go once the
    // compositor has handed the keyboard back, or the Tab that brought the focus.
    const quint32 key = keyIdentity(*event);
    if (!heldKeys.contains(key)) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        heldKeys.remove(key);
    QComboBox::keyReleaseEvent(event);
}

void PartSelector::wheelEvent(QWheelEvent* event) {
    // A wheel turn over a selector without the focus belongs to whatever lies beneath.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

namespace {

// Assistive tools are told of the focus on the selector, never on its field, which holds it
// as the selector's focus proxy; they keep the field's focus state as they first read it, and
// so take the caret moves of a field left behind for those of the focus. Told that the field
// lost the focus, they do not; told that it gained it, they would hear the selector twice.
void tellFieldFocusLost(QLineEdit* field) {
    if (!field || !QAccessible::isActive())
        return;
    QAccessible::State focus;
    focus.focused = true;
    QAccessibleStateChangeEvent changed(field, focus);
    QAccessible::updateAccessibility(&changed);
}

} // namespace

void PartSelector::focusInEvent(QFocusEvent* event) {
    // A key held as the focus comes, back from an error box or a list too, was pressed for
    // something else.
    heldKeys.clear();
    QComboBox::focusInEvent(event);
    const std::optional<Caret> saved = std::exchange(caretBeforeDeactivation, std::nullopt);
    if (saved && event->reason() == Qt::ActiveWindowFocusReason)
        restoreCaret(*saved);
}

void PartSelector::focusOutEvent(QFocusEvent* event) {
    // Typing goes on where it stopped after an error box or a visit to another window. Qt's
    // Wayland platform counts a window active before the widgets hear of it, so a click that
    // activates another window, the box's OK among them, takes the focus there for the click's
    // reason.
    const QWidget* next = QApplication::focusWidget();
    if (event->reason() == Qt::ActiveWindowFocusReason || (next && next->window() != window()))
        caretBeforeDeactivation = caret();
    QComboBox::focusOutEvent(event);
    tellFieldFocusLost(lineEdit());
    // The open list takes the focus only for a moment; the caret must stay where it was.
    if (event->reason() == Qt::PopupFocusReason || listShown())
        return;
    showStartOfText();
}

PartSelector::Caret PartSelector::caret() const {
    const QLineEdit& field = *lineEdit();
    return {field.cursorPosition(), field.selectionStart(), field.selectionLength()};
}

void PartSelector::restoreCaret(const Caret& saved) {
    QLineEdit& field = *lineEdit();
    if (saved.selectionStart < 0)
        field.setCursorPosition(saved.position);
    else if (saved.position == saved.selectionStart)
        field.setSelection(saved.selectionStart + saved.selectionLength, -saved.selectionLength);
    else
        field.setSelection(saved.selectionStart, saved.selectionLength);
}

bool PartSelector::listShown() const {
    // Looked up rather than asked of view(), which would build the list.
    const auto* list = findChild<QAbstractItemView*>();
    return list && list->isVisible();
}

void PartSelector::showStartOfText() {
    // A narrow field without the focus shows the start of its text, as a fixed edit box does.
    lineEdit()->setCursorPosition(0);
}

} // namespace furloom
