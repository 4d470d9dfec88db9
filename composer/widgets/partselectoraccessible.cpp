/*
 * Builds what assistive tools see of a part selector: the selector, its edit field, its drop-down
 * list and one entry per code in that list. composerAccessible has the shape of a QAccessible
 * interface factory; it gives a selector its own interface, the canvas a Graphic role, and a field
 * or list an interface only when its owning selector resolves. Field and list report the selector
 * as their parent, and the selector lists the list as child 0 and the field as child 1, so the
 * tree reads the same from both ends. Every change a tool asks for first passes
 * takesAssistiveInput; entries pick through pickEntry, and field edits go through QLineEdit's
 * editing operations rather than setText.
 */
#include "partselectoraccessible.h"

#include "ansitext.h"
#include "assistiveinput.h"
#include "breedcanvaswidget.h"
#include "partselector.h"
#include "singlelineedit.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QLineEdit>

namespace furloom {

namespace {

// The selector a field or list belongs to. A list moves from the selector into the selector's
// popup frame, and may be asked for before and after.
PartSelector* owningSelector(const QObject* object) {
    // A field's parent is the selector itself. A list whose parent is not a selector is looked up
    // one level higher, which covers list, then popup frame, then selector. Anything else whose
    // parent is not a selector, and any object without a parent, gives nullptr.
    QObject* above = object->parent();
    if (above && !qobject_cast<PartSelector*>(above) &&
        qobject_cast<const QAbstractItemView*>(object))
        above = above->parent();
    return qobject_cast<PartSelector*>(above);
}

// One code of a selector's list. Its action is a pick of that code.
class SelectorEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The view is held through a QPointer, so once it is destroyed every query below sees null and
    // answers empty; the row is fixed for the life of the entry.
    SelectorEntryAccessible(const SelectorListAccessible& list, int row)
        : listView(list.list()), row(row) {}

