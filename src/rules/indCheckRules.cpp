/*
 * Answers rule requests for the check cells and for FlexMark choice-list items. A check gathers
 * the warning and error bits that the cells it covers give themselves, each evaluated through a
 * new indActiveCell on the request's host, and ORs them into the capsule. Which cells a check
 * covers, and which bits it keeps, depend on the model type: model type 2 turns on the MSK checks
 * and the item marks. Handle returns false for any identifier it does not serve, leaving the
 * capsule untouched.
 */
#include "rules/indCheckRules.h"

#include <iterator>

#include "cells/cmcCellIds.h"
#include "cells/cmcCellObj.h"
#include "cells/cmcSheetEntry.h"
#include "model/datChBanks.h"
#include "overlay/cmcGTex.h"
#include "rules/indActiveCell.h"
#include "rules/indRuleRequest.h"

namespace {

// Only these two bits pass from a cell to a check; any other flag bits the cell's evaluation sets
// are dropped.
constexpr uint8_t kBoth = cmcCellCapsule::kFlagWarning | cmcCellCapsule::kFlagError;

// The warning and error bits of a cell, as the cell itself decides them: a warning stays a
// warning and an error an error.
uint8_t Flags(indRuleRequest& r, int32_t category, int32_t id, int32_t index)
{
    // A fresh indActiveCell on the same host evaluates the cell at the given index, so the check
    // sees the cell exactly as its own sheet would.
    indActiveCell rules(r.host);
    return rules.EvaluateFlags(category, id, index) & kBoth;
}

uint8_t ChannelChecks(indRuleRequest& r)
{
    // Model type 2 checks the kDalo settings, type 1 the kPmr settings, and any other type none,
    // since first and last then stay null. Every type checks the band.
    const int mt = r.ModelType();
    // Every model type: a frequency outside the radio's band.
    static constexpr int32_t kBand[] = {CL_Mch_FreqR, CL_Mch_FreqT};
    static constexpr int32_t kBandPmr[] = {CL_Mch_FreqR_Pmr, CL_Mch_FreqT_Pmr};
    static constexpr int32_t kDalo[] = {CL_Mch_Moni_Pmr, CL_Mch_RxCNo_Pmr, CL_Mch_Sel_Pmr,
                                        CL_Mch_Call_Pmr, CL_Mch_PTT_Pmr,   CL_Mch_CH_Mute_Pmr};
    static constexpr int32_t kPmr[] = {CL_Mch_RxCNo_Pmr, CL_Mch_Mdc_System_Pmr};
    const int32_t* first = nullptr;
    const int32_t* last = nullptr;
    if (mt == 2) {
        first = std::begin(kDalo);
        last = std::end(kDalo);
    } else if (mt == 1) {
        first = std::begin(kPmr);
        last = std::end(kPmr);
    }
    const int32_t bank = r.capsule.bank;
    // A capsule without a valid bank yields no flags.
    if (bank < 0 || bank >= kDatBanks)
        return 0;
    indMemMap::ConstImage image = r.WorkImage();
    const int32_t from = datChannelsBefore(image, bank);
    const int32_t to = from + datBankSize(image, bank);
    uint8_t flags = 0;
    // Only the bank's own channels are visited, and never past 16. For example, a bank starting at
    // channel 12 with 8 channels checks channels 12 to 15.
    for (int32_t c = from; c < to && c < 16; ++c) {
        for (const int32_t* id = first; id != last; ++id)
            flags |= Flags(r, CT_Mch_Check, *id, c);
        // Only type 1 uses the PMR frequency cells; type 2 uses kBand like the others. A band cell
        // contributes only its error bit.
        for (const int32_t id : mt == 1 ? kBandPmr : kBand)
            flags |= Flags(r, CT_Mch_Check, id, c) & cmcCellCapsule::kFlagError;
    }
    return flags;
}

// Both ends are inclusive: 0 to 14 covers 15 cells. When from is greater than to, the result is 0.
uint8_t Collect(indRuleRequest& r, int32_t category, int32_t id, int32_t from, int32_t to)
{
    uint8_t flags = 0;
    for (int32_t i = from; i <= to; ++i)
        flags |= Flags(r, category, id, i);
    return flags;
}

// The settings of the check's sheet that hold a value outside their list (each marks itself
// an error).
uint8_t OutsideLists(indRuleRequest& r)
{
    // The check cell's reference names its sheet, cut the same way as a check-list reference:
    // before the comma and after any ']'. Without a reference or loaded texts, there is nothing to
    // scan.
    const cmcCellObj& check = r.Cell();
    if (!check.altText || !g_GTex)
        return 0;
    std::string entry = check.altText->substr(0, check.altText->find(','));
    if (const size_t close = entry.find(']'); close != std::string::npos)
        entry = entry.substr(close + 1);
    cmcSheetEntry sheet(*g_GTex, entry);
    indActiveCell rules(r.host);
    uint8_t flags = 0;
    for (const std::vector<cmcCellObj>& row : sheet.Rows())
        for (const cmcCellObj& cell : row)
            if (cell.category == CT_Null && (cell.marks & cmcCellObj::kMarkSelectable) != 0 &&
                cell.id != kNoId && cell.id != CL_Null)
                flags |= rules.EvaluateFlags(cell.category, cell.id, cell.index) & kBoth;
    return flags;
}

// FlexMark: an item of a choice list opened from a memory channel cell, marked when the
// choice conflicts with the channel's MSK signalling (digital-signalling model only).
void MarkItem(indRuleRequest& r)
{
    cmcCellCapsule& c = r.capsule;
    // The item's own text is set before any early return, so an item always shows even when it is
    // not marked.
    c.text = r.Cell().Text();
    if (r.ModelType() != 2 || !c.context || !c.context->cell)
        return;
    const cmcCellObj& opener = *c.context->cell;
    if (opener.category != CT_Mch && opener.category != CT_Mch_Check)
        return;
    // The channel record of the opening cell is loaded from the working image. Without MSK
    // signalling on that channel, no item is marked.
    datCh ch(r.WorkImage());
    ch.Load(r.ChannelKind(), opener.index);
    if (!ch.mskSig)
        return;
    // r.index is the item's position in the list. Mute marks item 0 with a warning; Moni marks
    // anything but 6 or 7 with a warning; Sel marks anything but 1 with an error; Call and PTT
    // mark anything but 0 with an error.
    const int32_t item = r.index;
    switch (opener.id) {
        case CL_Mch_CH_Mute:
        case CL_Mch_CH_Mute_Pmr:
            if (item == 0)
                c.flags |= cmcCellCapsule::kFlagWarning;
            break;
        case CL_Mch_Moni_Pmr:
            if (item != 6 && item != 7)
                c.flags |= cmcCellCapsule::kFlagWarning;
            break;
        case CL_Mch_Sel_Pmr:
            if (item != 1)
                c.flags |= cmcCellCapsule::kFlagError;
            break;
        case CL_Mch_Call_Pmr:
        case CL_Mch_PTT_Pmr:
            if (item != 0)
                c.flags |= cmcCellCapsule::kFlagError;
            break;
        default:
            break;
    }
}

}  // namespace

