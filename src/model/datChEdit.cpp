/*
 * Inserts or deletes a slot in the 16-slot channel array or the five-entry alias list by copying
 * the records that follow through a datClipCh, then filling the freed slot from the reference
 * image. For channels, MapReferences first renumbers the stored references that the records do not
 * carry. A delete also clears any reference to the removed slot first. The bank wrappers add a
 * bank-size change around the primitives, and Named runs MapReferences with an identity mapping on
 * a copy only to observe values.
 */
#include "model/datChEdit.h"

#include "common/cmcEeprom.h"
#include "model/datChBanks.h"
#include "model/datChKinds.h"
#include "model/datClipCh.h"

namespace {

bool ValidSlot(int32_t kind, int32_t p)
{
    // The kind must pass datIsChannelKind and p must index one of the kDatChannelSlots slots;
    // every channel entry point rejects anything else before touching the image.
    return datIsChannelKind(kind) && p >= 0 && p < kDatChannelSlots;
}

}  // namespace

uint8_t* datChEdit::Bytes(cmcEeprom& work)
{
    return work.Data();
}

void datChEdit::InsertChannel(cmcEeprom& work, cmcEeprom& reference, int32_t kind, int32_t p,
                              int* resultFlags)
{
    if (!ValidSlot(kind, p))
        return;
    // A switch table entry naming slot 15 becomes 16, none: that channel drops off the end.
    MapReferences(work, [p](int32_t v) { return v >= p && v < 0xFF ? v + 1 : v; });

    // Renumbering runs before the records move. Example with p = 3: references 3 .. 15 become 4 ..
    // 16, 2 stays, and 0xFF is left as it is.
    datClipCh moving;
    // Slots p .. 14 (15 - p records) are pasted at p + 1 .. 15, overwriting slot 15. For p = 3
    // that is 12 records moving from 3 .. 14 to 4 .. 15.
    moving.CopyFrom(work, kind, p, kDatChannelSlots - 1 - p);
    moving.PasteTo(work, kind, p + 1, kDatChannelSlots - 1 - p);
    datClipCh blank;
    // The blank is the reference's record at the same slot p, so it matches what that position
    // holds in the reference.
    blank.CopyFrom(reference, kind, p, 1);
    blank.PasteKeep(work, kind, p, 1);  // the flags slot p holds after the move
    // The flag bits are only ORed in; bits the caller already set are never cleared.
    if (resultFlags)
        *resultFlags |= kResultFlags;
}

void datChEdit::DeleteChannel(cmcEeprom& work, cmcEeprom& reference, int32_t kind, int32_t p,
                              int* resultFlags)
{
    if (!ValidSlot(kind, p))
        return;
    uint8_t* w = work.Data();
    // A reference to the deleted channel is reset, and a key function that used it falls
    // back to one that needs no channel.
    if (w[0x0AD2] == p) {
        w[0x0AD2] = 0;
        if (w[0x0AD0] >= 0x50 && w[0x0AD0] <= 0x5F)
            w[0x0AD0] &= 0x0F;
    }
    if (w[0x0AD4] == p) {
        w[0x0AD4] = 0;
        // A value such as 0x57 becomes 0x17.
        if (w[0x0AD1] >= 0x50 && w[0x0AD1] <= 0x5F)
            w[0x0AD1] = static_cast<uint8_t>((w[0x0AD1] & 0x0F) | 0x10);
    }
    if (w[0x0AD5] == p) {
        w[0x0AD5] = 0;
        // A low nibble of 5 is cleared, for example 0x35 becomes 0x30, and the top bit of 0x0ACC
        // is cleared with it.
        if ((w[0x0AD1] & 0x0F) == 5) {
            w[0x0AD1] &= 0xF0;
            w[0x0ACC] &= 0x7F;
        }
    }
    if (w[0x0AD3] == p) {
        w[0x0AD3] = 0;
        if ((w[0x0AD0] & 0x0F) == 5)
            w[0x0AD0] &= 0xF0;
    }
    // Entries set to kNone here are then skipped by MapReferences, which only renumbers entries
    // below kNone. Scan bytes zeroed above stay zero, because only values above p are lowered.
    for (int32_t e = 0; e < kSwitchEntries; ++e)
        if (w[kSwitchTable + e] == p)
            w[kSwitchTable + e] = kNone;
    // Example with p = 3: references 4 .. 15 become 3 .. 14, and 0 .. 2 stay as they are.
    MapReferences(work, [p](int32_t v) { return v > p ? v - 1 : v; });

    datClipCh moving;
    // Records p + 1 .. 15 move up to p .. 14, so slot 15 then holds a duplicate until the blank
    // below replaces it.
    moving.CopyFrom(work, kind, p + 1, kDatChannelSlots - 1 - p);
    moving.PasteTo(work, kind, p, kDatChannelSlots - 1 - p);
    datClipCh blank;
    // Slot 15 takes the reference's slot-15 record, with the flags kept by PasteKeep.
    blank.CopyFrom(reference, kind, kDatChannelSlots - 1, 1);
    blank.PasteKeep(work, kind, kDatChannelSlots - 1, 1);
    if (resultFlags)
        *resultFlags |= kResultFlags;
}

