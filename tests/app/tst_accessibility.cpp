/*
 * Checks what a screen reader gets from the main window: roles, names, values, descriptions, label
 * relations, actions, character geometry and accessibility events. Each test function, and each
 * data row, gets a window opened in init and closed in cleanup. Events are captured by a handler
 * installed once in initTestCase and cleared after each opening. Picks and edits go through the
 * accessible interfaces themselves, and their effect is checked on the widgets and on the reports
 * the fixture collects.
 */
#include "ansitext.h"
#include "breedcanvaswidget.h"
#include "breedpagewidget.h"
#include "catalog.h"
#include "colourchartpage.h"
#include "furloom.h"
#include "partselector.h"
#include "tabbednotebook.h"

#include <QAccessible>
#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "windowfixture.h"

using namespace furloom;

namespace {

// A null object yields null, so a missing widget fails the next QVERIFY rather than being queried.
QAccessibleInterface* accessible(QObject* object) {
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

// Searches direct children only and returns the first whose Name matches exactly. List entries
// must therefore be given by their full heard name, such as "15, light gray", not by the code
// alone.
QAccessibleInterface* childNamed(QAccessibleInterface* parent, const QString& name) {
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (QAccessibleInterface* child = parent->child(i);
            child && child->text(QAccessible::Name) == name)
            return child;
    return nullptr;
}

// Returns the first direct child with the role, or null; a combo box's list and its field are
// found this way.
QAccessibleInterface* childWithRole(QAccessibleInterface* parent, QAccessible::Role role) {
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (QAccessibleInterface* child = parent->child(i); child && child->role() == role)
            return child;
    return nullptr;
}

// The picture is 12 x 10 in one colour, except that its bottom-left pixel (0, 9) is white. A
// failing QVERIFY here returns from this helper only, but the failure is still recorded against
// the test.
void writeBmp(const QString& path, QRgb colour) {
    QDir().mkpath(QFileInfo(path).path());
    QImage image(12, 10, QImage::Format_RGB32);
    image.fill(colour);
    image.setPixel(0, 9, qRgb(255, 255, 255));
    QVERIFY(image.save(path, "BMP"));
}

// The accessibility events the program raises, as a screen reader's bridge would get them.
struct HeardEvents {
    // Only the object pointer and event type are kept; the pointer is compared, never
    // dereferenced.
    struct Heard {
        QObject* object;
        QAccessible::Event type;
    };
    // The handler is a plain function, so the record it fills must be static.
    static inline std::vector<Heard> events;
    static void record(QAccessibleEvent* event) {
        events.push_back({event->object(), event->type()});
    }
    // Counts the events of this type raised for this object since the last clear in init.
    [[nodiscard]] static int count(QObject* object, QAccessible::Event type) {
        return int(std::ranges::count_if(events, [&](const Heard& heard) {
            return heard.object == object && heard.type == type;
        }));
    }
};

// The order in which a selector raises its two events.
struct EventOrder {
    // The connections live on the context member, so they end with this object. context is
    // declared after seen, so it is destroyed first and no lambda can touch a destroyed list.
    explicit EventOrder(PartSelector* selector) {
        QObject::connect(selector, &PartSelector::clicked, &context, [this] { seen << "click"; });
        QObject::connect(selector, &PartSelector::changed, &context, [this] { seen << "change"; });
    }
    QStringList seen;
    QObject context;
};

// The report expected when a part file cannot be opened at path; tests compare the fixture's
// reports with it.
QString missing(const QString& path) {
    return QStringLiteral("Datei %1 kann nicht geöffnet werden.").arg(path);
}

} // namespace

class tst_Accessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void selectorsAreNamedByTheirCaptions_data();
    void selectorsAreNamedByTheirCaptions();
    void namesOnAPageTellTheControlsApart_data();
    void namesOnAPageTellTheControlsApart();
    void anEntryChosenThroughItsActionIsAPick_data();
    void anEntryChosenThroughItsActionIsAPick();
    void anEditThroughTheFieldIsAnEdit_data();
    void anEditThroughTheFieldIsAnEdit();
    void charactersAreFoundWhereTheFieldShowsThem_data();
    void charactersAreFoundWhereTheFieldShowsThem();
    void canvasIsAnImageDescribedByWhatItShows();
    void canvasDescriptionChangesOnlyWithASuccessfulLoad();
    void swatchesAreNamedByTheirCodes_data();
    void swatchesAreNamedByTheirCodes();
    void memosAreNamed_data();
    void memosAreNamed();
    void windowIsAFrameNamedByItsCaption();
    void tabListFollowsThePageShown();

private:
    WindowFixture fx;
    PartSelector* shownSelector(const QString& name);
};

