/*
 * Qt Test suite for CreditsPage: the page must contain one read-only memo named Memo4 that fills
 * it, with a seven-line text, and that memo must be the page's only focus stop. init shows a fresh
 * page, waits until it is active and looks the memo up by name; cleanup destroys the page and
 * clears the pointer.
 */
#include "creditspage.h"

#include "readonlymemo.h"
#include "systemcolours.h"
#include "windowfont.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace furloom;

class tst_CreditsPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void onlyTheTextBox();
    void text();
    void theTextBoxIsTheOnlyFocusStop();

private:
    std::unique_ptr<CreditsPage> page;
    // Not owned; it points into page and is cleared in cleanup when the page is destroyed.
    QPlainTextEdit* memo = nullptr;
};

void tst_CreditsPage::initTestCase() {
    QApplication::setFont(windowFont());
}

void tst_CreditsPage::init() {
    page = std::make_unique<CreditsPage>();
    page->show();
    // Waits for an active window because the focus test sends keys and clicks.
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    memo = page->findChild<QPlainTextEdit*>(QStringLiteral("Memo4"));
    QVERIFY(memo);
}

void tst_CreditsPage::cleanup() {
    page.reset();
    memo = nullptr;
}

void tst_CreditsPage::onlyTheTextBox() {
    QCOMPARE(page->size(), QSize(729, 437));
    // Direct children only, so the memo's own internal widgets are not counted.
    QList<QWidget*> children = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(children, QList<QWidget*>{memo});
    QVERIFY(qobject_cast<ReadOnlyMemo*>(memo));
    QCOMPARE(memo->geometry(), QRect(8, 8, 705, 393));
    QCOMPARE(page->palette().color(QPalette::Window), QColor::fromRgb(SystemColours::BtnFace));
}

void tst_CreditsPage::text() {
    const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(memo->blockCount(), 7);
    QCOMPARE(lines.size(), 7);
    QVERIFY(lines[0].contains(QStringLiteral("thank"), Qt::CaseInsensitive));
    QVERIFY(lines[0].contains(QStringLiteral("graphics")));
    QCOMPARE(lines[1], QString());
    QCOMPARE(lines[2], QString());
    const QStringList contributor = lines.mid(3);
    for (const QString& line : contributor)
        QVERIFY(!line.trimmed().isEmpty());
    // Joined with spaces so that phrases split across line breaks still match.
    const QString paragraph = contributor.join(QLatin1Char(' '));
    QVERIFY(paragraph.contains(QStringLiteral("thank"), Qt::CaseInsensitive));
    QVERIFY(paragraph.contains(QStringLiteral("Russian Blue")));
    // The one web address is a reserved name that can never reach anyone real.
    static const QRegularExpression site(QStringLiteral("https://[a-z-]+\\.invalid\\b"));
    // Exactly one web address in the paragraph, and it lies on the last line.
    QCOMPARE(paragraph.count(site), 1);
    QVERIFY(site.match(lines.last()).hasMatch());
}

void tst_CreditsPage::theTextBoxIsTheOnlyFocusStop() {
    QList<QWidget*> focusable;
    // Searches all descendants, ignoring hidden widgets and widgets that hand focus to a proxy.
    for (QWidget* widget : page->findChildren<QWidget*>())
        if (widget->isVisibleTo(page.get()) && widget->focusPolicy() != Qt::NoFocus &&
            !widget->focusProxy())
            focusable.append(widget);
    QCOMPARE(focusable, QList<QWidget*>{memo});
    QVERIFY(memo->focusPolicy() & Qt::TabFocus);
    QVERIFY(memo->focusPolicy() & Qt::ClickFocus);

    memo->setFocus();
    // Tab and Backtab leave focus on the memo because there is no other stop to move to.
    QTest::keyClick(memo, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), memo);
    QTest::keyClick(memo, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), memo);

    memo->clearFocus();
    // After focus is cleared, a click in the text area must give it back.
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    QCOMPARE(QApplication::focusWidget(), memo);
}

QTEST_MAIN(tst_CreditsPage)
#include "tst_creditspage.moc"
