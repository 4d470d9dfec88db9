/*
 * Checks three error-report helpers through data-driven tests: withFullStop, which decides whether
 * a message gets a closing full stop; applicationTitleFor, which turns a program file path into a
 * caption; and runGuarded, which runs a body and reports what it throws. The guarded test routes
 * reports into local lists by swapping the sink with ErrorReport::setSink, and it puts the earlier
 * sink back before any check. Each _data slot adds named rows, and the matching test slot fetches
 * their columns by name.
 */
#include "bmperrors.h"
#include "errorreport.h"

#include <QTest>

#include <functional>
#include <stdexcept>

using namespace furloom;

// Raises one kind of error, as a handler body would.
using Raise = std::function<void()>;
// Registers the std::function type with Qt's meta-type system, which addColumn and QFETCH need
// before a test row can hold a Raise.
Q_DECLARE_METATYPE(Raise)

class tst_ErrorReport : public QObject {
    Q_OBJECT

private slots:
    void fullStop_data();
    void fullStop();
    void title_data();
    void title();
    void guardedHandlerReportsAndStops_data();
    void guardedHandlerReportsAndStops();
};

// The rows pin the rule to the last character, not to sentence sense: "Wirklich?" becomes
// "Wirklich?." while "Halt!", "(x)" and "a " are left alone.
void tst_ErrorReport::fullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Stream-Read-Fehler"
                            << "Stream-Read-Fehler.";
    QTest::newRow("digit") << "Code 5"
                           << "Code 5.";
    QTest::newRow("question mark") << "Wirklich?"
                                   << "Wirklich?.";
    QTest::newRow("slash") << "a/"
                           << "a/.";
    QTest::newRow("colon") << "Fehler:"
                           << "Fehler:.";
    QTest::newRow("umlaut") << "ungültig"
                            << "ungültig.";
    QTest::newRow("full stop") << "Fertig."
                               << "Fertig.";
    QTest::newRow("closing parenthesis") << "(x)"
                                         << "(x)";
    QTest::newRow("exclamation") << "Halt!"
                                 << "Halt!";
    QTest::newRow("comma") << "a,"
                           << "a,";
    QTest::newRow("hyphen") << "a-"
                            << "a-";
    QTest::newRow("quotation mark") << "\"a\""
                                    << "\"a\"";
    QTest::newRow("blank") << "a "
                           << "a ";
    // An empty message stays empty instead of becoming a lone full stop.
    QTest::newRow("empty") << ""
                           << "";
}

void tst_ErrorReport::fullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(withFullStop(message), shown);
}

// Expected titles keep the file name's first character as it is, lower-case the rest and drop
// everything from the first full stop: "FURLOOM.EXE" gives "Furloom", "furloom.exe" gives
// "furloom" and "Furloom.new.exe" gives "Furloom".
void tst_ErrorReport::title_data() {
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QString>("title");
    QTest::newRow("upper case with extension") << "C:/Apps/FURLOOM.EXE"
                                               << "Furloom";
    QTest::newRow("lower case") << "furloom.exe"
                                << "furloom";
    QTest::newRow("cut at first full stop") << "Furloom.new.exe"
                                            << "Furloom";
    QTest::newRow("no extension") << "/usr/bin/furloom"
                                  << "furloom";
    QTest::newRow("mixed case") << "/opt/FurLoom"
                                << "Furloom";
    QTest::newRow("renamed") << "/tmp/PetView.bin"
                             << "Petview";
}

void tst_ErrorReport::title() {
    QFETCH(QString, programFile);
    QFETCH(QString, title);
    QCOMPARE(applicationTitleFor(programFile), title);
}

void tst_ErrorReport::guardedHandlerReportsAndStops_data() {
    QTest::addColumn<Raise>("raise");
    QTest::addColumn<QString>("text");
    QTest::newRow("open") << Raise([] {
        throw EFOpenError(QStringLiteral("bodyparts\\dane_ankle15.bmp"));
    }) << "Datei bodyparts\\dane_ankle15.bmp kann nicht geöffnet werden.";
    QTest::newRow("read") << Raise([] { throw EReadError(); }) << "Stream-Read-Fehler.";
    QTest::newRow("invalid") << Raise([] { throw EInvalidGraphic(); }) << "Bitmap ist ungültig.";
    QTest::newRow("resources") << Raise([] { throw EOutOfResources(); })
                               << "Systemressourcen erschöpft.";
    // An exception from outside the program's own error types is shown by its what() text, with
    // the full stop added as withFullStop would add it.
    QTest::newRow("foreign") << Raise([] { throw std::runtime_error("bad thing"); })
                             << "bad thing.";
}

void tst_ErrorReport::guardedHandlerReportsAndStops() {
    QFETCH(Raise, raise);
    QFETCH(QString, text);
    QStringList shown;
    QStringList captions;
    const auto previous = ErrorReport::setSink([&](const QString& caption, const QString& t) {
        captions << caption;
        shown << t;
    });
    // This is set only after raise() returns, so if it stays false, runGuarded left the body at
    // the throw.
    bool ranOn = false;
    runGuarded([&] {
        raise();
        ranOn = true;
    });
    // The sink is restored before the checks because a failing QVERIFY returns at once and would
    // leave the sink pointing at these locals.
    ErrorReport::setSink(previous);
    QVERIFY(!ranOn);
    QCOMPARE(shown, QStringList{text});
    // The caption is the program's title, so reports come under the same heading whatever was
    // thrown.
    QCOMPARE(captions, QStringList{applicationTitle()});
}

// A QCoreApplication is enough here, since none of these tests builds a widget.
QTEST_GUILESS_MAIN(tst_ErrorReport)
#include "tst_errorreport.moc"
