/*
 * Checks how BreedCanvas composes its frame, picture layers and title labels into a QImage, and
 * how it behaves on partial repaints, resizes and memory failures. The anonymous namespace
 * supplies small hand-made pages (StackPage, HugeSlotPage, HugeMiddlePage), picture generators,
 * and paintedNaively, a pixel-by-pixel reference painter that serves as the expected result for
 * full compositions. Partial compositions are checked against a full one: only the pixels inside
 * the requested region may change, and they must match. TightAddressSpace lowers the process's
 * address-space limit so that building a huge picture's drawing form fails, which is how the
 * EOutOfResources paths are reached.
 */
#include "ansitext.h"
#include "breedcanvas.h"
#include "canvasfixtures.h"
#include "defaultpictures.h"
#include "errors.h"
#include "imagedifference.h"
#include "systemcolours.h"
#include "titlelabel.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QRandomGenerator>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

using namespace furloom;
using namespace furloom::catalog;
namespace fx = furloom::fixtures;

// Registers Bitmap with Qt's meta-type system so it can be a QTest data column, as in
// transparency_data.
Q_DECLARE_METATYPE(furloom::Bitmap)

namespace {

// Opaque marker colour. The alpha byte is 0xff so that it compares equal to QImage::pixel results
// from Format_RGB32 images, which always report full alpha.
constexpr QRgb Red = 0xffdc143c;

// Two slots, one over the other, on an otherwise empty canvas; and a label that runs past
// the right edge.
constexpr std::array<CanvasItem, 3> StackItems = {{
    layer("Image16", {10, 10, 60, 60}, {60, 60}),
    layer("Image19", {20, 20, 40, 40}, {40, 40}),
    title("Label33", {330, 100, 71, 19}),
}};
// Uses the design canvas size, so BreedCanvas::designBounds() matches these pages too. Items are
// drawn in array order, so Image16 lies beneath Image19 and the label is drawn last.
const BreedPage StackPage{
    0,        "Stack",    "stack", "Panel1", {8, 8, CanvasWidth, CanvasHeight},
    {65, 21}, StackItems, {},      {},       {}};
// The lower slot of StackPage. stackCanvas gives it the checkerboard, so any pixel the upper slot
// leaves out shows a checkerboard colour instead of white.
constexpr std::string_view Beneath = "Image16";
// One slot far larger than the canvas: the drawing form of a picture that fills it takes
// megabytes.
constexpr std::array<CanvasItem, 1> HugeSlotItems = {
    {layer("Image19", {0, 0, 1200, 1200}, {1, 1})}};
// The slot is at least as large as the 1200 x 1200 hugeAlternating picture, and a layer keeps as
// much of a picture as its slot shows, so the whole picture is kept and must be prepared in full.
const BreedPage HugeSlotPage{
    0,        "Huge",        "huge", "Panel1", {8, 8, CanvasWidth, CanvasHeight},
    {65, 21}, HugeSlotItems, {},     {},       {}};
// The slot these tests give pictures to: the upper slot of StackPage and the huge slot of the two
// huge pages.
constexpr std::string_view Tested = "Image19";
// The same huge slot between a small one below and a small one above it.
constexpr std::array<CanvasItem, 3> HugeMiddleItems = {{
    layer("Image16", {0, 0, 100, 100}, {1, 1}),
    layer("Image19", {0, 0, 1200, 1200}, {1, 1}),
    layer("Image21", {60, 60, 30, 30}, {1, 1}),
}};
// Image16 covers (0..99, 0..99) and Image21 covers (60..89, 60..89). So (30, 30) lies in Image16
// and the huge slot only, while (75, 75) lies in all three; failedPictureLeavesTheItemsBelowIt
// reads exactly these points.
const BreedPage HugeMiddlePage{
    0,        "Huge",          "huge", "Panel1", {8, 8, CanvasWidth, CanvasHeight},
    {65, 21}, HugeMiddleItems, {},     {},       {}};

// Two colours in a checkerboard, so that whatever is left out above it shows.
Bitmap checkerboard(QSize size) {
    // 3 x 3 squares alternate by the parity of x / 3 + y / 3: (0, 0) gives 0 and is blue, (3, 0)
    // gives 1 and is green.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, (x / 3 + y / 3) % 2 ? qRgb(0, 160, 0) : qRgb(0, 0, 200));
    // For pictures deeper than 1 bpp the key is the bottom-left pixel, as in paintedNaively. White
    // occurs nowhere else in the picture, so only this one pixel is left out.
    image.setPixel(0, size.height() - 1, fx::White);
    return fx::fromImage(image);
}

// Only the lower slot gets a picture. The upper slot starts empty, and each test sets its picture.
BreedCanvas stackCanvas() {
    BreedCanvas canvas(StackPage, fx::noPictures());
    canvas.SetLayerPicture(Beneath, checkerboard({60, 60}));
    return canvas;
}

// Empty result means the images agree inside within; callers pass it straight to QVERIFY2 as the
// failure text.
QString difference(const QImage& actual, const QImage& expected,
                   const QRect& within = BreedCanvas::designBounds()) {
    ImageComparison how;
    how.within = within;
    return imageDifference(actual, expected, how);
}

// Bounds are inclusive (top..bottom, left..right). Callers pass rects already clipped to the
// image, such as a label box intersected with the design bounds.
bool holdsColour(const QImage& image, const QRect& within, QRgb colour) {
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}

// Reference rendering made with plain QPainter::drawText on a white image sized by QFontMetrics
// with the same flags. ampersandCaptions compares TitleLabel::rendered against it.
QImage renderedCaption(const QString& text, const TitleCaption& style, int flags) {
    const QFont font = titleFont(style);
    const QSize size = QFontMetrics(font).size(flags, text);
    QImage image(size, QImage::Format_RGB32);
    image.fill(fx::White);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(style.colour));
    painter.drawText(image.rect(), flags, text);
    return image;
}

