/*
 * Reads and writes the text form of a recipe. forEachTextLine drops blank and "#" lines and gives
 * each remaining line its file position; parseRecipe takes an optional breed line, refuses a part
 * given twice and hands each part line to assignPart. readRecipeFile supplies the text from a file
 * or standard input. recipeText writes every part back out in the same form, so its output parses
 * into the same parts.
 */
#include "recipefile.h"

#include "ansitext.h"
#include "renderfailure.h"

#include <QFile>

#include <optional>

namespace furloom::render {

namespace {

constexpr auto BreedKey = "breed";

// With --breed X, a recipe for Y is refused; when X is only a default, as in a batch, Y wins.
const catalog::BreedPage& recipeBreed(const QString& prefix, const QString& origin,
                                      const ExpectedBreed& expected) {
    const catalog::BreedPage* named = breedNamed(prefix);
    if (!named)
        failUsage(QStringLiteral("%1: unknown breed '%2'; valid breeds: %3")
                      .arg(origin, prefix, validBreeds()));
    if (expected.page && !expected.onlyDefault && expected.page != named)
        failUsage(
            QStringLiteral("%1: the recipe is for %2, but %3 says %4")
                .arg(origin, prefix, expected.source, fromLatin1(expected.page->breedPrefix)));
    return *named;
}

} // namespace

// number counts every line, skipped ones too, so origins match the file's own line numbers;
// trimming also removes a "\r" left by Windows line ends.
void forEachTextLine(
    const QString& text, const QString& name,
    const std::function<void(const QString& line, int number, const QString& origin)>& take) {
    int number = 0;
    for (const QString& rawLine : text.split(u'\n')) {
        ++number;
        const QString line = rawLine.trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            take(line, number, QStringLiteral("%1:%2").arg(name).arg(number));
    }
}

Recipe parseRecipe(const QString& text, const QString& name, const ExpectedBreed& breed) {
    // Starts from the expected breed when there is one, so the recipe may leave out its breed
    // line.
    std::optional<Recipe> recipe;
    if (breed.page)
        recipe.emplace(*breed.page);
    // The line that set each part, by selector index; 0 means not set yet.
    std::vector<int> setOnLine;
    bool firstLine = true;
    forEachTextLine(text, name, [&](const QString& line, int number, const QString& origin) {
        const qsizetype equals = line.indexOf(u'=');
        const QString key = (equals < 0 ? line : line.left(equals)).trimmed();
        const QString code = equals < 0 ? QString() : line.mid(equals + 1).trimmed();
        // A breed line replaces any recipe started from the expected breed, once recipeBreed has
        // accepted it.
        if (key == QLatin1String(BreedKey)) {
            if (!firstLine)
                failUsage(
                    QStringLiteral("%1: breed= belongs on the recipe's first line").arg(origin));
            recipe.emplace(recipeBreed(code, origin, breed));
            firstLine = false;
            return;
        }
        firstLine = false;
        if (!recipe)
            failUsage(QStringLiteral("%1: the recipe names no breed; begin it with breed=BREED "
                                     "(%2) or give --breed")
                          .arg(origin, validBreeds()));
        // Sized here because the recipe may only come into being on the breed line; later calls
        // change nothing.
        setOnLine.resize(recipe->parts.size());
        const int index = partIndex(*recipe->page, key);
        // An unknown key gives -1 and skips this check; assignPart then throws before setOnLine is
        // touched.
        if (index >= 0 && setOnLine[index] > 0)
            failUsage(QStringLiteral("%1: '%2' is already set on line %3")
                          .arg(origin, key)
                          .arg(setOnLine[index]));
        // Rebuilt from the trimmed key and code, so "EARS = A" works; a line without "=" passes
        // the key alone for assignPart to report.
        assignPart(*recipe, equals < 0 ? key : key + u'=' + code, origin);
        setOnLine[index] = number;
    });
    // Only text with no part lines and no breed, and no breed from outside, ends here.
    if (!recipe)
        failUsage(
            QStringLiteral("%1: the recipe is empty and names no breed; give --breed").arg(name));
    return std::move(*recipe);
}

Recipe readRecipeFile(const QString& path, const ExpectedBreed& breed) {
    QFile file;
    // If standard input cannot be opened, the second open below has no file name and fails, which
    // gives the message.
    const bool standardInput = path == QLatin1String("-");
    if (standardInput)
        (void)file.open(stdin, QIODevice::ReadOnly);
    else
        file.setFileName(path);
    if (!file.isOpen() && !file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read the recipe %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    // Decoded with the locale's 8-bit encoding.
    return parseRecipe(QString::fromLocal8Bit(bytes),
                       standardInput ? QStringLiteral("standard input") : path, breed);
}

// Every selector is written, defaults included, so the text gives the whole design on its own.
QString recipeText(const Recipe& recipe) {
    QString text = QLatin1String(BreedKey) + u'=' + fromLatin1(recipe.page->breedPrefix) + u'\n';
    for (std::size_t i = 0; i < recipe.parts.size(); ++i)
        text += fromLatin1(recipe.page->selectors[i].partKey) + u'=' + recipe.parts[i].code + u'\n';
    return text;
}

} // namespace furloom::render
