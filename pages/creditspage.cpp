#include "creditspage.h"

#include "ansitext.h"
#include "chartpagelayout.h"
#include "pagecolours.h"
#include "pagetexts.h"
#include "readonlymemo.h"

namespace furloom {

CreditsPage::CreditsPage(QWidget* parent) : QWidget(parent) {
    usePageColours(*this);
    resize(chart::PageWidth, chart::PageHeight);

    auto* memo = new ReadOnlyMemo(texts::Memo4, this);
    memo->setObjectName(QStringLiteral("Memo4"));
    memo->setAccessibleName(fromLatin1(TabCaption));
    memo->setGeometry(8, 8, 705, 393);
}

} // namespace furloom
