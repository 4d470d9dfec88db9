#pragma once

namespace furloom {

// Gives assistive tools the program's own view of its controls: selectors named by their
// captions, the canvases described, the chart's squares named by their codes, the window a
// frame. Only the first call installs anything.
void installAccessibleInterfaces();

} // namespace furloom
