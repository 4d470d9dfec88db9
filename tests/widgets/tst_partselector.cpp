/*
 * Tests PartSelector, an editable selector filled from a catalog::GreatDaneSelectors entry, by
 * sending it real key, mouse, wheel, context-menu and focus events in a shown, active window.
 * Before each test function and each data row, init builds a fresh window holding one selector,
 * connects its clicked and changed signals to lambdas that log the field's text into the shared
 * Raised record, and gives it the focus; cleanup deletes the window and every widget a test
 * parented to it. Each test acts on the selector, then compares what was raised, and in what
 * order, with what it expects.
 */
#include "catalog.h"
#include "partselector.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPixmapCache>
#include <QTest>
#include <QWheelEvent>

#include <functional>

using namespace furloom;

// What one user action raised: each event with the field's text at that moment.
struct Raised {
    // Text after each clicked signal, in order; a pick appears here and in changes.
    QStringList clicks;
    QStringList changes;
    // Each event's kind, "click" or "change", in the order raised, so a test can check that a
    // click is at once followed by its change.
    QStringList order;
};

class tst_PartSelector : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsAtChooseWithNothingSelected();
    void userActions_data();
    void userActions();
    void pickInOpenList();
    void openListKeepsFocusChain();
    void contextMenuPastesTheFirstLine();
    void wheelPicksOnlyWithFocus_data();
    void wheelPicksOnlyWithFocus();
    void narrowFieldShowsItsStartWithoutFocus();
    void typingGoesOnAfterTheWindowReturns();
    void programTextRaisesNothing();
    void leavingTheFieldRaisesNothing();
    void enterNeverChangesTheList_data();
    void enterNeverChangesTheList();
    void eachLookIsDrawnForItself_data();
    void eachLookIsDrawnForItself();

private:
    // Owns the selector and any widget a test adds, so deleting it in cleanup frees them all.
    QWidget* window = nullptr;
    // Left dangling after cleanup until the next init sets it again.
    PartSelector* box = nullptr;
    // Reset by init and by tests after setup steps, so only the action under test is logged.
    Raised raised;
};

void tst_PartSelector::init() {
    window = new QWidget;
    // Its twelve entries, "15" to "120", are the ones the tests pick by index and text.
    box = new PartSelector(catalog::GreatDaneSelectors[0], window);
    // 65 pixels is narrower than the 23-character text in narrowFieldShowsItsStartWithoutFocus,
    // and eachLookIsDrawnForItself gives its second selector the same size.
    box->setGeometry(10, 10, 65, 21);
    raised = {};
    // The lambda reads currentText when the signal arrives, so a pick logs the entry it moved to.
    connect(box, &PartSelector::clicked, this, [this] {
        raised.clicks << box->currentText();
        raised.order << QStringLiteral("click");
    });
    connect(box, &PartSelector::changed, this, [this] {
        raised.changes << box->currentText();
        raised.order << QStringLiteral("change");
    });
    window->show();
    // Key events and focus need an active window; focus arrives asynchronously, hence QTRY.
    QVERIFY(QTest::qWaitForWindowActive(window));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
}

void tst_PartSelector::cleanup() {
    delete window;
    window = nullptr;
}

// The field shows "Choose" although no entry is current.
void tst_PartSelector::startsAtChooseWithNothingSelected() {
    QCOMPARE(box->currentText(), QStringLiteral("Choose"));
    QCOMPARE(box->currentIndex(), -1);
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    QCOMPARE(entries, (QStringList{"15", "25", "35", "40", "50", "60", "75", "80", "90", "100",
                                   "110", "120"}));
    QCOMPARE(box->objectName(), QStringLiteral("ComboBox1"));
    // Each entry is told with the name of its colour (names worked out apart from the code).
    QCOMPARE(box->itemData(0, Qt::AccessibleTextRole).toString(), QStringLiteral("15, light gray"));
    QCOMPARE(box->itemData(9, Qt::AccessibleTextRole).toString(), QStringLiteral("100, olive"));
    // A second selector from another catalog entry, with at least thirteen entries; it is
    // destroyed at the end of the test.
    PartSelector eye(catalog::GreatDaneSelectors[4], window);
    QCOMPARE(eye.itemData(12, Qt::AccessibleTextRole).toString(), QStringLiteral("206, gold"));
}

