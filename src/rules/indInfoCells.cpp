/*
 * Serves the cells for the identified radio's clone information, the maker's battery thresholds
 * with their voltage bands, and the maker and adjustment passwords. Handle checks the fixed
 * clone-info and password ids first, then looks the id up in kThresholds and then in kBands. Both
 * tables read the same image bytes. A threshold's editable range comes from its neighbours' bytes
 * plus fixed gaps, and each band's edges come from those bytes plus offsets, so a threshold edit
 * repaints all values. Threshold, band and password cells show text only in maker mode.
 */
#include "rules/indInfoCells.h"

#include <cstring>
#include <vector>

#include "cells/CodecProtocol.h"
#include "cells/IntCodec.h"
#include "cells/TextCodec.h"
#include "common/indEnviron.h"
#include "model/indCloneInfo.h"
#include "overlay/cmcGTex.h"
#include "platform/TextUtil.h"
#include "rules/indRuleRequest.h"

namespace {

// A byte b of the battery levels stands for b * 10 / 255 volts.
double Volts(int32_t b)
{
    // Example: the top level 251 gives 251 * 10 / 255 = 9.843, shown as 9.84 V; a byte of 0 gives
    // 0.00 V.
    return b * 10.0 / 255.0;
}

// The top of every band display: the highest level the radio measures.
constexpr int32_t kTopLevel = 251;

// One voltage band. Its upper edge is kTopLevel or image[highByte] + highOffset, and its lower
// edge is image[lowByte] + lowOffset or 0 V. Liion Normal DispLow1, for example, spans from
// image[0x30] + 4 down to image[0x31] + 1.
struct Band {
    int32_t id;
    int32_t highByte;  // -1: the top level
    int32_t highOffset;
    int32_t lowByte;  // -1: down to 0 V
    int32_t lowOffset;
};

// The bands of each set of thresholds, from the top band down.
constexpr Band kBands[] = {
    {CL_Maker_Liion_Normal_DispNormal, -1, 0, 0x30, 1},
    {CL_Maker_Liion_Normal_DispLow1, 0x30, 4, 0x31, 1},
    {CL_Maker_Liion_Normal_DispLow2, 0x31, 5, 0x32, 1},
    {CL_Maker_Liion_Normal_DispLow3, 0x32, 0, -1, 0},
    {CL_Maker_Liion_Low_DispNormal, -1, 0, 0x33, 1},
    {CL_Maker_Liion_Low_DispLow1, 0x33, 7, 0x34, 1},
    {CL_Maker_Liion_Low_DispLow2, 0x34, 23, 0x35, 1},
    {CL_Maker_Liion_Low_DispLow3, 0x35, 0, -1, 0},
    {CL_Maker_Liion_Dry_DispNormal, -1, 0, 0x36, 1},
    {CL_Maker_Liion_Dry_DispLow1, 0x36, 5, 0x37, 1},
    {CL_Maker_Liion_Dry_DispLow2, 0x37, 5, -1, 0},
    {CL_Maker_NiMH_DispNormal, -1, 0, 0x20, 1},
    {CL_Maker_NiMH_DispLow1, 0x20, 3, 0x21, 1},
    {CL_Maker_NiMH_DispLow2, 0x21, 14, 0x22, 1},
    {CL_Maker_NiMH_DispLow3, 0x22, 0, -1, 0},
};

// One editable threshold byte at address. Its minimum is image[lowerByte] + lowerGap, or 0. Its
// maximum is image[upperByte] - upperGap, or upperGap itself as a fixed cap. The sums are int32_t,
// so min can pass 255 and max can drop below 0, leaving min above max.
struct Threshold {
    int32_t id;
    int32_t address;
    int32_t lowerByte;  // -1: min 0
    int32_t lowerGap;
    int32_t upperByte;  // -1: max is upperGap itself
    int32_t upperGap;   // subtracted from the upper byte
};

// Each level stays ordered below the one above it and above the one below, with fixed gaps.
constexpr Threshold kThresholds[] = {
    {CL_Maker_Liion_Normal_Low1, 0x30, 0x31, 7, -1, 245},
    {CL_Maker_Liion_Normal_Low2, 0x31, 0x32, 1, 0x30, 7},
    {CL_Maker_Liion_Normal_Low3, 0x32, -1, 0, 0x31, 1},
    {CL_Maker_Liion_Low_Low1, 0x33, 0x34, 25, -1, 241},
    {CL_Maker_Liion_Low_Low2, 0x34, 0x35, 1, 0x33, 25},
    {CL_Maker_Liion_Low_Low3, 0x35, -1, 0, 0x34, 1},
    {CL_Maker_Liion_Dry_Low1, 0x36, 0x37, 7, -1, 245},
    {CL_Maker_Liion_Dry_Low2, 0x37, -1, 0, 0x36, 7},
    {CL_Maker_NiMH_Low1, 0x20, 0x21, 16, -1, 246},
    {CL_Maker_NiMH_Low2, 0x21, 0x22, 1, 0x20, 16},
    {CL_Maker_NiMH_Low3, 0x22, -1, 0, 0x21, 1},
};

// Indexed by Kx number minus one in OptionText, so only units 1 to 9 have a text.
const char* const kOptionKeys[] = {
    "GI_Mess_CloneInfo_Opt_Kx1", "GI_Mess_CloneInfo_Opt_Kx2", "GI_Mess_CloneInfo_Opt_Kx3",
    "GI_Mess_CloneInfo_Opt_Kx4", "GI_Mess_CloneInfo_Opt_Kx5", "GI_Mess_CloneInfo_Opt_Kx6",
    "GI_Mess_CloneInfo_Opt_Kx7", "GI_Mess_CloneInfo_Opt_Kx8", "GI_Mess_CloneInfo_Opt_Kx9",
};

// Without the overlay texts the key itself is returned, so the cell still shows something.
std::string OverlayText(const char* key)
{
    return g_GTex ? g_GTex->GetLines(key) : std::string(key);
}

// Shows 16 bytes as the space-filled text codec does, without taking input.
std::string CommentText(cmcCellCapsule& c, const std::string& field)
{
    // Longer fields are cut to 16 bytes; shorter ones are padded with zero bytes.
    uint8_t bytes[16] = {};
    std::memcpy(bytes, field.data(), std::min<size_t>(field.size(), sizeof bytes));
    // A copy with no key, input mode kInputKey and no context, so the codec only renders into
    // display.text and the request's own capsule is not passed to it.
    cmcCellCapsule display(c);
    display.key = 0;
    display.inputMode = cmcCellCapsule::kInputKey;
    display.context = nullptr;
    TextCodec codec;
    codec.length = 16;
    codec.variant = TextCodec::kSpaceFilled;
    // The codec's repaint and open results land in these locals and are dropped, so drawing a
    // comment never sets the request's repaint or opened.
    int repaint = 0, opened = 0;
    codec.Run(display, bytes, repaint, opened);
    return display.text;
}

}  // namespace

