#include "errorreport.h"

#include "errorbox.h"
#include "errors.h"
#include "layoutscale.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

#include <exception>

namespace furloom {

namespace {

ErrorReport::Sink& currentSink() {
    static ErrorReport::Sink sink;
    return sink;
}

// The window the box reports for: the active one, or else the first window shown (the main
// window). The box is transient for it, so that window managers and compositors keep the box
// over it and bring it to the front with it.
QWidget* ownerWindow(QWidget* active) {
    if (active)
        return active->window();
    for (QWidget* candidate : QApplication::topLevelWidgets())
        if (candidate->isVisible() && candidate->windowType() == Qt::Window)
            return candidate;
    return nullptr;
}

void showMessageBox(const QString& caption, const QString& text) {
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    ErrorBox box(caption, text, ownerWindow(previouslyActive), layoutScale());
    box.exec();
    // Without a window manager nothing hands activation back to the window the box covered.
    if (previouslyActive)
        previouslyActive->activateWindow();
}

} // namespace

QString applicationTitleFor(const QString& programFilePath) {
    const QString name = QFileInfo(programFilePath).fileName().section(u'.', 0, 0);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

QString applicationTitle() {
    return applicationTitleFor(QCoreApplication::applicationFilePath());
}

void ErrorReport::show(const QString& message) {
    const QString text = withFullStop(message);
    if (currentSink())
        currentSink()(applicationTitle(), text);
    else
        showMessageBox(applicationTitle(), text);
}

void ErrorReport::showCurrentException() {
    try {
        throw;
    } catch (const FurloomError& error) {
        show(error.message());
    } catch (const std::exception& error) {
        show(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        show(QString());
    }
}

ErrorReport::Sink ErrorReport::setSink(Sink sink) {
    return std::exchange(currentSink(), std::move(sink));
}

} // namespace furloom
