#include "furloomapplication.h"

#include "classicstyle.h"
#include "errorreport.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace furloom {

void prepareApplicationEnvironment() {
    // The layout is scaled by the window's own rule at build time; Qt's device pixel ratio
    // would stretch the layer pictures as well, which must keep their pixel size.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

FurloomApplication::FurloomApplication(int& argc, char** argv) : QApplication(argc, argv) {
    useClassicLook();
    setApplicationName(applicationTitle());
    // Wayland compositors match the window to its menu entry and icon by this id alone.
    setDesktopFileName(QStringLiteral(FURLOOM_APP_ID));
    setWindowIcon(programIcon());
}

QIcon programIcon() {
    // Read as PNG outright: an icon file of unnamed format makes Qt load every image plugin.
    return QIcon(QPixmap::fromImage(QImage(QStringLiteral(":/icon/furloom.png"), "PNG")));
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