// "start" is the entry set by code before the keys (empty leaves "Choose"), and "listOpen" whether
// the list must be shown at the end.
void tst_PartSelector::userActions_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<bool>("listOpen");

    // keys: letters are typed; "v" Down, "^" Up, "<" Backspace, "P" paste "40", "L" paste
    // "12" and "34" on two lines, "I" the same by Shift+Insert, "X" cut all; "F" F4 and "A"
    // Alt+Down open (or close) the list, "E" Enter, "S" Esc.
    QTest::newRow("down from Choose picks the first")
        << ""
        << "v" << QStringList{"15"} << QStringList{"15"} << false;
    QTest::newRow("down twice picks twice")
        << ""
        << "vv" << QStringList{"15", "25"} << QStringList{"15", "25"} << false;
    // Typing edits and never picks: no click, and one change per key carrying the text so far.
    QTest::newRow("typing raises a change per key")
        << ""
        << "120" << QStringList{} << QStringList{"1", "12", "120"} << false;
    // "9" matches no entry, so the index stays -1 and Down goes to index 0, "15".
    QTest::newRow("typing then down picks from the list")
        << ""
        << "9v" << QStringList{"15"} << QStringList{"9", "15"} << false;
    QTest::newRow("backspace edits")
        << ""
        << "12<" << QStringList{} << QStringList{"1", "12", "1"} << false;
    QTest::newRow("paste edits") << ""
                                 << "P" << QStringList{} << QStringList{"40"} << false;
    // Cutting the whole field leaves it empty, which still counts as one change.
    QTest::newRow("cut edits") << ""
                               << "X" << QStringList{} << QStringList{""} << false;
    // "50" is index 4, so Up picks index 3, "40".
    QTest::newRow("up from a picked entry")
        << "50"
        << "^" << QStringList{"40"} << QStringList{"40"} << false;
    // The clipboard holds "12\n34", but only "12" reaches the field.
    QTest::newRow("pasted lines keep the first")
        << ""
        << "L" << QStringList{} << QStringList{"12"} << false;
    QTest::newRow("shift insert keeps the first line")
        << ""
        << "I" << QStringList{} << QStringList{"12"} << false;

    // With the list open, each arrow is a pick as with the list closed; Enter and Esc close it.
    QTest::newRow("open: down down up")
        << ""
        << "Fvv^" << QStringList{"15", "25", "15"} << QStringList{"15", "25", "15"} << true;
    QTest::newRow("open: down then enter")
        << ""
        << "FvE" << QStringList{"15"} << QStringList{"15"} << false;
    // Enter closes the list without a pick when no arrow was pressed, and "50" stays.
    QTest::newRow("open: enter alone") << "50"
                                       << "FE" << QStringList{} << QStringList{} << false;
    // Esc closes the list but keeps the pick Up made.
    QTest::newRow("alt down: up then esc")
        << "50"
        << "A^S" << QStringList{"40"} << QStringList{"40"} << false;
    // A second Alt+Down closes what the first opened.
    QTest::newRow("alt down twice closes") << ""
                                           << "AA" << QStringList{} << QStringList{} << false;
    QTest::newRow("open: typing edits the field")
        << ""
        << "F120" << QStringList{} << QStringList{"1", "12", "120"} << true;
    // After "1", "12" and Backspace the field is "1" with the caret at its end; pasting the first
    // line, "12", gives "112".
    QTest::newRow("open: backspace and paste edit")
        << ""
        << "F12<L" << QStringList{} << QStringList{"1", "12", "1", "112"} << true;
    QTest::newRow("open: typing then down")
        << ""
        << "F9v" << QStringList{"15"} << QStringList{"9", "15"} << true;
}