// Linear search of kThresholds; false for any other id. Example: Liion Normal Low2 (0x31) with
// image[0x30] = 150 and image[0x32] = 90 gets min 91 and max 143.
bool indInfoCells::BatteryRange(int32_t id, const uint8_t* image, Range* out)
{
    for (const Threshold& t : kThresholds) {
        if (t.id != id)
            continue;
        out->address = t.address;
        out->min = t.lowerByte < 0 ? 0 : image[t.lowerByte] + t.lowerGap;
        out->max = t.upperByte < 0 ? t.upperGap : image[t.upperByte] - t.upperGap;
        return true;
    }
    return false;
}

std::string indInfoCells::BandText(int32_t id, const uint8_t* image)
{
    for (const Band& b : kBands) {
        if (b.id != id)
            continue;
        const int32_t high = b.highByte < 0 ? kTopLevel : image[b.highByte] + b.highOffset;
        if (b.lowByte < 0)
            return txt::Format("[%3.2fV] - [0.00V]", Volts(high));
        return txt::Format("[%3.2fV] - [%3.2fV]", Volts(high),
                           Volts(image[b.lowByte] + b.lowOffset));
    }
    // Every band id yields non-empty text, so Handle uses emptiness alone to tell band cells from
    // the rest.
    return std::string();
}

