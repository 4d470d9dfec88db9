#include "pagesaccessible.h"

#include "colournames.h"
#include "imageaccessible.h"
#include "swatchcontrol.h"

#include <QGroupBox>

namespace furloom {

QAccessibleInterface* pagesAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String(SwatchControl::staticMetaObject.className()))
        return nullptr;
    auto* swatch = static_cast<SwatchControl*>(object);
    // A square is heard as a sighted user reads it: its chart, its code and its colour in
    // words. Flat review reads the fur and eye charts' rows as one line; the chart's word
    // keeps them apart.
    const auto box = [swatch] {
        const auto* group = qobject_cast<const QGroupBox*>(swatch->parentWidget());
        return group ? group->title() : QString();
    };
    return new ImageAccessible(
        swatch,
        [swatch, box] {
            return box().section(QLatin1Char(' '), 0, 0).toLower() + QLatin1Char(' ') +
                   swatch->code() + QStringLiteral(", ") +
                   colournames::nearestName(swatch->colour().rgb());
        },
        box);
}

} // namespace furloom
