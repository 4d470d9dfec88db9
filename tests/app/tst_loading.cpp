/*
 * Drives the main window through WindowFixture and checks how each part selector loads a picture
 * into its own canvas layer. The picture's name comes from the breed prefix, the part key and the
 * entered text, and it is read from the bodyparts folder. Test files are written into the
 * fixture's folder as BMP bytes from Qt's writer, and each failure appears as a German message in
 * fx.reported. pick opens a selector's list and clicks an entry, type replaces the edit text by
 * keys, and layer reads a slot's bitmap, so each test can check both the reports and the pixels.
 * init and cleanup open and close the fixture around every test function.
 */
#include "breedcanvas.h"
#include "breedcanvaswidget.h"
#include "errorreport.h"
#include "furloom.h"
#include "partselector.h"
#include "tabbednotebook.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <algorithm>

#include "windowfixture.h"

using namespace furloom;

namespace {

// A small picture in one colour with a white key pixel, written by Qt's own BMP writer.
QImage fixtureImage(QRgb colour, int width = 12, int height = 10) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    // The key pixel sits in the bottom-left corner; the tests sample points such as (3, 3) or (5,
    // 5), which hold the fill colour.
    image.setPixel(0, height - 1, qRgb(255, 255, 255));
    return image;
}

// False when the file could not be written whole; the caller's QVERIFY stops the test.
[[nodiscard]] bool writeFile(const QString& path, const QByteArray& bytes) {
    // QFile does not create missing folders, so the bodyparts folder is made first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // An empty array writes 0 bytes and still counts as whole, which the zero-byte test relies on.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Encodes into memory so the test controls the exact bytes that writeFile puts on disk.
QByteArray bmpBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

class tst_Loading : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nothingReadAtStart();
    void typedTextIsUsedVerbatim_data();
    void typedTextIsUsedVerbatim();
    void eachEditLoadsOnce();
    void clickBoundEyeLoadsOnlyOnAPick();
    void pickLoadsIntoItsOwnLayer_data();
    void pickLoadsIntoItsOwnLayer();
    void failureBetweenSuccessesChangesNothing();
    void everyPickReadsTheFileAgain();
    void damagedFilesAreReported_data();
    void damagedFilesAreReported();
    void zeroByteFileEmptiesTheLayer();
    void onlyRegularFilesAreOpened_data();
    void onlyRegularFilesAreOpened();
    void currentFolderAtLoadTimeIsSearched();

private:
    WindowFixture fx;
    void pick(const char* selectorName, int entry);
    void type(const char* selectorName, const QString& text);
    [[nodiscard]] const Bitmap& layer(std::string_view slot) const;
    // Builds the on-disk path with forward slashes; the reports name the same file as
    // "bodyparts\\" plus the name.
    [[nodiscard]] QString file(const QString& name) const {
        return fx.folder->filePath(QStringLiteral("bodyparts/") + name);
    }
};

void tst_Loading::init() {
    fx.open();
}

void tst_Loading::cleanup() {
    fx.close();
}

// showPopup creates and shows the list, the click lands in the middle of the entry's row, and the
// last wait lets the list close before the caller looks at reports or layers.
void tst_Loading::pick(const char* selectorName, int entry) {
    PartSelector* box = fx.window->selector(selectorName);
    box->showPopup();
    QTRY_VERIFY(box->view()->isVisible());
    const QRect where = box->view()->visualRect(box->model()->index(entry, 0));
    QTest::mouseClick(box->view()->viewport(), Qt::LeftButton, {}, where.center());
    QTRY_VERIFY(!box->view()->isVisible());
}

void tst_Loading::type(const char* selectorName, const QString& text) {
    PartSelector* box = fx.window->selector(selectorName);
    box->setFocus();
    // Selecting all first makes the typed text replace "Choose" rather than add to it.
    box->lineEdit()->selectAll();
    // keyClicks with empty text would send nothing, so one Backspace deletes the selection and
    // leaves the field empty.
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else if (std::ranges::any_of(text,
                                 [](QChar c) { return c.category() == QChar::Other_Control; }))
        box->lineEdit()->insert(text); // as pasted: control characters cannot be typed
    else
        QTest::keyClicks(box, text);
}

// canvasOfSlot finds the canvas widget that holds the slot; the slot's layer there gives the
// bitmap.
const Bitmap& tst_Loading::layer(std::string_view slot) const {
    return fx.window->canvasOfSlot(slot)->canvas().layer(slot).bitmap();
}

