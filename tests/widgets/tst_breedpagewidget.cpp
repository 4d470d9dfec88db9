// The key that hands the focus to the picture: on the page shown it puts the focus on that
// page's canvas, from the page's selectors or from outside the page; a hidden page's canvas
// never takes it, and Tab goes on from the canvas.
#include "breedcanvaswidget.h"
#include "breedpagewidget.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace furloom;

class tst_BreedPageWidget : public QObject {
    Q_OBJECT

private slots:
    void pictureKeyFocusesTheShownCanvas();
};

void tst_BreedPageWidget::pictureKeyFocusesTheShownCanvas() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* outside = new QLineEdit(&window);
    auto* stack = new QStackedWidget(&window);
    layout->addWidget(outside);
    layout->addWidget(stack);
    auto* dane = new BreedPageWidget(catalog::BreedPages[0], stack, ScreenScale{});
    auto* blue = new BreedPageWidget(catalog::BreedPages[1], stack, ScreenScale{});
    stack->addWidget(dane);
    stack->addWidget(blue);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const auto press = [&window] {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window,
                        Qt::Key_P, Qt::AltModifier);
    };

    outside->setFocus();
    QTRY_VERIFY(outside->hasFocus());
    press();
    QTRY_VERIFY(dane->canvas()->hasFocus());
    QVERIFY(!blue->canvas()->hasFocus());

    // From a selector of the page, after the other page was shown and left.
    stack->setCurrentWidget(blue);
    stack->setCurrentWidget(dane);
    dane->selectors().front()->setFocus();
    QTRY_VERIFY(dane->selectors().front()->hasFocus());
    press();
    QTRY_VERIFY(dane->canvas()->hasFocus());

    // The other page, once shown, has its own canvas focused, never the hidden one.
    stack->setCurrentWidget(blue);
    outside->setFocus();
    QTRY_VERIFY(outside->hasFocus());
    press();
    QTRY_VERIFY(blue->canvas()->hasFocus());
    QVERIFY(!dane->canvas()->hasFocus());

    // Tab leaves the canvas for a control that takes the focus.
    QTest::keyClick(blue->canvas(), Qt::Key_Tab);
    QTRY_VERIFY(!blue->canvas()->hasFocus());
    QVERIFY(QApplication::focusWidget());
}

QTEST_MAIN(tst_BreedPageWidget)
#include "tst_breedpagewidget.moc"
