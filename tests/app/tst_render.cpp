/*
 * Checks the command-line renderer against the main window. Each test runs the renderer as a child
 * process in the fixture's temporary folder, then compares the picture it writes with a grab of
 * the matching widget in the window. Run holds the child's exit code and its standard error and
 * output texts, and render fills it after waiting for the child to finish. writePart puts small
 * BMP parts into the folder's bodyparts subfolder before a run, and the window then makes the same
 * picks there. The rows cover the default compositions, parts chosen by key, failures that must
 * leave the folder without files, the part key listing and the colour chart at two scales.
 */
#include "breedcanvaswidget.h"
#include "errorreport.h"
#include "furloom.h"
#include "partselector.h"
#include "tabbednotebook.h"

#include <QBuffer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "windowfixture.h"

using namespace furloom;

namespace {

struct Run {
    // Stays -1, with both texts empty, when render gives up waiting, so a comparison with any real
    // exit code then fails.
    int exitCode = -1;
    QString errors;
    QString output;
};

Run render(const QStringList& arguments, const QString& folder) {
    QProcess process;
    // Relative output names such as out.png are resolved in the fixture's folder, where the tests
    // look for them.
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(FURLOOM_RENDER), arguments);
    // Waits at most 30 seconds; a child that has not finished by then yields the default Run.
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError()),
            QString::fromUtf8(process.readAllStandardOutput())};
}

// False when the part could not be written; the caller's QVERIFY stops the test.
[[nodiscard]] bool writePart(const QString& folder, const QString& name, QRgb colour) {
    // A 20 x 16 picture of one colour, written as BMP whatever the name's extension, into the
    // bodyparts subfolder that mkpath creates if it is absent.
    QImage image(20, 16, QImage::Format_RGB32);
    image.fill(colour);
    // Only the bottom-left pixel is white, so the part is not one flat colour.
    image.setPixel(0, 15, qRgb(255, 255, 255));
    QDir(folder).mkpath(QStringLiteral("bodyparts"));
    return image.save(folder + QStringLiteral("/bodyparts/") + name, "BMP");
}

QImage grabbed(QWidget* widget) {
    // Both sides of every comparison are converted to RGB32, since QImage equality also compares
    // formats.
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class tst_Render : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaultCompositionEqualsTheWindow_data();
    void defaultCompositionEqualsTheWindow();
    void chosenPartsEqualTheWindowAfterTheSamePicks();
    void failuresWriteNothing_data();
    void failuresWriteNothing();
    void listsPartKeys();
    void chartEqualsTheChartPage_data();
    void chartEqualsTheChartPage();

private:
    // Opened in init and closed in cleanup, so every test function starts with a fresh window and
    // an empty folder.
    WindowFixture fx;
};

void tst_Render::init() {
    fx.open();
}

void tst_Render::cleanup() {
    fx.close();
}

void tst_Render::defaultCompositionEqualsTheWindow_data() {
    QTest::addColumn<QString>("breed");
    QTest::addColumn<QString>("output");
    // Each row gives a breed key and an output name; the BMP row checks that the second format
    // also reads back to the window's pixels.
    QTest::newRow("Great Dane PNG") << "dane"
                                    << "out.png";
    QTest::newRow("Russian Blue PNG") << "rb"
                                      << "out.png";
    QTest::newRow("Great Dane BMP") << "dane"
                                    << "out.bmp";
}

void tst_Render::defaultCompositionEqualsTheWindow() {
    QFETCH(QString, breed);
    QFETCH(QString, output);
    const Run run =
        render({QStringLiteral("--breed"), breed, QStringLiteral("-o"), output}, fx.folder->path());
    QCOMPARE(run.exitCode, 0);
    const QImage picture =
        QImage(fx.folder->filePath(output)).convertToFormat(QImage::Format_RGB32);
    // 393 x 409 is the canvas panel's design size.
    QCOMPARE(picture.size(), QSize(393, 409));
    // Key dane goes with page 0 and Panel1, any other key with page 1 and Panel2; the breed's page
    // is shown before its panel is grabbed.
    fx.window->TabbedNotebook1->setPageIndex(breed == QLatin1String("dane") ? 0 : 1);
    QWidget* canvas = breed == QLatin1String("dane") ? fx.window->Panel1 : fx.window->Panel2;
    QCOMPARE(picture, grabbed(canvas));
}

