/*
 * Answers the cells of the 2-tone code and user tone lists. Each handler first checks the cell's
 * index and shows the cell disabled when it is out of range. It then runs a fixed-point codec on a
 * 16-bit tone value in a record, or on a timing byte straight in the working image, and writes
 * back only when the value changed. Handle tries the 2-tone handler first and the user tone
 * handler only when the first declines the identifier; the two share no identifier.
 */
#include "rules/indToneListRules.h"

#include <algorithm>

#include "cells/CodecProtocol.h"
#include "cells/FixedPointCodec.h"
#include "cells/cmcCellIds.h"
#include "model/datCh.h"
#include "rules/indRuleRequest.h"

namespace {

constexpr int32_t kTxKind = datKindNumber(datKind::TxCode);
constexpr int32_t kUserToneKind = datKindNumber(datKind::UserTone);
constexpr int32_t kTwoToneKind = 12;

constexpr int32_t kTonePeriods = 0x0AA6;
constexpr int32_t kNotoneTimes = 0x0AAF;
constexpr int32_t kLengths = 0x0AB8;

// Builds a codec for a value stored in tenths of hertz, with both limits given in tenths:
// Tenths(2500, 33000) accepts 250.0 to 3300.0 Hz, kept as 2500 to 33000.
FixedPointCodec Tenths(int32_t lo, int32_t hi)
{
    FixedPointCodec codec;
    codec.storedDecimals = 1;
    codec.shownDecimals = 1;
    codec.min = lo / 10.0;
    codec.max = hi / 10.0;
    codec.step = 1;
    return codec;
}

// Builds a codec for a timing byte shown in seconds with three decimals. stored is the number of
// decimals the byte counts in: with 3 a byte of 255 reads 0.255 s, with 2 it reads 2.55 s.
FixedPointCodec Seconds(int stored, double lo, double hi, int32_t step)
{
    FixedPointCodec codec;
    codec.storedDecimals = stored;
    codec.shownDecimals = 3;
    codec.min = lo;
    codec.max = hi;
    codec.step = step;
    return codec;
}

// Runs a codec on a 16-bit value of a record part; true when it changed.
bool RunWord(const FixedPointCodec& codec, indRuleRequest& r, datCh& rec, int part, int off)
{
    int32_t v = rec.GetU16(part, off);
    const int32_t before = v;
    codec.Run(r.capsule, &v, r.repaint, r.opened);
    // An unchanged value writes nothing back, and the caller then skips Save.
    if (v == before)
        return false;
    rec.SetU16(part, off, v);
    return true;
}

// Model types 1 and 2 keep block 17 as plain codes (record kind 9), the others with decode
// windows (record kind 12).
bool TwoToneHasWindow(int modelType)
{
    return modelType != 1 && modelType != 2;
}

bool TwoTone(indRuleRequest& r)
{
    cmcCellCapsule& c = r.capsule;
    datCh rec(r.WorkImage());
    switch (r.id) {
        case CL_2T_RxFreq_1st:
        case CL_2T_RxFreq_2nd: {
            // Code 0 is not a code.
            if (r.index < datKindFirstIndex(kTwoToneKind) ||
                r.index > datKindLastIndex(kTwoToneKind)) {
                CodecProtocol::ShowDisabled(c);
                return true;
            }
            rec.Load(kTwoToneKind, r.index);
            // The first tone is at bytes 0-1 and the second at 2-3. The same offset, doubled,
            // picks the first or second pair of window limits in part 1 (0 and 2, or 4 and 6).
            const int off = r.id == CL_2T_RxFreq_1st ? 0 : 2;
            if (RunWord(Tenths(2500, 33000), r, rec, 0, off)) {
                // The decode window belongs to the models whose block-17 records carry one
                // (Lmr and PMR446 digital). On Pmr and Dalo PMR those bytes hold the user tones
                // and the 2-tone transmit codes, which a window would overwrite.
                if (TwoToneHasWindow(r.ModelType())) {
                    // Example: a first tone of 10000 (1000.0 Hz) gets an upper limit of 10200 and
                    // a lower limit of 9800.
                    const int32_t f = rec.GetU16(0, off);
                    rec.SetU16(1, 2 * off, indToneListRules::TwoToneUpper(f));
                    rec.SetU16(1, 2 * off + 2, indToneListRules::TwoToneLower(f));
                }
                // Save runs after the windows are set, so the tone and its limits reach the image
                // together.
                rec.Save();
            }
            return true;
        }
        case CL_2TTx_Freq_1st:
        case CL_2TTx_Freq_2nd: {
            if (r.index < datKindFirstIndex(kTxKind) || r.index > datKindLastIndex(kTxKind)) {
                CodecProtocol::ShowDisabled(c);
                return true;
            }
            rec.Load(kTxKind, r.index);
            // The one-tone mark is checked before the codec runs, so the second frequency cell
            // neither shows nor takes a value while the code has a single tone.
            if (r.id == CL_2TTx_Freq_2nd && (rec.part[1][0] & 0x0F) == 0x0F) {
                CodecProtocol::ShowDisabled(c, "----  ");
                return true;
            }
            const int off = r.id == CL_2TTx_Freq_1st ? 0 : 2;
            if (RunWord(Tenths(2500, 33000), r, rec, 0, off))
                rec.Save();
            return true;
        }
        default:
            return false;
    }
}

bool UserTone(indRuleRequest& r)
{
    cmcCellCapsule& c = r.capsule;
    switch (r.id) {
        case CL_UTone_TonePeriod:
        case CL_UTone_NotoneTimer:
        case CL_UTone_Length: {
            const int32_t a = indToneListRules::TimingAddress(r.id, r.index);
            if (a < 0) {
                CodecProtocol::ShowDisabled(c);
                return true;
            }
            // Periods count whole milliseconds from 0 to 0.255 s. No-tone times count hundredths
            // from 0.02 to 0.30 s with step 2. Lengths count hundredths from 0.01 to 2.55 s.
            const FixedPointCodec codec = r.id == CL_UTone_TonePeriod ? Seconds(3, 0, 0.255, 1)
                                          : r.id == CL_UTone_NotoneTimer
                                              ? Seconds(2, 0.02, 0.30, 2)
                                              : Seconds(2, 0.01, 2.55, 1);
            // Timings are single bytes at fixed addresses, so they are read and written directly
            // in the image, with no record to load or save.
            uint8_t* image = r.Image();
            int32_t v = image[a];
            const int32_t before = v;
            codec.Run(c, &v, r.repaint, r.opened);
            if (v != before)
                image[a] = static_cast<uint8_t>(v);
            return true;
        }
        case CL_UTone_Encode:
        case CL_UTone_Dec_Low:
        case CL_UTone_Dec_High: {
            // Tone 15 has a period but no frequency, so the frequency and limit cells stop at tone
            // 14.
            if (r.index < 0 || r.index >= indToneListRules::kUserTones) {
                CodecProtocol::ShowDisabled(c);
                return true;
            }
            datCh rec(r.WorkImage());
            rec.Load(kUserToneKind, r.index);
            const FixedPointCodec codec = Tenths(4000, 30000);
            bool changed = false;
            if (r.id == CL_UTone_Encode) {
                changed = RunWord(codec, r, rec, 0, 0);
                if (changed) {
                    const int32_t f = rec.GetU16(0, 0);
                    // A new encode frequency replaces both decode limits at once. The index
                    // repaint bit then asks for the limit cells to be redrawn with the new values.
                    rec.SetU16(1, 0, indToneListRules::UserToneLow(f));
                    rec.SetU16(1, 2, indToneListRules::UserToneHigh(f));
                    r.repaint |= cmcCellCapsule::kRepaintIndex;
                }
            } else {
                changed = RunWord(codec, r, rec, 1, r.id == CL_UTone_Dec_Low ? 0 : 2);
                if (changed)
                    r.repaint |= cmcCellCapsule::kRepaintIndex;
                // This order check runs on every call, draws included, so a high limit below the
                // low one keeps its warning mark until it is corrected. The values are still
                // stored.
                if (rec.GetU16(1, 2) < rec.GetU16(1, 0))
                    c.flags |= cmcCellCapsule::kFlagWarning;
            }
            if (changed)
                rec.Save();
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

int32_t indToneListRules::TimingAddress(int32_t id, int32_t index)
{
    // Tone 15 has only a period byte; its other timing cells get -1 and show disabled.
    if (index == kExtraTone)
        return id == CL_UTone_TonePeriod ? kExtraPeriod : -1;
    if (index < 0 || index >= kUserTones)
        return -1;
    int32_t array = 0;
    switch (id) {
        case CL_UTone_TonePeriod:
            array = 0;
            break;
        case CL_UTone_NotoneTimer:
            array = 1;
            break;
        case CL_UTone_Length:
            array = 2;
            break;
        default:
            return -1;
    }
    // Example: the period of tone 3 is at 0x0AA6 + 3 = 0x0AA9. The length of tone 11 is at 0x1CD8
    // + 2 * 6 + 2 = 0x1CE6.
    if (index < kTimedTones)
        return (array == 0 ? kTonePeriods : array == 1 ? kNotoneTimes : kLengths) + index;
    // Tones 9 to 14: three arrays of six bytes in block 47.
    constexpr int32_t kRest = kUserTones - kTimedTones;
    return kExtraTimings + array * kRest + index - kTimedTones;
}

int32_t indToneListRules::UserToneLow(int32_t f)
{
    // 97 percent, rounded to the nearest tenth of hertz, but never below 4000, the encode codec's
    // lowest value. For example, f = 4100 gives 3977, which is raised to 4000.
    return std::max<int32_t>((f * 97 + 50) / 100, 4000);
}

int32_t indToneListRules::UserToneHigh(int32_t f)
{
    // 103 percent, rounded, and capped at 30000: f = 30000 gives 30900, which is cut to 30000.
    return std::min<int32_t>((f * 103 + 50) / 100, 30000);
}

bool indToneListRules::Handle(indRuleRequest& r)
{
    return TwoTone(r) || UserTone(r);
}
