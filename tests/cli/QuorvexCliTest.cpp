// quorvex-cli as a user runs it: against the simulated radio on a pseudo-terminal, with
// its own settings folder, checking exit codes, messages and files.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

#include "CliTestSupport.h"
#include "RadioSim.h"
#include "SimFile.h"
#include "SimProcess.h"
#include "model/datCh.h"
#include "model/indDocument.h"

namespace {

namespace fs = std::filesystem;
using namespace clitest;

// The command line runs the program's flows: a read is checked, prepared and packed as the
// program saves it; a write sends the file prepared and packed as the program writes it.
TEST_F(QuorvexCli, ReadsAndWritesTheSimulatedRadioAndLeavesTheSettingsAlone)
{
    const std::vector<uint8_t> start = RadioWithAChannel();
    SimProcess radio({}, false, dir + "radio.clone", start);
    ASSERT_TRUE(radio.ok());
    const std::string port = "--port " + radio.path();

    CliRun info = Cli(port + " info", config);
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.out.rfind("Model: ", 0), 0u) << info.out;
    EXPECT_NE(info.out.find("\nFirmware revision: "), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("\nSerial number: "), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("\nOption units: "), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("\nClone password: not set\n"), std::string::npos) << info.out;

    CliRun read = Cli(port + " --normal-speed read " + dir + "read.clone", config);
    ASSERT_EQ(read.status, 0) << read.err;
    std::vector<uint8_t> got;
    ASSERT_EQ(SimFile::Load(dir + "read.clone", got), 0);
    EXPECT_EQ(got, start);

    // A changed document goes back; the radio keeps what was written from 0100 on.
    {
        indDocument doc;
        StartDocument(doc);
        ASSERT_EQ(doc.OpenFile(dir + "read.clone"), 0);
        SetChannel(doc, 446093750);
        ASSERT_EQ(doc.SaveFile(dir + "changed.clone"), 0);
    }
    ASSERT_EQ(SimFile::Load(dir + "changed.clone", got), 0);
    CliRun write = Cli(port + " write " + dir + "changed.clone", config);
    EXPECT_EQ(write.status, 0) << write.err;
    EXPECT_NE(write.out.find("it holds what was written"), std::string::npos) << write.out;
    EXPECT_EQ(Cli("check " + dir + "changed.clone", config).status, 0);
    radio.Stop();
    EXPECT_EQ(radio.Written(), got);
    EXPECT_TRUE(fs::is_empty(config));
}

// Every read leaves a backup of the radio's own bytes in the data folder; a folder that
// cannot be written costs a warning, never the read.
TEST_F(QuorvexCli, ReadKeepsABackupAndAFailedBackupOnlyWarns)
{
    const std::vector<uint8_t> start = RadioWithAChannel();
    SimProcess radio({}, false, dir + "radio.clone", start);
    ASSERT_TRUE(radio.ok());
    const std::string port = "--port " + radio.path();

    CliRun read = Cli(port + " read " + dir + "read.clone", config);
    ASSERT_EQ(read.status, 0) << read.err;
    const fs::path backups = fs::path(dir) / "data/Tavo/Quorvex/backups";
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(backups))
        kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    // Named by model, the radio's serial number and the time.
    EXPECT_EQ(kept[0].filename().string().rfind("Lmr_1234120000123_", 0), 0u) << kept[0];
    EXPECT_NE(read.out.find(kept[0].string()), std::string::npos) << read.out;
    std::vector<uint8_t> got;
    ASSERT_EQ(SimFile::Load(kept[0].string(), got), 0);
    EXPECT_EQ(got, start);

    CliRun unkept = Cli(port + " read " + dir + "second.clone", config, "/proc/no-such-folder");
    EXPECT_EQ(unkept.status, 0) << unkept.err;
    EXPECT_NE(unkept.err.find("warning: The image was read from the radio, but no backup"),
              std::string::npos)
        << unkept.err;
    EXPECT_TRUE(fs::exists(dir + "second.clone"));
}

TEST_F(QuorvexCli, RadioLockedWithAPasswordWantsIt)
{
    RadioSim::Config locked;
    locked.infoByte15 = 0x08;
    SimProcess radio(locked, false, dir + "radio.clone");
    ASSERT_TRUE(radio.ok());
    const std::string port = "--port " + radio.path();
    CliRun without = Cli(port + " read " + dir + "read.clone", config);
    EXPECT_EQ(without.status, 19);
    EXPECT_NE(without.err.find("clone password"), std::string::npos) << without.err;
    EXPECT_FALSE(fs::exists(dir + "read.clone"));
    CliRun with = Cli(port + " --password secret read " + dir + "read.clone", config);
    EXPECT_EQ(with.status, 0) << with.err;
}

