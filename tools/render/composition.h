#pragma once

#include "loadpipeline.h"
#include "recipe.h"

#include <QImage>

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
    LoadPipeline pipeline;
};

} // namespace furloom::render
