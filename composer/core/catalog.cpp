#include "catalog.h"

#include <algorithm>

namespace furloom::catalog {

const CanvasItem* findItem(const BreedPage& page, std::string_view name) {
    auto it = std::ranges::find(page.items, name, &CanvasItem::name);
    return it == page.items.end() ? nullptr : &*it;
}

int rankOf(const BreedPage& page, std::string_view name) {
    auto it = std::ranges::find(page.items, name, &CanvasItem::name);
    return it == page.items.end() ? 0 : int(it - page.items.begin()) + 1;
}

const TitleCaption* findCaption(std::string_view label) {
    auto it = std::ranges::find(TitleCaptions, label, &TitleCaption::label);
    return it == TitleCaptions.end() ? nullptr : &*it;
}

} // namespace furloom::catalog
