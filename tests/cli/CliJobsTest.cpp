// The radio jobs from the command line: a fleet backed up radio by radio, refusals before
// any port opens, and the outcomes the issue found untested.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "RadioSim.h"
#include "SimFile.h"
#include "SimProcess.h"
#include "jobs/indProgrammingRecord.h"
#include "model/indDocument.h"

namespace {

namespace fs = std::filesystem;
using namespace clitest;

// Four radios written as a fleet: each is read and kept as a backup named by its serial
// number before it is written, then written and read back; the backups hold what each
// radio held, and are found by serial number.
TEST_F(QuorvexCli, FourRadiosAreEachBackedUpByTheirSerialNumberThenWrittenAndVerified)
{
    const std::vector<uint8_t> start = RadioWithAChannel();
    {
        indDocument doc;
        StartDocument(doc);
        SetChannel(doc, 446093750);
        ASSERT_EQ(doc.SaveFile(dir + "fleet.clone"), 0);
    }
    std::vector<uint8_t> image;
    ASSERT_EQ(SimFile::Load(dir + "fleet.clone", image), 0);
    std::vector<std::unique_ptr<SimProcess>> radios;
    std::string ports;
    for (int i = 0; i < 4; ++i) {
        RadioSim::Config config;
        config.info.serial = "04D20C0000A" + std::to_string(i);  // 1234 12 0000160 + i
        radios.push_back(std::make_unique<SimProcess>(
            config, false, dir + "r" + std::to_string(i) + ".clone", start));
        ASSERT_TRUE(radios.back()->ok());
        ports += (i ? "," : "") + radios.back()->path();
    }
    CliRun run = Cli("--port " + ports + " write " + dir + "fleet.clone", config);
    EXPECT_EQ(run.status, 0) << run.err;
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(run.out.find("Radio " + std::to_string(i + 1) + " of 4 on " +
                               radios[static_cast<size_t>(i)]->path() +
                               ": model LMR, written, verified."),
                  std::string::npos)
            << run.out;
    EXPECT_NE(run.out.find("4 of 4 radios were written and verified."), std::string::npos);

    const std::vector<std::string> kept = Backups(dir);
    ASSERT_EQ(kept.size(), 4u) << run.out << run.err;
    for (int i = 0; i < 4; ++i) {
        const std::string serial = "123412000016" + std::to_string(i);
        EXPECT_EQ(kept[static_cast<size_t>(i)].rfind("Lmr_" + serial + "_", 0), 0u)
            << kept[static_cast<size_t>(i)];
        std::vector<uint8_t> held;
        ASSERT_EQ(
            SimFile::Load(dir + "data/Tavo/Quorvex/backups/" + kept[static_cast<size_t>(i)], held),
            0);
        EXPECT_EQ(held, start) << "the backup holds what the radio held before";
        radios[static_cast<size_t>(i)]->Stop();
        EXPECT_EQ(radios[static_cast<size_t>(i)]->Written(), image) << i;
    }

    // Each radio has its line in the record: its port, serial number, backup and outcome.
    const std::vector<indProgrammingRecord::Entry> entries =
        indProgrammingRecord(dir + "data/Tavo/Quorvex/programming-record.jsonl").Read();
    ASSERT_EQ(entries.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const std::string& port = radios[static_cast<size_t>(i)]->path();
        const auto e =
            std::find_if(entries.begin(), entries.end(),
                         [&](const indProgrammingRecord::Entry& x) { return x.port == port; });
        ASSERT_NE(e, entries.end()) << port;
        EXPECT_EQ(e->serial, "123412000016" + std::to_string(i));
        EXPECT_EQ(e->source, "fleet");
        EXPECT_EQ(e->file, dir + "fleet.clone");
        EXPECT_TRUE(e->verified);
        EXPECT_EQ(e->backup, dir + "data/Tavo/Quorvex/backups/" + kept[static_cast<size_t>(i)]);
    }

    // One radio's backups, found by its serial number.
    CliRun found = Cli("backups --serial 1234120000162", config);
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.out, dir + "data/Tavo/Quorvex/backups/" + kept[2] + "\n");
    CliRun json = Cli("--json backups", config);
    EXPECT_EQ(json.status, 0);
    for (const std::string& name : kept)
        EXPECT_NE(json.out.find(name), std::string::npos) << json.out;
}

