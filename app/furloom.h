#pragma once

#include "loadpipeline.h"

#include <QWidget>

#include <string_view>
#include <vector>

class QPushButton;

namespace furloom {

class BreedCanvasWidget;
class BreedPageWidget;
class ColourChartPage;
class CreditsPage;
class PartSelector;
class TabbedNotebook;

// The one main window: the four-page notebook and the Exit button. It owns every control,
// connects the selectors to the one table-driven handler, and runs the set-up once.
class Tlitter1 : public QWidget {
    Q_OBJECT

public:
    explicit Tlitter1(QWidget* parent = nullptr);
    ~Tlitter1() override;

    static constexpr QPoint DesignPosition{180, 88};
    static constexpr QSize ClientSize{757, 479};

    // The controls under their own names. Each LayerSlot, selector and label is also
    // reachable by its object name through findChild or the lookups below.
    TabbedNotebook* TabbedNotebook1 = nullptr;
    QPushButton* Button2 = nullptr;
    BreedPageWidget* GreatDanePage = nullptr;
    BreedPageWidget* RussianBluePage = nullptr;
    BreedCanvasWidget* Panel1 = nullptr;
    BreedCanvasWidget* Panel2 = nullptr;
    ColourChartPage* ColourChart = nullptr;
    CreditsPage* Credits = nullptr;

    [[nodiscard]] PartSelector* selector(std::string_view name) const;
    [[nodiscard]] BreedCanvasWidget* canvasOfSlot(std::string_view slot) const;

    void FormActivate();
    void Button2Click();

    LoadPipeline pipeline;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void connectSelectors(BreedPageWidget* page);
    void watchCanvas(BreedCanvasWidget* canvas);
    [[nodiscard]] std::vector<BreedPageWidget*> breedPages() const;
    // Every selector's handler: the row says which part key, text and layer it uses.
    void selectorEvent(const PartSelector& source);

    bool setUpDone = false;
    double scale = 1.0; // the layout scale, measured once
};

// The one instance for the whole run.
extern Tlitter1* litter1;

} // namespace furloom
