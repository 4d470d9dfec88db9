#include "renderrun.h"

#include "ansitext.h"
#include "composition.h"
#include "picturewriter.h"
#include "recipe.h"
#include "renderfailure.h"

#include <QDir>

#include <cstdio>

namespace furloom::render {

namespace {

void printText(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
}

void printList(const catalog::BreedPage& page) {
    for (const catalog::SelectorRow& row : page.selectors) {
        QStringList choices;
        for (std::string_view code : catalog::codes(row.choices))
            choices << fromAnsi(code);
        std::printf("%-12s %-12s %s\n", row.partKey.data(), qPrintable(fromAnsi(row.labelCaption)),
                    qPrintable(choices.join(u' ')));
    }
}

void enterFolder(const QString& folder) {
    if (!folder.isEmpty() && !QDir::setCurrent(folder))
        fail(QStringLiteral("cannot enter the folder %1").arg(folder));
}

} // namespace

void run(const RenderRequest& request) {
    if (request.help) {
        printText(helpText());
        return;
    }
    if (request.version) {
        printText(versionText());
        return;
    }
    const catalog::BreedPage& page = requireBreed(request.breed);
    if (request.list) {
        printList(page);
        return;
    }
    if (request.output.isEmpty())
        failUsage(QStringLiteral("-o FILE is required (- for standard output)"));

    Recipe recipe(page);
    for (const QString& part : request.parts)
        assignPart(recipe, part);
    const PictureTarget target = pictureTarget(request.output);

    enterFolder(request.folder);
    RecipeComposer composer;
    writePicture(composer.compose(recipe), target);
}

} // namespace furloom::render