// A radio locked with a clone password takes the password once for the whole job: the backup
// read, the write and the read-back. One radio and a fleet of two are written and verified;
// a wrong password and a missing one exit with the password's own code and write nothing.
TEST_F(QuorvexCli, AClonePasswordServesEveryStepOfAWrite)
{
    RadioSim::Config locked;
    locked.infoByte15 = 0x08;
    locked.clonePassword = "secret";
    const std::vector<uint8_t> start = RadioWithAChannel();
    SimProcess a(locked, false, dir + "a.clone", start);
    SimProcess b(locked, false, dir + "b.clone", start);
    ASSERT_TRUE(a.ok() && b.ok());
    {
        indDocument doc;
        StartDocument(doc);
        SetChannel(doc, 446093750);
        ASSERT_EQ(doc.SaveFile(dir + "changed.clone"), 0);
    }
    std::vector<uint8_t> image;
    ASSERT_EQ(SimFile::Load(dir + "changed.clone", image), 0);
    const std::string file = " write " + dir + "changed.clone";

    CliRun missing = Cli("--port " + a.path() + file, config);
    EXPECT_EQ(missing.status, 19) << missing.err;
    CliRun wrong = Cli("--port " + a.path() + " --password wrong" + file, config);
    EXPECT_EQ(wrong.status, 19) << wrong.err;
    EXPECT_NE(wrong.err.find("The radio refused the clone password."), std::string::npos)
        << wrong.err;
    EXPECT_EQ(wrong.err.find("did not answer in time"), std::string::npos) << wrong.err;

    CliRun one = Cli("--port " + a.path() + " --password secret" + file, config);
    EXPECT_EQ(one.status, 0) << one.err;
    // What happened, in the order it happened: the backup, the write, the read-back.
    const size_t kept = one.out.find("also kept as a backup");
    const size_t written = one.out.find("was written to the radio");
    const size_t verified = one.out.find("it holds what was written");
    EXPECT_NE(kept, std::string::npos) << one.out;
    EXPECT_LT(kept, written) << one.out;
    EXPECT_LT(written, verified) << one.out;
    EXPECT_NE(verified, std::string::npos) << one.out;

    CliRun fleet = Cli("--port " + a.path() + "," + b.path() + " --password secret" + file, config);
    EXPECT_EQ(fleet.status, 0) << fleet.err;
    EXPECT_NE(fleet.out.find("2 of 2 radios were written and verified."), std::string::npos)
        << fleet.out;
    a.Stop();
    b.Stop();
    EXPECT_EQ(a.Written(), image);
    EXPECT_EQ(b.Written(), image);
}

// For scripts: --json gives one object with the result; --quiet leaves only errors;
// --no-backup skips the backup read.
TEST_F(QuorvexCli, ScriptsGetJsonAndQuietRuns)
{
    const std::vector<uint8_t> start = RadioWithAChannel();
    SimProcess radio({}, false, dir + "radio.clone", start);
    ASSERT_TRUE(radio.ok());
    ASSERT_EQ(SimFile::Save(dir + "image.clone", start), 0);
    const std::string port = "--port " + radio.path();

    CliRun info = Cli(port + " --json info", config);
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.out.rfind("{\"command\": \"info\", \"modelCode\": \"3285\", \"model\": ", 0), 0u)
        << info.out;
    EXPECT_NE(info.out.find("\"result\": 0}\n"), std::string::npos) << info.out;

    CliRun check = Cli("--json check " + dir + "image.clone", config);
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out,
              "{\"command\": \"check\", \"file\": \"" + dir + "image.clone\", \"result\": 0}\n");

    CliRun write = Cli(port + " --json --no-backup write " + dir + "image.clone", config);
    EXPECT_EQ(write.status, 0) << write.err;
    EXPECT_EQ(write.out.find("backup"), std::string::npos) << write.out;
    EXPECT_NE(write.out.find("\"differences\": 0, \"verified\": true, \"result\": 0}"),
              std::string::npos)
        << write.out;

    CliRun quiet = Cli(port + " --quiet read " + dir + "read.clone", config);
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(quiet.err, "");
    EXPECT_TRUE(fs::exists(dir + "read.clone"));
    radio.Stop();

    CliRun failed = Cli("--port " + dir + "no-such-device --json info", config);
    EXPECT_EQ(failed.status, 2);
    EXPECT_EQ(failed.out.rfind("{\"command\": \"info\", \"result\": 2, \"message\": ", 0), 0u)
        << failed.out;
}

// Each fault of the radio and the line ends a write with its own words and exit code, and the
// clone file given is left as it was.
TEST_F(QuorvexCli, EachFaultOfAWriteSaysItsCauseAndExitCode)
{
    const std::vector<uint8_t> start = RadioWithAChannel();
    ASSERT_EQ(SimFile::Save(dir + "image.clone", start), 0);
    std::vector<uint8_t> file;
    ASSERT_EQ(SimFile::Load(dir + "image.clone", file), 0);
    struct Case {
        RadioSim::Fault fault;
        std::vector<int> codes;  // a fault may strike the backup read or the write
        const char* says;
    } const cases[] = {
        {RadioSim::Fault::Silence, {5}, "The radio did not answer in time."},
        {RadioSim::Fault::BadEcho, {4}, "this one returns the bytes damaged"},
        {RadioSim::Fault::Refuse, {18}, "The radio refused the transfer."},
        {RadioSim::Fault::DropAfter, {5}, "The radio answered, then stopped"},
        {RadioSim::Fault::Disconnect, {5, 17}, "error: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SimFile::FaultName(c.fault));
        RadioSim::Config faulty;
        faulty.fault = c.fault;
        faulty.dropAfter = 3;
        SimProcess radio(faulty, false, dir + "radio.clone", start);
        ASSERT_TRUE(radio.ok());
        CliRun r = Cli("--port " + radio.path() + " write " + dir + "image.clone", config);
        EXPECT_NE(std::find(c.codes.begin(), c.codes.end(), r.status), c.codes.end()) << r.status;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("was written to the radio"), std::string::npos) << r.out;
        std::vector<uint8_t> after;
        ASSERT_EQ(SimFile::Load(dir + "image.clone", after), 0);
        EXPECT_EQ(after, file);
    }
    CliRun notSerial = Cli("--port /dev/null info", config);
    EXPECT_EQ(notSerial.status, 2);
    EXPECT_NE(notSerial.err.find("/dev/null is not a serial device."), std::string::npos)
        << notSerial.err;
    EXPECT_EQ(notSerial.err.find("Inappropriate ioctl"), std::string::npos) << notSerial.err;
}

