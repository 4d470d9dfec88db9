#include "canvasinadvance.h"

#include "errors.h"
#include "titlelabel.h"
#include "windowfont.h"

namespace furloom {

CanvasInAdvance::CanvasInAdvance(const catalog::BreedPage& page) {
    (void)windowFont();
    mapTitleFace();
    canvas = std::async(std::launch::async, [&page] {
        ComposedCanvas made{BreedCanvas(page), QImage()};
        try {
            made.picture = made.canvas.composeAll();
        } catch (const FurloomError&) {
        } catch (const std::bad_alloc&) {
        }
        return made;
    });
}

ComposedCanvas CanvasInAdvance::take() {
    return canvas.get();
}

} // namespace furloom
