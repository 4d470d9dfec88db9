// furloom-render: composes a breed's canvas with chosen parts, exactly as the window shows it,
// and writes it to a picture file. The window itself saves nothing.
#include "renderfailure.h"
#include "renderrun.h"

#include <QApplication>

#include <exception>
#include <memory>

using namespace furloom::render;

namespace {

// Qt's own notices (a missing XDG_RUNTIME_DIR, plugin remarks) are not ours to show; only
// what stops Qt reaches standard error, marked as ours like every other error line.
void qtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        printError(message);
}

QStringList argumentList(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char** argv) {
    // Rendering needs fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(qtMessage);
    try {
        const RenderRequest request = parseCommandLine(argumentList(argc, argv));
        // Only the chart is drawn by widgets; everything else needs no more than Qt Gui.
        std::unique_ptr<QGuiApplication> application;
        if (request.chart) {
            application = std::make_unique<QApplication>(argc, argv);
            QApplication::setStyle(QStringLiteral("Fusion"));
        } else {
            application = std::make_unique<QGuiApplication>(argc, argv);
        }
        QCoreApplication::setApplicationName(QStringLiteral("furloom-render"));
        return run(request);
    } catch (const RenderFailure& failure) {
        printError(failure.message);
        return failure.exitStatus;
    } catch (const std::exception& error) {
        printError(QString::fromLocal8Bit(error.what()));
        return FailedStatus;
    }
}