// Options anywhere, in both spellings, "--" ending them, --help and --version, as every
// GNU program reads its command line.
TEST_F(QuorvexCli, TheCommandLineIsReadAsGnuProgramsReadTheirs)
{
    {
        indDocument doc;
        StartDocument(doc);
        ASSERT_EQ(doc.SaveFile(dir + "a.qcl"), 0);
    }
    const std::string a = dir + "a.qcl";
    const std::string csv = dir + "a.csv";
    const struct {
        std::string args;
        int status;
        std::string first;  // the first line of standard output, else of standard error
    } cases[] = {
        {"check " + a + " --json", 0, "{"},
        {"--json check " + a, 0, "{"},
        {"export-csv --format common " + a + " " + csv, 0, ""},
        {"export-csv " + a + " " + csv + " --format=common", 0, ""},
        {"export-csv --format=semicolon " + a + " " + csv, 0, ""},
        {"-- check " + a, 0, ""},
        {"check -- " + dir + "-dashed.qcl", 31, ""},
        {"--version", 0, "quorvex-cli 0."},
        {"-h", 0, "usage: quorvex-cli"},
        {"check " + a + " --help", 0, "usage: quorvex-cli"},
        {"chek " + a, 64, "error: \"chek\" is not a command"},
        {"check " + a + " extra", 64, "error: unexpected argument \"extra\""},
        {"check " + a + " --format", 64, "error: the option \"--format\" needs a value"},
        {"check --json=yes " + a, 64, "error: the option \"--json=yes\" takes no value"},
        {"check --formt=common " + a, 64, "error: unknown option \"--formt=common\""},
        {"check -x " + a, 64, "error: unknown option \"-x\""},
        {"--radios 0 station " + a, 64,
         "error: the option --radios needs a number of radios from 1 up, not \"0\""},
        {"--radios=two station " + a, 64, "error: the option --radios needs a number"},
    };
    for (const auto& c : cases) {
        const CliRun r = Cli(c.args, config);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        const std::string& shown = r.out.empty() ? r.err : r.out;
        EXPECT_EQ(shown.substr(0, shown.find('\n')).rfind(c.first, 0), 0u) << c.args << "\n"
                                                                           << shown;
    }
}

TEST_F(QuorvexCli, FailuresExitWithTheirResultCodeAndSayWhy)
{
    CliRun usage = Cli("", config);
    EXPECT_EQ(usage.status, 64);
    EXPECT_NE(usage.err.find("usage: quorvex-cli"), std::string::npos);

    // A wrong command line names what is wrong; asking for help is no error.
    const struct {
        const char* args;
        const char* says;
    } wrong[] = {
        {"--frobnicate info", "error: unknown option \"--frobnicate\""},
        {"info --port", "error: the option \"--port\" needs a value"},
        {"read", "error: the command \"read\" needs a file name"},
        {"fetch", "error: \"fetch\" is not a command"},
        {"--password 12345678901234567 info", "error: the clone password must have 1 to 16"},
        {"--port ttyUSB0 info", "error: \"ttyUSB0\" is not a port number"},
    };
    for (const auto& w : wrong) {
        CliRun r = Cli(w.args, config);
        EXPECT_EQ(r.status, 64) << w.args;
        EXPECT_EQ(r.err.rfind(w.says, 0), 0u) << r.err;
        // One line naming the fault and the way to the usage, not the usage itself.
        EXPECT_NE(r.err.find("\nTry 'quorvex-cli --help'.\n"), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
    }
    CliRun help = Cli("--help", config);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: quorvex-cli", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");

    CliRun noPort = Cli("--port " + dir + "no-such-device info", config);
    EXPECT_EQ(noPort.status, 2);
    EXPECT_NE(noPort.err.find("could not be opened"), std::string::npos) << noPort.err;
    EXPECT_NE(noPort.err.find("does not exist"), std::string::npos) << noPort.err;

    std::ofstream(dir + "bad.clone") << "32850000\n#MapRev=1\n0000GG\n";
    // A clone file's own code, 30 on: apart from the link's.
    EXPECT_EQ(Cli("check " + dir + "bad.clone", config).status, 36);
    EXPECT_EQ(Cli("check " + dir + "missing.clone", config).status, 31);

    RadioSim::Config silent;
    silent.fault = RadioSim::Fault::Silence;
    SimProcess radio(silent, false, dir + "radio.clone");
    ASSERT_TRUE(radio.ok());
    CliRun quiet = Cli("--port " + radio.path() + " info", config);
    EXPECT_EQ(quiet.status, 5);
    EXPECT_NE(quiet.err.find("The radio did not answer in time."), std::string::npos) << quiet.err;
}

