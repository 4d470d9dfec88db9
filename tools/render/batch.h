#pragma once

#include "picturewriter.h"
#include "recipe.h"
#include "recipefile.h"

#include <vector>

// A batch file: one picture per line, "OUTPUT RECIPE-FILE" or "OUTPUT [breed=BREED]
// [PARTKEY=CODE ...]"; blank lines and lines starting with "#" are skipped. Names are taken
// as on the command line, from the current folder.
namespace furloom::render {

struct BatchLine {
    QString origin; // "FILE:LINE"
    PictureTarget target;
    Recipe recipe;
};

// Reads and checks the whole file, and every recipe it names, before anything is rendered.
// breed serves the lines and recipes that name none.
// Throws a usage failure naming the line (or the recipe's line) of the first fault.
[[nodiscard]] std::vector<BatchLine> readBatch(const QString& path, const ExpectedBreed& breed);

} // namespace furloom::render