// Replays the key string, checks what was raised and the list's visibility, then checks that every
// click is followed by its change.
void tst_PartSelector::userActions() {
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, changes);
    QFETCH(bool, listOpen);

    // The start entry is chosen by code, then the log is cleared so only the keys are counted.
    if (!start.isEmpty()) {
        box->setCurrentIndex(box->findText(start));
        raised = {};
    }
    // Selecting all first makes the first typed key replace "Choose" instead of adding to it.
    box->lineEdit()->selectAll();
    // Whether the list was shown after the previous key, so F and A can be checked as toggles.
    bool open = false;
    for (QChar key : keys) {
        // Keys go where the keyboard is: the list while it is open, else the selector.
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target == box || target == box->view());
        switch (key.unicode()) {
        case 'v':
            QTest::keyClick(target, Qt::Key_Down);
            break;
        case '^':
            QTest::keyClick(target, Qt::Key_Up);
            break;
        case '<':
            QTest::keyClick(target, Qt::Key_Backspace);
            break;
        case 'P':
            QApplication::clipboard()->setText(QStringLiteral("40"));
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            break;
        case 'L':
            QApplication::clipboard()->setText(QStringLiteral("12\n34"));
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            break;
        case 'I':
            QApplication::clipboard()->setText(QStringLiteral("12\r\n34"));
            QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case 'X':
            // Select again so the cut takes the whole field, wherever earlier keys left the caret.
            box->lineEdit()->selectAll();
            QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
            break;
        case 'F':
            QTest::keyClick(target, Qt::Key_F4);
            break;
        case 'A':
            QTest::keyClick(target, Qt::Key_Down, Qt::AltModifier);
            break;
        case 'E':
            QTest::keyClick(target, Qt::Key_Return);
            break;
        case 'S':
            QTest::keyClick(target, Qt::Key_Escape);
            break;
        default:
            // Digits and other letters are typed as themselves.
            QTest::keyClick(target, key.toLatin1());
        }
        // F and A must flip the list from its state before the key, and E and S must close it; for
        // "AA" the first A expects shown, the second hidden.
        if (key == u'F' || key == u'A' || key == u'E' || key == u'S')
            QTRY_COMPARE(box->view()->isVisible(), key == u'F' || key == u'A' ? !open : false);
        // Refreshed after every key, so arrows and typing, which leave the list as it is, carry
        // the state on.
        open = box->view()->isVisible();
    }
    QCOMPARE(raised.clicks, clicks);
    QCOMPARE(raised.changes, changes);
    QCOMPARE(box->view()->isVisible(), listOpen);
    if (!changes.isEmpty())
        QCOMPARE(box->currentText(), changes.last());
    // The list's highlight stays on the entry the field shows.
    if (listOpen && box->currentIndex() >= 0)
        QCOMPARE(box->view()->currentIndex().row(), box->currentIndex());
    // A pick raises its click before its change.
    for (int i = 0; i + 1 < raised.order.size(); ++i)
        if (raised.order[i] == QLatin1String("click"))
            QCOMPARE(raised.order[i + 1], QStringLiteral("change"));
}

// A mouse click on a row of the open list is a pick.
void tst_PartSelector::pickInOpenList() {
    box->showPopup();
    QTRY_VERIFY(box->view()->isVisible());
    // Opening the list by code raises nothing.
    QCOMPARE(raised.order, QStringList{});
    // Row 3 is "40".
    const QModelIndex entry = box->model()->index(3, 0);
    const QRect where = box->view()->visualRect(entry);
    QTest::mouseClick(box->view()->viewport(), Qt::LeftButton, {}, where.center());
    QTRY_VERIFY(!box->view()->isVisible());
    QCOMPARE(raised.clicks, QStringList{"40"});
    QCOMPARE(raised.changes, QStringList{"40"});

    // Opening and closing again without a pick raises nothing.
    raised = {};
    box->showPopup();
    QTRY_VERIFY(box->view()->isVisible());
    QTest::keyClick(box->view(), Qt::Key_Escape);
    QTRY_VERIFY(!box->view()->isVisible());
    QCOMPARE(raised.order, QStringList{});
    // Esc leaves the earlier pick in the field.
    QCOMPARE(box->currentText(), QStringLiteral("40"));
}