TEST_F(QuorvexCli, OneWriteProgramsSeveralRadiosAndReportsEach)
{
    // Three radios; the second stops answering part-way through the write.
    RadioSim::Config faulty;
    faulty.fault = RadioSim::Fault::DropAfter;
    faulty.dropAfter = 3;
    SimProcess a({}, false, dir + "a.clone");
    SimProcess b(faulty, false, dir + "b.clone");
    SimProcess c({}, false, dir + "c.clone");
    ASSERT_TRUE(a.ok() && b.ok() && c.ok());
    // A document with a channel, saved as the program saves it; each radio receives it as
    // the program writes it, which here is the saved file itself.
    {
        indDocument doc;
        StartDocument(doc);
        SetChannel(doc, 446031250);
        ASSERT_EQ(doc.SaveFile(dir + "fleet.clone"), 0);
    }
    std::vector<uint8_t> image;
    ASSERT_EQ(SimFile::Load(dir + "fleet.clone", image), 0);

    // One at a time, the radios are written in the order given.
    CliRun all = Cli("--one-at-a-time --port " + c.path() + " --port " + a.path() + " write " +
                         dir + "fleet.clone",
                     config);
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out, "Radio 1 of 2 on " + c.path() + ": model LMR, written, verified.\n" +
                           "Radio 2 of 2 on " + a.path() + ": model LMR, written, verified.\n" +
                           "2 of 2 radios were written and verified.\n");

    // All at once, each radio's line comes as it finishes, in whatever order they finish.
    CliRun mixed = Cli("--port " + a.path() + " --port " + b.path() + " --port " + c.path() +
                           " write " + dir + "fleet.clone",
                       config);
    EXPECT_NE(mixed.status, 0);
    std::istringstream lines(mixed.out);
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);)
        got.push_back(line);
    ASSERT_EQ(got.size(), 5u) << mixed.out;
    // Each radio is backed up before it is written: the silent one falls silent during that
    // read, so it is never written.
    std::vector<std::string> each = {got[0], got[1], got[2]};
    std::sort(each.begin(), each.end());
    EXPECT_EQ(each[0], "Radio 1 of 3 on " + a.path() + ": model LMR, written, verified.");
    EXPECT_EQ(each[1].rfind("Radio 2 of 3 on " + b.path() + ": model LMR, failed (code ", 0), 0u)
        << each[1];
    EXPECT_NE(each[1].find("not verified."), std::string::npos) << each[1];
    EXPECT_EQ(each[2], "Radio 3 of 3 on " + c.path() + ": model LMR, written, verified.");
    EXPECT_EQ(got[3], "2 of 3 radios were written and verified.");
    EXPECT_EQ(got[4], "Not written or not verified: " + b.path() + ".");
    EXPECT_NE(mixed.err.find("nothing was written"), std::string::npos) << mixed.err;
    a.Stop();
    b.Stop();
    c.Stop();
    // Both written radios hold the same memory (the read-back verified it against what was
    // sent), and the failed one completed no write.
    ASSERT_EQ(a.Written().size(), image.size());
    EXPECT_EQ(a.Written(), c.Written());
    EXPECT_TRUE(b.Written().empty());

    // Only a write goes to several radios.
    EXPECT_EQ(Cli("--port 1,2 info", config).status, 64);
}

// The common table layout of other radio programming tools: written with --format common,
// edited as another tool writes it, and read back by its header, with what the radio cannot
// hold listed.
TEST_F(QuorvexCli, CommonChannelTablesAreWrittenAndReadBack)
{
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    const std::string clone = dir + "common.clone";
    fs::copy_file(std::string(QV_BIN_DIR) + "/TM5150Q_lmr.qcl", clone);
    std::ofstream(dir + "in.csv") << "Bank,Channel,Receive MHz,Receive Tone\n"
                                     "1,1,446.00625,88.5\n";
    ASSERT_EQ(Cli("import-csv " + clone + " " + dir + "in.csv", config).status, 0);
    CliRun out = Cli("--format common export-csv " + clone + " " + dir + "common.csv", config);
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_NE(out.out.find("1 channel was written to"), std::string::npos) << out.out;
    const std::string table = read(dir + "common.csv");
    EXPECT_EQ(table.rfind("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                          "DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,"
                          "Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n",
                          0),
              0u)
        << table;
    EXPECT_NE(table.find("\r\n1,,446.006250,"), std::string::npos) << table;

    // Another tool's edit: a name, a step and a second channel.
    std::ofstream(dir + "common.csv")
        << "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
           "DtcsPolarity,Mode,TStep,Skip,Power,Comment\r\n"
           "1,GATE,446.006250,,0.000000,TSQL,88.5,88.5,023,NN,FM,12.50,,High,\r\n"
           "2,,446.018750,,0.000000,,88.5,88.5,023,NN,NFM,,,Low,\r\n";
    CliRun back = Cli("import-csv " + clone + " " + dir + "common.csv", config);
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_NE(back.err.find("Location 1: the name \"GATE\""), std::string::npos) << back.err;
    EXPECT_NE(back.err.find("Location 1: the tuning step 12.50 kHz"), std::string::npos)
        << back.err;
    CliRun again = Cli("--format common export-csv " + clone + " " + dir + "again.csv", config);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(read(dir + "again.csv")
                  .find("\r\n2,,446.018750,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,,,"
                        "1.0W,,,,,\r\n"),
              std::string::npos)
        << read(dir + "again.csv");
}

}  // namespace

// A common-layout table is taken whole (0), in part (23, each row left out named) or not at
// all (22, the file unchanged); one separated by semicolons, with decimal commas, is known,
// and so is one numbered from 0 with sparse locations.
TEST_F(QuorvexCli, CommonTablesSayWhetherTheyWereTakenWholeInPartOrNotAtAll)
{
    const std::string clone = dir + "common.qcl";
    fs::copy_file(std::string(QV_BIN_DIR) + "/TM5150Q_lmr.qcl", clone);
    const auto import = [&](const std::string& table) {
        std::ofstream(dir + "table.csv", std::ios::binary) << table;
        return Cli("import-csv " + clone + " " + dir + "table.csv", config);
    };
    CliRun semicolons = import("Location;Name;Frequency\r\n1;;446,1\r\n");
    EXPECT_EQ(semicolons.status, 0) << semicolons.err;
    EXPECT_NE(semicolons.out.find("1 channel was taken from the table."), std::string::npos)
        << semicolons.out << semicolons.err;

    CliRun part = import("Location,Frequency\r\n1,446.1\r\n2,99.5\r\n");
    EXPECT_EQ(part.status, 23) << part.err;
    EXPECT_NE(part.err.find("Location 2, Frequency: 99.500000 MHz is outside this radio's band, "),
              std::string::npos)
        << part.err;

    // Numbered from 0, with a location the radio lacks: every row taken, the moved one named.
    CliRun sparse = import("Location,Frequency\r\n0,446.1\r\n721,446.2\r\n");
    EXPECT_EQ(sparse.status, 0) << sparse.err;
    EXPECT_NE(sparse.err.find("Location 721: this radio has no channel there, so the row went to "
                              "channel 2, the next free one."),
              std::string::npos)
        << sparse.err;

    std::ifstream in(clone, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CliRun none = import("Location,Frequency\r\n1,99.5\r\n");
    EXPECT_EQ(none.status, 22) << none.err;
    std::ifstream again(clone, std::ios::binary);
    EXPECT_EQ(
        std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()),
        saved);
}

