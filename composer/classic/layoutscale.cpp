#include "layoutscale.h"

#include "windowfont.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace furloom {

namespace {

struct TakenFactors {
    double global = 1.0;
    QString screens; // QT_SCREEN_SCALE_FACTORS as it was set
};

TakenFactors& takenFactors() {
    static TakenFactors factors;
    return factors;
}

double positiveNumber(QStringView text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && value > 0 && std::isfinite(value) ? value : 1.0;
}

// The entry of QT_SCREEN_SCALE_FACTORS for a screen: "1.5" or "1.5;2" by screen order, or
// "HDMI-1=1.5;DP-2=2" by name.
double screenFactor(const QString& list, const QScreen& screen, qsizetype index) {
    const QStringList entries = list.split(u';', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const qsizetype equals = entries[i].indexOf(u'=');
        if (equals < 0 && i == index)
            return positiveNumber(entries[i]);
        if (equals >= 0 && QStringView(entries[i]).left(equals).trimmed() == screen.name())
            return positiveNumber(QStringView(entries[i]).mid(equals + 1));
    }
    return 1.0;
}

ScreenScale measure() {
    ScreenScale scale;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return scale;
    const TakenFactors& taken = takenFactors();
    const double screenFactorOfPrimary =
        screenFactor(taken.screens, *screen, QGuiApplication::screens().indexOf(screen));
    // A screen factor asks for at least its own enlargement; a session that sets both (a KDE
    // session on X11: Xft.dpi 144 and a factor of 1.5) states the same density twice.
    const double fontDensity = screen->logicalDotsPerInchY();
    scale.pixelRatio = screen->devicePixelRatio();
    scale.density =
        taken.global * scale.pixelRatio * std::max(fontDensity, 96 * screenFactorOfPrimary);
    if (!qFuzzyCompare(scale.density, 96.0))
        scale.layout = windowLineHeight(scale.density / 96, scale.pixelRatio) / 13.0;
    return scale;
}

} // namespace

int ScreenScale::pictureFactor() const {
    return std::max(1, int(std::floor(layout + 1e-9)));
}

void takeOverScaleFactors() {
    TakenFactors& taken = takenFactors();
    taken.global = positiveNumber(qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")));
    taken.screens = qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

const ScreenScale& screenScale() {
    static const ScreenScale scale = measure();
    return scale;
}

double screenDensityRatio() {
    return screenScale().density / 96;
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
