/*
 * Answers the cells of the memory-channel sheets and the MDC alias name cell, each bound to a
 * field of the request's channel record. Handle picks a codec for each cell id. The small helpers
 * run it on a copy of the field, write the value back only when it changed, and then save the
 * record. Typing on the row past a bank's or list's end first asks, through an event, for a new
 * record and then continues on it. Signalling settings decide which cells grey out, show dashes or
 * carry warning and error marks, and changes to them repaint every value so those marks follow.
 */
#include "rules/indChannelRules.h"

#include <algorithm>
#include <vector>

#include "cells/ChoiceCodec.h"
#include "cells/CodecProtocol.h"
#include "cells/FlagBitsCodec.h"
#include "cells/FlagLettersCodec.h"
#include "cells/IntCodec.h"
#include "cells/NumberedChoiceCodec.h"
#include "cells/TypedChoiceCodec.h"
#include "common/EventIds.h"
#include "common/cmcEvMan.h"
#include "model/datChBanks.h"
#include "model/datChKinds.h"
#include "model/indModelType.h"
#include "overlay/OverlayBox.h"
#include "overlay/cmcGTex.h"
#include "rules/FrequencyCodec.h"
#include "rules/ToneCodec.h"
#include "rules/indCapacity.h"
#include "rules/indGenericRules.h"
#include "rules/indMemMapTable.h"
#include "rules/indRuleRequest.h"

