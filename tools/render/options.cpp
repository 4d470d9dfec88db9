/*
 * Holds the command-line options in one table, used both to parse arguments and to write the help
 * text. Rows must follow the Option enum order, because every lookup indexes the table by enum and
 * asks QCommandLineParser by the row's last name. Parsing fills a RenderRequest and turns each bad
 * value into a usage failure. helpText wraps each row's description to 79 columns under a
 * 26-column hanging indent and puts its example on a line of its own.
 */
#include "options.h"

#include "recipe.h"
#include "renderfailure.h"

#include <QCommandLineParser>

#include <algorithm>
#include <array>
#include <limits>

namespace furloom::render {

namespace {

// A single-letter name becomes a -x form and any longer one a --name form; the last name is the
// key used when reading values.
struct OptionRow {
    const char* names;     // separated by '|'
    const char* valueName; // nullptr for a switch
    const char* description;
    const char* example;
};

// OptionCount sizes the table and is not an option itself.
enum Option {
    Help,
    Version,
    Breed,
    Folder,
    Output,
    List,
    RecipeFile,
    PrintRecipe,
    Random,
    Lock,
    Count,
    Sheet,
    Vary,
    Columns,
    Chart,
    Batch,
    Scale,
    OptionCount
};

// clang-format off
constexpr std::array<OptionRow, OptionCount> Options = {{
    {"h|help", nullptr, "Print this help and exit.", "furloom-render --help"},
    {"version", nullptr, "Print the version and exit.", "furloom-render --version"},
    {"breed", "BREED", "The breed: %BREEDS%. May be left out when a recipe names it.",
     "--breed rb"},
    {"C|directory", "DIR", "Folder that holds bodyparts/ (default: the current folder). Files "
     "named on the command line are still taken from the current folder.",
     "-C ~/.local/share/furloom"},
    {"o|output", "FILE", "The picture to write; its extension chooses the format among those "
     "this Qt can write (bmp, png, jpg, ppm and others). A dash writes PNG to standard output.",
     "-o dane.png"},
    {"list", nullptr, "List the breed's part keys, their captions and codes.",
     "--breed dane --list"},
    {"recipe", "FILE", "Read the design from a recipe: breed=BREED on the first line, then one "
     "PARTKEY=CODE per line; blank lines and # comments allowed. A dash reads standard input. "
     "PARTKEY=CODE arguments override its lines. Several recipes make a --sheet.",
     "--recipe litter/brindle.recipe"},
    {"print-recipe", nullptr, "Write the recipe of what is rendered to standard output: every "
     "part, Choose for those at their default picture. Without -o nothing is rendered.",
     "--breed dane --random 7 --print-recipe"},
    {"random", "SEED", "Draw every part's code from its choice list; the same SEED (a whole "
     "number) gives the same design everywhere.", "--random 2024"},
    {"lock", "PARTKEY=CODE", "Keep this part at this code in random designs; the other parts "
     "are drawn as without it.", "--random 7 --lock eye=2"},
    {"count", "N", "With --random and --sheet: N designs from the one seed (1 to %TILES%).",
     "--random 7 --count 64 --sheet"},
    {"sheet", nullptr, "Put several designs into one picture, in a grid, each with a caption "
     "of the parts that differ from the first; each tile is the single render of its design.",
     "--sheet --recipe a.recipe --recipe b.recipe"},
    {"vary", "PARTKEY", "With --sheet: one tile for each code of this part's choice list, "
     "everything else as given.", "--sheet --vary head"},
    {"columns", "N", "Columns of the sheet (default: as square as possible).", "--columns 4"},
    {"chart", nullptr, "Render the colour chart instead of a breed: every fur and eye code "
     "under its swatch, as the chart page shows them.", "--chart -o chart.png"},
    {"batch", "FILE", "Render one picture per line of FILE in one process: OUTPUT RECIPE-FILE "
     "or OUTPUT [breed=BREED] [PARTKEY=CODE ...]; blank lines and # comments allowed.",
     "--breed dane --batch previews.txt"},
    {"scale", "N", "Enlarge the picture N times (1 to %SCALE%), every pixel a square of N by "
     "N; without it, the design size.", "--scale 2"},
}};
// clang-format on

QString expanded(const char* text) {
    // Fills the description placeholders with the breed list and the limits MostTiles and
    // LargestScale.
    QString result = QString::fromUtf8(text);
    result.replace(QStringLiteral("%BREEDS%"), validBreeds());
    result.replace(QStringLiteral("%TILES%"), QString::number(MostTiles));
    result.replace(QStringLiteral("%SCALE%"), QString::number(LargestScale));
    return result;
}

QStringList optionNames(const OptionRow& row) {
    return QString::fromLatin1(row.names).split(u'|');
}

// "C|directory" with value name DIR gives "-C, --directory DIR"; a switch gets no value name.
QString optionSynopsis(const OptionRow& row) {
    QStringList forms;
    for (const QString& name : optionNames(row))
        forms << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString synopsis = forms.join(QStringLiteral(", "));
    if (row.valueName)
        synopsis += u' ' + QString::fromLatin1(row.valueName);
    return synopsis;
}

// Fails on text that is not an int and on values outside lowest to highest. For example, --scale 0
// with lowest 1 is rejected, quoting '0'.
int wholeNumber(const QCommandLineParser& parser, Option option, int lowest, int highest) {
    const QString name = optionNames(Options[option]).constLast();
    const QString text = parser.value(name);
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < lowest || value > highest)
        failUsage(QStringLiteral("--%1 takes a whole number from %2 to %3, not '%4'")
                      .arg(name)
                      .arg(lowest)
                      .arg(highest)
                      .arg(text));
    return value;
}

} // namespace

