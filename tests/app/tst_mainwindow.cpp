/*
 * Checks the main window's fixed frame, classic look, notebook, controls and keyboard handling,
 * and checks that the window is built once and keeps its widgets and state. Most tests use the
 * window that WindowFixture opens in init and closes in cleanup; builtWholeBeforeShown closes it
 * and builds its own Tlitter1 to inspect before showing. Pixel checks grab the window into an
 * image and read colours at window coordinates, which rely on the notebook standing at (8, 8) and
 * each page at (12, 32). The breed-page layout test reads its rows from the PlacedControls text
 * table, one control per line.
 */
#include "ansitext.h"
#include "breedcanvaswidget.h"
#include "breedpagewidget.h"
#include "catalog.h"
#include "classicstyle.h"
#include "colourchartpage.h"
#include "creditspage.h"
#include "errorreport.h"
#include "furloom.h"
#include "partselector.h"
#include "tabbednotebook.h"
#include "windowfont.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "classicstyle.h"
#include "windowfixture.h"

#include <algorithm>
#include <functional>
#include <memory>

using namespace furloom;

class tst_MainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowFrame();
    void windowIconIsTheCommittedIcon();
    void everyPageInButtonFace_data();
    void everyPageInButtonFace();
    void classicNotebook();
    void notebookAndPages();
    void pageKeysWorkAnywhereInTheNotebook_data();
    void pageKeysWorkAnywhereInTheNotebook();
    void exitButton();
    void exitKeys_data();
    void exitKeys();
    void breedPageWidgetsAtTheirPlaces_data();
    void breedPageWidgetsAtTheirPlaces();
    void tabWalksThePageInStoredOrder_data();
    void tabWalksThePageInStoredOrder();
    void switchingPagesKeepsState();
    void builtWholeBeforeShown();
    void setUpRunsOnceAcrossReactivation();
    void handlerErrorIsReportedAndWindowGoesOn();

private:
    WindowFixture fx;
};

void tst_MainWindow::init() {
    fx.open();
}

void tst_MainWindow::cleanup() {
    fx.close();
}

void tst_MainWindow::windowIconIsTheCommittedIcon() {
    const QIcon icon = fx.window->windowIcon();
    QVERIFY(!icon.isNull());
    // The icon must offer exactly one size, 48 by 48.
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(48, 48)});
    const QImage committed(QStringLiteral(FURLOOM_SOURCE_DIR "/app/icon/furloom.png"));
    QVERIFY(!committed.isNull());
    // Both sides are converted to ARGB32, so only pixel values are compared, not stored formats.
    QCOMPARE(icon.pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32),
             committed.convertToFormat(QImage::Format_ARGB32));
}

void tst_MainWindow::everyPageInButtonFace_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QPoint>("empty"); // a point of the page that no control covers
    // The points are in page coordinates; the two breed pages share a layout, so they use the same
    // point.
    QTest::newRow("Great Dane") << 0 << QPoint(412, 200);
    QTest::newRow("Russian Blue") << 1 << QPoint(412, 200);
    QTest::newRow("colour chart") << 2 << QPoint(600, 395);
    QTest::newRow("credits") << 3 << QPoint(720, 200);
}

void tst_MainWindow::everyPageInButtonFace() {
    QFETCH(int, page);
    QFETCH(QPoint, empty);
    // 240 is 0xf0, the same button-face grey that windowFrame checks on the window.
    const QColor face(240, 240, 240);
    fx.window->TabbedNotebook1->setPageIndex(page);
    QWidget* shown = fx.window->TabbedNotebook1->page(page);
    // The page fills its own background with the face colour rather than leaving it to its parent.
    QCOMPARE(shown->palette().color(QPalette::Window), face);
    QVERIFY(shown->autoFillBackground());
    const QImage window = fx.window->grab().toImage();
    // Adding the page origin (12, 32) turns the page point into a window point, so (412, 200)
    // becomes (424, 232).
    QCOMPARE(window.pixelColor(QPoint(12, 32) + empty), face);
    // The window itself, beside the notebook.
    QCOMPARE(window.pixelColor(4, 240), face);
}