void tst_Render::chosenPartsEqualTheWindowAfterTheSamePicks() {
    // Only ankle and head are chosen on the command line; the eye part lies in the same folder for
    // both the renderer and the window.
    QVERIFY(writePart(fx.folder->path(), QStringLiteral("dane_ankle15.bmp"), qRgb(200, 30, 30)));
    QVERIFY(writePart(fx.folder->path(), QStringLiteral("dane_head15.bmp"), qRgb(30, 30, 200)));
    QVERIFY(writePart(fx.folder->path(), QStringLiteral("dane_eye15.bmp"), qRgb(30, 200, 30)));
    const Run run =
        render({QStringLiteral("--breed"), QStringLiteral("dane"), QStringLiteral("ankle=15"),
                QStringLiteral("head=15"), QStringLiteral("-o"), QStringLiteral("chosen.png")},
               fx.folder->path());
    QCOMPARE(run.exitCode, 0);
    // One Down key in each of the two selectors makes the window's picks; the window must report
    // no error while loading them.
    for (const char* name : {"ComboBox1", "ComboBox19"}) {
        PartSelector* box = fx.window->selector(name);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
    }
    QVERIFY(fx.reported.isEmpty());
    const QImage picture = QImage(fx.folder->filePath(QStringLiteral("chosen.png")))
                               .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture, grabbed(fx.window->Panel1));
}

void tst_Render::failuresWriteNothing_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // A part file that fails ends with exit code 1 and arguments that are wrong end with 2; the
    // message only has to appear somewhere in standard error.
    QTest::newRow("missing part file")
        << QStringList{"--breed", "dane", "ankle=99", "-o", "x.png"} << 1
        << "Datei bodyparts\\dane_ankle99.bmp kann nicht geöffnet werden.";
    QTest::newRow("short part file")
        << QStringList{"--breed", "rb", "ankle=short", "-o", "x.png"} << 1 << "Stream-Read-Fehler.";
    QTest::newRow("unknown breed") << QStringList{"--breed", "pug", "-o", "x.png"} << 2
                                   << "dane (Great Dane), rb (Russian Blue)";
    QTest::newRow("unknown part key")
        << QStringList{"--breed", "rb", "tail6=15", "-o", "x.png"} << 2 << "tail1-3";
    QTest::newRow("no output") << QStringList{"--breed", "rb"} << 2 << "-o";
}

void tst_Render::failuresWriteNothing() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // The bodyparts folder gets a five-byte file that begins like a BMP and stops there; only the
    // short part file row reads it.
    QDir(fx.folder->path()).mkpath(QStringLiteral("bodyparts"));
    QFile shortFile(fx.folder->filePath(QStringLiteral("bodyparts/rb_ankleshort.bmp")));
    QVERIFY(shortFile.open(QIODevice::WriteOnly));
    shortFile.write("BM\0\0\0", 5);
    shortFile.close();
    const Run run = render(arguments, fx.folder->path());
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
    // The top folder must hold no file at all; entryList with QDir::Files leaves out the bodyparts
    // subfolder and the short file inside it.
    QVERIFY(!QFile::exists(fx.folder->filePath(QStringLiteral("x.png"))));
    QCOMPARE(QDir(fx.folder->path()).entryList(QDir::Files), QStringList{});
}

void tst_Render::listsPartKeys() {
    const Run run =
        render({QStringLiteral("--breed"), QStringLiteral("rb"), QStringLiteral("--list")},
               fx.folder->path());
    QCOMPARE(run.exitCode, 0);
    // Blank lines are dropped before the 28 lines are counted; the later checks look for exact
    // texts anywhere in the output.
    const QStringList lines = run.output.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 28);
    QVERIFY(lines.first().startsWith(QStringLiteral("ankle")));
    QVERIFY(run.output.contains(QStringLiteral("IrisL (eye)")));
    QVERIFY(run.output.contains(QStringLiteral("2 4 6 60 70 130 140 150 159 175 179 204 206")));
}

void tst_Render::chartEqualsTheChartPage_data() {
    QTest::addColumn<int>("scale");
    QTest::newRow("design size") << 1;
    QTest::newRow("scaled 2") << 2;
}

void tst_Render::chartEqualsTheChartPage() {
    QFETCH(int, scale);
    const Run run =
        render({QStringLiteral("--chart"), QStringLiteral("--scale"), QString::number(scale),
                QStringLiteral("-o"), QStringLiteral("chart.png")},
               fx.folder->path());
    QCOMPARE(run.exitCode, 0);
    // Standard error must be wholly empty here, not merely free of one message.
    QCOMPARE(run.errors, QString());
    // Page 2 holds the GroupBox6 colours box. The chart must equal its grab, and at scale 2 every
    // page pixel becomes a 2 x 2 block, which FastTransformation scaling also gives.
    fx.window->TabbedNotebook1->setPageIndex(2);
    auto* colours = fx.window->findChild<QWidget*>(QStringLiteral("GroupBox6"));
    QVERIFY(colours);
    const QImage page = grabbed(colours);
    const QImage chart = QImage(fx.folder->filePath(QStringLiteral("chart.png")))
                             .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(chart.size(), page.size() * scale);
    QCOMPARE(chart,
             page.scaled(page.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

QTEST_MAIN(tst_Render)
#include "tst_render.moc"
