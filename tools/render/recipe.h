#pragma once

#include "catalog.h"

#include <QString>
#include <QStringList>

#include <vector>

// A design as text: the breed and the code of every part.
namespace furloom::render {

// The text a selector shows before its first pick; such a part keeps its default picture.
inline constexpr auto DefaultChoice = "Choose";

struct PartChoice {
    QString code = QString::fromLatin1(DefaultChoice);
    // Where the code was given, "FILE:LINE", for messages; empty for the command line.
    QString origin;

    [[nodiscard]] bool isDefault() const { return code == QLatin1String(DefaultChoice); }
};

struct Recipe {
    explicit Recipe(const catalog::BreedPage& breed);

    const catalog::BreedPage* page;
    std::vector<PartChoice> parts; // one per selector, in the page's screen order
};

[[nodiscard]] const catalog::BreedPage* breedNamed(const QString& prefix);
// Throws a usage failure naming the valid breeds.
[[nodiscard]] const catalog::BreedPage& requireBreed(const QString& prefix);
[[nodiscard]] QString validBreeds();

// The index of the selector with that part key in the page's screen order, or -1.
[[nodiscard]] int partIndex(const catalog::BreedPage& page, const QString& key);

// As partIndex, but throws a usage failure, starting with origin when given, that names the
// valid keys.
[[nodiscard]] int requirePart(const catalog::BreedPage& page, const QString& key,
                              const QString& origin = {});

// Sets one part from "PARTKEY=CODE". Throws a usage failure that starts with origin (when
// given) for a missing "=CODE" or an unknown key.
void assignPart(Recipe& recipe, const QString& assignment, const QString& origin = {});

} // namespace furloom::render
