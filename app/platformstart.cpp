/*
 * Installs a message handler while the application object is built, which holds Qt's messages
 * instead of printing them. A fatal message naming the platform plugin becomes one line naming the
 * display settings, followed by exit code 1. Any other fatal message first releases the held
 * messages to the handler that was there before, then passes on itself. The guard's destructor
 * restores the previous handler and then replays everything held, in order, so the messages come
 * out as Qt would have shown them.
 */
#include "platformstart.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace furloom {

namespace {

struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

// Shared by holdMessages, passOnHeld and the guard; set when the guard is built, and the target of
// every replayed message.
QtMessageHandler previousHandler = nullptr;
const char* program = "furloom";
std::vector<HeldMessage> held;

// The environment that chose the display, as the user set it.
QString displaySettings() {
    QStringList settings;
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(name))
            settings << QString::fromLatin1(name) + u'=' + qEnvironmentVariable(name);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        settings << QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
    return settings.join(QStringLiteral(", "));
}

void passOnHeld() {
    for (const HeldMessage& message : held) {
        const QMessageLogContext at(message.file, message.line, message.function, message.category);
        previousHandler(message.type, at, message.text);
    }
    held.clear();
}

void holdMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Both of Qt's texts for a platform that cannot start name its platform plugin.
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        std::fprintf(stderr, "%s: no display could be opened (%s)\n", program,
                     qPrintable(displaySettings()));
        std::fflush(stderr);
        // _Exit runs no atexit handlers or static destructors, so Qt's abort and core dump never
        // happen and nothing half-built is torn down.
        std::_Exit(1);
    }
    if (type == QtFatalMsg) {
        // Any other fatal error is Qt's to report, after what it said before.
        passOnHeld();
        previousHandler(type, context, text);
        return;
    }
    held.push_back({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

PlatformStartGuard::PlatformStartGuard(const char* programName) {
    if (programName && *programName) {
        const char* slash = std::strrchr(programName, '/');
        // Only the part after the last slash is kept: /usr/bin/furloom gives furloom.
        program = slash ? slash + 1 : programName;
    }
    previousHandler = qInstallMessageHandler(holdMessages);
}

PlatformStartGuard::~PlatformStartGuard() {
    qInstallMessageHandler(previousHandler);
    passOnHeld();
}

} // namespace furloom
