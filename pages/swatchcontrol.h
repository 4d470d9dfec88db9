#pragma once

#include <QColor>
#include <QWidget>

namespace furloom {

// One colour of the chart: a 25 x 25 control showing a 23 x 23 square of its colour at its
// top-left corner. It paints nothing else, so its parent's background fills the rest.
class SwatchControl : public QWidget {
    Q_OBJECT

public:
    // side: the size of the square drawn, in pixels.
    SwatchControl(QColor colour, const QString& code, int side, QWidget* parent);

    [[nodiscard]] QColor colour() const { return fill; }
    [[nodiscard]] const QString& code() const { return codeText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill;
    QString codeText;
    int side;
};

} // namespace furloom