// Waits up to ten seconds for a bridge to become active; without one, no events would be raised
// and the event counts would stay at zero.
void tst_Accessibility::initTestCase() {
    // Qt raises accessibility events only while a platform bridge is active: on a desktop's
    // accessibility bus (see accessibility-bus). They are heard here instead of on the bus.
    QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "run with an accessibility bus", 10000);
    QAccessible::installUpdateHandler(&HeardEvents::record);
}

void tst_Accessibility::init() {
    fx.open();
    // Cleared after opening, so events raised while the window is built are not counted.
    HeardEvents::events.clear();
}

void tst_Accessibility::cleanup() {
    fx.close();
}

// Switches the notebook only when the selector is hidden: page 0 if it is inside the first breed
// page, page 1 otherwise. A null selector is returned unchanged.
PartSelector* tst_Accessibility::shownSelector(const QString& name) {
    PartSelector* selector = fx.window->selector(name.toStdString());
    if (selector && !selector->isVisible()) {
        const bool onFirstPage = fx.window->GreatDanePage->isAncestorOf(selector);
        fx.window->TabbedNotebook1->setPageIndex(onFirstPage ? 0 : 1);
    }
    return selector;
}

// One row per selector of every breed page. Each row's group must appear in its page's groups,
// since the found group is used without a check.
void tst_Accessibility::selectorsAreNamedByTheirCaptions_data() {
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("groupCaption");
    for (const catalog::BreedPage& page : catalog::BreedPages)
        for (const catalog::SelectorRow& row : page.selectors) {
            const auto group =
                std::ranges::find(page.groups, row.group, &catalog::SelectorGroup::name);
            QTest::newRow(row.name.data())
                << fromLatin1(row.name) << fromLatin1(row.labelCaption) << fromLatin1(row.labelName)
                << fromLatin1(group->caption);
        }
}

// A selector must be a combo box named by its caption, valued and showing "Choose", labelled both
// ways by its caption label, and built of a list and an editable field.
void tst_Accessibility::selectorsAreNamedByTheirCaptions() {
    QFETCH(QString, selector);
    QFETCH(QString, caption);
    QFETCH(QString, label);
    QFETCH(QString, groupCaption);
    QAccessibleInterface* control = accessible(fx.window->selector(selector.toStdString()));
    QVERIFY(control);
    QCOMPARE(control->role(), QAccessible::ComboBox);
    QCOMPARE(control->text(QAccessible::Name), caption);
    QCOMPARE(control->text(QAccessible::Value), QStringLiteral("Choose"));
    // The group is heard once, on entering it, not again with every selector in it.
    QCOMPARE(control->text(QAccessible::Description), QString());
    // The parent interface is the group box, whose caption is heard on entering it.
    QCOMPARE(control->parent()->text(QAccessible::Name), groupCaption);
    // Flat review reads the selector's text; its name is its caption label's, heard beside it.
    QAccessibleTextInterface* shown = control->textInterface();
    QVERIFY(shown);
    QCOMPARE(shown->text(0, shown->characterCount()), QStringLiteral("Choose"));

    // The Label relation must name exactly one label, and that label's Labelled relation must
    // point back at this same selector.
    const auto labels = control->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->object()->objectName(), label);
    QCOMPARE(labels.first().first->text(QAccessible::Name), caption);
    const auto labelled = labels.first().first->relations(QAccessible::Labelled);
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.first().first->object(), fx.window->selector(selector.toStdString()));

    QVERIFY(control->actionInterface());
    QVERIFY(control->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));
    QAccessibleInterface* list = childWithRole(control, QAccessible::List);
    QVERIFY(list);
    // Every entry of the combo box must appear in the accessible list.
    QCOMPARE(list->childCount(), fx.window->selector(selector.toStdString())->count());
    QAccessibleInterface* field = childWithRole(control, QAccessible::EditableText);
    QVERIFY(field);
    QVERIFY(field->editableTextInterface());
    QCOMPARE(field->textInterface()->text(0, field->textInterface()->characterCount()),
             QStringLiteral("Choose"));
}

