#include "partselector.h"

#include "ansitext.h"
#include "singlelineedit.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>

#include <array>
#include <utility>

namespace furloom {

namespace {

QStringList choiceList(catalog::CodeList list) {
    QStringList entries;
    for (std::string_view code : catalog::codes(list))
        entries << fromAnsi(code);
    return entries;
}

// Never completes anything: it only stands in while a field is handed to its drop-down.
QCompleter* standInCompleter() {
    static QPointer<QCompleter> shared;
    if (!shared)
        shared = new QCompleter(QCoreApplication::instance());
    return shared;
}

// The colours a palette draws with in its current group. Widgets that inherit equal colours
// still hold palettes of their own, whose cache keys differ.
QString coloursKey(const QPalette& palette) {
    std::array<QRgb, QPalette::NColorRoles> colours;
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        colours[role] = palette.color(QPalette::ColorRole(role)).rgba();
    const QByteArray bytes(reinterpret_cast<const char*>(colours.data()), sizeof colours);
    return QString::fromLatin1(bytes.toHex());
}

bool isEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

} // namespace

PartSelector::PartSelector(const catalog::SelectorRow& row, QWidget* parent, Field field)
    : QComboBox(parent), selectorRow(row) {
    setObjectName(fromAnsi(row.name));
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
    const QStringList choices = choiceList(row.choices);
    setMaxVisibleItems(int(choices.size()));
    // Qt's default, wheel focus, lets a wheel turn over any selector pick in it.
    setFocusPolicy(Qt::StrongFocus);
    {
        const QSignalBlocker quiet(this);
        // Filled before the field exists, so that no entry passes through its text.
        addItems(choices);
        setCurrentIndex(-1);
    }
    // activated covers every user pick: a click in the list, arrow keys open or closed,
    // the wheel. It comes after the field shows the picked text.
    connect(this, &QComboBox::activated, this, [this] {
        emit clicked();
        emit changed();
    });
    if (field == Field::AtOnce)
        createField();
}

void PartSelector::createField() {
    if (hasField())
        return;
    {
        const QSignalBlocker quiet(this);
        makeEditable();
        setEditText(QStringLiteral("Choose"));
        showStartOfText();
    }
    connect(lineEdit(), &QLineEdit::textEdited, this, &PartSelector::changed);
    // Qt's combo box turns leaving the field, or Enter, with a text equal to an entry into a
    // pick of that entry. Neither is a pick here: the text stays as typed and nothing is raised.
    // Those connections go to QComboBox's private slots, which only a string-based disconnect
    // can name; should a Qt version rename them, tst_PartSelector::leavingTheFieldRaisesNothing
    // and enterNeverChangesTheList fail.
    disconnect(lineEdit(), SIGNAL(editingFinished()), this, nullptr);
    disconnect(lineEdit(), SIGNAL(returnPressed()), this, nullptr);
}

void PartSelector::makeEditable() {
    // What setEditable(true) does, without the list's popup frame that it builds at once in a
    // style with popup lists; the list is built when it is first opened. A window has dozens
    // of selectors, and this is most of what each one costs to create.
    auto* field = new SingleLineEdit(this);
    field->setPalette(palette());
    // A field that comes with a completer spares QComboBox building its default one.
    field->setCompleter(standInCompleter());
    setLineEdit(field);
    // The list is the catalog's and nothing else: no inline completion, no typed entries.
    setCompleter(nullptr);
}

bool PartSelector::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        createField();
        break;
    default:
        break;
    }
    return QComboBox::event(event);
}

void PartSelector::paintEvent(QPaintEvent* /*event*/) {
    if (!hasField()) {
        QPainter(this).drawPixmap(0, 0, lookWithField());
        return;
    }
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawPixmap(0, 0, frameAndButton(option));
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

QString PartSelector::lookKey(QStringView drawing, const QPalette& colours) const {
    return QStringLiteral("furloom-selector-%1:%2:%3x%4@%5:%6")
        .arg(drawing)
        .arg(quintptr(style()))
        .arg(width())
        .arg(height())
        .arg(devicePixelRatioF())
        .arg(coloursKey(colours));
}

QPixmap PartSelector::frameAndButton(const QStyleOptionComboBox& option) const {
    // A page's selectors share their size and mostly their state, and drawing the frame and
    // the button is most of what painting one costs: each look is drawn once, then copied.
    const qreal ratio = devicePixelRatioF();
    const QString key = lookKey(u"frame-and-button", option.palette) +
                        QStringLiteral(":%1:%2:%3")
                            .arg(uint(option.state))
                            .arg(uint(option.activeSubControls))
                            .arg(int(option.editable) | int(option.frame) << 1);
    QPixmap look;
    if (QPixmapCache::find(key, &look))
        return look;
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setPen(palette().color(QPalette::Text));
        painter.setFont(font());
        style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    }
    look = QPixmap::fromImage(image);
    QPixmapCache::insert(key, look);
    return look;
}

