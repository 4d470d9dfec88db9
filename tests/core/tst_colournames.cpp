// Colour names as a screen reader says them. The expected names were worked out apart from this
// code: the CSS Color 4 keyword table with an independent sRGB-to-CIELAB conversion, nearest by
// CIE 1976 distance. Where the runner-up is close, its distance is noted beside the winner's.
#include "colournames.h"

#include <QSet>
#include <QTest>

using namespace furloom;
using namespace furloom::colournames;
using namespace Qt::StringLiterals;

// Checks nearestName against fixed colours, checks the named-colour table against the CSS keyword
// list, and checks the lookup from a chart code to a colour name.
class TestColourNames : public QObject {
    Q_OBJECT

private slots:
    void nearestName_data();
    void nearestName();
    void namesAreCssKeywords();
    void codeColourName_data();
    void codeColourName();
};

void TestColourNames::nearestName_data() {
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<QString>("name");
    // Clear cases: named colours themselves, and one step away from them.
    QTest::newRow("white") << QRgb(0xffffffff) << u"white"_s;
    QTest::newRow("black") << QRgb(0xff000000) << u"black"_s;
    QTest::newRow("red") << QRgb(0xffff0000) << u"red"_s;
    QTest::newRow("almost red") << QRgb(0xfffe0000) << u"red"_s;
    QTest::newRow("mid grey") << QRgb(0xff7f7f7f) << u"gray"_s;
    // Full green is named "lime", as in CSS, where "green" is the darker 0x008000 that the eye 2
    // row reaches.
    QTest::newRow("full green") << QRgb(0xff00ff00) << u"lime"_s;
    // With alpha 0 and full red channels the answer is still red, so only the colour channels
    // decide.
    QTest::newRow("alpha ignored") << QRgb(0x00ff0000) << u"red"_s;
    // The chart's colours.
    QTest::newRow("fur 15") << QRgb(0xffd6cec6) << u"light gray"_s;
    QTest::newRow("fur 25") << QRgb(0xff5a5a5a) << u"dim gray"_s;
    QTest::newRow("fur 35") << QRgb(0xff181818) << u"black"_s;
    QTest::newRow("fur 40") << QRgb(0xffdec694) << u"burlywood"_s;    // 7.18, tan 7.89
    QTest::newRow("fur 50") << QRgb(0xff844221) << u"saddle brown"_s; // 8.99, sienna 9.44
    QTest::newRow("fur 60") << QRgb(0xffb57310) << u"dark goldenrod"_s;
    QTest::newRow("fur 75") << QRgb(0xffd68c9c) << u"rosy brown"_s;
    QTest::newRow("fur 80") << QRgb(0xffad2900) << u"firebrick"_s; // 14.43, dark red 14.66
    QTest::newRow("fur 90") << QRgb(0xff6b4a08) << u"saddle brown"_s;
    QTest::newRow("fur 100") << QRgb(0xffa58c39) << u"olive"_s; // 17.71, dark khaki 18.16
    QTest::newRow("fur 110") << QRgb(0xff63737b) << u"slate gray"_s;
    QTest::newRow("fur 120") << QRgb(0xff9c8c73) << u"gray"_s;
    QTest::newRow("eye 2") << QRgb(0xff008400) << u"green"_s;
    QTest::newRow("eye 4") << QRgb(0xff000084) << u"navy"_s;
    QTest::newRow("eye 6") << QRgb(0xff008484) << u"teal"_s;
    QTest::newRow("eye 130") << QRgb(0xff52ad52) << u"medium sea green"_s;
    QTest::newRow("eye 140") << QRgb(0xff2963c6) << u"royal blue"_s;
    QTest::newRow("eye 150") << QRgb(0xffdef7ff) << u"light cyan"_s;
    QTest::newRow("eye 159") << QRgb(0xff188cad) << u"steel blue"_s;
    QTest::newRow("eye 175") << QRgb(0xff73a5b5) << u"cadet blue"_s;
    QTest::newRow("eye 179") << QRgb(0xff849cb5) << u"light slate gray"_s;
    QTest::newRow("eye 204") << QRgb(0xffd6f7c6) << u"light goldenrod yellow"_s;
    QTest::newRow("eye 206") << QRgb(0xffffc618) << u"gold"_s;
    QTest::newRow("dark blue-grey") << QRgb(0xff123456) << u"dark slate gray"_s;
}

