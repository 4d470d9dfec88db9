#include "colourchartpage.h"

#include "ansitext.h"
#include "chartpagelayout.h"
#include "codelabel.h"
#include "colournames.h"
#include "etchedgroupbox.h"
#include "pagecolours.h"
#include "pagesize.h"
#include "readonlymemo.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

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

// One colour of the chart: a 25 x 25 control showing a square of its colour at its top-left
// corner, the box's background along two edges. Qt's own label makes it an image for
// assistive tools.
void addSwatch(const catalog::Swatch& swatch, const QString& code, int side, QWidget* box) {
    const QColor colour = QColor::fromRgb(swatch.colour);
    QPixmap square(side, side);
    square.fill(colour);
    auto* control = new QLabel(box);
    control->setObjectName(fromLatin1(swatch.control));
    control->setPixmap(square);
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    control->setGeometry(swatch.left, swatch.top, chart::SwatchControlSize,
                         chart::SwatchControlSize);
    // Heard as a sighted user reads it: its chart, its code and its colour in words. Flat
    // review reads the fur and eye charts' rows as one line; the chart's word keeps them apart.
    const auto* group = qobject_cast<const QGroupBox*>(box);
    const QString chartName = group ? group->title() : QString();
    control->setAccessibleName(chartName.section(QLatin1Char(' '), 0, 0).toLower() +
                               QLatin1Char(' ') + code + QStringLiteral(", ") +
                               colournames::nearestName(colour.rgb()));
    control->setAccessibleDescription(chartName);
}

void addChart(const chart::ChartBox& chartBox, QWidget* parent, double scale) {
    QGroupBox* box = addBox(chartBox.name, chartBox.rect, chartBox.caption, parent);
    for (const chart::CodeRow& row : chartBox.rows)
        new CodeLabel(row, chartBox.list, scale, box);
    const auto codes = catalog::codes(chartBox.list);
    const auto swatches = catalog::swatches(chartBox.list);
    for (std::size_t i = 0; i < swatches.size(); ++i)
        addSwatch(swatches[i], fromLatin1(codes[i]), chart::swatchPictureSize(scale), box);
}

} // namespace

ColourChartPage::ColourChartPage(QWidget* parent, double scale) : QWidget(parent) {
    usePageColours(*this);
    resize(ReferencePageSize);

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
