// Draws the default picture of every layer slot and the program icon, and writes them into the
// source tree: composer/core/defaultart/<slot>.bmp and app/icon/furloom.{bmp,ico,png}. The
// output depends on nothing but this code and the catalog, so running it twice gives the same
// bytes.
//
// Usage: furloom-make-default-art SOURCE_DIR [--preview DIR]

#include "ansitext.h"
#include "artkit.h"
#include "bmpwriter.h"
#include "catalog.h"
#include "greatdane.h"
#include "programicon.h"
#include "russianblue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

using namespace furloom;

// Fails when the file cannot be opened or when fewer bytes are written than given, so a short
// write is an error rather than a truncated picture. The message names the path.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The rules every default picture keeps; a drawing that breaks one is a bug in this tool.
void checkPicture(const catalog::CanvasItem& item, const QImage& picture) {
    const std::string name(item.name);
    if (picture.width() != item.defaultPicture.width ||
        picture.height() != item.defaultPicture.height)
        throw std::logic_error(name + ": wrong size");
    // pixel() returns ARGB, so this asks for exactly opaque white. With y counted from the top,
    // height - 1 is the last row.
    if (picture.pixel(0, picture.height() - 1) != 0xffffffff)
        throw std::logic_error(name + ": bottom-left pixel is not white");
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            // Only exact opaque white counts as background. Every other pixel counts as drawn and
            // must stay clearly off white: (240, 240, 240) is rejected, while (234, 255, 255)
            // passes because one channel is under 235.
            if (c == 0xffffffff)
                continue;
            ++drawn;
            if (qRed(c) >= 235 && qGreen(c) >= 235 && qBlue(c) >= 235)
                throw std::logic_error(name + ": near-white colour");
        }
    if (drawn == 0)
        throw std::logic_error(name + ": blank");
}

// Page index 0 gets the Great Dane and any other page gets the Russian Blue. The std::less<>
// comparator lets find look up item.name without first converting it to a std::string.
std::map<std::string, QImage, std::less<>> drawPage(const catalog::BreedPage& page) {
    const std::vector<art::Part> parts =
        page.pageIndex == 0 ? art::greatDaneParts() : art::russianBlueParts();
    return art::renderParts(page, parts);
}

void writeDefaultArt(const QDir& source, const QString& previewDir) {
    const QString folder = source.filePath(QStringLiteral("composer/core/defaultart"));
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create " + folder.toStdString());
    // Each page is drawn once, and its pictures serve both the BMP files and the preview. Only
    // items of kind LayerSlot get a file, and a slot with no drawn picture is a logic error rather
    // than a skipped file.
    for (const catalog::BreedPage& page : catalog::BreedPages) {
        const auto pictures = drawPage(page);
        for (const catalog::CanvasItem& item : page.items) {
            if (item.kind != catalog::ItemKind::LayerSlot)
                continue;
            const auto found = pictures.find(item.name);
            if (found == pictures.end())
                throw std::logic_error("no art for " + std::string(item.name));
            checkPicture(item, found->second);
            // An item asking for 8 bits per pixel gets a palette BMP; any other value gets 24-bit
            // RGB.
            const BmpForm form = item.defaultBitsPerPixel == 8 ? BmpForm::Palette8 : BmpForm::Rgb24;
            writeFile(QDir(folder).filePath(fromLatin1(item.name) + QStringLiteral(".bmp")),
                      encodeBmp(found->second, form));
        }
        if (!previewDir.isEmpty()) {
            const QString name =
                QStringLiteral("art-preview-%1.png").arg(fromLatin1(page.breedPrefix));
            if (!art::composePreview(page, pictures).save(QDir(previewDir).filePath(name), "PNG"))
                throw std::runtime_error("cannot write the preview " + name.toStdString());
        }
    }
}

// The one drawing is written three ways: a palette BMP with transparent pixels turned white, an
// icon file carrying the transparency as a mask, and a PNG that keeps the alpha channel.
void writeIcon(const QDir& source) {
    const QString folder = source.filePath(QStringLiteral("app/icon"));
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create " + folder.toStdString());
    const QImage icon = art::drawProgramIcon();
    const QDir dir(folder);
    writeFile(dir.filePath(QStringLiteral("furloom.bmp")),
              encodeBmp(art::iconOverWhite(icon), BmpForm::Palette8));
    writeFile(dir.filePath(QStringLiteral("furloom.ico")), art::encodeIco(icon));
    if (!icon.save(dir.filePath(QStringLiteral("furloom.png")), "PNG"))
        throw std::runtime_error("cannot write furloom.png");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    QString previewDir;
    QStringList positional;
    // --preview takes the next argument as its folder. A trailing --preview with nothing after it
    // counts as a positional argument, so "SRC --preview" leaves two positionals and gets the
    // usage message.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--preview") && i + 1 < args.size())
            previewDir = args[++i];
        else
            positional << args[i];
    }
    if (positional.size() != 1) {
        std::fputs("usage: furloom-make-default-art SOURCE_DIR [--preview DIR]\n", stderr);
        return 2;
    }
    // The exit status is 2 for bad usage, 1 when any step throws and 0 on success. Slot art is
    // written before the icon, so a failure there means writeIcon never runs.
    try {
        const QDir source(positional[0]);
        writeDefaultArt(source, previewDir);
        writeIcon(source);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "furloom-make-default-art: %s\n", error.what());
        return 1;
    }
    return 0;
}
