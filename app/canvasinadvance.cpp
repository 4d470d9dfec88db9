#include "canvasinadvance.h"

#include "titlelabel.h"
#include "windowfont.h"

namespace furloom {

CanvasInAdvance::CanvasInAdvance(const catalog::BreedPage& page) {
    (void)windowFont();
    mapTitleFace();
    canvas = std::async(std::launch::async, [&page] { return BreedCanvas(page); });
}

BreedCanvas CanvasInAdvance::take() {
    return canvas.get();
}

} // namespace furloom