    // Valid while the selector still resolves and has more than row codes: if a list of 5 codes
    // shrinks to 3, entries 3 and 4 turn invalid but stay registered.
    [[nodiscard]] bool isValid() const override {
        const PartSelector* selector = owner();
        return selector && row < selector->count();
    }
    // An entry has no QObject of its own; tools reach it only through the list's child and
    // childAt.
    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QWindow* window() const override {
        return listView ? listView->window()->windowHandle() : nullptr;
    }
    [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* parent() const override {
        return listView ? QAccessible::queryAccessibleInterface(listView) : nullptr;
    }
    [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    // Every answer is read from the selector at query time, so a changed code is heard without
    // rebuilding the entry.
    [[nodiscard]] QString text(QAccessible::Text kind) const override {
        const PartSelector* selector = owner();
        if (!selector)
            return {};
        // Heard by its name: the code with the colour it stands for.
        if (kind == QAccessible::Name)
            return selector->itemData(row, Qt::AccessibleTextRole).toString();
        // Value is the code as the list shows it; Description and every other kind stay empty.
        return kind == QAccessible::Value ? selector->itemText(row) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // Empty while the list is hidden; otherwise the row's rectangle in viewport coordinates, moved
    // to screen coordinates.
    [[nodiscard]] QRect rect() const override {
        if (!listView || !listView->isVisible())
            return {};
        const QRect shown = listView->visualRect(listView->model()->index(row, 0));
        return QRect(listView->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::ListItem; }
    // Selected follows the selector's current code, not the list's highlight; entries of a closed
    // list are still reported, only as invisible.
    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        const PartSelector* selector = owner();
        state.selected = selector && selector->currentIndex() == row;
        state.invisible = !listView || !listView->isVisible();
        return state;
    }
    // Only the action interface is offered; an entry has no text interface.
    [[nodiscard]] void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    [[nodiscard]] QStringList actionNames() const override { return {pressAction()}; }
    // Unknown actions do nothing, and the press action picks only when takesAssistiveInput accepts
    // the selector.
    void doAction(const QString& action) override {
        PartSelector* selector = owner();
        if (action == pressAction() && takesAssistiveInput(selector))
            selector->pickEntry(row);
    }
    [[nodiscard]] QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Resolved anew on each call, so it follows the view wherever it sits.
    [[nodiscard]] PartSelector* owner() const {
        return listView ? owningSelector(listView) : nullptr;
    }

    QPointer<QAbstractItemView> listView;
    int row;
};

} // namespace

PartSelectorAccessible::PartSelectorAccessible(PartSelector* selector)
    : QAccessibleWidget(selector, QAccessible::ComboBox) {}

PartSelector* PartSelectorAccessible::selector() const {
    return static_cast<PartSelector*>(widget());
}

// The name comes from the catalog row's caption, not from the widget's accessible name; the value
// is the current text, typed or picked.
QString PartSelectorAccessible::text(QAccessible::Text kind) const {
    switch (kind) {
    case QAccessible::Name:
        return fromLatin1(selector()->row().labelCaption);
    case QAccessible::Value:
        return selector()->currentText();
    default:
        return QAccessibleWidget::text(kind);
    }
}

void* PartSelectorAccessible::interface_cast(QAccessible::InterfaceType type) {
    // Flat review reads a combo box's text, or else its name, which its caption label beside
    // it already says: the field's text is the selector's.
    if (type == QAccessible::TextInterface && selector()->lineEdit())
        return QAccessible::queryAccessibleInterface(selector()->lineEdit())->textInterface();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Only on Qt 6.8 and later, where the attributes interface exists.
    if (type == QAccessible::AttributesInterface)
        return static_cast<QAccessibleAttributesInterface*>(this);
#endif
    return QAccessibleWidget::interface_cast(type);
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// A single Custom key, whose value carries the map of named attributes.
QList<QAccessible::Attribute> PartSelectorAccessible::attributeKeys() const {
    return {QAccessible::Attribute::Custom};
}

// A one-entry map from "valuetext" to the current text, built at each query so it follows every
// edit.
QVariant PartSelectorAccessible::attributeValue(QAccessible::Attribute key) const {
    if (key != QAccessible::Attribute::Custom)
        return {};
    return QVariant::fromValue(
        QHash<QString, QString>{{QStringLiteral("valuetext"), selector()->currentText()}});
}
#endif

// Editable and expandable are always set; expanded and collapsed mirror listShown, which never
// builds the list, so a state query never creates the popup.
QAccessible::State PartSelectorAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.expandable = true;
    state.hasPopup = true;
    state.expanded = selector()->listShown();
    state.collapsed = !state.expanded;
    return state;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
PartSelectorAccessible::relations(QAccessible::Relation match) const {
    // Qt finds the caption label through its buddy, and names the group box too, whose caption
    // would be heard for every selector of the group.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found;
    // Keeps every relation that is not a label relation, and label relations from anything but a
    // group box, so the caption label stays.
    for (const auto& relation : QAccessibleWidget::relations(match))
        if (!(relation.second & QAccessible::Label) ||
            !qobject_cast<QGroupBox*>(relation.first->object()))
            found.append(relation);
    return found;
}

// The list is always child 0; the field is child 1 only while the selector has a line edit.
int PartSelectorAccessible::childCount() const {
    return selector()->lineEdit() ? 2 : 1;
}

QAccessibleInterface* PartSelectorAccessible::child(int index) const {
    if (index == 0)
        return QAccessible::queryAccessibleInterface(selector()->view());
    if (index == 1 && selector()->lineEdit())
        return QAccessible::queryAccessibleInterface(selector()->lineEdit());
    return nullptr;
}

int PartSelectorAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child)
        return -1;
    // findChild also searches nested children, so the view still matches after it has moved into
    // the popup frame under the selector.
    if (child->object() == selector()->findChild<QAbstractItemView*>())
        return 0;
    if (selector()->lineEdit() && child->object() == selector()->lineEdit())
        return 1;
    return -1;
}

// Show-menu and press come first, ahead of the widget's own actions such as focus.
QStringList PartSelectorAccessible::actionNames() const {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

void PartSelectorAccessible::doAction(const QString& action) {
    // Refuses every action, Qt's own included, while the selector takes no assistive input.
    if (!takesAssistiveInput(selector()))
        return;
    // Actions other than show-menu and press go on to Qt's handling of the widget.
    if (action != showMenuAction() && action != pressAction()) {
        QAccessibleWidget::doAction(action);
        return;
    }
    // Opening or closing the list picks nothing.
    if (selector()->listShown())
        selector()->hidePopup();
    else
        selector()->showPopup();
}

// Only show-menu advertises a key, Alt+Down, in the platform's native wording.
QStringList PartSelectorAccessible::keyBindingsForAction(const QString& action) const {
    if (action == showMenuAction())
        return {QKeySequence(Qt::ALT | Qt::Key_Down).toString(QKeySequence::NativeText)};
    return QAccessibleWidget::keyBindingsForAction(action);
}

SelectorFieldAccessible::SelectorFieldAccessible(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {}

QLineEdit* SelectorFieldAccessible::field() const {
    return static_cast<QLineEdit*>(widget());
}

PartSelector* SelectorFieldAccessible::selector() const {
    return owningSelector(field());
}

// Both text interfaces are this object, so reads and edits reach the overrides below rather than
// Qt's line edit interface.
void* SelectorFieldAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// Places the field under its selector; a field outside any selector keeps Qt's parent.
QAccessibleInterface* SelectorFieldAccessible::parent() const {
    if (PartSelector* owner = selector())
        return QAccessible::queryAccessibleInterface(owner);
    return QAccessibleWidget::parent();
}

// The value is the field's own text, which matches the selector's current text.
QString SelectorFieldAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value)
        return field()->text();
    // Should the field itself be announced, it carries its selector's name.
    if (kind == QAccessible::Name || kind == QAccessible::Description)
        if (PartSelector* owner = selector())
            return QAccessible::queryAccessibleInterface(owner)->text(kind);
    return QAccessibleWidget::text(kind);
}

QAccessible::State SelectorFieldAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    return state;
}

// Every action on the field needs editable.
void SelectorFieldAccessible::doAction(const QString& action) {
    if (editable())
        QAccessibleWidget::doAction(action);
}

bool SelectorFieldAccessible::editable() const {
    return takesAssistiveInput(selector()) && takesAssistiveInput(field());
}

// Each offset is checked on its own against 0 to count inclusive, so end of text passes: for "AB",
// (0, 2) and (2, 0) pass and (3, 3) fails.
bool SelectorFieldAccessible::inText(int startOffset, int endOffset) const {
    const int count = characterCount();
    return startOffset >= 0 && startOffset <= count && endOffset >= 0 && endOffset <= count;
}

// Only selection 0 exists; without selected text both offsets are 0.
void SelectorFieldAccessible::selection(int selectionIndex, int* startOffset,
                                        int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !field()->hasSelectedText())
        return;
    *startOffset = field()->selectionStart();
    *endOffset = field()->selectionEnd();
}

