#pragma once

namespace furloom {

// Gives assistive tools the program's own view of its controls: selectors named by their
// captions, the canvases described, the window a frame. Only the first call installs anything.
void installAccessibleInterfaces();

} // namespace furloom
