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
    auto* box = new EtchedGroupBox(fromLatin1(caption), parent);
    box->setObjectName(fromLatin1(name));
    box->setGeometry(catalog::toQRect(rect));
    // Qt would name a box inside a box after the outer one's caption.
    box->setAccessibleName(box->title());
    return box;
}

void addChart(const chart::ChartBox& chartBox, QWidget* parent, double scale) {
    QGroupBox* box = addBox(chartBox.name, chartBox.rect, chartBox.caption, parent);
    for (const chart::CodeRow& row : chartBox.rows)
        new CodeLabel(row, chartBox.list, scale, box);
    const auto codes = catalog::codes(chartBox.list);
    const auto swatches = catalog::swatches(chartBox.list);
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        const catalog::Swatch& swatch = swatches[i];
        auto* control = new SwatchControl(QColor::fromRgb(swatch.colour), fromLatin1(codes[i]),
                                          chart::swatchPictureSize(scale), box);
        control->setObjectName(fromLatin1(swatch.control));
        control->move(swatch.left, swatch.top);
    }
}

} // namespace

ColourChartPage::ColourChartPage(QWidget* parent, double scale) : QWidget(parent) {
    usePageColours(*this);
    resize(chart::PageWidth, chart::PageHeight);

    QGroupBox* colours =
        addBox(chart::ColourBoxName, chart::ColourBoxRect, chart::ColourBoxCaption, this);
    for (const chart::ChartBox& chartBox : chart::ChartBoxes)
        addChart(chartBox, colours, scale);

    for (const chart::TextBox& textBox : chart::TextBoxes) {
        QGroupBox* box = addBox(textBox.name, textBox.rect, textBox.caption, this);
        auto* memo = new ReadOnlyMemo(textBox.lines, box);
        memo->setObjectName(fromLatin1(textBox.memo));
        // Named by its box's caption, which a screen reader would not say on its own.
        memo->setAccessibleName(fromLatin1(textBox.caption));
        memo->setGeometry(catalog::toQRect(textBox.memoRect));
    }
}

} // namespace furloom
