/*
 * RecipeComposer sets its load pipeline up once and keeps one built canvas per breed page, found
 * by page address. For each recipe it applies the non-default parts to a copy of that canvas and
 * then composes all layers.
 */
#include "composition.h"

#include "errors.h"
#include "fullstop.h"
#include "partpick.h"
#include "renderfailure.h"

namespace furloom::render {

RecipeComposer::RecipeComposer() {
    pipeline.setUp();
}

const BreedCanvas& RecipeComposer::builtCanvas(const catalog::BreedPage& page) {
    for (const auto& [breed, canvas] : built)
        if (breed == &page)
            return canvas;
    return built.emplace_back(&page, BreedCanvas(page)).second;
}

QImage RecipeComposer::compose(const Recipe& recipe) {
    // A copy, so picks never reach the cached canvas and the next recipe again starts from the
    // default pictures.
    BreedCanvas canvas = builtCanvas(*recipe.page);
    for (std::size_t i = 0; i < recipe.parts.size(); ++i) {
        const PartChoice& part = recipe.parts[i];
        if (part.isDefault())
            continue;
        // The selector row is found by the same index as the part, so recipe.parts must follow the
        // page's selector order.
        const catalog::SelectorRow& row = recipe.page->selectors[i];
        try {
            pickPart(pipeline, canvas, row, part.code, recipe.page->pageIndex);
        } catch (const FurloomError& error) {
            fail(located(part.origin, withFullStop(error.message())));
        }
    }
    return canvas.composeAll();
}

} // namespace furloom::render
