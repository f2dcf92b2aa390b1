// Every help topic of a cell that offers a list of choices names those choices, as the list
// has them (a topic that says "high or low" for a list of four levels misleads).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cells/cmcCellIds.h"
#include "overlay/cmcGTex.h"
#include "overlay/cmcHelpGTex.h"
#include "overlay/cmcHelpMap.h"
#include "platform/TextUtil.h"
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

}  // namespace