// Cross tones, codes both ways, Skip and watts go through the command line and back: the
// table written with --format=common (after the files) is the table read, byte for byte.
TEST_F(QuorvexCli, CommonTablesCarryEveryToneSettingBothWays)
{
    const std::string clone = dir + "cross.qcl";
    fs::copy_file(std::string(QV_BIN_DIR) + "/TM5150Q_lmr.qcl", clone);
    const std::string table =
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
        "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n"
        "1,,446.006250,,0.000000,Cross,100.0,88.5,023,NR,754,Tone->DTCS,NFM,,S,0.5W,,,,,\r\n"
        "2,,446.100000,-,0.600000,DTCS,88.5,88.5,047,RN,047,Tone->Tone,FM,,,5.0W,,,,,\r\n"
        "3,,146.520000,,0.000000,TSQL,123.0,123.0,023,NN,023,Tone->Tone,FM,,,2.0W,,,,,\r\n"
        "4,,146.540000,,0.000000,Cross,88.5,88.5,047,NN,023,DTCS->,FM,,,1.0W,,,,,\r\n";
    std::ofstream(dir + "in.csv", std::ios::binary) << table;
    CliRun in = Cli("import-csv " + clone + " " + dir + "in.csv", config);
    ASSERT_EQ(in.status, 0) << in.err;
    EXPECT_EQ(in.out, "4 channels were taken from the table.\n");
    CliRun out = Cli("export-csv " + clone + " " + dir + "out.csv --format=common", config);
    ASSERT_EQ(out.status, 0) << out.err;
    std::ifstream written(dir + "out.csv", std::ios::binary);
    EXPECT_EQ(
        std::string((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>()),
        table);
}

// A settings text that changes only what the radio does not keep ("~ " lines) changed
// nothing the file keeps: it says so and leaves the file as it was.
TEST_F(QuorvexCli, SettingsTheFileDoesNotKeepAreNotCountedAsChanged)
{
    const std::string clone = dir + "kept.qcl";
    fs::copy_file(std::string(QV_BIN_DIR) + "/TM5150Q_lmr.qcl", clone);
    std::ifstream in(clone, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(dir + "unkept.txt")
        << "~ CTCSS and DTCS / Tone Group 1 / Receive Tone or Code = 88.5\n";
    CliRun run = Cli("import-settings " + clone + " " + dir + "unkept.txt", config);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("No setting was changed"), std::string::npos) << run.out;
    std::ifstream again(clone, std::ios::binary);
    EXPECT_EQ(
        std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()),
        saved);
}

