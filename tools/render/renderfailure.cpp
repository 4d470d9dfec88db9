/*
 * Prints failure messages on standard error, one prefixed line per non-empty message line.
 */
#include "renderfailure.h"

#include <QStringList>

#include <cstdio>

namespace furloom::render {

void printError(const QString& message) {
    for (const QString& line : message.split(u'\n', Qt::SkipEmptyParts))
        std::fprintf(stderr, "furloom-render: %s\n", line.toLocal8Bit().constData());
}

} // namespace furloom::render
