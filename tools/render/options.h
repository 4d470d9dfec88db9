#pragma once

#include <QString>
#include <QStringList>

namespace furloom::render {

// What the command line asks for, before anything is checked against the catalog or the disk.
struct RenderRequest {
    bool help = false;
    bool version = false;
    bool list = false;
    QString breed;
    QString folder;
    QString output;
    QStringList parts; // PARTKEY=CODE, in the order given
};

// Throws a usage failure for an unknown option or a missing option value.
[[nodiscard]] RenderRequest parseCommandLine(const QStringList& arguments);

// Every option with its meaning and one example.
[[nodiscard]] QString helpText();
[[nodiscard]] QString versionText();

} // namespace furloom::render
