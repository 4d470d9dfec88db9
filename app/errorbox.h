#pragma once

#include <QAccessibleWidget>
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
    // The stop icon in words.
    static constexpr auto IconMeaning = "Error";

    // scale: the window's layout scale, by which the margins, the icon and the button grow.
    ErrorBox(const QString& caption, const QString& message, QWidget* parent = nullptr,
             double scale = 1.0);

    [[nodiscard]] MessageText* message() const { return text; }

private:
    MessageText* text;
    QPushButton* ok;
};

// What assistive tools see of the box: an alert, as the system's message box is, named by its
// caption and carrying its message as its value; a screen reader reads the message label inside
// when it opens. Qt would offer a plain dialog.
class ErrorBoxAccessible : public QAccessibleWidget {
public:
    explicit ErrorBoxAccessible(ErrorBox* box);

    [[nodiscard]] QString text(QAccessible::Text kind) const override;
};

} // namespace furloom
