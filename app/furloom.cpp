#include "furloom.h"

#include "accessibility.h"
#include "ansitext.h"
#include "assistiveinput.h"
#include "breedcanvaswidget.h"
#include "breedpagewidget.h"
#include "classicstyle.h"
#include "colourchartpage.h"
#include "creditspage.h"
#include "errorreport.h"
#include "fixedwindowstate.h"
#include "furloomapplication.h"
#include "layoutscale.h"
#include "partpick.h"
#include "partselector.h"
#include "tabbednotebook.h"
#include "windowfont.h"

#include <QCloseEvent>
#include <QEvent>
#include <QPushButton>
#include <QShortcut>

namespace furloom {

Tlitter1* litter1 = nullptr;

namespace {

QString authorshipCaption() {
    return QStringLiteral("Furloom - written by Loomhouse Studio");
}

} // namespace

Tlitter1::Tlitter1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    installAccessibleInterfaces();
    setObjectName(QStringLiteral("litter1"));
    setWindowTitle(authorshipCaption());
    setWindowIcon(programIcon());
    setFont(windowFont());
    setPalette(classicPalette());
    setAutoFillBackground(true);
    setFixedSize(ClientSize);
    new FixedWindowState(this, Minimising::Allowed);
    move(DesignPosition);
    const ScreenScale& screen = screenScale();
    scale = screen.logical();

    TabbedNotebook1 = new TabbedNotebook(this, scale);
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    TabbedNotebook1->setGeometry(8, 8, 737, 465);

    GreatDanePage = new BreedPageWidget(catalog::BreedPages[0], TabbedNotebook1, screen);
    RussianBluePage = new BreedPageWidget(catalog::BreedPages[1], TabbedNotebook1, screen);
    ColourChart = new ColourChartPage(TabbedNotebook1, scale);
    Credits = new CreditsPage(TabbedNotebook1);
    TabbedNotebook1->addPage(GreatDanePage, fromLatin1(catalog::BreedPages[0].tabCaption));
    TabbedNotebook1->addPage(RussianBluePage, fromLatin1(catalog::BreedPages[1].tabCaption));
    TabbedNotebook1->addPage(ColourChart, fromLatin1(ColourChartPage::TabCaption));
    TabbedNotebook1->addPage(Credits, fromLatin1(CreditsPage::TabCaption));
    for (BreedPageWidget* page : breedPages()) {
        watchCanvas(page->canvas());
        connectSelectors(page);
    }
    Panel1 = GreatDanePage->canvas();
    Panel2 = RussianBluePage->canvas();
    TabbedNotebook1->setPageIndex(0);

    // Created after the notebook, so it lies above it and follows it in keyboard order.
    Button2 = new QPushButton(QStringLiteral("Exit"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(648, 440, 81, 25);
    // Neither default nor cancel button: Enter presses it only while it has the focus, which is
    // what auto-default means for a button outside a dialog.
    Button2->setAutoDefault(true);
    Button2->setDefault(false);
    // Only an assistive tool can press it while a modal box is up; the box holds that back too.
    connect(Button2, &QPushButton::clicked, this, [this] {
        if (!blockedByModal(*Button2))
            runGuarded([this] { Button2Click(); });
    });

    // Alt+F4 closes like the close box, also where no window manager provides it.
    auto* closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);

    if (scale != 1.0) {
        setFixedSize(scaledLength(ClientSize.width(), scale),
                     scaledLength(ClientSize.height(), scale));
        scaleControls(this, scale);
    }
}

void Tlitter1::watchCanvas(BreedCanvasWidget* canvas) {
    // Reported once the paint is over: a modal box must not open inside a paint.
    connect(canvas, &BreedCanvasWidget::paintFailed, this, &ErrorReport::show,
            Qt::QueuedConnection);
}

Tlitter1::~Tlitter1() {
    // Tearing down the controls moves the focus; no handler may run on a half-destroyed window.
    for (BreedPageWidget* page : breedPages())
        for (PartSelector* source : page->selectors())
            disconnect(source, nullptr, this, nullptr);
}

void Tlitter1::connectSelectors(BreedPageWidget* page) {
    for (PartSelector* source : page->selectors()) {
        auto handle = [this, source] { runGuarded([this, source] { selectorEvent(*source); }); };
        if (source->row().trigger == catalog::Trigger::Click)
            connect(source, &PartSelector::clicked, this, handle);
        else
            connect(source, &PartSelector::changed, this, handle);
    }
}

void Tlitter1::selectorEvent(const PartSelector& source) {
    const catalog::SelectorRow& row = source.row();
    BreedCanvasWidget* panel = canvasOfSlot(row.slot);
    const QString choice = source.currentText();
    pickPart(pipeline, panel->canvas(), row, choice, TabbedNotebook1->PageIndex());
    panel->updateMarked();
    panel->partShown(row, choice);
}

std::vector<BreedPageWidget*> Tlitter1::breedPages() const {
    return {GreatDanePage, RussianBluePage};
}

PartSelector* Tlitter1::selector(std::string_view name) const {
    for (BreedPageWidget* page : breedPages())
        for (PartSelector* candidate : page->selectors())
            if (candidate->row().name == name)
                return candidate;
    return nullptr;
}

BreedCanvasWidget* Tlitter1::canvasOfSlot(std::string_view slot) const {
    for (BreedPageWidget* page : breedPages())
        if (catalog::findItem(page->page(), slot))
            return page->canvas();
    return nullptr;
}

void Tlitter1::FormActivate() {
    pipeline.setUp();
}

void Tlitter1::Button2Click() {
    close();
}

void Tlitter1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The set-up belongs to the first activation only, not to later returns to the window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !setUpDone) {
        setUpDone = true;
        runGuarded([this] { FormActivate(); });
    }
}

void Tlitter1::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // Closing the main window ends the program; where Qt cannot take the window down safely,
    // it ends here, before Qt tries.
    if (event->isAccepted())
        endWhereTeardownIsUnsafe(0);
}

} // namespace furloom