// Tab while the list is open closes it and moves on to the widget created after the selector, with
// no pick and no change.
void tst_PartSelector::openListKeepsFocusChain() {
    auto* next = new QLineEdit(window);
    next->show();
    QTest::keyClick(box, Qt::Key_F4);
    QTRY_VERIFY(box->view()->isVisible());
    // While the list is open, the keyboard focus is in its view.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(!box->view()->isVisible());
    QTRY_VERIFY(next->hasFocus());
    QCOMPARE(raised.order, QStringList{});
}

// The line edit's own context menu pastes only the first clipboard line, as an edit that picks
// nothing.
void tst_PartSelector::contextMenuPastesTheFirstLine() {
    QApplication::clipboard()->setText(QStringLiteral("60\n75"));
    box->lineEdit()->selectAll();
    // Sent directly as a mouse-reason event at (5,5) of the line edit, with the matching global
    // position.
    QContextMenuEvent ask(QContextMenuEvent::Mouse, QPoint(5, 5),
                          box->lineEdit()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box->lineEdit(), &ask);
    QMenu* menu = nullptr;
    // The menu is a child of the line edit and may show only after events are processed.
    QTRY_VERIFY((menu = box->lineEdit()->findChild<QMenu*>()) && menu->isVisible());
    QAction* paste = nullptr;
    // Matched by prefix so that any shortcut text after the label does not matter.
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QStringLiteral("&Paste")))
            paste = action;
    QVERIFY(paste);
    paste->trigger();
    // Closed so the menu does not outlive the test.
    menu->close();
    QCOMPARE(box->currentText(), QStringLiteral("60"));
    QCOMPARE(raised.changes, QStringList{"60"});
    QCOMPARE(raised.clicks, QStringList{});
}

void tst_PartSelector::wheelPicksOnlyWithFocus_data() {
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QStringList>("picks");
    QTest::newRow("focused") << true << QStringList{"40"};
    QTest::newRow("not focused") << false << QStringList{};
}

// One wheel notch toward the user moves from index 2, "35", to index 3, "40", only while the
// selector has the focus.
void tst_PartSelector::wheelPicksOnlyWithFocus() {
    QFETCH(bool, focused);
    QFETCH(QStringList, picks);
    auto* other = new QLineEdit(window);
    other->show();
    if (!focused) {
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
    }
    // Index 2 is "35", the starting point for both rows.
    box->setCurrentIndex(2);
    raised = {};
    const QPointF at(box->width() / 2.0, box->height() / 2.0);
    // An angle delta of -120 is one standard notch, with no pixel delta.
    QWheelEvent down(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers synchronously, so the event's accepted flag can be read afterwards.
    QApplication::sendEvent(box, &down);
    QCOMPARE(raised.clicks, picks);
    QCOMPARE(raised.changes, picks);
    // Unused, the turn goes on to whatever lies beneath the selector.
    QCOMPARE(down.isAccepted(), focused);
    // The wheel never gives the focus to the selector.
    QCOMPARE(box->hasFocus(), focused);
    QCOMPARE(box->currentText(), focused ? QStringLiteral("40") : QStringLiteral("35"));
}

// After the focus leaves, whether by Tab or by a click, the caret goes to 0 so the field shows the
// start of a text wider than it.
void tst_PartSelector::narrowFieldShowsItsStartWithoutFocus() {
    auto* other = new QLineEdit(window);
    other->show();
    box->lineEdit()->selectAll();
    // 23 characters, leaving the caret at position 23.
    QTest::keyClicks(box, QStringLiteral("12345678901234567890END"));
    QCOMPARE(box->lineEdit()->cursorPosition(), 23);
    QTest::keyClick(box, Qt::Key_Tab);
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(box->lineEdit()->cursorPosition(), 0);
    // It draws what a selector that never had the focus draws for the same text.
    PartSelector untouched(catalog::GreatDaneSelectors[0], window);
    untouched.setGeometry(box->geometry().translated(0, 30));
    untouched.show();
    untouched.setEditText(box->currentText());
    untouched.lineEdit()->setCursorPosition(0);
    QCOMPARE(box->lineEdit()->grab().toImage(), untouched.lineEdit()->grab().toImage());
    // The same when the focus leaves by a click, with the caret at the end.
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    // The caret is put at the end again before the focus leaves by a mouse-reason change.
    box->lineEdit()->setCursorPosition(23);
    other->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(box->lineEdit()->cursorPosition(), 0);
    QCOMPARE(box->lineEdit()->grab().toImage(), untouched.lineEdit()->grab().toImage());
}

// When the window loses activation the caret goes to 0, yet typing after reactivation lands at the
// end of the text.
void tst_PartSelector::typingGoesOnAfterTheWindowReturns() {
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, QStringLiteral("12"));
    // A separate top-level window, destroyed at the end of the test.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QTRY_VERIFY(!box->hasFocus());
    QCOMPARE(box->lineEdit()->cursorPosition(), 0);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Reactivation gives the focus back to the selector.
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClicks(box, QStringLiteral("0"));
    // "120" means the "0" went after "12", so the caret is back at the end.
    QCOMPARE(box->currentText(), QStringLiteral("120"));
}