void tst_Loading::nothingReadAtStart() {
    QVERIFY(fx.reported.isEmpty());
    QVERIFY(fx.window->pipeline.ScratchPicture.isEmpty());
    QVERIFY(fx.window->pipeline.BreedPrefix.isEmpty());
    // Before any load, Image21 has its starting size of 33 by 42.
    QCOMPARE(layer("Image21").width, 33);
    QCOMPARE(layer("Image21").height, 42);
}

// The expected path joins "bodyparts\\", the breed prefix, an underscore, the part key, the text
// exactly as entered and ".bmp": ComboBox6 with "15" gives "dane_finger115.bmp". Keys need not
// match captions: Jowl uses "jowls" and IrisL uses "eyeleft".
void tst_Loading::typedTextIsUsedVerbatim_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("path");
    QTest::newRow("key and code joined") << 0 << "ComboBox6"
                                         << "15"
                                         << "bodyparts\\dane_finger115.bmp";
    QTest::newRow("tail6") << 0 << "ComboBox23"
                           << "25"
                           << "bodyparts\\dane_tail625.bmp";
    QTest::newRow("hyphen in key") << 1 << "choose1_tail13"
                                   << "100"
                                   << "bodyparts\\rb_tail1-3100.bmp";
    QTest::newRow("iris key") << 1 << "choose1_irisleft"
                              << "2"
                              << "bodyparts\\rb_eyeleft2.bmp";
    QTest::newRow("jowl key") << 0 << "ComboBox9"
                              << "40"
                              << "bodyparts\\dane_jowls40.bmp";
    QTest::newRow("leading blank") << 0 << "ComboBox1"
                                   << " 15"
                                   << "bodyparts\\dane_ankle 15.bmp";
    QTest::newRow("Choose") << 0 << "ComboBox1"
                            << "Choose"
                            << "bodyparts\\dane_ankleChoose.bmp";
    QTest::newRow("upper case") << 0 << "ComboBox1"
                                << "AB"
                                << "bodyparts\\dane_ankleAB.bmp";
    QTest::newRow("emptied") << 0 << "ComboBox1"
                             << ""
                             << "bodyparts\\dane_ankle.bmp";
    QTest::newRow("typed separators stay in the name") << 0 << "ComboBox1"
                                                       << "..\\x"
                                                       << "bodyparts\\dane_ankle..\\x.bmp";
    // Cut at the NUL, the name would be that of a picture that is there.
    QTest::newRow("NUL in the text") << 0 << "ComboBox1" << QStringLiteral("15\u0000x")
                                     << QStringLiteral("bodyparts\\dane_ankle15\u0000x.bmp");
}

void tst_Loading::typedTextIsUsedVerbatim() {
    QFETCH(int, page);
    QFETCH(QString, selector);
    QFETCH(QString, text);
    QFETCH(QString, path);
    // For the NUL row, a file is written under the name cut at the NUL, with slashes for the
    // folder. A load that stopped at the NUL would then succeed and leave no report.
    if (const qsizetype nul = path.indexOf(QChar(0)); nul >= 0)
        QVERIFY(writeFile(fx.folder->filePath(path.left(nul).replace(u'\\', u'/')),
                          bmpBytes(fixtureImage(qRgb(10, 20, 30)))));
    fx.window->TabbedNotebook1->setPageIndex(page);
    type(selector.toLatin1().constData(), text);
    // The folder holds no file of the full name, so the last report must be the open error with
    // the path as built.
    QVERIFY(!fx.reported.isEmpty());
    QCOMPARE(fx.reported.last(), QStringLiteral("Datei %1 kann nicht geöffnet werden.").arg(path));
}

void tst_Loading::eachEditLoadsOnce() {
    QVERIFY(writeFile(file("dane_ankle12.bmp"), bmpBytes(fixtureImage(qRgb(10, 20, 30)))));
    // Each key is an edit and a load: "1" fails, "12" finds dane_ankle12.bmp and "120" fails
    // again, giving two reports.
    type("ComboBox1", QStringLiteral("120"));
    QCOMPARE(fx.reported,
             (QStringList{"Datei bodyparts\\dane_ankle1.bmp kann nicht geöffnet werden.",
                          "Datei bodyparts\\dane_ankle120.bmp kann nicht geöffnet werden."}));
    // The one present file was read and stayed in the layer after the later failure.
    QCOMPARE(layer("Image21").pixels.pixel(3, 3), qRgb(10, 20, 30));
}

