#pragma once

#include <QWidget>

namespace furloom {

// The "Credits" page: one text box thanking the people who made the program's pictures.
class CreditsPage : public QWidget {
    Q_OBJECT

public:
    static constexpr auto TabCaption = "Credits";

    explicit CreditsPage(QWidget* parent = nullptr);
};

} // namespace furloom