void tst_Accessibility::namesOnAPageTellTheControlsApart_data() {
    QTest::addColumn<int>("page");
    for (int page = 0; page < 4; ++page)
        QTest::addRow("page %d", page) << page;
}

// Every widget that Tab stops on must have a non-empty name, unique on its page. A widget with a
// focus proxy is skipped, since focus goes to the proxy, which is checked itself. The failure
// message gives the object name or the repeated name.
void tst_Accessibility::namesOnAPageTellTheControlsApart() {
    QFETCH(int, page);
    // Every control that Tab reaches, as a screen reader announces it.
    QStringList names;
    for (QWidget* control : fx.window->TabbedNotebook1->page(page)->findChildren<QWidget*>()) {
        if (!(control->focusPolicy() & Qt::TabFocus) || control->focusProxy())
            continue;
        const QString name = accessible(control)->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(control->objectName()));
        QVERIFY2(!names.contains(name), qPrintable(name));
        names << name;
    }
    // Each of the four pages must have at least one tab stop.
    QVERIFY(!names.isEmpty());
}

void tst_Accessibility::anEntryChosenThroughItsActionIsAPick_data() {
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("path");
    // Each entry is heard with its colour, as the chart names it (swatchesAreNamedByTheirCodes).
    QTest::newRow("change-bound") << "ComboBox1"
                                  << "15, light gray"
                                  << "15"
                                  << "bodyparts\\dane_ankle15.bmp";
    // The entries are heard as a code and its chart colour name. The expected path uses
    // backslashes and the code appended to the part's prefix.
    QTest::newRow("click-bound eye") << "ComboBox5"
                                     << "2, green"
                                     << "2"
                                     << "bodyparts\\dane_eye2.bmp";
    QTest::newRow("second page") << "choose1_irisleft"
                                 << "206, gold"
                                 << "206"
                                 << "bodyparts\\rb_eyeleft206.bmp";
}

// A pick through the item's first action must raise click and then change, and set both the combo
// box and the field to the code. It must try to load exactly one part file, which is reported as
// missing, and leave the item selected.
void tst_Accessibility::anEntryChosenThroughItsActionIsAPick() {
    QFETCH(QString, selector);
    QFETCH(QString, entry);
    QFETCH(QString, code);
    QFETCH(QString, path);
    PartSelector* box = shownSelector(selector);
    // The recorder is built before the action, so both signals are caught in their order.
    const EventOrder order(box);
    QAccessibleInterface* list = childWithRole(accessible(box), QAccessible::List);
    QVERIFY(list);
    QAccessibleInterface* item = childNamed(list, entry);
    QVERIFY(item);
    QCOMPARE(item->role(), QAccessible::ListItem);
    QVERIFY(item->actionInterface());
    const QStringList actions = item->actionInterface()->actionNames();
    QVERIFY(!actions.isEmpty());
    item->actionInterface()->doAction(actions.first());

    // The item's Value is the bare code, while its Name also carries the colour.
    QCOMPARE(item->text(QAccessible::Value), code);
    QCOMPARE(order.seen, QStringList({"click", "change"}));
    QCOMPARE(box->currentText(), code);
    QAccessibleTextInterface* shown = accessible(box)->textInterface();
    QCOMPARE(shown->text(0, shown->characterCount()), code);
    QCOMPARE(fx.reported, QStringList{missing(path)});
    QVERIFY(item->state().selected);
}

void tst_Accessibility::anEditThroughTheFieldIsAnEdit_data() {
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("reads");
    // Expected reads are the part paths the edit tries to load. For example, inserting "1" at 0
    // into "Choose" gives "1Choose", hence dane_ankle1Choose.bmp, and deleting everything gives
    // dane_ankle.bmp. The eye selector loads only on a click, so its edit reads nothing.
    const QStringList none;
    QTest::newRow("whole text set") << "ComboBox1"
                                    << "replace"
                                    << "15"
                                    << "15" << QStringList{"bodyparts\\dane_ankle15.bmp"};
    QTest::newRow("inserted at the start")
        << "ComboBox1"
        << "insert"
        << "1"
        << "1Choose" << QStringList{"bodyparts\\dane_ankle1Choose.bmp"};
    QTest::newRow("all deleted") << "ComboBox1"
                                 << "delete"
                                 << ""
                                 << "" << QStringList{"bodyparts\\dane_ankle.bmp"};
    // A pasted text keeps only its first line, so "100\n25" shows 100 and reads the tail prefix
    // followed by 100.
    QTest::newRow("first line of a pasted text")
        << "choose1_tail13"
        << "replace"
        << "100\n25"
        << "100" << QStringList{"bodyparts\\rb_tail1-3100.bmp"};
    QTest::newRow("click-bound eye loads nothing") << "ComboBox5"
                                                   << "replace"
                                                   << "2"
                                                   << "2" << none;
}

