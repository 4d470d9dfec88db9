/*
 * Parses a batch file into BatchLines, one per text line passed by forEachTextLine along with its
 * FILE:LINE origin. The first word becomes the output target and the remaining words the recipe.
 * Any fault throws a usage failure carrying that origin, so the whole file is checked before the
 * caller gets anything to render.
 */
#include "batch.h"

#include "ansitext.h"
#include "renderfailure.h"

#include <QFile>
#include <QRegularExpression>

namespace furloom::render {

namespace {

// A dash is refused. Other faults from pictureTarget are rethrown with the origin in front,
// keeping their exit status.
PictureTarget lineTarget(const QString& output, const QString& origin) {
    if (output == QLatin1String("-"))
        failUsage(located(origin, QStringLiteral("a batch cannot write to standard output")));
    try {
        return pictureTarget(output);
    } catch (const RenderFailure& failure) {
        throw RenderFailure{located(origin, failure.message), failure.exitStatus};
    }
}

Recipe lineRecipe(QStringList parts, const QString& origin, const ExpectedBreed& breed) {
    // A lone word without '=' is taken as a recipe file, which is read with the batch's breed.
    if (parts.size() == 1 && !parts.front().contains(u'='))
        return readRecipeFile(parts.front(), breed);
    const catalog::BreedPage* page = breed.page;
    if (!parts.isEmpty() && parts.front().startsWith(QLatin1String("breed="))) {
        // mid(6) drops the six characters of "breed=". The line's breed must match the given
        // breed, unless that one is marked onlyDefault; in that case the line's breed wins.
        const QString prefix = parts.takeFirst().mid(6);
        page = breedNamed(prefix);
        if (!page)
            failUsage(located(
                origin,
                QStringLiteral("unknown breed '%1'; valid breeds: %2").arg(prefix, validBreeds())));
        if (breed.page && !breed.onlyDefault && breed.page != page)
            failUsage(located(origin,
                              QStringLiteral("the line is for %1, but %2 says %3")
                                  .arg(prefix, breed.source, fromLatin1(breed.page->breedPrefix))));
    }
    if (!page)
        failUsage(located(origin, QStringLiteral("the line names no breed; give --breed or "
                                                 "put breed=BREED after the output")));
    Recipe recipe(*page);
    for (const QString& part : parts)
        assignPart(recipe, part, origin);
    return recipe;
}

} // namespace

std::vector<BatchLine> readBatch(const QString& path, const ExpectedBreed& breed) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read the batch %1: %2").arg(path, file.errorString()));
    const QString text = QString::fromLocal8Bit(file.readAll());
    static const QRegularExpression spaces(QStringLiteral("\\s+"));

    std::vector<BatchLine> lines;
    forEachTextLine(text, path, [&](const QString& line, int, const QString& origin) {
        // Expects at least one word, since takeFirst on an empty list is not allowed.
        QStringList words = line.split(spaces, Qt::SkipEmptyParts);
        const PictureTarget target = lineTarget(words.takeFirst(), origin);
        lines.push_back({origin, target, lineRecipe(words, origin, breed)});
    });
    return lines;
}

} // namespace furloom::render
