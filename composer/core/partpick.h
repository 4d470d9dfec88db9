#pragma once

#include "breedcanvas.h"
#include "catalog.h"
#include "loadpipeline.h"

#include <QString>

namespace furloom {

// One pick in a part selector, the sequence every selector handler runs: PartKey from the
// selector's row, ChoiceText from its text, LoadPartPicture for the page shown, and the
// hand-over of ScratchPicture to the row's slot on canvas. The load decodes no more of the
// picture than the slot can show. A failed load throws and leaves the slot as it was.
void pickPart(LoadPipeline& pipeline, BreedCanvas& canvas, const catalog::SelectorRow& row,
              const QString& choiceText, int pageIndex);

} // namespace furloom