void tst_MainWindow::classicNotebook() {
    // The pixel checks below assume the application uses ClassicStyle.
    QVERIFY(qobject_cast<ClassicStyle*>(QApplication::style()));
    const QColor face(240, 240, 240);
    const QColor white(255, 255, 255);
    const QColor lightGrey = QApplication::palette().color(QPalette::Midlight);
    const QColor darkGrey = QApplication::palette().color(QPalette::Shadow);
    // The midlight grey must differ from face and white, or the checks could not tell the two lit
    // lines from the background.
    QVERIFY(lightGrey != face && lightGrey != white);
    QTabBar* tabs = fx.window->TabbedNotebook1->tabBar();
    // Window coordinates of the strip's top left: the notebook stands at 8, 8.
    const QPoint strip = fx.window->TabbedNotebook1->mapTo(fx.window.get(), tabs->pos());
    // This is the strip's origin in window coordinates; the reads through at add tab-relative
    // offsets to it.
    QCOMPARE(strip, QPoint(8, 8));

    // Page 0 selects the first tab and page 2 a middle one, so a tab with a neighbour on one side
    // and a tab with neighbours on both sides are each drawn selected.
    for (int selected : {0, 2}) {
        fx.window->TabbedNotebook1->setPageIndex(selected);
        const QImage shown = fx.window->grab().toImage();
        const auto at = [&](int x, int y) { return shown.pixelColor(strip + QPoint(x, y)); };
        for (int i = 0; i < tabs->count(); ++i) {
            // A tab's place is where it is drawn; the selected one stands out of it.
            const int middle = tabs->tabRect(i).center().x();
            const QString tab = tabs->tabText(i);
            if (i == selected) {
                // Raised to the top of the strip, joined to its page: the frame's top edge
                // does not run under it.
                QVERIFY2(at(middle, 0) == white, qPrintable(tab));
                QVERIFY2(at(middle, 1) == lightGrey, qPrintable(tab));
                QVERIFY2(at(middle, 22) == face && at(middle, 23) == face, qPrintable(tab));
            } else {
                // Two rows lower, standing on the frame's lit top edge.
                QVERIFY2(at(middle, 0) == face && at(middle, 1) == face, qPrintable(tab));
                QVERIFY2(at(middle, 2) == white, qPrintable(tab));
                QVERIFY2(at(middle, 22) == white && at(middle, 23) == lightGrey, qPrintable(tab));
            }
            // Square tabs: the right edge runs straight down in dark grey, unless the selected
            // tab, which is wider than its place, covers it.
            if (i + 1 == selected)
                continue;
            // The selected tab is drawn TabInset pixels beyond its place, so its right edge lies
            // that far past tabRect's right.
            const int right =
                tabs->tabRect(i).right() + (i == selected ? ClassicStyle::TabInset : 0);
            // Rows 4 to 19 stay clear of the top rows and of the frame edge at rows 22 and 23.
            for (int y = 4; y < 20; ++y)
                QVERIFY2(at(right, y) == darkGrey, qPrintable(tab));
        }
    }
    // The raised frame around the pages: lit on the left, dark grey on the right and bottom.
    const QImage shown = fx.window->grab().toImage();
    // Window column 8 is the notebook's left edge: white on the outermost column, light grey one
    // pixel in.
    QCOMPARE(shown.pixelColor(8, 300), white);
    QCOMPARE(shown.pixelColor(9, 300), lightGrey);
    // 8 + 736 and 8 + 464 are the last column and row of the notebook, which is 737 wide and 465
    // high from (8, 8).
    QCOMPARE(shown.pixelColor(8 + 736, 300), darkGrey);
    QCOMPARE(shown.pixelColor(300, 8 + 464), darkGrey);
}

