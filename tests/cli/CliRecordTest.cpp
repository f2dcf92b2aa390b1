// The programming record and the restore of a radio from its backup, from the command line
// against simulated radios: every write leaves one line (hash, backup, outcome), the record
// is printed and filtered, a record that cannot be written is said without failing the
// write, and a restore brings the radio back to its backup byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "RadioSim.h"
#include "SimFile.h"
#include "SimProcess.h"
#include "common/cmcEeprom.h"
#include "common/cmcSha256.h"
#include "jobs/indProgrammingRecord.h"
#include "model/datCh.h"
#include "model/indDocument.h"

namespace {

namespace fs = std::filesystem;
using namespace clitest;

// The serial number the simulated radio tells by default, as it is shown.
const std::string kSerial = "1234120000123";

std::string RecordPath(const std::string& dir)
{
    return dir + "data/Tavo/Quorvex/programming-record.jsonl";
}

std::vector<indProgrammingRecord::Entry> Entries(const std::string& dir, int* skipped = nullptr)
{
    return indProgrammingRecord(RecordPath(dir)).Read(skipped);
}

// What a write of this clone file sends, hashed the way the record names it: the bytes of
// each range the program writes, in order, taken from what the radio holds afterwards.
std::string HashOfWrite(const std::string& file, const std::vector<uint8_t>& radio)
{
    indDocument doc;
    StartDocument(doc);
    EXPECT_EQ(doc.OpenFile(file), 0);
    cmcEeprom image;
    std::vector<int32_t> ranges;
    doc.PrepareCloneWrite(image, ranges);
    cmcSha256 hash;
    for (size_t k = 0; k + 1 < ranges.size() && ranges[k] <= ranges[k + 1]; k += 2)
        hash.Add(radio.data() + ranges[k], static_cast<size_t>(ranges[k + 1] - ranges[k] + 1));
    return hash.Hex();
}

class RecordCli : public QuorvexCli {
protected:
    // A clone file with its first channel on hz.
    std::string File(const std::string& name, uint32_t hz)
    {
        indDocument doc;
        StartDocument(doc);
        SetChannel(doc, hz);
        EXPECT_EQ(doc.SaveFile(dir + name), 0);
        return dir + name;
    }
};

// A write is recorded with the radio, the file and the hash of what it sent, the backup and
// the outcome; the record prints whole, by serial number and since a date; a restore
// without a serial number identifies the radio, writes its newest backup back (keeping a
// backup of what it held) and leaves the radio as the backup holds it, byte for byte.
TEST_F(RecordCli, AWriteIsRecordedAndTheRadioIsRestoredFromItsBackup)
{
    const std::vector<uint8_t> start = RadioWithAChannel();
    const std::string file = File("customer.clone", 446093750);
    SimProcess radio(RadioSim::Config(), false, dir + "radio.clone", start);
    ASSERT_TRUE(radio.ok());

    CliRun write = Cli("--port " + radio.path() + " write " + file, config);
    ASSERT_EQ(write.status, 0) << write.err;
    EXPECT_TRUE(write.err.empty()) << write.err;
    std::vector<indProgrammingRecord::Entry> entries = Entries(dir);
    ASSERT_EQ(entries.size(), 1u);
    const indProgrammingRecord::Entry first = entries[0];
    EXPECT_EQ(first.serial, kSerial);
    EXPECT_EQ(first.model, "LMR");
    EXPECT_FALSE(first.firmware.empty());
    EXPECT_EQ(first.port, radio.path());
    EXPECT_EQ(first.file, file);
    EXPECT_EQ(first.source, "command line");
    EXPECT_EQ(first.result, 0);
    EXPECT_TRUE(first.verified);
    EXPECT_EQ(first.words, "Written and verified.");
    ASSERT_TRUE(fs::exists(first.backup)) << first.backup;
    std::vector<uint8_t> held;
    ASSERT_EQ(SimFile::Load(first.backup, held), 0);
    EXPECT_EQ(held, start) << "the backup the record names holds what the radio held";

    // Printed whole, as JSON, and filtered.
    CliRun all = Cli("record", config);
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_NE(all.out.find(kSerial), std::string::npos) << all.out;
    EXPECT_NE(all.out.find(file), std::string::npos) << all.out;
    EXPECT_NE(all.out.find("backup " + first.backup), std::string::npos) << all.out;
    CliRun json = Cli("--json record", config);
    EXPECT_NE(json.out.find(indProgrammingRecord::ToJson(first)), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"result\": 0}"), std::string::npos) << json.out;
    struct Filter {
        std::string options;
        bool shown;
    };
    const Filter filters[] = {
        {"--serial " + kSerial, true},
        {"--serial 1234120000999", false},
        {"--since 2000-01-01", true},
        {"--since 2999-01-01", false},
        {"--since 2999-01-01T00:00:00Z", false},
    };
    for (const Filter& f : filters) {
        CliRun run = Cli(f.options + " record", config);
        EXPECT_EQ(run.status, 0) << f.options << run.err;
        EXPECT_EQ(run.out.find(kSerial) != std::string::npos, f.shown) << f.options << run.out;
    }
    CliRun badDate = Cli("--since yesterday record", config);
    EXPECT_EQ(badDate.status, 64);
    EXPECT_NE(badDate.err.find("\"yesterday\" is not a date"), std::string::npos) << badDate.err;

