#include "model/datCh.h"
#include "rules/RulesFixture.h"
#include "rules/indCheckList.h"

namespace {

// A channel of the digital-signalling model whose MSK settings conflict: the bank's check
// finds an error and a warning, and each is located at its channel and setting on the bank
// sheet, errors listed first.
TEST_F(RulesTest, CheckListLocatesTheMarkedCells)
{
    InitialImage(2);
    Banks({2});
    UseChannel(0);
    UseChannel(1);
    const auto checks = indCheckList::Checks(texts, "PmrD");
    ASSERT_EQ(checks.size(), 6u + 8u);
    EXPECT_EQ(checks.back().bank, 7);
    EXPECT_TRUE(indCheckList::Run(*rules, texts, checks).empty()) << "a clean image";

    datCh ch(host->work);
    ch.Load(3, 1);
    ch.mskSig = 1;
    ch.moni = 0;  // a warning
    ch.sel = 2;   // an error
    ch.call = 0;
    ch.ptt = 0;
    ch.chMute = 1;
    ch.Save();
    const auto found = indCheckList::Run(*rules, texts, checks);
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(found.front().error);
    bool sel = false;
    for (const auto& f : found) {
        EXPECT_EQ(f.where.entry, "[St_ChBank]GI_Sheet_Mch_PmrD,Bank 0");
        EXPECT_EQ(f.where.index, 1) << "the second channel";
        EXPECT_EQ(f.where.row, "No. 2");
        EXPECT_FALSE(f.where.column.empty());
        if (f.error && f.where.id == CL_Mch_Sel_Pmr)
            sel = true;
    }
    EXPECT_TRUE(sel);
    // A check that finds something the sheet does not lay out names the sheet alone.
    const auto sheetOnly =
        indCheckList::Locate(*rules, texts, "GI_Sheet_SetMode", -1, cmcCellCapsule::kFlagError);
    ASSERT_EQ(sheetOnly.size(), 1u);
    EXPECT_EQ(sheetOnly[0].entry, "GI_Sheet_SetMode");
    EXPECT_EQ(sheetOnly[0].id, 0);
    EXPECT_FALSE(sheetOnly[0].sheet.empty());
}

// A setting that holds a value its list does not have (as a file or a radio may) is an
// error the checks name at its sheet and row, so that a write waits until it is chosen.
TEST_F(RulesTest, ASettingOutsideItsListIsNamedByTheChecks)
{
    InitialImage(0);
    const auto checks = indCheckList::Checks(texts, "Lmr");
    EXPECT_TRUE(indCheckList::Run(*rules, texts, checks).empty()) << "a radio as it is made";
    cmcCellObj beep;
    beep.category = CT_Null;
    beep.id = CL_SetM_BeepLev;
    host->work.SetByte(0x0130, 0x0F);
    ASSERT_EQ(rules->EvaluateText(beep, 0), "error");
    bool named = false;
    for (const auto& f : indCheckList::Run(*rules, texts, checks))
        named = named || (f.error && f.where.id == CL_SetM_BeepLev &&
                          f.where.entry == "GI_Sheet_SetMode" && f.where.valueA == "error");
    EXPECT_TRUE(named);
    EXPECT_EQ(rules->EvaluateFlags(CT_Null, CL_SetM_BeepLev, 0), cmcCellCapsule::kFlagError);
}

// A warning on the channel of bank 0 and an error on the last channel of bank 1: the error
// leads the list, and each finding shows its row number and value as its own bank sheet
// shows them, whatever bank it is in.
TEST_F(RulesTest, CheckListShowsFindingsOfEveryBankAsTheirSheetShowsThem)
{
    InitialImage(2);
    Banks({1, 2});
    for (int i = 0; i < 3; ++i)
        UseChannel(i);
    datCh ch(host->work);
    const struct {
        int channel, moni, sel;
    } msk[] = {{0, 0, 1}, {2, 6, 2}};  // a warning, then an error
    for (const auto& m : msk) {
        ch.Load(3, m.channel);
        ch.mskSig = 1;
        ch.moni = m.moni;
        ch.sel = m.sel;
        ch.call = 0;
        ch.ptt = 0;
        ch.chMute = 1;
        ch.Save();
    }
    const auto found = indCheckList::Run(*rules, texts, indCheckList::Checks(texts, "PmrD"));
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(found.front().error) << "errors first, wherever they are";
    int errors = 0, warnings = 0;
    for (const auto& f : found) {
        const int bank = f.where.index == 0 ? 0 : 1;
        SCOPED_TRACE(f.where.entry + " " + f.where.row + " " + f.where.column);
        EXPECT_EQ(f.where.entry, "[St_ChBank]GI_Sheet_Mch_PmrD,Bank " + std::to_string(bank));
        EXPECT_EQ(f.where.index, bank == 0 ? 0 : 2);
        host->answerBank = bank;
        cmcCellCapsule shown = Request(f.where.category, f.where.id, f.where.index);
        Run(shown, 0);
        EXPECT_FALSE(shown.text.empty());
        EXPECT_EQ(f.where.valueA, shown.text);
        cmcCellCapsule number = Request(CT_Mch, CL_Mch_No_Pmr, f.where.index);
        Run(number, 0);
        EXPECT_FALSE(number.text.empty());
        EXPECT_EQ(f.where.row, "No. " + number.text);
        (f.error ? errors : warnings) += 1;
    }
    EXPECT_GT(errors, 0);
    EXPECT_GT(warnings, 0);
}

}  // namespace