// A settings text line the program's texts cannot hold (bytes that are not UTF-8, a
// character the code page lacks) is a problem named by its line: nothing is taken.
TEST_F(QuorvexCli, SettingsLinesThatCannotBeConvertedAreListed)
{
    const std::string clone = dir + "convert.qcl";
    fs::copy_file(std::string(QV_BIN_DIR) + "/TM5150Q_lmr.qcl", clone);
    std::ifstream in(clone, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(dir + "convert.txt", std::ios::binary)
        << "Radio / Clone Comment 1 / Value = NORTH\n"
           "Radio / Clone Comment 2 / Value = \xFF\xFE\n"
           "Radio / Clone Comment 1 / Value = \xE2\x98\x83\n";
    CliRun run = Cli("import-settings " + clone + " " + dir + "convert.txt", config);
    EXPECT_EQ(run.status, 22) << run.out;
    EXPECT_NE(run.err.find("Line 2 has a character"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Line 3 has a character"), std::string::npos) << run.err;
    std::ifstream again(clone, std::ios::binary);
    EXPECT_EQ(
        std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()),
        saved);
}

// A radio that stores one byte other than it was sent: the read-back finds it, names where,
// and the command line exits with its own code.
TEST_F(QuorvexCli, AWriteTheRadioDoesNotKeepFailsVerification)
{
    RadioSim::Config faulty;
    faulty.fault = RadioSim::Fault::FlipStored;
    const std::vector<uint8_t> image = RadioWithAChannel();
    SimProcess radio(faulty, false, dir + "radio.clone", image);
    ASSERT_TRUE(radio.ok());
    ASSERT_EQ(SimFile::Save(dir + "image.clone", image), 0);
    CliRun write = Cli("--port " + radio.path() + " write " + dir + "image.clone", config);
    EXPECT_EQ(write.status, 20) << write.err;
    EXPECT_NE(write.err.find("differ from what was written: 1, the first 0200 (radio"),
              std::string::npos)
        << write.err;
    CliRun unchecked =
        Cli("--port " + radio.path() + " --no-verify write " + dir + "image.clone", config);
    EXPECT_EQ(unchecked.status, 0) << unchecked.err;
}

// Four radios written at once; one stops answering half-way through the write. The other
// three are written and verified, the silent one is named with its cause, and the batch
// takes about as long as that one radio's time-out, not four radios' writes in a row.
TEST_F(QuorvexCli, FourRadiosAtOnceWhereOneFallsSilentHalfWay)
{
    // The radios hold one channel; the file written into them another.
    const std::vector<uint8_t> start = RadioWithAChannel();
    {
        indDocument doc;
        StartDocument(doc);
        SetChannel(doc, 446093750);
        ASSERT_EQ(doc.SaveFile(dir + "image.clone"), 0);
    }
    std::vector<uint8_t> image;
    ASSERT_EQ(SimFile::Load(dir + "image.clone", image), 0);
    ASSERT_NE(image, start);
    RadioSim::Config silent;
    silent.fault = RadioSim::Fault::DropAfter;
    silent.dropAfter = 52;  // of the write's 104 data frames
    std::vector<std::unique_ptr<SimProcess>> radios;
    std::string ports;
    for (int i = 0; i < 4; ++i) {
        radios.push_back(std::make_unique<SimProcess>(i == 1 ? silent : RadioSim::Config{}, false,
                                                      dir + "r" + std::to_string(i) + ".clone",
                                                      start));
        ASSERT_TRUE(radios.back()->ok());
        ports += (i ? "," : "") + radios.back()->path();
    }
    // Without backups the write itself is where the radio falls silent.
    CliRun run = Cli("--no-backup --port " + ports + " write " + dir + "image.clone", config);
    EXPECT_EQ(run.status, 5) << run.err;
    const std::string dropped = radios[1]->path();
    for (int i : {0, 2, 3})
        EXPECT_NE(run.out.find("Radio " + std::to_string(i + 1) + " of 4 on " +
                               radios[static_cast<size_t>(i)]->path() +
                               ": model LMR, written, verified."),
                  std::string::npos)
            << run.out;
    EXPECT_NE(run.out.find("Radio 2 of 4 on " + dropped +
                           ": model LMR, failed (code 5), not "
                           "verified."),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("3 of 4 radios were written and verified.\nNot written or not "
                           "verified: " +
                           dropped + "."),
              std::string::npos)
        << run.out;
    // The cause in words, under the radio it belongs to, and that the radio may hold part of
    // the image.
    EXPECT_NE(run.err.find("error: radio 2 of 4 on " + dropped +
                           ":\nThe radio answered, then stopped in the middle of the transfer."),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("incomplete image"), std::string::npos) << run.err;
    for (int i = 0; i < 4; ++i)
        radios[static_cast<size_t>(i)]->Stop();
    for (int i : {0, 2, 3})
        EXPECT_EQ(radios[static_cast<size_t>(i)]->Written(), image) << i;
    EXPECT_TRUE(radios[1]->Written().empty());
}

// A port named twice, or two names of one device, is refused before any radio is talked to:
// a clear message, the command line's own exit code, and no radio written.
TEST_F(QuorvexCli, TwoPortsOfOneDeviceAreRefusedBeforeAnythingStarts)
{
    const std::vector<uint8_t> image = RadioWithAChannel();
    ASSERT_EQ(SimFile::Save(dir + "image.clone", image), 0);
    SimProcess a({}, false, dir + "a.clone");
    SimProcess b({}, false, dir + "b.clone");
    ASSERT_TRUE(a.ok() && b.ok());
    const std::string link = dir + "usb-Tavo_Cable_0001-if00-port0";
    fs::create_symlink(a.path(), link);
    const struct {
        std::string ports;
        std::string message;
    } cases[] = {
        {"--port " + a.path() + "," + b.path() + "," + a.path(),
         "The port " + a.path() + " is named twice."},
        {"--port " + a.path() + " --port " + link,
         "The ports " + a.path() + " and " + link + " are one and the same device."},
        {"--one-at-a-time --port " + link + "," + b.path() + "," + a.path(),
         "The ports " + link + " and " + a.path() + " are one and the same device."},
        {"--port 4,4", "The port 4 is named twice."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ports);
        CliRun run = Cli(c.ports + " write " + dir + "image.clone", config);
        EXPECT_EQ(run.status, 64);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("error: " + c.message, 0), 0u) << run.err;
        EXPECT_NE(run.err.find("Each radio needs a port of its own; nothing was written."),
                  std::string::npos)
            << run.err;
    }
    a.Stop();
    b.Stop();
    EXPECT_TRUE(a.Written().empty());
    EXPECT_TRUE(b.Written().empty());
}

// A fleet where one radio stores another byte than it was sent: the others are written and
// verified, that one is named, and the exit status is the verification's.
TEST_F(QuorvexCli, AFleetRadioThatDiffersIsNamedAndTheOthersAreWritten)
{
    RadioSim::Config flips;
    flips.fault = RadioSim::Fault::FlipStored;
    const std::vector<uint8_t> image = RadioWithAChannel();
    ASSERT_EQ(SimFile::Save(dir + "image.clone", image), 0);
    SimProcess a({}, false, dir + "a.clone");
    SimProcess b(flips, false, dir + "b.clone");
    SimProcess c({}, false, dir + "c.clone");
    ASSERT_TRUE(a.ok() && b.ok() && c.ok());
    const std::string ports = a.path() + "," + b.path() + "," + c.path();
    CliRun run = Cli("--port " + ports + " write " + dir + "image.clone", config);
    EXPECT_EQ(run.status, 20) << run.err;
    EXPECT_NE(run.out.find("Radio 2 of 3 on " + b.path() +
                           ": model LMR, written, differs from the file at 0200."),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("2 of 3 radios were written and verified.\nNot written or not "
                           "verified: " +
                           b.path() + "."),
              std::string::npos)
        << run.out;

    CliRun unchecked = Cli("--port " + ports + " --no-verify write " + dir + "image.clone", config);
    EXPECT_EQ(unchecked.status, 0) << unchecked.err;
    EXPECT_NE(unchecked.out.find("Radio 2 of 3 on " + b.path() +
                                 ": model LMR, written, not "
                                 "verified."),
              std::string::npos)
        << unchecked.out;
    EXPECT_NE(unchecked.out.find("3 of 3 radios were written; none was read back to verify."),
              std::string::npos)
        << unchecked.out;
}

// The read-back compares every byte that was written, up to the end of each range: a radio
// that keeps the last byte of a range wrongly is found, alone and in a fleet. (The first
// byte of the memory names the model, so the read check already refuses a flip there.)
TEST_F(QuorvexCli, VerificationReachesTheLastByteOfEveryWrittenRange)
{
    const std::vector<uint8_t> image = RadioWithAChannel();
    ASSERT_EQ(SimFile::Save(dir + "image.clone", image), 0);
    // The ranges a write sends, as the command line prepares them from the file.
    indDocument doc;
    StartDocument(doc);
    ASSERT_EQ(doc.OpenFile(dir + "image.clone"), 0);
    cmcEeprom prepared;
    std::vector<int32_t> ranges;
    doc.PrepareCloneWrite(prepared, ranges);
    std::vector<int32_t> lasts;
    for (size_t i = 0; i + 1 < ranges.size() && ranges[i + 1] >= ranges[i]; i += 2)
        lasts.push_back(ranges[i + 1]);
    ASSERT_FALSE(lasts.empty());

    for (const int32_t at : lasts) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(at));
        SCOPED_TRACE(std::string("flipped at ") + hex);
        RadioSim::Config flips;
        flips.fault = RadioSim::Fault::FlipStored;
        flips.flipAddress = at;
        SimProcess good({}, false, dir + "good.clone");
        SimProcess bad(flips, false, dir + "bad.clone");
        ASSERT_TRUE(good.ok() && bad.ok());
        CliRun fleet = Cli(
            "--port " + good.path() + "," + bad.path() + " write " + dir + "image.clone", config);
        EXPECT_EQ(fleet.status, 20) << fleet.err;
        EXPECT_NE(fleet.out.find("Radio 2 of 2 on " + bad.path() +
                                 ": model LMR, written, differs from the file at " +
                                 std::string(hex) + "."),
                  std::string::npos)
            << fleet.out;
        CliRun one = Cli("--port " + bad.path() + " write " + dir + "image.clone", config);
        EXPECT_EQ(one.status, 20) << one.err;
        EXPECT_NE(one.err.find("differ from what was written: 1, the first " + std::string(hex) +
                               " (radio"),
                  std::string::npos)
            << one.err;
        good.Stop();
        bad.Stop();
        fs::remove(dir + "good.clone");
        fs::remove(dir + "bad.clone");
    }
}

