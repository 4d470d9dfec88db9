/*
 * Lookups over the static BreedPages and TitleCaptions tables: each is a linear search that
 * returns the first match in table order, or null (or rank 0) when nothing matches. Returned
 * pointers point into those tables.
 */
#include "catalog.h"

#include <algorithm>

namespace furloom::catalog {

// Searches every page's selectors in page order, so a name repeated across pages yields the first
// page's row; pageOfSelector makes the same walk and returns that row's page.
const PartSelector* findSelector(std::string_view selector) {
    for (const BreedPage& page : BreedPages)
        for (const PartSelector& row : page.selectors)
            if (row.name == selector)
                return &row;
    return nullptr;
}

const BreedPage* pageOfSelector(std::string_view selector) {
    for (const BreedPage& page : BreedPages)
        for (const PartSelector& row : page.selectors)
            if (row.name == selector)
                return &page;
    return nullptr;
}

const CanvasItem* findItem(const BreedPage& page, std::string_view name) {
    auto it = std::ranges::find(page.items, name, &CanvasItem::name);
    return it == page.items.end() ? nullptr : &*it;
}

// The position is one-based, so the third item gives 3 and 0 is free to mean not found.
int rankOf(const BreedPage& page, std::string_view name) {
    auto it = std::ranges::find(page.items, name, &CanvasItem::name);
    return it == page.items.end() ? 0 : int(it - page.items.begin()) + 1;
}

const TitleCaption* findCaption(std::string_view label) {
    auto it = std::ranges::find(TitleCaptions, label, &TitleCaption::label);
    return it == TitleCaptions.end() ? nullptr : &*it;
}

const PartSelector* selectorFillingSlot(const BreedPage& page, std::string_view slot) {
    auto it = std::ranges::find(page.selectors, slot, &PartSelector::slot);
    return it == page.selectors.end() ? nullptr : &*it;
}

} // namespace furloom::catalog