std::string indInfoCells::OptionText(const indCloneInfo& info)
{
    // The option bytes are tested in a fixed order, and units keeps that order in the text.
    // Example: option12 = 0x34, with option11's low three bits neither 1 nor 2, gives Kx6 (bits
    // 0x20 and 0x10) then Kx2 (bit 0x04).
    const uint8_t b11 = info.option11, b12 = info.option12, b13 = info.option13;
    std::vector<int> units;  // Kx numbers, in the order they are tested
    if (b12 & 0x20)
        units.push_back((b12 & 0x10) ? 6 : 5);
    // When option11's low three bits are 2, option12's low two bits choose the unit: 1 gives Kx7,
    // 2 gives Kx8, anything else Kx3.
    if ((b11 & 0x07) == 0x02)
        units.push_back((b12 & 0x03) == 1 ? 7 : (b12 & 0x03) == 2 ? 8 : 3);
    if (b12 & 0x04)
        units.push_back(2);
    if ((b11 & 0x07) == 0x01)
        units.push_back(4);
    if (b12 & 0x08)
        units.push_back(9);
    if (b13 & 0x40)
        units.push_back(1);
    std::string text;
    for (int u : units)
        text += OverlayText(kOptionKeys[u - 1]) + "\n";
    return text;
}

std::string indInfoCells::InfoText(int32_t id, const indCloneInfo& info)
{
    switch (id) {
        case CL_CloneInfo_Model:
            // Without the overlay this is empty, which makes ModelName fall back to the
            // hexadecimal code.
            return g_GTex ? g_GTex->GetLine("GI_AppInd_Model", info.ModelLine()) : std::string();
        case CL_CloneInfo_Revision:
            return info.RevisionText();
        case CL_CloneInfo_Option:
            return OptionText(info);
        case CL_CloneInfo_OverVolt:
            return (info.status & 0x20) ? OverlayText("GI_Mess_CloneInfo_OverVolt") : std::string();
        case CL_CloneInfo_Esn:
            return info.SerialText();
        case CL_CloneInfo_CheckSum:
            return info.CheckSumText();
        default:
            return std::string();
    }
}

void indInfoCells::CloneInfo(indRuleRequest& r)
{
    cmcCellCapsule& c = r.capsule;
    // The block is fetched and parsed again on every request.
    const std::vector<uint8_t> block = r.host.CloneInfo();
    indCloneInfo info;
    // No radio identified yet: the cells stay empty.
    if (!info.Parse(block.data(), block.size())) {
        c.text.clear();
        return;
    }
    // Comment cells go through the text codec for their look; all other ids take their text from
    // InfoText, which is empty for ids it doesn't know.
    if (r.id == CL_CloneInfo_Comment1 || r.id == CL_CloneInfo_Comment2)
        c.text = CommentText(c, r.id == CL_CloneInfo_Comment1 ? info.comment1 : info.comment2);
    else
        c.text = InfoText(r.id, info);
}

void indInfoCells::Battery(indRuleRequest& r, const Range& range)
{
    cmcCellCapsule& c = r.capsule;
    // Outside maker mode a threshold shows nothing and takes no input.
    if (!r.host.MakerMode()) {
        c.text.clear();
        return;
    }
    uint8_t* image = r.Image();
    IntCodec codec;
    codec.min = range.min;
    codec.max = range.max;
    // Neighbours out of order leave no room: the level shows its value and keeps it rather
    // than being moved outside its band.
    if (codec.min > codec.max)
        codec.min = codec.max = image[range.address];
    int32_t v = image[range.address];
    const int32_t before = v;
    // The byte is written only when the codec reports a differing result. All values repaint
    // because the neighbouring thresholds' ranges and the band texts read this byte.
    if (codec.Run(c, &v, r.repaint, r.opened) && v != before) {
        image[range.address] = static_cast<uint8_t>(v);
        r.repaint |= cmcCellCapsule::kRepaintAllValues;
    }
}

