#include "partselector.h"

#include "ansitext.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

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

} // namespace

PartSelector::PartSelector(const catalog::SelectorRow& row, QWidget* parent)
    : QComboBox(parent), selectorRow(row) {
    setObjectName(fromAnsi(row.name));
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
    const QStringList choices = choiceList(row.choices);
    setMaxVisibleItems(int(choices.size()));
    {
        const QSignalBlocker quiet(this);
        // Filled before the field exists, so that no entry passes through its text.
        addItems(choices);
        setCurrentIndex(-1);
        makeEditable();
        setEditText(QStringLiteral("Choose"));
        // A narrow field shows the start of its text, as a fixed-width edit box does.
        lineEdit()->setCursorPosition(0);
    }
    // activated covers every user pick: a click in the list, arrow keys open or closed,
    // the wheel. It comes after the field shows the picked text.
    connect(this, &QComboBox::activated, this, [this] {
        emit clicked();
        emit changed();
    });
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
    auto* field = new QLineEdit(this);
    field->setPalette(palette());
    // A field that comes with a completer spares QComboBox building its default one.
    field->setCompleter(standInCompleter());
    setLineEdit(field);
    // The list is the catalog's and nothing else: no inline completion, no typed entries.
    setCompleter(nullptr);
}

void PartSelector::keyPressEvent(QKeyEvent* event) {
    // Qt treats Enter on a text that matches an entry as a pick; here it is no event at all.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !view()->isVisible()) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace furloom