// The rules carried out the slow, obvious way: the frame, then every item from the bottom
// up, pixel by pixel, with the key colour found afresh. A canvas of size w x h; the design's
// unless said otherwise.
QImage paintedNaively(const BreedCanvas& canvas, int w = CanvasWidth, int h = CanvasHeight) {
    // The right column and the bottom row are tested first, so the shadow wins at the two mixed
    // corners: (w - 1, 0) and (0, h - 1) are BtnShadow, while (w - 2, 0) is still BtnHighlight.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y,
                           x == w - 1 || y == h - 1 ? SystemColours::BtnShadow
                           : x == 0 || y == 0       ? SystemColours::BtnHighlight
                                                    : fx::White);
    // Page order is stacking order: each item overwrites whatever earlier items put there.
    for (const CanvasItem& item : canvas.page().items) {
        const QRect rect = catalog::toQRect(item.rect);
        if (item.kind == ItemKind::TitleLabel) {
            const TitleLabel label(*findCaption(item.name), rect.topLeft());
            // A label paints its whole box, white background included, with no key colour; only
            // the part inside the image is copied.
            const QRect box = label.box() & image.rect();
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    image.setPixel(x, y,
                                   label.rendered().pixel(x - box.x(), y - box.y()) | 0xff000000);
            continue;
        }
        const Bitmap& picture = canvas.layer(item.name).bitmap();
        // An empty picture draws nothing, so the items below it show through.
        if (picture.isEmpty())
            continue;
        // 1 bpp pictures always key out white, whatever their corner holds. Deeper pictures key
        // out their bottom-left colour; the checkerboard above, for example, keys out white
        // because of its corner pixel.
        const QRgb key = picture.bitsPerPixel == 1 ? fx::White : picture.bottomLeft;
        // Limited by both the picture and the slot, so a picture larger than its slot is cut at
        // the slot's right and bottom edges.
        for (int py = 0; py < std::min(picture.height, rect.height()); ++py)
            for (int px = 0; px < std::min(picture.width, rect.width()); ++px) {
                const QRgb colour = picture.pixels.pixel(px, py);
                // Only the RGB bits are compared, so a pixel one step off the key in any channel
                // is still drawn.
                if ((colour & 0xffffff) != (key & 0xffffff))
                    image.setPixel(rect.left() + px, rect.top() + py, colour);
            }
    }
    return image;
}

// Pictures full of holes for every slot of page, so that many layers show through one another.
void giveHoledPictures(BreedCanvas& canvas, QRandomGenerator& random) {
    // Labels are skipped because they take no picture. Each picture is 15 pixels wider and taller
    // than its slot, so the cutting at slot edges is exercised as well.
    for (const CanvasItem& item : canvas.page().items)
        if (item.kind == ItemKind::LayerSlot)
            canvas.SetLayerPicture(item.name, fx::randomPicture(random, {item.rect.width + 15,
                                                                         item.rect.height + 15}));
}

// An alternating 1200 x 1200 picture: the most runs a picture can have, megabytes of them.
Bitmap hugeAlternating() {
    // Every pixel differs from its horizontal and vertical neighbours, the worst case for anything
    // that groups equal neighbours.
    QImage image(1200, 1200, QImage::Format_RGB32);
    for (int y = 0; y < 1200; ++y) {
        // Writing whole scan lines directly avoids 1.44 million setPixel calls.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < 1200; ++x)
            row[x] = (x + y) % 2 ? Red : fx::White;
    }
    // (0, 1199) has an odd x + y and would be red; making it white turns white into the key. Red
    // pixels, such as (21, 20) where x + y is 41, are the ones drawn.
    image.setPixel(0, 1199, fx::White);
    return fx::fromImage(image);
}

qsizetype addressSpaceInUse() {
    // On Linux the first field of /proc/self/statm is the total program size in pages.
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    long pages = 0;
    if (statm) {
        // A missing or unreadable file counts as 0 pages rather than failing.
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    // Converts pages to bytes with the system page size.
    return qsizetype(pages) * sysconf(_SC_PAGESIZE);
}

// While it lives, the process may take only 2 MiB of address space beyond what it uses now.
class TightAddressSpace {
public:
    TightAddressSpace() {
        // If the current limit cannot be read, the object stays unlimited, and the tests'
        // QVERIFY(isLimited()) fails instead of running unprotected.
        if (getrlimit(RLIMIT_AS, &saved) != 0)
            return;
        rlimit tight = saved;
        // Only the soft limit is lowered; the hard limit stays as it was, which is what lets lift
        // raise the soft limit again.
        tight.rlim_cur = rlim_t(addressSpaceInUse() + 2 * 1024 * 1024);
        limited = setrlimit(RLIMIT_AS, &tight) == 0;
    }
    // A failing QVERIFY returns from the test function early; the destructor still restores the
    // limit, so later tests are not starved.
    ~TightAddressSpace() { lift(); }
    // Copies are forbidden because two owners would each restore the saved limit.
    TightAddressSpace(const TightAddressSpace&) = delete;
    TightAddressSpace& operator=(const TightAddressSpace&) = delete;

    [[nodiscard]] bool isLimited() const { return limited; }
    // Can be called more than once: the flag is cleared, so a later call or the destructor does
    // nothing.
    void lift() {
        if (limited)
            setrlimit(RLIMIT_AS, &saved);
        limited = false;
    }

private:
    // The full limit as found, soft and hard, restored by lift.
    rlimit saved{};
    bool limited = false;
};

// Whether composing the whole canvas into target raised EOutOfResources.
bool composeRaisesOutOfResources(const BreedCanvas& canvas, QImage& target) {
    // Any exception other than EOutOfResources propagates and fails the test. Whatever compose
    // painted before throwing stays in target.
    try {
        canvas.compose(target, BreedCanvas::designBounds());
    } catch (const EOutOfResources&) {
        return true;
    }
    return false;
}

} // namespace

// Each private slot is one test case; a slot ending in _data supplies the rows for the slot of the
// same name, following QTest convention.
class tst_Composition : public QObject {
    Q_OBJECT

private slots:
    void frameCorners_data();
    void frameCorners();
    void transparency_data();
    void transparency();
    void smallerPictureClearsTheOldOne();
    void lowSlotIsCoveredAgainInsideItsRectOnly();
    void copyrightLineHidesFeetAndHands_data();
    void copyrightLineHidesFeetAndHands();
    void labelPastTheEdgeIsCutAndCoversTheFrame();
    void labelBoxesFollowTheirCaptions_data();
    void labelBoxesFollowTheirCaptions();
    void labelTextIsHardEdgedInItsColour();
    void ampersandCaptions_data();
    void ampersandCaptions();
    void maskIsBuiltAtFirstDrawAndDroppedWithItsPicture();
    void slotKeepsItsOwnCopy();
    void marksAddUpToTheUnionOfSlotRects();
    void areaCompositionEqualsFullComposition();
    void partialAreasEqualFullComposition_data();
    void partialAreasEqualFullComposition();
    void widerTargetIsComposedInCanvasCoordinates();
    void grownCanvasFramesItsNewEdge_data();
    void grownCanvasFramesItsNewEdge();
    void outOfResourcesIsRaisedOncePerPicture();
    void failedPictureLeavesTheItemsBelowIt();
    void shippedCanvasesStartWithTheirBuiltInPictures_data();
    void shippedCanvasesStartWithTheirBuiltInPictures();
    void everySlotStartsWithItsOwnStartPicture();
    void missingBuiltInPictureIsABuildFault();
    void unknownNamesAreRejected();
};

