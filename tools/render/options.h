#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace furloom::render {

// What the command line asks for, with its numbers read, before anything is checked against
// the catalog or the disk.
struct RenderRequest {
    bool help = false;
    bool version = false;
    bool list = false;
    QString breed;
    QString folder;
    QString output;
    QStringList recipes;
    bool printRecipe = false;
    std::optional<std::uint64_t> seed;
    QStringList locks; // PARTKEY=CODE
    int count = 0;     // 0: not given
    bool sheet = false;
    QString vary;
    int columns = 0; // 0: as square as possible
    bool chart = false;
    QString batch;
    int scale = 1;
    QStringList parts; // PARTKEY=CODE, in the order given
};

inline constexpr int MostTiles = 256;
inline constexpr int LargestScale = 16;

// Throws a usage failure for an unknown option, a missing option value or a number out of
// its range.
[[nodiscard]] RenderRequest parseCommandLine(const QStringList& arguments);

// Every option with its meaning and one example.
[[nodiscard]] QString helpText();
[[nodiscard]] QString versionText();

} // namespace furloom::render
