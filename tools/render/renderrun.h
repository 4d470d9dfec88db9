#pragma once

#include "options.h"

namespace furloom::render {

// Carries out one command line: checks it whole, then renders and writes; returns the exit
// status. Throws RenderFailure for what ends the run; writes to standard output only what was
// asked for.
[[nodiscard]] int run(const RenderRequest& request);

} // namespace furloom::render
