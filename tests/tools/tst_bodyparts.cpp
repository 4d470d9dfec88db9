/*
 * Checks the body-part bitmaps that bodyparts::writeBodyParts writes, once, into a temporary
 * folder in initTestCase; every later test reads that folder. expectedNames builds each expected
 * file name from the catalog's breed pages, selectors and choice codes, so the folder is checked
 * against the catalog rather than a fixed list. Files are decoded both by the project's BMP
 * decoder and by Qt, and checked for size, header form, white background and recolouring against
 * each slot's default picture. The last tests start the furloom-make-bodyparts executable as a
 * separate process and check its folder, a repeated run and its command-line handling.
 */
#include "ansitext.h"
#include "bmpdecoder.h"
#include "bodyparts.h"
#include "catalog.h"
#include "codecolours.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "filefields.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <span>

using namespace furloom;
using namespace furloom::catalog;

class tst_BodyParts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void namesEveryFileTheChoiceListsCanName();
    void everyFileLoadsAtItsSlotsSize();
    void whiteStaysExactlyTheBackground();
    void allFourFormsOccurOnBothPages();
    void recolouredPixelsCarryTheCodeColour_data();
    void recolouredPixelsCarryTheCodeColour();
    void writingAgainKeepsWhatIsThere();
    void toolWritesTheFolder();
    void toolCommandLine_data();
    void toolCommandLine();

private:
    // out owns the temporary folder that initTestCase fills; folder is set there too, so every
    // other test depends on initTestCase having run first.
    QTemporaryDir out;
    QDir folder;
};

namespace {

// Opaque white including alpha; pixels are compared against it exactly, never with a tolerance.
constexpr QRgb White = 0xffffffff;

// Returns an empty array when the file cannot be opened, so a missing file fails later at a decode
// or compare rather than here.
QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

Bitmap decode(const QByteArray& bytes) {
    return decodeBmp(byteView(bytes));
}

using Channel = int (*)(QRgb);
// Lets one loop apply the same per-channel check to red, green and blue.
constexpr Channel Channels[] = {qRed, qGreen, qBlue};

// The weights sum to 1000, so the result runs from 0 for black to 255000 for white and stays an
// integer.
int luminance(QRgb c) {
    return 299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c);
}

// Every file name with the selector and code that name it, built from the catalog rows.
struct Named {
    const BreedPage* page;
    const SelectorRow* selector;
    std::string_view code;
};

// Keys are prefix, underscore, part key, code and ".bmp"; for example, prefix dane, part key ankle
// and code 15 would give dane_ankle15.bmp. emplace keeps the first entry when two selectors
// produce the same name, so duplicates count once.
std::map<QString, Named> expectedNames() {
    std::map<QString, Named> names;
    for (const BreedPage& page : BreedPages)
        for (const SelectorRow& selector : page.selectors)
            for (std::string_view code : codes(selector.choices))
                names.emplace(fromLatin1(page.breedPrefix) + QLatin1Char('_') +
                                  fromLatin1(selector.partKey) + fromLatin1(code) +
                                  QStringLiteral(".bmp"),
                              Named{&page, &selector, code});
    return names;
}

// findItem's result is dereferenced unchecked, so every selector's slot must exist on its own
// page.
Size slotPictureSize(const Named& named) {
    return findItem(*named.page, named.selector->slot)->defaultPicture;
}

// Counts every non-white colour and keeps the first one with the highest count in hash order,
// since only a strictly larger count replaces it; an all-white picture returns White.
QRgb mostFrequentNonWhite(const QImage& picture) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != White)
                ++counts[picture.pixel(x, y)];
    QRgb best = White;
    int bestCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    return best;
}

} // namespace

// writeBodyParts creates a bodyparts subfolder under the given path; 639 files written into an
// empty folder means none were kept.
void tst_BodyParts::initTestCase() {
    QVERIFY(out.isValid());
    QCOMPARE(bodyparts::writeBodyParts(out.path()).written, 639);
    folder = QDir(out.filePath(QStringLiteral("bodyparts")));
}

