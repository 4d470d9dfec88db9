#include "furloomapplication.h"
#include "windowfont.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QTest>

// The application object's identity and defaults. Wayland compositors know a window only by
// the desktop file name its program gives, and find the menu entry and icon by it.
class tst_Application : public QObject {
    Q_OBJECT

private slots:
    void desktopFileNameIsTheMenuEntrysId();
    void qtsOwnControlsUseTheWindowFont();
};

void tst_Application::desktopFileNameIsTheMenuEntrysId() {
    const QDir packaging(QStringLiteral(FURLOOM_SOURCE_DIR "/packaging"));
    const QStringList entries = packaging.entryList({QStringLiteral("*.desktop")}, QDir::Files);
    QCOMPARE(entries.size(), 1);
    const QString entryId = entries.first().chopped(int(sizeof(".desktop") - 1));
    QFile entry(packaging.filePath(entries.first()));
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    const QList<QByteArray> lines = entry.readAll().split('\n');
    QVERIFY2(lines.contains("Icon=" + entryId.toUtf8()),
             "the menu entry's icon is named otherwise");

    int argc = 1;
    char name[] = "furloom";
    char* argv[] = {name, nullptr};
    const furloom::FurloomApplication application(argc, argv);
    QCOMPARE(QGuiApplication::desktopFileName(), entryId);
}

void tst_Application::qtsOwnControlsUseTheWindowFont() {
    int argc = 1;
    char name[] = "furloom";
    char* argv[] = {name, nullptr};
    const furloom::FurloomApplication application(argc, argv);
    // A line edit's menu, say, speaks in the window's font as well.
    QCOMPARE(QApplication::font(), furloom::windowFont());
    QCOMPARE(QFontInfo(QLineEdit().font()).family(), QFontInfo(furloom::windowFont()).family());
}

QTEST_APPLESS_MAIN(tst_Application)
#include "tst_application.moc"