void tst_MainWindow::windowFrame() {
    // Position, size and size limits are all fixed; equal minimum and maximum sizes keep the
    // window from being resized.
    QCOMPARE(fx.window->pos(), QPoint(180, 88));
    QCOMPARE(fx.window->size(), QSize(757, 479));
    QCOMPARE(fx.window->minimumSize(), QSize(757, 479));
    QCOMPARE(fx.window->maximumSize(), QSize(757, 479));
    const Qt::WindowFlags flags = fx.window->windowFlags();
    // The window has only a close button: no minimize, maximize or context-help button.
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    QVERIFY(fx.window->windowTitle().startsWith(QStringLiteral("Furloom - ")));
    QCOMPARE(fx.window->palette().color(QPalette::Window), QColor(0xf0, 0xf0, 0xf0));
    QCOMPARE(QFontMetrics(fx.window->font()).height(), 13);
    // The family and the character widths are checked only when that font file is installed, since
    // they depend on that font.
    if (QFile::exists(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf"))) {
        QCOMPARE(QFontInfo(fx.window->font()).family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(QFontMetrics(fx.window->font()).horizontalAdvance(u'0'), 6);
        QCOMPARE(QFontMetrics(fx.window->font()).horizontalAdvance(u' '), 3);
    }
}

void tst_MainWindow::notebookAndPages() {
    TabbedNotebook* notebook = fx.window->TabbedNotebook1;
    QCOMPARE(notebook->objectName(), QStringLiteral("TabbedNotebook1"));
    QCOMPARE(notebook->geometry(), QRect(8, 8, 737, 465));
    const QStringList captions{"Great Dane", "Russian Blue", "Colors/Copyright/Info", "Credits"};
    QCOMPARE(notebook->tabBar()->count(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(notebook->tabBar()->tabText(i), captions[i]);
        QWidget* page = notebook->page(i);
        // The pages sit 4 pixels inside the notebook on the left, right and bottom and 24 below
        // its top: 737 - 729 = 8 and 465 - 437 = 28 = 24 + 4.
        QCOMPARE(page->mapTo(fx.window.get(), QPoint(0, 0)), QPoint(12, 32));
        QCOMPARE(page->size(), QSize(729, 437));
    }
    QCOMPARE(notebook->PageIndex(), 0);
    // At start, the keyboard focus is on the tab strip.
    QVERIFY(notebook->tabBar()->hasFocus());
    for (int shown = 0; shown < 4; ++shown) {
        // Pages are switched through the tab bar itself, not setPageIndex, so PageIndex must
        // follow the strip.
        notebook->tabBar()->setCurrentIndex(shown);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(notebook->page(i)->isVisible(), i == shown);
            if (i == shown)
                continue;
            // A hidden page's controls can take neither the focus nor a click.
            for (QWidget* control : notebook->page(i)->findChildren<QWidget*>()) {
                // Each control of a hidden page is offered the focus and hit-tested at its centre,
                // and neither may reach it.
                control->setFocus(Qt::OtherFocusReason);
                QVERIFY2(!control->hasFocus(), qPrintable(control->objectName()));
                const QWidget* hit =
                    fx.window->childAt(control->mapTo(fx.window.get(), control->rect().center()));
                QVERIFY2(hit != control && !control->isAncestorOf(hit),
                         qPrintable(control->objectName()));
            }
        }
        QCOMPARE(notebook->PageIndex(), shown);
    }
}

void tst_MainWindow::pageKeysWorkAnywhereInTheNotebook_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focus"); // a control's name; empty: the tab strip
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<int>("expected");
    // The desktops' notebook keys, as Qt's own tab widget has them: next and previous page,
    // round from the last to the first.
    const auto ctrl = Qt::ControlModifier;
    // Qt delivers Shift with Tab as Key_Backtab, so the backwards row sends that key with both
    // modifiers.
    const auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // The rows go from page 0 back round to 3 and from page 3 forward round to 0. They put the
    // focus inside pages, on the strip and on Exit, where the page stays put because Exit is
    // outside the notebook.
    QTest::newRow("ctrl+tab in a selector") << 0 << "ComboBox1" << (ctrl | Qt::Key_Tab) << 1;
    QTest::newRow("ctrl+shift+tab in a selector, round")
        << 0 << "ComboBox1" << (ctrlShift | Qt::Key_Backtab) << 3;
    QTest::newRow("ctrl+page down on the second page")
        << 1 << "choose1_ankle" << (ctrl | Qt::Key_PageDown) << 2;
    QTest::newRow("ctrl+page up on the second page")
        << 1 << "choose1_ankle" << (ctrl | Qt::Key_PageUp) << 0;
    QTest::newRow("ctrl+page up in a memo") << 2 << "Memo1" << (ctrl | Qt::Key_PageUp) << 1;
    QTest::newRow("ctrl+tab on the tab strip, round") << 3 << "" << (ctrl | Qt::Key_Tab) << 0;
    QTest::newRow("ctrl+tab on Exit, outside the notebook")
        << 0 << "Button2" << (ctrl | Qt::Key_Tab) << 0;
}

void tst_MainWindow::pageKeysWorkAnywhereInTheNotebook() {
    QFETCH(int, page);
    QFETCH(QString, focus);
    QFETCH(QKeyCombination, key);
    QFETCH(int, expected);
    TabbedNotebook* notebook = fx.window->TabbedNotebook1;
    notebook->setPageIndex(page);
    QWidget* target = focus.isEmpty() ? notebook->tabBar() : fx.window->findChild<QWidget*>(focus);
    QVERIFY(target);
    target->setFocus(Qt::TabFocusReason);
    QVERIFY(target->hasFocus());
    // The key is sent to the focus widget, as a real key press would be, so a control that
    // swallowed the key would make the row fail.
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    QCOMPARE(notebook->PageIndex(), expected);
    QVERIFY(notebook->page(expected)->isVisible());
    // A page left with the focus inside gives the focus to the tab strip.
    QCOMPARE(QApplication::focusWidget(),
             expected == page ? QApplication::focusWidget() : notebook->tabBar());
    // None of these keys may cause a load or any other reported error.
    QVERIFY(fx.reported.isEmpty());
}

void tst_MainWindow::exitButton() {
    QPushButton* exit = fx.window->Button2;
    QCOMPARE(exit->objectName(), QStringLiteral("Button2"));
    // Exit lies inside the pages' area of the window, so the loop below checks that no control of
    // any page lies beneath it.
    QCOMPARE(exit->geometry(), QRect(648, 440, 81, 25));
    QCOMPARE(exit->text(), QStringLiteral("Exit"));
    // Exit is not the default button, so Return pressed elsewhere does not press it.
    QVERIFY(!exit->isDefault());
    // Visible on every page, and nothing of any page lies under it.
    for (int i = 0; i < 4; ++i) {
        fx.window->TabbedNotebook1->setPageIndex(i);
        QVERIFY(exit->isVisible());
        QWidget* page = fx.window->TabbedNotebook1->page(i);
        // Exit's rectangle in the page's coordinates, to compare with each child's rectangle
        // there.
        const QRect underExit(page->mapFrom(fx.window.get(), exit->pos()), exit->size());
        for (QWidget* child : page->findChildren<QWidget*>())
            if (child->isVisibleTo(page))
                QVERIFY2(!QRect(child->mapTo(page, QPoint()), child->size()).intersects(underExit),
                         qPrintable(child->objectName()));
    }
}

void tst_MainWindow::exitKeys_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    // Neither default nor cancel button: only the button itself takes Enter and Space.
    const QString elsewhere[] = {QStringLiteral("tab strip"), QStringLiteral("ComboBox3")};
    const std::pair<QString, int> ignored[] = {{QStringLiteral("Return"), Qt::Key_Return},
                                               {QStringLiteral("Enter"), Qt::Key_Enter},
                                               {QStringLiteral("Escape"), Qt::Key_Escape}};
    // Row names such as "Return on tab strip" come from the key name and the focus place.
    for (const QString& focus : elsewhere)
        for (const auto& [name, key] : ignored)
            QTest::addRow("%s on %s", qPrintable(name), qPrintable(focus)) << focus << key << false;
    QTest::newRow("Return on Exit") << "Button2" << int(Qt::Key_Return) << true;
    QTest::newRow("Enter on Exit") << "Button2" << int(Qt::Key_Enter) << true;
    QTest::newRow("Space on Exit") << "Button2" << int(Qt::Key_Space) << true;
    // Escape on Exit does not press it, since Exit is not a cancel button.
    QTest::newRow("Escape on Exit") << "Button2" << int(Qt::Key_Escape) << false;
}

