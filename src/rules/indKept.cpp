#include "rules/indKept.h"

#include "cells/cmcCellIds.h"
#include "cells/cmcSheetEntry.h"
#include "rules/indMemMapStorage.h"
#include "rules/indMemMapTable.h"
#include "rules/indToneListRules.h"

bool indKept::Kept(const cmcCellObj& cell)
{
    const indMemMapRow* row = indMemMapTable::Find(cell.id);
    if (!row)
        return true;
    if (row->pattern == mmPattern::Disabled || (row->flags & mmMaker) != 0)
        return false;
    // The user tones' timings: only tones 1 to 9 have bytes in the radio (and tone 16 its
    // period); the others keep theirs in a block the radio never receives.
    if (cell.id == CL_UTone_TonePeriod || cell.id == CL_UTone_NotoneTimer ||
        cell.id == CL_UTone_Length) {
        const int32_t address = indToneListRules::TimingAddress(cell.id, cell.index);
        return address >= 0 && indMemMapStorage::SurvivesSave(address);
    }
    return row->partCount == 0 || indMemMapStorage::RowSurvivesSave(*row);
}

bool indKept::Shown(const cmcCellObj& cell, bool maker)
{
    return maker || Kept(cell);
}

bool indKept::IsValue(const cmcCellObj& cell)
{
    return cell.id != kNoId && cell.id != CL_Null &&
           (cell.marks & cmcCellObj::kMarkSelectable) != 0;
}

bool indKept::SheetShown(cmcGTex& texts, const std::string& entry, bool maker)
{
    if (maker)
        return true;
    cmcSheetEntry sheet(texts, entry);
    if (!sheet.Exists())
        return true;
    bool anyValue = false;
    // Row by row: the first kept value answers, without parsing the rest of the sheet.
    for (const std::string& line : sheet.Lines()) {
        if (cmcSheetEntry::IsDirective(line))
            continue;
        for (const cmcCellObj& cell : sheet.Cells(line)) {
            if (!IsValue(cell))
                continue;
            anyValue = true;
            if (Kept(cell))
                return true;
        }
    }
    // A sheet of commands or counts only is shown as it was.
    return !anyValue;
}