void tst_Composition::frameCorners_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QRgb>("colour");
    // Indices of the last column and the last row of the design canvas.
    const int right = CanvasWidth - 1;
    const int bottom = CanvasHeight - 1;
    for (int page : {0, 1}) {
        // The prefix keeps row names unique across the two pages.
        const QByteArray tag = page == 0 ? "dane " : "blue ";
        QTest::newRow(tag + "top-left") << page << QPoint(0, 0) << SystemColours::BtnHighlight;
        QTest::newRow(tag + "top-right") << page << QPoint(right, 0) << SystemColours::BtnShadow;
        QTest::newRow(tag + "bottom-left") << page << QPoint(0, bottom) << SystemColours::BtnShadow;
        QTest::newRow(tag + "bottom-right")
            << page << QPoint(right, bottom) << SystemColours::BtnShadow;
        // One pixel short of the top-right corner the top row is still highlight, while the corner
        // itself is shadow.
        QTest::newRow(tag + "top row end")
            << page << QPoint(right - 1, 0) << SystemColours::BtnHighlight;
        QTest::newRow(tag + "left column end")
            << page << QPoint(0, bottom - 1) << SystemColours::BtnHighlight;
        QTest::newRow(tag + "right column") << page << QPoint(right, 5) << SystemColours::BtnShadow;
        QTest::newRow(tag + "bottom row") << page << QPoint(5, bottom) << SystemColours::BtnShadow;
        QTest::newRow(tag + "inside top-left") << page << QPoint(1, 1) << fx::White;
        QTest::newRow(tag + "inside bottom-right")
            << page << QPoint(right - 1, bottom - 1) << fx::White;
    }
}

void tst_Composition::frameCorners() {
    QFETCH(int, page);
    QFETCH(QPoint, point);
    QFETCH(QRgb, colour);
    // With no pictures only the frame and the labels are drawn, so corner pixels are not covered
    // by artwork.
    const BreedCanvas canvas(BreedPages[page], fx::noPictures());
    const QImage full = canvas.composeAll();
    QCOMPARE(full.pixel(point), colour);
    // The same pixel when only its own corner of the canvas is composed.
    QImage part(BreedCanvas::designBounds().size(), QImage::Format_RGB32);
    // The red fill would survive if the partial composition skipped the pixel it was asked for.
    part.fill(Red);
    // A 1 x 1 region proves the frame is drawn correctly for any small area, not only when the
    // whole canvas is composed.
    canvas.compose(part, QRect(point, QSize(1, 1)));
    QCOMPARE(part.pixel(point), colour);
}

void tst_Composition::transparency_data() {
    QTest::addColumn<Bitmap>("picture");
    QTest::addColumn<QRgb>("key");

    {
        QImage image(30, 25, QImage::Format_RGB32);
        image.fill(fx::White);
        for (int x = 0; x < 30; ++x) {
            // Lines one step off white in each channel in turn: all of them must be drawn, because
            // the key is matched exactly.
            image.setPixel(x, 2, qRgb(254, 255, 255));
            image.setPixel(x, 5, qRgb(255, 254, 255));
            image.setPixel(x, 8, qRgb(255, 255, 254));
            image.setPixel(x, 11, qRgb(200, 40, 40));
        }
        QTest::newRow("white key, one step off is drawn") << fx::fromImage(image) << fx::White;
    }
    {
        QImage image(36, 30, QImage::Format_RGB32);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 36; ++x)
                image.setPixel(x, y,
                               (x + y) % 3 == 0   ? Red
                               : (x + y) % 3 == 1 ? fx::White
                                                  : 0xff000000);
        // (0, 29) would be black, since 29 % 3 is 2. Setting it to red makes red the key, so the
        // white pixels must be drawn as opaque white.
        image.setPixel(0, 29, Red);
        QTest::newRow("red key, white drawn opaque") << fx::fromImage(image) << Red;
    }
    {
        // The key colour sits under two palette indices, 5 and 9. Both must be left out, because
        // keying compares colours, not indices; entry 12 is one step off and must be drawn.
        std::vector<QRgb> palette(256, 0xff000000);
        const QRgb key = qRgb(10, 200, 30);
        palette[1] = fx::White;
        palette[5] = key;
        palette[9] = key;
        palette[12] = qRgb(10, 200, 31);
        QImage image(40, 40, QImage::Format_RGB32);
        const int indices[] = {1, 5, 9, 12, 0};
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                image.setPixel(x, y, palette[indices[(x / 4 + y) % 5]]);
        // Puts a key-coloured entry in the bottom-left corner so that the key is that colour.
        image.setPixel(0, 39, palette[9]);
        QTest::newRow("two palette entries of the key") << fx::fromImage(image, 8) << key;
    }
    {
        QImage image(32, 20, QImage::Format_RGB32);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 32; ++x)
                image.setPixel(x, y, (x / 2 + y / 2) % 2 ? fx::White : 0xff000000);
        // The corner is black, yet for a 1 bpp picture white is still the key and black is drawn.
        image.setPixel(0, 19, 0xff000000);
        QTest::newRow("1 bpp leaves out white, not its black corner")
            << fx::fromImage(image, 1) << fx::White;
    }
    {
        QImage image(32, 20, QImage::Format_RGB32);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 32; ++x)
                image.setPixel(x, y, x % 3 ? fx::White : qRgb(128, 0, 0));
        image.setPixel(0, 19, qRgb(128, 0, 0));
        QTest::newRow("1 bpp with a red ink") << fx::fromImage(image, 1) << fx::White;
    }
    // Both colours are the same, so every pixel equals the key and the result must equal the
    // canvas beneath.
    QTest::newRow("every pixel the key")
        << fx::solid({40, 40}, qRgb(0, 0, 200), qRgb(0, 0, 200)) << qRgb(0, 0, 200);
    // An empty Bitmap draws nothing and still reports white as its key.
    QTest::newRow("no pixels") << Bitmap{} << fx::White;
    {
        // Reaches 15 pixels past the slot on the right and below; its key pixel lies outside.
        QImage image(55, 55, QImage::Format_RGB32);
        for (int y = 0; y < 55; ++y)
            for (int x = 0; x < 55; ++x)
                image.setPixel(x, y, x % 7 == 0 ? Red : qRgb(90, 60, 30));
        // (0, 54) lies outside the 40 x 40 slot, yet the key is still red: the key is taken from
        // the full picture before it is cut.
        image.setPixel(0, 54, Red);
        QTest::newRow("larger than its slot is cut") << fx::fromImage(image) << Red;
    }
}

