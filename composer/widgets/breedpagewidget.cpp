#include "breedpagewidget.h"

#include "ansitext.h"
#include "breedcanvaswidget.h"
#include "defaultpictures.h"
#include "partselector.h"

#include "etchedgroupbox.h"
#include "pagecolours.h"

#include <QGroupBox>
#include <QLabel>
#include <QShortcut>

#include <algorithm>

namespace furloom {

BreedPageWidget::BreedPageWidget(const catalog::BreedPage& page, QWidget* parent,
                                 const ScreenScale& screen)
    : QWidget(parent), pageRow(page) {
    // Painted in the page's own colour, not in whatever the notebook's frame fills beneath.
    usePageColours(*this);
    for (std::string_view child : page.childrenTabOrder) {
        if (child == page.canvasName) {
            canvasWidget = new BreedCanvasWidget(BreedCanvas(page, defaultPicture), this, screen);
            canvasWidget->move(page.canvasRect.left, page.canvasRect.top);
            continue;
        }
        auto group = std::ranges::find(page.groups, child, &catalog::SelectorGroup::name);
        Q_ASSERT(group != page.groups.end());
        createGroup(*group);
    }
    // The canvas takes no focus by Tab or click; only this key gives it, and only while the
    // page is shown (Qt passes over shortcuts of hidden widgets).
    auto* pictureKey = new QShortcut(PictureKey, this);
    connect(pictureKey, &QShortcut::activated, canvasWidget,
            [canvas = canvasWidget] { canvas->setFocus(Qt::ShortcutFocusReason); });
}

void BreedPageWidget::createGroup(const catalog::SelectorGroup& group) {
    auto* box = new EtchedGroupBox(fromLatin1(group.caption), this);
    box->setObjectName(fromLatin1(group.name));
    box->setGeometry(catalog::toQRect(group.rect));

    std::vector<const catalog::SelectorRow*> rows;
    for (const catalog::SelectorRow& row : pageRow.selectors)
        if (row.group == group.name)
            rows.push_back(&row);

    for (const catalog::SelectorRow* row : rows) {
        auto* caption = new QLabel(fromLatin1(row->labelCaption), box);
        caption->setObjectName(fromLatin1(row->labelName));
        caption->setFixedHeight(13);
        caption->adjustSize();
        caption->setGeometry(row->labelLeft, row->labelTop, caption->sizeHint().width(), 13);
    }

    // Selectors are created in keyboard order, since Qt's focus chain follows creation.
    std::ranges::sort(rows, {}, &catalog::SelectorRow::tabOrder);
    for (const catalog::SelectorRow* row : rows) {
        auto* selector = new PartSelector(*row, box);
        selector->setGeometry(row->left, row->top, pageRow.selectorSize.width,
                              pageRow.selectorSize.height);
        // Tells assistive tools which control the caption names; no caption has a mnemonic,
        // so no key moves the focus by it.
        box->findChild<QLabel*>(fromLatin1(row->labelName), Qt::FindDirectChildrenOnly)
            ->setBuddy(selector);
        partSelectors.push_back(selector);
    }
}

} // namespace furloom
