#pragma once

#include <QApplication>
#include <QIcon>

namespace furloom {

// The application object. Its notify is the backstop for any exception our own entry points
// did not catch: it is reported and the event loop goes on.
class FurloomApplication : public QApplication {
    Q_OBJECT

public:
    FurloomApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// The program's icon, compiled into the program.
[[nodiscard]] QIcon programIcon();

// Settings that must be made before the application object exists.
void prepareApplicationEnvironment();

// Ends the process with the exit code where Qt's own teardown of its windows and connection is
// unsafe, and returns elsewhere. On Wayland Qt 6.4 is not safe there: its event thread may
// leave its loop when told to stop right after the main thread prepared a read for it, without
// ending that read, and Qt's second event thread (frame callbacks) then waits for it for good
// in wl_display_read_events while the main thread waits for that thread. Taking down a window's
// surface races the same thread: once in some hundreds of closes on mutter the process aborted
// in libwayland (wl_proxy_unref: "proxy->refcount > 0") right after the surface's destroy, or
// never ended. So there the process ends before Qt takes the window down, as soon as it has
// accepted its close; the system closes the connection.
void endWhereTeardownIsUnsafe(int exitCode);

// The exit code, once the main window is gone and the process was not ended at its close.
[[nodiscard]] int finishApplication(int exitCode);

} // namespace furloom
