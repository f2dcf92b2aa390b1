#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TestServices.h"

namespace {
// Every test starts with fresh doubles, so no test sees another's timers or boxes.
class FreshServices : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { qvtest::ResetServices(); }
};
}  // namespace

int main(int argc, char** argv)
{
    // A death test's child runs in the folders of the run that started it.
    bool deathTestChild = false;
    for (int i = 1; i < argc; ++i)
        deathTestChild =
            deathTestChild || std::string(argv[i]).rfind("--gtest_internal_run_death_test", 0) == 0;
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshServices);
    qvtest::ResetServices();
    // Clone reads keep automatic backups in the user's data folder: the tests keep theirs in
    // a folder of this run, never among a dealer's.
    if (deathTestChild)
        return RUN_ALL_TESTS();
    // What a run writes in the temporary folder goes in a folder of the run's own, which goes
    // with it: a run leaves nothing in the shared temporary folder, not even what a death
    // test's child (which ends without its tear-down) made.
    std::error_code ec;
    const std::string scratch = ::testing::TempDir() + "qv-tmp-" + std::to_string(getpid());
    // Others may pass through it, as through the shared folder (the tests of another
    // user's access need that).
    std::filesystem::create_directories(scratch, ec);
    std::filesystem::permissions(scratch,
                                 std::filesystem::perms::owner_all |
                                     std::filesystem::perms::group_exec |
                                     std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::replace, ec);
    setenv("TMPDIR", scratch.c_str(), 1);
    setenv("TEST_TMPDIR", scratch.c_str(), 1);
    const std::string data = scratch + "/data";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    // The single-instance locks of the settings the tests open lie in a runtime folder of
    // this run.
    const std::string runtime = scratch + "/run";
    std::filesystem::create_directories(runtime, ec);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const int result = RUN_ALL_TESTS();
    std::filesystem::remove_all(scratch, ec);
    return result;
}
