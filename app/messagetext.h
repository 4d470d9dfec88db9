#pragma once

#include <QLabel>

namespace furloom {

// A message as plain text: nothing in it is interpreted. Lines break at word boundaries and,
// where one word is wider than the line, inside the word, so every character stays visible.
class MessageText : public QLabel {
    Q_OBJECT

public:
    MessageText(const QString& text, QWidget* parent);

    // The size the text needs when its lines may be at most width wide.
    [[nodiscard]] QSize sizeForWidth(int width) const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace furloom