    // The radio goes back to what it held before.
    radio.Stop();
    const std::vector<uint8_t> written = radio.Written();
    EXPECT_EQ(first.sha256, HashOfWrite(file, written)) << "the hash is of the bytes sent";
    SimProcess again(RadioSim::Config(), false, dir + "radio2.clone", written);
    ASSERT_TRUE(again.ok());
    CliRun restore = Cli("--port " + again.path() + " restore", config);
    ASSERT_EQ(restore.status, 0) << restore.err;
    EXPECT_NE(restore.out.find("has serial number " + kSerial), std::string::npos) << restore.out;
    EXPECT_NE(restore.out.find("Restoring from " + first.backup), std::string::npos) << restore.out;
    again.Stop();
    EXPECT_EQ(again.Written(), start) << "restored byte for byte";
    entries = Entries(dir);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].source, "restore");
    EXPECT_EQ(entries[1].file, first.backup);
    EXPECT_TRUE(entries[1].verified);
    ASSERT_TRUE(fs::exists(entries[1].backup)) << "what the radio held before the restore";
    ASSERT_EQ(SimFile::Load(entries[1].backup, held), 0);
    EXPECT_EQ(held, written);

    // A named backup, and a serial number with none.
    SimProcess third(RadioSim::Config(), false, dir + "radio3.clone", start);
    ASSERT_TRUE(third.ok());
    CliRun named =
        Cli("--port " + third.path() + " --backup " + entries[1].backup + " restore", config);
    EXPECT_EQ(named.status, 0) << named.err;
    third.Stop();
    EXPECT_EQ(third.Written(), written);
    CliRun none = Cli("--port " + dir + "no-such-device --serial 1234120000999 restore", config);
    EXPECT_EQ(none.status, 31) << none.err;
    EXPECT_NE(none.err.find("No backup of the radio with serial number 1234120000999"),
              std::string::npos)
        << none.err;
    EXPECT_EQ(Entries(dir).size(), 3u);
}

// The first address of the write's range where a memory holding value there does not keep
// it through an open and a write's preparation (the repairs put their own value), or -1.
int32_t RepairedAddress(const std::vector<uint8_t>& memory, uint8_t value)
{
    indDocument doc;
    StartDocument(doc);
    for (int32_t a = 0x0110; a < 0x0700; ++a) {
        if (memory[static_cast<size_t>(a)] == value)
            continue;
        cmcEeprom received;
        received.SetSize(indDocument::kImageSize);
        received.SetBlock(0, memory.data(), static_cast<int32_t>(memory.size()));
        received.SetByte(a, value);
        doc.TakeCloneRead(received);
        cmcEeprom image;
        std::vector<int32_t> ranges;
        doc.PrepareCloneWrite(image, ranges);
        if (a <= ranges[1] && image.GetByte(a) != value)
            return a;
    }
    return -1;
}