// Any operation other than replace or insert deletes the whole text. length is read before the
// edit, so replace and delete cover everything shown before it.
void tst_Accessibility::anEditThroughTheFieldIsAnEdit() {
    QFETCH(QString, selector);
    QFETCH(QString, operation);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QStringList, reads);
    PartSelector* box = shownSelector(selector);
    const EventOrder order(box);
    QAccessibleInterface* field = childWithRole(accessible(box), QAccessible::EditableText);
    QVERIFY(field);
    QAccessibleEditableTextInterface* editable = field->editableTextInterface();
    QVERIFY(editable);
    const int length = field->textInterface()->characterCount();
    if (operation == "replace")
        editable->replaceText(0, length, text);
    else if (operation == "insert")
        editable->insertText(0, text);
    else
        editable->deleteText(0, length);

    QCOMPARE(box->currentText(), shown);
    // An edit raises change but never click, unlike a pick through the list.
    QCOMPARE(order.seen, QStringList{"change"});
    QStringList expected;
    for (const QString& path : reads)
        expected << missing(path);
    QCOMPARE(fx.reported, expected);
}

void tst_Accessibility::charactersAreFoundWhereTheFieldShowsThem_data() {
    QTest::addColumn<QString>("selector");
    QTest::addColumn<int>("caret");
    // The Russian Blue fields are 57 pixels wide: a long text scrolls, to its end when the caret
    // stands there.
    QTest::newRow("wide field, caret at the start") << "ComboBox1" << 0;
    QTest::newRow("narrow field, caret at the start") << "choose1_ankle" << 0;
    // A caret of -1 stands for the end of the text.
    QTest::newRow("narrow field scrolled to the end") << "choose1_ankle" << -1;
}

