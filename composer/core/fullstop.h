#pragma once

#include <QString>

namespace furloom {

// The error text as the error box shows it: a full stop is added when the message ends in a
// character whose code is above that of ".", so "fehlt" gets one and "fehlt." or "(x)" not.
[[nodiscard]] QString withFullStop(const QString& message);

} // namespace furloom
