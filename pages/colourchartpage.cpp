#include "colourchartpage.h"

#include "ansitext.h"
#include "chartpagelayout.h"
#include "codelabel.h"
#include "etchedgroupbox.h"
#include "pagecolours.h"
#include "readonlymemo.h"
#include "swatchcontrol.h"

namespace furloom {

namespace {

QGroupBox* addBox(std::string_view name, const catalog::Rect& rect, std::string_view caption,
                  QWidget* parent) {
    auto* box = new EtchedGroupBox(fromAnsi(caption), parent);
    box->setObjectName(fromAnsi(name));
    box->setGeometry(catalog::toQRect(rect));
    return box;
}

void addChart(const chart::ChartBox& chartBox, QWidget* parent) {
    QGroupBox* box = addBox(chartBox.name, chartBox.rect, chartBox.caption, parent);
    for (const chart::CodeRow& row : chartBox.rows)
        new CodeLabel(row, chartBox.list, box);
    for (const catalog::Swatch& swatch : catalog::swatches(chartBox.list)) {
        auto* control = new SwatchControl(QColor::fromRgb(swatch.colour), box);
        control->setObjectName(fromAnsi(swatch.control));
        control->move(swatch.left, swatch.top);
    }
}

} // namespace

ColourChartPage::ColourChartPage(QWidget* parent) : QWidget(parent) {
    usePageColours(*this);
    resize(chart::PageWidth, chart::PageHeight);

    QGroupBox* colours =
        addBox(chart::ColourBoxName, chart::ColourBoxRect, chart::ColourBoxCaption, this);
    for (const chart::ChartBox& chartBox : chart::ChartBoxes)
        addChart(chartBox, colours);

    for (const chart::TextBox& textBox : chart::TextBoxes) {
        QGroupBox* box = addBox(textBox.name, textBox.rect, textBox.caption, this);
        auto* memo = new ReadOnlyMemo(textBox.lines, box);
        memo->setObjectName(fromAnsi(textBox.memo));
        memo->setGeometry(catalog::toQRect(textBox.memoRect));
    }
}

} // namespace furloom
