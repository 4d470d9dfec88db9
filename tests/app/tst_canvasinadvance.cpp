#include "breedcanvaswidget.h"
#include "canvasfixtures.h"
#include "canvasinadvance.h"
#include "catalog.h"
#include "furloom.h"
#include "tabbednotebook.h"

#include <QTest>

#include <string_view>

using namespace furloom;

// The window's first canvas is built on a second thread at start-up. What it shows and where
// its labels lie must not depend on the thread that set them.
class tst_CanvasInAdvance : public QObject {
    Q_OBJECT

private slots:
    void composesAsOneBuiltHere_data();
    void composesAsOneBuiltHere();
    void windowShowsTheHandedCanvas();
};

void tst_CanvasInAdvance::composesAsOneBuiltHere_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("started");
    for (const catalog::BreedPage& page : catalog::BreedPages)
        for (bool started : {true, false})
            QTest::addRow(
                "%s, %s",
                QByteArray(page.breedPrefix.data(), qsizetype(page.breedPrefix.size())).constData(),
                started ? "started" : "never started")
                << page.pageIndex << started;
}

void tst_CanvasInAdvance::composesAsOneBuiltHere() {
    QFETCH(int, page);
    QFETCH(bool, started);
    const catalog::BreedPage& row = catalog::BreedPages[std::size_t(page)];
    // Built first, so that the other thread is the first to load every face.
    CanvasInAdvance inAdvance(row);
    if (started)
        inAdvance.start();
    const ComposedCanvas there = inAdvance.take();
    const BreedCanvas here(row);
    for (const catalog::CanvasItem& item : row.items)
        QCOMPARE(there.canvas.itemRect(item.name), here.itemRect(item.name));
    QCOMPARE(there.canvas.composeAll(), here.composeAll());
    QCOMPARE(there.picture, here.composeAll());
}

void tst_CanvasInAdvance::windowShowsTheHandedCanvas() {
    const catalog::BreedPage& first = catalog::BreedPages[0];
    const catalog::CanvasItem* slot = nullptr;
    for (const catalog::CanvasItem& item : first.items)
        if (item.kind == catalog::ItemKind::LayerSlot && !slot)
            slot = &item;
    QVERIFY(slot);
    int asked = 0;
    Tlitter1 window([&] {
        ++asked;
        BreedCanvas canvas(first);
        canvas.SetLayerPicture(slot->name, fixtures::solid(QSize(7, 5), qRgb(200, 10, 30)));
        return ComposedCanvas{std::move(canvas), QImage()};
    });
    window.TabbedNotebook1->buildLaterPages();
    // Asked for when first needed, and only then.
    QCOMPARE(asked, 0);
    QCOMPARE(window.Panel1->canvas().layer(slot->name).size(), QSize(7, 5));
    QCOMPARE(window.Panel1->grab().toImage().convertToFormat(QImage::Format_RGB32),
             window.Panel1->canvas().composeAll());
    QCOMPARE(asked, 1);
    QCOMPARE(window.Panel2->canvas().page().pageIndex, 1);
}

QTEST_MAIN(tst_CanvasInAdvance)
#include "tst_canvasinadvance.moc"
