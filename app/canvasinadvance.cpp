/*
 * Composes a breed page's canvas on another thread: start() launches the build once, and take()
 * collects it, or builds it here when start() never ran.
 */
#include "canvasinadvance.h"

#include "errors.h"
#include "titlelabel.h"
#include "windowfont.h"

namespace furloom {

namespace {

ComposedCanvas composedCanvas(const catalog::BreedPage& page) {
    ComposedCanvas made{BreedCanvas(page), QImage()};
    // Only composing is caught, so a failure leaves picture a null QImage, while an exception from
    // building the canvas escapes.
    try {
        made.picture = made.canvas.composeAll();
    } catch (const FurloomError&) {
    } catch (const std::bad_alloc&) {
    }
    return made;
}

} // namespace

CanvasInAdvance::CanvasInAdvance(const catalog::BreedPage& page) : page(page) {}

void CanvasInAdvance::start() {
    if (canvas.valid() || taken)
        return;
    (void)windowFont();
    mapTitleFace();
    canvas = std::async(std::launch::async, composedCanvas, std::cref(page));
}

ComposedCanvas CanvasInAdvance::take() {
    Q_ASSERT(!taken);
    taken = true;
    return canvas.valid() ? canvas.get() : composedCanvas(page);
}

} // namespace furloom
