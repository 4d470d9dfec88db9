#include "layoutscale.h"

#include "windowfont.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace furloom {

double screenDensityRatio() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() / 96.0 : 1.0;
}

double layoutScale() {
    if (qFuzzyCompare(screenDensityRatio(), 1.0))
        return 1.0;
    return windowLineHeight() / 13.0;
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
