/*
 * Answers the bank and channel-count cells of the memory-channel sheets against the working EEPROM
 * image held by the request's host. Handle routes each cell id either to a read-only count or to
 * an editor. BankSize grows or shrinks one bank by inserting or deleting channel records at its
 * end, BankMode switches banks on or off through SetBankMode, and BankFlag toggles one bank's
 * flag. CarryBanks moves a selected range of banks up or down, one SwapBanks at a time. BankSize
 * and BankMode call the host's PackWorkImage after editing, and the editors raise repaint bits or
 * events so other cells and the bank tree redraw.
 */
#include "rules/indBankRules.h"

#include <algorithm>

#include "cells/ChoiceCodec.h"
#include "cells/CodecProtocol.h"
#include "cells/IntCodec.h"
#include "common/EventIds.h"
#include "common/cmcEeprom.h"
#include "common/cmcEvMan.h"
#include "model/datChBanks.h"
#include "model/datChEdit.h"
#include "model/datClipCh.h"
#include "overlay/OverlayBox.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "platform/TextUtil.h"
#include "rules/indCapacity.h"
#include "rules/indRuleRequest.h"

namespace {

constexpr int32_t kSlots = 16;  // memory channels the image stores
constexpr const char* kOnOff = "GI_Sheet_Sel_Misc_OnOff2";
constexpr const char* kBankName = "Free";

void ErrorBox(const char* key)
{
    OverlayBox(BoxAbout::Channels, key, plat::BoxIcon::Error, plat::BoxButtons::Ok);
}

// Channels counted over the banks, never more than the 16 that have storage.
int32_t StoredTotal(indMemMap::ConstImage image)
{
    return std::min(datTotalChannels(image), kSlots);
}

// Room for more channels: the free slots that also fit into the packed EEPROM.
int32_t ChannelsLeft(indRuleRequest& r)
{
    // Two limits apply. With 12 channels counted, 4 slots are free, and LargestFit may return
    // fewer if the packed image cannot hold 4 more records of this kind. BankSize computes the
    // same figure as its extra.
    const int32_t free = std::max(0, kSlots - datTotalChannels(r.WorkImage()));
    return indCapacity::LargestFit(r.WorkImage(), r.ChannelKind(), free);
}

void ShowNumber(indRuleRequest& r, int32_t n)
{
    r.capsule.text = txt::Format("%d", n);
}

// Empty channels at the end of bank b: not in use and neither priority nor special channel,
// counted from the bank's last channel down to its own first one.
int32_t EmptyAtEnd(indRuleRequest& r, int32_t first, int32_t size)
{
    datCh ch(r.WorkImage());
    int32_t empty = 0;
    // Counting stops at the first channel that is in use or marked, so only a trailing run counts.
    // In a 5-channel bank whose channels 3 and 5 are empty, only channel 5 counts and the result
    // is 1.
    for (int32_t c = first + size - 1; c >= first; --c) {
        ch.Load(r.ChannelKind(), c);
        if (ch.InUse() ||
            (ch.attr & (datCh::kAtrPrio1 | datCh::kAtrPrio2 | datCh::kAtrSpecial)) != 0)
            break;
        ++empty;
    }
    return empty;
}

void BankSize(indRuleRequest& r)
{
    const int32_t b = r.index;
    // Cells outside the bank range show disabled and take no input.
    if (b < 0 || b >= kDatBanks) {
        CodecProtocol::ShowDisabled(r.capsule);
        return;
    }
    cmcEeprom& work = r.WorkImage();
    cmcEeprom& reference = r.host.ReferenceImage();
    const int32_t kind = r.ChannelKind();
    const int32_t size = datBankSize(work, b);
    const int32_t first = datChannelsBefore(work, b);
    const int32_t free = std::max(0, kSlots - datTotalChannels(work));
    const int32_t extra = indCapacity::LargestFit(work, kind, free);
    const int32_t empty = EmptyAtEnd(r, first, size);

    IntCodec codec;
    // The range allows dropping only the trailing empty channels and adding only what still fits.
    // A 5-channel bank with 2 empty channels at its end and 3 more that fit takes 3 to 8.
    codec.min = std::max(0, size - empty);
    codec.max = size + extra;
    codec.saturate = true;
    int32_t n = size;
    // The image is left untouched unless the codec reports a change to a different count.
    if (codec.Run(r.capsule, &n, r.repaint, r.opened) == 0 || n == size)
        return;
    n = std::max(0, n);
    const int32_t grow = n - size;
    const int32_t shrink = size - n;
    int32_t by = 0;
    if (grow >= 1) {
        by = grow;
        // Asking for more than the free slots shows an error, and the bank grows by extra instead,
        // the number that still fits.
        if (grow > free) {
            ErrorBox("GI_AppMess_ChErr_Overflow");
            by = extra;
        }
        // New records go at consecutive positions after the bank's current last channel, which
        // lies at first + size - 1. The bank size is set only after the inserts.
        for (int32_t i = 0; i < by; ++i)
            datChEdit::InsertChannel(work, reference, kind, first + size + i);
        datSetBankSize(work, b, size + by);
    } else if (shrink >= 1) {
        by = shrink;
        // Only trailing empty channels may go. Asking for more shows an error and removes just the
        // empty ones.
        if (shrink > empty) {
            ErrorBox(size >= shrink ? indBankRules::kNotBlank : indBankRules::kNoChannel);
            by = empty;
        }
        // Deletes run from the bank's last channel backwards. For first 4 and size 6, the deletes
        // hit 9, then 8, and so on.
        for (int32_t i = 0; i < by; ++i)
            datChEdit::DeleteChannel(work, reference, kind, first + size - 1 - i);
        datSetBankSize(work, b, size - by);
    }
    // The channel numbers of rows after the change move, so the id cells repaint before the host
    // repacks the work image.
    r.repaint |= cmcCellCapsule::kRepaintId;
    r.host.PackWorkImage();
}

void BankMode(indRuleRequest& r)
{
    // The mode shows as 1 while the request reports banks enabled. Switching it rebuilds the bank
    // layout in the working image.
    int32_t on = r.banksEnabled ? 1 : 0;
    ChoiceCodec codec;
    codec.listName = indBankRules::kBankModeList;
    const int32_t before = on;
    if (codec.Run(r.capsule, &on, r.repaint, r.opened) == 0 || on == before)
        return;
    indBankRules::SetBankMode(r.WorkImage(), r.ModelType(), on != 0);
    r.host.PackWorkImage();
    // The bank tree is told to rebuild only after the image is repacked, since its bank list
    // changed.
    if (g_EvMan)
        g_EvMan->Send(ev::kTreeRebuilt);
    r.repaint |= cmcCellCapsule::kRepaintAllValues;
}

void BankFlag(indRuleRequest& r)
{
    const int32_t b = r.index;
    if (b < 0 || b >= kDatBanks) {
        CodecProtocol::ShowDisabled(r.capsule);
        return;
    }
    int32_t on = datBankFlag(r.WorkImage(), b) ? 1 : 0;
    const int32_t before = on;
    ChoiceCodec codec;
    codec.listName = kOnOff;
    // Only the flag changes here; the posted event lets the bank icons redraw.
    if (codec.Run(r.capsule, &on, r.repaint, r.opened) && on != before) {
        datSetBankFlag(r.WorkImage(), b, on != 0);
        if (g_EvMan)
            g_EvMan->Post(ev::kRefreshBankIcons);
    }
}

void QuarterPillar(indRuleRequest& r)
{
    const cmcCellCapsule& c = r.capsule;
    if (!c.canvas || !c.rect)
        return;
    const cmcRect& rc = *c.rect;
    // The pillar covers the lower three tenths of the cell. For a rect from top 20 to bottom 120,
    // top becomes 120 - 3 * 100 / 10 = 90.
    const int32_t top = rc.bottom - 3 * (rc.bottom - rc.top) / 10;
    const cmcCanvas::Point p[4] = {
        {rc.left, top}, {rc.right, top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
    c.canvas->SetBrushColor(ColorRgb(128, 128, 128));
    c.canvas->SetPenColor(ColorRgb(128, 128, 128));
    c.canvas->Polygon(p, 4);
}

// Swaps banks b and b + 1: sizes, flags and their channel blocks, with every stored
// reference following its channel.
void SwapBanks(indRuleRequest& r, int32_t b)
{
    cmcEeprom& work = r.WorkImage();
    const int32_t kind = r.ChannelKind();
    const int32_t first = datChannelsBefore(work, b);
    const int32_t sa = datBankSize(work, b);
    const int32_t sb = datBankSize(work, b + 1);
    const bool fa = datBankFlag(work, b);
    const bool fb = datBankFlag(work, b + 1);
    // Only the stored channels move; counts past them have no records.
    const int32_t na = std::clamp(kSlots - first, 0, sa);
    // With first 12, sa 3 and sb 4, na is 3 and nb is clamp(1, 0, 4) = 1, so only one channel of
    // the second bank is stored.
    const int32_t nb = std::clamp(kSlots - first - sa, 0, sb);
    datClipCh upper;
    datClipCh lower;
    // Both blocks are copied out before either is written back, because the pasted blocks overlap
    // the places they came from.
    upper.CopyFrom(work, kind, first, na);
    lower.CopyFrom(work, kind, first + sa, nb);
    // References into the first bank move by +sb and those into the second bank by -sa. With first
    // 2, sa 3 and sb 2, values 2 to 4 become 4 to 6, and values 5 to 6 become 2 to 3.
    datChEdit::MapReferences(work, [&](int32_t v) {
        if (v >= first && v < first + sa)
            return v + sb;
        if (v >= first + sa && v < first + sa + sb)
            return v - sa;
        return v;
    });
    datSetBankSize(work, b, sb);
    datSetBankSize(work, b + 1, sa);
    datSetBankFlag(work, b, fb);
    datSetBankFlag(work, b + 1, fa);
    // Records keep their own priority flags and take the bank flag of where they land,
    // which is already the flag of the bank they belong to.
    lower.PasteTo(work, kind, first, nb);
    // The former first bank lands right after the former second, at first + sb.
    upper.PasteTo(work, kind, first + sb, na);
}

}  // namespace

void indBankRules::SetBankMode(indMemMap::Image image, int32_t modelType, bool on)
{
    // Every bank is zeroed first, so that only the sizes set below remain.
    for (int32_t b = 0; b < kDatBanks; ++b)
        datSetBankSize(image, b, 0);
    if (!on) {
        // With banks off, all 16 slots belong to the first bank.
        datSetBankSize(image, 0, kSlots);
        return;
    }
    datCh ch(image);
    int32_t lastUsed = -1;
    // Finds the highest slot in use, reading each channel as the count kind of this model type.
    for (int32_t c = 0; c < kSlots; ++c) {
        ch.Load(datCountKind(modelType), c);
        if (ch.InUse())
            lastUsed = c;
    }
    // Bank 1 needs a channel for the mode to be on; the slots after it stay free for any bank.
    datSetBankSize(image, 0, std::clamp(lastUsed + 1, 1, kSlots - 1));
    // With slot 9 the last in use, bank 0 gets 10 channels and bank 1 gets 1. With no slot in use
    // both get 1, and with slot 15 in use bank 0 is capped at 15.
    datSetBankSize(image, 1, 1);
}

void indBankRules::CarryBanks(indRuleRequest& r)
{
    cmcCellCapsule& c = r.capsule;
    // CarryUp moves the selection one bank towards bank 0; any other command moves it the other
    // way.
    const int32_t d = c.command == CL_PMenu_CarryUp ? -1 : 1;
    int32_t lo = r.index;
    int32_t hi = r.index;
    // A range selection moves every bank between its two ends, whichever end is given first;
    // otherwise only the bank at r.index moves.
    if (c.selectionFlags & cmcCellCapsule::kSelRange) {
        lo = std::min(c.rangeFirst, c.rangeLast);
        hi = std::max(c.rangeFirst, c.rangeLast);
    }
    if (lo < 0 || hi >= kDatBanks)
        return;
    if (d < 0) {
        if (lo <= 0)
            return;
        // Swapping each bank with the one above it, from the range's first bank to its last,
        // carries the whole range up by one. The bank that was above the range ends up at its end:
        // banks 2 and 3 go to 1 and 2, and bank 1 goes to 3.
        for (int32_t b = lo; b <= hi; ++b)
            SwapBanks(r, b - 1);
        --lo;
    } else {
        if (hi >= kDatBanks - 1)
            return;
        // Walking from the range's last bank to its first mirrors the upward case, so the bank
        // below the range ends up at its start.
        for (int32_t b = hi; b >= lo; --b)
            SwapBanks(r, b);
        ++hi;
    }
    if (g_EvMan) {
        g_EvMan->Post(ev::kRefreshBankIcons);
        // The name refresh covers lo to hi, which now includes the bank that changed places with
        // the range.
        g_EvMan->PostText(ev::kRefreshBankNames, lo, hi, kBankName);
    }
    r.repaint |= cmcCellCapsule::kRepaintAllValues;
}

bool indBankRules::Handle(indRuleRequest& r)
{
    cmcCellCapsule& c = r.capsule;
    indMemMap::ConstImage image = r.WorkImage();
    const int mt = r.ModelType();
    // Returns true for each cell id answered here and false for any other id.
    switch (r.id) {
        case CL_Mch_Bank:
            BankSize(r);
            return true;
        case CL_Bank_SelBankFree:
            BankMode(r);
            return true;
        case CL_Bank_SmarTrunk:
            c.text = "Non";
            return true;
        case CL_Bank_UsedQty:
            // Without banks the per-bank count has no meaning and shows as dashes.
            if (r.banksEnabled)
                ShowNumber(r, datUsedChannelsInBank(image, r.index, mt));
            else
                c.text = "---";
            return true;
        case CL_Bank_UsedTotal:
            ShowNumber(r, datUsedChannels16(image, mt));
            return true;
        case CL_Bank_UsedLeft:
            // UsedLeft counts against the 16 slots only, while CL_Mch_Bank_Left also weighs the
            // EEPROM capacity.
            ShowNumber(r, kSlots - datUsedChannels16(image, mt));
            return true;
        case CL_Mch_Bank_Total:
            ShowNumber(r, StoredTotal(image));
            return true;
        case CL_Mch_Bank_Left:
            ShowNumber(r, ChannelsLeft(r));
            return true;
        case CL_Mch_UsedCHs:
            ShowNumber(r, datUsedChannelsInBank(image, r.index, mt));
            return true;
        case CL_Mch_UsedCHs_Total:
            ShowNumber(r, datUsedChannels16(image, mt));
            return true;
        case CL_Mch_UsedCHs_Left:
            // Shows the channels that could still come into use: stored ones not in use plus those
            // that could be added, never below 0. For example, 10 stored, 7 in use and 4 more that
            // fit show 7.
            ShowNumber(r, std::max(0, ChannelsLeft(r) + StoredTotal(image) -
                                          datUsedChannels16(image, mt)));
            return true;
        case CL_Mch_SmarTrunk:
            BankFlag(r);
            return true;
        case CL_Mch_BankText:
            // The radio keeps no bank names: nothing to show, nothing to type into.
            CodecProtocol::ShowDisabled(c);
            if (!c.canvas)
                c.text.clear();
            return true;
        case CL_Mch_No:
        case CL_Mch_No_Pmr:
            // The row past the last channel shows a title instead of a number.
            if (r.outside)
                c.text = g_GTex ? g_GTex->GetText("GI_NewChTitle") : std::string();
            else
                ShowNumber(r, r.index + 1);
            return true;
        case CL_Misc_ChNo_0Base:
            ShowNumber(r, r.index);
            return true;
        case CL_Misc_ChNo_1Base:
            ShowNumber(r, r.index + 1);
            return true;
        case CL_Misc_QuarterPillar:
            QuarterPillar(r);
            return true;
        case CL_Dtmf_ChNo:
            // Every memory is named in the overlay's language: line 0 the autodial memory,
            // lines 1 and 2 the LMR model's emergency and ID codes, line 3 the others by
            // number (a bare number beside "Autodial" reads as a placeholder).
            if (!g_GTex)
                ShowNumber(r, r.index + 1);
            else if (r.index == 0 || (mt == 0 && (r.index == 1 || r.index == 2)))
                c.text = g_GTex->GetLine("GI_AppInd_Dtmf_Memory", r.index);
            else
                c.text = OvlFormat(g_GTex->GetLine("GI_AppInd_Dtmf_Memory", 3), {r.index + 1});
            return true;
        default:
            return false;
    }
}
