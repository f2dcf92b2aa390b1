// Each radio job against the simulated radio, for each way a radio job ends: its result,
// what it left in the document, the backups it kept and what it wrote. A job that fails
// keeps no backup, leaves the document's image as it was and writes nothing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "RadioSim.h"
#include "SimFile.h"
#include "SimPort.h"
#include "exchange/indHeadlessHost.h"
#include "jobs/ScriptedJobQuestions.h"
#include "jobs/indReadJob.h"
#include "jobs/indWriteJob.h"
#include "link/LinkTestSupport.h"
#include "link/indCloneMan.h"
#include "model/datCh.h"
#include "model/indDocument.h"
#include "rules/indActiveCell.h"
#include "support/TestServices.h"

namespace fs = std::filesystem;

namespace {

using Job = indRadioSession::Job;

constexpr int kLockBit = 0x08;  // identification byte 15: the radio wants its clone password
constexpr char kSerial[] = "1234120000123";

void StartDocument(indDocument& doc, uint32_t hz, int modelType = 0)
{
    doc.SetProgramDir(std::string(QV_BIN_DIR) + "/");
    doc.SetInitialFiles(
        {"TM5150Q_lmr.qcl", "TM5150Q_pmr.qcl", "TM5150Q_pmrd.qcl", "TM5150Q_dpmr446.qcl"});
    doc.Start(modelType);
    datCh ch(doc.Work());
    ch.Load(1, 0);
    ch.freqR = ch.freqT = hz;
    ch.flags |= 1;
    ch.Store(1, 0);
}

// The radio's memory: a document with one channel, as a write leaves it in a radio.
std::vector<uint8_t> RadioMemory(int modelType = 0)
{
    indDocument doc;
    StartDocument(doc, 446006250, modelType);
    cmcEeprom image;
    std::vector<int32_t> ranges;
    doc.PrepareCloneWrite(image, ranges);
    return std::vector<uint8_t>(image.Data(), image.Data() + RadioSim::kEepromSize);
}

enum class Fault {
    None,
    Silence,           // the radio never answers
    OtherModel,        // a radio of another model code
    WrongPassword,     // a locked radio given the wrong clone password
    PasswordAnswered,  // a locked radio, none given: the dealer is asked and answers
    PasswordNotAsked,  // a locked radio, none given, and the job may not ask
    DropMidData,       // the radio stops answering in the middle of the data
};

struct Case {
    const char* name;
    Job job;
    Fault fault;
    cmcResult result;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

const Case kCases[] = {
    {"IdentifyGood", Job::Identify, Fault::None, cmcResult::Ok},
    {"IdentifyNoAnswer", Job::Identify, Fault::Silence, cmcResult::Timeout},
    {"IdentifyWrongModel", Job::Identify, Fault::OtherModel, cmcResult::WrongRadio},
    // Telling who a locked radio is needs no password.
    {"IdentifyLocked", Job::Identify, Fault::WrongPassword, cmcResult::Ok},
    {"ReadGood", Job::Read, Fault::None, cmcResult::Ok},
    {"ReadNoAnswer", Job::Read, Fault::Silence, cmcResult::Timeout},
    {"ReadWrongModel", Job::Read, Fault::OtherModel, cmcResult::WrongRadio},
    {"ReadPasswordRefused", Job::Read, Fault::WrongPassword, cmcResult::Password},
    {"ReadPasswordAnswered", Job::Read, Fault::PasswordAnswered, cmcResult::Ok},
    {"ReadPasswordNotAsked", Job::Read, Fault::PasswordNotAsked, cmcResult::Password},
    {"ReadDropMidData", Job::Read, Fault::DropMidData, cmcResult::Timeout},
    {"CompareGood", Job::Compare, Fault::None, cmcResult::Ok},
    {"CompareNoAnswer", Job::Compare, Fault::Silence, cmcResult::Timeout},
    {"CompareWrongModel", Job::Compare, Fault::OtherModel, cmcResult::WrongRadio},
    {"ComparePasswordRefused", Job::Compare, Fault::WrongPassword, cmcResult::Password},
    {"CompareDropMidData", Job::Compare, Fault::DropMidData, cmcResult::Timeout},
    {"WriteGood", Job::Write, Fault::None, cmcResult::Ok},
    {"WriteNoAnswer", Job::Write, Fault::Silence, cmcResult::Timeout},
    {"WriteWrongModel", Job::Write, Fault::OtherModel, cmcResult::WrongRadio},
    {"WritePasswordRefused", Job::Write, Fault::WrongPassword, cmcResult::Password},
    {"WritePasswordAnswered", Job::Write, Fault::PasswordAnswered, cmcResult::Ok},
    {"WriteDropMidData", Job::Write, Fault::DropMidData, cmcResult::Timeout},
};

class RadioJobs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(texts.Open(std::string(QV_BIN_DIR) + "/TM5150QE.OVL"));
        dir = testing::TempDir() + "quorvex-jobs-" + std::to_string(getpid()) + "/";
        fs::remove_all(dir);
        fs::create_directories(dir);
        StartDocument(doc, 446093750);
        doc.SetBackupFolder(dir + "backups");
        doc.UseLinkPort(&port);
        doc.CloneMan().SetPort(1);
        sim.eeprom() = RadioMemory();
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> Backups() const
    {
        std::vector<std::string> paths;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir + "backups", ec))
            paths.push_back(e.path().string());
        return paths;
    }

    cmcGTex texts;
    qvtest::ScopedGlobal<cmcGTex> global{g_GTex, &texts};
    std::string dir;
    RadioSim sim;
    SimPort port{sim};
    linktest::RecordingUi ui;
    indDocument doc;
    // The dealer says yes to every question, and gives the password when asked for one.
    ScriptedJobQuestions questions;
};

