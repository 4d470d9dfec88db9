#pragma once

#include "artkit.h"

#include <vector>

namespace furloom::art {

// A blue-grey Russian Blue with green eyes, its body in profile facing left and its head
// turned to the viewer.
[[nodiscard]] std::vector<Part> russianBlueParts();

} // namespace furloom::art
