#pragma once

#include <QWidget>

namespace furloom {

// The "Colors/Copyright/Info" page: the colour of every fur and eye code, and three text boxes
// about the maker, the program's purpose and keeping a picture. Nothing on it reacts to input
// except the text boxes' selection.
class ColourChartPage : public QWidget {
    Q_OBJECT

public:
    static constexpr auto TabCaption = "Colors/Copyright/Info";

    // scale: the window's layout scale, by which the squares and their codes are placed.
    explicit ColourChartPage(QWidget* parent = nullptr, double scale = 1.0);
};

} // namespace furloom
