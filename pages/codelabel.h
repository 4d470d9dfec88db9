#pragma once

#include "chartpagelayout.h"

#include <QLabel>
#include <QList>

namespace furloom {

// The line of codes under one row of swatches. Its caption is the row's codes joined by the
// row's runs of spaces; in the window's font at 96 pixels per inch that caption alone puts
// every code under its swatch. In any other font, or on a denser screen, the codes keep their
// caption but are drawn centred under their swatches, and the label grows to hold them. It
// places itself at the layout scale, from the swatches' scaled columns.
class CodeLabel : public QLabel {
    Q_OBJECT

public:
    CodeLabel(const chart::CodeRow& row, chart::CodeList list, double scale, QWidget* parent);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Code {
        qsizetype start = 0; // in the caption
        qsizetype length = 0;
        int designColumn = 0; // left of the swatch square above, at 96 pixels per inch
        int width = 0;        // in the current font
        int x = 0;            // where the code is drawn, in the label
    };

    void place();

    QPoint designTopLeft;
    double scale; // the window's layout scale
    QList<Code> codes;
};

} // namespace furloom