// A channel table as a dealer writes one: frequencies, a transmit frequency equal to the
// receive one, tones and choices by name, under a decimal-comma locale. Exported and
// imported again, the file stays byte for byte; a table with three bad cells changes nothing.
TEST_F(QuorvexCli, ChannelTablesGoThroughTheCellsAndRoundTrip)
{
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    const std::string clone = dir + "fleet.clone";
    fs::copy_file(std::string(QV_BIN_DIR) + "/TM5150Q_lmr.qcl", clone);
    std::ofstream(dir + "dealer.csv")
        << "Bank,Channel,Receive MHz,Transmit MHz,Receive Tone,Transmit Tone,Bandwidth,Power\n"
           "1,1,446.00625,446.00625,88.5,88.5,Narrow,Low\n"
           "1,2,446.01875,446.11875,023N,023N,wide,High\n";
    // The command line inherits the locale (the C library falls back to its own when the
    // machine lacks this one).
    struct CommaLocale {
        CommaLocale() { setenv("LC_ALL", "de_DE.UTF-8", 1); }
        ~CommaLocale() { unsetenv("LC_ALL"); }
    } comma;
    CliRun typed = Cli("import-csv " + clone + " " + dir + "dealer.csv", config);
    ASSERT_EQ(typed.status, 0) << typed.err;
    CliRun out = Cli("export-csv " + clone + " " + dir + "out.csv", config);
    ASSERT_EQ(out.status, 0) << out.err;
    const std::string table = read(dir + "out.csv");
    // The values themselves, not the sheet's "<-" for "as received".
    EXPECT_NE(table.find("\r\n1,1,446.006250,446.006250,88.5,88.5,Narrow,Low,"), std::string::npos)
        << table;
    EXPECT_NE(table.find("\r\n1,2,446.018750,446.118750,023N,023N,Wide,High,"), std::string::npos)
        << table;
    EXPECT_NE(out.out.find("channels were written to"), std::string::npos) << out.out;

    const std::string saved = read(clone);
    CliRun back = Cli("import-csv " + clone + " " + dir + "out.csv", config);
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(read(clone), saved);

    std::ofstream(dir + "bad.csv") << "Bank,Channel,Receive MHz,Power,Bandwidth\n"
                                      "1,1,abc,Low,Narrow\n"
                                      "1,2,446.01875,Loud,Wide\n"
                                      "1,3,446.03125,Low,Medium\n";
    CliRun bad = Cli("import-csv " + clone + " " + dir + "bad.csv", config);
    EXPECT_EQ(bad.status, 22);
    EXPECT_NE(bad.err.find("the file has 3 problems"), std::string::npos) << bad.err;
    for (const char* named :
         {"Row 2, Receive MHz: \"abc\"", "Row 3, Power: \"Loud\"", "Row 4, Bandwidth: \"Medium\""})
        EXPECT_NE(bad.err.find(named), std::string::npos) << bad.err;
    EXPECT_EQ(read(clone), saved);
    EXPECT_EQ(Cli("import-csv " + clone + " " + dir + "missing.csv", config).status, 21);
}

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Replaced(std::string text, const std::string& key, const std::string& value)
{
    const size_t at = text.find("\n" + key + " = ");
    if (at == std::string::npos)
        return text;
    const size_t end = text.find('\n', at + 1);
    return text.replace(at + 1, end - at - 1, key + " = " + value);
}

