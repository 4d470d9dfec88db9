#pragma once

#include "breedcanvas.h"
#include "loadpipeline.h"
#include "recipe.h"

#include <QImage>

#include <utility>
#include <vector>

namespace furloom::render {

// Composes recipes as the window shows them: each chosen part is loaded the way a pick of
// that code in its selector loads it, the others keep their default pictures. One pipeline
// serves every recipe, as one window serves every pick.
class RecipeComposer {
public:
    RecipeComposer();

    // Throws a failure naming the part's origin when a body-part file cannot be read.
    [[nodiscard]] QImage compose(const Recipe& recipe);

private:
    // The canvas as the window builds it, once per breed: every design starts from a copy,
    // which shares the default pictures and the rendered title labels.
    [[nodiscard]] const BreedCanvas& builtCanvas(const catalog::BreedPage& page);

    LoadPipeline pipeline;
    std::vector<std::pair<const catalog::BreedPage*, BreedCanvas>> built;
};

} // namespace furloom::render