void tst_Composition::transparency() {
    QFETCH(Bitmap, picture);
    QFETCH(QRgb, key);
    BreedCanvas canvas = stackCanvas();
    // The canvas before the picture is set; both the expected image and the incremental repaint
    // start from it.
    const QImage beneath = canvas.composeAll();
    canvas.SetLayerPicture(Tested, picture);
    // transparentColour must follow the rule in paintedNaively: white for 1 bpp, the bottom-left
    // pixel otherwise.
    QCOMPARE(canvas.layer(Tested).transparentColour(), key);
    const QRect slot = canvas.itemRect(Tested);
    // The layer keeps no more of the picture than its slot shows.
    QCOMPARE(canvas.layer(Tested).size(), picture.pixels.size().boundedTo(slot.size()));

    // The expected image is built by hand: Image19 at (20, 20), 40 x 40, keyed over the
    // checkerboard slot beneath it.
    QImage expected = beneath.copy();
    for (int y = 0; y < std::min(picture.height, slot.height()); ++y)
        for (int x = 0; x < std::min(picture.width, slot.width()); ++x) {
            const QRgb colour = picture.pixels.pixel(x, y);
            if ((colour & 0xffffff) != (key & 0xffffff))
                expected.setPixel(slot.left() + x, slot.top() + y, colour);
        }
    QString diff = difference(canvas.composeAll(), expected);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    // The marked slot alone, composed over the old picture, gives the same.
    QImage incremental = beneath.copy();
    // The dirty region includes the Image19 slot, so repainting only that region over the old
    // image must give the same result as a full composition.
    canvas.compose(incremental, canvas.dirtyRegion());
    diff = difference(incremental, expected);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void tst_Composition::smallerPictureClearsTheOldOne() {
    const BreedPage& page = BreedPages[0];
    BreedCanvas canvas(page, fx::partArtFor(page));
    // A picture larger than the slot fills it with red.
    canvas.SetLayerPicture("Image1", fx::solid({137, 137}, Red));
    QImage shown = canvas.composeAll();
    QVERIFY(holdsColour(shown, canvas.itemRect("Image1"), Red));

    // Clearing first leaves only the second change marked.
    canvas.clearDirty();
    canvas.SetLayerPicture("Image1", fx::solid({20, 20}, qRgb(0, 0, 90)));
    // The marked region must cover the whole slot, not just the new 20 x 20 picture, or red from
    // the old picture would remain.
    canvas.compose(shown, canvas.dirtyRegion());
    QVERIFY(!holdsColour(shown, BreedCanvas::designBounds(), Red));
    const QString diff = difference(shown, canvas.composeAll());
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void tst_Composition::lowSlotIsCoveredAgainInsideItsRectOnly() {
    const BreedPage& page = BreedPages[1];
    BreedCanvas canvas(page, fx::partArtFor(page));
    QImage shown = canvas.composeAll();
    // A copy, because compose writes into shown.
    const QImage before = shown.copy();

    // A fresh canvas shows which items a partial composition draws: only those it prepares.
    BreedCanvas fresh(page, fx::partArtFor(page));
    const Bitmap cover = fx::solid({121, 121}, Red);
    canvas.SetLayerPicture("head_1", cover);
    fresh.SetLayerPicture("head_1", cover);
    const QRect slot = canvas.itemRect("head_1");
    // The mark is exactly the slot's rect, even though the 121 x 121 picture may extend beyond it.
    QCOMPARE(canvas.dirtyRegion(), QRegion(slot));

    canvas.compose(shown, canvas.dirtyRegion());
    const QImage full = canvas.composeAll();
    QString diff = difference(shown, full);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    // Outside the slot no pixel may change: items above the slot are not repainted beyond its
    // rect.
    for (int y = 0; y < CanvasHeight; ++y)
        for (int x = 0; x < CanvasWidth; ++x)
            if (!slot.contains(x, y) && shown.pixel(x, y) != before.pixel(x, y))
                QFAIL(
                    qPrintable(QStringLiteral("changed outside the slot at %1, %2").arg(x).arg(y)));
    // Higher items do stand inside the slot: the new picture does not show everywhere.
    int covered = 0;
    for (int y = slot.top(); y <= slot.bottom(); ++y)
        for (int x = slot.left(); x <= slot.right(); ++x)
            covered += shown.pixel(x, y) != Red;
    // Higher items lying inside the slot are drawn again over the red, so many of its pixels are
    // not red.
    QVERIFY(covered > 1000);

    // Contents are irrelevant here; only which layers get prepared is checked.
    QImage partial(BreedCanvas::designBounds().size(), QImage::Format_RGB32);
    fresh.compose(partial, fresh.dirtyRegion());
    for (const CanvasItem& item : page.items) {
        if (item.kind != ItemKind::LayerSlot)
            continue;
        // The part of each picture that can show is its size clipped to its slot. head_1 has the
        // 121 x 121 cover; every other slot keeps its default picture.
        const QRect picture(catalog::toQRect(item.rect).topLeft(),
                            item.name == "head_1"
                                ? QSize(121, 121)
                                : QSize(item.defaultPicture.width, item.defaultPicture.height));
        const bool meets = (picture & catalog::toQRect(item.rect)).intersects(slot);
        // A layer is prepared exactly when its visible picture meets the repainted slot; layers
        // that cannot touch the area are left alone.
        QVERIFY2(fresh.layer(item.name).isPrepared() == meets, item.name.data());
    }
}

void tst_Composition::copyrightLineHidesFeetAndHands_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("parts");
    // Names as the pages spell them, including Lable26.
    QTest::newRow("dane") << 0 << "Lable26"
                          << QStringList{"Image26", "Image25", "Image23", "Image22", "Image24"};
    QTest::newRow("blue") << 1 << "Label36"
                          << QStringList{"hand_1", "knuckle_1", "finger1_1", "finger2_1",
                                         "toe1_1", "toe2_1",    "sole_1"};
}

void tst_Composition::copyrightLineHidesFeetAndHands() {
    QFETCH(int, page);
    QFETCH(QString, label);
    QFETCH(QStringList, parts);
    const BreedPage& entry = BreedPages[page];
    // Without pictures, the label box shows only the label and the frame, which is the expected
    // content of the box below.
    const BreedCanvas bare(entry, fx::noPictures());
    BreedCanvas canvas(entry, fx::partArtFor(entry));
    for (const QString& slot : parts) {
        const CanvasItem& item = *findItem(entry, slot.toStdString());
        // Each listed slot is filled solid red at its own size, so any pixel left uncovered would
        // show red.
        canvas.SetLayerPicture(item.name, fx::solid({item.rect.width, item.rect.height}, Red));
    }
    const QImage shown = canvas.composeAll();
    // Clipped to the canvas, since a label may extend past the edge.
    const QRect box = canvas.itemRect(label.toStdString()) & BreedCanvas::designBounds();
    QVERIFY(!holdsColour(shown, box, Red));
    const QString diff = difference(shown, bare.composeAll(), box);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    // The pictures do show around the box.
    for (const QString& slot : parts) {
        const QRect rect = canvas.itemRect(slot.toStdString());
        QVERIFY2(box.intersects(rect), qPrintable(slot));
        const QRegion outside = QRegion(rect) - box;
        QVERIFY2(std::any_of(outside.begin(), outside.end(),
                             [&](const QRect& r) { return holdsColour(shown, r, Red); }),
                 qPrintable(slot));
    }
}

void tst_Composition::labelPastTheEdgeIsCutAndCoversTheFrame() {
    const BreedCanvas canvas = stackCanvas();
    const QRect box = canvas.itemRect("Label33");
    // The measured box, not the 71 pixels given in StackPage, must reach past the canvas's last
    // column.
    QVERIFY(box.right() > CanvasWidth - 1);
    const QImage shown = canvas.composeAll();
    const TitleLabel alone(*findCaption("Label33"), box.topLeft());
    const int edge = CanvasWidth - 1;
    for (int y = box.top(); y <= box.bottom(); ++y)
        QCOMPARE(shown.pixel(edge, y), alone.rendered().pixel(edge - box.left(), y - box.top()));
    // Just above and below the box the frame is untouched.
    QCOMPARE(shown.pixel(edge, box.top() - 1), SystemColours::BtnShadow);
    QCOMPARE(shown.pixel(edge, box.bottom() + 1), SystemColours::BtnShadow);
    // The caption itself shows in the part of the box that is on the canvas.
    QVERIFY(holdsColour(shown, QRect(box.left(), box.top(), CanvasWidth - box.left(), box.height()),
                        Navy));
}

void tst_Composition::labelBoxesFollowTheirCaptions_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("label");
    // One row per title label on each page, named after the item.
    for (int page : {0, 1})
        for (const CanvasItem& item : BreedPages[page].items)
            if (item.kind == ItemKind::TitleLabel)
                QTest::newRow(item.name.data()) << page << fromLatin1(item.name);
}