// A restore writes the backup back as the backup holds it, not as an open repairs it: a
// radio that held a value the repairs would change gets that value back. Named by serial
// number, it writes only into that radio: another one on the port is told apart (exit 26)
// and keeps what it holds.
TEST_F(RecordCli, ARestoreBringsBackTheMemoryAsKeptAndOnlyIntoItsOwnRadio)
{
    std::vector<uint8_t> start = RadioWithAChannel();
    const int32_t repaired = RepairedAddress(start, 0xFF);
    ASSERT_GE(repaired, 0) << "no byte of the memory is repaired by an open";
    start[static_cast<size_t>(repaired)] = 0xFF;
    const std::string file = File("customer.clone", 446093750);

    SimProcess radio(RadioSim::Config(), false, dir + "radio.clone", start);
    ASSERT_TRUE(radio.ok());
    CliRun write = Cli("--port " + radio.path() + " write " + file, config);
    ASSERT_EQ(write.status, 0) << write.err;
    radio.Stop();
    const std::vector<uint8_t> written = radio.Written();
    ASSERT_NE(written[static_cast<size_t>(repaired)], 0xFF) << "the write repaired the byte";

    // Another radio on the port: refused by its serial number, nothing written.
    RadioSim::Config other;
    other.info.serial = "04D20C000900";
    SimProcess stranger(other, false, dir + "stranger.clone", written);
    ASSERT_TRUE(stranger.ok());
    CliRun refused = Cli("--port " + stranger.path() + " --serial " + kSerial + " restore", config);
    EXPECT_EQ(refused.status, 26) << refused.out << refused.err;
    EXPECT_NE(
        refused.err.find("The radio on the port has serial number 1234120002304, not " + kSerial),
        std::string::npos)
        << refused.err;
    stranger.Stop();
    EXPECT_TRUE(stranger.Written().empty()) << "the other radio was not written";

    // The radio itself gets its backup back, byte for byte.
    SimProcess again(RadioSim::Config(), false, dir + "radio2.clone", written);
    ASSERT_TRUE(again.ok());
    CliRun restore = Cli("--port " + again.path() + " --serial " + kSerial + " restore", config);
    ASSERT_EQ(restore.status, 0) << restore.out << restore.err;
    again.Stop();
    EXPECT_EQ(again.Written(), start) << "restored byte for byte";
}

// A radio that drops in the middle of the write is recorded as failed, with the link's
// code; a line broken by a crash is passed over and counted, the lines before it kept.
// A session of the three writers, each radio with a serial number of its own: a single
// write, a fleet of two and a station that takes two radios one after the other on one
// port. The record holds one line per radio written, each with its source, the hash of the
// bytes the file sends and a backup that is there.
TEST_F(RecordCli, ASingleWriteAFleetAndAStationLeaveOneLinePerRadio)
{
    const std::vector<uint8_t> start = RadioWithAChannel();
    const std::string file = File("customer.clone", 446093750);
    const auto radio = [&](const std::string& serial, const std::string& name, bool replug) {
        RadioSim::Config config;
        config.info.serial = serial;
        if (replug) {
            config.replugAfterWrites = 1;
            config.unpluggedForMs = 300;
        }
        auto sim = std::make_unique<SimProcess>(config, false, dir + name, start);
        EXPECT_TRUE(sim->ok());
        return sim;
    };
    auto single = radio("04D20C000010", "single.clone", false);
    auto fleetA = radio("04D20C000020", "fleet-a.clone", false);
    auto fleetB = radio("04D20C000030", "fleet-b.clone", false);
    auto station = radio("04D20C000040", "station.clone", true);

    CliRun one = Cli("--port " + single->path() + " write " + file, config);
    ASSERT_EQ(one.status, 0) << one.err;
    CliRun fleet =
        Cli("--port " + fleetA->path() + " --port " + fleetB->path() + " write " + file, config);
    ASSERT_EQ(fleet.status, 0) << fleet.out << fleet.err;
    CliRun run = Cli("--radios 2 --port " + station->path() + " station " + file, config);
    ASSERT_EQ(run.status, 0) << run.out << run.err;

    single->Stop();
    const std::string sent = HashOfWrite(file, single->Written());
    const std::vector<indProgrammingRecord::Entry> entries = Entries(dir);
    ASSERT_EQ(entries.size(), 5u);
    std::map<std::string, int> bySource;
    std::set<std::string> serials;
    for (const indProgrammingRecord::Entry& e : entries) {
        SCOPED_TRACE(e.serial + " " + e.source);
        ++bySource[e.source];
        serials.insert(e.serial);
        EXPECT_EQ(e.result, 0);
        EXPECT_TRUE(e.verified);
        EXPECT_EQ(e.file, file);
        EXPECT_EQ(e.sha256, sent);
        EXPECT_TRUE(fs::exists(e.backup)) << e.backup;
    }
    EXPECT_EQ(serials.size(), 5u) << "one line per radio";
    EXPECT_EQ(bySource,
              (std::map<std::string, int>{{"command line", 1}, {"fleet", 2}, {"station", 2}}));
}

