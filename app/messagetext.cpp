/*
 * Draws a plain-text message with its own line layout. shownText turns every line break into Qt's
 * line separator, and layOut wraps the text at word boundaries, or anywhere inside a word, within
 * the given width. The size queries and the paint each build a fresh QTextLayout from the label's
 * text and font and run that same layOut. So the size reported for a width is the area the paint
 * covers at that width.
 */
#include "messagetext.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace furloom {

namespace {

// Every kind of line break in the text starts a new line.
QString shownText(QString text) {
    // The two-character pair goes first; replacing the lone characters first would turn each \r\n
    // into two separators and so an empty line.
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(u'\r', QChar::LineSeparator);
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

// Lays the text out in lines at most width wide; returns the size the lines cover.
QSizeF layOut(QTextLayout& layout, int width) {
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal top = 0;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, top));
        top += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return {widest, top};
}

} // namespace

MessageText::MessageText(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(text);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize MessageText::sizeForWidth(int width) const {
    QTextLayout layout(shownText(text()), font());
    // Widths below 1 are raised to 1, so every line gets a positive width.
    const QSizeF size = layOut(layout, std::max(width, 1));
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

int MessageText::heightForWidth(int width) const {
    return sizeForWidth(width).height();
}

QSize MessageText::sizeHint() const {
    // With no practical width limit, only the explicit breaks end lines: the hint is the widest
    // line by the lines' summed height.
    return sizeForWidth(QWIDGETSIZE_MAX);
}

QSize MessageText::minimumSizeHint() const {
    return {fontMetrics().maxWidth(), fontMetrics().height()};
}

void MessageText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    QTextLayout layout(shownText(text()), font());
    layOut(layout, width());
    layout.draw(&painter, QPointF(0, 0));
}

} // namespace furloom
