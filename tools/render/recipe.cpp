/*
 * Finds breeds and part keys in the catalog by their text names and sets a recipe's parts from
 * "PARTKEY=CODE" text. A recipe points at its catalog page and holds one part choice per selector,
 * each starting at the default. Every lookup that fails ends in a usage failure listing the valid
 * names.
 */
#include "recipe.h"

#include "ansitext.h"
#include "renderfailure.h"

namespace furloom::render {

namespace {

// The part keys in the page's screen order, comma-separated, for messages.
QString validKeys(const catalog::BreedPage& page) {
    QStringList keys;
    for (const catalog::SelectorRow& row : page.selectors)
        keys << fromLatin1(row.partKey);
    return keys.join(QStringLiteral(", "));
}

} // namespace

// One default part per selector; the recipe keeps a pointer, so the page must outlive it.
Recipe::Recipe(const catalog::BreedPage& breed) : page(&breed), parts(breed.selectors.size()) {}

// Exact, case-sensitive match on the prefix; null when no breed has it.
const catalog::BreedPage* breedNamed(const QString& prefix) {
    for (const catalog::BreedPage& page : catalog::BreedPages)
        if (fromLatin1(page.breedPrefix) == prefix)
            return &page;
    return nullptr;
}

// Each breed as "PREFIX (Caption)", comma-separated, for usage messages.
QString validBreeds() {
    QStringList names;
    for (const catalog::BreedPage& page : catalog::BreedPages)
        names << fromLatin1(page.breedPrefix) + QStringLiteral(" (") + fromLatin1(page.tabCaption) +
                     u')';
    return names.join(QStringLiteral(", "));
}

const catalog::BreedPage& requireBreed(const QString& prefix) {
    const catalog::BreedPage* page = breedNamed(prefix);
    if (!page)
        failUsage(QStringLiteral("--breed must be one of: %1").arg(validBreeds()));
    return *page;
}

// The first selector whose key matches exactly, case-sensitively.
int partIndex(const catalog::BreedPage& page, const QString& key) {
    for (std::size_t i = 0; i < page.selectors.size(); ++i)
        if (fromLatin1(page.selectors[i].partKey) == key)
            return int(i);
    return -1;
}

int requirePart(const catalog::BreedPage& page, const QString& key, const QString& origin) {
    const int index = partIndex(page, key);
    if (index < 0)
        failUsage(located(origin, QStringLiteral("unknown part '%1' for %2; valid part keys: %3")
                                      .arg(key, fromLatin1(page.breedPrefix), validKeys(page))));
    return index;
}

// The key ends at the first "=", so a code may itself hold one: "EARS=A=B" sets EARS to "A=B". The
// key is checked first, so an unknown key is reported even when "=CODE" is missing too. The code
// is stored as given, without checking it against the selector's choices.
void assignPart(Recipe& recipe, const QString& assignment, const QString& origin) {
    const qsizetype equals = assignment.indexOf(u'=');
    const QString key = equals < 0 ? assignment : assignment.left(equals);
    const int index = requirePart(*recipe.page, key, origin);
    if (equals < 0)
        failUsage(located(origin, QStringLiteral("'%1' is missing =CODE, for example %1=%2")
                                      .arg(key, fromLatin1(catalog::codes(
                                                    recipe.page->selectors[index].choices)[0]))));
    recipe.parts[index] = {assignment.mid(equals + 1), origin};
}

} // namespace furloom::render