void tst_MainWindow::exitKeys() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, closes);
    // The focus column names the tab strip, the Exit button or a selector by its object name.
    QWidget* target = focus == u"tab strip" ? fx.window->TabbedNotebook1->tabBar()
                      : focus == u"Button2" ? static_cast<QWidget*>(fx.window->Button2)
                                            : fx.window->selector(focus.toStdString());
    // Counts Exit's clicks, which must stay at zero in the rows that do not close the window.
    QSignalSpy pressed(fx.window->Button2, &QPushButton::clicked);
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    if (closes) {
        // Closing can take a turn of the event loop, so the check waits.
        QTRY_VERIFY(!fx.window->isVisible());
    } else {
        QCOMPARE(pressed.count(), 0);
        QVERIFY(fx.window->isVisible());
    }
}

namespace {

// The breed pages' controls as the layout tables give them: page, name, parent, left, top,
// width, height and text; a selector's text is its first one, "Choose". A width of 0 is a
// caption label, whose width follows its text.
constexpr auto PlacedControls = R"(
0 Panel1 page 8 8 393 409 -
0 GroupBox1 page 424 20 137 393 [Ballz Info] 1 to 47
0 GroupBox2 page 580 20 137 257 [Ballz Info] 48 to 62
0 GroupBox4 page 580 288 137 57 [Add Ball]
0 ComboBox1 GroupBox1 56 24 65 21 Choose
0 Label1 GroupBox1 8 27 0 13 Ankle
0 ComboBox2 GroupBox1 56 48 65 21 Choose
0 Label2 GroupBox1 8 48 0 13 Eyebrow
0 ComboBox3 GroupBox1 56 72 65 21 Choose
0 Label3 GroupBox1 8 72 0 13 Ear
0 ComboBox4 GroupBox1 56 96 65 21 Choose
0 Label4 GroupBox1 8 96 0 13 Elbow
0 ComboBox5 GroupBox1 56 120 65 21 Choose
0 Label5 GroupBox1 8 120 0 13 Eye
0 ComboBox6 GroupBox1 56 144 65 21 Choose
0 Label6 GroupBox1 8 144 0 13 Finger1
0 ComboBox7 GroupBox1 56 168 65 21 Choose
0 Label7 GroupBox1 8 168 0 13 Finger2
0 ComboBox8 GroupBox1 56 192 65 21 Choose
0 Label8 GroupBox1 8 192 0 13 Foot
0 ComboBox24 GroupBox1 56 216 65 21 Choose
0 Label24 GroupBox1 8 216 0 13 Hand
0 ComboBox9 GroupBox1 56 240 65 21 Choose
0 Label9 GroupBox1 8 240 0 13 Jowl
0 ComboBox10 GroupBox1 56 264 65 21 Choose
0 Label10 GroupBox1 8 264 0 13 Knee
0 ComboBox11 GroupBox1 56 288 65 21 Choose
0 Label11 GroupBox1 8 288 0 13 Shoulder
0 ComboBox12 GroupBox1 56 312 65 21 Choose
0 Label12 GroupBox1 8 312 0 13 Hip
0 ComboBox13 GroupBox1 56 336 65 21 Choose
0 Label13 GroupBox1 8 336 0 13 Toe
0 ComboBox14 GroupBox1 56 360 65 21 Choose
0 Label14 GroupBox1 8 360 0 13 Wrist
0 ComboBox15 GroupBox2 56 24 65 21 Choose
0 Label15 GroupBox2 8 24 0 13 Belly
0 ComboBox16 GroupBox2 56 48 65 21 Choose
0 Label16 GroupBox2 8 48 0 13 Butt
0 ComboBox17 GroupBox2 56 72 65 21 Choose
0 Label17 GroupBox2 8 72 0 13 Chest
0 ComboBox18 GroupBox2 56 96 65 21 Choose
0 Label18 GroupBox2 8 96 0 13 Chin
0 ComboBox19 GroupBox2 56 120 65 21 Choose
0 Label19 GroupBox2 8 120 0 13 Head
0 ComboBox20 GroupBox2 56 144 65 21 Choose
0 Label20 GroupBox2 8 144 0 13 Neck
0 ComboBox21 GroupBox2 56 168 65 21 Choose
0 Label21 GroupBox2 8 168 0 13 Snout
0 ComboBox22 GroupBox2 56 192 65 21 Choose
0 Label22 GroupBox2 8 192 0 13 Tail
0 ComboBox23 GroupBox2 56 216 65 21 Choose
0 Label23 GroupBox2 8 216 0 13 Tail6
0 ComboBox25 GroupBox4 56 24 65 21 Choose
0 Label25 GroupBox4 8 24 0 13 Cheek
1 Panel2 page 8 8 393 409 -
1 GroupBox10 page 424 8 265 393 [Ballz Info]
1 choose1_ankle GroupBox10 64 24 57 21 Choose
1 Label37 GroupBox10 8 24 0 13 Ankle
1 choose1_belly GroupBox10 64 48 57 21 Choose
1 Label38 GroupBox10 8 48 0 13 Belly
1 choose1_butt GroupBox10 64 72 57 21 Choose
1 Label39 GroupBox10 8 72 0 13 Butt
1 choose1_cheekleft GroupBox10 64 96 57 21 Choose
1 Label40 GroupBox10 8 96 0 13 CheekL
1 choose1_cheekright GroupBox10 64 120 57 21 Choose
1 Label41 GroupBox10 8 120 0 13 CheekR
1 choose1_chest GroupBox10 64 144 57 21 Choose
1 Label42 GroupBox10 8 144 0 13 Chest
1 choose1_chin GroupBox10 64 168 57 21 Choose
1 Label43 GroupBox10 8 168 0 13 Chin
1 choose1_earleft GroupBox10 64 192 57 21 Choose
1 Label44 GroupBox10 8 192 0 13 EarL
1 choose1_earright GroupBox10 64 216 57 21 Choose
1 Label45 GroupBox10 8 216 0 13 EarR
1 choose1_elbow GroupBox10 64 240 57 21 Choose
1 Label46 GroupBox10 8 240 0 13 Elbow
1 choose1_finger1 GroupBox10 64 264 57 21 Choose
1 Label47 GroupBox10 8 264 0 13 Finger1
1 choose1_finger2 GroupBox10 64 288 57 21 Choose
1 Label48 GroupBox10 8 288 0 13 Finger2
1 choose1_hand GroupBox10 64 312 57 21 Choose
1 Label49 GroupBox10 8 312 0 13 Hand
1 choose1_head GroupBox10 64 336 57 21 Choose
1 Label50 GroupBox10 8 336 0 13 Head
1 choose1_hip GroupBox10 64 360 57 21 Choose
1 Label51 GroupBox10 8 360 0 13 Hip
1 choose1_irisleft GroupBox10 184 24 57 21 Choose
1 Label52 GroupBox10 128 24 0 13 IrisL (eye)
1 choose1_irisright GroupBox10 184 48 57 21 Choose
1 Label64 GroupBox10 128 48 0 13 IrisR (eye)
1 choose1_jowlleft GroupBox10 184 72 57 21 Choose
1 Label53 GroupBox10 128 72 0 13 JowlL
1 choose1_jowlright GroupBox10 184 96 57 21 Choose
1 Label54 GroupBox10 128 96 0 13 JowlR
1 choose1_knee GroupBox10 184 120 57 21 Choose
1 Label55 GroupBox10 128 120 0 13 Knee
1 choose1_knuckle GroupBox10 184 144 57 21 Choose
1 Label56 GroupBox10 128 144 0 13 Knuckle
1 choose1_shoulder GroupBox10 184 168 57 21 Choose
1 Label57 GroupBox10 128 168 0 13 Shoulder
1 choose1_sole GroupBox10 184 192 57 21 Choose
1 Label58 GroupBox10 128 192 0 13 Sole
1 choose1_tail13 GroupBox10 184 216 57 21 Choose
1 Label59 GroupBox10 128 216 0 13 Tail 1-3
1 choose1_tail46 GroupBox10 184 240 57 21 Choose
1 Label60 GroupBox10 128 240 0 13 Tail 4-6
1 choose1_toe1 GroupBox10 184 264 57 21 Choose
1 Label61 GroupBox10 128 264 0 13 Toe1
1 choose1_toe2 GroupBox10 184 288 57 21 Choose
1 Label62 GroupBox10 128 288 0 13 Toe2
1 choose1_wrist GroupBox10 184 312 57 21 Choose
1 Label63 GroupBox10 128 312 0 13 Wrist
)";

} // namespace

