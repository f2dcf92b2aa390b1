// The fixture of the memory map tests: the generic rules over a bare image with the shipped
// overlay's lists, and the ways a dealer reaches a cell (drawn, keys, typed text, a choice).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cells/FlagBitsCodec.h"
#include "cells/cmcCellIds.h"
#include "cells/cmcCellObj.h"
#include "cells/cmcFCache.h"
#include "clonefile/cmcClnFile.h"
#include "common/EventIds.h"
#include "common/cmcEeprom.h"
#include "common/cmcEvMan.h"
#include "model/datCh.h"
#include "model/datClipCh.h"
#include "model/indBlockMap.h"
#include "overlay/cmcGTex.h"
#include "rules/indGenericRules.h"
#include "rules/indMemMapStorage.h"
#include "rules/indMemMapTable.h"
#include "rules/indRuleRequest.h"
#include "rules/indRulesHost.h"
#include "support/CellPopupsRecorder.h"
#include "support/ScopedGlobal.h"

namespace memmaptest {

// Both images of the host are sized to this many bytes.
constexpr int32_t kSize = 0x1D00;

// A host with fixed answers; SetUp must set cache and popups before any request, because Cache()
// dereferences the pointer.
class Host : public indRulesHost {
public:
    Host()
    {
        work.SetSize(kSize);
        ref.SetSize(kSize);
    }
    cmcEeprom& WorkImage() override { return work; }
    cmcEeprom& ReferenceImage() override { return ref; }
    int ModelType() const override { return model; }
    bool MakerMode() const override { return maker; }
    bool ExtendedMode() const override { return false; }
    bool FactoryMode() const override { return false; }
    cmcFCache& Cache() override { return *cache; }
    ICellPopups* Popups() override { return popups; }
    datClipCh* Clipboard() override { return &clip; }
    void StartWarningRecheck() override {}
    void CheckModified() override {}
    // Packing runs the block map packer over the working image.
    void PackWorkImage() override { indBlockMap::Pack(work); }
    int HelpContextOf(int32_t) override { return 0; }
    void ShowHelp(int) override {}
    bool RunCommand(int32_t, int32_t) override { return false; }

    cmcEeprom work;
    cmcEeprom ref;
    datClipCh clip;
    cmcFCache* cache = nullptr;
    ICellPopups* popups = nullptr;
    int model = 0;
    // Maker mode is on unless a test turns it off.
    bool maker = true;
};

class MemMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The overlay is read from the build's binary directory; the assertion ends the test if
        // the list key the tests rely on is missing.
        m_texts.Open(std::string(QV_BIN_DIR) + "/TM5150QE.OVL");
        ASSERT_TRUE(m_texts.HasKey("GI_Sheet_Sel_Misc_OnOff_Cells"));
        // The unique_ptr keeps the cache alive for the whole test while the host holds only its
        // raw pointer.
        m_cache = std::make_unique<cmcFCache>(&m_texts);
        m_host.cache = m_cache.get();
        m_host.popups = &m_popups;
        // The address of a plain int gives requests a distinct non-null grid pointer without
        // building a grid.
        m_grid = reinterpret_cast<cuiGrid*>(&m_gridTag);
    }

    uint8_t* Img() { return m_host.work.Data(); }
    void SetEacc(bool on)
    {
        // Sets or clears bit 0x10 of byte 0x000B and keeps the byte's other bits.
        Img()[0x000B] = static_cast<uint8_t>(on ? (Img()[0x000B] | 0x10) : (Img()[0x000B] & ~0x10));
    }

    // Runs the generic rules on a capsule for (id, index); the capsule's answer.
    cmcCellCapsule Run(int32_t id, int32_t index, cmcCellCapsule c, bool* handled = nullptr)
    {
        m_cell.id = id;
        m_cell.index = index;
        c.cell = &m_cell;
        // The request's mode is 1 when the capsule carries a grid (keys, typed text, choices) and
        // 0 for a draw.
        indRuleRequest r(c, c.grid ? 1 : 0, m_host);
        r.id = id;
        r.index = index;
        const bool h = indGenericRules::Handle(r);
        if (handled)
            *handled = h;
        // The capsule comes back as the rules left it, so callers read its text, note and
        // selection.
        return c;
    }
    cmcCellCapsule Draw(int32_t id, int32_t index = 0) { return Run(id, index, cmcCellCapsule{}); }
    cmcCellCapsule Key(int32_t id, int32_t index, int32_t key)
    {
        cmcCellCapsule c;
        c.grid = c.owner = m_grid;
        c.key = key;
        return Run(id, index, c);
    }
    cmcCellCapsule Typed(int32_t id, int32_t index, const std::string& text)
    {
        cmcCellCapsule c;
        c.grid = c.owner = m_grid;
        c.inputMode = cmcCellCapsule::kInputText;
        c.inputText = text;
        return Run(id, index, c);
    }
    // The chosen item is a Flex0 cell whose index is the chosen value; it reaches the rules as the
    // capsule's context, with Enter and choice input.
    cmcCellCapsule Chosen(int32_t id, int32_t index, int32_t value)
    {
        m_itemCell.id = Flex0;
        m_itemCell.index = value;
        // Resetting clears what the previous choice left in the shared item capsule.
        m_item.Reset();
        m_item.cell = &m_itemCell;
        cmcCellCapsule c;
        c.grid = c.owner = m_grid;
        c.key = cmcCellCapsule::kKeyEnter;
        c.context = &m_item;
        c.inputMode = cmcCellCapsule::kInputChoice;
        return Run(id, index, c);
    }

    cmcGTex m_texts;
    std::unique_ptr<cmcFCache> m_cache;
    CellPopupsRecorder m_popups;
    // Points g_GTex at m_texts; because it is declared after m_texts, the texts are constructed
    // first.
    qvtest::ScopedGlobal<cmcGTex> m_textsGlobal{g_GTex, &m_texts};
    Host m_host;
    cmcCellObj m_cell;
    cmcCellObj m_itemCell;
    cmcCellCapsule m_item;
    int m_gridTag = 0;
    cuiGrid* m_grid = nullptr;
};

}  // namespace memmaptest
