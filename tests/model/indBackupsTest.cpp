#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "common/cmcEeprom.h"
#include "model/indBackups.h"

namespace fs = std::filesystem;

namespace {

TEST(indBackups, FolderFollowsTheDataHome)
{
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string kept = old ? old : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(indBackups::DefaultFolder(), "/data/home/Tavo/Quorvex/backups");
    setenv("XDG_DATA_HOME", "", 1);
    setenv("HOME", "/home/dealer", 1);
    EXPECT_EQ(indBackups::DefaultFolder(), "/home/dealer/.local/share/Tavo/Quorvex/backups");
    if (old)
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// Ten reads leave ten backups; past two hundred the oldest go, one for one.
TEST(indBackups, NewestTwoHundredAreKept)
{
    char tmpl[] = "/tmp/qv_backups_XXXXXX";
    const fs::path dir = fs::path(mkdtemp(tmpl)) / "Tavo" / "backups";
    indBackups backups(dir.string());
    cmcEeprom image;
    image.SetSize(7424);
    for (int i = 0; i < 0x780; ++i)
        image.SetByte(i, static_cast<uint8_t>(i));
    const std::time_t start = 1'800'000'000;
    for (int i = 0; i < 10; ++i)
        ASSERT_FALSE(backups.Save(image, "Lmr", "read", start + i).empty());
    EXPECT_EQ(backups.List().size(), 10u);
    // Several in the same second keep apart.
    for (int i = 10; i < 200; ++i)
        ASSERT_FALSE(backups.Save(image, "Pmr", "", start + 10 + i / 3).empty());
    const std::vector<std::string> full = backups.List();
    ASSERT_EQ(full.size(), 200u);
    backups.Save(image, "Pmr", "", start + 500);
    const std::vector<std::string> after = backups.List();
    ASSERT_EQ(after.size(), 200u);
    EXPECT_EQ(after.front(), full[1]) << "the oldest went";
    EXPECT_EQ(after.back().rfind("Pmr_", 0), 0u) << after.back();
    EXPECT_EQ(full.front().rfind("Lmr_", 0), 0u) << full.front();
    fs::remove_all(dir.parent_path().parent_path());
}

// A backup is named by model, serial number and time, and a radio's backups are found by
// its serial number; backups named by time and model only (as earlier versions kept them)
// stay in the list, in the order of their times.
TEST(indBackups, NamedAndFoundByTheRadiosSerialNumber)
{
    char tmpl[] = "/tmp/qv_backups_XXXXXX";
    const fs::path dir = fs::path(mkdtemp(tmpl));
    indBackups backups(dir.string());
    cmcEeprom image;
    image.SetSize(7424);
    const std::time_t start = 1'800'000'000;
    const auto stampOf = [](std::time_t when) {
        std::tm t{};
        localtime_r(&when, &t);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &t);
        return std::string(text);
    };
    const std::string a = backups.Save(image, "Lmr", "", start, "1234120000123");
    EXPECT_EQ(fs::path(a).filename().string(), "Lmr_1234120000123_" + stampOf(start) + ".qcl");
    // An old name, a second later than the first: listed between the new ones.
    const std::string stamp = stampOf(start + 1);
    std::ofstream(dir / (stamp + "_Pmr.qcl")) << "old";
    backups.Save(image, "Pmr", "", start + 2, "0001010000007");
    backups.Save(image, "Lmr", "", start + 3, "1234120000123");
    // A serial number that is not known leaves the name without one.
    backups.Save(image, "Lmr", "", start + 4, "  ");
    const std::vector<std::string> all = backups.List();
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[1], stamp + "_Pmr.qcl");
    EXPECT_EQ(indBackups::SerialOf(all[0]), "1234120000123");
    EXPECT_EQ(indBackups::SerialOf(all[1]), "");
    EXPECT_EQ(indBackups::SerialOf(all[4]), "");
    EXPECT_EQ(indBackups::TimeOf(all[1]), stamp);
    const std::vector<std::string> mine = backups.ListFor("1234120000123");
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0], all[0]);
    EXPECT_EQ(mine[1], all[3]);
    EXPECT_TRUE(backups.ListFor("").empty());
    EXPECT_TRUE(backups.ListFor("999").empty());
    fs::remove_all(dir);
}

TEST(indBackups, AFolderThatCannotBeMadeFailsQuietly)
{
    indBackups backups("/proc/no/such/folder");
    cmcEeprom image;
    image.SetSize(7424);
    EXPECT_TRUE(backups.Save(image, "Lmr", "", 0).empty());
}

// A folder that is there but takes no file (under /proc not even root may write): no path
// comes back, so nothing can report a backup that was never written.
TEST(indBackups, AFileThatCannotBeWrittenIsNotReportedAsSaved)
{
    indBackups backups("/proc");
    cmcEeprom image;
    image.SetSize(7424);
    EXPECT_TRUE(backups.Save(image, "Lmr", "", 1'800'000'000).empty());
    EXPECT_TRUE(backups.List().empty());
}

}  // namespace
