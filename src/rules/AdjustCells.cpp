/*
 * Answers cell requests for the adjustment sheet and its reading windows. Handle takes ids from
 * CL_Adjust_ChNo to CL_WinDA_RXLVA_Vt, except the password cell, and passes each to a helper by
 * kind. Item cells edit a byte of the working image through AdjustCodec; when the adjustment link
 * is present, the item's command is sent so the radio follows. The cell one id above an item shows
 * that byte as a bar or a voltage. Other cells step the adjustment channel, start sweeps and the
 * S-meter catch, and show stored parameters and readings; without the link, the sweep, catch and
 * reading cells do nothing.
 */
#include "rules/AdjustCells.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cells/AdjustCodec.h"
#include "cells/cmcCellIds.h"
#include "common/cmcEeprom.h"
#include "model/datCh.h"
#include "overlay/cmcGTex.h"
#include "platform/TextUtil.h"
#include "rules/indAdjust.h"
#include "rules/indRuleRequest.h"

namespace AdjustCells {

namespace {

// Commands 1, 85 and 153 are the link's own mode frames: no item uses them.
constexpr Item kItems[] = {
    {CL_Adjust_Pow_Hi, 0x0058, 8},
    {CL_Adjust_Pow_L2, 0x0059, 9},
    {CL_Adjust_Pow_L1, 0x005A, 10},
    {CL_Adjust_BALN, 0x005E, 11},
    {CL_Adjust_BALM, 0x005F, 12},
    {CL_Adjust_BALW, 0x0060, 13},
    {CL_Adjust_ModRatio, 0x0069, 14},
    {CL_Adjust_ModN, 0x0062, 15},
    {CL_Adjust_ModM, 0x0066, 16},
    {CL_Adjust_ModW, 0x0070, 17},
    {CL_Adjust_Ctcs, 0x0056, 18},
    {CL_Adjust_Sql, 0x0057, 21},
    {CL_Adjust_Ref, indAdjust::kRefByte, indAdjust::kCmdRef},
    {CL_Adjust_BpfT1, indAdjust::kBpf1Byte, indAdjust::kCmdBpf1},
    {CL_Adjust_BpfT2, indAdjust::kBpf2Byte, indAdjust::kCmdBpf2},
    {CL_Adjust_RxLva, indAdjust::kItemAByte, indAdjust::kCmdItemA},
    {CL_Adjust_TxLva, indAdjust::kItemBByte, indAdjust::kCmdItemB},
    {CL_Adjust_LvRx, indAdjust::kTargetAByte, -1},
    {CL_Adjust_LvTx, indAdjust::kTargetBByte, -1},
    {CL_Adjust_Smeter, 0x005B, 22},
};

// A line of the overlay text, or an empty string while g_GTex is not set.
std::string Text(const char* key, int line = 0)
{
    return g_GTex ? g_GTex->GetLine(key, line) : std::string();
}

// Nothing is written unless the codec reports a change and the request is the user's own event.
// The stored byte is the low eight bits of the codec's value. Items with command -1 (the two level
// targets) stay in the image only. The others send their command only when the link's snapshot
// byte differs from the new value, so an unchanged value sends no frame.
void ValueCell(indRuleRequest& r, const Item& item)
{
    cmcCellCapsule& c = r.capsule;
    cmcEeprom& work = r.WorkImage();
    AdjustCodec codec;
    codec.shiftDown = (c.flags & cmcCellCapsule::kFlagShift) != 0;
    int32_t value = work.GetByte(item.byte);
    int repaint = 0;
    if (codec.Run(c, &value, repaint, r.opened) == 0 || !r.UserEvent())
        return;
    work.SetByte(item.byte, static_cast<uint8_t>(value));
    r.repaint |= cmcCellCapsule::kRepaintAllValues;
    indAdjust* adjust = r.host.Adjust();
    if (!adjust || item.command < 0)
        return;
    uint8_t* radio = adjust->Snapshot().Data() + item.byte;
    if (*radio != value)
        adjust->AdjustCommand(item.command, value, radio, false);
}

// which picks the action: 0 both sweeps, 1 and 2 one sweep each, 3 and 4 bisections A and B, where
// which - 3 names the bisection. The text is refreshed on every request, and a running job shows
// ahead of an out-of-range bisection. Only Enter from the user starts anything.
void SweepCell(indRuleRequest& r, int which)
{
    cmcCellCapsule& c = r.capsule;
    indAdjust* adjust = r.host.Adjust();
    if (!adjust)
        return;
    const bool bisection = which >= 3;
    if (adjust->Running())
        c.text = Text("GI_AppInd_Sweep_Running");
    else if (bisection && adjust->BisectionOf(which - 3).outOfRange)
        c.text = Text("GI_AppInd_Sweep_Error");
    else
        c.text = Text("GI_AppInd_Sweep_Start");
    if (!r.UserEvent() || c.key != cmcCellCapsule::kKeyEnter)
        return;
    switch (which) {
        case 0:
            adjust->StartSweepBoth();
            break;
        case 1:
            adjust->StartSweep1();
            break;
        case 2:
            adjust->StartSweep2();
            break;
        case 3:
            adjust->StartBisectionA();
            break;
        default:
            adjust->StartBisectionB();
            break;
    }
    r.repaint |= cmcCellCapsule::kRepaintAllValues;
}

// The S-meter catch: prompts for the S1 and then the S3 signal; Enter catches the level.
void CatchCell(indRuleRequest& r)
{
    cmcCellCapsule& c = r.capsule;
    indAdjust* adjust = r.host.Adjust();
    if (!adjust)
        return;
    // Enter first, so that the cell shows the step it led to.
    if (r.UserEvent() && c.key == cmcCellCapsule::kKeyEnter) {
        adjust->CatchEnter();
        r.repaint |= cmcCellCapsule::kRepaintAllValues;
    }
    if (adjust->Catching())
        c.text = Text("GI_AppInd_Sweep_Running");
    else if (adjust->CatchStep() == indAdjust::kCatchS1)
        c.text = Text("GI_AppInd_Catch_Level", 0);
    else if (adjust->CatchStep() == indAdjust::kCatchS3)
        c.text = Text("GI_AppInd_Catch_Level", 1);
    else
        c.text = Text("GI_AppInd_Catch_Start");
}

// The memory channel record of adjustment channel ch (1-based).
datCh ChannelRecord(indRuleRequest& r, int ch)
{
    datCh rec(r.WorkImage());
    rec.Load(r.ChannelKind(), ch - 1);
    return rec;
}

// A channel counts as used when any of the first four bytes of its first part is non-zero;
// ChannelCell steps over all others.
bool Used(indRuleRequest& r, int ch)
{
    const datCh rec = ChannelRecord(r, ch);
    return rec.part[0][0] || rec.part[0][1] || rec.part[0][2] || rec.part[0][3];
}

void ChannelCell(indRuleRequest& r)
{
    cmcCellCapsule& c = r.capsule;
    indAdjust* adjust = r.host.Adjust();
    const int current = adjust ? adjust->ChannelNumber() : 1;
    c.text = txt::Format("%2d", current);
    if (!adjust || !r.UserEvent())
        return;
    // Only the right and left edge keys step the channel, by +1 and -1; other keys leave it.
    const int step = c.key == cmcCellCapsule::kKeyRightEdge  ? 1
                     : c.key == cmcCellCapsule::kKeyLeftEdge ? -1
                                                             : 0;
    if (step == 0)
        return;
    const int limit = adjust->ChannelLimit();
    int ch = current;
    // Walks at most limit steps, wrapping over 1..limit: with limit 16, 16 + 1 gives 1 and 1 - 1
    // gives 16. When no other channel is used, the walk comes full circle back to current and
    // nothing is sent. A limit of 0 skips the loop.
    for (int i = 0; i < limit; ++i) {
        ch = (ch - 1 + step + limit) % limit + 1;
        if (Used(r, ch))
            break;
    }
    if (ch == current || !Used(r, ch))
        return;
    // The channel number and its text change only when the link accepts the channel command.
    if (adjust->AdjustCommand(indAdjust::kCmdChannel, ch, nullptr, false)) {
        adjust->SetChannelNumber(ch);
        c.text = txt::Format("%2d", ch);
        r.repaint |= cmcCellCapsule::kRepaintAllValues;
    }
}

// Hertz as megahertz with five decimals, dropping the last digit: 145512340 gives 145.51234.
std::string Mhz(uint32_t hz)
{
    return txt::Format("%d.%05d", static_cast<int>(hz / 1000000),
                       static_cast<int>(hz % 1000000 / 10));
}

void AdCell(indRuleRequest& r, int32_t id)
{
    indAdjust* adjust = r.host.Adjust();
    if (!adjust)
        return;
    // The window shows these cells: the readings are on display.
    adjust->readingsDisplay = true;
    const int ch = ChannelOf(id);
    const int reading = adjust->Reading(ch);
    // The cells run in triples of decimal, hex and converted value from CL_WinAD_VIN_Dec. Ids past
    // CL_WinAD_SMTR_Dec are counted one lower, so the triples continue across that cell.
    const int kind = (id - CL_WinAD_VIN_Dec - (id > CL_WinAD_SMTR_Dec ? 1 : 0)) % 3;
    std::string& text = r.capsule.text;
    if (kind == 0) {
        text = txt::Format("%3d", reading);
    } else if (kind == 1) {
        text = txt::Format("%2X", reading);
    } else if (id == CL_WinAD_VIN_Vt) {
        // VIN on a 10 V scale: 255 shows 10.00V and 128 shows 5.02V.
        text = txt::Format("%3.2fV", reading * 10.0 / 255);
    } else if (id == CL_WinDA_BAL_Vt) {
        // 128 shows 50.20%.
        text = txt::Format("%3.2f%%", reading * 100.0 / 255);
    } else if (id == CL_WinAD_TEMPS_Vt) {
        // A thermistor against a fixed resistor; 0 and 255 mean an open or shorted input.
        if (reading == 0 || reading == 255)
            return;
        // The thermistor's beta form, with 298.15 K (25 °C) as reference: reading 128 gives v ≈
        // 2.51, q ≈ 2.11 and about 9.3'C. For readings 0 and 255, the text is left as it was.
        const double v = reading * 5.0 / 255;
        const double q = (500000 - 100000 * v) / v / 47000;
        text = txt::Format("%3.2f'C", 1 / (std::log(q) / 4000 + 1 / 298.15) - 273.15);
    } else {
        // Every other converted value uses a 5 V scale: 51 shows 1.00V.
        text = txt::Format("%3.2fV", reading * 5.0 / 255);
    }
}

// The stored adjustment parameters. Each has a byte of its own: the items' bytes, the
// seven-band slope tables from 0080 on, then the temperature slopes, the tone deviation
// corrections and the two S-meter levels from 00B0 on (clear of the level targets at
// 00AE and 00AF).
int32_t ParamByte(int32_t id)
{
    static const int32_t items[] = {
        0x0058,
        0x0059,
        0x005A,  // transmit power high, low 2, low 1
        0x005E,
        0x005F,
        0x0060,  // balance narrow, middle, wide
        0x0062,
        0x0066,
        0x0070,  // deviation narrow, middle, wide
        0x0056,
        0x0057,
        0x00AD,  // CTCSS, squelch, reference
        0x0063,
        0x0054,
        0x0055,  // band-pass correction, filter 1, filter 2
        indAdjust::kItemAByte,
        indAdjust::kItemBByte,  // receive and transmit level
    };
    constexpr int32_t kItems = static_cast<int32_t>(sizeof items / sizeof items[0]);
    constexpr int32_t kBands = 6 * 7;
    // k counts from the first parameter cell: 0..16 index the items, and 17..58 the slope tables
    // from 0080 (k 58 gives 00A9). Later ids other than the two RSSI levels count on from 00B0.
    // Handle calls this only for ids from CL_Adj_Pram_RfPow_Hi, so k is never negative.
    const int32_t k = id - CL_Adj_Pram_RfPow_Hi;
    if (k < kItems)
        return items[k];
    if (k < kItems + kBands)
        return 0x0080 + (k - kItems);
    if (id == CL_Adj_Pram_Rssi_Lev1)
        return indAdjust::kRssiLev1Byte;
    if (id == CL_Adj_Pram_Rssi_Lev6)
        return indAdjust::kRssiLev6Byte;
    // Temperature slopes and tone corrections (Base_Freq, between them, has its own cell).
    return 0x00B0 + (k - kItems - kBands);
}

}  // namespace

// A linear search of kItems. It returns null for ids that are not value items, which lets Handle
// tell item cells from their bar cells.
const Item* ItemOf(int32_t id)
{
    for (const Item& item : kItems)
        if (item.id == id)
            return &item;
    return nullptr;
}

// The reading channel of a window cell, three cells to a channel. The first four triples read
// channels 0 to 3. Ids after CL_WinAD_SMTR_Dec count from CL_WinDA_T1_Dec through the rest of the
// table. CL_WinAD_SMTR_Dec itself and ids outside both ranges give -1, which keeps them out of
// AdCell.
int ChannelOf(int32_t id)
{
    static const int channels[] = {0, 1, 2, 3, 8, 9, 10, 11, 12, 13, 14, 15, 5};
    if (id >= CL_WinAD_VIN_Dec && id < CL_WinAD_SMTR_Dec)
        return channels[(id - CL_WinAD_VIN_Dec) / 3];
    if (id > CL_WinAD_SMTR_Dec && id <= CL_WinDA_RXLVA_Vt)
        return channels[4 + (id - CL_WinDA_T1_Dec) / 3];
    return -1;
}

// Returns false for ids outside its range, so the request goes on to other rules. Inside the
// range, the order of the checks decides which helper an id reaches.
bool Handle(indRuleRequest& r)
{
    const int32_t id = r.id;
    if (id < CL_Adjust_ChNo || id > CL_WinDA_RXLVA_Vt || id == CL_Adjust_Password)
        return false;
    cmcCellCapsule& c = r.capsule;
    if (const Item* item = ItemOf(id)) {
        ValueCell(r, *item);
        return true;
    }
    // Checked ahead of the bar lookup below, so this id reaches the catch cell even when an item
    // lies one id below it.
    if (id == CL_Adjust_Smeter_Bar) {
        CatchCell(r);
        return true;
    }
    // The cell after an item shows the item's byte. The two level targets show as volts on a 5 V
    // scale (153 shows 3.00V); the others show as a bar over 0..255.
    if (const Item* item = ItemOf(id - 1)) {
        const int value = r.WorkImage().GetByte(item->byte);
        c.text = id == CL_Adjust_LvRx_Bar || id == CL_Adjust_LvTx_Bar
                     ? txt::Format("%3.2fV", value * 5.0 / 255)
                     : AdjustCodec::Bar(value, 0, 255);
        return true;
    }
    switch (id) {
        case CL_Adjust_ChNo:
            ChannelCell(r);
            return true;
        case CL_Adjust_ChNoFreq:
        case CL_Adjust_ChRfPow: {
            // The record of the link's current channel, or of channel 1 when there is no link.
            const datCh rec =
                ChannelRecord(r, r.host.Adjust() ? r.host.Adjust()->ChannelNumber() : 1);
            if (id == CL_Adjust_ChNoFreq) {
                c.text = "RX=" + Mhz(rec.freqR) + ", TX=" + Mhz(rec.freqT);
            } else {
                // The power's and the band's names in the overlay's language; the fourth
                // power setting is the second low power.
                c.text = txt::Format(
                    "RF Power=%s, Mode=%s",
                    Text("GI_AppInd_Adjust_RfPow", std::min(rec.rfPower & 3, 2)).c_str(),
                    Text("GI_AppInd_Adjust_Mode", rec.narrow ? 1 : 0).c_str());
            }
            return true;
        }
        // Has no text of its own; it only claims the id.
        case CL_Adjust_BpfAll:
            return true;
        case CL_Adjust_BpfAll_Sweep:
            SweepCell(r, 0);
            return true;
        case CL_Adjust_BpfT1_Sweep:
            SweepCell(r, 1);
            return true;
        case CL_Adjust_BpfT2_Sweep:
            SweepCell(r, 2);
            return true;
        case CL_Adjust_RxLva_Sweep:
            SweepCell(r, 3);
            return true;
        case CL_Adjust_TxLva_Sweep:
            SweepCell(r, 4);
            return true;
        default:
            break;
    }
    if (id == CL_Adj_Pram_Base_Freq) {
        // Two bytes in tenths, 0050 high and 0051 low, shown with three decimals: 1285 gives
        // 128.500.
        const int value = r.WorkImage().GetByte(0x0050) * 256 + r.WorkImage().GetByte(0x0051);
        c.text = txt::Format("%d.%03d", value / 10, 100 * (value % 10));
        return true;
    }
    if (id >= CL_Adj_Pram_RfPow_Hi && id <= CL_Adj_Pram_Rssi_Lev6) {
        c.text = txt::Format("%3d", r.WorkImage().GetByte(ParamByte(id)));
        return true;
    }
    // The remaining ids that have a reading channel are the window cells. Anything else in the
    // range is reported as not handled.
    if (ChannelOf(id) >= 0) {
        AdCell(r, id);
        return true;
    }
    return false;
}

}  // namespace AdjustCells