// For each character fully inside the visible field, a point just inside its left edge must hit
// its own offset, and one just inside its right edge the next offset. Characters scrolled out, or
// cut by the frame, are skipped.
void tst_Accessibility::charactersAreFoundWhereTheFieldShowsThem() {
    QFETCH(QString, selector);
    QFETCH(int, caret);
    PartSelector* box = shownSelector(selector);
    QLineEdit* edit = box->lineEdit();
    edit->setText(QStringLiteral("1234567890123"));
    edit->setFocus();
    // With the 13-digit text, -1 puts the caret at 13, the end, which scrolls the narrow field.
    edit->setCursorPosition(caret < 0 ? int(edit->text().size()) : caret);
    edit->repaint(); // a field scrolls as it paints
    QAccessibleTextInterface* text =
        childWithRole(accessible(box), QAccessible::EditableText)->textInterface();
    QVERIFY(text);
    // The field is mapped to global coordinates because accessible character rectangles are in
    // screen coordinates.
    const QRect field(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    int seen = 0;
    for (int offset = 0; offset < text->characterCount(); ++offset) {
        const QRect character = text->characterRect(offset);
        QVERIFY(!character.isEmpty());
        if (!field.contains(character))
            continue;
        ++seen;
        // Qt's own hit test of the field, an oracle independent of the rectangle: the left half
        // of a character is before it, the right half after it.
        const int middle = character.center().y();
        QCOMPARE(text->offsetAtPoint(QPoint(character.left() + 1, middle)), offset);
        QCOMPARE(text->offsetAtPoint(QPoint(character.right() - 1, middle)), offset + 1);
    }
    // Whichever part of the text the field shows, its characters are found there.
    QVERIFY(seen >= 5);
    // Offsets before the first character and at the text's end must give an empty rectangle.
    QCOMPARE(text->characterRect(-1), QRect());
    QCOMPARE(text->characterRect(text->characterCount()), QRect());
}

// Before any pick, both canvases are graphics named by their breed, and their descriptions begin
// with the all-parts-as-drawn sentence.
void tst_Accessibility::canvasIsAnImageDescribedByWhatItShows() {
    for (BreedCanvasWidget* panel : {fx.window->Panel1, fx.window->Panel2}) {
        QAccessibleInterface* canvas = accessible(panel);
        QCOMPARE(canvas->role(), QAccessible::Graphic);
        QVERIFY(canvas->text(QAccessible::Description).startsWith("All parts as drawn"));
    }
    QAccessibleInterface* dane = accessible(fx.window->Panel1);
    QCOMPARE(dane->text(QAccessible::Name), QStringLiteral("Great Dane"));
    QCOMPARE(accessible(fx.window->Panel2)->text(QAccessible::Name),
             QStringLiteral("Russian Blue"));
    // The title labels painted on the canvas are heard with it, not as stops of their own.
    const QString description = dane->text(QAccessible::Description);
    // The painted title labels must be part of the description, not separate stops.
    for (const char* title : {"Furloom", "a litter preview by Loomhouse Studio",
                              "(c) 2026 Loomhouse Studio, all pictures and texts reserved"})
        QVERIFY2(description.contains(QLatin1String(title)), title);
}

// Writes three part files into the fixture folder. The description's first sentence must then
// track successful loads only: a code with no file adds a report but no change event.
void tst_Accessibility::canvasDescriptionChangesOnlyWithASuccessfulLoad() {
    writeBmp(fx.folder->filePath("bodyparts/dane_head100.bmp"), qRgb(10, 20, 30));
    writeBmp(fx.folder->filePath("bodyparts/dane_ankle15.bmp"), qRgb(30, 20, 10));
    writeBmp(fx.folder->filePath("bodyparts/dane_ankle25.bmp"), qRgb(30, 20, 10));
    QObject* panel = fx.window->Panel1;
    QAccessibleInterface* canvas = accessible(panel);
    // Assumes the selector and the named entry exist; the pointers are used without a check.
    auto pick = [this](const char* selector, const QString& code) {
        QAccessibleInterface* list =
            childWithRole(accessible(fx.window->selector(selector)), QAccessible::List);
        QAccessibleInterface* item = childNamed(list, code);
        item->actionInterface()->doAction(item->actionInterface()->actionNames().first());
    };
    // Keeps only the text before the first ". ", the sentence listing the loaded parts.
    auto shown = [canvas] { return canvas->text(QAccessible::Description).section(". ", 0, 0); };

    // Picked against the catalog's order, told in it.
    pick("ComboBox19", "100, olive");
    QCOMPARE(shown(), QStringLiteral("Head 100; all other parts as drawn"));
    pick("ComboBox1", "15, light gray");
    QCOMPARE(shown(), QStringLiteral("Ankle 15, Head 100; all other parts as drawn"));
    // Two successful loads give two DescriptionChanged events.
    QCOMPARE(HeardEvents::count(panel, QAccessible::DescriptionChanged), 2);

    // A code without a file changes nothing, on screen or in words.
    pick("ComboBox1", "35, black");
    // Only the pick of 35 is reported, since the files for the earlier picks exist.
    QCOMPARE(fx.reported.size(), 1);
    QCOMPARE(shown(), QStringLiteral("Ankle 15, Head 100; all other parts as drawn"));
    QCOMPARE(HeardEvents::count(panel, QAccessible::DescriptionChanged), 2);

    // The code now shown, not the first one.
    pick("ComboBox1", "25, dim gray");
    QCOMPARE(shown(), QStringLiteral("Ankle 25, Head 100; all other parts as drawn"));
    // Replacing 15 by 25 is a change and raises the third event.
    QCOMPARE(HeardEvents::count(panel, QAccessible::DescriptionChanged), 3);
}

// The first 12 rows are fur squares and the other 13 are eye squares, matching the i < 12 test
// below. The code 60 appears in both charts, so names differ only by the chart's word.
void tst_Accessibility::swatchesAreNamedByTheirCodes_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("chart");
    // The colour names were worked out apart from the code (see tst_colournames).
    const std::array<std::array<const char*, 3>, 25> rows = {{
        {"Image27", "15", "light gray"},
        {"Image28", "25", "dim gray"},
        {"Image29", "35", "black"},
        {"Image30", "40", "burlywood"},
        {"Image31", "50", "saddle brown"},
        {"Image32", "60", "dark goldenrod"},
        {"Image33", "75", "rosy brown"},
        {"Image34", "80", "firebrick"},
        {"Image35", "90", "saddle brown"},
        {"Image36", "100", "olive"},
        {"Image37", "110", "slate gray"},
        {"Image38", "120", "gray"},
        {"Image39", "2", "green"},
        {"Image40", "4", "navy"},
        {"Image41", "6", "teal"},
        {"Image42", "60", "dark goldenrod"},
        {"Image43", "70", "rosy brown"},
        {"Image44", "130", "medium sea green"},
        {"Image45", "140", "royal blue"},
        {"Image46", "150", "light cyan"},
        {"Image47", "159", "steel blue"},
        {"Image48", "175", "cadet blue"},
        {"Image49", "179", "light slate gray"},
        {"Image50", "204", "light goldenrod yellow"},
        {"Image51", "206", "gold"},
    }};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& [control, code, colour] = rows[i];
        QTest::newRow(control) << control << code << colour
                               << (i < 12 ? "Fur colors" : "Eye (iris) colors");
    }
}