void tst_MainWindow::breedPageWidgetsAtTheirPlaces_data() {
    QTest::addColumn<int>("pageIndex");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    // SkipEmptyParts drops the blank lines at the raw string's start and end.
    const QStringList lines = QString::fromLatin1(PlacedControls).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        // Split on blanks, the fields are page, name, parent, left, top, width and height;
        // everything from the eighth field on is joined back, so texts with blanks such as "[Ballz
        // Info] 1 to 47" survive.
        const QStringList field = line.split(u' ');
        const QRect rect(field[3].toInt(), field[4].toInt(), field[5].toInt(), field[6].toInt());
        // The row tag is the control's object name, which the test reads back with currentDataTag
        // to find the control.
        QTest::newRow(qPrintable(field[1]))
            << field[0].toInt() << field[2] << rect << field.mid(7).join(u' ');
    }
    // 4 groups, 53 selectors and their 53 captions, 2 canvases.
    QCOMPARE(lines.size(), 112);
}

void tst_MainWindow::breedPageWidgetsAtTheirPlaces() {
    QFETCH(int, pageIndex);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    QWidget* pageWidget = fx.window->TabbedNotebook1->page(pageIndex);
    // The search runs below the page widget, so a control of the same name on the other page is
    // not found.
    auto* control = pageWidget->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    // Direct children of the page are called "page" in the table; other controls are named by
    // their parent's object name.
    QCOMPARE(control->parentWidget() == pageWidget ? QStringLiteral("page")
                                                   : control->parentWidget()->objectName(),
             parent);
    // The width-0 rows are labels; their width is the label's size hint, so it follows the text
    // and font.
    if (rect.width() == 0) {
        // A caption label: as wide as its text, on its selector's row.
        auto* label = qobject_cast<QLabel*>(control);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->geometry(),
                 QRect(rect.topLeft(), QSize(label->sizeHint().width(), rect.height())));
    } else if (auto* selector = qobject_cast<PartSelector*>(control)) {
        QCOMPARE(selector->geometry(), rect);
        QCOMPARE(selector->currentText(), text);
        // "Choose" is edit text, not an entry, so nothing is selected.
        QCOMPARE(selector->currentIndex(), -1);
        const QStringList eyeSelectors{"ComboBox5", "choose1_irisleft", "choose1_irisright"};
        // The eye selectors hold 13 entries, and all others hold 12.
        QCOMPARE(selector->count(), eyeSelectors.contains(selector->objectName()) ? 13 : 12);
    } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
        QCOMPARE(box->geometry(), rect);
        QCOMPARE(box->title(), text);
    } else {
        // The remaining rows are the two panels, which must be breed canvases; their "-" text is
        // not checked.
        QVERIFY(qobject_cast<BreedCanvasWidget*>(control));
        QCOMPARE(control->geometry(), rect);
    }
}

