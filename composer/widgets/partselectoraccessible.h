#pragma once

#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

class QAbstractItemView;
class QLineEdit;

namespace furloom {

class PartSelector;

// What assistive tools see of a selector. Qt's own combo box is named by its text on Linux,
// whatever its accessible name says, and labelled by its group box; this one is named and
// labelled by its caption label, and carries its text as its value and as its text. Its group
// is heard once, on entering it.
class PartSelectorAccessible : public QAccessibleWidget
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    ,
                               public QAccessibleAttributesInterface
#endif
{
public:
    explicit PartSelectorAccessible(PartSelector* selector);

    [[nodiscard]] void* interface_cast(QAccessible::InterfaceType type) override;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.8 brought object attributes to AT-SPI. A screen reader takes a combo box's value
    // from "valuetext" first: Qt's field is a "text" without the single-line state, which
    // newer readers no longer take for the combo box's entry.
    [[nodiscard]] QList<QAccessible::Attribute> attributeKeys() const override;
    [[nodiscard]] QVariant attributeValue(QAccessible::Attribute key) const override;
#endif
    [[nodiscard]] QString text(QAccessible::Text kind) const override;
    [[nodiscard]] QAccessible::State state() const override;
    [[nodiscard]] QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;

    [[nodiscard]] QStringList actionNames() const override;
    void doAction(const QString& action) override;
    [[nodiscard]] QStringList keyBindingsForAction(const QString& action) const override;

private:
    [[nodiscard]] PartSelector* selector() const;
};

// The selector's edit field. Qt's own line edit interface sets the text as the program does,
// which raises no event; here every change through it is one edit, as typing is.
class SelectorFieldAccessible : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface {
public:
    explicit SelectorFieldAccessible(QLineEdit* field);

    [[nodiscard]] void* interface_cast(QAccessible::InterfaceType type) override;
    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] QString text(QAccessible::Text kind) const override;
    [[nodiscard]] QAccessible::State state() const override;
    void doAction(const QString& action) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    [[nodiscard]] int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    [[nodiscard]] int cursorPosition() const override;
    void setCursorPosition(int position) override;
    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    [[nodiscard]] int characterCount() const override;
    [[nodiscard]] QRect characterRect(int offset) const override;
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    [[nodiscard]] QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    [[nodiscard]] QLineEdit* field() const;
    [[nodiscard]] PartSelector* selector() const;
    // Whether an assistive tool may change the field now.
    [[nodiscard]] bool editable() const;
    // Whether start to end lies within the text, in either order.
    [[nodiscard]] bool inText(int startOffset, int endOffset) const;
    // Selects the range, or puts the caret at its start when it is empty.
    void mark(int startOffset, int endOffset);
};

// The selector's list: one entry per code, each with an action that picks it. Qt's own list
// items only move the highlight when their action runs.
class SelectorListAccessible : public QAccessibleWidget {
public:
    explicit SelectorListAccessible(QAbstractItemView* list);
    ~SelectorListAccessible() override;

    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] QString text(QAccessible::Text kind) const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
    void doAction(const QString& action) override;

    [[nodiscard]] PartSelector* selector() const;
    [[nodiscard]] QAbstractItemView* list() const;

private:
    mutable std::vector<QAccessible::Id> entries; // registered on first use; 0 until then
};

// The accessible interfaces of the composer's widgets; nullptr for any other object.
[[nodiscard]] QAccessibleInterface* composerAccessible(const QString& className, QObject* object);

} // namespace furloom
