/*
 * Carries out one parsed command line. run answers help, version and list first, has
 * checkCombination refuse conflicting options before any file is read, then takes a batch, the
 * colour chart, or one design or sheet. For designs the output target is settled first, then the
 * designs are built from recipe files, random draws, command-line parts and --vary, rendered alone
 * or as a sheet, enlarged and written, and the recipes printed after. Failures travel as
 * RenderFailure to run's caller, except in a batch, where each line's failure is reported and the
 * rest go on.
 */
#include "renderrun.h"

#include "ansitext.h"
#include "batch.h"
#include "breedcanvas.h"
#include "chartpicture.h"
#include "composition.h"
#include "picturewriter.h"
#include "randomdesign.h"
#include "recipe.h"
#include "recipefile.h"
#include "renderfailure.h"
#include "sheet.h"
#include "windowfont.h"

#include <QDir>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace furloom::render {

namespace {

// Flushed at once, so the text is out before any later output of the run.
void printText(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// One line per selector: key and caption left-aligned in 12 columns, then the codes separated by
// spaces.
void printList(const catalog::BreedPage& page) {
    QString text;
    for (const catalog::SelectorRow& row : page.selectors) {
        QStringList choices;
        for (std::string_view code : catalog::codes(row.choices))
            choices << fromLatin1(code);
        text += QStringLiteral("%1 %2 %3\n")
                    .arg(fromLatin1(row.partKey), -12)
                    .arg(fromLatin1(row.labelCaption), -12)
                    .arg(choices.join(u' '));
    }
    printText(text);
}

// Changes the process's current directory, so relative paths opened afterwards resolve inside the
// folder.
void enterFolder(const QString& folder) {
    if (!folder.isEmpty() && !QDir::setCurrent(folder))
        fail(QStringLiteral("cannot enter the folder %1").arg(folder));
}

void refuseWith(bool conflict, const QString& message) {
    if (conflict)
        failUsage(message);
}

// The options that only make sense together, checked before anything is read.
void checkCombination(const RenderRequest& request) {
    // Any option that shapes a design counts; --chart draws none, so it refuses all of them.
    const bool designOptions = !request.breed.isEmpty() || !request.recipes.isEmpty() ||
                               request.seed || !request.locks.isEmpty() || request.count > 0 ||
                               request.sheet || !request.vary.isEmpty() || request.columns > 0 ||
                               request.printRecipe || !request.parts.isEmpty() ||
                               !request.batch.isEmpty();
    refuseWith(request.chart && designOptions, QStringLiteral("--chart takes only -o and --scale"));
    refuseWith(!request.batch.isEmpty() &&
                   (!request.output.isEmpty() || !request.recipes.isEmpty() || request.seed ||
                    request.sheet || request.printRecipe),
               QStringLiteral("--batch names its outputs and designs itself; it takes only "
                              "--breed, -C, --scale and PARTKEY=CODE arguments"));
    refuseWith(!request.recipes.isEmpty() && request.seed,
               QStringLiteral("--recipe and --random both give the whole design; use one"));
    refuseWith(!request.locks.isEmpty() && !request.seed,
               QStringLiteral("--lock keeps a part of a --random design; give --random SEED"));
    // Passes for "--random 7 --count 4 --sheet"; --count without both is refused.
    refuseWith(request.count > 0 && !(request.seed && request.sheet),
               QStringLiteral("--count needs --random SEED and --sheet"));
    refuseWith(request.recipes.size() > 1 && !request.sheet,
               QStringLiteral("several recipes make a sheet; add --sheet"));
    refuseWith(!request.vary.isEmpty() && !request.sheet,
               QStringLiteral("--vary makes a sheet; add --sheet"));
    // --count 1 still passes, since it gives one design.
    refuseWith(!request.vary.isEmpty() && (request.count > 1 || request.recipes.size() > 1),
               QStringLiteral("--vary varies one design; give one recipe or no --count"));
    refuseWith(request.columns > 0 && !request.sheet,
               QStringLiteral("--columns belongs to --sheet"));
    // A sheet needs a source of several tiles: two or more recipes, a count, or a part to vary.
    refuseWith(request.sheet && request.recipes.size() < 2 && request.count == 0 &&
                   request.vary.isEmpty(),
               QStringLiteral("--sheet needs several --recipe files, --random SEED --count N, "
                              "or --vary PARTKEY"));
    refuseWith(request.printRecipe && request.output == QLatin1String("-"),
               QStringLiteral("--print-recipe and -o - would both write to standard output"));
    // Without -o, only --print-recipe or --batch has anything to do.
    refuseWith(request.output.isEmpty() && !request.printRecipe && request.batch.isEmpty(),
               QStringLiteral("-o FILE is required (- for standard output)"));
}

// A given name is checked at once, so a wrong --breed fails before any recipe is read.
ExpectedBreed givenBreed(const RenderRequest& request) {
    if (request.breed.isEmpty())
        return {};
    return {&requireBreed(request.breed), QStringLiteral("--breed")};
}

// Command-line parts apply to every design, after its own lines.
void applyArguments(std::vector<Recipe>& designs, const RenderRequest& request) {
    for (Recipe& design : designs) {
        for (const QString& lock : request.locks)
            assignPart(design, lock);
        for (const QString& part : request.parts)
            assignPart(design, part);
    }
}

std::vector<Recipe> requestedDesigns(const RenderRequest& request) {
    ExpectedBreed breed = givenBreed(request);
    std::vector<Recipe> designs;
    for (const QString& path : request.recipes) {
        designs.push_back(readRecipeFile(path, breed));
        // Without --breed, the first recipe's breed binds the rest, with its path named in the
        // message when a later recipe is for another breed.
        if (!breed.page)
            breed = {designs.front().page, path};
    }
    if (!breed.page)
        (void)requireBreed(request.breed);
    // One generator serves every draw, so tiles differ; a count of 0 still makes one design, and
    // the origin reads like "--random 7".
    if (request.seed) {
        SplitMix64 generator(*request.seed);
        const QString origin = QStringLiteral("--random %1").arg(*request.seed);
        for (int i = 0; i < std::max(request.count, 1); ++i)
            designs.push_back(randomRecipe(*breed.page, generator, origin));
    }
    // With no recipe and no seed, the design is the breed with every part at its default.
    if (designs.empty())
        designs.emplace_back(*breed.page);
    applyArguments(designs, request);

    // The first design, after arguments, is copied once per choice of the varied part: a part with
    // 5 choices gives 5 tiles, and --vary overrides any argument for that part.
    if (!request.vary.isEmpty()) {
        const Recipe base = designs.front();
        const int part = requirePart(*base.page, request.vary);
        designs.clear();
        for (std::string_view code : catalog::codes(base.page->selectors[part].choices)) {
            designs.push_back(base);
            designs.back().parts[part] = {fromLatin1(code), QString()};
        }
    }
    return designs;
}

// One design prints as a plain recipe; several print as blocks headed "# tile 1", "# tile 2" and
// so on, separated by blank lines.
QString printedRecipes(const std::vector<Recipe>& designs) {
    if (designs.size() == 1)
        return recipeText(designs.front());
    QString text;
    for (std::size_t i = 0; i < designs.size(); ++i)
        text +=
            QStringLiteral("%1# tile %2\n").arg(i ? QStringLiteral("\n") : QString()).arg(i + 1) +
            recipeText(designs[i]);
    return text;
}

QImage renderedDesigns(const std::vector<Recipe>& designs, const RenderRequest& request) {
    RecipeComposer composer;
    if (!request.sheet)
        return composer.compose(designs.front());
    // Without --columns, the column count comes from squareColumns for the number of tiles.
    const int columns = request.columns > 0 ? request.columns : squareColumns(int(designs.size()));
    // Tiles are composed through the callback by index, all with the same composer.
    return drawSheet(sheetCaptions(designs), BreedCanvas::designBounds().size(), columns,
                     windowFont(),
                     [&](int index) { return composer.compose(designs[std::size_t(index)]); });
}

int runBatch(const RenderRequest& request) {
    ExpectedBreed breed = givenBreed(request);
    // In a batch --breed is only a default, so a line's recipe may name another breed.
    breed.onlyDefault = true;
    std::vector<BatchLine> lines = readBatch(request.batch, breed);
    for (BatchLine& line : lines) {
        std::vector<Recipe> design{line.recipe};
        applyArguments(design, request);
        line.recipe = design.front();
    }
    // Entered after the batch file is read, so its path is taken from the starting directory.
    enterFolder(request.folder);
    RecipeComposer composer;
    int status = 0;
    for (const BatchLine& line : lines) {
        try {
            writePicture(enlarged(composer.compose(line.recipe), request.scale), line.target);
        } catch (const RenderFailure& failure) {
            // Like separate runs: one failed line does not stop the others.
            // Parts given on the line already name it; parts from a recipe name the recipe.
            const bool named = failure.message.startsWith(line.origin + u':');
            printError(named ? failure.message : located(line.origin, failure.message));
            // The worst status wins: a usage failure (2) outranks a file failure (1), and 0 means
            // every line succeeded.
            status = std::max(status, failure.exitStatus);
        }
    }
    return status;
}

} // namespace

int run(const RenderRequest& request) {
    // Help, version and list come before checkCombination, so other options beside them are not
    // checked.
    if (request.help) {
        printText(helpText());
        return 0;
    }
    if (request.version) {
        printText(versionText());
        return 0;
    }
    if (request.list) {
        printList(requireBreed(request.breed));
        return 0;
    }
    checkCombination(request);
    // --chart and --batch cannot both reach here, since checkCombination refuses --chart with any
    // design option.
    if (!request.batch.isEmpty())
        return runBatch(request);
    if (request.chart) {
        const PictureTarget target = pictureTarget(request.output);
        writePicture(enlarged(colourChartPicture(), request.scale), target);
        return 0;
    }

    // Settled before any recipe is read, so a bad extension fails first, and resolved before -C
    // changes the directory.
    const std::optional<PictureTarget> target =
        request.output.isEmpty() ? std::nullopt : std::optional(pictureTarget(request.output));
    const std::vector<Recipe> designs = requestedDesigns(request);
    // Without -o, nothing is rendered; the designs are only printed.
    if (target) {
        enterFolder(request.folder);
        writePicture(enlarged(renderedDesigns(designs, request), request.scale), *target);
    }
    // Printed after the picture is written, so a failed write prints no recipe.
    if (request.printRecipe)
        printText(printedRecipes(designs));
    return 0;
}

} // namespace furloom::render