void indInfoCells::Password(indRuleRequest& r, bool maker)
{
    cmcCellCapsule& c = r.capsule;
    cmcCellObj& cell = r.Cell();
    constexpr uint8_t kCentred = 0x01 | (0x01 << 2);
    // A missing settings store is handled like being outside maker mode.
    if (!r.host.MakerMode() || g_Environ == nullptr) {
        // Outside maker mode the password is never shown and takes no key.
        c.text.clear();
        if (c.canvas != nullptr) {
            cell.layout = static_cast<uint8_t>(
                (cell.layout & ~(cmcCellObj::kHAlignMask | cmcCellObj::kVAlignMask)) | kCentred);
            CodecProtocol::ShowDisabled(c, "----------------");
        }
        return;
    }
    // Clears the horizontal alignment bits that the disabled display sets.
    cell.layout = static_cast<uint8_t>(cell.layout & ~cmcCellObj::kHAlignMask);
    // The maker cell edits makerReserveMode and the adjustment cell edits adjustMode, both through
    // this reference.
    std::string& stored = maker ? g_Environ->makerReserveMode : g_Environ->adjustMode;
    constexpr int kLength = 8;
    // One byte more than the length keeps a zero terminator even when all eight bytes are filled.
    uint8_t bytes[kLength + 1] = {};
    // The stored text is a C string: it ends at its first zero byte.
    std::memcpy(bytes, stored.c_str(), std::min<size_t>(std::strlen(stored.c_str()), kLength));
    TextCodec codec;
    codec.length = kLength;
    codec.variant = maker ? TextCodec::kZeroFilledLower : TextCodec::kZeroFilled;
    // A false return means nothing was committed, so the stored password stays as it was.
    if (!codec.Run(c, bytes, r.repaint, r.opened))
        return;
    // Accepted with 4 to 8 bytes of the code page; otherwise the old password stays.
    const std::string typed(reinterpret_cast<const char*>(bytes));
    if (typed.size() >= 4 && typed.size() <= static_cast<size_t>(kLength)) {
        stored = typed;
    } else {
        // A rejected entry redraws the stored password in place of what was typed.
        uint8_t old[kLength + 1] = {};
        std::memcpy(old, stored.c_str(), std::min<size_t>(std::strlen(stored.c_str()), kLength));
        CodecProtocol::Show(c, reinterpret_cast<const char*>(old));
    }
}

// Order matters: clone-info and password ids first, then threshold ids, then band ids. False
// leaves the cell to another handler.
bool indInfoCells::Handle(indRuleRequest& r)
{
    switch (r.id) {
        case CL_CloneInfo_Model:
        case CL_CloneInfo_Revision:
        case CL_CloneInfo_Comment1:
        case CL_CloneInfo_Comment2:
        case CL_CloneInfo_Option:
        case CL_CloneInfo_OverVolt:
        case CL_CloneInfo_Esn:
        case CL_CloneInfo_CheckSum:
            CloneInfo(r);
            return true;
        case CL_Maker_Password:
            Password(r, true);
            return true;
        case CL_Adjust_Password:
            Password(r, false);
            return true;
        default:
            break;
    }
    Range range;
    if (BatteryRange(r.id, r.Image(), &range)) {
        Battery(r, range);
        return true;
    }
    const std::string band = BandText(r.id, r.Image());
    if (!band.empty()) {
        // Band cells are claimed in any mode but show text only in maker mode.
        r.capsule.text = r.host.MakerMode() ? band : std::string();
        return true;
    }
    return false;
}

// Only a block of exactly indCloneInfo::kSize bytes is parsed, and Parse's result is not checked.
// A blank trimmed model line falls back to the code, so 0x1A2 gives "01A2".
std::string indInfoCells::ModelName(const std::vector<uint8_t>& info, int modelCode)
{
    if (info.size() == indCloneInfo::kSize) {
        indCloneInfo parsed;
        parsed.Parse(info.data(), info.size());
        if (std::string name = txt::Trim(InfoText(CL_CloneInfo_Model, parsed)); !name.empty())
            return name;
    }
    return txt::Format("%04X", modelCode);
}
