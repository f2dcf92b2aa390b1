// The programming station from the command line: radios plugged in one after another on
// several ports, each written once, a line for each radio as it happens.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "RadioSim.h"
#include "SimProcess.h"
#include "model/indDocument.h"

namespace {

namespace fs = std::filesystem;
using namespace clitest;

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class CliStation : public QuorvexCli {
protected:
    void SetUp() override
    {
        QuorvexCli::SetUp();
        start = RadioWithAChannel();
        indDocument doc;
        StartDocument(doc);
        SetChannel(doc, 446093750);
        ASSERT_EQ(doc.SaveFile(dir + "station.clone"), 0);
    }
    std::vector<uint8_t> start;
};

// Two ports, each with a radio replaced by the next (a new serial number) once it is
// written and verified, three times: six radios, each written, verified and backed up
// once by its serial number; --radios 6 ends the station.
TEST_F(CliStation, SixRadiosOnTwoPortsAreEachWrittenAndVerifiedOnce)
{
    std::vector<std::unique_ptr<SimProcess>> radios;
    std::string ports;
    for (int i = 0; i < 2; ++i) {
        RadioSim::Config config;
        config.info.serial = i == 0 ? "04D20C000100" : "04D20C000200";
        config.replugAfterWrites = 1;
        config.unpluggedForMs = 300;
        radios.push_back(std::make_unique<SimProcess>(
            config, false, dir + "r" + std::to_string(i) + ".clone", start));
        ASSERT_TRUE(radios.back()->ok());
        ports += " --port " + radios.back()->path();
    }
    CliRun run = Cli("--radios 6" + ports + " station " + dir + "station.clone", config);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    for (int i = 0; i < 2; ++i) {
        const std::string& port = i == 0 ? radios[0]->path() : radios[1]->path();
        EXPECT_NE(run.out.find(port + ": waiting for a radio."), std::string::npos) << run.out;
        for (int k = 0; k < 3; ++k) {
            const std::string serial = "1234120000" + std::to_string((i + 1) * 256 + k);
            SCOPED_TRACE(serial);
            EXPECT_EQ(Count(run.out, port + ": radio " + serial + " (model LMR) answered"), 1u)
                << run.out;
            EXPECT_EQ(Count(run.out, port + ": radio " + serial + " was written and verified."), 1u)
                << run.out;
        }
        EXPECT_NE(run.out.find(port + ": stopped."), std::string::npos) << run.out;
    }
    EXPECT_NE(run.out.find("6 radios were written and verified, 0 failed."), std::string::npos)
        << run.out;
    // Each radio was backed up before it was written, by its serial number.
    const std::vector<std::string> kept = Backups(dir);
    ASSERT_EQ(kept.size(), 6u) << run.out;
    for (const char* serial : {"1234120000256", "1234120000257", "1234120000258", "1234120000512",
                               "1234120000513", "1234120000514"})
        EXPECT_EQ(std::count_if(kept.begin(), kept.end(),
                                [&](const std::string& name) {
                                    return name.rfind(std::string("Lmr_") + serial + "_", 0) == 0;
                                }),
                  1)
            << serial;
}

// A radio plugged in again with the same serial number is passed over; a radio pulled out
// in the middle of its write fails, and its port goes on with the next. The station exits
// with the code of the radio that failed.
TEST_F(CliStation, ARadioBackAgainIsPassedOverAndOnePulledMidWriteFails)
{
    RadioSim::Config same;
    same.info.serial = "04D20C000300";
    same.replugAfterWrites = 1;
    same.unpluggedForMs = 200;
    same.sameRadio = true;
    RadioSim::Config pulled;
    pulled.info.serial = "04D20C000400";
    pulled.replugAfterWrites = 1;
    // Long enough that the radio back on the other port is seen before this port's second.
    pulled.unpluggedForMs = 4000;
    pulled.unplugMidWriteOf = 1;
    pulled.dropAfter = 20;
    SimProcess a(same, false, dir + "a.clone", start);
    SimProcess b(pulled, false, dir + "b.clone", start);
    ASSERT_TRUE(a.ok() && b.ok());
    CliRun run = Cli("--radios 3 --port " + a.path() + " --port " + b.path() + " station " + dir +
                         "station.clone",
                     config);
    // The radio pulled out stopped answering in the middle of its write: the link's code.
    EXPECT_EQ(run.status, 5) << run.out << run.err;
    EXPECT_EQ(Count(run.out, a.path() + ": radio 1234120000768 was written and verified."), 1u)
        << run.out;
    EXPECT_EQ(Count(run.out, a.path() + ": radio 1234120000768 was written in this run already"),
              1u)
        << run.out;
    EXPECT_EQ(Count(run.out, b.path() + ": radio 1234120001024 failed: "), 1u) << run.out;
    EXPECT_EQ(Count(run.out, b.path() + ": radio 1234120001025 was written and verified."), 1u)
        << run.out;
    EXPECT_NE(run.out.find("2 radios were written and verified, 1 failed."), std::string::npos)
        << run.out;
}

// A radio locked with a clone password, and none given: the command line asks nobody. The
// radio fails with the password's code, and the station goes on with the radios of the
// other port.
TEST_F(CliStation, ALockedRadioWithoutItsPasswordFailsAndTheStationGoesOn)
{
    RadioSim::Config locked;
    locked.info.serial = "04D20C000500";
    locked.infoByte15 = 0x08;
    locked.clonePassword = "secret";
    RadioSim::Config open;
    open.info.serial = "04D20C000600";
    open.replugAfterWrites = 1;
    open.unpluggedForMs = 200;
    SimProcess a(locked, false, dir + "a.clone", start);
    SimProcess b(open, false, dir + "b.clone", start);
    ASSERT_TRUE(a.ok() && b.ok());
    CliRun run = Cli("--radios 3 --port " + a.path() + " --port " + b.path() + " station " + dir +
                         "station.clone",
                     config);
    EXPECT_EQ(run.status, 19) << run.out << run.err;
    EXPECT_EQ(Count(run.out, a.path() + ": radio 1234120001280 failed: This radio is protected by "
                                        "a clone password, and none was given."),
              1u)
        << run.out;
    EXPECT_EQ(Count(run.out, b.path() + ": radio 1234120001536 was written and verified."), 1u)
        << run.out;
    EXPECT_EQ(Count(run.out, b.path() + ": radio 1234120001537 was written and verified."), 1u)
        << run.out;
    EXPECT_NE(run.out.find("2 radios were written and verified, 1 failed."), std::string::npos)
        << run.out;
    a.Stop();
    EXPECT_TRUE(a.Written().empty()) << "the locked radio was not written";
}

// A file the checks refuse never starts a station: exit 24 before any port opens (the
// ports named do not exist, so opening one would end with the port's code).
TEST_F(CliStation, AFileTheChecksRefuseNeverStartsAStation)
{
    ASSERT_TRUE(fs::copy_file(std::string(QV_BIN_DIR) + "/TM5150Q_lmr.qcl", dir + "empty.clone"));
    CliRun run = Cli(
        "--port " + dir + "none-1 --port " + dir + "none-2 station " + dir + "empty.clone", config);
    EXPECT_EQ(run.status, 24) << run.out << run.err;
    EXPECT_NE(run.err.find("No memory channel is in use"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("waiting for a radio"), std::string::npos) << run.out;
    EXPECT_TRUE(Backups(dir).empty());
}

}  // namespace