namespace {

constexpr int32_t kAliasKind = datKindNumber(datKind::MdcAlias);
constexpr int32_t kAliasSlots = 5;
constexpr int32_t kChannelSlots = 16;
constexpr int32_t kScanListByte = 0x0A1A;  // bit 2: scan lists are in use
constexpr uint8_t kScanListMask = 0x04;
constexpr uint8_t kCentred = 0x01 | 0x04;  // horizontally and vertically

bool Drawing(const indRuleRequest& r)
{
    return r.capsule.canvas != nullptr;
}

void Grey(indRuleRequest& r)
{
    // Only the font colour changes; the value stays editable.
    if (Drawing(r))
        r.capsule.canvas->SetFontColor(CodecProtocol::kDisabledColor);
}

void Align(indRuleRequest& r, uint8_t h)
{
    cmcCellObj& cell = r.Cell();
    // Replaces only the horizontal alignment bits, keeping the other layout bits.
    cell.layout = static_cast<uint8_t>((cell.layout & ~cmcCellObj::kHAlignMask) | h);
}

// A cell that its channel's digital settings switch off: a grey dash text, centred, while
// drawing; otherwise nothing at all, so that no key reaches the field.
void Disabled(indRuleRequest& r, const char* text = "----")
{
    if (!Drawing(r)) {
        r.capsule.text.clear();
        return;
    }
    CodecProtocol::ShowDisabled(r.capsule, text);
    cmcCellObj& cell = r.Cell();
    // Both alignment fields are cleared before the centring bits are set, so no earlier alignment
    // of the cell mixes in.
    cell.layout = static_cast<uint8_t>(
        (cell.layout & ~(cmcCellObj::kHAlignMask | cmcCellObj::kVAlignMask)) | kCentred);
}

// Saves the record when a codec changed one of its fields.
int Saved(indRuleRequest& r, int changed)
{
    if (changed)
        r.record.Save();
    return changed;
}

int Choice(indRuleRequest& r, const char* list, int32_t& field, int32_t listId = Flex0)
{
    ChoiceCodec codec;
    codec.listName = list;
    codec.listId = listId;
    int32_t v = field;
    // The codec edits a copy. A Run that reports a change but yields the same value leaves both
    // the field and the record untouched.
    const int changed = codec.Run(r.capsule, &v, r.repaint, r.opened) != 0 && v != field;
    if (changed)
        field = v;
    return Saved(r, changed);
}

int Typed(indRuleRequest& r, const char* list, int32_t listId, int32_t& field)
{
    TypedChoiceCodec codec;
    codec.listName = list;
    codec.listId = listId;
    // Typed input is matched against the list by number.
    codec.matchKind = TypedChoiceCodec::kMatchNumber;
    int32_t v = field;
    const int changed = codec.Run(r.capsule, &v, r.repaint, r.opened) != 0 && v != field;
    if (changed)
        field = v;
    return Saved(r, changed);
}

int FlagBits(indRuleRequest& r, int first, int last, int labelKind, int32_t& field)
{
    FlagBitsCodec codec;
    codec.firstBit = first;
    codec.lastBit = last;
    codec.labelKind = labelKind;
    // Change detection and the field update are left to RunFlagBits; a nonzero result from it
    // saves the record.
    return Saved(r, indGenericRules::RunFlagBits(codec, r.capsule, &field, r.repaint, r.opened));
}

// Lists that come in an LMR and a PMR form.
const char* ByModel(bool pmr, const char* pmrList, const char* lmrList)
{
    return pmr ? pmrList : lmrList;
}

void MarkWarning(indRuleRequest& r, bool on)
{
    // Neither marking helper clears a mark; passing false leaves the flags as they were.
    if (on)
        r.capsule.flags |= cmcCellCapsule::kFlagWarning;
}

void MarkError(indRuleRequest& r, bool on)
{
    if (on)
        r.capsule.flags |= cmcCellCapsule::kFlagError;
}

// A change of a setting that the digital-signalling checks look at shows every value again.
void AllValuesOnChange(indRuleRequest& r, int changed)
{
    if (changed)
        r.repaint |= cmcCellCapsule::kRepaintAllValues;
}

// A channel in use whose frequency lies outside the radio's band (a file or a radio that
// holds one: typing refuses it) is an error: the radio cannot work there, and a write waits
// until it is changed.
void MarkOutOfBand(indRuleRequest& r, uint32_t hertz)
{
    MarkError(r, r.record.InUse() && !indBandsOf(r.ModelType()).Holds(hertz));
}

void ShowOverflow()
{
    OverlayBox(BoxAbout::Channels, indChannelRules::kOverflow, plat::BoxIcon::Error,
               plat::BoxButtons::Ok);
}

// The receive frequency: on the new row of the bank a typed digit first creates the channel,
// at the bank's end, then the frequency codec takes the key.
void ReceiveFrequency(indRuleRequest& r)
{
    cmcCellCapsule& c = r.capsule;
    const int32_t kind = r.ChannelKind();
    bool created = false;
    // Only a key accepted by CreatesRow on the outside row starts a channel. Other keys on that
    // row fall through to the blank text below.
    if (r.outside && indChannelRules::CreatesRow(c.key)) {
        // Without UserEvent, the request returns without creating or showing anything.
        if (!r.UserEvent())
            return;
        cmcEeprom& work = r.WorkImage();
        const int32_t total = datTotalChannels(work);
        // A new channel needs both a free slot of the 16 and room in the packed EEPROM for one
        // more record of this kind.
        if (total < kChannelSlots && indCapacity::Fits(work, kind, 1)) {
            // Whatever row of the bank's end the user typed on, the channel goes right after
            // the bank's last channel: an empty bank's rows must never reach into the next bank.
            const int32_t at = r.bankFirst + r.bankSize;
            // The record is made by the handler of this event. Counting the total again tells
            // whether a record was actually added.
            if (g_EvMan)
                g_EvMan->Send(ev::kInsertChannel, r.bank, at);
            if (datTotalChannels(work) == total) {
                ShowOverflow();  // nobody made room
                return;
            }
            // From here the request points at the new record: its index, the jump index and the
            // bank bounds all follow it. For a bank starting at 4 with 3 channels, the new record
            // is 7, and if the bank then holds 4, its last channel becomes 7.
            r.index = at;
            c.jumpIndex = at;
            r.record.Load(kind, at);
            r.record.SetInUse(false);  // the codec brings it into use
            r.outside = false;
            r.bankSize = datBankSize(work, r.bank);
            r.bankLast = r.bankFirst + r.bankSize - 1;
            created = true;
        } else {
            ShowOverflow();
            return;
        }
    }
    if (r.outside && !created) {
        c.text.clear();
        return;
    }
    FrequencyCodec codec;
    codec.receive = true;
    codec.modelType = r.ModelType();
    const bool wasInUse = r.record.InUse();
    const int changed = codec.Run(c, &r.record, r.repaint, r.opened);
    MarkOutOfBand(r, r.record.freqR);
    if (changed) {
        // Any change to the receive frequency resets the digital signalling: 3 for model type 3, 0
        // otherwise.
        r.record.digSig = r.ModelType() == 3 ? 3 : 0;
        // A channel that comes into use on a slot never written has no tones: its zero tone
        // bytes would read as a 67.0 Hz tone nobody chose.
        if (!wasInUse && r.record.InUse())
            for (datTone& t : r.record.tone)
                if (t == datTone::Decode(0, 0))
                    t = datTone{};
        r.record.Save();
    }
}

void TransmitFrequency(indRuleRequest& r)
{
    FrequencyCodec codec;
    codec.receive = false;
    codec.modelType = r.ModelType();
    Saved(r, codec.Run(r.capsule, &r.record, r.repaint, r.opened));
    MarkOutOfBand(r, r.record.freqT);
    // A channel with transmit inhibited shows its transmit frequency grey, but it stays editable.
    if (r.record.txInhibit)
        Grey(r);
}

void Attributes(indRuleRequest& r)
{
    r.record.Reload();
    FlagLettersCodec codec;
    codec.listName =
        r.ModelType() == 3 ? indChannelRules::kAtrListExSmt : indChannelRules::kAtrList;
    // Only the low byte of attr goes through the letter codec.
    auto v = static_cast<uint8_t>(r.record.attr);
    const int changed = codec.Run(r.capsule, &v, r.repaint, r.opened) != 0 &&
                        v != static_cast<uint8_t>(r.record.attr);
    if (changed) {
        r.record.attr = v;
        r.record.Save();
        r.repaint |= cmcCellCapsule::kRepaintId;  // priority and special move between channels
    }
}

void Tone(indRuleRequest& r)
{
    const int mt = r.ModelType();
    ToneCodec codec;
    // Model type 1 tells receive from transmit by the PMR receive cell id; every other type uses
    // the LMR one.
    codec.receive = mt == 1 ? r.id == CL_Mch_CTone_R_Pmr : r.id == CL_Mch_CTone_R;
    codec.modelType = mt;
    Saved(r, codec.Run(r.capsule, r.record.tone, r.repaint, r.opened));
    // With digital signalling 3, the tone cells show grey.
    if (r.record.digSig == 3)
        Grey(r);
}

// The MSK repeater field: 255 while the repeater flag is set, otherwise the repeater code.
void MskRepeater(indRuleRequest& r)
{
    if (r.mskOff) {
        Disabled(r);
        return;
    }
    Align(r, 2);
    NumberedChoiceCodec codec;
    codec.listA = "GI_Sheet_Sel_Mch_Msk_Rpt_1st_Pmr";
    codec.listB = "GI_Sheet_Sel_Mch_Msk_Rpt_2nd";
    codec.idA = Flex0;
    codec.idB = Flex1;
    codec.offAllowed = true;
    datCh& ch = r.record;
    // With mskRpt clear and rptCode 12, the codec starts at 12. Choosing 255 sets the flag and
    // leaves rptCode as it was.
    int32_t v = ch.mskRpt ? 255 : ch.rptCode;
    const int32_t before = v;
    if (codec.Run(r.capsule, &v, r.repaint, r.opened) && v != before) {
        if (v == 255) {
            ch.mskRpt = 1;
        } else {
            ch.mskRpt = 0;
            // Only seven bits are kept, so 0x85 is stored as code 5.
            ch.rptCode = v & 0x7F;
        }
        ch.Save();
    }
}

// The MSK receive code numbers: flags 1 to 7 on bits 6 to 0 of the code number field; bit 7
// is not theirs.
void MskReceiveCodes(indRuleRequest& r)
{
    if (r.mskOff) {
        Disabled(r);
        return;
    }
    FlagBitsCodec codec;
    codec.firstBit = 1;
    codec.lastBit = 7;
    int32_t field = r.record.rxCNo & 0x7F;
    if (indGenericRules::RunFlagBits(codec, r.capsule, &field, r.repaint, r.opened)) {
        // Bit 7 of the stored byte is kept as it was: 0x80 combined with a field of 0x05 gives
        // 0x85.
        r.record.rxCNo = (r.record.rxCNo & 0x80) | (field & 0x7F);
        r.record.Save();
    }
}

void AliasName(indRuleRequest& r)
{
    cmcCellCapsule& c = r.capsule;
    cmcEeprom& work = r.WorkImage();
    // A name starts with any character the display can show, not only with the keys that
    // start a frequency.
    const bool creates = indChannelRules::CreatesRow(c.key) || (c.key > ' ' && c.key < 127);
    if (r.outside && creates) {
        if (!r.UserEvent())
            return;
        // Aliases form a list of at most 5 entries, and datStatusCount gives how many it holds.
        const int32_t count = datStatusCount(work);
        if (count < kAliasSlots && indCapacity::Fits(work, kAliasKind, 1)) {
            // New aliases join the end of the list, so that no gap opens before them.
            const int32_t at = count;
            if (g_EvMan)
                g_EvMan->Send(ev::kInsertMdcAlias, 0, at);
            if (datStatusCount(work) == count) {
                ShowOverflow();
                return;
            }
            // From here the request works on the new alias, just as ReceiveFrequency does for a
            // channel.
            r.index = at;
            c.jumpIndex = at;
            r.record.Load(kAliasKind, at);
            r.outside = false;
        } else {
            ShowOverflow();
            return;
        }
    }
    if (r.outside) {
        c.text.clear();
        return;
    }
    // The alias text itself is edited by the generic table rule for this cell; without a table row
    // the cell does nothing.
    const indMemMapRow* row = indMemMapTable::Find(CL_Mdc_Alias1_Text);
    if (!row)
        return;
    // A copy of the whole image is compared afterwards to tell whether the edit changed any byte.
    // If it did, every view is asked to redraw.
    std::vector<uint8_t> before(work.Data(), work.Data() + work.GetSize());
    const int32_t index = c.cell->index;
    c.cell->index = r.index;  // the alias the row became
    indGenericRules::Run(*row, r);
    // The cell's own index is put back, so later uses of the cell see it unchanged.
    c.cell->index = index;
    if (!std::equal(before.begin(), before.end(), work.Data()) && g_EvMan)
        g_EvMan->Post(ev::kRedrawAll);
}

}  // namespace