void tst_Composition::labelBoxesFollowTheirCaptions() {
    QFETCH(int, page);
    QFETCH(QString, label);
    const BreedCanvas canvas(BreedPages[page], fx::noPictures());
    const CanvasItem& item = *findItem(BreedPages[page], label.toStdString());
    const TitleCaption& caption = *findCaption(item.name);

    // The expected size comes from a font built by hand from the caption's pixel height, weight
    // and slant, with kerning off.
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(caption.pixelHeight);
    font.setBold(caption.bold);
    font.setItalic(caption.italic);
    font.setKerning(false);
    const QFont used = titleFont(caption);
    // titleFont must resolve to this family at the caption's exact pixel size and style.
    QCOMPARE(QFontInfo(used).family(), QStringLiteral("Comic Neue"));
    QCOMPARE(QFontInfo(used).pixelSize(), caption.pixelHeight);
    QCOMPARE(QFontInfo(used).bold(), caption.bold);
    QCOMPARE(QFontInfo(used).italic(), caption.italic);

    const QFontMetrics metrics(font);
    const QString text = fromLatin1(caption.caption);
    // Left and top come from the page; width and height come from the measured single-line text,
    // not from item.rect.
    const QRect expected(item.rect.left, item.rect.top,
                         metrics.size(Qt::TextSingleLine, text).width(), metrics.height());
    QCOMPARE(canvas.itemRect(item.name), expected);
    // Asked a second time, the rect must be the same.
    QCOMPARE(canvas.itemRect(item.name), expected);
}

void tst_Composition::labelTextIsHardEdgedInItsColour() {
    for (const TitleCaption& caption : TitleCaptions) {
        const TitleLabel label(caption, QPoint(0, 0));
        int inked = 0;
        const QImage& image = label.rendered();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Only white and the caption colour may appear, so the text is drawn without
                // anti-aliased in-between shades.
                QVERIFY2(pixel == fx::White || pixel == caption.colour, caption.label.data());
                inked += pixel == caption.colour;
            }
        // At least ten inked pixels per character: a five-character caption needs more than 50, so
        // blank or clipped text fails.
        QVERIFY2(inked > 10 * int(caption.caption.size()), caption.label.data());
    }
}

void tst_Composition::ampersandCaptions_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("plain");  // the same text with nothing underlined
    QTest::addColumn<int>("underlined"); // index in plain, or -1
    QTest::newRow("leading") << "&Dane"
                             << "Dane" << 0;
    QTest::newRow("inside") << "Gr&eat"
                            << "Great" << 2;
    QTest::newRow("doubled") << "A&&B"
                             << "A&B" << -1;
    // The first two ampersands give one literal &, and the third underlines B, which is index 2 of
    // A&B.
    QTest::newRow("doubled then single") << "A&&&B"
                                         << "A&B" << 2;
    QTest::newRow("tab expanded") << "A\tB"
                                  << "A\tB" << -1;
    QTest::newRow("empty") << ""
                           << "" << -1;
    // A lone ampersand has nothing to underline and yields empty text.
    QTest::newRow("lone ampersand") << "&"
                                    << "" << -1;
}

