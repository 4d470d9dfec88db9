#pragma once

#include "catalog.h"

#include <QComboBox>

namespace furloom {

// An editable drop-down of part codes with the two events the handlers are bound to:
// clicked() for a pick, changed() for a pick (after clicked) or for each edit of the text.
// Text the program sets, opening or closing the list, and Enter raise nothing.
class PartSelector : public QComboBox {
    Q_OBJECT

public:
    PartSelector(const catalog::SelectorRow& row, QWidget* parent);

    [[nodiscard]] const catalog::SelectorRow& row() const { return selectorRow; }

signals:
    void clicked();
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void makeEditable();

    const catalog::SelectorRow& selectorRow;
};

} // namespace furloom
