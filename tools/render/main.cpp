// furloom-render: composes a breed's canvas with chosen parts, exactly as the window shows it,
// and writes it to a PNG or BMP file. The window itself saves nothing.
#include "ansitext.h"
#include "bmpwriter.h"
#include "breedcanvas.h"
#include "catalog.h"
#include "errors.h"
#include "fullstop.h"
#include "loadpipeline.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>
#include <optional>

using namespace furloom;

namespace {

void fail(const QString& message) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

const catalog::BreedPage* breedNamed(const QString& prefix) {
    for (const catalog::BreedPage& page : catalog::BreedPages)
        if (fromAnsi(page.breedPrefix) == prefix)
            return &page;
    return nullptr;
}

QString validBreeds() {
    QStringList names;
    for (const catalog::BreedPage& page : catalog::BreedPages)
        names << fromAnsi(page.breedPrefix) + QStringLiteral(" (") + fromAnsi(page.tabCaption) +
                     u')';
    return names.join(QStringLiteral(", "));
}

QString validKeys(const catalog::BreedPage& page) {
    QStringList keys;
    for (const catalog::SelectorRow& row : page.selectors)
        keys << fromAnsi(row.partKey);
    return keys.join(QStringLiteral(", "));
}

const catalog::SelectorRow* selectorForKey(const catalog::BreedPage& page, const QString& key) {
    for (const catalog::SelectorRow& row : page.selectors)
        if (fromAnsi(row.partKey) == key)
            return &row;
    return nullptr;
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

QByteArray encoded(const QImage& image, const QString& outputPath) {
    if (outputPath.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
        return encodeBmp(image, BmpForm::Rgb24);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    // Rendering needs fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("furloom-render"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Composes a Furloom preview from body-part files and writes it to a "
                       "PNG file (or a BMP file when the output name ends in .bmp)."));
    parser.addHelpOption();
    const QCommandLineOption breedOption(QStringLiteral("breed"),
                                         QStringLiteral("The breed: %1.").arg(validBreeds()),
                                         QStringLiteral("breed"));
    const QCommandLineOption folderOption(
        QStringList{QStringLiteral("C"), QStringLiteral("directory")},
        QStringLiteral("Folder that holds bodyparts/ (default: the current folder)."),
        QStringLiteral("dir"));
    const QCommandLineOption outputOption(
        QStringList{QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("The picture file to write."), QStringLiteral("file"));
    const QCommandLineOption listOption(
        QStringLiteral("list"), QStringLiteral("List the breed's part keys and their codes."));
    parser.addOptions({breedOption, folderOption, outputOption, listOption});
    parser.addPositionalArgument(QStringLiteral("parts"),
                                 QStringLiteral("Chosen parts as PARTKEY=CODE, e.g. ankle=15."),
                                 QStringLiteral("[PARTKEY=CODE ...]"));
    parser.process(application);

    const catalog::BreedPage* page = breedNamed(parser.value(breedOption));
    if (!page) {
        fail(QStringLiteral("furloom-render: --breed must be one of: %1").arg(validBreeds()));
        return 2;
    }
    if (parser.isSet(listOption)) {
        printList(*page);
        return 0;
    }
    if (!parser.isSet(outputOption)) {
        fail(QStringLiteral("furloom-render: -o OUT.png is required"));
        return 2;
    }

    std::vector<std::pair<const catalog::SelectorRow*, QString>> choices;
    for (const QString& argument : parser.positionalArguments()) {
        const qsizetype equals = argument.indexOf(u'=');
        const QString key = equals < 0 ? argument : argument.left(equals);
        const catalog::SelectorRow* row = selectorForKey(*page, key);
        if (equals < 0 || !row) {
            fail(QStringLiteral("furloom-render: unknown part '%1' for %2; valid part keys: %3")
                     .arg(argument, fromAnsi(page->breedPrefix), validKeys(*page)));
            return 2;
        }
        choices.emplace_back(row, argument.mid(equals + 1));
    }

    const QString outputPath = QDir::current().absoluteFilePath(parser.value(outputOption));
    if (parser.isSet(folderOption) && !QDir::setCurrent(parser.value(folderOption))) {
        fail(QStringLiteral("furloom-render: cannot enter the folder %1")
                 .arg(parser.value(folderOption)));
        return 1;
    }

    BreedCanvas canvas(*page);
    LoadPipeline pipeline;
    pipeline.setUp();
    try {
        for (const auto& [row, code] : choices) {
            pipeline.PartKey = fromAnsi(row->partKey);
            pipeline.ChoiceText = code;
            pipeline.LoadPartPicture(page->pageIndex);
            canvas.SetLayerPicture(row->slot, pipeline.ScratchPicture);
        }
    } catch (const FurloomError& error) {
        fail(withFullStop(error.message()));
        return 1;
    }

    // Written to a temporary file and renamed at the end: never a half-written picture.
    QSaveFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly) ||
        output.write(encoded(canvas.composeAll(), outputPath)) < 0 || !output.commit()) {
        fail(QStringLiteral("furloom-render: cannot write %1: %2")
                 .arg(outputPath, output.errorString()));
        return 1;
    }
    return 0;
}