void tst_MainWindow::tabWalksThePageInStoredOrder_data() {
    QTest::addColumn<int>("pageIndex");
    QTest::addColumn<QStringList>("walk");
    // Hand, ComboBox24, comes after ComboBox14 and before ComboBox15, following its place in the
    // first group rather than its number.
    const QStringList dane = QStringList{
        "ComboBox1",  "ComboBox2",  "ComboBox3",  "ComboBox4",  "ComboBox5",  "ComboBox6",
        "ComboBox7",  "ComboBox8",  "ComboBox9",  "ComboBox10", "ComboBox11", "ComboBox12",
        "ComboBox13", "ComboBox14", "ComboBox24", "ComboBox15", "ComboBox16", "ComboBox17",
        "ComboBox18", "ComboBox19", "ComboBox20", "ComboBox21", "ComboBox22", "ComboBox23",
        "ComboBox25", "Button2"};
    // IrisR comes last, after Wrist, although it stands second in its column.
    const QStringList blue = QStringList{"choose1_ankle",
                                         "choose1_belly",
                                         "choose1_butt",
                                         "choose1_cheekleft",
                                         "choose1_cheekright",
                                         "choose1_chest",
                                         "choose1_chin",
                                         "choose1_earleft",
                                         "choose1_earright",
                                         "choose1_elbow",
                                         "choose1_finger1",
                                         "choose1_finger2",
                                         "choose1_hand",
                                         "choose1_head",
                                         "choose1_hip",
                                         "choose1_irisleft",
                                         "choose1_jowlleft",
                                         "choose1_jowlright",
                                         "choose1_knee",
                                         "choose1_knuckle",
                                         "choose1_shoulder",
                                         "choose1_sole",
                                         "choose1_tail13",
                                         "choose1_tail46",
                                         "choose1_toe1",
                                         "choose1_toe2",
                                         "choose1_wrist",
                                         "choose1_irisright",
                                         "Button2"};
    QTest::newRow("Great Dane") << 0 << dane;
    QTest::newRow("Russian Blue") << 1 << blue;
}

