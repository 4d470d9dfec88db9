#pragma once

#include <QGroupBox>

namespace furloom {

// A captioned frame drawn the classic way: an etched rectangle whose top edge runs through the
// middle of the caption's line, the caption over that edge 8 pixels from the left. It fills
// nothing, so its parent's background shows inside it.
class EtchedGroupBox : public QGroupBox {
    Q_OBJECT

public:
    EtchedGroupBox(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace furloom
