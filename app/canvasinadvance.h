#pragma once

#include "breedcanvas.h"
#include "catalog.h"

#include <future>

namespace furloom {

// Builds a breed page's canvas on a second thread while the window creates its controls:
// setting the title labels in their faces is most of what the first page costs, and it
// needs no widget. Fonts are registered and substitutes entered here, before the thread
// starts, since Qt does not guard those tables against a thread that reads them.
class CanvasInAdvance {
public:
    explicit CanvasInAdvance(const catalog::BreedPage& page);

    // Waits for the canvas; rethrows what building it threw. Once only.
    [[nodiscard]] BreedCanvas take();

private:
    std::future<BreedCanvas> canvas;
};

} // namespace furloom
