// A pick through the one pick function, with part files whose headers declare the largest
// pictures the reader takes, or one pixel more: the slot shows the right pixels with the right
// transparent colour, and neither it nor ScratchPicture keeps more than the slot shows.
#include "bmperrors.h"
#include "breedcanvas.h"
#include "canvasfixtures.h"
#include "catalog.h"
#include "loadpipeline.h"
#include "partpick.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <optional>

using namespace furloom;
namespace fx = furloom::fixtures;

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Grey = 0xFF707070;

// A 40-byte info header; at 8 bpp a colour table in which every entry is grey.
QByteArray bmpFile(int width, int height, int bitsPerPixel, const QByteArray& pixels) {
    // Header fields that are not written stay zero, among them compression and the pixel-data
    // offset.
    QByteArray out(54, '\0');
    out[0] = 'B';
    out[1] = 'M';
    qToLittleEndian<quint32>(40, out.data() + 14);
    qToLittleEndian<qint32>(width, out.data() + 18);
    qToLittleEndian<qint32>(height, out.data() + 22);
    qToLittleEndian<quint16>(1, out.data() + 26);
    qToLittleEndian<quint16>(quint16(bitsPerPixel), out.data() + 28);
    // Each entry is blue, green and red 0x70 plus a zero byte, so every index decodes to Grey.
    if (bitsPerPixel == 8)
        for (int i = 0; i < 256; ++i)
            out += QByteArray::fromRawData("\x70\x70\x70\x00", 4);
    // The pixel bytes appended are often far fewer than the header declares, or none at all.
    return out + pixels;
}

// Dereferences the find result, so page 0 must have a selector whose partKey is "ankle".
const catalog::SelectorRow& ankle() {
    const auto& rows = catalog::BreedPages[0].selectors;
    return *std::ranges::find(rows, std::string_view("ankle"), &catalog::SelectorRow::partKey);
}

} // namespace

class tst_PartPick : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void largestPicturesCostTheirSlot_data();
    void largestPicturesCostTheirSlot();
    void oneOverTheLimitsIsRefused_data();
    void oneOverTheLimitsIsRefused();

private:
    std::optional<QTemporaryDir> folder;
    QString previous;
    [[nodiscard]] static bool writePart(const QString& code, const QByteArray& bytes);
};

// Each test runs with a fresh temporary folder as the current directory, because writePart and the
// pick use the relative bodyparts path.
void tst_PartPick::init() {
    folder.emplace();
    QVERIFY(folder->isValid());
    QVERIFY(QDir(folder->path()).mkpath("bodyparts"));
    previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder->path()));
}

void tst_PartPick::cleanup() {
    // The previous directory is restored before the folder is removed.
    QDir::setCurrent(previous);
    folder.reset();
}

bool tst_PartPick::writePart(const QString& code, const QByteArray& bytes) {
    QFile file(QStringLiteral("bodyparts/dane_ankle%1.bmp").arg(code));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void tst_PartPick::largestPicturesCostTheirSlot_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QSize>("declared");
    QTest::addColumn<bool>("topRowGrey"); // else every pixel kept is white
    QTest::addColumn<QRgb>("transparent");

    QTest::newRow("32768 x 2048 at 24 bpp, 54 bytes")
        << bmpFile(32768, 2048, 24, {}) << QSize(32768, 2048) << false << White;
    QTest::newRow("2048 x 32768 at 24 bpp, 54 bytes")
        << bmpFile(2048, 32768, 24, {}) << QSize(2048, 32768) << false << White;
    // The grey bottom row is left out everywhere; the white that the file lacks is drawn.
    QTest::newRow("8192 x 8192 at 8 bpp, the bottom row only")
        << bmpFile(8192, 8192, 8, QByteArray(8192, '\0')) << QSize(8192, 8192) << false << Grey;
    // A negative height makes the file top-down, so the one supplied row is the top row. The
    // missing bottom-left pixel is white, so the transparent colour is White.
    QTest::newRow("32768 x 2048 top-down at 8 bpp, the top row only")
        << bmpFile(32768, -2048, 8, QByteArray(32768, '\0')) << QSize(32768, 2048) << true << White;
}

void tst_PartPick::largestPicturesCostTheirSlot() {
    QFETCH(QByteArray, file);
    QFETCH(QSize, declared);
    QFETCH(bool, topRowGrey);
    QFETCH(QRgb, transparent);
    QVERIFY(writePart("1", file));

    BreedCanvas canvas(catalog::BreedPages[0], fx::partArtFor(catalog::BreedPages[0]));
    LoadPipeline pipeline;
    pipeline.setUp();
    pickPart(pipeline, canvas, ankle(), QStringLiteral("1"), 0);

    const QSize slot = canvas.itemRect(ankle().slot).size();
    const LayerPicture& layer = canvas.layer(ankle().slot);
    // The bitmap keeps its declared size, while its pixel storage holds only the slot's area at 4
    // bytes a pixel.
    QCOMPARE(QSize(layer.bitmap().width, layer.bitmap().height), declared);
    QCOMPARE(layer.size(), slot);
    QCOMPARE(layer.bitmap().pixels.sizeInBytes(), qsizetype(slot.width()) * slot.height() * 4);
    QCOMPARE(pipeline.ScratchPicture.pixels.size(), slot);
    QCOMPARE(layer.transparentColour(), transparent);

    // The same canvas given the slot's part of the picture by hand.
    QImage kept(slot, QImage::Format_RGB32);
    kept.fill(White);
    if (topRowGrey)
        std::fill_n(reinterpret_cast<QRgb*>(kept.scanLine(0)), slot.width(), Grey);
    BreedCanvas expected(catalog::BreedPages[0], fx::partArtFor(catalog::BreedPages[0]));
    Bitmap byHand = fx::fromImage(kept, 8);
    // Sets the transparent colour explicitly, so both canvases leave out the same colour.
    byHand.bottomLeft = transparent;
    expected.SetLayerPicture(ankle().slot, byHand);
    QCOMPARE(canvas.composeAll(), expected.composeAll());
}

void tst_PartPick::oneOverTheLimitsIsRefused_data() {
    QTest::addColumn<QByteArray>("file");
    // Each row lies one pixel past an accepted size: 32769 wide, 32769 high, or one row more than
    // 32768 x 2048.
    QTest::newRow("32769 x 1") << bmpFile(32769, 1, 24, {});
    QTest::newRow("1 x 32769") << bmpFile(1, 32769, 24, {});
    QTest::newRow("32768 x 2049") << bmpFile(32768, 2049, 24, {});
}

void tst_PartPick::oneOverTheLimitsIsRefused() {
    QFETCH(QByteArray, file);
    QVERIFY(writePart("2", file));

    BreedCanvas canvas(catalog::BreedPages[0]);
    const QImage before = canvas.composeAll();
    LoadPipeline pipeline;
    pipeline.setUp();
    // The pick must raise EInvalidGraphic; returning normally fails the test.
    try {
        pickPart(pipeline, canvas, ankle(), QStringLiteral("2"), 0);
        QFAIL("the pick did not fail");
    } catch (const EInvalidGraphic& error) {
        QCOMPARE(error.message(), QStringLiteral("Bitmap ist ungültig"));
    }
    // A refused pick must leave no scratch picture, no dirty region and an unchanged canvas.
    QVERIFY(pipeline.ScratchPicture.isEmpty());
    QVERIFY(canvas.dirtyRegion().isEmpty());
    QCOMPARE(canvas.composeAll(), before);
}

QTEST_MAIN(tst_PartPick)
#include "tst_partpick.moc"