void tst_MainWindow::tabWalksThePageInStoredOrder() {
    QFETCH(int, pageIndex);
    QFETCH(QStringList, walk);
    fx.window->TabbedNotebook1->setPageIndex(pageIndex);
    QTabBar* tabs = fx.window->TabbedNotebook1->tabBar();
    tabs->setFocus();
    QTRY_VERIFY(tabs->hasFocus());
    QStringList walked;
    // One Tab is pressed per expected name, recording where the focus lands after each.
    for (int i = 0; i < walk.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(walked, walk);
    // After Exit the focus comes back to the tab strip.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // One more Tab after Exit wraps round to the tab strip.
    QCOMPARE(QApplication::focusWidget(), tabs);
}

void tst_MainWindow::switchingPagesKeepsState() {
    PartSelector* ankle = fx.window->selector("ComboBox1");
    // setEditText puts text in the field without picking an entry.
    ankle->setEditText(QStringLiteral("typed"));
    fx.window->TabbedNotebook1->setPageIndex(2);
    fx.window->TabbedNotebook1->setPageIndex(0);
    // The same widget comes back, not a rebuilt one.
    QCOMPARE(fx.window->selector("ComboBox1"), ankle);
    QCOMPARE(ankle->currentText(), QStringLiteral("typed"));
    // Leaving a page while a control of it has the focus puts the focus on the tab strip.
    fx.window->selector("ComboBox2")->setFocus();
    QTRY_VERIFY(fx.window->selector("ComboBox2")->hasFocus());
    fx.window->TabbedNotebook1->setPageIndex(1);
    QCOMPARE(QApplication::focusWidget(), fx.window->TabbedNotebook1->tabBar());
}

void tst_MainWindow::builtWholeBeforeShown() {
    fx.close();
    // Built on the stack and never shown until later, so the checks below see the window as
    // constructed.
    Tlitter1 window;
    QVERIFY(!window.isVisible());
    TabbedNotebook* notebook = window.TabbedNotebook1;
    QCOMPARE(notebook->tabBar()->count(), 4);
    QCOMPARE(notebook->page(0), window.GreatDanePage);
    QCOMPARE(notebook->page(1), window.RussianBluePage);
    QCOMPARE(notebook->page(2), window.ColourChart);
    QCOMPARE(notebook->page(3), window.Credits);
    QVERIFY(window.Panel1 && window.Panel2);
    QVERIFY(window.findChild<QWidget*>(QStringLiteral("Memo4")));
    // Every selector has its edit field, showing "Choose", before anything is painted.
    const QList<PartSelector*> selectors = window.findChildren<PartSelector*>();
    // 25 selectors on the first breed page and 28 on the second.
    QCOMPARE(selectors.size(), 53);
    for (PartSelector* selector : selectors) {
        QVERIFY2(selector->lineEdit(), qPrintable(selector->objectName()));
        QCOMPARE(selector->lineEdit()->text(), QStringLiteral("Choose"));
        // selector() must find each selector by its object name.
        QCOMPARE(window.selector(selector->objectName().toStdString()), selector);
    }
    // Before the window is shown, only the first page is set to be visible.
    QVERIFY(notebook->page(0)->isVisibleTo(&window));
    for (int i : {1, 2, 3})
        QVERIFY(!notebook->page(i)->isVisibleTo(&window));
    // Shown and switched through: the same widgets, never rebuilt.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QList<QWidget*> built{notebook->page(0), notebook->page(1), notebook->page(2),
                                notebook->page(3)};
    // Switching through all the pages and back must not replace any page widget.
    for (int i : {3, 2, 1, 0, 1})
        notebook->setPageIndex(i);
    QCOMPARE((QList<QWidget*>{notebook->page(0), notebook->page(1), notebook->page(2),
                              notebook->page(3)}),
             built);
    // There is one breed page widget for each breed.
    QCOMPARE(window.findChildren<BreedPageWidget*>().size(), 2);
    // No selector's list exists before it is first opened: a hidden list would be one more
    // focusable object per part for an assistive tool, and its cost at start-up.
    QCOMPARE(window.findChildren<QAbstractItemView*>().size(), 0);
    // Opening one list creates exactly one item view.
    selectors.first()->showPopup();
    QCOMPARE(window.findChildren<QAbstractItemView*>().size(), 1);
    selectors.first()->hidePopup();
}