// Checks the count and the name sets in both directions, so extra or missing files both fail; the
// listed names spot-check forms such as a hyphen inside a code.
void tst_BodyParts::namesEveryFileTheChoiceListsCanName() {
    const QStringList present = folder.entryList(QDir::Files);
    QCOMPARE(present.size(), 639);
    QSet<QString> expected;
    for (const auto& [name, named] : expectedNames())
        expected.insert(name);
    QCOMPARE(expected.size(), 639);
    QCOMPARE(QSet<QString>(present.begin(), present.end()), expected);
    for (const char* name : {"dane_ankle15.bmp", "dane_finger115.bmp", "dane_tail625.bmp",
                             "dane_eye206.bmp", "rb_eyeleft2.bmp", "rb_tail1-3100.bmp"})
        QVERIFY2(folder.exists(QLatin1String(name)), name);
}

// Each file must decode to its slot's default picture size with a white bottom-left pixel, both
// through the project decoder and through Qt.
void tst_BodyParts::everyFileLoadsAtItsSlotsSize() {
    for (const auto& [name, named] : expectedNames()) {
        const QByteArray bytes = readAll(folder.filePath(name));
        const Size size = slotPictureSize(named);
        const Bitmap ours = decode(bytes);
        QCOMPARE(ours.width, size.width);
        QCOMPARE(ours.height, size.height);
        QVERIFY2(ours.pixels.pixel(0, size.height - 1) == White, qPrintable(name));

        // Offset 28 of a BMP is its bits per pixel and offset 10 the start of the pixel data; with
        // a bottom-up image, the first stored word is the bottom-left pixel.
        const QImage qt = QImage::fromData(bytes, "BMP");
        QCOMPARE(qt.size(), QSize(size.width, size.height));
        // Qt reads the 16-bit white 0x7FFF as 248; the stored word is what counts.
        if (u16(bytes, 28) == 16)
            QCOMPARE(u16(bytes, qsizetype(u32(bytes, 10))), 0x7fffu);
        else
            QCOMPARE(qt.pixel(0, size.height - 1), White);
    }
}

// The white pixels of each written file must match the slot's default picture exactly, both ways:
// no white is lost and none is added.
void tst_BodyParts::whiteStaysExactlyTheBackground() {
    for (const auto& [name, named] : expectedNames()) {
        const QImage original = bodyparts::loadDefaultPicture(named.selector->slot);
        const QImage recoloured = decode(readAll(folder.filePath(name))).pixels;
        for (int y = 0; y < original.height(); ++y)
            for (int x = 0; x < original.width(); ++x)
                if ((original.pixel(x, y) == White) != (recoloured.pixel(x, y) == White))
                    QFAIL(qPrintable(QStringLiteral("%1 at %2,%3").arg(name).arg(x).arg(y)));
    }
}

// Header offsets: 14 is the info header size (40), 22 the signed height (positive means bottom-up
// rows), 28 bits per pixel and 30 compression, where 1 is RLE8.
void tst_BodyParts::allFourFormsOccurOnBothPages() {
    // bits per pixel and compression, per breed prefix
    std::map<std::pair<QString, std::pair<std::uint32_t, std::uint32_t>>, int> seen;
    for (const auto& [name, named] : expectedNames()) {
        const QByteArray bytes = readAll(folder.filePath(name));
        QCOMPARE(u32(bytes, 14), 40u);
        QVERIFY(std::int32_t(u32(bytes, 22)) > 0);
        ++seen[{fromLatin1(named.page->breedPrefix), {u16(bytes, 28), u32(bytes, 30)}}];
    }
    // Eight entries means two prefixes times four forms, so no other form appears anywhere.
    QCOMPARE(seen.size(), std::size_t(8));
    using Form = std::pair<std::uint32_t, std::uint32_t>;
    const Form forms[] = {{24, 0}, {8, 0}, {8, 1}, {16, 0}};
    for (const QString& prefix : {QStringLiteral("dane"), QStringLiteral("rb")})
        for (const Form& form : forms)
            QVERIFY2(seen[std::pair(prefix, form)] >= 50, qPrintable(prefix));
}

void tst_BodyParts::recolouredPixelsCarryTheCodeColour_data() {
    QTest::addColumn<QString>("name");
    // Fur and eye codes, light and dark colours, and each of the four forms.
    for (const char* name :
         {"dane_head100.bmp", "dane_eye2.bmp", "dane_ankle15.bmp", "dane_chest35.bmp",
          "dane_tail6120.bmp", "rb_eyeleft206.bmp", "rb_eyeright150.bmp", "rb_head25.bmp",
          "rb_tail1-3100.bmp", "rb_butt40.bmp", "rb_toe2110.bmp"})
        QTest::newRow(name) << fromLatin1(name);
}

