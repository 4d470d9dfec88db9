/*
 * Runs each BMP of the conformance suite through loadBitmapFile and checks it against the outcome
 * the suite's INDEX.md gives for it. readIndex turns the index's table into Entry rows. Those rows
 * feed two tests: one checks that the index and the directory list the same files, and a
 * data-driven one checks each decoding. A file marked as an error must throw the named exception,
 * and an unspecified one may load or throw. A file marked to load must match one of its reference
 * pictures, or Qt's own reading where it has none, with the allowances that Deviations and the
 * notes column grant.
 */
#include "bmperrors.h"
#include "imagedifference.h"
#include "picturefile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdlib>

using namespace furloom;

// Every file of the BMP conformance suite, driven by the suite's INDEX.md: what each file
// must give, and the reference pictures to compare with.
namespace {

const QString SuiteDir = QStringLiteral(FURLOOM_BMPSUITE_DIR);
constexpr QRgb White = 0xFFFFFFFF;

// Files whose reference is not exactly what a correct reading gives.
struct Deviation {
    // Path relative to SuiteDir, matched exactly against the test's data tag.
    const char* file;
    // When set, every reference picture has its red and green channels exchanged before comparing.
    bool swapRedGreen;
    // Passed as the comparison's tolerance for this file only; all other files use 0.
    int tolerance;
};
constexpr std::array<Deviation, 2> Deviations = {{
    // Its embedded colour profile, which we do not apply, swaps red and green back.
    {"q/rgb24prof2.bmp", true, 0},
    // Its reference is the suite's 8-bit original; 11-bit fields scaled exactly to 8 bits miss
    // that by one level in places.
    {"q/rgb32-111110.bmp", false, 1},
}};

// One row of the index: the path under SuiteDir, the expected outcome, the reference pictures of
// which any one may match, and free-text notes.
struct Entry {
    QString file;
    QString outcome;
    QStringList references;
    QString notes;
};

// Returns an empty list when the index cannot be opened, which indexCoversEveryFile catches
// through its count check.
QList<Entry> readIndex() {
    QFile index(SuiteDir + "/INDEX.md");
    if (!index.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<Entry> entries;
    QMap<QString, int> column;
    while (!index.atEnd()) {
        const QString line = QString::fromUtf8(index.readLine()).trimmed();
        // Only table lines count; prose and headings are skipped.
        if (!line.startsWith('|'))
            continue;
        const QStringList cells = line.split('|');
        // A header row, recognised by its first cell reading "file", maps each column title to its
        // cell index, so columns may come in any order. Because the line starts with a bar, cell 0
        // is the empty text before it.
        if (cells.value(1).trimmed() == "file") {
            column.clear();
            for (int i = 0; i < cells.size(); ++i)
                column.insert(cells[i].trimmed(), i);
            continue;
        }
        // Rows seen before any header with an "expected outcome" column are skipped, as are
        // separator rows and rows naming no .bmp file.
        if (!column.contains("expected outcome") || !cells.value(1).trimmed().endsWith(".bmp"))
            continue;
        // A title missing from the header makes column[] give 0, so that field reads the empty
        // cell before the leading bar.
        Entry entry{cells[1].trimmed(),
                    cells.value(column["expected outcome"]).trimmed(),
                    {},
                    cells.value(column["notes"]).trimmed()};
        const QString references = cells.value(column["reference"]).trimmed();
        if (!references.isEmpty())
            entry.references = references.split(" or ");
        entries.append(entry);
    }
    return entries;
}

// Gives an empty array when the file cannot be opened.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage rgbOf(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Where skipped is set, the pixel must be our white fill instead of the reference's.
QString differenceOf(const QImage& actual, const QImage& expected, const QImage& skipped = {},
                     int tolerance = 0) {
    ImageComparison how;
    how.tolerance = tolerance;
    how.whiteWhere = skipped;
    how.skipTransparent = true;
    return imageDifference(actual, expected, how);
}

QImage swappedRedGreen(const QImage& image) {
    QImage out = rgbOf(image);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = out.pixel(x, y);
            out.setPixel(x, y, qRgba(qGreen(p), qRed(p), qBlue(p), qAlpha(p)));
        }
    return out;
}

// Pixels on which the acceptable renderings disagree are those the file leaves undefined.
QImage undefinedPixels(const QList<QImage>& renderings) {
    // Each pixel of the mask becomes 1 where any rendering differs from the first, and stays 0
    // elsewhere; with a single rendering the mask is all zero. Every rendering is read at the
    // first one's size.
    QImage mask(renderings.first().size(), QImage::Format_ARGB32);
    mask.fill(0);
    for (const QImage& other : renderings)
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x)
                if (other.pixel(x, y) != renderings.first().pixel(x, y))
                    mask.setPixel(x, y, 1);
    return mask;
}

} // namespace

class tst_BmpSuite : public QObject {
    Q_OBJECT

private slots:
    void indexCoversEveryFile();
    void decodesAsIndexed_data();
    void decodesAsIndexed();
};

