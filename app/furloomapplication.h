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

// Ends the process with the exit code once the main window is gone, returning only where the
// application object's own teardown is safe. On Wayland it is not: Qt 6.4's event thread may
// leave its loop when told to stop right after the main thread prepared a read for it, without
// ending that read, and Qt's second event thread (frame callbacks) then waits for it for good
// in wl_display_read_events while the main thread waits for that thread. So there the process
// ends without closing its connection through Qt; the system closes it.
[[nodiscard]] int finishApplication(int exitCode);

} // namespace furloom
