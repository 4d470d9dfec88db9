#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace furloom {

// The accessible interfaces of the reference pages' widgets; nullptr for any other object.
// Each square of the colour chart is an image named by its code and described by its colour,
// so that each code can be reached and its colour found.
[[nodiscard]] QAccessibleInterface* pagesAccessible(const QString& className, QObject* object);

} // namespace furloom
