/*
 * Sets up the shared ground for the codec tests. It loads a small overlay of text lines and builds
 * a definition cache over it, then fills capsules the way a sheet does for drawing, keys, typed
 * text and list choices. SetUp has to run before the capsule builders because they hand out the
 * host, and the host only gets its cache there. Each builder starts from the one before it: Draw,
 * then Key, then Typed or Choice. Choice rewrites the fixture's single item cell and capsule, so
 * only the latest choice's context is valid.
 */
#include "CodecTestFixture.h"

#include "cells/ICellPopups.h"

namespace {

// Each list opens with a '#Name' line and closes with a lone '#', and each item's bracketed Flex
// value is what a choice stores. The tests pick lists by these names and expect these values, so
// editing a header or a bracketed number changes their outcomes.
const char* const kLines[] = {
    "#GI_AppInd_TimerOff",
    "Off",
    // The words of a number outside the range or typed without digits.
    "#GI_Sheet_Typed_Range",
    "%s takes %s to %s: \"%s\" was stored as %s.",
    "%s takes %s to %s in steps of %s: \"%s\" was stored as %s.",
    "#GI_Sheet_Typed_Letters",
    "%s takes a number from %s to %s: \"%s\" holds no digits, so it stays %s.",
    "%s takes a number from %s to %s in steps of %s: \"%s\" holds no digits, so it stays %s.",
    "#GI_Sheet_Sel_Misc_OnOff_Cells",
    "{(%Flex0[0])}Off",
    "{(%Flex0[1])}On",
    "#",
    // Two columns: the list's order runs down the first column, then the second.
    "#GI_Sheet_Sel_Columns_Cells",
    "{(%Flex0[10])}Ten|{(%Flex0[5])}Five",
    "{(%Flex0[30])}Thirty|{(%Flex0[40]:Forty)}40 x",
    "{(%Flex0[20])}Twenty",
    "#",
    "#GI_Sheet_Sel_Empty_Cells",
    "#",
    "#GI_Sheet_Sel_UserSetEnable_Cells",
    "{(%Flex0[0])}Fixed",
    "{(%Flex0[1])}User",
    "#",
    // Numbered names for typed matching, in entry order.
    "#GI_Sheet_Sel_Numbers_Cells",
    "{(%Flex0[0])}Off",
    "{(%Flex0[1])}1 (Alpha)",
    "{(%Flex0[2])}2 (Bravo)",
    "{(%Flex0[3])}5 (Charlie)",
    "{(%Flex0[4])}10",
    "{(%Flex0[5])}Bravo",
    "#",
    // A: off, repeater, and the number item last (L = 1); B: the numbers 1..8 (H = 8).
    "#GI_Sheet_Sel_Rpt_1st_Cells",
    "{(%Flex0[0])}Off",
    "{(%Flex0[255])}Rpt",
    "{(%Flex0[1])}Code",
    "#",
    "#GI_Sheet_Sel_Rpt_2nd_Cells",
    "{(%Flex1[1])}1",
    "{(%Flex1[2])}2",
    "{(%Flex1[3])}3",
    "{(%Flex1[4])}4",
    "{(%Flex1[5])}5",
    "{(%Flex1[6])}6",
    "{(%Flex1[7])}7",
    "{(%Flex1[8])}8",
    "#",
    "#GI_Sheet_Sel_Mch_Atr_Cells",
    "{(%Flex0[1])}Priority 1",
    "{(%Flex0[2])}Priority 2",
    "{(%Flex0[3])}Special",
    "{(%Flex0[4])}Not special",
    "{(%Flex0[5])}Bank",
    "#",
    "#End_Of_Ovl",
    nullptr,
};

}  // namespace

// SetUp reads the lines through this virtual call, so a subclass's override replaces the whole
// overlay.
const char* const* CodecTest::Lines() const
{
    return kLines;
}

void CodecTest::SetUp()
{
    // The texts must hold their lines before the cache is built over them, and the host can only
    // take the cache once it exists.
    m_texts.UseLines(Lines());
    m_cache = std::make_unique<cmcFCache>(&m_texts);
    m_host.cache = m_cache.get();
    m_host.popups = &m_popups;
    // Gives a non-null grid address from an int member. The fixture only copies this address into
    // owner and grid.
    m_grid = reinterpret_cast<cuiGrid*>(&m_gridTag);
}

// Only cell and host are set and the grid stays null, so codecs treat the capsule as drawing and
// ignore any key in it.
cmcCellCapsule CodecTest::Draw()
{
    cmcCellCapsule c;
    c.cell = &m_cell;
    c.host = &m_host;
    return c;
}

cmcCellCapsule CodecTest::Key(int32_t key)
{
    // Adds the grid and owner; this is what lets a codec act on the key.
    cmcCellCapsule c = Draw();
    c.owner = m_grid;
    c.grid = m_grid;
    c.key = key;
    return c;
}

cmcCellCapsule CodecTest::Typed(const std::string& text)
{
    // Key 0, so the typed text, not a key, decides what the codec does.
    cmcCellCapsule c = Key(0);
    c.inputMode = cmcCellCapsule::kInputText;
    c.inputText = text;
    return c;
}

cmcCellCapsule CodecTest::Choice(int32_t listId, int32_t value, const std::string& text)
{
    m_itemCell.id = listId;
    m_itemCell.index = value;
    m_item.Reset();
    m_item.cell = &m_itemCell;
    // Enter stays set as in the window's copy, so a codec must look at the context before the key
    // or it would open the editor again.
    cmcCellCapsule c = Key(cmcCellCapsule::kKeyEnter);
    c.context = &m_item;
    c.inputMode = cmcCellCapsule::kInputChoice;
    c.inputText = text;
    return c;
}
