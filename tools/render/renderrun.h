#pragma once

#include "options.h"

namespace furloom::render {

// Carries out one command line: checks it whole, then renders and writes. Throws
// RenderFailure; prints only what was asked for to standard output.
void run(const RenderRequest& request);

} // namespace furloom::render
