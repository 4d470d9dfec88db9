#include "ansitext.h"
#include "catalog.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <set>
#include <string>

using namespace furloom::catalog;

class tst_Catalog : public QObject {
    Q_OBJECT

private slots:
    void countsOfSelectorsSlotsAndLabels();
    void everySelectorFillsOneSlotOfItsOwnPage();
    void ranksAndItemsFitTheCanvas();
    void onlyTheEyeOfTheGreatDaneIsClickBound();
    void tabOrderInEachGroupIsAPermutation();
    void tabOrderQuirks();
    void pickableFileNamesAreDistinct();
    void defaultPicturesFitTheirSlots();
};

namespace {

int countKind(const BreedPage& page, ItemKind kind) {
    return int(std::ranges::count(page.items, kind, &CanvasItem::kind));
}

} // namespace

void tst_Catalog::countsOfSelectorsSlotsAndLabels() {
    QCOMPARE(BreedPages[0].selectors.size() + BreedPages[1].selectors.size(), 53u);
    QCOMPARE(countKind(BreedPages[0], ItemKind::LayerSlot), 26);
    QCOMPARE(countKind(BreedPages[1], ItemKind::LayerSlot), 30);
    QCOMPARE(countKind(BreedPages[0], ItemKind::TitleLabel), 4);
    QCOMPARE(countKind(BreedPages[1], ItemKind::TitleLabel), 4);
    for (const BreedPage& page : BreedPages)
        for (const CanvasItem& item : page.items)
            if (item.kind == ItemKind::TitleLabel)
                QVERIFY2(findCaption(item.name), item.name.data());
}

void tst_Catalog::everySelectorFillsOneSlotOfItsOwnPage() {
    std::set<std::string> withoutSelector;
    for (const BreedPage& page : BreedPages) {
        std::set<std::string_view> filled;
        for (const SelectorRow& selector : page.selectors) {
            const CanvasItem* slot = findItem(page, selector.slot);
            QVERIFY2(slot && slot->kind == ItemKind::LayerSlot, selector.name.data());
            QVERIFY2(filled.insert(selector.slot).second, selector.slot.data());
            QVERIFY(std::ranges::any_of(page.groups, [&](const SelectorGroup& g) {
                return g.name == selector.group && g.pageIndex == page.pageIndex;
            }));
        }
        for (const CanvasItem& item : page.items)
            if (item.kind == ItemKind::LayerSlot && !filled.contains(item.name))
                withoutSelector.insert(std::string(item.name));
    }
    QCOMPARE(withoutSelector, (std::set<std::string>{"Image7", "nose_1", "whiskers_1"}));
}

void tst_Catalog::ranksAndItemsFitTheCanvas() {
    for (const BreedPage& page : BreedPages) {
        std::set<std::string_view> names;
        for (std::size_t i = 0; i < page.items.size(); ++i) {
            const CanvasItem& item = page.items[i];
            QCOMPARE(rankOf(page, item.name), int(i) + 1);
            QVERIFY(names.insert(item.name).second);
            QVERIFY(item.rect.left >= 0 && item.rect.top >= 0);
            QVERIFY(item.rect.left + item.rect.width <= CanvasWidth);
            QVERIFY(item.rect.top + item.rect.height <= CanvasHeight);
        }
    }
    // The copyright line is the topmost item on both canvases.
    QCOMPARE(BreedPages[0].items.back().name, std::string_view("Lable26"));
    QCOMPARE(BreedPages[1].items.back().name, std::string_view("Label36"));
    QCOMPARE(rankOf(BreedPages[1], "head_1"), 1);
}

void tst_Catalog::onlyTheEyeOfTheGreatDaneIsClickBound() {
    QStringList clickBound;
    for (const BreedPage& page : BreedPages)
        for (const SelectorRow& selector : page.selectors)
            if (selector.trigger == Trigger::Click)
                clickBound << furloom::fromAnsi(selector.name);
    QCOMPARE(clickBound, QStringList{"ComboBox5"});
}

void tst_Catalog::tabOrderInEachGroupIsAPermutation() {
    for (const SelectorGroup& group : SelectorGroups) {
        std::vector<int> orders;
        for (const BreedPage& page : BreedPages)
            for (const SelectorRow& selector : page.selectors)
                if (selector.group == group.name)
                    orders.push_back(selector.tabOrder);
        std::ranges::sort(orders);
        for (std::size_t i = 0; i < orders.size(); ++i)
            QCOMPARE(orders[i], int(i));
    }
}

void tst_Catalog::tabOrderQuirks() {
    auto lastInGroup = [](std::string_view group) {
        const SelectorRow* last = nullptr;
        for (const BreedPage& page : BreedPages)
            for (const SelectorRow& selector : page.selectors)
                if (selector.group == group && (!last || selector.tabOrder > last->tabOrder))
                    last = &selector;
        return last->name;
    };
    QCOMPARE(lastInGroup("GroupBox1"), std::string_view("ComboBox24"));
    QCOMPARE(lastInGroup("GroupBox10"), std::string_view("choose1_irisright"));
    QCOMPARE(BreedPages[0].childrenTabOrder.back(), std::string_view("Panel1"));
    QCOMPARE(BreedPages[1].childrenTabOrder.front(), std::string_view("Panel2"));
}

void tst_Catalog::pickableFileNamesAreDistinct() {
    std::set<std::string> all;
    for (const BreedPage& page : BreedPages) {
        std::set<std::string> ofPage;
        for (const SelectorRow& selector : page.selectors)
            for (std::string_view code : codes(selector.choices)) {
                std::string name = std::string(page.breedPrefix) + "_" +
                                   std::string(selector.partKey) + std::string(code) + ".bmp";
                QVERIFY2(ofPage.insert(name).second, name.c_str());
                all.insert(name);
            }
        QCOMPARE(ofPage.size(), page.pageIndex == 0 ? 301u : 338u);
    }
    QCOMPARE(all.size(), 639u);
}

void tst_Catalog::defaultPicturesFitTheirSlots() {
    for (const BreedPage& page : BreedPages)
        for (const CanvasItem& item : page.items) {
            if (item.kind != ItemKind::LayerSlot)
                continue;
            QVERIFY2(item.defaultPicture.width <= item.rect.width, item.name.data());
            QVERIFY2(item.defaultPicture.height <= item.rect.height, item.name.data());
            QVERIFY(item.defaultBitsPerPixel == 8 || item.defaultBitsPerPixel == 24);
        }
}

QTEST_APPLESS_MAIN(tst_Catalog)
#include "ansitext.h"
#include "tst_catalog.moc"