int SelectorFieldAccessible::selectionCount() const {
    return field()->hasSelectedText() ? 1 : 0;
}

// QLineEdit has one selection, so adding one replaces any existing selection.
void SelectorFieldAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void SelectorFieldAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0 && editable())
        field()->deselect();
}

void SelectorFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0 && editable() && inText(startOffset, endOffset))
        mark(startOffset, endOffset);
}

int SelectorFieldAccessible::cursorPosition() const {
    return field()->cursorPosition();
}

// A position equal to the length puts the caret after the last character.
void SelectorFieldAccessible::setCursorPosition(int position) {
    if (editable() && inText(position, position))
        field()->setCursorPosition(position);
}

// Reversed ranges give empty text; for "ABCD", (1, 3) gives "BC".
QString SelectorFieldAccessible::text(int startOffset, int endOffset) const {
    if (!inText(startOffset, endOffset) || endOffset < startOffset)
        return {};
    return field()->text().mid(startOffset, endOffset - startOffset);
}

int SelectorFieldAccessible::characterCount() const {
    return int(field()->text().size());
}

QRect SelectorFieldAccessible::characterRect(int offset) const {
    const QString shown = field()->text();
    // Also guards the at() call below: offset must name an existing character.
    if (offset < 0 || offset >= shown.size())
        return {};
    // Measured from the caret, where Qt tells input methods it stands: in the middle of that
    // rectangle, past the field's margins and scrolled with the text.
    const QRectF caret = field()->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    const QFontMetricsF metrics(field()->font());
    const auto advance = [&](qsizetype length) {
        return metrics.horizontalAdvance(shown.left(length));
    };
    // The caret's centre shifted by the width of the text between the caret and the offset: caret
    // at 2 in "ABC" with centre x 30 and offset 0 gives 30 minus the width of "AB".
    const qreal left = caret.center().x() + advance(offset) - advance(field()->cursorPosition());
    // The box is one character's advance wide and as tall as the caret rectangle.
    const QRect box(qRound(left), qRound(caret.top()),
                    qRound(metrics.horizontalAdvance(shown.at(offset))), qRound(caret.height()));
    return QRect(field()->mapToGlobal(box.topLeft()), box.size());
}

// -1 for a point outside the field; otherwise the caret position nearest that point.
int SelectorFieldAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = field()->mapFromGlobal(point);
    if (!field()->rect().contains(local))
        return -1;
    return field()->cursorPositionAt(local);
}

// QLineEdit scrolls to keep its caret in view; moving it to the end and then to the start brings
// both into view where the field is wide enough, and leaves the caret at the start.
void SelectorFieldAccessible::scrollToSubstring(int startIndex, int endIndex) {
    if (!editable() || !inText(startIndex, endIndex))
        return;
    field()->setCursorPosition(endIndex);
    field()->setCursorPosition(startIndex);
}

