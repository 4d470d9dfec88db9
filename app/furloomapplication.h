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

} // namespace furloom