void tst_Composition::ampersandCaptions() {
    QFETCH(QString, caption);
    QFETCH(QString, plain);
    QFETCH(int, underlined);
    // latin must outlive style, because the caption's string_view points into its buffer.
    const QByteArray latin = caption.toLatin1();
    const TitleCaption style{
        "Label33", std::string_view(latin.constData(), latin.size()), 13, true, false, Navy};
    const TitleLabel label(style, QPoint(7, 9));
    const QImage& shown = label.rendered();

    const QFontMetrics metrics(titleFont(style));
    const int flags = Qt::TextSingleLine | Qt::TextExpandTabs;
    // Empty text is measured as one space, so an empty caption still gets a box of a space's width
    // and the font's height.
    const QString measured = plain.isEmpty() ? QStringLiteral(" ") : plain;
    QCOMPARE(label.box(),
             QRect(QPoint(7, 9), QSize(metrics.size(flags, measured).width(), metrics.height())));
    if (plain.contains(QLatin1Char('\t')))
        QVERIFY(label.box().width() >= 8 * metrics.horizontalAdvance(QLatin1Char('x')));

    // Drawn without mnemonics, the plain text is the same picture except for the underline.
    const QImage reference = renderedCaption(measured, style, flags);
    QCOMPARE(reference.size(), shown.size());
    const int baseline = metrics.ascent();
    // Above the baseline the mnemonic rendering must match plain text exactly.
    QString diff = difference(shown, reference, QRect(0, 0, shown.width(), baseline));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    const QRect below(0, baseline, shown.width(), shown.height() - baseline);
    if (underlined < 0) {
        diff = difference(shown, reference, below);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        return;
    }
    // The underlined character spans from the advance of the text before it to the advance
    // including it; for Gr&eat that is advance of Gr to advance of Gre.
    const int from = metrics.horizontalAdvance(plain.left(underlined));
    const int to = metrics.horizontalAdvance(plain.left(underlined + 1));
    int underline = 0;
    for (int y = below.top(); y <= below.bottom(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != reference.pixel(x, y)) {
                // Differences below the baseline may only lie under that character, with one pixel
                // of slack on the left.
                QVERIFY2(x >= from - 1 && x <= to, qPrintable(QStringLiteral("x %1").arg(x)));
                ++underline;
            }
    // The underline must cover at least half of the character's width.
    QVERIFY(underline >= (to - from) / 2);
}

void tst_Composition::maskIsBuiltAtFirstDrawAndDroppedWithItsPicture() {
    const BreedPage& page = BreedPages[0];
    BreedCanvas canvas(page, fx::partArtFor(page));
    // Construction alone prepares nothing; pictures are prepared only when first drawn.
    for (const CanvasItem& item : page.items)
        if (item.kind == ItemKind::LayerSlot)
            QVERIFY(!canvas.layer(item.name).isPrepared());
    const QImage first = canvas.composeAll();
    for (const CanvasItem& item : page.items)
        if (item.kind == ItemKind::LayerSlot)
            QVERIFY(canvas.layer(item.name).isPrepared());

    // Setting a picture drops only that slot's prepared form; other slots keep theirs.
    canvas.SetLayerPicture("Image21", fx::solid({10, 10}, Red));
    QVERIFY(!canvas.layer("Image21").isPrepared());
    QVERIFY(canvas.layer("Image26").isPrepared());
    // The next composition shows the new picture and prepares it again.
    QVERIFY(canvas.composeAll() != first);
    QVERIFY(canvas.layer("Image21").isPrepared());
}

void tst_Composition::slotKeepsItsOwnCopy() {
    BreedCanvas canvas = stackCanvas();
    Bitmap scratch = fx::solid({40, 40}, Red);
    canvas.SetLayerPicture(Tested, scratch);
    const QImage before = canvas.composeAll();
    // A later load reuses the same picture object, and may write into its pixels.
    scratch.pixels.fill(qRgb(0, 0, 90));
    scratch.pixels = QImage(5, 5, QImage::Format_RGB32);
    scratch.width = scratch.height = 5;
    QCOMPARE(canvas.composeAll(), before);
    QCOMPARE(canvas.layer(Tested).bitmap().width, 40);
}

void tst_Composition::marksAddUpToTheUnionOfSlotRects() {
    const BreedPage& page = BreedPages[1];
    BreedCanvas canvas(page, fx::noPictures());
    // A fresh canvas has nothing marked, even though it holds pictures.
    QVERIFY(canvas.dirtyRegion().isEmpty());
    canvas.SetLayerPicture("toe1_1", fx::solid({5, 5}, Red));
    // An empty picture still marks its slot.
    canvas.SetLayerPicture("tail46_1", Bitmap{});
    // Setting the same slot twice adds nothing beyond its rect.
    canvas.SetLayerPicture("toe1_1", fx::solid({6, 6}, Red));
    QCOMPARE(canvas.dirtyRegion(),
             QRegion(canvas.itemRect("toe1_1")) + QRegion(canvas.itemRect("tail46_1")));
    canvas.clearDirty();
    QVERIFY(canvas.dirtyRegion().isEmpty());
}

void tst_Composition::areaCompositionEqualsFullComposition() {
    // A fixed seed makes every round reproducible, so the round number in a failure message
    // identifies it.
    QRandomGenerator random(20240611);
    std::vector<BreedCanvas> canvases;
    for (const BreedPage& page : BreedPages)
        canvases.emplace_back(page, fx::partArtFor(page));
    constexpr QRgb Untouched = 0xffff00ff;
    for (int round = 0; round < 300; ++round) {
        // Picks one of the first two pages' canvases; their pictures accumulate across rounds.
        BreedCanvas& canvas = canvases[random.bounded(2)];
        const auto& items = canvas.page().items;
        for (int n = random.bounded(4); n > 0; --n) {
            // Labels may be picked; they are skipped, because they take no picture.
            const CanvasItem& item = items[random.bounded(int(items.size()))];
            if (item.kind == ItemKind::LayerSlot)
                canvas.SetLayerPicture(
                    item.name,
                    fx::randomPicture(random, {item.rect.width + 15, item.rect.height + 15}));
        }
        QRegion area;
        for (int n = 1 + random.bounded(4); n > 0; --n)
            area +=
                QRect(random.bounded(-30, CanvasWidth + 10), random.bounded(-30, CanvasHeight + 10),
                      random.bounded(1, 160), random.bounded(1, 160));
        QImage part(BreedCanvas::designBounds().size(), QImage::Format_RGB32);
        // Any pixel compose writes outside the area would lose this fill and show up in the
        // comparison.
        part.fill(Untouched);
        canvas.compose(part, area);

        QImage expected(part.size(), QImage::Format_RGB32);
        expected.fill(Untouched);
        const QImage full = canvas.composeAll();
        // Only the area clipped to the canvas is copied from the full composition; everything else
        // must stay untouched.
        for (const QRect& r : area& BreedCanvas::designBounds())
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    expected.setPixel(x, y, full.pixel(x, y));
        QString diff = difference(part, expected);
        QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("round %1 %2").arg(round).arg(diff)));
        // Every tenth round the full composition is also checked against the naive painter.
        if (round % 10 == 0) {
            diff = difference(full, paintedNaively(canvas));
            QVERIFY2(diff.isEmpty(),
                     qPrintable(QStringLiteral("round %1 full %2").arg(round).arg(diff)));
        }
    }
}