class RadioJob : public RadioJobs, public ::testing::WithParamInterface<Case> {};

TEST_P(RadioJob, EndsWithItsResultAndKeepsOnlyWhatItFinished)
{
    const Case& c = GetParam();
    switch (c.fault) {
        case Fault::None:
            break;
        case Fault::Silence:
            sim.config().fault = RadioSim::Fault::Silence;
            break;
        case Fault::OtherModel:
            sim.config().modelCode = 0x3286;
            break;
        case Fault::DropMidData:
            sim.config().fault = RadioSim::Fault::DropAfter;
            break;
        case Fault::WrongPassword:
        case Fault::PasswordAnswered:
        case Fault::PasswordNotAsked:
            sim.config().infoByte15 = kLockBit;
            sim.config().clonePassword = "Kx7#";
            break;
    }
    const std::string given = c.fault == Fault::WrongPassword ? "kx7#" : "";
    questions.password = c.fault == Fault::PasswordAnswered ? "Kx7#" : "";
    const bool mayAsk = c.fault != Fault::PasswordNotAsked;
    const std::vector<uint8_t> radioBefore = sim.eeprom();
    cmcEeprom workBefore;
    workBefore.Assign(doc.Work());

    // The jobs as the front ends run them.
    indHeadlessHost host(doc, &texts);
    indActiveCell rules(host);
    indReadJob reader(doc, questions);
    indWriteJob writer(doc, rules, texts, questions);
    int completions = 0;
    indRadioSession::Outcome out;
    const auto done = [&](const indRadioSession::Outcome& o) {
        ++completions;
        out = o;
        // The dealer hears of it with the window usable and no progress shown.
        EXPECT_TRUE(ui.enabled);
        EXPECT_FALSE(ui.progressShown);
    };
    bool started = false;
    if (c.job == Job::Write) {
        indWriteJob::Settings settings;
        settings.password = given;
        settings.askPassword = mayAsk;
        writer.SetSettings(settings);
        writer.SetRecordPath(dir + "record.jsonl");
        started = writer.Start(doc.CloneMan(), &ui, done);
    } else {
        indReadJob::Settings settings;
        settings.password = given;
        settings.askPassword = mayAsk;
        reader.SetSettings(settings);
        started = reader.Start(c.job, doc.CloneMan(), &ui, done);
    }
    ASSERT_TRUE(started);
    ASSERT_TRUE(linktest::RunManual([&] { return completions > 0; }, 120000));

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(out.result, c.result) << out.message;
    EXPECT_EQ(out.message.empty(), out.Good()) << out.message;
    EXPECT_EQ(questions.passwordAsked, c.fault == Fault::PasswordAnswered ? 1 : 0);
    EXPECT_TRUE(questions.told.empty());
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(reader.Busy() || writer.Busy());

    // A backup of the radio as it was, named by its serial number, for each read or write
    // that came to its end; none for a job that failed.
    const std::vector<std::string> backups = Backups();
    if (out.Good() && c.job != Job::Identify) {
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(out.backup, backups[0]);
        EXPECT_EQ(fs::path(backups[0]).filename().string().rfind(std::string("Lmr_") + kSerial, 0),
                  0u)
            << backups[0];
        std::vector<uint8_t> held;
        ASSERT_EQ(SimFile::Load(backups[0], held), 0);
        EXPECT_EQ(held, radioBefore);
    } else {
        EXPECT_TRUE(backups.empty()) << backups[0];
        EXPECT_TRUE(out.backup.empty());
    }

    // The document: a read that came to its end holds the radio's image; everything else
    // leaves the working image as it was.
    if (out.Good() && c.job == Job::Read) {
        indDocument expected;
        StartDocument(expected, 446093750);
        expected.TakeCloneRead(out.image);
        EXPECT_TRUE(doc.Work().Equals(expected.Work()));
        EXPECT_TRUE(doc.Work().Differs(workBefore));
    } else {
        EXPECT_TRUE(doc.Work().Equals(workBefore));
    }
    if (out.Good() && c.job == Job::Compare) {
        EXPECT_TRUE(reader.CompareImage().Differs(doc.Work()))
            << "the radio's channel differs from the document's";
    }
    if (out.Good() && c.job != Job::Write) {
        EXPECT_EQ(indDocument::SerialNumber(out.radio.info), kSerial);
    }

    // Only a write that came to its end changed the radio, verified.
    EXPECT_EQ(sim.writesCompleted, out.Good() && c.job == Job::Write ? 1 : 0);
    if (sim.writesCompleted == 0) {
        EXPECT_EQ(sim.eeprom(), radioBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryOutcome, RadioJob, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A radio of another model type than the document's: its backup is named by the model type
// it holds, for a compare (the document keeps its own) as for a read, so that the dealer
// finds it under the radio's model.
TEST_F(RadioJobs, ABackupIsNamedByTheModelTypeTheRadioHolds)
{
    sim.eeprom() = RadioMemory(1);
    indReadJob reader(doc, questions);
    for (const Job job : {Job::Compare, Job::Read}) {
        SCOPED_TRACE(static_cast<int>(job));
        fs::remove_all(dir + "backups");
        indRadioSession::Outcome out;
        ASSERT_TRUE(reader.Start(job, doc.CloneMan(), &ui,
                                 [&out](const indRadioSession::Outcome& o) { out = o; }));
        ASSERT_TRUE(linktest::RunManual([&] { return !reader.Busy(); }, 120000));
        ASSERT_TRUE(out.Good()) << out.message;
        EXPECT_EQ(fs::path(out.backup).filename().string().rfind(std::string("Pmr_") + kSerial, 0),
                  0u)
            << out.backup;
        EXPECT_EQ(doc.ModelType(), job == Job::Read ? 1 : 0);
    }
}

}  // namespace
