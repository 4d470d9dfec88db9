#pragma once

#include "breedcanvas.h"
#include "catalog.h"

#include <future>

namespace furloom {

// Builds a breed page's canvas on a second thread, and composes it there once: setting the
// title labels in their faces and the first composition are most of what the first page costs,
// and neither needs a widget. Fonts are registered and substitutes entered before the thread
// starts, since Qt does not guard those tables against a thread that reads them.
class CanvasInAdvance {
public:
    explicit CanvasInAdvance(const catalog::BreedPage& page);

    // Starts building on the second thread; nothing once started or taken.
    void start();
    // Waits for the canvas, or builds it here when it was never started; rethrows what building
    // it threw. Once only. A composition that failed is left to the window's paint, which
    // reports it.
    [[nodiscard]] ComposedCanvas take();

private:
    const catalog::BreedPage& page;
    std::future<ComposedCanvas> canvas;
    bool taken = false;
};

} // namespace furloom
