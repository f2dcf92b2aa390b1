// The write's one question: the change list as a dealer reads it, with channels counted as
// channels, a channel coming into or leaving use as one row, and no blank or
// placeholder-looking value.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overlay/cmcGTex.h"
#include "shell/indCloneWrite.h"
#include "support/ScopedGlobal.h"

namespace {

// Builds one difference row: a channel row goes on the memory-channel sheet as "No. " plus index+1
// (index 4 gives "No. 5"), and a setting row goes on the common sheet. valueA is the radio's text
// and valueB the text to be written.
indCompare::Difference Row(bool channel, int index, const char* column, const char* a,
                           const char* b)
{
    indCompare::Difference d;
    d.sheet = channel ? "Memory Channels" : "Common";
    d.row = channel ? "No. " + std::to_string(index + 1) : "Clone Comment 1";
    d.column = column;
    d.valueA = a;
    d.valueB = b;
    d.entry = channel ? "GI_Sheet_Mch_Lmr" : "GI_Sheet_Common";
    d.index = index;
    return d;
}

// The first line counts each channel once, however many of its columns change. The two columns of
// channel 0 count as one channel, while settings are counted row by row.
TEST(WriteQuestion, CountsChannelsAsChannelsAndSaysWhatIsNotInUse)
{
    cmcGTex texts;
    ASSERT_TRUE(texts.Open(std::string(QV_BIN_DIR) + "/TM5150QE.OVL"));
    qvtest::ScopedGlobal<cmcGTex> global(g_GTex, &texts);
    // Every question must contain this line somewhere after its first line, whatever the changes
    // are.
    const std::string ask = "\nIts present contents were read and kept first";

    struct Case {
        const char* name;
        std::vector<indCompare::Difference> rows;
        const char* question;            // the first line
        std::vector<std::string> shown;  // column | radio | written, per row
    };
    // Each shown list describes the rows left in the vector after the call. The first case passes
    // five rows and expects seven: a Channel row ahead of each new channel, with empty values
    // turned into (blank) and placeholder names into (none).
    const std::vector<Case> cases = {
        {"two new channels and a setting",
         {Row(true, 0, "Receive MHz", "", "446.006250"), Row(true, 0, "Name", "", "DEPOT"),
          Row(true, 1, "Receive MHz", "", "446.018750"), Row(true, 1, "Name", "", "____"),
          Row(false, 0, "Value", "", "Depot")},
         "2 channels and 1 setting will change on the radio.",
         // A channel coming into use lists the values it brings, not only that it does.
         {"Channel|not in use|in use", "Receive MHz|(blank)|446.006250", "Name|(blank)|DEPOT",
          "Channel|not in use|in use", "Receive MHz|(blank)|446.018750", "Name|(blank)|(none)",
          "Value|(blank)|Depot"}},
        {"a channel leaving use",
         {Row(true, 4, "Receive MHz", "446.006250", ""), Row(true, 4, "Name", "----", "")},
         "1 channel will change on the radio.",
         {"Channel|in use|not in use", "Receive MHz|446.006250|(blank)", "Name|(none)|(blank)"}},
        {"a changed channel keeps its rows",
         {Row(true, 2, "Receive MHz", "446.006250", "446.093750"),
          Row(true, 2, "Name", "____", "DEPOT")},
         "1 channel will change on the radio.",
         {"Receive MHz|446.006250|446.093750", "Name|(none)|DEPOT"}},
        {"settings only",
         {Row(false, 0, "Value", "A", "B"), Row(false, 0, "Value", "C", "D")},
         "2 settings will change on the radio.",
         {"Value|A|B", "Value|C|D"}},
    };
    // Case is copied on purpose, so the rows that ChangeQuestion rewrites are a fresh copy on
    // every pass while cases stays const.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = indCloneWrite::ChangeQuestion(c.rows);
        EXPECT_EQ(text.substr(0, text.find('\n')), c.question);
        EXPECT_NE(text.find(ask), std::string::npos) << text;
        // Rebuilt from c.rows after the call, so this compares what the dialog would list, not
        // what was passed in.
        std::vector<std::string> shown;
        for (const indCompare::Difference& d : c.rows)
            shown.push_back(d.column + "|" + d.valueA + "|" + d.valueB);
        EXPECT_EQ(shown, c.shown);
    }
    std::vector<indCompare::Difference> none;
    // An empty list still yields a question; rfind at position 0 checks only its opening words.
    EXPECT_EQ(indCloneWrite::ChangeQuestion(none).rfind("Nothing on the radio will change", 0), 0u);
}

}  // namespace