RenderRequest parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Descriptions are left empty because helpText writes the help, not the parser.
    for (const OptionRow& row : Options) {
        if (row.valueName)
            parser.addOption(QCommandLineOption(optionNames(row), QString(),
                                                QString::fromLatin1(row.valueName)));
        else
            parser.addOption(QCommandLineOption(optionNames(row)));
    }
    // Unlike process, parse neither prints nor exits, so its errors go through failUsage like
    // every other usage fault. It takes arguments[0] as the program name.
    if (!parser.parse(arguments))
        failUsage(parser.errorText() + QStringLiteral(" (see furloom-render --help)"));
    // For example, Folder is looked up as "directory", the last name of its row.
    const auto isSet = [&](Option option) {
        return parser.isSet(optionNames(Options[option]).constLast());
    };
    const auto value = [&](Option option) {
        return parser.value(optionNames(Options[option]).constLast());
    };
    const auto values = [&](Option option) {
        return parser.values(optionNames(Options[option]).constLast());
    };

    RenderRequest request;
    request.help = isSet(Help);
    request.version = isSet(Version);
    request.list = isSet(List);
    request.breed = value(Breed);
    request.folder = value(Folder);
    request.output = value(Output);
    request.recipes = values(RecipeFile);
    request.printRecipe = isSet(PrintRecipe);
    // The seed accepts, in base 10, any value an unsigned 64-bit integer holds, including 0.
    if (isSet(Random)) {
        bool ok = false;
        request.seed = value(Random).toULongLong(&ok, 10);
        if (!ok)
            failUsage(QStringLiteral("--random takes a whole number from 0 to %1, not '%2'")
                          .arg(std::numeric_limits<std::uint64_t>::max())
                          .arg(value(Random)));
    }
    request.locks = values(Lock);
    // count, columns and scale are set only when given, so an option left out keeps
    // RenderRequest's default.
    if (isSet(Count))
        request.count = wholeNumber(parser, Count, 1, MostTiles);
    request.sheet = isSet(Sheet);
    request.vary = value(Vary);
    if (isSet(Columns))
        request.columns = wholeNumber(parser, Columns, 1, MostTiles);
    request.chart = isSet(Chart);
    request.batch = value(Batch);
    if (isSet(Scale))
        request.scale = wholeNumber(parser, Scale, 1, LargestScale);
    // The positional arguments are the PARTKEY=CODE words.
    request.parts = parser.positionalArguments();
    return request;
}

QString helpText() {
    constexpr qsizetype Indent = 26;
    constexpr qsizetype Width = 79;
    QString text = QStringLiteral(
        "Usage: furloom-render --breed BREED [OPTIONS] [PARTKEY=CODE ...] -o FILE\n"
        "Composes a Furloom preview from body-part files, exactly as the window shows it.\n"
        "PARTKEY=CODE loads that part in that colour, as picking CODE in its selector does;\n"
        "the other parts keep their default pictures.\n"
        "\nOptions:\n");
    for (const OptionRow& row : Options) {
        // The synopsis is padded to column 26, with at least two spaces when it runs longer: "
        // -C, --directory DIR" is 21 characters and gets 5.
        QString line = QStringLiteral("  ") + optionSynopsis(row);
        line += QString(std::max<qsizetype>(2, Indent - line.size()), u' ');
        const QStringList words = (expanded(row.description) + QStringLiteral(" Example: ") +
                                   QString::fromUtf8(row.example))
                                      .split(u' ');
        bool first = true;
        bool inExample = false;
        for (const QString& word : words) {
            // Examples stand on a line of their own, whole, so that they can be copied.
            const bool startsExample = word == QLatin1String("Example:");
            inExample = inExample || startsExample;
            // Outside an example, a word moves to a new line when it would pass column 79.
            // "Example:" always starts a new line, and after it no break happens, so a long
            // example may run past 79.
            const bool breakHere =
                startsExample || (!inExample && line.size() + word.size() + 1 > Width);
            // Continuation lines start with 26 spaces, and the first word follows the padding with
            // no extra space.
            if (!first && breakHere) {
                text += line + u'\n';
                line = QString(Indent, u' ');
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
    // FURLOOM_VERSION must be a string literal defined by the build, since QStringLiteral needs a
    // literal.
    return QStringLiteral("furloom-render %1\n").arg(QStringLiteral(FURLOOM_VERSION));
}

} // namespace furloom::render