void tst_Loading::clickBoundEyeLoadsOnlyOnAPick() {
    // This selector loads only when an entry is picked, so typing "206" into it reports nothing.
    type("ComboBox5", QStringLiteral("206"));
    QVERIFY(fx.reported.isEmpty());
    pick("ComboBox5", 0);
    // The first entry of this selector has code 2, as the expected name shows.
    QCOMPARE(fx.reported,
             QStringList{"Datei bodyparts\\dane_eye2.bmp kann nicht geöffnet werden."});
}

void tst_Loading::pickLoadsIntoItsOwnLayer_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("slot");
    QTest::newRow("Great Dane ankle") << 0 << "ComboBox1"
                                      << "dane_ankle15.bmp"
                                      << "Image21";
    QTest::newRow("Russian Blue ankle") << 1 << "choose1_ankle"
                                        << "rb_ankle15.bmp"
                                        << "ankle_1";
    QTest::newRow("click-bound eye") << 0 << "ComboBox5"
                                     << "dane_eye2.bmp"
                                     << "Image4";
}

void tst_Loading::pickLoadsIntoItsOwnLayer() {
    QFETCH(int, page);
    QFETCH(QString, selector);
    QFETCH(QString, fileName);
    QFETCH(QString, slot);
    // The same part key on the other page names another file, which must not be read.
    QVERIFY(writeFile(file(fileName), bmpBytes(fixtureImage(qRgb(200, 10, 10)))));
    // The same key under the other breed prefix is written in green, so a load from the wrong page
    // would show green instead of red.
    QVERIFY(writeFile(file(page == 0 ? "rb_ankle15.bmp" : "dane_ankle15.bmp"),
                      bmpBytes(fixtureImage(qRgb(10, 200, 10)))));
    fx.window->TabbedNotebook1->setPageIndex(page);
    pick(selector.toLatin1().constData(), 0);
    // On failure, the collected reports are printed one per line.
    QVERIFY2(fx.reported.isEmpty(), qPrintable(fx.reported.join(u'\n')));
    const Bitmap& shown = layer(slot.toStdString());
    QCOMPARE(shown.width, 12);
    QCOMPARE(shown.height, 10);
    QCOMPARE(shown.pixels.pixel(5, 5), qRgb(200, 10, 10));
    // The load also leaves the picture in the pipeline's ScratchPicture and sets BreedPrefix to
    // the page's breed.
    QCOMPARE(fx.window->pipeline.ScratchPicture.pixels.pixel(5, 5), qRgb(200, 10, 10));
    QCOMPARE(fx.window->pipeline.BreedPrefix,
             page == 0 ? QStringLiteral("dane") : QStringLiteral("rb"));
}

void tst_Loading::failureBetweenSuccessesChangesNothing() {
    QVERIFY(writeFile(file("dane_ankle15.bmp"), bmpBytes(fixtureImage(qRgb(1, 2, 3)))));
    QVERIFY(writeFile(file("dane_elbow15.bmp"), bmpBytes(fixtureImage(qRgb(4, 5, 6)))));
    const QImage earBefore = layer("Image2").pixels;
    pick("ComboBox1", 0);
    // A copy, taken so it can be compared after the failing pick.
    const Bitmap scratch = fx.window->pipeline.ScratchPicture;
    pick("ComboBox3", 8); // "90": no such file
    QCOMPARE(fx.reported.size(), 1);
    // The picked text stays in the field even though its file could not be opened.
    QCOMPARE(fx.window->selector("ComboBox3")->currentText(), QStringLiteral("90"));
    // Neither the ear layer nor the scratch picture changes on the failed load.
    QCOMPARE(layer("Image2").pixels, earBefore);
    QCOMPARE(fx.window->pipeline.ScratchPicture.pixels, scratch.pixels);
    pick("ComboBox4", 0);
    QCOMPARE(fx.reported.size(), 1);
    // The next good pick loads as usual, and the earlier ankle picture is still in its layer.
    QCOMPARE(layer("Image18").pixels.pixel(2, 2), qRgb(4, 5, 6));
    QCOMPARE(layer("Image21").pixels.pixel(2, 2), qRgb(1, 2, 3));
}

