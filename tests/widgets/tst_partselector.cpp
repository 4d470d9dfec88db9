#include "catalog.h"
#include "partselector.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

using namespace furloom;

// What one user action raised: each event with the field's text at that moment.
struct Raised {
    QStringList clicks;
    QStringList changes;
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
    void wheelPicks();
    void programTextRaisesNothing();
    void leavingTheFieldRaisesNothing();
    void enterNeverChangesTheList_data();
    void enterNeverChangesTheList();

private:
    QWidget* window = nullptr;
    PartSelector* box = nullptr;
    Raised raised;
};

void tst_PartSelector::init() {
    window = new QWidget;
    box = new PartSelector(catalog::GreatDaneSelectors[0], window);
    box->setGeometry(10, 10, 65, 21);
    raised = {};
    connect(box, &PartSelector::clicked, this, [this] {
        raised.clicks << box->currentText();
        raised.order << QStringLiteral("click");
    });
    connect(box, &PartSelector::changed, this, [this] {
        raised.changes << box->currentText();
        raised.order << QStringLiteral("change");
    });
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
}

void tst_PartSelector::cleanup() {
    delete window;
    window = nullptr;
}

void tst_PartSelector::startsAtChooseWithNothingSelected() {
    QCOMPARE(box->currentText(), QStringLiteral("Choose"));
    QCOMPARE(box->currentIndex(), -1);
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    QCOMPARE(entries, (QStringList{"15", "25", "35", "40", "50", "60", "75", "80", "90", "100",
                                   "110", "120"}));
    QCOMPARE(box->objectName(), QStringLiteral("ComboBox1"));
}

void tst_PartSelector::userActions_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("changes");

    // keys: letters are typed; "v" Down, "^" Up, "<" Backspace, "P" paste "40", "X" cut all.
    QTest::newRow("down from Choose picks the first")
        << ""
        << "v" << QStringList{"15"} << QStringList{"15"};
    QTest::newRow("down twice picks twice")
        << ""
        << "vv" << QStringList{"15", "25"} << QStringList{"15", "25"};
    QTest::newRow("typing raises a change per key")
        << ""
        << "120" << QStringList{} << QStringList{"1", "12", "120"};
    QTest::newRow("typing then down picks from the list")
        << ""
        << "9v" << QStringList{"15"} << QStringList{"9", "15"};
    QTest::newRow("backspace edits") << ""
                                     << "12<" << QStringList{} << QStringList{"1", "12", "1"};
    QTest::newRow("paste edits") << ""
                                 << "P" << QStringList{} << QStringList{"40"};
    QTest::newRow("cut edits") << ""
                               << "X" << QStringList{} << QStringList{""};
    QTest::newRow("up from a picked entry") << "50"
                                            << "^" << QStringList{"40"} << QStringList{"40"};
}

void tst_PartSelector::userActions() {
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, changes);

    if (!start.isEmpty()) {
        box->setCurrentIndex(box->findText(start));
        raised = {};
    }
    box->lineEdit()->selectAll();
    for (QChar key : keys) {
        switch (key.unicode()) {
        case 'v':
            QTest::keyClick(box, Qt::Key_Down);
            break;
        case '^':
            QTest::keyClick(box, Qt::Key_Up);
            break;
        case '<':
            QTest::keyClick(box, Qt::Key_Backspace);
            break;
        case 'P':
            QApplication::clipboard()->setText(QStringLiteral("40"));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            break;
        case 'X':
            box->lineEdit()->selectAll();
            QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
            break;
        default:
            QTest::keyClick(box, key.toLatin1());
        }
    }
    QCOMPARE(raised.clicks, clicks);
    QCOMPARE(raised.changes, changes);
    // A pick raises its click before its change.
    for (int i = 0; i + 1 < raised.order.size(); ++i)
        if (raised.order[i] == QLatin1String("click"))
            QCOMPARE(raised.order[i + 1], QStringLiteral("change"));
}

void tst_PartSelector::pickInOpenList() {
    box->showPopup();
    QTRY_VERIFY(box->view()->isVisible());
    QCOMPARE(raised.order, QStringList{});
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
    QCOMPARE(box->currentText(), QStringLiteral("40"));
}

void tst_PartSelector::wheelPicks() {
    box->setCurrentIndex(2);
    raised = {};
    const QPointF at(box->width() / 2.0, box->height() / 2.0);
    QWheelEvent down(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &down);
    QCOMPARE(raised.clicks, QStringList{"40"});
    QCOMPARE(raised.changes, QStringList{"40"});
}

void tst_PartSelector::programTextRaisesNothing() {
    box->setEditText(QStringLiteral("Choose"));
    box->setCurrentIndex(5);
    box->setEditText(QStringLiteral("77"));
    QCOMPARE(raised.order, QStringList{});
}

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

QTEST_MAIN(tst_PartSelector)
#include "tst_partselector.moc"
