// Every help topic of a cell that offers a list of choices names those choices, as the list
// has them (a topic that says "high or low" for a list of four levels misleads).

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cells/ICellPopups.h"
#include "cells/cmcCellIds.h"
#include "exchange/indSettingsText.h"
#include "model/indDocument.h"
#include "overlay/cmcGTex.h"
#include "overlay/cmcHelpGTex.h"
#include "overlay/cmcHelpMap.h"
#include "platform/TextUtil.h"
#include "rules/RulesFixture.h"
#include "rules/indChannelRules.h"

namespace {

const std::string kDir = std::string(QV_BIN_DIR) + "/";

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The texts of a choice list's items.
std::vector<std::string> Choices(cmcGTex& texts, const std::string& list)
{
    std::vector<std::string> out;
    for (const std::string& line : txt::Split(texts.GetLines(list + "_Cells"), '\n')) {
        const size_t close = line.rfind('}');
        const std::string item =
            txt::Trim(close == std::string::npos ? line : line.substr(close + 1));
        if (!item.empty())
            out.push_back(item);
    }
    return out;
}

TEST(ChoiceHelp, TheChannelTopicsNameTheirListsChoices)
{
    cmcGTex texts;
    texts.Open(kDir + "TM5150QE.OVL");
    cmcHelpGTex help;
    help.Open(kDir + "TM5150QH.OVL");
    cmcHelpMap map;
    ASSERT_TRUE(map.Load(kDir + "help/en/" + cmcHelpMap::kFileName));
    // The choice cells of the channel sheets and their lists.
    const struct {
        const char* id;
        const char* list;
    } cells[] = {
        {"CL_Mch_RfPo", "GI_Sheet_Sel_Mch_RfPwr"},
        {"CL_Mch_Nar", "GI_Sheet_Sel_Mch_Nar"},
        {"CL_Mch_TxInh", "GI_Sheet_Sel_Mch_CH_TxInh"},
        {"CL_Mch_Tot", indChannelRules::kOnOff},
    };
    std::vector<std::pair<std::string, std::string>> table;
    for (int n = 0;; ++n) {
        const std::string line = help.GetLine(cmcHelpGTex::kTopicTable, n);
        if (line == "#" || line.empty())
            break;
        table.emplace_back(txt::Field(line, '\t', 0).value_or(""),
                           txt::Field(line, '\t', 1).value_or(""));
    }
    for (const auto& c : cells) {
        std::string topic;
        for (const auto& [id, t] : table)
            if (id == c.id)
                topic = t;
        ASSERT_FALSE(topic.empty()) << c.id;
        const std::string target = map.PageOf(help.ContextOf(topic));
        const size_t hash = target.find('#');
        ASSERT_NE(hash, std::string::npos) << c.id;
        const std::string page = Slurp(kDir + "help/en/" + target.substr(0, hash));
        const size_t at = page.find("id=\"" + target.substr(hash + 1) + "\"");
        ASSERT_NE(at, std::string::npos) << target;
        const std::string text = Lower(page.substr(at, page.find("</div>", at) - at));
        for (const std::string& choice : Choices(texts, c.list))
            EXPECT_NE(text.find(Lower(choice)), std::string::npos)
                << c.id << ": the help does not name the choice \"" << choice << "\": " << text;
    }
}

// The list a cell opens, as its codec names it to the popup windows.
class ListRecorder : public ICellPopups {
public:
    std::string list;
    void OpenChoiceList(const cmcCellCapsule&, int32_t, int32_t, cmcGTex*,
                        const std::string& name) override
    {
        list = name;
    }
    void OpenModelChoiceList(const cmcCellCapsule&, int32_t, int32_t, cmcGTex*,
                             const std::string& name, const std::string&) override
    {
        list = name;
    }
    void OpenFlagBits(const cmcCellCapsule&, cmcGTex*, uint32_t, int, int, int, int,
                      const std::string&) override
    {
    }
    void OpenSegmentText(const cmcCellCapsule&, cmcGTex*, const std::string&, bool, int,
                         const uint8_t*) override
    {
    }
    void OpenCharEditor(const cmcCellCapsule&, int, uint16_t) override {}
};

class ChoiceTopics : public RulesTest {
protected:
    ListRecorder recorder;
};

// Every setting of every sheet, of every model type, whose cell opens a list of choices and
// that has a help topic of its own: the topic names each choice of the list the cell opens.
// Lists of more than a dozen items (tones, codes, channels, numbers) are described, not
// enumerated, and are left out.
TEST_F(ChoiceTopics, EverySettingsTopicNamesTheChoicesOfItsList)
{
    constexpr size_t kMostNamed = 12;
    host->popups = &recorder;
    cmcHelpGTex help;
    help.Open(kDir + "TM5150QH.OVL");
    cmcHelpMap map;
    ASSERT_TRUE(map.Load(kDir + "help/en/" + cmcHelpMap::kFileName));
    std::map<std::string, std::string> topicOf;
    for (int n = 0;; ++n) {
        const std::string line = help.GetLine(cmcHelpGTex::kTopicTable, n);
        if (line == "#" || line.empty())
            break;
        topicOf.emplace(txt::Field(line, '\t', 0).value_or(""),
                        txt::Field(line, '\t', 1).value_or(""));
    }
    std::set<std::pair<std::string, std::string>> checked;  // (identifier, list)
    for (int type = 0; type < 4; ++type) {
        indDocument doc;
        doc.SetProgramDir(kDir);
        doc.Start(type);
        host->modelType = type;
        host->work.Assign(doc.Work());
        host->reference.Assign(doc.Reference());
        host->cloneInfo.assign(doc.CloneInfo().begin(), doc.CloneInfo().end());
        indSettingsText settings(*host, texts);
        for (const indSettingsText::Setting& s : settings.Settings()) {
            const std::string id = IdName(s.cell.id);
            const auto topic = topicOf.find(id);
            if (topic == topicOf.end())
                continue;
            const std::string target = map.PageOf(help.ContextOf(topic->second));
            const size_t hash = target.find('#');
            if (hash == std::string::npos || target.substr(hash + 1) == "summary")
                continue;  // the sheet's summary, not a topic of the setting's own
            // Enter opens the cell's list, on a copy of the image.
            cmcEeprom kept;
            kept.Assign(host->work);
            recorder.list.clear();
            cmcCellObj cell = s.cell;
            cmcCellCapsule c =
                Request(cell.category, cell.id, cell.index, cmcCellCapsule::kKeyEnter);
            if (s.channel)
                c.bank = 0;
            Run(c);
            host->work.Assign(kept);
            const std::vector<std::string> choices =
                recorder.list.empty() ? std::vector<std::string>() : Choices(texts, recorder.list);
            if (choices.empty() || choices.size() > kMostNamed ||
                !checked.insert({id, recorder.list}).second)
                continue;
            const std::string page = Slurp(kDir + "help/en/" + target.substr(0, hash));
            const size_t at = page.find("id=\"" + target.substr(hash + 1) + "\"");
            ASSERT_NE(at, std::string::npos) << target;
            const std::string text = Lower(page.substr(at, page.find("</div>", at) - at));
            for (const std::string& choice : choices)
                EXPECT_NE(text.find(Lower(choice)), std::string::npos)
                    << id << " (" << s.key << ", list " << recorder.list
                    << "): the help does not name the choice \"" << choice << "\"";
        }
    }
    EXPECT_GT(checked.size(), 20u);
}

}  // namespace
