// furloom-render as scripts use it: the program started as a process in a folder with the
// sample body parts, its exit status, standard output, standard error and files compared.
#include "bodyparts.h"
#include "sheet.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace furloom;
using namespace furloom::render;

namespace {

// Size every single render must have at scale 1, and the tile size sheets are cut back into.
const QSize TileSize(393, 409);

// Result of one run; exitCode stays -1 when the program does not start or does not finish in time,
// because render then returns an empty Run.
struct Run {
    int exitCode = -1;
    QByteArray output;
    QString errors;
};

} // namespace

class tst_RenderCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void commandLineCases_data();
    void commandLineCases();
    void standardOutputHoldsThePicture();
    void helpShowsEveryOptionWithAnExample();
    void printedRecipeRendersTheSamePicture_data();
    void printedRecipeRendersTheSamePicture();
    void lockedPartKeepsItsCode();
    void varyTilesEqualTheirSingleRenders_data();
    void varyTilesEqualTheirSingleRenders();
    void countTilesEqualTheirRecipes();
    void recipeSheetTilesEqualTheirRecipes();
    void batchWritesWhatSeparateRunsWrite();
    void batchGoesOnAfterAFailedLine();
    void recipeErrorsNameFileAndLine_data();
    void recipeErrorsNameFileAndLine();
    void scaleRepeatsEveryPixel();

private:
    // Runs the program in the test's folder with the given arguments, writing input to its
    // standard input.
    Run render(const QStringList& arguments, const QByteArray& input = {}) const;
    [[nodiscard]] QImage picture(const QString& name) const;
    [[nodiscard]] bool writeFile(const QString& name, const QByteArray& bytes) const;
    // The tiles of a sheet file, found by its layout; count tiles in columns.
    [[nodiscard]] std::vector<QImage> tilesOf(const QString& name, int count, int columns) const;
    [[nodiscard]] QStringList filesHere() const;

    // Written once for the whole test case; folder is replaced before each test.
    QTemporaryDir parts;
    std::unique_ptr<QTemporaryDir> folder;
};

void tst_RenderCli::initTestCase() {
    QVERIFY(parts.isValid());
    // The written file count is checked so a change in the sample body parts is noticed before any
    // render depends on it.
    QCOMPARE(bodyparts::writeBodyParts(parts.path()).written, 639);
}

