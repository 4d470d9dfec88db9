#include "pagesaccessible.h"

#include "imageaccessible.h"
#include "swatchcontrol.h"

namespace furloom {

QAccessibleInterface* pagesAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String(SwatchControl::staticMetaObject.className()))
        return nullptr;
    auto* swatch = static_cast<SwatchControl*>(object);
    // The chart's texts name no colours, so a colour is told by its value alone.
    return new ImageAccessible(
        swatch, [swatch] { return swatch->code(); },
        [swatch] { return swatch->colour().name(QColor::HexRgb).toUpper(); });
}

} // namespace furloom
