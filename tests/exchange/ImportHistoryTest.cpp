// Every import is one step of the edit history, undone and redone like a paste: an edit,
// then an import over the same channel; Undo takes back the import exactly, Undo again the
// edit, Redo twice gives both back, byte for byte.

#include <functional>
#include <string>
#include <vector>

#include "exchange/indChannelCsv.h"
#include "exchange/indCommonCsv.h"
#include "exchange/indSettingsText.h"
#include "model/indDocument.h"
#include "rules/RulesFixture.h"

namespace {

std::vector<uint8_t> Bytes(const cmcEeprom& image)
{
    return std::vector<uint8_t>(image.Data(), image.Data() + image.size());
}

class ImportHistory : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        indDocument doc;
        doc.SetProgramDir(std::string(QV_BIN_DIR) + "/");
        doc.Start(0);
        host->modelType = 0;
        host->work.Assign(doc.Work());
        host->reference.Assign(doc.Reference());
    }
    // Types a value into a setting's cell as the sheet does: one step of the history.
    void Edit(const std::string& key, const std::string& value)
    {
        indSettingsText text(*host, texts);
        for (const indSettingsText::Setting& s : text.Settings())
            if (s.key == key) {
                cmcCellObj c = s.cell;
                cmcCellCapsule capsule;
                capsule.cell = &c;
                capsule.inputMode = cmcCellCapsule::kInputText;
                capsule.inputText = value;
                rules->Run(capsule, 1);
                return;
            }
        ADD_FAILURE() << "no setting " << key;
    }
};

TEST_F(ImportHistory, EachImportIsOneStepUndoneAndRedoneExactly)
{
    struct Case {
        const char* name;
        std::function<bool(indRulesHost&, cmcGTex&)> import;
    };
    const Case cases[] = {
        {"channel table",
         [](indRulesHost& h, cmcGTex& t) {
             indChannelCsv csv(h, t);
             return csv.Import("Bank,Channel,Receive MHz\r\n1,1,446.1\r\n").empty();
         }},
        {"common layout",
         [](indRulesHost& h, cmcGTex& t) {
             indCommonCsv common(h, t);
             return common.Import("Location,Frequency\r\n1,446.1\r\n").empty() &&
                    common.Changed() == 1;
         }},
        {"settings text",
         [](indRulesHost& h, cmcGTex& t) {
             indSettingsText text(h, t);
             return text
                 .Import(
                     "Memory Channels / No. 1 / Receive MHz = 446.1\n"
                     "Radio / Clone Comment 1 / Value = SOUTH\n")
                 .empty();
         }},
    };
    cmcEeprom start;
    start.Assign(host->work);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->work.Assign(start);
        host->undo.Clear();
        Edit("Memory Channels / No. 1 / Receive MHz", "446.05");
        const std::vector<uint8_t> edited = Bytes(host->work);
        ASSERT_NE(edited, Bytes(start));
        ASSERT_EQ(host->undo.Steps(), 1u);
        ASSERT_TRUE(c.import(*host, texts));
        const std::vector<uint8_t> imported = Bytes(host->work);
        ASSERT_NE(imported, edited);
        // The import is one step, named for the edit menu.
        EXPECT_EQ(host->undo.Steps(), 2u);
        EXPECT_EQ(host->undo.UndoDescription().rfind("Import ", 0), 0u)
            << host->undo.UndoDescription();

        ASSERT_TRUE(host->undo.Undo(host->work.Data(), host->work.size()));
        EXPECT_EQ(Bytes(host->work), edited);
        ASSERT_TRUE(host->undo.Undo(host->work.Data(), host->work.size()));
        EXPECT_EQ(Bytes(host->work), Bytes(start));
        ASSERT_TRUE(host->undo.Redo(host->work.Data(), host->work.size()));
        EXPECT_EQ(Bytes(host->work), edited);
        ASSERT_TRUE(host->undo.Redo(host->work.Data(), host->work.size()));
        EXPECT_EQ(Bytes(host->work), imported);
    }
}

// An import that takes nothing records no step: the edit before it stays the one to undo.
TEST_F(ImportHistory, AnImportThatTakesNothingRecordsNoStep)
{
    Edit("Radio / Clone Comment 1 / Value", "NORTH");
    ASSERT_EQ(host->undo.Steps(), 1u);
    indChannelCsv csv(*host, texts);
    EXPECT_FALSE(csv.Import("Bank,Channel,Receive MHz\r\n1,1,999\r\n").empty());
    indCommonCsv common(*host, texts);
    common.Import("Location,Frequency\r\n1,99.5\r\n");
    EXPECT_EQ(common.Changed(), 0);
    indSettingsText text(*host, texts);
    EXPECT_TRUE(text.Import("Radio / Clone Comment 1 / Value = NORTH\n").empty());
    EXPECT_EQ(host->undo.Steps(), 1u);
}

}  // namespace
