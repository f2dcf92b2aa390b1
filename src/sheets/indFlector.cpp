/*
 * Builds a cuiFlector whose popup sheet is an iuiSh_Mch. The factory lambda captures the parameter
 * text by value and hands it to every sheet it creates.
 */
#include "sheets/indFlector.h"

#include "sheets/cuiSheet.h"
#include "sheets/model/iuiSh_Mch.h"

indFlector::indFlector(const cmcCellCapsule& capsule, int32_t listId, int32_t initialValue,
                       cmcGTex* store, const std::string& entryName, const std::string& parameter)
    : cuiFlector(capsule, listId, initialValue, store, entryName,
                 [parameter](QWidget* window, const cmcCellCapsule& cap, int32_t id, int32_t value,
                             cmcGTex* texts, const std::string& entry, cuiImageList* images,
                             const cuiSheetLinks& links) {
                     std::unique_ptr<cuiSheet> sheet = std::make_unique<iuiSh_Mch>(
                         window, &cap, id, value, texts, entry, images, links);
                     // Inside iuiSh_Mch::SetParameter, the parameter's first character becomes the
                     // list kind, and an empty parameter gives kind 0.
                     sheet->SetParameter(parameter);
                     return sheet;
                 })
{
}