void tst_BmpSuite::indexCoversEveryFile() {
    const QList<Entry> entries = readIndex();
    // The count guards against an unreadable index or a wrong SuiteDir, either of which would
    // leave both lists empty and therefore equal; the failure message prints the directory used.
    QVERIFY2(entries.size() > 80, qPrintable(SuiteDir));
    QStringList indexed;
    for (const Entry& entry : entries)
        indexed.append(entry.file);
    QStringList present;
    QDirIterator it(SuiteDir, {"*.bmp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        present.append(QDir(SuiteDir).relativeFilePath(it.next()));
    // Sorting both lists makes the comparison independent of directory and index order.
    indexed.sort();
    present.sort();
    QCOMPARE(present, indexed);
}

void tst_BmpSuite::decodesAsIndexed_data() {
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QStringList>("references");
    QTest::addColumn<QString>("notes");
    for (const Entry& entry : readIndex())
        QTest::newRow(qPrintable(entry.file)) << entry.outcome << entry.references << entry.notes;
}

void tst_BmpSuite::decodesAsIndexed() {
    QFETCH(QString, outcome);
    QFETCH(QStringList, references);
    QFETCH(QString, notes);
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    const QString path = SuiteDir + '/' + name;

    const auto load = [&] { return loadBitmapFile(path, name); };
    // Outcomes are matched by prefix, so any variant written after "error-invalid" or "error-read"
    // is accepted.
    if (outcome.startsWith("error-invalid")) {
        QVERIFY_THROWS_EXCEPTION(EInvalidGraphic, (void)load());
        return;
    }
    if (outcome.startsWith("error-read")) {
        QVERIFY_THROWS_EXCEPTION(EReadError, (void)load());
        return;
    }
    if (outcome == "unspecified") {
        // May load or fail with one of our errors; must do so cleanly.
        Bitmap bitmap;
        try {
            bitmap = load();
        } catch (const EReadError&) {
            return;
        } catch (const EInvalidGraphic&) {
            return;
        }
        // An empty result must carry no pixels; a non-empty one must have pixels of its stated
        // size in RGB32.
        if (bitmap.isEmpty()) {
            QVERIFY(bitmap.pixels.isNull());
        } else {
            QCOMPARE(bitmap.pixels.size(), QSize(bitmap.width, bitmap.height));
            QCOMPARE(bitmap.pixels.format(), QImage::Format_RGB32);
        }
        return;
    }

    const Bitmap bitmap = load();
    QCOMPARE(bitmap.pixels.format(), QImage::Format_RGB32);
    QCOMPARE(bitmap.pixels.size(), QSize(bitmap.width, bitmap.height));

    if (outcome == "load-truncated") {
        // Qt's reader gives the complete picture of the file padded with zeros; of that, the
        // pixels whose bits the file holds must show, the rest the fill.
        const QByteArray bytes = contentsOf(path);
        // Bytes 10 to 13 of the file header hold the pixel data's offset, little-endian.
        const auto offset = qFromLittleEndian<quint32>(bytes.constData() + 10);
        // Rows are padded to whole 32-bit words; for example, 13 pixels at 24 bits give (312 + 31)
        // / 32 * 4 = 40 bytes.
        const int stride = (bitmap.width * bitmap.bitsPerPixel + 31) / 32 * 4;
        QByteArray padded = bytes;
        padded.resize(offset + qsizetype(stride) * bitmap.height, '\0');
        const QImage whole = rgbOf(QImage::fromData(padded, "BMP"));
        QVERIFY(!whole.isNull());
        QImage missing(whole.size(), QImage::Format_ARGB32);
        for (int y = 0; y < whole.height(); ++y) {
            // Rows are stored bottom-up, so picture row y starts at stride times (height - 1 - y)
            // past the offset.
            const qsizetype rowStart = offset + qsizetype(stride) * (bitmap.height - 1 - y);
            // For example, a 24-bit row that starts 20 bytes before the end holds 20 * 8 / 24 = 6
            // pixels. A row starting past the end gives a negative count, which is clamped to 0.
            const qsizetype present = std::clamp<qsizetype>(
                (bytes.size() - rowStart) * 8 / bitmap.bitsPerPixel, 0, bitmap.width);
            for (int x = 0; x < whole.width(); ++x)
                missing.setPixel(x, y, x < present ? 0 : 1);
        }
        const QString difference = differenceOf(bitmap.pixels, whole, missing);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        return;
    }

    QCOMPARE(outcome, QStringLiteral("load"));
    const auto* deviation = std::find_if(Deviations.begin(), Deviations.end(),
                                         [&](const Deviation& d) { return name == d.file; });
    const bool swap = deviation != Deviations.end() && deviation->swapRedGreen;
    const int tolerance = deviation != Deviations.end() ? deviation->tolerance : 0;
    QList<QImage> renderings;
    for (const QString& reference : references) {
        const QImage image(SuiteDir + "/reference/" + reference);
        QVERIFY2(!image.isNull(), qPrintable(reference));
        // All renderings are brought to ARGB32 so that undefinedPixels and the comparison see one
        // pixel format.
        renderings.append(swap ? swappedRedGreen(image) : rgbOf(image));
    }
    if (renderings.isEmpty()) {
        const QImage qt = rgbOf(QImage(path, "BMP"));
        QVERIFY2(!qt.isNull(), "Qt's reader gives no picture to compare with");
        renderings.append(qt);
    }

    // Here only the first reference is compared, and pixels where the references disagree must
    // show the white fill rather than any reference's colour.
    if (notes.contains("skipped pixels undefined")) {
        const QImage undefined = undefinedPixels(renderings);
        const QString difference = differenceOf(bitmap.pixels, renderings.first(), undefined);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        return;
    }
    QStringList differences;
    // A match against any one rendering ends the test; only when all differ are their differences
    // reported together.
    for (const QImage& rendering : renderings) {
        const QString difference = differenceOf(bitmap.pixels, rendering, {}, tolerance);
        if (difference.isEmpty())
            return;
        differences.append(difference);
    }
    QFAIL(qPrintable(differences.join("; ")));
}

QTEST_GUILESS_MAIN(tst_BmpSuite)
#include "tst_bmpsuite.moc"