// Text and index set by code raise neither signal, even for "Choose" and text no entry has.
void tst_PartSelector::programTextRaisesNothing() {
    box->setEditText(QStringLiteral("Choose"));
    box->setCurrentIndex(5);
    box->setEditText(QStringLiteral("77"));
    QCOMPARE(raised.order, QStringList{});
}

// Typing "15" is only an edit: leaving the field or hiding the window neither picks the matching
// entry nor raises anything.
void tst_PartSelector::leavingTheFieldRaisesNothing() {
    auto* other = new QLineEdit(window);
    other->show();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, QStringLiteral("15"));
    raised = {};
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    window->hide();
    QCOMPARE(raised.order, QStringList{});
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(box->currentText(), QStringLiteral("15"));
}

void tst_PartSelector::enterNeverChangesTheList_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("matching entry") << "15";
    QTest::newRow("new text") << "abc";
    QTest::newRow("prefix of entries") << "1";
}

// Return and keypad Enter add no entry, select none and raise nothing, whether the text matches an
// entry, is new, or begins several entries.
void tst_PartSelector::enterNeverChangesTheList() {
    QFETCH(QString, typed);
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, typed);
    raised = {};
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter);
    QCOMPARE(raised.order, QStringList{});
    QCOMPARE(box->count(), 12);
    QCOMPARE(box->currentText(), typed);
    QCOMPARE(box->currentIndex(), -1);
}

// Selectors that look alike share one drawing of their frame and button; one that differs in
// any way must never be shown with another's.
void tst_PartSelector::eachLookIsDrawnForItself_data() {
    // Each row holds one change that makes the second selector look different from the first.
    QTest::addColumn<std::function<void(PartSelector&)>>("makeDifferent");
    QTest::newRow("disabled") << std::function(
        [](PartSelector& other) { other.setEnabled(false); });
    QTest::newRow("other base colour") << std::function([](PartSelector& other) {
        QPalette palette = other.palette();
        palette.setColor(QPalette::Button, Qt::darkCyan);
        other.setPalette(palette);
    });
    // 90 pixels wide against the common 65.
    QTest::newRow("wider") << std::function(
        [](PartSelector& other) { other.setGeometry(other.x(), other.y(), 90, other.height()); });
}

// Two selectors that look alike must grab to the same image; once one is changed, its grab must
// differ and must be the same after the pixmap cache is cleared.
void tst_PartSelector::eachLookIsDrawnForItself() {
    QFETCH(std::function<void(PartSelector&)>, makeDifferent);
    PartSelector other(catalog::GreatDaneSelectors[1], window);
    other.setGeometry(10, 40, 65, 21);
    other.show();
    // Without the focus, the first selector is drawn as the unfocused second one is.
    box->clearFocus();
    QTRY_VERIFY(!box->hasFocus());
    const QImage common = box->grab().toImage();
    QCOMPARE(other.grab().toImage(), common);

    makeDifferent(other);
    const QImage shown = other.grab().toImage();
    QVERIFY(shown != common);
    // Clearing the cache forces a fresh drawing, so an equal image shows the grab after the change
    // did not come from a drawing cached for the common look.
    QPixmapCache::clear();
    QCOMPARE(other.grab().toImage(), shown);
}

// Creates the application and runs every private slot, with init and cleanup around each test
// function and data row.
QTEST_MAIN(tst_PartSelector)
#include "tst_partselector.moc"
