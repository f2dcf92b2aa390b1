/*
 * Cell rules for address cells: Handle picks the cell by id, edits each address through one
 * four-digit codec (0 to kMaxAddress), writes it back only when it changed, then marks an error
 * when it leaves the range datDaloAdr gives it. The boundary b splits the address space:
 * individual addresses run from 0000 to b-1 and group addresses from b to 4095, and editing the
 * group start moves b. Addresses live either as 16-bit words in the image or in records of the ID
 * group and call list kinds.
 */
#include "rules/indMskAddressRules.h"

#include "cells/CodecProtocol.h"
#include "cells/PaddedIntCodec.h"
#include "cells/cmcCellIds.h"
#include "model/datCh.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "platform/TextUtil.h"
#include "rules/indRuleRequest.h"

namespace {

constexpr int32_t kIdGroupKind = datKindNumber(datKind::MskIdGroup);
constexpr int32_t kCallListKind = datKindNumber(datKind::CallList);
// datDaloAdr's ranges: the killer address, ID group 0 (individual), ID groups 1 to 7
// (group), call list entries (any address).
constexpr int32_t kKillerRange = 5;
constexpr int32_t kFirstIdGroupRange = 6;
constexpr int32_t kFirstCallListRange = 14;
// The words of an address's error mark: line 0 names the range, line 1 is for a range that
// holds no address at all.
constexpr const char* kMarkKey = "GI_Sheet_Mark_MskAddress";

PaddedIntCodec Address()
{
    PaddedIntCodec codec;
    codec.width = 4;
    codec.min = 0;
    codec.max = datDaloAdr::kMaxAddress;
    return codec;
}

// Edits a 16-bit address of the image; the new value.
int32_t EditWord(indRuleRequest& r, int32_t a)
{
    uint8_t* image = r.Image();
    // The word is big-endian, with the high byte at a: bytes 0x01 0x2C read as 300.
    int32_t v = (image[a] << 8) | image[a + 1];
    const int32_t before = v;
    Address().Run(r.capsule, &v, r.repaint, r.opened);
    // The bytes are rewritten only when the codec changed the value, so viewing a cell leaves the
    // image untouched.
    if (v != before) {
        image[a] = static_cast<uint8_t>(v >> 8);
        image[a + 1] = static_cast<uint8_t>(v);
    }
    return v;
}

// The error mark of an address outside the range it must lie in, with the words that
// explain it (the tooltip and the status bar show them).
void MarkError(indRuleRequest& r, bool error, bool left, int32_t low, int32_t high)
{
    if (!error)
        return;
    r.capsule.flags |= cmcCellCapsule::kFlagError;
    if (left)
        r.capsule.markPosition = cmcCellCapsule::kMarkLeft;
    if (cmcGTex* texts = CodecProtocol::Texts(r.capsule); texts && texts->HasKey(kMarkKey))
        r.capsule.markNote = low <= high
                                 ? OvlFormat(texts->GetLine(kMarkKey, 0),
                                             {txt::Format("%04d", low), txt::Format("%04d", high)})
                                 : texts->GetLine(kMarkKey, 1);
}

}  // namespace

bool indMskAddressRules::Handle(indRuleRequest& r)
{
    cmcCellCapsule& c = r.capsule;
    datDaloAdr& adr = r.address;
    const int32_t b = adr.GetBoundary();
    switch (r.id) {
        case CL_Msk_AdrRange_Individual:
            // Index 0 is the fixed start, index 1 the end b-1, shown blank when b is 0 because no
            // individual address is left.
            if (r.index == 0)
                CodecProtocol::ShowDisabled(c, "0000");  // fixed: the range begins at 0
            else if (r.index != 1)
                CodecProtocol::Show(c, "error");
            else if (b == 0)
                CodecProtocol::ShowDisabled(c);
            else
                CodecProtocol::ShowDisabled(c, txt::Format("%04d", b - 1).c_str());
            return true;
        case CL_Msk_AdrRange_Group:
            if (r.index == 0) {
                int32_t v = b;
                Address().Run(c, &v, r.repaint, r.opened);
                if (v != b) {
                    adr.SetBoundary(v);
                    // Every range mark depends on b, so all values repaint, not just this cell.
                    r.repaint |= cmcCellCapsule::kRepaintAllValues;
                }
            } else if (r.index == 1) {
                CodecProtocol::ShowDisabled(c, "4095");  // fixed: the range ends at 4095
            } else {
                CodecProtocol::Show(c, "error");
            }
            return true;
        case CL_Msk_AdrRange_Killer: {
            const int32_t v = EditWord(r, kKiller);
            MarkError(r, !adr.InRange(kKillerRange, v), false, adr.Lowest(kKillerRange),
                      adr.Highest(kKillerRange));
            return true;
        }
        case CL_Msk_Cfg_Status_FixBaseId:
        case CL_Msk_Cfg_Gps_FixBaseId: {
            const int32_t v =
                EditWord(r, r.id == CL_Msk_Cfg_Status_FixBaseId ? kStatusBaseId : kGpsBaseId);
            // Base IDs must be individual addresses: with b = 100 the range is 0 to 99 and 100 is
            // flagged.
            MarkError(r, v >= b, false, 0, b - 1);
            return true;
        }
        case CL_Msk_IdGroup_Adr: {
            // An index past the kind's last record gets a disabled cell and loads no record.
            if (r.index < 0 || r.index > datKindLastIndex(kIdGroupKind)) {
                CodecProtocol::ShowDisabled(c);
                return true;
            }
            datCh rec(r.WorkImage());
            rec.Load(kIdGroupKind, r.index);
            const int32_t old = rec.GetU16(0, 0);
            // The low 12 bits hold the address and the top 4 bits are kept on write: old 0x3005
            // gives v = 5, and entering 7 stores 0x3007.
            int32_t v = old & 0x0FFF;
            Address().Run(c, &v, r.repaint, r.opened);
            if (v != (old & 0x0FFF)) {
                rec.SetU16(0, 0, (old & 0xF000) | v);
                rec.Save();
            }
            // ID group n checks range 6 + n, so group 0 takes the individual range and groups 1 to
            // 7 the group ranges.
            MarkError(r, !adr.InRange(kFirstIdGroupRange + r.index, v), true,
                      adr.Lowest(kFirstIdGroupRange + r.index),
                      adr.Highest(kFirstIdGroupRange + r.index));
            return true;
        }
        case CL_Msk_CallList_Adr: {
            if (r.index < 0 || r.index > datKindLastIndex(kCallListKind)) {
                CodecProtocol::ShowDisabled(c);
                return true;
            }
            datCh rec(r.WorkImage());
            rec.Load(kCallListKind, r.index);
            int32_t v = rec.callAddress;
            const int32_t before = v;
            Address().Run(c, &v, r.repaint, r.opened);
            if (v != before) {
                rec.callAddress = v;
                rec.Save();
            }
            MarkError(r, !adr.InRange(kFirstCallListRange + r.index, rec.callAddress), true,
                      adr.Lowest(kFirstCallListRange + r.index),
                      adr.Highest(kFirstCallListRange + r.index));
            return true;
        }
        default:
            // False tells the caller this rule set does not own the id.
            return false;
    }
}
