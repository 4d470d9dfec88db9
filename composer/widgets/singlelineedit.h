#pragma once

#include <QClipboard>
#include <QLineEdit>

namespace furloom {

// A one-line edit field that, like the platform's, keeps only the first line of text pasted or
// dropped into it: a line break never becomes part of its text.
class SingleLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit SingleLineEdit(QWidget* parent);

    [[nodiscard]] static QString firstLine(const QString& text);

    // Pastes the first line of the clipboard at the cursor, replacing any selection.
    void pasteFirstLine(QClipboard::Mode mode = QClipboard::Clipboard);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

} // namespace furloom
