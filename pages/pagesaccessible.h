#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace furloom {

// The accessible interfaces of the reference pages' widgets; nullptr for any other object.
// Each square of the colour chart is an image named by its code and the name of its colour,
// and described by the box it stands in.
[[nodiscard]] QAccessibleInterface* pagesAccessible(const QString& className, QObject* object);

} // namespace furloom
