#include "errorbox.h"

#include "boxinfront.h"
#include "fixedwindowstate.h"
#include "messagetext.h"
#include "scaledgeometry.h"
#include "windowfont.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace furloom {

namespace {

constexpr int Margin = 12;
constexpr int IconSize = 32;
constexpr QSize ButtonSize{75, 23};

QScreen* screenFor(const QWidget* parent) {
    if (parent && parent->screen())
        return parent->screen();
    return QGuiApplication::primaryScreen();
}

} // namespace

ErrorBox::ErrorBox(const QString& caption, const QString& message, QWidget* parent, double scale)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      text(new MessageText(message, this)), ok(new QPushButton(QStringLiteral("OK"), this)) {
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);
    // Modal: minimised, it would leave every window of the program blocked and nothing to see.
    new FixedWindowState(this, Minimising::Refused);
    new BoxInFront(this);
    setFont(windowFont());
    setObjectName(QStringLiteral("ErrorBox"));
    text->setObjectName(QStringLiteral("message"));
    text->setFont(font());
    // Screen readers read a box's message from its labels, with the stop sign in words first,
    // as a sighted user sees them; a description of the box would be read instead of them.
    text->setAccessibleName(QLatin1String(IconMeaning) + QStringLiteral(": ") + message);

    const int margin = scaledLength(Margin, scale);
    const int iconSize = scaledLength(IconSize, scale);

    auto* icon = new QLabel(this);
    // The stop sign says what kind of message this is; a screen reader gets it in words.
    icon->setAccessibleName(IconMeaning);
    icon->setPixmap(style()
                        ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                        .pixmap(iconSize, iconSize));
    icon->setFixedSize(iconSize, iconSize);

    ok->setIcon(QIcon());
    ok->setDefault(true);
    ok->setAutoDefault(true);
    ok->setFixedSize(scaledLength(ButtonSize.width(), scale),
                     scaledLength(ButtonSize.height(), scale));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The text gets what is left of two thirds of the screen beside the icon.
    const QRect screen = screenFor(parent)->availableGeometry();
    const int chromeWidth = 3 * margin + iconSize;
    const int chromeHeight = 3 * margin + ok->height() + 40; // 40: the caption bar and frame
    const int widest = std::max(screen.width() * 2 / 3 - chromeWidth, 8 * fontMetrics().maxWidth());
    const int tallest = std::max(screen.height() - chromeHeight, fontMetrics().lineSpacing());
    int textWidth = std::max(std::min(text->sizeHint().width(), widest), 1);
    int textHeight = text->heightForWidth(textWidth);

    QWidget* textArea = text;
    if (textHeight > tallest) {
        auto* scroller = new QScrollArea(this);
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        const int barWidth = scroller->verticalScrollBar()->sizeHint().width();
        textWidth = std::max(widest - barWidth, 1);
        textHeight = text->heightForWidth(textWidth);
        text->setFixedSize(textWidth, textHeight);
        scroller->setWidget(text);
        scroller->setFixedSize(textWidth + barWidth, tallest);
        textArea = scroller;
    } else {
        text->setFixedSize(textWidth, textHeight);
    }

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setHorizontalSpacing(margin);
    layout->setVerticalSpacing(margin);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(textArea, 0, 1, textHeight < iconSize ? Qt::AlignVCenter : Qt::AlignTop);
    layout->addWidget(ok, 1, 0, 1, 2, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ok->setFocus();
}

ErrorBoxAccessible::ErrorBoxAccessible(ErrorBox* box)
    : QAccessibleWidget(box, QAccessible::AlertMessage) {}

QString ErrorBoxAccessible::text(QAccessible::Text kind) const {
    const auto* box = static_cast<const ErrorBox*>(widget());
    if (kind == QAccessible::Value)
        return box->message()->text();
    // Read instead of the message label inside by newer screen readers.
    if (kind == QAccessible::Description)
        return {};
    return QAccessibleWidget::text(kind);
}

} // namespace furloom
