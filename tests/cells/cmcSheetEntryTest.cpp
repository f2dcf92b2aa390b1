#include <gtest/gtest.h>

#include "cells/cmcCellIds.h"
#include "cells/cmcColors.h"
#include "cells/cmcSheetEntry.h"
#include "overlay/cmcGTex.h"

namespace {

const char* const kTexts[] = {
    "#Plain_Style",
    "(FixedCols=1)(TitleString=Common Settings)(NoPrint)",
    "#Plain_BasicCell",
    "{(Color=clRed)}",
    "#Plain_Cells",
    "Setting_|Value",
    ":(LoopFrom 2)",
    "Squelch_Level:|{(%CL_Null)}",
    ":(LoopTo)",
    "#Untitled_Cells",
    "A",
    "#End_Of_Ovl",
};

TEST(SheetEntry, ReadsTheRowsTheTitleAndTheBasicCell)
{
    cmcGTex texts;
    texts.UseLines(kTexts);
    cmcSheetEntry plain(texts, "Plain");
    ASSERT_TRUE(plain.Exists());
    // The title stands anywhere among the style's groups.
    EXPECT_EQ(plain.Title(), "Common Settings");
    EXPECT_EQ(plain.Lines().size(), 4u);
    const auto rows = plain.Rows();
    ASSERT_EQ(rows.size(), 2u);  // the two directives are not rows
    ASSERT_EQ(rows[0].size(), 2u);
    EXPECT_EQ(rows[0][1].Text(), "Value");
    ASSERT_EQ(rows[1].size(), 2u);
    EXPECT_EQ(rows[1][1].id, CL_Null);
    // Every cell is completed from the basic cell.
    EXPECT_EQ(plain.Basic().color, clRed);
    EXPECT_EQ(rows[1][0].color, clRed);

    cmcSheetEntry untitled(texts, "Untitled");
    EXPECT_EQ(untitled.Title(), "Untitled");
    EXPECT_FALSE(cmcSheetEntry(texts, "Missing").Exists());
}

TEST(SheetEntry, CaptionsAsTheSheetShowsThem)
{
    const struct {
        const char* text;
        const char* caption;
    } cases[] = {
        {"Setting_", "Setting"},              // padding that widens a column
        {"Squelch_Level:", "Squelch Level"},  // the label's colon
        {"Rx\nFrequency", "Rx Frequency"},    // a two-line header on one line
        {"  ", ""},
        {"Gen 1", "Gen 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SheetCaption(c.text), c.caption) << c.text;
}

}  // namespace
