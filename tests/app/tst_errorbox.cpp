/*
 * Tests the error box: an application-modal dialog that shows its message as plain text in the
 * window font, with one default OK button and no icon on it. The box must be no wider than two
 * thirds of the screen, and it scrolls only when the text is taller than the screen. Most tests
 * build an ErrorBox directly and wait until it is exposed before they measure it. One test goes
 * through ErrorReport::show and looks at the box from a zero-delay timer while it is up. Other
 * tests check that fixed windows refuse enlarged states, and that the box reads as an alert to
 * assistive tools.
 */
#include "accessibility.h"
#include "errorbox.h"
#include "errorreport.h"
#include "fixedwindowstate.h"
#include "messagetext.h"
#include "windowfont.h"

#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <QWindow>

#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTextLayout>

using namespace furloom;

class tst_ErrorBox : public QObject {
    Q_OBJECT

private slots:
    void showsTheMessageAsItIs_data();
    void showsTheMessageAsItIs();
    void longerMessagesWrapInTheSameWidth();
    void belongsToTheWindowItReportsFor();
    void fixedWindowsRefuseEnlargedStates_data();
    void fixedWindowsRefuseEnlargedStates();
    void isAnAlertToAssistiveTools();
};

// Each row gives a message and whether it must end up inside a scroller; the markup and entity
// rows must come back as their literal characters, since the text format is plain.
void tst_ErrorBox::showsTheMessageAsItIs_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("scrolls");
    const QString open =
        QStringLiteral("Datei bodyparts\\dane_ankle%1.bmp kann nicht geöffnet werden.");
    QTest::newRow("short") << open.arg(15) << false;
    QTest::newRow("heading markup") << open.arg(QStringLiteral("<h1>BIG</h1>")) << false;
    QTest::newRow("picture markup")
        << open.arg(QStringLiteral("<img width=1200 height=1500>")) << false;
    QTest::newRow("entity") << open.arg(QStringLiteral("&amp;&lt;b&gt;")) << false;
    QTest::newRow("long path") << open.arg(QString(300, u'7')) << false;
    QTest::newRow("long words and blanks")
        << open.arg(QString(120, u'x') + u' ' + QString(200, u'W') + u' ' + QString(90, u'i'))
        << false;
    QTest::newRow("two lines") << QStringLiteral(
                                      "Win32-Fehler.  Code: 8.\nNicht genügend Speicher.")
                               << false;
    QTest::newRow("empty") << QString() << false;
    // Forty thousand digits with no blank in them wrap into far more lines than a screen is high;
    // this is the only row that expects a scroller.
    QTest::newRow("taller than the screen") << QString(40000, u'8') << true;
}

void tst_ErrorBox::showsTheMessageAsItIs() {
    QFETCH(QString, message);
    QFETCH(bool, scrolls);
    ErrorBox box(QStringLiteral("furloom"), message);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QCOMPARE(box.windowTitle(), QStringLiteral("furloom"));
    QCOMPARE(box.windowModality(), Qt::ApplicationModal);
    MessageText* text = box.message();
    QCOMPARE(text->textFormat(), Qt::PlainText);
    QCOMPARE(text->text(), message);
    QCOMPARE(box.font(), windowFont());
    QCOMPARE(text->font(), windowFont());
    const QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons[0]->text(), QStringLiteral("OK"));
    QVERIFY(buttons[0]->icon().isNull());
    QVERIFY(buttons[0]->isDefault());

    // The available geometry leaves out desktop panels, and the limit uses integer division: on a
    // screen 1280 wide the box may be at most 853 pixels wide.
    const QRect screen = box.screen()->availableGeometry();
    QVERIFY2(box.width() <= screen.width() * 2 / 3,
             qPrintable(QStringLiteral("%1 of %2").arg(box.width()).arg(screen.width())));
    QVERIFY(box.height() <= screen.height());

    // Every character lies inside the text's rectangle, laid out at the width it was given.
    QTextLayout layout(QString(message).replace(u'\n', QChar::LineSeparator), text->font());
    QTextOption option;
    // Breaking anywhere lets runs without blanks, such as 300 sevens, still fit the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal bottom = 0;
    int characters = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(text->width());
        line.setPosition({0, bottom});
        bottom += line.height();
        characters += line.textLength();
        QVERIFY(line.naturalTextWidth() <= text->width());
    }
    layout.endLayout();
    // The line lengths add up to the message's length only if every character was placed on some
    // line.
    QCOMPARE(characters, message.size());
    QVERIFY(bottom <= text->height());
    // ... and the rectangle is all on view, or inside a scroller when it cannot be.
    auto* scroller = box.findChild<QScrollArea*>();
    QCOMPARE(scroller != nullptr, scrolls);
    if (scroller)
        QVERIFY(text->height() > scroller->viewport()->height());
    else
        QVERIFY(box.rect().contains(text->geometry()));
}