// A file the checks refuse is refused before any port opens, for one radio and for a
// fleet: the ports named here do not exist, so opening one would end with the port's code.
TEST_F(QuorvexCli, AFileTheChecksRefuseIsRefusedBeforeAnyPortOpens)
{
    const std::string none =
        fs::copy_file(std::string(QV_BIN_DIR) + "/TM5150Q_lmr.qcl", dir + "empty.clone")
            ? dir + "empty.clone"
            : std::string();
    ASSERT_FALSE(none.empty());
    for (const std::string& ports : {dir + "no-such-device", dir + "none-1," + dir + "none-2"}) {
        SCOPED_TRACE(ports);
        CliRun run = Cli("--port " + ports + " write " + none, config);
        EXPECT_EQ(run.status, 24) << run.err;
        EXPECT_NE(run.err.find("No memory channel is in use"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("could not be opened"), std::string::npos) << run.err;
        CliRun json = Cli("--json --port " + ports + " write " + none, config);
        EXPECT_EQ(json.status, 24);
        EXPECT_NE(json.out.find("\"result\": 24"), std::string::npos) << json.out;
    }
    EXPECT_TRUE(Backups(dir).empty());
}

// A read that the radio stops in the middle of its data exits with the link's code, and
// neither the file nor a backup is written.
TEST_F(QuorvexCli, AReadThatFailsMidDataWritesNoFileAndKeepsNoBackup)
{
    RadioSim::Config dropping;
    dropping.fault = RadioSim::Fault::DropAfter;
    dropping.dropAfter = 40;
    SimProcess radio(dropping, false, dir + "radio.clone", RadioWithAChannel());
    ASSERT_TRUE(radio.ok());
    CliRun run = Cli("--port " + radio.path() + " read " + dir + "read.clone", config);
    EXPECT_EQ(run.status, 5) << run.err;
    EXPECT_NE(run.err.find("The radio answered, then stopped"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir + "read.clone"));
    EXPECT_TRUE(Backups(dir).empty());
}

// Locked radios: a fleet given no password exits with the password's code and writes
// nothing; a password of the full sixteen characters is taken and opens the radio.
TEST_F(QuorvexCli, LockedRadiosWantTheirPasswordAndSixteenCharactersAreTaken)
{
    const std::string full = "Abcdefgh12345678";
    RadioSim::Config locked;
    locked.infoByte15 = 0x08;
    locked.clonePassword = full;
    const std::vector<uint8_t> start = RadioWithAChannel();
    ASSERT_EQ(SimFile::Save(dir + "image.clone", start), 0);
    SimProcess a(locked, false, dir + "a.clone", start);
    SimProcess b(locked, false, dir + "b.clone", start);
    ASSERT_TRUE(a.ok() && b.ok());
    CliRun without =
        Cli("--port " + a.path() + "," + b.path() + " write " + dir + "image.clone", config);
    EXPECT_EQ(without.status, 19) << without.err;
    CliRun with =
        Cli("--password " + full + " --port " + a.path() + " write " + dir + "image.clone", config);
    EXPECT_EQ(with.status, 0) << with.err;
    CliRun longer = Cli("--password " + full + "9 --port " + a.path() + " info", config);
    EXPECT_EQ(longer.status, 64);
    a.Stop();
    b.Stop();
    EXPECT_EQ(a.Written(), start);
    EXPECT_TRUE(b.Written().empty());
}

// diff of two files of different model types says so and exits 2.
TEST_F(QuorvexCli, DiffOfDifferentModelTypesSaysSoAndExitsTwo)
{
    const std::string a = std::string(QV_BIN_DIR) + "/TM5150Q_lmr.qcl";
    const std::string b = std::string(QV_BIN_DIR) + "/TM5150Q_pmr.qcl";
    CliRun run = Cli("diff " + a + " " + b, config);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("are clone files of different model types"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
}

}  // namespace