void tst_RenderCli::init() {
    // Each test writes into a fresh folder; the body parts are reached through -C.
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

Run tst_RenderCli::render(const QStringList& arguments, const QByteArray& input) const {
    QProcess process;
    // As a user's shell without a desktop session: no runtime folder, no platform chosen.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder->path());
    // FURLOOM_RENDER names the program started for every run.
    process.start(QStringLiteral(FURLOOM_RENDER), arguments);
    if (!process.waitForStarted())
        return {};
    // The write channel is closed after the input so a program reading standard input, as with
    // --recipe -, sees its end instead of waiting until the timeout.
    process.write(input);
    process.closeWriteChannel();
    // Waits at most 60 seconds, in milliseconds.
    if (!process.waitForFinished(60000))
        return {};
    // Standard output is kept as raw bytes because it may hold a picture; standard error is
    // decoded as UTF-8.
    return {process.exitCode(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

QImage tst_RenderCli::picture(const QString& name) const {
    // Converting to RGB32 lets pictures loaded from PNG, BMP or JPEG compare with ==; a file that
    // cannot be read gives a null image.
    return QImage(folder->filePath(name)).convertToFormat(QImage::Format_RGB32);
}

bool tst_RenderCli::writeFile(const QString& name, const QByteArray& bytes) const {
    QFile file(folder->filePath(name));
    // Succeeds only if the file opens and every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

std::vector<QImage> tst_RenderCli::tilesOf(const QString& name, int count, int columns) const {
    const QImage sheet = picture(name);
    // The caption height is what the sheet's height leaves after tiles, gaps and margins.
    const int rows = (count + columns - 1) / columns;
    // The sheet height is 2 * Margin + rows * (tile + CaptionGap + caption) + (rows - 1) * Gap;
    // adding Gap and dividing by rows leaves tile + CaptionGap + caption + Gap per row, from which
    // the caption height follows. Five tiles in three columns make (5 + 2) / 3 = 2 rows.
    const int captionHeight = (sheet.height() - 2 * SheetLayout::Margin + SheetLayout::Gap) / rows -
                              TileSize.height() - SheetLayout::CaptionGap - SheetLayout::Gap;
    const SheetLayout layout(count, columns, TileSize, captionHeight);
    // A rebuilt layout that does not match the picture means the counts are wrong, so no tiles are
    // cut and the caller's count check fails.
    if (layout.size() != sheet.size())
        return {};
    std::vector<QImage> tiles;
    for (int i = 0; i < count; ++i)
        tiles.push_back(sheet.copy(layout.tileRect(i)));
    return tiles;
}

QStringList tst_RenderCli::filesHere() const {
    // Only files are listed, in QDir's default order; tests compare against lists written in name
    // order.
    return QDir(folder->path()).entryList(QDir::Files);
}

void tst_RenderCli::commandLineCases_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("outputStart"); // of standard output
    QTest::addColumn<QString>("error");          // the first line of standard error
    QTest::addColumn<QString>("written");        // the one file made, or none
    // The long --directory= form is used here, while other tests use -C.
    const QString fromParts = QStringLiteral("--directory=") + parts.path();

    QTest::newRow("part key without code")
        << QStringList{"--breed", "dane", "ankle", "-o", "x.png"} << 2 << QByteArray()
        << "furloom-render: 'ankle' is missing =CODE, for example ankle=15"
        << "";
    QTest::newRow("unknown part key")
        << QStringList{"--breed", "dane", "tail1-3=15", "-o", "x.png"} << 2 << QByteArray()
        << "furloom-render: unknown part 'tail1-3' for dane; valid part keys: ankle, "
        << "";
    QTest::newRow("format Qt cannot write")
        << QStringList{"--breed", "dane", "-o", "x.gif"} << 2 << QByteArray()
        << "furloom-render: cannot write 'x.gif': the file name must end in one of .bmp, "
        << "";
    QTest::newRow("no extension") << QStringList{"--breed", "dane", "-o", "x"} << 2 << QByteArray()
                                  << "furloom-render: cannot write 'x'"
                                  << "";
    // ankle=99 alone would fail later with status 1; status 2 about the extension shows the output
    // name is checked before any part file is read.
    QTest::newRow("format refused before the parts are read")
        << QStringList{"--breed", "dane", "ankle=99", "-o", "x.gif"} << 2 << QByteArray()
        << "furloom-render: cannot write 'x.gif'"
        << "";
    // Failures while rendering exit with 1, usage faults with 2.
    QTest::newRow("missing part file")
        << QStringList{"--breed", "dane", "ankle=99", "-o", "x.png"} << 1 << QByteArray()
        << "furloom-render: Datei bodyparts\\dane_ankle99.bmp kann nicht geöffnet werden."
        << "";
    QTest::newRow("unknown option")
        << QStringList{"--breed", "dane", "--colour", "-o", "x.png"} << 2 << QByteArray()
        << "furloom-render: Unknown option 'colour'."
        << "";
    QTest::newRow("unknown breed")
        << QStringList{"--breed", "pug", "-o", "x.png"} << 2 << QByteArray()
        << "furloom-render: --breed must be one of: dane (Great "
           "Dane), rb (Russian Blue)"
        << "";
    QTest::newRow("no output") << QStringList{"--breed", "rb"} << 2 << QByteArray()
                               << "furloom-render: -o FILE is required"
                               << "";
    QTest::newRow("scale out of range")
        << QStringList{"--breed", "rb", "--scale", "0", "-o", "x.png"} << 2 << QByteArray()
        << "furloom-render: --scale takes a whole number from 1 to 16, not '0'"
        << "";
    QTest::newRow("seed not a number")
        << QStringList{"--breed", "rb", "--random", "x7", "-o", "x.png"} << 2 << QByteArray()
        << "furloom-render: --random takes a whole number"
        << "";
    QTest::newRow("count without sheet")
        << QStringList{"--breed", "rb", "--random", "7", "--count", "4", "-o", "x.png"} << 2
        << QByteArray() << "furloom-render: --count needs --random SEED and --sheet"
        << "";
    QTest::newRow("two writers of standard output")
        << QStringList{"--breed", "rb", "--print-recipe", "-o", "-"} << 2 << QByteArray()
        << "furloom-render: --print-recipe and -o - would both write"
        << "";
    // An output folder that does not exist is a failure at write time, status 1, not a usage
    // fault.
    QTest::newRow("output folder missing") << QStringList{"--breed", "dane", "-o", "missing/x.png"}
                                           << 1 << QByteArray() << "furloom-render: cannot write "
                                           << "";
    QTest::newRow("missing recipe file")
        << QStringList{"--recipe", "none.recipe", "-o", "x.png"} << 1 << QByteArray()
        << "furloom-render: cannot read the recipe none.recipe"
        << "";
    QTest::newRow("version") << QStringList{"--version"} << 0
                             << QByteArray("furloom-render 1.0.0\n") << ""
                             << "";
    QTest::newRow("list") << QStringList{"--breed", "rb", "--list"} << 0
                          << QByteArray("ankle        Ankle        15 25 35") << ""
                          << "";
    QTest::newRow("png") << QStringList{"--breed", "dane", fromParts, "head=100", "-o", "x.png"}
                         << 0 << QByteArray() << ""
                         << "x.png";
    QTest::newRow("jpeg") << QStringList{"--breed", "dane", fromParts, "head=100", "-o", "x.jpg"}
                          << 0 << QByteArray() << ""
                          << "x.jpg";
    QTest::newRow("portable pixmap, upper case")
        << QStringList{"--breed", "rb", "-o", "x.PPM"} << 0 << QByteArray() << ""
        << "x.PPM";
    // The printed recipe starts with the breed line and lists parts left at their default as
    // Choose; no file is written.
    QTest::newRow("print recipe only")
        << QStringList{"--breed", "dane", "ankle=15", "--print-recipe"} << 0
        << QByteArray("breed=dane\nankle=15\neyebrow=Choose\n") << ""
        << "";
}

void tst_RenderCli::commandLineCases() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, outputStart);
    QFETCH(QString, error);
    QFETCH(QString, written);
    const Run run = render(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // Standard output is matched by prefix; when no prefix is expected it must be empty
    // altogether.
    QVERIFY2(run.output.startsWith(outputStart), run.output.left(200).constData());
    if (outputStart.isEmpty())
        QCOMPARE(run.output, QByteArray());
    if (error.isEmpty()) {
        QCOMPARE(run.errors, QString());
    } else {
        QVERIFY2(run.errors.startsWith(error), qPrintable(run.errors));
        // Every line of standard error, not just the first, carries the program's name.
        for (const QString& line : run.errors.split(u'\n', Qt::SkipEmptyParts))
            QVERIFY2(line.startsWith(QStringLiteral("furloom-render: ")), qPrintable(line));
    }
    // The folder must hold exactly the one expected file, or nothing.
    QCOMPARE(filesHere(), written.isEmpty() ? QStringList() : QStringList{written});
    if (written.isEmpty())
        return;
    // The format follows the extension, whatever its case.
    QFile file(folder->filePath(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray start = file.read(8);
    // The extension is lowercased, so x.PPM is checked as a portable pixmap.
    const QString extension = QFileInfo(written).suffix().toLower();
    if (extension == QLatin1String("png"))
        QVERIFY(start.startsWith("\x89PNG"));
    else if (extension == QLatin1String("jpg"))
        QVERIFY(start.startsWith("\xff\xd8\xff"));
    else if (extension == QLatin1String("ppm"))
        QVERIFY(start.startsWith("P6"));
    // A single render at default scale has the tile size.
    QCOMPARE(picture(written).size(), TileSize);
}

void tst_RenderCli::standardOutputHoldsThePicture() {
    const QStringList design{"--breed", "dane", "-C", parts.path(), "head=100", "eye=2"};
    const Run toFile = render(design + QStringList{"-o", "file.png"});
    // The same design sent to standard output must produce byte for byte the file written with -o,
    // and leave no file behind.
    const Run toOutput = render(design + QStringList{"-o", "-"});
    QCOMPARE(toFile.exitCode, 0);
    QCOMPARE(toOutput.exitCode, 0);
    QCOMPARE(toOutput.errors, QString());
    QCOMPARE(filesHere(), QStringList{"file.png"});
    QFile file(folder->filePath(QStringLiteral("file.png")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(toOutput.output, file.readAll());
}

void tst_RenderCli::helpShowsEveryOptionWithAnExample() {
    const Run run = render({QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.errors, QString());
    const QString help = QString::fromUtf8(run.output);
    const QStringList options{"--help",  "--version", "--breed",        "--directory", "--output",
                              "--list",  "--recipe",  "--print-recipe", "--random",    "--lock",
                              "--count", "--sheet",   "--vary",         "--columns",   "--chart",
                              "--batch", "--scale"};
    const QStringList lines = help.split(u'\n');
    for (const QString& option : options) {
        // Matches an option line: two spaces, an optional short form such as "-o, ", the long
        // option, an optional argument in capitals or with '=', then two spaces before its
        // description.
        const qsizetype at = lines.indexOf(QRegularExpression(
            QStringLiteral("^  (-., )?%1( [A-Z=]+)?  .*").arg(QRegularExpression::escape(option))));
        QVERIFY2(at >= 0, qPrintable(option));
        // Scans the following lines indented by six spaces until one begins with "Example: ";
        // running past them means the option has no example.
        qsizetype example = at + 1;
        while (example < lines.size() && lines[example].startsWith(QStringLiteral("      ")) &&
               !lines[example].trimmed().startsWith(QStringLiteral("Example: ")))
            ++example;
        QVERIFY2(example < lines.size() &&
                     lines[example].trimmed().startsWith(QStringLiteral("Example: ")),
                 qPrintable(option));
    }
    // The help holds as many examples as there are options, 17, so each option has exactly one.
    QCOMPARE(help.count(QStringLiteral("Example: ")), options.size());
}

void tst_RenderCli::printedRecipeRendersTheSamePicture_data() {
    QTest::addColumn<QStringList>("design");
    QTest::addColumn<bool>("throughStandardInput");
    QTest::newRow("random Great Dane") << QStringList{"--breed", "dane", "--random", "7"} << false;
    QTest::newRow("random Russian Blue, read from standard input")
        << QStringList{"--breed", "rb", "--random", "2026"} << true;
    QTest::newRow("some parts at their default")
        << QStringList{"--breed", "dane", "head=100", "tail=15"} << false;
}

void tst_RenderCli::printedRecipeRendersTheSamePicture() {
    QFETCH(QStringList, design);
    QFETCH(bool, throughStandardInput);
    const QStringList folderArguments{"-C", parts.path()};
    const Run first =
        render(design + folderArguments + QStringList{"--print-recipe", "-o", "first.png"});
    QCOMPARE(first.exitCode, 0);
    QCOMPARE(first.errors, QString());
    Run again;
    if (throughStandardInput) {
        // "--recipe -" reads the printed recipe from standard input.
        again =
            render(folderArguments + QStringList{"--recipe", "-", "-o", "again.png"}, first.output);
    } else {
        QVERIFY(writeFile(QStringLiteral("design.recipe"), first.output));
        again =
            render(folderArguments + QStringList{"--recipe", "design.recipe", "-o", "again.png"});
    }
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(picture(QStringLiteral("again.png")), picture(QStringLiteral("first.png")));
    // And the recipe of the reread design is the recipe that was read.
    const Run printedAgain = render(
        {"--recipe", throughStandardInput ? "-" : "design.recipe", "--print-recipe"}, first.output);
    QCOMPARE(printedAgain.output, first.output);
}

void tst_RenderCli::lockedPartKeepsItsCode() {
    // Seed 7 alone gives eye=179 and head=50 among its lines.
    const Run free = render({"--breed", "dane", "--random", "7", "--print-recipe"});
    const Run locked = render({"--breed", "dane", "--random", "7", "--lock", "eye=206", "--lock",
                               "head=15", "--print-recipe"});
    QCOMPARE(locked.exitCode, 0);
    QStringList expected = QString::fromUtf8(free.output).split(u'\n');
    QVERIFY(expected.contains(QStringLiteral("eye=179")));
    // Locking eye and head replaces only those two lines; every other part keeps the code the seed
    // gave it without the locks.
    expected.replace(expected.indexOf(QStringLiteral("eye=179")), QStringLiteral("eye=206"));
    expected.replace(expected.indexOf(QStringLiteral("head=50")), QStringLiteral("head=15"));
    QCOMPARE(QString::fromUtf8(locked.output).split(u'\n'), expected);
}

void tst_RenderCli::varyTilesEqualTheirSingleRenders_data() {
    QTest::addColumn<QStringList>("design");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QStringList>("codes");
    // The codes are the part's whole list in order, 12 heads here and 13 irises in the next row.
    QTest::newRow("Great Dane heads")
        << QStringList{"--breed", "dane", "--random", "3"} << "head"
        << QStringList{"15", "25", "35", "40", "50", "60", "75", "80", "90", "100", "110", "120"};
    QTest::newRow("Russian Blue left irises, four columns")
        << QStringList{"--breed", "rb", "tail1-3=100", "--columns", "4"} << "eyeleft"
        << QStringList{"2",   "4",   "6",   "60",  "70",  "130", "140",
                       "150", "159", "175", "179", "204", "206"};
}

void tst_RenderCli::varyTilesEqualTheirSingleRenders() {
    QFETCH(QStringList, design);
    QFETCH(QString, part);
    QFETCH(QStringList, codes);
    const QStringList folderArguments{"-C", parts.path()};
    const Run sheet =
        render(design + folderArguments + QStringList{"--sheet", "--vary", part, "-o", "s.png"});
    QCOMPARE(sheet.exitCode, 0);
    QCOMPARE(sheet.errors, QString());
    // Twelve and thirteen tiles both come out four columns wide.
    const std::vector<QImage> tiles = tilesOf(QStringLiteral("s.png"), int(codes.size()), 4);
    QCOMPARE(tiles.size(), std::size_t(codes.size()));
    QStringList single = design;
    // The single renders get only the design, not the sheet's column count.
    if (const qsizetype at = single.indexOf(QStringLiteral("--columns")); at >= 0)
        single.remove(at, 2);
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const Run one =
            render(single + folderArguments + QStringList{part + u'=' + codes[i], "-o", "1.png"});
        QCOMPARE(one.exitCode, 0);
        // Tile i must equal a plain render of the same design with the part set to the i-th code,
        // so the sheet follows the code list's order.
        QVERIFY2(tiles[std::size_t(i)] == picture(QStringLiteral("1.png")), qPrintable(codes[i]));
    }
}

void tst_RenderCli::countTilesEqualTheirRecipes() {
    const QStringList folderArguments{"-C", parts.path()};
    const Run sheet =
        render(folderArguments + QStringList{"--breed", "rb", "--random", "11", "--count", "5",
                                             "--sheet", "--print-recipe", "-o", "s.png"});
    QCOMPARE(sheet.exitCode, 0);
    const QStringList recipes =
        QString::fromUtf8(sheet.output)
            .split(QRegularExpression(QStringLiteral("\n?# tile \\d+\n")), Qt::SkipEmptyParts);
    QCOMPARE(recipes.size(), 5);
    // Five tiles are expected in three columns.
    const std::vector<QImage> tiles = tilesOf(QStringLiteral("s.png"), 5, 3);
    QCOMPARE(tiles.size(), std::size_t(5));
    for (int i = 0; i < 5; ++i) {
        // Each printed recipe, fed back through standard input, must render its own tile.
        const Run one = render(folderArguments + QStringList{"--recipe", "-", "-o", "1.png"},
                               recipes[i].toUtf8());
        QCOMPARE(one.exitCode, 0);
        QVERIFY2(tiles[std::size_t(i)] == picture(QStringLiteral("1.png")), qPrintable(recipes[i]));
    }
    // The first design of a count is the design of the seed alone.
    const Run alone = render({"--breed", "rb", "--random", "11", "--print-recipe"});
    QCOMPARE(QString::fromUtf8(alone.output), recipes[0]);
    // Designs of a count follow each other from the seed, so the second differs from the first.
    QVERIFY(recipes[0] != recipes[1]);
}

void tst_RenderCli::recipeSheetTilesEqualTheirRecipes() {
    QVERIFY(writeFile(QStringLiteral("a.recipe"), "breed=dane\nhead=100\neye=2\n"));
    QVERIFY(writeFile(QStringLiteral("b.recipe"),
                      "# no breed line: it comes from the first\nhead=15\n"));
    QVERIFY(writeFile(QStringLiteral("c.recipe"), "breed=dane\nankle=120\nhead=100\n"));
    // tail=40 on the command line applies to every recipe, on the sheet and in the single renders
    // alike.
    const QStringList folderArguments{"-C", parts.path(), "tail=40"};
    const Run sheet =
        render(folderArguments + QStringList{"--sheet", "--recipe", "a.recipe", "--recipe",
                                             "b.recipe", "--recipe", "c.recipe", "-o", "s.bmp"});
    QCOMPARE(sheet.exitCode, 0);
    QCOMPARE(sheet.errors, QString());
    // Three tiles are expected in two columns.
    const std::vector<QImage> tiles = tilesOf(QStringLiteral("s.bmp"), 3, 2);
    QCOMPARE(tiles.size(), std::size_t(3));
    for (const QString name : {"a.recipe", "b.recipe", "c.recipe"}) {
        const Run one = render(folderArguments +
                               QStringList{"--breed", "dane", "--recipe", name, "-o", "1.png"});
        QCOMPARE(one.exitCode, 0);
        // The file's first letter minus 'a' maps a, b and c to tiles 0, 1 and 2.
        QVERIFY2(tiles[std::size_t(name[0].unicode() - u'a')] == picture(QStringLiteral("1.png")),
                 qPrintable(name));
    }
}

void tst_RenderCli::batchWritesWhatSeparateRunsWrite() {
    QVERIFY(writeFile(QStringLiteral("seven.recipe"),
                      render({"--breed", "rb", "--random", "7", "--print-recipe"}).output));
    // Each line names an output, then a recipe file or key=code parts; '#' lines and blank lines
    // are skipped, and breed= on a line changes that line's breed.
    QVERIFY(writeFile(QStringLiteral("list.batch"), "# previews\n"
                                                    "batch/seven.png seven.recipe\n"
                                                    "\n"
                                                    "batch/plain.bmp\n"
                                                    "batch/legs.png ankle=15 knee=100\n"
                                                    "batch/cat.jpg breed=rb head=120 eyeleft=2\n"));
    QVERIFY(QDir(folder->path()).mkpath(QStringLiteral("batch")));
    QVERIFY(QDir(folder->path()).mkpath(QStringLiteral("single")));
    // Options before --batch, here -C and --scale 2, hold for every line of the batch.
    const QStringList common{"-C", parts.path(), "--scale", "2"};
    const Run batch = render(common + QStringList{"--breed", "dane", "--batch", "list.batch"});
    QCOMPARE(batch.exitCode, 0);
    QCOMPARE(batch.errors, QString());
    // A successful batch writes nothing to standard output or standard error.
    QCOMPARE(batch.output, QByteArray());

    // The separate command each batch line stands for, writing into single/ instead of batch/.
    const QList<QStringList> separate{
        {"--recipe", "seven.recipe", "-o", "single/seven.png"},
        {"--breed", "dane", "-o", "single/plain.bmp"},
        {"--breed", "dane", "ankle=15", "knee=100", "-o", "single/legs.png"},
        {"--breed", "rb", "head=120", "eyeleft=2", "-o", "single/cat.jpg"},
    };
    for (const QStringList& arguments : separate)
        QCOMPARE(render(common + arguments).exitCode, 0);
    const QStringList made = QDir(folder->filePath(QStringLiteral("batch"))).entryList(QDir::Files);
    // Both folders must hold the same four names with byte-identical contents.
    QCOMPARE(made, QDir(folder->filePath(QStringLiteral("single"))).entryList(QDir::Files));
    QCOMPARE(made.size(), 4);
    for (const QString& name : made) {
        QFile fromBatch(folder->filePath(QStringLiteral("batch/") + name));
        QFile fromRun(folder->filePath(QStringLiteral("single/") + name));
        QVERIFY(fromBatch.open(QIODevice::ReadOnly) && fromRun.open(QIODevice::ReadOnly));
        QVERIFY2(fromBatch.readAll() == fromRun.readAll(), qPrintable(name));
    }
    // --scale 2 doubles both sides of the tile.
    QCOMPARE(picture(QStringLiteral("batch/plain.bmp")).size(), TileSize * 2);
}

void tst_RenderCli::batchGoesOnAfterAFailedLine() {
    QVERIFY(
        writeFile(QStringLiteral("list.batch"), "a.png head=15\nb.png head=99\nc.png head=25\n"));
    const Run batch = render({"-C", parts.path(), "--breed", "dane", "--batch", "list.batch"});
    QCOMPARE(batch.exitCode, 1);
    QCOMPARE(batch.errors, QStringLiteral("furloom-render: list.batch:2: Datei "
                                          "bodyparts\\dane_head99.bmp kann nicht geöffnet "
                                          "werden.\n"));
    QCOMPARE(filesHere(), (QStringList{"a.png", "c.png", "list.batch"}));
}

void tst_RenderCli::recipeErrorsNameFileAndLine_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown key") << "--recipe" << QByteArray("breed=dane\n\nhead=15\ntoe1=15\n")
                                 << 2 << "furloom-render: r.txt:4: unknown part 'toe1' for dane";
    QTest::newRow("code without a file")
        << "--recipe" << QByteArray("breed=dane\nhead=15\n# odd\nankle=99\n") << 1
        << "furloom-render: r.txt:4: Datei bodyparts\\dane_ankle99.bmp kann nicht geöffnet "
           "werden.";
    QTest::newRow("missing code") << "--recipe" << QByteArray("breed=dane\nchin\n") << 2
                                  << "furloom-render: r.txt:2: 'chin' is missing =CODE";
    QTest::newRow("batch: unknown key")
        << "--batch" << QByteArray("a.png head=15\nb.png breed=rb tail=15\n") << 2
        << "furloom-render: r.txt:2: unknown part 'tail' for rb";
    QTest::newRow("batch: unwritable format")
        << "--batch" << QByteArray("a.png head=15\n\nb.gif head=25\n") << 2
        << "furloom-render: r.txt:3: cannot write 'b.gif'";
    QTest::newRow("batch: standard output")
        << "--batch" << QByteArray("a.png head=15\n- head=25\n") << 2
        << "furloom-render: r.txt:2: a batch cannot write to standard output";
}

void tst_RenderCli::recipeErrorsNameFileAndLine() {
    QFETCH(QString, option);
    QFETCH(QByteArray, text);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    QVERIFY(writeFile(QStringLiteral("r.txt"), text));
    // --breed dane gives the breed to batch lines that name none.
    QStringList arguments{"-C", parts.path(), "--breed", "dane", option, "r.txt"};
    // Only --recipe needs -o; batch lines name their own outputs.
    if (option == QLatin1String("--recipe"))
        arguments << QStringLiteral("-o") << QStringLiteral("out.png");
    const Run run = render(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.errors.startsWith(error), qPrintable(run.errors));
    // Standard error holds exactly one line.
    QCOMPARE(run.errors.count(u'\n'), 1);
    // Nothing but r.txt may be written: even the valid first line of a batch produces no file when
    // a later line is a usage fault, unlike a failing part file, after which the batch goes on.
    QCOMPARE(filesHere(), QStringList{"r.txt"});
}

void tst_RenderCli::scaleRepeatsEveryPixel() {
    const QStringList design{"--breed", "rb", "-C", parts.path(), "head=120"};
    QCOMPARE(render(design + QStringList{"-o", "1.png"}).exitCode, 0);
    QCOMPARE(render(design + QStringList{"--scale", "3", "-o", "3.png"}).exitCode, 0);
    const QImage small = picture(QStringLiteral("1.png"));
    const QImage large = picture(QStringLiteral("3.png"));
    QCOMPARE(large.size(), small.size() * 3);
    // Every pixel of the scaled render must repeat its source pixel; the first mismatch fails with
    // its coordinates instead of one failure per pixel.
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x)
            if (large.pixel(x, y) != small.pixel(x / 3, y / 3))
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
}

QTEST_MAIN(tst_RenderCli)
#include "tst_rendercli.moc"
