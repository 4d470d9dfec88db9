/*
 * Runs one selector pick: sets the pipeline's key and text, loads a picture sized to the row's
 * slot, and hands it to the canvas.
 */
#include "partpick.h"

#include "ansitext.h"

namespace furloom {

void pickPart(LoadPipeline& pipeline, BreedCanvas& canvas, const catalog::SelectorRow& row,
              const QString& choiceText, int pageIndex) {
    pipeline.PartKey = fromLatin1(row.partKey);
    pipeline.ChoiceText = choiceText;
    pipeline.LoadPartPicture(pageIndex, canvas.itemRect(row.slot).size());
    // Not reached when the load throws.
    canvas.SetLayerPicture(row.slot, pipeline.ScratchPicture);
}

} // namespace furloom