void tst_Composition::partialAreasEqualFullComposition_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QRegion>("area");
    const int w = CanvasWidth;
    const int h = CanvasHeight;
    for (int page : {0, 1}) {
        const QByteArray tag = page == 0 ? "dane " : "blue ";
        // Single rows at and beside multiples of 8 and 16, one in the middle, and the last two
        // rows.
        for (int row : {0, 7, 8, 15, 16, 200, h - 2, h - 1})
            QTest::newRow(tag + "row " + QByteArray::number(row)) << page << QRegion(0, row, w, 1);
        QTest::newRow(tag + "rows across sixteen-row steps") << page << QRegion(0, 5, w, 13);
        QTest::newRow(tag + "last rows") << page << QRegion(0, h - 11, w, 11);
        for (int column : {0, 1, 150, w - 2, w - 1})
            QTest::newRow(tag + "column " + QByteArray::number(column))
                << page << QRegion(column, 0, 1, h);
        // Two rects overlapping in rows 103 to 120, so one row holds two separate spans.
        QTest::newRow(tag + "two rects in the same rows")
            << page << (QRegion(10, 100, 60, 21) + QRegion(200, 103, 80, 21));
        QTest::newRow(tag + "staircase")
            << page << (QRegion(100, 30, 50, 10) + QRegion(90, 37, 70, 12) + QRegion(80, 45, 9, 3));
        QTest::newRow(tag + "inside the slots, cutting their pictures")
            << page << QRegion(101, 121, 37, 93);
        // Reaches past every edge; compose must clip it to the canvas.
        QTest::newRow(tag + "the whole canvas and more")
            << page << QRegion(-20, -20, w + 40, h + 40);
    }
}

void tst_Composition::partialAreasEqualFullComposition() {
    QFETCH(int, page);
    QFETCH(QRegion, area);
    // A separate seed per page keeps the rows of each page reproducible.
    QRandomGenerator random(20250117 + page);
    BreedCanvas canvas(BreedPages[page], fx::partArtFor(BreedPages[page]));
    giveHoledPictures(canvas, random);
    const QImage full = canvas.composeAll();
    // The full composition is checked against the naive painter first, so the partial comparison
    // below rests on a verified reference.
    QString diff = difference(full, paintedNaively(canvas));
    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("full %1").arg(diff)));

    constexpr QRgb Untouched = 0xffff00ff;
    QImage part(BreedCanvas::designBounds().size(), QImage::Format_RGB32);
    part.fill(Untouched);
    canvas.compose(part, area);
    QImage expected(part.size(), QImage::Format_RGB32);
    expected.fill(Untouched);
    for (const QRect& r : area& BreedCanvas::designBounds())
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                expected.setPixel(x, y, full.pixel(x, y));
    diff = difference(part, expected);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void tst_Composition::grownCanvasFramesItsNewEdge_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("framed");
    // The panels of 120 and 144 pixels per inch, one of a pixel more each way, and sizes below
    // the design's, which keep it.
    QTest::newRow("dane 484x503") << 0 << QSize(484, 503) << QSize(484, 503);
    QTest::newRow("blue 605x629") << 1 << QSize(605, 629) << QSize(605, 629);
    QTest::newRow("blue 394x410") << 1 << QSize(394, 410) << QSize(394, 410);
    // Width 200 is below the design width and keeps it, while height 600 is taken: each axis is
    // grown separately and never shrunk.
    QTest::newRow("dane smaller") << 0 << QSize(200, 600) << QSize(CanvasWidth, 600);
    // An empty size keeps the design size.
    QTest::newRow("blue empty") << 1 << QSize(0, 0) << QSize(CanvasWidth, CanvasHeight);
}

void tst_Composition::grownCanvasFramesItsNewEdge() {
    QFETCH(int, page);
    QFETCH(QSize, size);
    QFETCH(QSize, framed);
    QRandomGenerator random(20261217 + page);
    BreedCanvas canvas(BreedPages[page], fx::partArtFor(BreedPages[page]));
    giveHoledPictures(canvas, random);
    canvas.resize(size);
    // The bounds start at the origin and take the grown size.
    QCOMPARE(canvas.bounds(), QRect(QPoint(0, 0), framed));
    const QImage full = canvas.composeAll();
    QCOMPARE(full.size(), framed);
    // The naive painter, given the new size, puts the shadow on the new last column and row and
    // the highlight on row and column 0.
    QString diff = difference(full, paintedNaively(canvas, framed.width(), framed.height()));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    // Composing a part of it gives the same pixels there.
    const QRect corner(framed.width() - 30, framed.height() - 30, 30, 30);
    QImage part(framed, QImage::Format_RGB32);
    // Red shows any pixel of the corner the partial composition skipped.
    part.fill(Red);
    canvas.compose(part, corner);
    QCOMPARE(part.copy(corner), full.copy(corner));
}

