// The facts of the tables themselves are checked where they are compiled; these are the
// lookups the program makes in them.
#include "catalog.h"

#include <QTest>

using namespace furloom::catalog;

// Checks rankOf, findItem and findCaption against known entries of BreedPages and the caption
// table.
class tst_Catalog : public QObject {
    Q_OBJECT

private slots:
    void itemsAreFoundByNameWithTheirRank_data();
    void itemsAreFoundByNameWithTheirRank();
    void captionsAreFoundByLabel_data();
    void captionsAreFoundByLabel();
};

// Rows that expect rank 0 name something that is not a ranked item of that page, and for them
// findItem must return null.
void tst_Catalog::itemsAreFoundByNameWithTheirRank_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("rank");
    // Only checked when the item is found; rows with rank 0 carry 0 here.
    QTest::addColumn<int>("width"); // of the item's rectangle
    QTest::newRow("dane bottom") << 0 << QByteArray("Image16") << 1 << 89;
    QTest::newRow("dane head") << 0 << QByteArray("Image1") << 26 << 137;
    QTest::newRow("dane product name") << 0 << QByteArray("Label27") << 23 << 126;
    QTest::newRow("dane top") << 0 << QByteArray("Lable26") << 30 << 257;
    QTest::newRow("blue bottom") << 1 << QByteArray("head_1") << 1 << 121;
    QTest::newRow("blue last slot") << 1 << QByteArray("toe2_1") << 30 << 90;
    QTest::newRow("blue top") << 1 << QByteArray("Label36") << 34 << 257;
    // head_1 is found with rank 1 on page 1 but with rank 0 on page 0, so lookups are confined to
    // the page given.
    QTest::newRow("slot of the other page") << 0 << QByteArray("head_1") << 0 << 0;
    QTest::newRow("the canvas itself") << 1 << QByteArray("Panel2") << 0 << 0;
    QTest::newRow("a selector") << 0 << QByteArray("ComboBox1") << 0 << 0;
    // An empty QByteArray still gives a zero-length view, which must find nothing rather than
    // match an item.
    QTest::newRow("empty") << 0 << QByteArray() << 0 << 0;
}

void tst_Catalog::itemsAreFoundByNameWithTheirRank() {
    QFETCH(int, page);
    QFETCH(QByteArray, name);
    QFETCH(int, rank);
    QFETCH(int, width);
    const BreedPage& breed = BreedPages[std::size_t(page)];
    // The view is built with an explicit length, so the name needs no terminator and may be empty.
    const std::string_view wanted(name.constData(), std::size_t(name.size()));
    QCOMPARE(rankOf(breed, wanted), rank);
    const CanvasItem* found = findItem(breed, wanted);
    // findItem must succeed exactly when rankOf gives a non-zero rank, which keeps the two lookups
    // in agreement.
    QCOMPARE(found != nullptr, rank != 0);
    if (found) {
        QCOMPARE(found->name, wanted);
        QCOMPARE(found->rect.width, width);
    }
}

// findCaption takes only the label and no page, so each label maps to at most one caption across
// pages.
void tst_Catalog::captionsAreFoundByLabel_data() {
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<QByteArray>("caption"); // empty: no caption
    QTest::addColumn<int>("pixelHeight");
    QTest::newRow("dane product name") << QByteArray("Label27") << QByteArray("Furloom") << 20;
    // The two pages' product labels carry different captions, one of them with quotation marks
    // included in its text.
    QTest::newRow("blue product name") << QByteArray("Label26") << QByteArray("\"Furloom\"") << 20;
    QTest::newRow("blue breed name") << QByteArray("Label34") << QByteArray("Russian Blue") << 13;
    QTest::newRow("a layer slot") << QByteArray("Image1") << QByteArray() << 0;
    QTest::newRow("a caption label") << QByteArray("Label1") << QByteArray() << 0;
}

void tst_Catalog::captionsAreFoundByLabel() {
    QFETCH(QByteArray, label);
    QFETCH(QByteArray, caption);
    QFETCH(int, pixelHeight);
    const TitleCaption* found =
        findCaption(std::string_view(label.constData(), std::size_t(label.size())));
    // An empty expected caption means findCaption must return null.
    QCOMPARE(found != nullptr, !caption.isEmpty());
    if (found) {
        // The caption is compared with its length taken from the view, so a caption need not end
        // in a terminator.
        QCOMPARE(QByteArray(found->caption.data(), qsizetype(found->caption.size())), caption);
        QCOMPARE(found->pixelHeight, pixelHeight);
    }
}

QTEST_APPLESS_MAIN(tst_Catalog)
#include "tst_catalog.moc"