// Neither message has a blank in it, so both wrap anywhere; the box must not grow wider with the
// text, and twice the characters must take roughly twice the height.
void tst_ErrorBox::longerMessagesWrapInTheSameWidth() {
    ErrorBox shortBox(QStringLiteral("furloom"), QString(300, u'7'));
    ErrorBox longBox(QStringLiteral("furloom"), QString(600, u'7'));
    shortBox.show();
    longBox.show();
    QVERIFY(QTest::qWaitForWindowExposed(&longBox));
    QCOMPARE(longBox.width(), shortBox.width());
    QVERIFY(longBox.message()->height() >= 2 * shortBox.message()->height() - 13);
}

// The test relies on ErrorReport::show not returning until the box closes, so the box is examined
// from a zero-delay timer that runs inside its event loop.
void tst_ErrorBox::belongsToTheWindowItReportsFor() {
    QWidget window;
    window.setFixedSize(300, 200);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget* parent = nullptr;
    QWindow* transientParent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    // Looked at while the box is up, then closed as OK would.
    QTimer::singleShot(0, this, [&] {
        QWidget* box = QApplication::activeModalWidget();
        // With no modal widget up, the values keep their defaults, and the comparisons below fail
        // instead of crashing.
        if (!box)
            return;
        parent = box->parentWidget();
        transientParent = box->windowHandle()->transientParent();
        modality = box->windowModality();
        box->close();
    });
    ErrorReport::show(QStringLiteral("Datei x kann nicht geöffnet werden"));
    // The active window must be both the box's parent widget and the transient parent of its
    // native window.
    QCOMPARE(parent, &window);
    QCOMPARE(transientParent, window.windowHandle());
    QCOMPARE(modality, Qt::ApplicationModal);
}

void tst_ErrorBox::fixedWindowsRefuseEnlargedStates_data() {
    QTest::addColumn<bool>("box");
    QTest::addColumn<Qt::WindowState>("asked");
    QTest::addColumn<Qt::WindowStates>("kept");
    QTest::newRow("window maximised") << false << Qt::WindowMaximized << Qt::WindowStates();
    QTest::newRow("window full screen") << false << Qt::WindowFullScreen << Qt::WindowStates();
    // A desktop with a task list gives a minimised main window back.
    QTest::newRow("window minimised")
        << false << Qt::WindowMinimized << Qt::WindowStates(Qt::WindowMinimized);
    QTest::newRow("box maximised") << true << Qt::WindowMaximized << Qt::WindowStates();
    QTest::newRow("box full screen") << true << Qt::WindowFullScreen << Qt::WindowStates();
    QTest::newRow("box minimised") << true << Qt::WindowMinimized << Qt::WindowStates();
}

// In the window rows, a plain fixed-size widget gets a FixedWindowState that allows minimising; in
// the box rows, the ErrorBox itself is tested.
void tst_ErrorBox::fixedWindowsRefuseEnlargedStates() {
    QFETCH(bool, box);
    QFETCH(Qt::WindowState, asked);
    QFETCH(Qt::WindowStates, kept);
    QWidget plain;
    ErrorBox errorBox(QStringLiteral("furloom"), QStringLiteral("7"));
    if (!box) {
        plain.setFixedSize(300, 200);
        new FixedWindowState(&plain, Minimising::Allowed);
    }
    // A common QWidget reference lets both cases share the checks below.
    QWidget& window = box ? static_cast<QWidget&>(errorBox) : plain;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize size = window.size();
    window.setWindowState(asked);
    QCOMPARE(window.windowState(), kept);
    // An empty kept state means the request was refused, so the size must come back to what it
    // was; QTRY retries, since a resize can arrive later.
    if (!kept)
        QTRY_COMPARE(window.size(), size);
}

// The system's message box is an alert with its caption as its name and its message as its
// value, and its stop icon says "error"; Orca reads such a box out when it opens.
void tst_ErrorBox::isAnAlertToAssistiveTools() {
    // The interfaces are installed before the box is queried, so the query can return them.
    installAccessibleInterfaces();
    const QString message =
        QStringLiteral("Datei bodyparts\\dane_ankle15.bmp kann nicht geöffnet werden.");
    ErrorBox box(QStringLiteral("furloom"), message);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(alert);
    QCOMPARE(alert->role(), QAccessible::AlertMessage);
    QCOMPARE(alert->text(QAccessible::Name), QStringLiteral("furloom"));
    QCOMPARE(alert->text(QAccessible::Value), message);
    // Orca reads a description instead of the labels inside, where the message is.
    QCOMPARE(alert->text(QAccessible::Description), QString());
    QStringList inside;
    // The names of the direct children are gathered, and on failure they are printed joined by
    // bars.
    for (int i = 0; i < alert->childCount(); ++i)
        inside << alert->child(i)->text(QAccessible::Name);
    QVERIFY2(inside.contains(QStringLiteral("Error")), qPrintable(inside.join(u'|')));
    QVERIFY2(inside.contains(QStringLiteral("Error: ") + message), qPrintable(inside.join(u'|')));
    QVERIFY2(inside.contains(QStringLiteral("OK")), qPrintable(inside.join(u'|')));
}

// QTEST_MAIN creates a full QApplication, which these tests need because they show widgets.
QTEST_MAIN(tst_ErrorBox)
#include "tst_errorbox.moc"
