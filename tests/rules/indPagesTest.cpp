// The navigation tree's flags as the overlays ship them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "overlay/cmcGTex.h"
#include "rules/indKept.h"
#include "rules/indPages.h"
#include "support/ScopedGlobal.h"

namespace {

// A page a dealer is offered shows something the clone file or the radio keeps: a page of
// settings nothing keeps is flagged as the maker's in the tree, so that the tree, the
// settings text and the compare leave it out from its flags alone (the start does not read
// every sheet to find out). Every language's tree, every model type and access.
TEST(TreeFlags, EveryPageADealerIsOfferedShowsSomethingKept)
{
    for (const char* overlay : {"TM5150QE.OVL", "TM5150QJ.OVL"}) {
        cmcGTex texts;
        texts.Open(std::string(QV_BIN_DIR) + "/" + overlay);
        ASSERT_TRUE(texts.HasKey("GI_Tree_Main_Body")) << overlay;
        qvtest::ScopedGlobal<cmcGTex> global{g_GTex};
        global.Set(&texts);
        for (int type = 0; type < 4; ++type)
            for (const bool extended : {false, true}) {
                const indPageState dealer{type, false, extended, false};
                const auto pages = indPages::Sheets(texts, dealer);
                EXPECT_GT(pages.size(), 10u) << overlay;
                for (const std::string& entry : pages)
                    EXPECT_TRUE(indKept::SheetShown(texts, entry, false))
                        << overlay << " model type " << type << ": " << entry;
            }
        // The maker's view offers the pages nothing keeps.
        const auto maker = indPages::Sheets(texts, indPageState{0, true, true, false});
        EXPECT_NE(std::find(maker.begin(), maker.end(), "GI_Sheet_CEdit"), maker.end());
    }
}

}  // namespace
