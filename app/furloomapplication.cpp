#include "furloomapplication.h"

#include "classicstyle.h"
#include "errorreport.h"
#include "layoutscale.h"
#include "windowfont.h"

#include <QIcon>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace furloom {

namespace {

// The bus the D-Bus library looks for when no address is given: a socket of the user's own
// in the runtime folder.
bool userBusRuns() {
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    if (folder.isEmpty())
        return false;
    struct stat status = {};
    return ::stat((folder + "/bus").constData(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == ::getuid();
}

} // namespace

void prepareApplicationEnvironment() {
    // The layout is scaled by the window's own rule at build time; Qt's device pixel ratio
    // would stretch the layer pictures as well, which must keep their pixel size.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Qt's scale factors would do the same; the window counts them into its density instead.
    takeOverScaleFactors();
    // Without a session bus the D-Bus library starts one of its own on an X display
    // (autolaunch): a daemon that outlives the program and files under ~/.dbus. An address of
    // no known kind makes every connection fail at once instead. A bus the session names, or
    // the user's bus in the runtime folder, is used as it is, by the accessibility bridge too.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") && !userBusRuns())
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

FurloomApplication::FurloomApplication(int& argc, char** argv) : QApplication(argc, argv) {
    useClassicLook();
    // Qt's own controls take the window's font too, as do the first text layouts of a control,
    // made before it knows its font: no second face is loaded for them.
    setFont(windowFont());
    setApplicationName(applicationTitle());
    // Wayland compositors match the window to its menu entry and icon by this id alone.
    setDesktopFileName(QStringLiteral(FURLOOM_APP_ID));
    setWindowIcon(programIcon());
}

void endWhereTeardownIsUnsafe(int exitCode) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    std::fflush(nullptr);
#ifdef __SANITIZE_ADDRESS__
    // A sanitizer build still checks for leaks, which it would do at exit.
    __lsan_do_leak_check();
#endif
    std::_Exit(exitCode);
}

int finishApplication(int exitCode) {
    endWhereTeardownIsUnsafe(exitCode);
    return exitCode;
}

QIcon programIcon() {
    return QIcon(QStringLiteral(":/icon/furloom.png"));
}

bool FurloomApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ErrorReport::showCurrentException();
        return false;
    }
}

} // namespace furloom
