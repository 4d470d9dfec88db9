#pragma once

#include <QDialog>

class QPushButton;

namespace furloom {

class MessageText;

// The box that reports an error: the stop icon, the message as plain text in the window's
// font and a single OK button, under the program's title. It is never wider than about two
// thirds of the screen; a long message wraps, and one taller than the screen scrolls. Given the
// window it reports for, it belongs to it: it opens over it and stays in front of it.
class ErrorBox : public QDialog {
    Q_OBJECT

public:
    // scale: the window's layout scale, by which the margins, the icon and the button grow.
    ErrorBox(const QString& caption, const QString& message, QWidget* parent = nullptr,
             double scale = 1.0);

    [[nodiscard]] MessageText* message() const { return text; }

private:
    MessageText* text;
    QPushButton* ok;
};

} // namespace furloom