bool datChEdit::InsertChannelInBank(cmcEeprom& work, cmcEeprom& reference, int32_t kind,
                                    int32_t bank, int32_t p)
{
    // A seventeenth channel would push the last one out of the array and out of its bank.
    if (!ValidSlot(kind, p) || datTotalChannels(work) >= kDatChannelSlots)
        return false;
    // No result flags are requested from the primitive here.
    InsertChannel(work, reference, kind, p);
    // A bank outside 0 .. kDatBanks - 1 still gets the channel inserted, but no bank size changes.
    if (bank >= 0 && bank < kDatBanks)
        datSetBankSize(work, bank, datBankSize(work, bank) + 1);
    return true;
}

void datChEdit::DeleteChannelFromBank(cmcEeprom& work, cmcEeprom& reference, int32_t kind,
                                      int32_t bank, int32_t p)
{
    DeleteChannel(work, reference, kind, p);
    // The bank size never goes below zero.
    if (bank >= 0 && bank < kDatBanks && datBankSize(work, bank) > 0)
        datSetBankSize(work, bank, datBankSize(work, bank) - 1);
}

bool datChEdit::Named(const cmcEeprom& work, int32_t p)
{
    // Only the kind's validity depends on LmrChannel; the references checked are the same for
    // every kind.
    if (!ValidSlot(datKindNumber(datKind::LmrChannel), p))
        return false;
    bool named = false;
    // MapReferences visits every reference; a copy of the image is renumbered by nothing.
    cmcEeprom probe;
    probe.Assign(work);
    // The lambda returns each value unchanged, so the copy is left as it was. Switch entries at
    // kNone are never offered, and the special channel is offered only while it is off.
    MapReferences(probe, [&named, p](int32_t v) {
        named = named || v == p;
        return v;
    });
    return named;
}

void datChEdit::CarryReferences(cmcEeprom& work, int32_t e, int32_t d, int32_t f)
{
    // Example: e = 4, d = 6, f = +1 gives n = 3. References 4, 5, 6 become 5, 6, 7 and 7 becomes
    // 4. With f = -1, 4 .. 6 become 3 .. 5 and 3 becomes 6.
    const int32_t n = d - e + 1;
    auto move = [&](int32_t r) {
        if (r >= e && r <= d)
            return r + f;
        if (f > 0 && r == d + 1)
            return r - n;
        if (f < 0 && r == e - 1)
            return r + n;
        return r;
    };
    MapReferences(work, move);
}

void datChEdit::InsertAlias(cmcEeprom& work, cmcEeprom& reference, int32_t p)
{
    // The list holds five entries without gaps: a sixth, or one past the end, has no place.
    const int32_t count = datStatusCount(work);
    // p may equal count, which appends after the last entry.
    if (p < 0 || p >= kAliasSlots || count >= kAliasSlots || p > count)
        return;
    datClipCh moving;
    // Entries p .. 3 move to p + 1 .. 4, and whatever slot 4 held is overwritten.
    moving.CopyFrom(work, kAliasKind, p, kAliasSlots - 1 - p);
    moving.PasteTo(work, kAliasKind, p + 1, kAliasSlots - 1 - p);
    datClipCh blank;
    blank.CopyFrom(reference, kAliasKind, p, 1);
    // PasteTo is used here instead of PasteKeep, so the whole blank record from the reference
    // replaces the entry.
    blank.PasteTo(work, kAliasKind, p, 1);
    datStatusIncrement(work);
}

void datChEdit::DeleteAlias(cmcEeprom& work, cmcEeprom& reference, int32_t p)
{
    // p must name an existing entry, below the stored count.
    if (p < 0 || p >= kAliasSlots || p >= datStatusCount(work))
        return;
    datClipCh moving;
    moving.CopyFrom(work, kAliasKind, p + 1, kAliasSlots - 1 - p);
    moving.PasteTo(work, kAliasKind, p, kAliasSlots - 1 - p);
    datClipCh blank;
    // The last slot takes the reference's record, so the list stays gap-free and the count drops
    // by one.
    blank.CopyFrom(reference, kAliasKind, kAliasSlots - 1, 1);
    blank.PasteTo(work, kAliasKind, kAliasSlots - 1, 1);
    datStatusDecrement(work);
}