QPixmap PartSelector::lookWithField() {
    const qreal ratio = devicePixelRatioF();
    const QString key = lookKey(u"with-field", palette()) +
                        QStringLiteral(":%1:%2").arg(font().key()).arg(int(isEnabled()));
    QPixmap look;
    if (QPixmapCache::find(key, &look))
        return look;
    // A real selector with a real field draws it, so that the look cannot drift from the one
    // the field gives; one is built per look, not per selector. As a child of this one, never
    // shown, it inherits this one's style, palette, font and state. It is gone before Qt turns
    // to this one's children.
    PartSelector model(selectorRow, this, Field::Later);
    if (testAttribute(Qt::WA_SetStyle))
        model.setStyle(style());
    model.resize(size());
    model.createField();
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    model.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    look = QPixmap::fromImage(image);
    QPixmapCache::insert(key, look);
    return look;
}

void PartSelector::showPopup() {
    // Opening the list leaves the field's caret and selection as they were.
    const Caret before = caret();
    QComboBox::showPopup();
    restoreCaret(before);
    // Installing again puts this filter before the list's own, which opening the list renews.
    view()->installEventFilter(this);
}

void PartSelector::pickEntry(int index) {
    if (index < 0 || index >= count())
        return;
    if (listShown())
        hidePopup();
    setCurrentIndex(index);
    // The same entry again still shows its text, whatever was typed since.
    if (currentText() != itemText(index))
        setEditText(itemText(index));
    emit activated(index);
}

bool PartSelector::eventFilter(QObject* watched, QEvent* event) {
    const bool keyEvent =
        event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (!keyEvent || !listShown() || watched != view())
        return QComboBox::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The list's own filter picks the highlighted entry on Enter's shortcut check already.
    if (event->type() == QEvent::ShortcutOverride && isEnter(*key)) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress)
        return openListKey(key);
    return QComboBox::eventFilter(watched, event);
}

bool PartSelector::openListKey(QKeyEvent* event) {
    const bool alt = event->modifiers() & Qt::AltModifier;
    const int key = event->key();
    if (key == Qt::Key_F4 || (alt && (key == Qt::Key_Up || key == Qt::Key_Down)) ||
        event->matches(QKeySequence::Cancel)) {
        hidePopup();
        return true;
    }
    if (isEnter(*event)) {
        // The highlight follows every pick, so only an entry the mouse pointed at is new here.
        const QModelIndex highlighted = view()->currentIndex();
        hidePopup();
        if (highlighted.isValid() && highlighted.row() != currentIndex()) {
            setCurrentIndex(highlighted.row());
            emit activated(highlighted.row());
        }
        return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        hidePopup();
        focusNextPrevChild(key == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return true;
    }
    // Everything else acts as with the list closed: arrows pick, other keys edit the field.
    const int before = currentIndex();
    keyPressEvent(event);
    if (currentIndex() != before)
        view()->setCurrentIndex(model()->index(currentIndex(), modelColumn(), rootModelIndex()));
    return true;
}

void PartSelector::keyPressEvent(QKeyEvent* event) {
    // Qt treats Enter on a text that matches an entry as a pick; here it is no event at all.
    if (isEnter(*event) && !listShown()) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void PartSelector::wheelEvent(QWheelEvent* event) {
    // A wheel turn over a selector without the focus belongs to whatever lies beneath.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void PartSelector::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    const std::optional<Caret> saved = std::exchange(caretBeforeDeactivation, std::nullopt);
    if (saved && event->reason() == Qt::ActiveWindowFocusReason)
        restoreCaret(*saved);
}

void PartSelector::focusOutEvent(QFocusEvent* event) {
    // Typing goes on where it stopped after an error box or a visit to another window.
    if (event->reason() == Qt::ActiveWindowFocusReason)
        caretBeforeDeactivation = caret();
    QComboBox::focusOutEvent(event);
    // The open list takes the focus only for a moment; the caret must stay where it was.
    if (event->reason() == Qt::PopupFocusReason || listShown())
        return;
    showStartOfText();
}

PartSelector::Caret PartSelector::caret() const {
    const QLineEdit& field = *lineEdit();
    return {field.cursorPosition(), field.selectionStart(), field.selectionLength()};
}

void PartSelector::restoreCaret(const Caret& saved) {
    QLineEdit& field = *lineEdit();
    if (saved.selectionStart < 0)
        field.setCursorPosition(saved.position);
    else if (saved.position == saved.selectionStart)
        field.setSelection(saved.selectionStart + saved.selectionLength, -saved.selectionLength);
    else
        field.setSelection(saved.selectionStart, saved.selectionLength);
}

bool PartSelector::listShown() const {
    // Looked up rather than asked of view(), which would build the list.
    const auto* list = findChild<QAbstractItemView*>();
    return list && list->isVisible();
}

void PartSelector::showStartOfText() {
    // A narrow field without the focus shows the start of its text, as a fixed edit box does.
    lineEdit()->setCursorPosition(0);
}

} // namespace furloom
