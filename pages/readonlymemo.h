#pragma once

#include <QPlainTextEdit>

#include <span>
#include <string_view>

namespace furloom {

// A fixed text box: the user can select and copy but not change the text, lines wrap inside
// the box, and there are no scroll bars.
class ReadOnlyMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    ReadOnlyMemo(std::span<const std::string_view> lines, QWidget* parent);

protected:
    void inputMethodEvent(QInputMethodEvent* event) override;
};

} // namespace furloom
