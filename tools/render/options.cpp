#include "options.h"

#include "recipe.h"
#include "renderfailure.h"

#include <QCommandLineParser>

#include <algorithm>
#include <array>

namespace furloom::render {

namespace {

struct OptionRow {
    const char* names;     // separated by '|'
    const char* valueName; // nullptr for a switch
    const char* description;
    const char* example;
};

enum Option { Help, Version, Breed, Folder, Output, List, OptionCount };

// clang-format off
constexpr std::array<OptionRow, OptionCount> Options = {{
    {"h|help", nullptr, "Print this help and exit.", "furloom-render --help"},
    {"version", nullptr, "Print the version and exit.", "furloom-render --version"},
    {"breed", "BREED", "The breed: %BREEDS%.", "--breed rb"},
    {"C|directory", "DIR", "Folder that holds bodyparts/ (default: the current folder).",
     "-C ~/.local/share/furloom"},
    {"o|output", "FILE", "The picture to write; its extension chooses the format. A dash "
     "writes PNG to standard output.", "-o dane.png"},
    {"list", nullptr, "List the breed's part keys, their captions and codes.",
     "--breed dane --list"},
}};
// clang-format on

QString expanded(const char* text) {
    QString result = QString::fromUtf8(text);
    result.replace(QStringLiteral("%BREEDS%"), validBreeds());
    return result;
}

QCommandLineOption commandLineOption(const OptionRow& row) {
    const QStringList names = QString::fromLatin1(row.names).split(u'|');
    if (!row.valueName)
        return QCommandLineOption(names);
    return QCommandLineOption(names, QString(), QString::fromLatin1(row.valueName));
}

QString optionSynopsis(const OptionRow& row) {
    QStringList forms;
    for (const QString& name : QString::fromLatin1(row.names).split(u'|'))
        forms << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString synopsis = forms.join(QStringLiteral(", "));
    if (row.valueName)
        synopsis += u' ' + QString::fromLatin1(row.valueName);
    return synopsis;
}

} // namespace

RenderRequest parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    std::array<QCommandLineOption, OptionCount> options = {
        commandLineOption(Options[Help]),   commandLineOption(Options[Version]),
        commandLineOption(Options[Breed]),  commandLineOption(Options[Folder]),
        commandLineOption(Options[Output]), commandLineOption(Options[List]),
    };
    for (const QCommandLineOption& option : options)
        parser.addOption(option);
    if (!parser.parse(arguments))
        failUsage(parser.errorText() + QStringLiteral(" (see furloom-render --help)"));

    RenderRequest request;
    request.help = parser.isSet(options[Help]);
    request.version = parser.isSet(options[Version]);
    request.list = parser.isSet(options[List]);
    request.breed = parser.value(options[Breed]);
    request.folder = parser.value(options[Folder]);
    request.output = parser.value(options[Output]);
    request.parts = parser.positionalArguments();
    return request;
}

QString helpText() {
    constexpr qsizetype Indent = 26;
    constexpr qsizetype Width = 79;
    QString text = QStringLiteral(
        "Usage: furloom-render --breed BREED [OPTIONS] [PARTKEY=CODE ...] -o FILE\n"
        "Composes a Furloom preview from body-part files, exactly as the window shows it.\n"
        "PARTKEY=CODE loads that part in that colour, as picking CODE in its selector does.\n"
        "\nOptions:\n");
    for (const OptionRow& row : Options) {
        QString line = QStringLiteral("  ") + optionSynopsis(row);
        line += QString(std::max<qsizetype>(2, Indent - line.size()), u' ');
        const QStringList words = (expanded(row.description) + QStringLiteral(" Example: ") +
                                   QString::fromUtf8(row.example))
                                      .split(u' ');
        qsizetype lineStart = 0;
        bool first = true;
        for (const QString& word : words) {
            // Examples start their own line, so that they can be copied whole.
            const bool breakHere = word == QLatin1String("Example:") ||
                                   line.size() - lineStart + word.size() + 1 > Width;
            if (!first && breakHere) {
                text += line + u'\n';
                line = QString(Indent, u' ');
                lineStart = 0;
            } else if (!first) {
                line += u' ';
            }
            line += word;
            first = false;
        }
        text += line + u'\n';
    }
    return text;
}

QString versionText() {
    return QStringLiteral("furloom-render %1\n").arg(QStringLiteral(FURLOOM_VERSION));
}

} // namespace furloom::render
