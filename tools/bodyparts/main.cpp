// Writes the sample body-part files into OUTDIR/bodyparts, one for every code that a selector
// offers, so that every pick in the window finds its file.
//
// Usage: furloom-make-bodyparts OUTDIR

#include "bodyparts.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fputs("usage: furloom-make-bodyparts OUTDIR\n", stderr);
        return 2;
    }
    try {
        (void)furloom::bodyparts::writeBodyParts(args[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "furloom-make-bodyparts: %s\n", error.what());
        return 1;
    }
    return 0;
}