// The field has no formatting, so one run spanning the whole text is reported for any offset.
QString SelectorFieldAccessible::attributes(int /*offset*/, int* startOffset,
                                            int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void SelectorFieldAccessible::mark(int startOffset, int endOffset) {
    if (endOffset == startOffset)
        field()->setCursorPosition(startOffset);
    else
        field()->setSelection(startOffset, endOffset - startOffset);
}

// QLineEdit's own editing operations count as the user's edits (textEdited), unlike setText.
void SelectorFieldAccessible::deleteText(int startOffset, int endOffset) {
    // del removes the selection set by mark; empty or reversed ranges change nothing.
    if (!editable() || !inText(startOffset, endOffset) || endOffset <= startOffset)
        return;
    mark(startOffset, endOffset);
    field()->del();
}

// An insertion is a replacement of an empty range.
void SelectorFieldAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

// Only the first line is inserted, so "ab\ncd" at (1, 1) in "xy" gives "xaby"; an empty range
// places the caret, and insert replaces any selection.
void SelectorFieldAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    if (!editable() || !inText(startOffset, endOffset) || endOffset < startOffset)
        return;
    mark(startOffset, endOffset);
    field()->insert(SingleLineEdit::firstLine(text));
}

SelectorListAccessible::SelectorListAccessible(QAbstractItemView* list)
    : QAccessibleWidget(list, QAccessible::List) {}

// Deletes every entry interface registered by child; slots still 0 were never asked for.
SelectorListAccessible::~SelectorListAccessible() {
    for (QAccessible::Id id : entries)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

QAbstractItemView* SelectorListAccessible::list() const {
    return static_cast<QAbstractItemView*>(widget());
}

PartSelector* SelectorListAccessible::selector() const {
    return owningSelector(list());
}

// Places the list under its selector whether the list sits in the selector or in its popup frame.
QAccessibleInterface* SelectorListAccessible::parent() const {
    if (PartSelector* owner = selector())
        return QAccessible::queryAccessibleInterface(owner);
    return QAccessibleWidget::parent();
}

// The list is named by the same caption as its selector.
QString SelectorListAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Name)
        if (PartSelector* owner = selector())
            return fromLatin1(owner->row().labelCaption);
    return QAccessibleWidget::text(kind);
}

// One child per code of the selector; 0 when no selector resolves.
int SelectorListAccessible::childCount() const {
    const PartSelector* owner = selector();
    return owner ? owner->count() : 0;
}

// Grows the id table with zeros to the current count, registers an entry on its first request and
// hands out the same id later: a list grown from 3 to 5 codes adds two empty slots.
QAccessibleInterface* SelectorListAccessible::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    if (entries.size() < std::size_t(childCount()))
        entries.resize(std::size_t(childCount()), 0);
    QAccessible::Id& id = entries[std::size_t(index)];
    if (!id)
        id = QAccessible::registerAccessibleInterface(new SelectorEntryAccessible(*this, index));
    return QAccessible::accessibleInterface(id);
}

// Searches only entries already handed out; any other interface gives -1.
int SelectorListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] && QAccessible::accessibleInterface(entries[i]) == child)
            return int(i);
    return -1;
}

// Qt's list actions run only when both the selector and the list take assistive input.
void SelectorListAccessible::doAction(const QString& action) {
    if (takesAssistiveInput(selector()) && takesAssistiveInput(list()))
        QAccessibleWidget::doAction(action);
}

// Converts the screen point into the viewport's coordinates; a point on no row gives nullptr.
QAccessibleInterface* SelectorListAccessible::childAt(int x, int y) const {
    const QModelIndex at = list()->indexAt(list()->viewport()->mapFromGlobal(QPoint(x, y)));
    return at.isValid() ? child(at.row()) : nullptr;
}

QAccessibleInterface* composerAccessible(const QString& className, QObject* object) {
    // Compares the exact class name, so only objects whose class is PartSelector itself get this
    // interface.
    if (className == QLatin1String(PartSelector::staticMetaObject.className()))
        return new PartSelectorAccessible(static_cast<PartSelector*>(object));
    // A picture, which Qt would offer as an unnamed filler; its name and description are its own.
    if (className == QLatin1String(BreedCanvasWidget::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    // Returning nullptr leaves the object to Qt's other factories and default interfaces.
    if (!object->isWidgetType() || !owningSelector(object))
        return nullptr;
    if (auto* field = qobject_cast<QLineEdit*>(object))
        return new SelectorFieldAccessible(field);
    if (auto* list = qobject_cast<QAbstractItemView*>(object))
        return new SelectorListAccessible(list);
    return nullptr;
}

} // namespace furloom
