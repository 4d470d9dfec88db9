/*
 * Builds the credits page: the page colours at the design page size, and one read-only memo at a
 * fixed design rectangle, named after the tab caption for screen readers.
 */
#include "creditspage.h"

#include "ansitext.h"
#include "pagecolours.h"
#include "pagesize.h"
#include "pagetexts.h"
#include "readonlymemo.h"

namespace furloom {

CreditsPage::CreditsPage(QWidget* parent) : QWidget(parent) {
    usePageColours(*this);
    resize(ReferencePageSize);

    auto* memo = new ReadOnlyMemo(texts::Memo4, this);
    memo->setObjectName(QStringLiteral("Memo4"));
    memo->setAccessibleName(fromLatin1(TabCaption));
    memo->setGeometry(8, 8, 705, 393);
}

} // namespace furloom