void tst_MainWindow::setUpRunsOnceAcrossReactivation() {
    // Set-up leaves ".bmp" as the picture extension.
    QCOMPARE(fx.window->pipeline.PictureExtension, QStringLiteral(".bmp"));
    // A set-up run again would put the extension back.
    fx.window->pipeline.PictureExtension = QStringLiteral(".marked");
    // Activating another window and coming back, then minimizing and restoring, gives the window
    // several chances to be activated again.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    fx.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fx.window.get()));
    fx.window->showMinimized();
    fx.window->showNormal();
    fx.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fx.window.get()));
    fx.window->TabbedNotebook1->setPageIndex(1);
    // The extension is still ".marked", so no step above ran set-up again.
    QCOMPARE(fx.window->pipeline.PictureExtension, QStringLiteral(".marked"));
}

void tst_MainWindow::handlerErrorIsReportedAndWindowGoesOn() {
    // The folder is empty: every load fails with the open error.
    PartSelector* ankle = fx.window->selector("ComboBox1");
    ankle->setFocus();
    QTRY_VERIFY(ankle->hasFocus());
    // Down moves from "Choose" to the first entry, "15", and that pick loads at once.
    QTest::keyClick(ankle, Qt::Key_Down);
    QCOMPARE(fx.reported,
             QStringList{"Datei bodyparts\\dane_ankle15.bmp kann nicht geöffnet werden."});
    QCOMPARE(ankle->currentText(), QStringLiteral("15"));
    // The next Down gives "25" and a second failed load.
    QTest::keyClick(ankle, Qt::Key_Down);
    QCOMPARE(fx.reported.size(), 2);
    QVERIFY(fx.reported.last().contains(QStringLiteral("dane_ankle25.bmp")));
    fx.window->TabbedNotebook1->setPageIndex(3);
    QCOMPARE(fx.window->TabbedNotebook1->PageIndex(), 3);
    // After two reported errors, the notebook still switches pages and the window stays open.
    QVERIFY(fx.window->isVisible());
}

// QTEST_MAIN makes a QApplication, which the window needs.
QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
