#pragma once

#include "artkit.h"

#include <vector>

namespace furloom::art {

// A fawn Great Dane with a black mask, in profile facing left.
[[nodiscard]] std::vector<Part> greatDaneParts();

} // namespace furloom::art
