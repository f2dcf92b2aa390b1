// Every outcome of every job comes from the one result type: its exit status, its words in
// the overlay, and its row in the README's table of exit statuses.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "common/cmcResult.h"
#include "link/cmcCloneDrv.h"
#include "link/indCloneMan.h"
#include "overlay/cmcGTex.h"
#include "support/ScopedGlobal.h"

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class JobOutcomes : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(texts.Open(std::string(QV_BIN_DIR) + "/TM5150QE.OVL")); }
    cmcGTex texts;
    qvtest::ScopedGlobal<cmcGTex> global{g_GTex, &texts};
};

TEST_F(JobOutcomes, EachResultHasOneExitStatusItsWordsAndItsReadmeRow)
{
    const std::string readme = ReadFile(std::string(QV_SOURCE_DIR) + "/README.md");
    ASSERT_FALSE(readme.empty());
    std::set<int> statuses;
    std::set<std::string> keys;
    for (const cmcResult r : kAllResults) {
        const int value = static_cast<int>(r);
        SCOPED_TRACE(value);
        const int status = cmcExitCode(r);
        // The exit status is the value itself; a stopped or unstarted job exits 1.
        EXPECT_EQ(status, value < 0 ? 1 : value);
        if (value >= 0) {
            EXPECT_TRUE(statuses.insert(status).second) << "two results share exit " << status;
        }
        // One overlay key a result, named after it, and present: a key asked for and missing
        // ends the program.
        const std::string key = cmcResultKey(r);
        ASSERT_EQ(key.rfind("GI_Mess_Result_", 0), 0u) << key;
        EXPECT_TRUE(keys.insert(key).second) << key;
        ASSERT_TRUE(texts.HasKey(key)) << key;
        EXPECT_FALSE(texts.GetLine(key, 0).empty()) << key;
        // The README's table names every exit status.
        EXPECT_NE(readme.find("\n| " + std::to_string(status) + " | "), std::string::npos)
            << "README lacks exit " << status;
    }
    // The clone file's own codes are 30 on; the fixed values the table formats rely on.
    EXPECT_EQ(cmcFileResult(0), cmcResult::Ok);
    EXPECT_EQ(cmcFileResult(6), cmcResult::FileFormat);
    EXPECT_EQ(cmcFileResult(9), cmcResult::FileNewer);
    EXPECT_EQ(static_cast<int>(cmcResult::TableFile), 21);
    EXPECT_EQ(static_cast<int>(cmcResult::TableRefused), 22);
    EXPECT_EQ(static_cast<int>(cmcResult::TablePartial), 23);
    EXPECT_EQ(static_cast<int>(cmcResult::ChecksRefused), 24);
    // The link's own codes are the result type's.
    EXPECT_EQ(cmcResultOf(indCloneMan::ResWrongPassword), cmcResult::Password);
    EXPECT_EQ(cmcResultOf(cmcCloneDrv::ResRefused), cmcResult::Refused);
    EXPECT_EQ(cmcResultOf(cmcCloneDrv::ResTimeout), cmcResult::Timeout);
}

// The window's message of every link outcome: a head line in words, for a read and a write,
// and a refused write says that nothing was written.
TEST_F(JobOutcomes, EveryLinkOutcomeHasTheWindowsWords)
{
    for (const cmcResult r : kAllResults) {
        const int value = static_cast<int>(r);
        if (value < 2 || value > static_cast<int>(cmcResult::VerifyFailed) ||
            r == cmcResult::VerifyFailed)
            continue;
        SCOPED_TRACE(value);
        for (int op : {int(cmcCloneDrv::OpRead), int(cmcCloneDrv::OpWrite)}) {
            const std::string text = indCloneMan::MessageFor(value, op, 3, {});
            EXPECT_FALSE(text.empty());
            const bool refused = r == cmcResult::Refused || r == cmcResult::Password;
            EXPECT_EQ(
                text.find(texts.GetLine("GI_Mess_CloneErr_NothingWritten", 0)) != std::string::npos,
                op == cmcCloneDrv::OpWrite && refused)
                << text;
        }
    }
    const std::string dropped = indCloneMan::DroppedMessage(cmcCloneDrv::OpWrite);
    EXPECT_EQ(dropped.rfind(texts.GetLine("GI_Mess_CloneErr_Dropped", 0), 0), 0u);
    EXPECT_NE(dropped.find("clone mode"), std::string::npos);
    // Every line the fleet's words reach.
    EXPECT_FALSE(texts.GetLine("GI_Mess_Fleet_Confirm", 3).empty());
    EXPECT_FALSE(texts.GetLine("GI_Fleet_Backup", 3).empty());
}

}  // namespace