void tst_BodyParts::recolouredPixelsCarryTheCodeColour() {
    QFETCH(QString, name);
    const auto names = expectedNames();
    const Named& named = names.at(name);
    const QByteArray bytes = readAll(folder.filePath(name));
    const bool sixteen = u16(bytes, 28) == 16;
    // Sixteen-bit files keep five bits per channel, whose steps are about 8 apart, so they get a
    // wider tolerance.
    const int tolerance = sixteen ? 9 : 1;
    const QImage recoloured = decode(bytes).pixels;
    const QImage original = bodyparts::loadDefaultPicture(named.selector->slot);
    const QRgb code = codeColour(named.selector->choices, named.code);

    // The part's main tone becomes the code's colour itself (capped below white).
    const QRgb main = mostFrequentNonWhite(recoloured);
    // A code channel of 255 is expected as 254, matching the cap below white.
    for (Channel channel : Channels)
        QVERIFY2(std::abs(channel(main) - std::min(254, channel(code))) <= tolerance,
                 qPrintable(QStringLiteral("%1 against %2").arg(main, 8, 16).arg(code, 8, 16)));

    // Every other pixel is the code's colour lighter or darker: same hue, with the picture's
    // light and shade kept in order.
    const int codeLum = std::max(1, luminance(code));
    // Each key ends up holding the recoloured luminance of the last pixel in scan order that had
    // that original luminance.
    std::map<int, int> darkestFor; // original luminance -> recoloured luminance
    for (int y = 0; y < recoloured.height(); ++y)
        for (int x = 0; x < recoloured.width(); ++x) {
            const QRgb p = recoloured.pixel(x, y);
            if (p == White)
                continue;
            // Capping keeps the order of light and shade, so every pixel counts for that.
            darkestFor[luminance(original.pixel(x, y))] = luminance(p);
            if (std::max({qRed(p), qGreen(p), qBlue(p)}) >= 254 - tolerance)
                continue; // capped, so no longer a pure scaling of the colour
            // k is the pixel's brightness relative to the code colour; for example, code
            // (200,100,0) has luminance 118500, so a pixel of luminance 59250 gives k = 0.5 and
            // must be near (100,50,0).
            const double k = double(luminance(p)) / codeLum;
            for (Channel channel : Channels)
                QVERIFY2(std::abs(channel(p) - channel(code) * k) <= tolerance + 1,
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(p, 8, 16).arg(x).arg(y)));
        }
    // At least three distinct original brightnesses must survive among the non-white pixels.
    QVERIFY(darkestFor.size() >= 3);
    QSet<QRgb> tones;
    for (int y = 0; y < recoloured.height(); ++y)
        for (int x = 0; x < recoloured.width(); ++x)
            tones.insert(recoloured.pixel(x, y));
    QVERIFY2(tones.size() >= 4, "light, shade and outline are lost"); // with white
    // The map iterates in ascending original luminance; each recoloured luminance may fall below
    // the previous one by at most 3000 times the tolerance, which is about three steps on every
    // channel.
    int previous = -1;
    for (const auto& [before, after] : darkestFor) {
        QVERIFY2(after + 3000 * tolerance >= previous, qPrintable(QString::number(before)));
        previous = after;
    }
}

// A fresh folder holds one ordinary file and one dangling link under expected names; both must be
// kept untouched, the link's target must not be created, and the other 637 files must still be
// written.
void tst_BodyParts::writingAgainKeepsWhatIsThere() {
    QTemporaryDir other;
    QVERIFY(QDir(other.path()).mkdir(QStringLiteral("bodyparts")));
    const QDir parts(other.filePath(QStringLiteral("bodyparts")));
    QFile own(parts.filePath(QStringLiteral("dane_ankle15.bmp")));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("mine");
    own.close();
    // A dangling link is a name taken too; writing through it would create its target.
    const QString link = parts.filePath(QStringLiteral("rb_eyeleft2.bmp"));
    QVERIFY(QFile::link(other.filePath(QStringLiteral("target.bmp")), link));

    const bodyparts::WriteCount count = bodyparts::writeBodyParts(other.path());
    QCOMPARE(count.written, 637);
    QCOMPARE(count.kept, 2);
    QCOMPARE(readAll(own.fileName()), QByteArray("mine"));
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(!QFileInfo::exists(other.filePath(QStringLiteral("target.bmp"))));
    // The written bytes do not depend on the folder, so they must equal the file written in
    // initTestCase.
    QCOMPARE(readAll(parts.filePath(QStringLiteral("rb_tail1-3100.bmp"))),
             readAll(folder.filePath(QStringLiteral("rb_tail1-3100.bmp"))));
}