void tst_Composition::widerTargetIsComposedInCanvasCoordinates() {
    QRandomGenerator random(7);
    BreedCanvas canvas(BreedPages[1], fx::partArtFor(BreedPages[1]));
    giveHoledPictures(canvas, random);
    const QImage full = canvas.composeAll();
    constexpr QRgb Untouched = 0xffff00ff;
    // Rows longer than the canvas's: the canvas's rows are not one block of memory here.
    QImage wide(CanvasWidth + 37, CanvasHeight + 5, QImage::Format_RGB32);
    wide.fill(Untouched);
    // The whole wide image is requested. Pixels beyond the design bounds must stay untouched, so
    // compose clips to the canvas.
    canvas.compose(wide, QRegion(wide.rect()));
    for (int y = 0; y < wide.height(); ++y)
        for (int x = 0; x < wide.width(); ++x) {
            const QRgb expected =
                BreedCanvas::designBounds().contains(x, y) ? full.pixel(x, y) : Untouched;
            if (wide.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
}

void tst_Composition::outOfResourcesIsRaisedOncePerPicture() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer reserves more address space than the limit allows");
#endif
    // Picture and target are created before the limit, so only the memory compose itself needs is
    // constrained.
    BreedCanvas canvas(HugeSlotPage, fx::noPictures());
    canvas.SetLayerPicture(Tested, hugeAlternating());
    QImage target(BreedCanvas::designBounds().size(), QImage::Format_RGB32);

    TightAddressSpace limit;
    // Without the limit the test would prove nothing, so it fails rather than passes.
    QVERIFY(limit.isLimited());
    const bool raised = composeRaisesOutOfResources(canvas, target);
    // The second composition must not throw again for the same picture.
    const bool raisedAgain = composeRaisesOutOfResources(canvas, target);
    // Lifted before the checks, so any failure is reported with the normal limit in place.
    limit.lift();

    QVERIFY(raised);
    QVERIFY(!raisedAgain);
    // The failed build leaves the layer unprepared, so it can be built later.
    QVERIFY(!canvas.layer(Tested).isPrepared());
    // Once memory is back, the picture is drawn as usual.
    canvas.compose(target, BreedCanvas::designBounds());
    QVERIFY(canvas.layer(Tested).isPrepared());
    // (21, 20) has an odd x + y, so it holds red in hugeAlternating.
    QCOMPARE(target.pixel(21, 20), Red);
}

void tst_Composition::failedPictureLeavesTheItemsBelowIt() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer reserves more address space than the limit allows");
#endif
    BreedCanvas canvas(HugeMiddlePage, fx::noPictures());
    const QRgb Blue = qRgb(0, 0, 200);
    // With solid pictures both slots are opaque over (30, 30) and (75, 75): red below, blue above.
    canvas.SetLayerPicture("Image16", fx::solid({100, 100}, Red, Blue));
    canvas.SetLayerPicture("Image19", hugeAlternating());
    canvas.SetLayerPicture("Image21", fx::solid({30, 30}, Blue, Red));
    QImage first(BreedCanvas::designBounds().size(), QImage::Format_RGB32);
    QImage later(BreedCanvas::designBounds().size(), QImage::Format_RGB32);

    TightAddressSpace limit;
    QVERIFY(limit.isLimited());
    // Composition stops at the huge middle picture.
    const bool raised = composeRaisesOutOfResources(canvas, first);
    (void)composeRaisesOutOfResources(canvas, later);
    limit.lift();
    QVERIFY(raised);
    QVERIFY(!canvas.layer("Image19").isPrepared());

    // Stopped at the huge picture: the background and the slot below it, not the one above.
    QCOMPARE(first.pixel(30, 30), Red);
    // (75, 75) is still red: Image21, which comes after the huge picture, was never reached.
    QCOMPARE(first.pixel(75, 75), Red);
    // (200, 200) lies only in the huge slot, which was not drawn, so the background shows.
    QCOMPARE(first.pixel(200, 200), fx::White);
    // The frame is drawn before any item.
    QCOMPARE(first.pixel(0, 200), SystemColours::BtnHighlight);
    // Later paints leave out only the picture that cannot be built.
    QCOMPARE(later.pixel(30, 30), Red);
    // The later composition skips the failed picture and continues, so Image21's blue now shows.
    QCOMPARE(later.pixel(75, 75), Blue);
    QCOMPARE(later.pixel(200, 200), fx::White);
}

void tst_Composition::shippedCanvasesStartWithTheirBuiltInPictures_data() {
    QTest::addColumn<int>("page");
    QTest::newRow("Panel1") << 0;
    QTest::newRow("Panel2") << 1;
}

void tst_Composition::shippedCanvasesStartWithTheirBuiltInPictures() {
    QFETCH(int, page);
    // Built without a picture source, each slot gets its built-in picture.
    const BreedCanvas canvas(BreedPages[page]);
    for (const CanvasItem& item : BreedPages[page].items) {
        if (item.kind != ItemKind::LayerSlot)
            continue;
        const LayerPicture& layer = canvas.layer(item.name);
        QCOMPARE(layer.bitmap().width, item.defaultPicture.width);
        QCOMPARE(layer.bitmap().height, item.defaultPicture.height);
        QCOMPARE(layer.bitmap().bitsPerPixel, item.defaultBitsPerPixel);
        // Built-in pictures key out white.
        QCOMPARE(layer.transparentColour(), fx::White);
    }
    const QImage shown = canvas.composeAll();
    const QString diff = difference(shown, paintedNaively(canvas));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    // The animal is really there, not a white canvas.
    int inked = 0;
    // The frame is excluded; more than a fifth of the interior must be drawn in colours other than
    // white.
    for (int y = 1; y < CanvasHeight - 1; ++y)
        for (int x = 1; x < CanvasWidth - 1; ++x)
            inked += shown.pixel(x, y) != fx::White;
    QVERIFY(inked > CanvasWidth * CanvasHeight / 5);
}

void tst_Composition::everySlotStartsWithItsOwnStartPicture() {
    const BreedPage& page = BreedPages[0];
    QStringList asked;
    const BreedCanvas::PictureSource source = fx::partArtFor(page);
    // The wrapper records every slot the canvas asks the source for.
    const BreedCanvas canvas(page, [&](std::string_view slot) {
        asked << fromLatin1(slot);
        return source(slot);
    });
    QStringList slotNames;
    for (const CanvasItem& item : page.items)
        if (item.kind == ItemKind::LayerSlot)
            slotNames << fromLatin1(item.name);
    // The order matters: each slot must be asked exactly once, in page item order.
    QCOMPARE(asked, slotNames);
    for (const CanvasItem& item : page.items)
        if (item.kind == ItemKind::LayerSlot)
            QCOMPARE(canvas.layer(item.name).bitmap().pixels, source(item.name).pixels);
}

void tst_Composition::missingBuiltInPictureIsABuildFault() {
    // Asking for a built-in picture that does not exist throws std::logic_error.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, (void)defaultPicture("NoSuchSlot"));
}

void tst_Composition::unknownNamesAreRejected() {
    BreedCanvas canvas(BreedPages[0], fx::noPictures());
    // head_1 is a slot name from the other page and is not accepted here.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, canvas.SetLayerPicture("head_1", Bitmap{}));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, canvas.SetLayerPicture("Label27", Bitmap{}));
    // Rejected calls leave no marks behind.
    QVERIFY(canvas.dirtyRegion().isEmpty());
}

// QTEST_MAIN provides main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(tst_Composition)
#include "tst_composition.moc"