void tst_Loading::everyPickReadsTheFileAgain() {
    QVERIFY(writeFile(file("dane_head15.bmp"), bmpBytes(fixtureImage(qRgb(50, 50, 50)))));
    pick("ComboBox19", 0);
    const Bitmap first = layer("Image1");
    QCOMPARE(first.pixels.pixel(1, 1), qRgb(50, 50, 50));
    // The file is rewritten with another colour and size, so a second pick that reused the first
    // read would still show 12 pixels wide and grey.
    QVERIFY(writeFile(file("dane_head15.bmp"), bmpBytes(fixtureImage(qRgb(90, 60, 30), 20, 20))));
    pick("ComboBox19", 0);
    QVERIFY(fx.reported.isEmpty());
    QCOMPARE(layer("Image1").width, 20);
    QCOMPARE(layer("Image1").pixels.pixel(1, 1), qRgb(90, 60, 30));
    // The picture handed over before is not touched by the later load.
    QCOMPARE(first.width, 12);
    QCOMPARE(first.pixels.pixel(1, 1), qRgb(50, 50, 50));
}

void tst_Loading::damagedFilesAreReported_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // Files of 5 and 13 bytes end inside a BMP's 14-byte file header, which gives the read error;
    // the other row's bytes belong to another format and give the invalid-bitmap message.
    QTest::newRow("5 bytes") << QByteArray("BM\0\0\0", 5) << "Stream-Read-Fehler.";
    QTest::newRow("13 bytes") << QByteArray(13, 'B') << "Stream-Read-Fehler.";
    QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0", 29);
    QTest::newRow("another format") << png << "Bitmap ist ungültig.";
}

void tst_Loading::damagedFilesAreReported() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QVERIFY(writeFile(file("dane_tail15.bmp"), bytes));
    const QImage before = layer("Image16").pixels;
    pick("ComboBox22", 0);
    QCOMPARE(fx.reported, QStringList{message});
    // A failed read leaves the layer's earlier pixels in place.
    QCOMPARE(layer("Image16").pixels, before);
}

void tst_Loading::zeroByteFileEmptiesTheLayer() {
    QVERIFY(writeFile(file("dane_neck15.bmp"), QByteArray()));
    // An empty file is not an error: the pick reports nothing and leaves the layer empty.
    pick("ComboBox20", 0);
    QVERIFY(fx.reported.isEmpty());
    QVERIFY(layer("Image10").isEmpty());
}

void tst_Loading::onlyRegularFilesAreOpened_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << "folder";
    QTest::newRow("pipe without a writer") << "pipe";
    QTest::newRow("link to a device") << "device";
}

void tst_Loading::onlyRegularFilesAreOpened() {
    QFETCH(QString, kind);
    const QString path = file(QStringLiteral("dane_knee15.bmp"));
    // The folder above is made first so that mkdir, mkfifo and QFile::link, which create no parent
    // folders, can place their entry; mkfifo returns 0 on success, and mode 0600 lets the test's
    // user read and write the pipe.
    QDir().mkpath(QFileInfo(path).path());
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    const QImage before = layer("Image19").pixels;
    // Opening a FIFO for reading waits for a writer, and /dev/zero never ends, so each of these
    // must be turned away with the open error.
    pick("ComboBox10", 0); // must come back at once, not wait for a writer or read forever
    QCOMPARE(fx.reported,
             QStringList{"Datei bodyparts\\dane_knee15.bmp kann nicht geöffnet werden."});
    QCOMPARE(layer("Image19").pixels, before);
}

void tst_Loading::currentFolderAtLoadTimeIsSearched() {
    QVERIFY(writeFile(file("dane_chin15.bmp"), bmpBytes(fixtureImage(qRgb(7, 8, 9)))));
    QVERIFY(writeFile(file("DANE_CHIN25.bmp"), bmpBytes(fixtureImage(qRgb(7, 8, 9)))));
    QTemporaryDir elsewhere;
    // The picture path is relative, so from another current folder the same pick finds nothing.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    pick("ComboBox18", 0);
    QCOMPARE(fx.reported.size(), 1);
    // Back in the fixture's folder, the same pick now finds the file, which shows the folder is
    // looked up at each load and not fixed at start.
    QVERIFY(QDir::setCurrent(fx.folder->path()));
    pick("ComboBox18", 0);
    QCOMPARE(fx.reported.size(), 1);
    QCOMPARE(layer("Image9").pixels.pixel(2, 2), qRgb(7, 8, 9));
    // Names are matched exactly: upper case on disk is another file.
    pick("ComboBox18", 1);
    // Entry 1 has code 25, and only the upper-case name exists for it, so this pick adds a report.
    QCOMPARE(fx.reported.size(), 2);
}

// QTEST_MAIN makes a QApplication, which the window and its widgets need.
QTEST_MAIN(tst_Loading)
#include "tst_loading.moc"