// The name is the chart caption's first word in lower case, then the code and the colour. For
// example, "Fur colors", 15 and light gray give "fur 15, light gray".
void tst_Accessibility::swatchesAreNamedByTheirCodes() {
    QFETCH(QString, control);
    QFETCH(QString, code);
    QFETCH(QString, colour);
    QFETCH(QString, chart);
    QWidget* swatch = fx.window->ColourChart->findChild<QWidget*>(control);
    QVERIFY(swatch);
    QAccessibleInterface* square = accessible(swatch);
    QCOMPARE(square->role(), QAccessible::Graphic);
    QCOMPARE(square->text(QAccessible::Name),
             QLatin1String(chart.startsWith(QLatin1String("Fur")) ? "fur " : "eye ") + code +
                 QStringLiteral(", ") + colour);
    QVERIFY(square->imageInterface());
    // The square is heard among its own chart's codes, and says which chart that is.
    QCOMPARE(square->parent()->text(QAccessible::Name), chart);
    QCOMPARE(square->text(QAccessible::Description), chart);
}

void tst_Accessibility::memosAreNamed_data() {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("name");
    QTest::newRow("Memo1") << "Memo1"
                           << "Copyright";
    QTest::newRow("Memo2") << "Memo2"
                           << "Info";
    QTest::newRow("Memo3") << "Memo3"
                           << "How to save";
    QTest::newRow("Memo4") << "Memo4"
                           << "Credits";
}

// Each memo must be named by its box caption, or by its tab caption on the credits page, and must
// report itself read-only.
void tst_Accessibility::memosAreNamed() {
    QFETCH(QString, memo);
    QFETCH(QString, name);
    QAccessibleInterface* text = accessible(fx.window->findChild<QWidget*>(memo));
    QVERIFY(text);
    QCOMPARE(text->text(QAccessible::Name), name);
    QVERIFY(text->state().readOnly);
}

// The window must be heard under its title, and Button2 as the Exit button.
void tst_Accessibility::windowIsAFrameNamedByItsCaption() {
    QAccessibleInterface* window = accessible(fx.window.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), fx.window->windowTitle());
    QAccessibleInterface* exit = accessible(fx.window->Button2);
    QCOMPARE(exit->role(), QAccessible::Button);
    QCOMPARE(exit->text(QAccessible::Name), QStringLiteral("Exit"));
}

// No two consecutive indices in 1, 3, 2, 0 are equal, so each call changes the page. Each change
// must raise exactly one NameChanged on the tab bar and name it after the page shown.
void tst_Accessibility::tabListFollowsThePageShown() {
    QTabBar* tabs = fx.window->TabbedNotebook1->tabBar();
    const QStringList captions = {"Great Dane", "Russian Blue", "Colors/Copyright/Info", "Credits"};
    for (int page : {1, 3, 2, 0}) {
        const int before = HeardEvents::count(tabs, QAccessible::NameChanged);
        fx.window->TabbedNotebook1->setPageIndex(page);
        QCOMPARE(accessible(tabs)->text(QAccessible::Name), captions[page]);
        QCOMPARE(HeardEvents::count(tabs, QAccessible::NameChanged), before + 1);
    }
}

// Creates the application object that the widgets and accessibility interfaces need, then runs
// every slot.
QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