bool indCheckRules::Handle(indRuleRequest& r)
{
    cmcCellCapsule& c = r.capsule;
    const bool dalo = r.ModelType() == 2;
    uint8_t flags = 0;
    switch (r.id) {
        case FlexMark:
            MarkItem(r);
            // MarkItem sets the capsule itself, so the OR at 389 is skipped.
            return true;
        case CL_Check_Mch:
            flags = ChannelChecks(r);
            break;
        case CL_Check_User_Tone_Encode:
            // Only the PMR kinds have user tones: on the others their bytes hold the 2-tone
            // receive codes' decode windows, which are no user tone's to check.
            if (r.ModelType() == 1 || r.ModelType() == 2) {
                // User tones 0 to 14 are checked, with both the low and the high decode value of
                // each, and only warnings are kept.
                flags = Collect(r, CT_UserTone, CL_UTone_Dec_Low, 0, 14) |
                        Collect(r, CT_UserTone, CL_UTone_Dec_High, 0, 14);
                flags &= cmcCellCapsule::kFlagWarning;
            }
            break;
        case CL_Check_Msk_IdRange:
            if (dalo)
                flags = Flags(r, CT_MSK_AdrRange, CL_Msk_AdrRange_Killer, 0) &
                        cmcCellCapsule::kFlagError;
            break;
        case CL_Check_Msk_OwnIdGroup:
            if (dalo)
                flags = Collect(r, CT_MSK_IdGroup, CL_Msk_IdGroup_Adr, 0, 7) &
                        cmcCellCapsule::kFlagError;
            break;
        case CL_Check_Msk_Config:
            if (dalo)
                flags = (Flags(r, CT_MSK_Cfg, CL_Msk_Cfg_Status_FixBaseId, 0) |
                         Flags(r, CT_MSK_Cfg, CL_Msk_Cfg_Gps_FixBaseId, 0)) &
                        cmcCellCapsule::kFlagError;
            break;
        case CL_Check_SetMode:
        case CL_Check_Common:
            // Both checks report values outside their lists on their own sheet, and only as
            // errors.
            flags = OutsideLists(r) & cmcCellCapsule::kFlagError;
            break;
        case CL_Check_Common_Mdc_SelfID:
            flags = Flags(r, CT_Null, CL_Comm_Msk_Mdc_SelfID, 0) & cmcCellCapsule::kFlagWarning;
            break;
        case CL_Check_Mdc_SelfID:
            flags =
                Collect(r, CT_Null, CL_Mdc_General_Self_Id, 0, 4) & cmcCellCapsule::kFlagWarning;
            break;
        default:
            return false;
    }
    // The bits are ORed in, so flags already in the capsule are kept.
    c.flags |= flags;
    return true;
}
