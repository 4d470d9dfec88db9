#pragma once

#include "catalog.h"

#include <QComboBox>
#include <QSet>

#include <optional>

namespace furloom {

// An editable drop-down of part codes with the two events the handlers are bound to:
// clicked() for a pick, changed() for a pick (after clicked) or for each edit of the text.
// Text the program sets, opening or closing the list, and Enter raise nothing.
class PartSelector : public QComboBox {
    Q_OBJECT

public:
    PartSelector(const catalog::SelectorRow& row, QWidget* parent);

    [[nodiscard]] const catalog::SelectorRow& row() const { return selectorRow; }

    void showPopup() override;

    // An entry chosen by an assistive tool: a pick, as a click in the list is.
    void pickEntry(int index);
    // Whether the list is open; asking never builds it.
    [[nodiscard]] bool listShown() const;

signals:
    void clicked();
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void makeEditable();
    // A key pressed while the list is open; true when it was dealt with.
    bool openListKey(QKeyEvent* event);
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
    // Keys pressed since the focus last came to this selector and not yet let go.
    QSet<quint32> heldKeys;
};

} // namespace furloom
