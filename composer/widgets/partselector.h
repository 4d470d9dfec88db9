#pragma once

#include "catalog.h"

#include <QComboBox>
#include <QPixmap>

class QStyleOptionComboBox;

#include <optional>

namespace furloom {

// An editable drop-down of part codes with the two events the handlers are bound to:
// clicked() for a pick, changed() for a pick (after clicked) or for each edit of the text.
// Text the program sets, opening or closing the list, and Enter raise nothing.
class PartSelector : public QComboBox {
    Q_OBJECT

public:
    // When the edit field is created: with the selector, or later through createField(), which
    // spares a window that shows many selectors at once most of what each one costs. Until then
    // the selector looks as it will with its field, and input or focus reaching it creates the
    // field first.
    enum class Field { AtOnce, Later };

    PartSelector(const catalog::SelectorRow& row, QWidget* parent, Field field = Field::AtOnce);

    // Creates the edit field showing "Choose"; nothing once the field exists.
    void createField();
    [[nodiscard]] bool hasField() const { return lineEdit() != nullptr; }

    [[nodiscard]] const catalog::SelectorRow& row() const { return selectorRow; }

    void showPopup() override;

    // An entry chosen by an assistive tool: a pick, as a click in the list is.
    void pickEntry(int index);

signals:
    void clicked();
    void changed();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // A drawing's key in the pixmap cache, to which each drawing adds what else it depends on:
    // the style, the size at the pixel ratio and the colours.
    [[nodiscard]] QString lookKey(QStringView drawing, const QPalette& colours) const;
    [[nodiscard]] QPixmap frameAndButton(const QStyleOptionComboBox& option) const;
    // The look of this selector once it has its field, as a selector with a fresh field of the
    // same size, palette, font and state draws it.
    [[nodiscard]] QPixmap lookWithField();
    void makeEditable();
    // A key pressed while the list is open; true when it was dealt with.
    bool openListKey(QKeyEvent* event);
    [[nodiscard]] bool listShown() const;
    void showStartOfText();
    struct Caret {
        int position = 0;
        int selectionStart = -1; // -1: nothing selected
        int selectionLength = 0;
    };
    [[nodiscard]] Caret caret() const;
    void restoreCaret(const Caret& saved);

    const catalog::SelectorRow& selectorRow;
    // Caret and selection when the window lost the activation, given back when it returns.
    std::optional<Caret> caretBeforeDeactivation;
};

} // namespace furloom