TEST_F(RecordCli, AFailedWriteIsRecordedAndABrokenLineIsPassedOver)
{
    RadioSim::Config dropping;
    dropping.fault = RadioSim::Fault::DropAfter;
    dropping.dropAfter = 20;
    SimProcess radio(dropping, false, dir + "radio.clone", RadioWithAChannel());
    ASSERT_TRUE(radio.ok());
    const std::string file = File("customer.clone", 446093750);
    CliRun write = Cli("--no-backup --port " + radio.path() + " write " + file, config);
    EXPECT_NE(write.status, 0);
    std::vector<indProgrammingRecord::Entry> entries = Entries(dir);
    ASSERT_EQ(entries.size(), 1u) << write.err;
    EXPECT_EQ(entries[0].result, write.status);
    EXPECT_FALSE(entries[0].verified);
    EXPECT_FALSE(entries[0].words.empty());
    EXPECT_TRUE(entries[0].backup.empty());

    {
        std::ofstream out(RecordPath(dir), std::ios::app);
        out << "{\"time\": \"2026-12-14T01:3";
    }
    CliRun json = Cli("--json record", config);
    EXPECT_EQ(json.status, 0);
    EXPECT_NE(json.out.find("\"damagedLines\": 1"), std::string::npos) << json.out;
    EXPECT_NE(json.err.find("1 damaged lines"), std::string::npos) << json.err;
    EXPECT_NE(json.out.find(indProgrammingRecord::ToJson(entries[0])), std::string::npos);
}

// A record that cannot be written is said on standard error and in the JSON, and the
// write, which happened, keeps its own exit status.
TEST_F(RecordCli, ARecordThatCannotBeWrittenIsSaidAndTheWriteStands)
{
    fs::create_directories(RecordPath(dir));  // a folder where the record's file should be
    SimProcess radio(RadioSim::Config(), false, dir + "radio.clone", RadioWithAChannel());
    ASSERT_TRUE(radio.ok());
    const std::string file = File("customer.clone", 446093750);
    CliRun write = Cli("--json --port " + radio.path() + " write " + file, config);
    EXPECT_EQ(write.status, 0) << write.err;
    EXPECT_NE(write.err.find("warning: The line of radio " + kSerial +
                             " could not be added to the programming record"),
              std::string::npos)
        << write.err;
    EXPECT_NE(write.err.find(RecordPath(dir)), std::string::npos) << write.err;
    EXPECT_NE(write.out.find("\"recorded\": false"), std::string::npos) << write.out;
    EXPECT_NE(write.out.find("\"verified\": true"), std::string::npos) << write.out;
}

}  // namespace