// FURLOOM_MAKE_BODYPARTS is the tool's path; each run gets 30 seconds. The second run over the
// same folder must write nothing and report on standard error, with the path in local 8-bit
// encoding.
void tst_BodyParts::toolWritesTheFolder() {
    QTemporaryDir elsewhere;
    QProcess tool;
    tool.start(QStringLiteral(FURLOOM_MAKE_BODYPARTS), {elsewhere.path()});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 0);
    QCOMPARE(tool.readAllStandardError(), QByteArray());
    const QDir written(elsewhere.filePath(QStringLiteral("bodyparts")));
    QCOMPARE(written.entryList(QDir::Files).size(), 639);
    QCOMPARE(readAll(written.filePath(QStringLiteral("rb_tail1-3100.bmp"))),
             readAll(folder.filePath(QStringLiteral("rb_tail1-3100.bmp"))));

    QProcess again;
    again.start(QStringLiteral(FURLOOM_MAKE_BODYPARTS), {elsewhere.path()});
    QVERIFY(again.waitForFinished(30000));
    QCOMPARE(again.exitCode(), 0);
    QCOMPARE(again.readAllStandardError(),
             QByteArray("furloom-make-bodyparts: kept 639 files that were in ") +
                 written.path().toLocal8Bit() + " already, wrote 0\n");
}

// Output columns hold only the expected start of each stream. Usage errors exit with 2, help and
// version with 0, and a folder that cannot be created with 1; the last row passes the tool's own
// file as the folder, so bodyparts cannot be created beneath it.
void tst_BodyParts::toolCommandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("standardOutput"); // its start
    QTest::addColumn<QByteArray>("standardError");  // its start

    const QByteArray usage = "usage: furloom-make-bodyparts DIR\n";
    QTest::newRow("no folder") << QStringList{} << 2 << QByteArray() << usage;
    QTest::newRow("two folders") << QStringList{"a", "b"} << 2 << QByteArray() << usage;
    QTest::newRow("empty name") << QStringList{""} << 2 << QByteArray() << usage;
    QTest::newRow("unknown option") << QStringList{"--force"} << 2 << QByteArray() << usage;
    QTest::newRow("help") << QStringList{"--help"} << 0 << usage << QByteArray();
    QTest::newRow("short help") << QStringList{"-h"} << 0 << usage << QByteArray();
    QTest::newRow("version") << QStringList{"--version"} << 0
                             << QByteArray("furloom-make-bodyparts " FURLOOM_VERSION "\n")
                             << QByteArray();
    QTest::newRow("folder inside a file")
        << QStringList{QStringLiteral(FURLOOM_MAKE_BODYPARTS)} << 1 << QByteArray()
        << QByteArray("furloom-make-bodyparts: cannot create ");
}

// A stream must start with its expected text and be empty exactly when that text is empty; the
// tool runs in an empty working directory, which must stay empty, so for example arguments a and b
// create nothing.
void tst_BodyParts::toolCommandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, standardOutput);
    QFETCH(QByteArray, standardError);
    QTemporaryDir work;
    QProcess tool;
    tool.setWorkingDirectory(work.path());
    tool.start(QStringLiteral(FURLOOM_MAKE_BODYPARTS), arguments);
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), exitCode);
    const QByteArray out = tool.readAllStandardOutput();
    const QByteArray err = tool.readAllStandardError();
    QVERIFY2(out.startsWith(standardOutput) && out.isEmpty() == standardOutput.isEmpty(),
             out.constData());
    QVERIFY2(err.startsWith(standardError) && err.isEmpty() == standardError.isEmpty(),
             err.constData());
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

QTEST_GUILESS_MAIN(tst_BodyParts)
#include "tst_bodyparts.moc"