bool indChannelRules::CreatesRow(int32_t key)
{
    // Space, backspace, '.', enter and the digits are the keys that start a new channel row.
    return key == cmcCellCapsule::kKeySpace || key == cmcCellCapsule::kKeyBackspace || key == '.' ||
           key == cmcCellCapsule::kKeyEnter || CodecProtocol::IsDigitKey(key);
}

bool indChannelRules::Handle(indRuleRequest& r)
{
    // The alias cell is handled here whatever its category.
    if (r.id == CL_Mdc_Alias1_Text) {
        AliasName(r);
        return true;
    }
    if (r.category != CT_Mch && r.category != CT_Mch_Check)
        return false;
    datCh& ch = r.record;
    const int mt = r.ModelType();
    const bool pmrOnly = mt == 1 || mt == 2;  // busy lockout, auto reset, log
    const bool pmrSig = mt != 0;              // the signalling types
    int changed = 0;
    switch (r.id) {
        case CL_Mch_FreqR:
        case CL_Mch_FreqR_Pmr:
            ReceiveFrequency(r);
            return true;
        case CL_Mch_FreqT:
        case CL_Mch_FreqT_Pmr:
            TransmitFrequency(r);
            return true;
        case CL_Mch_Atr:
        case CL_Mch_Atr_Pmr:
            Attributes(r);
            return true;
        case CL_Mch_Inh:
        case CL_Mch_Inh_Pmr:
            Choice(r, "GI_Sheet_Sel_Mch_ChInh", ch.inhibit);
            return true;
        case CL_Mch_TxInh:
        case CL_Mch_TxInh_Pmr:
            Choice(r, "GI_Sheet_Sel_Mch_CH_TxInh", ch.txInhibit);
            return true;
        case CL_Mch_Nar:
        case CL_Mch_Nar_Pmr:
            Choice(r, "GI_Sheet_Sel_Mch_Nar", ch.narrow);
            return true;
        case CL_Mch_Sql_Tight:
        case CL_Mch_Sql_Tight_Pmr:
            Choice(r, kOnOff, ch.sqlTight);
            return true;
        case CL_Mch_CTone_R:
        case CL_Mch_CTone_T:
        case CL_Mch_CTone_R_Pmr:
        case CL_Mch_CTone_T_Pmr:
            Tone(r);
            return true;
        case CL_Mch_Compander:
            Choice(r, kOnOff, ch.compander);
            return true;
        case CL_Mch_PwrSave:
        case CL_Mch_PwrSave_Pmr:
            Choice(r, kOnOff, ch.pwrSave);
            return true;
        case CL_Mch_Tot:
        case CL_Mch_Tot_Pmr:
            Choice(r, kOnOff, ch.tot);
            return true;
        case CL_Mch_Text:
        case CL_Mch_Text_Pmr:
            // The radio keeps no channel names: nothing to show, nothing to type into.
            Disabled(r);
            return true;
        case CL_Mch_RfPo:
        case CL_Mch_RfPo_Pmr:
            Choice(r, "GI_Sheet_Sel_Mch_RfPwr", ch.rfPower);
            return true;
        case CL_Mch_Lockout:
        case CL_Mch_Lockout_Pmr:
            Choice(r,
                   ByModel(pmrOnly, "GI_Sheet_Sel_Mch_Lockout_Pmr", "GI_Sheet_Sel_Mch_Lockout_Lmr"),
                   ch.lockout);
            return true;
        case CL_Mch_Scan:
        case CL_Mch_Scan_Pmr:
            // Scan and Scan_OnOff both edit ch.scan, one as a single flag bit and the other as an
            // on/off choice.
            FlagBits(r, 1, 1, 3, ch.scan);
            return true;
        case CL_Mch_Scan_OnOff:
        case CL_Mch_Scan_OnOff_Pmr:
            Choice(r, kOnOff, ch.scan);
            return true;
        case CL_Mch_Scan_Inc:
        case CL_Mch_Scan_Inc_Pmr:
            Choice(r, "GI_Sheet_Sel_Mch_ScanInc", ch.scanInc);
            return true;
        case CL_Mch_Scan_List:
        case CL_Mch_Scan_List_Pmr:
        case CL_Mch_Scan_ListSel:
        case CL_Mch_Scan_ListSel_Pmr: {
            const bool list = r.id == CL_Mch_Scan_List || r.id == CL_Mch_Scan_List_Pmr;
            // While the image's scan-list bit is clear, the scan list cells show dashes in grey
            // and take no input.
            if ((r.Image()[kScanListByte] & kScanListMask) == 0) {
                r.capsule.text = list ? "----" : "---";
                Grey(r);
                return true;
            }
            if (list)
                Choice(r, "GI_Sheet_Sel_Mch_Scan_List", ch.scanList);
            else
                Choice(r, "GI_Sheet_Sel_Mch_Scan_ListSel", ch.scanListSel);
            return true;
        }
        case CL_Mch_AutoChScan:
        case CL_Mch_AutoChScan_Pmr:
            Choice(r, kOnOff, ch.autoChScan);
            return true;
        case CL_Mch_AutoReset:
        case CL_Mch_AutoResetPmr:
            Choice(r,
                   ByModel(pmrOnly, "GI_Sheet_Sel_Mch_AutoReset_Pmr",
                           "GI_Sheet_Sel_Mch_AutoReset_Lmr"),
                   ch.autoReset);
            return true;
        case CL_Mch_2Tone:
            Typed(r, "GI_Sheet_Sel_Mch_2Tone", Flex0, ch.twoTone);
            return true;
        case CL_Mch_Log:
        case CL_Mch_Log_Pmr:
            Choice(r, ByModel(pmrOnly, "GI_Sheet_Sel_Mch_Log_Pmr", "GI_Sheet_Sel_Mch_Log_Lmr"),
                   ch.log);
            return true;
        case CL_Mch_Log_Msk:
        case CL_Mch_Log_Msk_Pmr:
        case CL_Mch_Mdc_On: {
            // The low and the high bit of the log signalling type.
            const int shift = r.id == CL_Mch_Mdc_On ? 1 : 0;
            int32_t bit = (ch.sigTypeLog >> shift) & 1;
            ChoiceCodec codec;
            codec.listName = kOnOff;
            const int32_t before = bit;
            if (codec.Run(r.capsule, &bit, r.repaint, r.opened) && bit != before) {
                ch.sigTypeLog = (ch.sigTypeLog & ~(1 << shift)) | ((bit & 1) << shift);
                ch.Save();
            }
            // The MSK log switch greys while an MDC system is chosen.
            if (r.id != CL_Mch_Mdc_On && ch.mdcSystem != 0)
                Grey(r);
            return true;
        }
        case CL_Mch_SigType_Log_Lmr:
        case CL_Mch_SigType_Log_Pmr:
            Choice(r,
                   ByModel(pmrSig, "GI_Sheet_Sel_Mch_SigType_Pmr", "GI_Sheet_Sel_Mch_SigType_Lmr"),
                   ch.sigTypeLog);
            return true;
        case CL_Mch_SigType_Emg_Lmr:
        case CL_Mch_SigType_Emg_Pmr:
            Choice(r,
                   ByModel(pmrSig, "GI_Sheet_Sel_Mch_SigType_Emg_Pmr",
                           "GI_Sheet_Sel_Mch_SigType_Emg_Lmr"),
                   ch.sigTypeEmg);
            return true;
        case CL_Mch_SigType_Dec_Lmr:
        case CL_Mch_SigType_Dec_Pmr: {
            ChoiceCodec codec;
            codec.listName = ByModel(pmrSig, "GI_Sheet_Sel_Mch_SigType_Dec_Pmr",
                                     "GI_Sheet_Sel_Mch_SigType_Dec_Lmr");
            // The list's values step by two. decodeSig 1 shows as list value 2, a chosen 2 or 3
            // stores 1, and a chosen 0 or 1 stores 0.
            int32_t v = ch.decodeSig * 2;
            const int32_t before = v;
            if (codec.Run(r.capsule, &v, r.repaint, r.opened) && v != before) {
                ch.decodeSig = (v >> 1) & 1;
                ch.Save();
            }
            return true;
        }
        case CL_Mch_Mdc_System:
        case CL_Mch_Mdc_System_Pmr:
            Typed(r, "GI_Sheet_Sel_Mch_Mdc_System_List", Flex0, ch.mdcSystem);
            // The MDC system greys when neither log nor emergency signalling is of type 2 or
            // higher and no decoding is on.
            if (ch.sigTypeLog < 2 && ch.sigTypeEmg < 2 && ch.decodeSig == 0)
                Grey(r);
            return true;
        case CL_Mch_Scrm_On:
        case CL_Mch_Scrm_On_Pmr:
            Choice(r, "GI_Sheet_Sel_Mch_ScramOn", ch.scrambler);
            return true;
        case CL_Mch_Scrm_Code:
        case CL_Mch_Scrm_Code_Pmr: {
            IntCodec codec;
            codec.min = 1;
            // Code 0 cannot be entered; the range is 1 to 255.
            codec.max = 255;
            int32_t v = ch.scrmCode;
            const int32_t before = v;
            if (codec.Run(r.capsule, &v, r.repaint, r.opened) && v != before) {
                ch.scrmCode = v;
                ch.Save();
            }
            return true;
        }
        case CL_Mch_RxCNo2: {
            FlagBitsCodec codec;
            codec.firstBit = 1;
            codec.lastBit = 10;
            codec.labelKind = 2;
            if (g_GTex)
                codec.noneText = g_GTex->GetLine("GI_Sheet_Flags_None", 0);
            // No code chosen reads as a word on the sheet, in tables and on paper.
            Saved(r,
                  indGenericRules::RunFlagBits(codec, r.capsule, &ch.rxCNo2, r.repaint, r.opened));
            // The code numbers grey while decoding is on.
            if (ch.decodeSig)
                Grey(r);
            return true;
        }
        case CL_Mch_Dig_Sig:
            // Digital signalling is shown only, as the list name of its value; ReceiveFrequency
            // sets it.
            r.capsule.text =
                ChoiceCodec::NameOf(&r.host, "GI_Sheet_Sel_Mch_Dig_Signal", Flex0, ch.digSig);
            return true;
        case CL_Mch_CH_Mute:
        case CL_Mch_CH_Mute_Pmr:
            changed = Choice(r, "GI_Sheet_Sel_Mch_ChMute", ch.chMute, FlexMark);
            // With MSK on, mute off is a warning and a monitor setting other than 6 or 7 is a
            // warning. A select other than 1, or a call or PTT other than 0, is an error.
            MarkWarning(r, r.mskOn && ch.chMute == 0);
            // These settings change what the MSK checks mark on other cells, so all values
            // repaint.
            AllValuesOnChange(r, changed);
            return true;
        case CL_Mch_Moni_Pmr:
            changed = Choice(r, "GI_Sheet_Sel_Mch_Moni", ch.moni, FlexMark);
            MarkWarning(r, r.mskOn && ch.moni != 6 && ch.moni != 7);
            AllValuesOnChange(r, changed);
            return true;
        case CL_Mch_Sel_Pmr:
            changed = Choice(r, "GI_Sheet_Sel_Mch_Sel", ch.sel, FlexMark);
            MarkError(r, r.mskOn && ch.sel != 1);
            AllValuesOnChange(r, changed);
            return true;
        case CL_Mch_Call_Pmr:
            changed = Choice(r, "GI_Sheet_Sel_Mch_Call", ch.call, FlexMark);
            MarkError(r, r.mskOn && ch.call != 0);
            AllValuesOnChange(r, changed);
            return true;
        case CL_Mch_PTT_Pmr:
            changed = Choice(r, "GI_Sheet_Sel_Mch_Ptt", ch.ptt, FlexMark);
            MarkError(r, r.mskOn && ch.ptt != 0);
            AllValuesOnChange(r, changed);
            return true;
        case CL_Mch_Msk_Sig:
            AllValuesOnChange(r, Choice(r, "GI_Sheet_Sel_Mch_Msk_Signal_Pmr", ch.mskSig));
            return true;
        case CL_Mch_Msk_SendStatus:
            AllValuesOnChange(r,
                              Choice(r, "GI_Sheet_Sel_Mch_SendStatus", ch.mskSendStatus, FlexMark));
            // The send status greys while MSK is off, but it stays editable.
            if (r.mskOff)
                Grey(r);
            return true;
        case CL_Mch_Form_Pmr:
            // With MSK on, the format, repeater code and repeater tone cells apply only while the
            // MSK repeater setting is on.
            if (r.mskOn && !r.mskRepeater) {
                Disabled(r);
                return true;
            }
            Align(r, 0);
            Choice(r, "GI_Sheet_Sel_Mch_Form", ch.format);
            return true;
        case CL_Mch_Rpt_C_Pmr:
            if (r.mskOn && !r.mskRepeater) {
                Disabled(r);
                return true;
            }
            Align(r, 2);
            Typed(r, "GI_Sheet_Sel_RxC_AbcCode", Flex1, ch.rptCode);
            return true;
        case CL_Mch_Rpt_L_Pmr:
            if (r.mskOn && !r.mskRepeater) {
                Disabled(r, "-");
                return true;
            }
            Choice(r, "GI_Sheet_Sel_Mch_LTone", ch.rptL);
            return true;
        case CL_Mch_Stn_C_Pmr:
        case CL_Mch_Id_C_Pmr:
            // With MSK on, the station and ID codes, their tones, the position and the receive
            // code numbers show dashes and take no input.
            if (r.mskOn) {
                Disabled(r);
                return true;
            }
            Align(r, 2);
            Typed(r, "GI_Sheet_Sel_RxC_AbcCode", Flex1,
                  r.id == CL_Mch_Stn_C_Pmr ? ch.stnCode : ch.idCode);
            return true;
        case CL_Mch_Stn_L_Pmr:
        case CL_Mch_Id_L_Pmr:
            if (r.mskOn) {
                Disabled(r, "-");
                return true;
            }
            Choice(r, "GI_Sheet_Sel_Mch_LTone", r.id == CL_Mch_Stn_L_Pmr ? ch.stnL : ch.idL);
            return true;
        case CL_Mch_Pos_Pmr:
            if (r.mskOn) {
                Disabled(r);
                return true;
            }
            Choice(r, "GI_Sheet_Sel_Mch_Pos", ch.position);
            return true;
        case CL_Mch_RxCNo_Pmr:
            if (r.mskOn) {
                Disabled(r);
                return true;
            }
            // Receive code numbers use bits 1 to 8 here, against 1 to 7 in the MSK form.
            FlagBits(r, 1, 8, 0, ch.rxCNo);
            return true;
        case CL_Mch_Msk_Rpt:
            MskRepeater(r);
            return true;
        case CL_Mch_Msk_Stn:
            if (r.mskOff) {
                Disabled(r);
                return true;
            }
            Align(r, 2);
            // Edits the same stnCode as CL_Mch_Stn_C_Pmr, which is disabled while MSK is on.
            Typed(r, "GI_Sheet_Sel_Mch_Msk_ID", Flex0, ch.stnCode);
            return true;
        case CL_Mch_Msk_RxCNo:
            MskReceiveCodes(r);
            return true;
        default:
            return false;
    }
}
