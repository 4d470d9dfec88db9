// Writes the sample body-part files into DIR/bodyparts, one for every code that a selector
// offers, so that every pick in the window finds its file. Files that are there already are
// kept.
//
// Usage: furloom-make-bodyparts DIR

#include "bodyparts.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>
#include <exception>

namespace {

constexpr const char* Usage = "usage: furloom-make-bodyparts DIR\n";

constexpr const char* Help =
    "usage: furloom-make-bodyparts DIR\n"
    "\n"
    "Writes the sample body-part pictures of Furloom into DIR/bodyparts/, creating the\n"
    "folders: one Windows bitmap for every colour code of every body part, each the part's\n"
    "default picture in its code's colour. Files that are there already are kept.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "Example: furloom-make-bodyparts ~/.local/share/furloom\n";

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args == QStringList{QStringLiteral("--help")} ||
        args == QStringList{QStringLiteral("-h")}) {
        std::fputs(Help, stdout);
        return 0;
    }
    if (args == QStringList{QStringLiteral("--version")}) {
        std::printf("furloom-make-bodyparts %s\n", FURLOOM_VERSION);
        return 0;
    }
    // A name that looks like an option is a mistyped one far more often than a folder.
    if (args.size() != 1 || args[0].isEmpty() || args[0].startsWith(u'-')) {
        std::fputs(Usage, stderr);
        return 2;
    }
    try {
        const auto count = furloom::bodyparts::writeBodyParts(args[0]);
        if (count.kept > 0)
            std::fprintf(stderr,
                         "furloom-make-bodyparts: kept %d files that were in %s already, "
                         "wrote %d\n",
                         count.kept,
                         qPrintable(QDir(args[0]).filePath(QStringLiteral("bodyparts"))),
                         count.written);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "furloom-make-bodyparts: %s\n", error.what());
        return 1;
    }
    return 0;
}