void TestColourNames::nearestName() {
    QFETCH(QRgb, colour);
    QFETCH(QString, name);
    QCOMPARE(colournames::nearestName(colour), name);
}

// The table is CSS's: each of its colours under its own keyword, and each colour once.
void TestColourNames::namesAreCssKeywords() {
    QSet<QString> keywords;
    QSet<QRgb> colours;
    for (const NamedColour& named : namedColours()) {
        const QString name = QString::fromLatin1(named.name.data(), qsizetype(named.name.size()));
        // Every table colour must come back under its own name, so no entry lies nearer to another
        // entry's colour than to its own.
        QCOMPARE(colournames::nearestName(named.colour), name);
        // Blanks are removed so that a spoken name such as "light gray" compares with the CSS
        // spelling "lightgray".
        keywords.insert(QString(name).remove(u' '));
        // Alpha is masked off, so two entries that differ only in alpha still count as one colour.
        colours.insert(named.colour & 0xffffffu);
    }
    // 148 keywords less aqua, fuchsia and the seven spelt "grey".
    QCOMPARE(keywords.size(), 139);
    QCOMPARE(colours.size(), 139);
    // Cyan and magenta must be kept where aqua and fuchsia, which share their colours, are
    // dropped. Dark slate gray must use the "gray" spelling, and rebeccapurple and the longest
    // keyword must be present.
    for (const auto& [keyword, colour] : {std::pair{u"rebeccapurple"_s, 0x663399u},
                                          {u"lightgoldenrodyellow"_s, 0xfafad2u},
                                          {u"darkslategray"_s, 0x2f4f4fu},
                                          {u"cyan"_s, 0x00ffffu},
                                          {u"magenta"_s, 0xff00ffu}}) {
        QVERIFY2(keywords.contains(keyword), qPrintable(keyword));
        QVERIFY(colours.contains(colour));
    }
}

void TestColourNames::codeColourName_data() {
    QTest::addColumn<catalog::CodeList>("list");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("fur 15") << catalog::CodeList::Fur << u"15"_s << u"light gray"_s;
    QTest::newRow("fur 120") << catalog::CodeList::Fur << u"120"_s << u"gray"_s;
    // A code from the eye list that is also a fur code resolves to the same name as the fur entry
    // for 60 in nearestName_data.
    QTest::newRow("eye 60 as fur 60") << catalog::CodeList::Eye << u"60"_s << u"dark goldenrod"_s;
    QTest::newRow("eye 206") << catalog::CodeList::Eye << u"206"_s << u"gold"_s;
    // The other empty results show that the lookup needs an exact code from the chosen list:
    // another list's code, plain text, a prefix, a trailing blank and empty text all give an empty
    // name.
    QTest::newRow("eye code in fur list") << catalog::CodeList::Fur << u"2"_s << QString();
    QTest::newRow("initial text") << catalog::CodeList::Fur << u"Choose"_s << QString();
    QTest::newRow("typed prefix") << catalog::CodeList::Fur << u"1"_s << QString();
    QTest::newRow("code with a blank") << catalog::CodeList::Eye << u"2 "_s << QString();
    QTest::newRow("empty") << catalog::CodeList::Eye << QString() << QString();
}

void TestColourNames::codeColourName() {
    QFETCH(catalog::CodeList, list);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QCOMPARE(colournames::codeColourName(list, code), name);
}

QTEST_APPLESS_MAIN(TestColourNames)
#include "tst_colournames.moc"
