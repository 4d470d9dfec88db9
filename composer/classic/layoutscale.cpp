#include "layoutscale.h"

#include "windowfont.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace furloom {

namespace {

double positiveNumber(QStringView text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && value > 0 && std::isfinite(value) ? value : 1.0;
}

// The first entry of QT_SCREEN_SCALE_FACTORS: "1.5", "1.5;2" by screen order, or
// "HDMI-1=1.5;DP-2=2" by name. Screens have no names before the application object exists;
// the first screen is the one the window opens on.
double firstScreenFactor(const QString& list) {
    const QString first = list.section(u';', 0, 0);
    return positiveNumber(first.contains(u'=') ? QStringView(first).mid(first.indexOf(u'=') + 1)
                                               : QStringView(first));
}

ScreenScale measure() {
    ScreenScale scale;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return scale;
    scale.pixelRatio = screen->devicePixelRatio();
    scale.density = scale.pixelRatio * screen->logicalDotsPerInchY();
    if (!qFuzzyCompare(scale.density, 96.0))
        scale.layout = windowLineHeight(scale.density / 96, scale.pixelRatio) / 13.0;
    return scale;
}

} // namespace

void takeOverScaleFactors() {
    const double global =
        positiveNumber(qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")));
    const double screen = firstScreenFactor(qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS"));
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    if (global == 1.0 && screen == 1.0)
        return;
    // The factors become the font density they amount to, which Qt then reports and its
    // styles measure by. A screen factor asks for at least its own enlargement; a session that
    // sets a font density as well (a KDE session on X11: Xft.dpi 144 and a factor of 1.5)
    // states the same density twice. A font density that only the X server states (Xft.dpi)
    // cannot be read before the application object exists, and gives way to the factors.
    const double fontDensity = qEnvironmentVariableIntValue("QT_FONT_DPI");
    const double density = global * std::max(fontDensity, 96 * screen);
    qputenv("QT_FONT_DPI", QByteArray::number(qRound(density)));
}

const ScreenScale& screenScale() {
    static const ScreenScale scale = measure();
    return scale;
}

double layoutScale() {
    return screenScale().logical();
}

void scaleControls(QWidget* root, double scale) {
    for (QWidget* child : root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        // Qt's own parts of a compound control (a drop-down's edit field, a text box's
        // viewport) are laid out by that control; only named controls are ours to place.
        const bool ours =
            !child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_"));
        if (ours && child->property(PlacesItself).toBool())
            continue; // it and its children already stand at their scaled places
        if (ours && child->property(ScalesItself).toBool()) {
            child->move(scaledLength(child->x(), scale), scaledLength(child->y(), scale));
        } else if (ours) {
            const QRect target = scaledRect(child->geometry(), scale);
            if (child->minimumWidth() == child->maximumWidth())
                child->setFixedWidth(target.width());
            if (child->minimumHeight() == child->maximumHeight())
                child->setFixedHeight(target.height());
            child->setGeometry(target);
        }
        scaleControls(child, scale);
    }
}

} // namespace furloom
