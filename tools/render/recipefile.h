#pragma once

#include "recipe.h"

#include <QString>

#include <functional>

// The text form of a recipe: "breed=BREED" on the first line unless the breed is given from
// outside, then one "PARTKEY=CODE" per line; blank lines and lines starting with "#" are
// skipped, spaces around key and code are not part of them.
namespace furloom::render {

// The breed the recipe must have when it is settled elsewhere, and where: "--breed", or the
// first recipe of a sheet. A breed that is only a default gives way to the recipe's own.
struct ExpectedBreed {
    const catalog::BreedPage* page = nullptr;
    QString source;
    bool onlyDefault = false;
};

// name is how messages call the text, "FILE" in "FILE:LINE: ...". A recipe for another breed
// than the expected one is refused. Throws a usage failure naming the line of an unknown key,
// a missing "=CODE", a part given twice or a wrong breed.
[[nodiscard]] Recipe parseRecipe(const QString& text, const QString& name,
                                 const ExpectedBreed& breed = {});

// Calls take(line, number, origin) for every line of text that carries something, trimmed:
// blank lines and "#" comments are skipped; origin is "NAME:LINE" for messages.
void forEachTextLine(
    const QString& text, const QString& name,
    const std::function<void(const QString& line, int number, const QString& origin)>& take);

// Reads the file, or standard input for "-". Throws a failure when it cannot be read.
[[nodiscard]] Recipe readRecipeFile(const QString& path, const ExpectedBreed& breed = {});

// The complete recipe: the breed line, then every selector's part in the page's screen order,
// "Choose" for those at their default picture.
[[nodiscard]] QString recipeText(const Recipe& recipe);

} // namespace furloom::render