// Every setting as text: written, edited as a dealer would in any editor, typed back; a
// refused line changes nothing and names its line.
TEST_F(QuorvexCli, SettingsGoToTextAndBackThroughTheCells)
{
    const std::string clone = dir + "fleet.qcl";
    fs::copy_file(std::string(QV_BIN_DIR) + "/TM5150Q_lmr.qcl", clone);
    CliRun out = Cli("export-settings " + clone + " " + dir + "settings.txt", config);
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_NE(out.out.find("settings were written to " + dir + "settings.txt"), std::string::npos)
        << out.out;
    const std::string text = ReadFile(dir + "settings.txt");
    ASSERT_NE(text.find("\nRadio / Clone Comment 1 / Value = \n"), std::string::npos) << text;
    const std::string saved = ReadFile(clone);

    // Unchanged, nothing changes, not even the file.
    CliRun same = Cli("import-settings " + clone + " " + dir + "settings.txt", config);
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(ReadFile(clone), saved);

    std::string edited = Replaced(text, "Radio / Clone Comment 1 / Value", "DEPOT 7");
    edited = Replaced(edited, "Scan / Scan Type / Value", "Sideways");
    std::ofstream(dir + "bad.txt") << edited + "Radio / Colour / Value = Blue\n";
    CliRun bad = Cli("import-settings " + clone + " " + dir + "bad.txt", config);
    EXPECT_EQ(bad.status, 22);
    EXPECT_NE(bad.err.find("the file has 2 problems"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("Scan / Scan Type / Value: \"Sideways\" was not taken"),
              std::string::npos)
        << bad.err;
    EXPECT_NE(bad.err.find("this radio has no setting \"Radio / Colour / Value\""),
              std::string::npos)
        << bad.err;
    EXPECT_EQ(ReadFile(clone), saved);

    std::ofstream(dir + "good.txt") << Replaced(text, "Radio / Clone Comment 1 / Value", "DEPOT 7");
    CliRun good = Cli("import-settings " + clone + " " + dir + "good.txt", config);
    ASSERT_EQ(good.status, 0) << good.err;
    EXPECT_NE(good.out.find("1 setting was changed"), std::string::npos) << good.out;
    ASSERT_EQ(Cli("export-settings " + clone + " " + dir + "again.txt", config).status, 0);
    EXPECT_EQ(ReadFile(dir + "again.txt"),
              Replaced(text, "Radio / Clone Comment 1 / Value", "DEPOT 7"));
    EXPECT_EQ(Cli("import-settings " + clone + " " + dir + "missing.txt", config).status, 21);
}

// diff lists the settings two files differ in, one a line, and exits as diff does.
TEST_F(QuorvexCli, DiffListsEachSettingThatDiffersAndExitsAsDiffDoes)
{
    const std::string a = dir + "a.qcl";
    const std::string b = dir + "b.qcl";
    fs::copy_file(std::string(QV_BIN_DIR) + "/TM5150Q_lmr.qcl", a);
    fs::copy_file(a, b);
    ASSERT_EQ(Cli("export-settings " + b + " " + dir + "b.txt", config).status, 0);
    std::string text = ReadFile(dir + "b.txt");
    text = Replaced(text, "Radio / Clone Comment 1 / Value", "NORTH");
    text = Replaced(text, "Radio / User Password / Value", "4321");
    text = Replaced(text, "Radio / Dealer Passcode / Value", "123456");
    std::ofstream(dir + "b.txt") << text;
    CliRun typed = Cli("import-settings " + b + " " + dir + "b.txt", config);
    ASSERT_EQ(typed.status, 0) << typed.err;

    CliRun same = Cli("diff " + a + " " + a, config);
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "");

    CliRun differ = Cli("diff " + a + " " + b, config);
    EXPECT_EQ(differ.status, 1) << differ.err;
    EXPECT_EQ(std::count(differ.out.begin(), differ.out.end(), '\n'), 3) << differ.out;
    EXPECT_NE(differ.out.find("Clone Comment 1"), std::string::npos) << differ.out;
    EXPECT_NE(differ.out.find("-> NORTH"), std::string::npos) << differ.out;
    EXPECT_NE(differ.out.find("0000 -> 4321"), std::string::npos) << differ.out;

    CliRun json = Cli("--json diff " + a + " " + b, config);
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.out.rfind("{\"command\": \"diff\"", 0), 0u) << json.out;
    EXPECT_NE(json.out.find("\"b\": \"NORTH\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"result\": 1}"), std::string::npos) << json.out;

    EXPECT_EQ(Cli("diff " + a + " " + dir + "missing.qcl", config).status, 2);
    CliRun usage = Cli("--help", config);
    EXPECT_NE(usage.out.find("diff FILE_A FILE_B"), std::string::npos);
    EXPECT_NE(usage.out.find("export-settings FILE SETTINGS.txt"), std::string::npos);
}

}  // namespace
