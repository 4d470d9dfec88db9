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

// What the tables must hold, checked where they are compiled.
namespace {

constexpr int countOf(const BreedPage& page, ItemKind kind) {
    return int(std::ranges::count(page.items, kind, &CanvasItem::kind));
}

// The item's position in the stacking order, -1 when it is not on the page. (Indices rather
// than pointers: a sanitizing build cannot compare addresses with null at compile time.)
constexpr int indexOf(const BreedPage& page, std::string_view name) {
    for (std::size_t i = 0; i < page.items.size(); ++i)
        if (page.items[i].name == name)
            return int(i);
    return -1;
}

constexpr bool isSlot(const BreedPage& page, std::string_view name) {
    const int index = indexOf(page, name);
    return index >= 0 && page.items[std::size_t(index)].kind == ItemKind::LayerSlot;
}

constexpr int selectorsFilling(const BreedPage& page, std::string_view slot) {
    return int(std::ranges::count(page.selectors, slot, &SelectorRow::slot));
}

// Every selector fills a layer slot of its own page, in a group of its own page, and no slot
// is filled twice.
constexpr bool selectorsFillOwnSlots(const BreedPage& page) {
    for (const SelectorRow& selector : page.selectors) {
        if (!isSlot(page, selector.slot) || selectorsFilling(page, selector.slot) != 1)
            return false;
        if (std::ranges::none_of(page.groups, [&](const SelectorGroup& group) {
                return group.name == selector.group && group.pageIndex == page.pageIndex;
            }))
            return false;
    }
    return true;
}

constexpr int unfilledSlots(const BreedPage& page) {
    return int(std::ranges::count_if(page.items, [&](const CanvasItem& item) {
        return item.kind == ItemKind::LayerSlot && selectorsFilling(page, item.name) == 0;
    }));
}

constexpr bool isUnfilledSlot(const BreedPage& page, std::string_view name) {
    return isSlot(page, name) && selectorsFilling(page, name) == 0;
}

// Names unique on the canvas, every item inside it, every title label with its caption, and
// every default picture within its slot at 8 or 24 bits.
constexpr bool itemsFitTheCanvas(const BreedPage& page) {
    for (const CanvasItem& item : page.items) {
        if (std::ranges::count(page.items, item.name, &CanvasItem::name) != 1)
            return false;
        const Rect& r = item.rect;
        if (r.left < 0 || r.top < 0 || r.left + r.width > CanvasWidth ||
            r.top + r.height > CanvasHeight)
            return false;
        if (item.kind == ItemKind::TitleLabel) {
            if (std::ranges::count(TitleCaptions, item.name, &TitleCaption::label) != 1)
                return false;
            continue;
        }
        if (item.defaultPicture.width > r.width || item.defaultPicture.height > r.height ||
            (item.defaultBitsPerPixel != 8 && item.defaultBitsPerPixel != 24))
            return false;
    }
    return true;
}

constexpr int clickBound(const BreedPage& page) {
    return int(std::ranges::count(page.selectors, Trigger::Click, &SelectorRow::trigger));
}

// The tab orders within a group are 0, 1, ... without gap or repeat.
constexpr bool tabOrderIsAPermutation(std::string_view group) {
    int size = 0;
    for (const BreedPage& page : BreedPages)
        size += int(std::ranges::count(page.selectors, group, &SelectorRow::group));
    for (int order = 0; order < size; ++order) {
        int holders = 0;
        for (const BreedPage& page : BreedPages)
            holders += int(std::ranges::count_if(page.selectors, [&](const SelectorRow& s) {
                return s.group == group && s.tabOrder == order;
            }));
        if (holders != 1)
            return false;
    }
    return true;
}

constexpr std::string_view lastInTabOrder(std::string_view group) {
    std::string_view last;
    int lastOrder = -1;
    for (const BreedPage& page : BreedPages)
        for (const SelectorRow& selector : page.selectors)
            if (selector.group == group && selector.tabOrder > lastOrder) {
                last = selector.name;
                lastOrder = selector.tabOrder;
            }
    return last;
}

// Whether key + code spells the same file name as otherKey + otherCode.
constexpr bool sameName(std::string_view key, std::string_view code, std::string_view otherKey,
                        std::string_view otherCode) {
    if (key.size() + code.size() != otherKey.size() + otherCode.size())
        return false;
    auto at = [](std::string_view head, std::string_view tail, std::size_t i) {
        return i < head.size() ? head[i] : tail[i - head.size()];
    };
    for (std::size_t i = 0; i < key.size() + code.size(); ++i)
        if (at(key, code, i) != at(otherKey, otherCode, i))
            return false;
    return true;
}

// The number of different file names a page's selectors can pick, or -1 when two picks
// would read the same file.
constexpr int distinctFileNames(const BreedPage& page) {
    int names = 0;
    for (std::size_t s = 0; s < page.selectors.size(); ++s)
        for (std::string_view code : codes(page.selectors[s].choices)) {
            const std::string_view key = page.selectors[s].partKey;
            for (std::size_t t = 0; t <= s; ++t)
                for (std::string_view other : codes(page.selectors[t].choices)) {
                    if (t == s && other == code)
                        break;
                    if (sameName(key, code, page.selectors[t].partKey, other))
                        return -1;
                }
            ++names;
        }
    return names;
}

constexpr const BreedPage& Dane = BreedPages[0];
constexpr const BreedPage& Blue = BreedPages[1];

static_assert(Dane.selectors.size() + Blue.selectors.size() == 53);
static_assert(countOf(Dane, ItemKind::LayerSlot) == 26 && countOf(Dane, ItemKind::TitleLabel) == 4);
static_assert(countOf(Blue, ItemKind::LayerSlot) == 30 && countOf(Blue, ItemKind::TitleLabel) == 4);
static_assert(selectorsFillOwnSlots(Dane) && selectorsFillOwnSlots(Blue));
static_assert(unfilledSlots(Dane) == 1 && isUnfilledSlot(Dane, "Image7"));
static_assert(unfilledSlots(Blue) == 2 && isUnfilledSlot(Blue, "nose_1") &&
              isUnfilledSlot(Blue, "whiskers_1"));
static_assert(itemsFitTheCanvas(Dane) && itemsFitTheCanvas(Blue));
// The copyright line is the topmost item on both canvases; the Russian Blue's head lies lowest.
static_assert(Dane.items.back().name == "Lable26" && Blue.items.back().name == "Label36");
static_assert(Blue.items.front().name == "head_1");
static_assert(indexOf(Dane, "Image1") == 25 && indexOf(Dane, "Image5") == 26);
static_assert(clickBound(Dane) == 1 && clickBound(Blue) == 0);
static_assert(std::ranges::count_if(Dane.selectors, [](const SelectorRow& selector) {
                  return selector.trigger == Trigger::Click && selector.name == "ComboBox5";
              }) == 1);
static_assert(std::ranges::all_of(SelectorGroups, [](const SelectorGroup& group) {
    return tabOrderIsAPermutation(group.name);
}));
static_assert(lastInTabOrder("GroupBox1") == "ComboBox24");
static_assert(lastInTabOrder("GroupBox10") == "choose1_irisright");
static_assert(Dane.childrenTabOrder.back() == "Panel1" &&
              Blue.childrenTabOrder.front() == "Panel2");
// The prefixes differ, so the two pages together pick 639 different files.
static_assert(distinctFileNames(Dane) == 301 && distinctFileNames(Blue) == 338);
static_assert(Dane.breedPrefix != Blue.breedPrefix);

} // namespace

} // namespace furloom::catalog
