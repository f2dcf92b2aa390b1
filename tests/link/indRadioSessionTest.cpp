// One radio job as one operation: the step a job ends at and its result for every fault of
// the simulated radio, the password given once for every step, one completion, the window
// enabled and the progress display closed before the caller hears of the outcome.

#include <gtest/gtest.h>

#include <algorithm>

#include "LinkTestSupport.h"
#include "RadioSim.h"
#include "SimPort.h"
#include "link/indCloneMan.h"
#include "link/indRadioSession.h"

namespace {

using Phase = indRadioSession::Phase;
using Job = indRadioSession::Job;

constexpr int32_t kImage = 0x1D00;
constexpr int kLockBit = 0x08;  // identification byte 15: the radio wants its clone password

// Records the window's side of a job, in order.
class OrderUi : public linktest::RecordingUi {
public:
    void CloseProgress() override
    {
        RecordingUi::CloseProgress();
        log.push_back("close");
    }
    void ShowPhase(int phase) override { phases.push_back(static_cast<Phase>(phase)); }
    std::vector<std::string> log;
    std::vector<Phase> phases;
};

struct Rig {
    RadioSim sim;
    SimPort port{sim};
    indCloneMan man{&port};
    OrderUi ui;
    indRadioSession session{man, &ui};
    cmcEeprom image;
    int completions = 0;
    indRadioSession::Outcome out;
    // Those of the program in short: the radio's identity, and the rig's image to write.
    indRadioSession::Hooks hooks;

    Rig()
    {
        man.SetUi(&ui);
        man.SetCodes(0, 0);
        man.SetImageSize(kImage);
        man.SetPort(3);
        image.SetSize(kImage);
        for (int32_t a = 0; a < kImage; ++a)
            image.SetByte(a, static_cast<uint8_t>(a * 7 + 1));
        hooks.identify = [](dst_CDrv_Result& r, indRadioSession::Identity& radio) {
            if (r.info.Size() != 80 || r.info.Data()[0] != 80) {
                r.result = indCloneMan::ResWrongRadio;
                return;
            }
            radio.readEnd = 0x077F;
            radio.passwordForRead = radio.passwordForWrite = (r.info.Data()[15] & kLockBit) != 0;
        };
        hooks.prepare = [this](const indRadioSession::Identity&, cmcEeprom& out,
                               std::vector<int32_t>& ranges) {
            out.Assign(image);
            ranges = {0x0100, 0x077F, 1, 0};
        };
        session.SetHooks(hooks);
    }
    bool Run(Job job)
    {
        const auto done = [this](const indRadioSession::Outcome& o) {
            ++completions;
            out.result = o.result;
            out.phase = o.phase;
            out.message = o.message;
            out.written = o.written;
            out.differences = o.differences;
            out.radio = o.radio;
            out.image.Assign(o.image);
            // The caller hears of the outcome with the window usable and no progress shown.
            EXPECT_TRUE(ui.enabled);
            EXPECT_FALSE(ui.progressShown);
            ui.log.push_back("done");
        };
        bool started = false;
        switch (job) {
            case Job::Identify:
                started = session.Identify(done);
                break;
            case Job::Read:
                started = session.Read(done);
                break;
            case Job::Compare:
                started = session.Compare(done);
                break;
            case Job::Write:
                started = session.Write(done);
                break;
            case Job::None:
                break;
        }
        return started && linktest::RunManual([&] { return !session.Busy(); }, 120000);
    }
};

struct Case {
    const char* name;
    RadioSim::Fault fault;
    Job job;
    bool backup;         // a write reads the radio first
    const char* stored;  // the radio's clone password ("" none)
    const char* given;   // the password the job is given
    Phase phase;         // where the job ended
    int result;
    int writes;  // clone writes the radio completed
};

const Case kCases[] = {
    {"ReadGood", RadioSim::Fault::None, Job::Read, true, "", "", Phase::Done, 0, 0},
    {"WriteGood", RadioSim::Fault::None, Job::Write, true, "", "", Phase::Done, 0, 1},
    {"IdentifyGood", RadioSim::Fault::None, Job::Identify, true, "", "", Phase::Done, 0, 0},
    {"EchoingCable", RadioSim::Fault::Echo, Job::Write, true, "", "", Phase::Done, 0, 1},
    {"DamagingCable", RadioSim::Fault::BadEcho, Job::Write, true, "", "", Phase::Identifying, 4, 0},
    {"Silence", RadioSim::Fault::Silence, Job::Write, true, "", "", Phase::Identifying, 5, 0},
    {"BadChecksumRead", RadioSim::Fault::BadChecksum, Job::Read, true, "", "", Phase::Identifying,
     6, 0},
    {"LowerHexRead", RadioSim::Fault::LowerHex, Job::Read, true, "", "", Phase::Reading, 6, 0},
    {"LowerHexBackup", RadioSim::Fault::LowerHex, Job::Write, true, "", "", Phase::BackingUp, 6, 0},
    {"Refusal", RadioSim::Fault::Refuse, Job::Read, true, "", "", Phase::Identifying, 18, 0},
    {"DropDuringRead", RadioSim::Fault::DropAfter, Job::Read, true, "", "", Phase::Reading, 5, 0},
    {"DropDuringBackup", RadioSim::Fault::DropAfter, Job::Write, true, "", "", Phase::BackingUp, 5,
     0},
    {"DropDuringWrite", RadioSim::Fault::DropAfter, Job::Write, false, "", "", Phase::Writing, 5,
     0},
    {"DisconnectDuringRead", RadioSim::Fault::Disconnect, Job::Read, true, "", "", Phase::Reading,
     5, 0},
    {"DisconnectDuringWrite", RadioSim::Fault::Disconnect, Job::Write, false, "", "",
     Phase::Writing, 17, 0},
    {"FlippedStoredByte", RadioSim::Fault::FlipStored, Job::Write, true, "", "", Phase::Verifying,
     int(cmcResult::VerifyFailed), 1},
    {"PasswordRight", RadioSim::Fault::None, Job::Write, true, "Kx7#", "Kx7#", Phase::Done, 0, 1},
    {"PasswordRightRead", RadioSim::Fault::None, Job::Read, true, "Kx7#", "Kx7#", Phase::Done, 0,
     0},
    {"PasswordWrong", RadioSim::Fault::None, Job::Write, true, "Kx7#", "kx7#", Phase::BackingUp,
     indCloneMan::ResWrongPassword, 0},
    {"PasswordWrongNoBackup", RadioSim::Fault::None, Job::Write, false, "Kx7#", "nope",
     Phase::Writing, indCloneMan::ResWrongPassword, 0},
    {"PasswordMissing", RadioSim::Fault::None, Job::Write, true, "Kx7#", "", Phase::Identifying,
     int(cmcResult::Password), 0},
};

class SessionCase : public ::testing::TestWithParam<Case> {
protected:
    linktest::OverlayInstalled overlay;
    void SetUp() override { qvtest::Services().boxes.AnswerAll(plat::BoxResult::Ok); }
};

TEST_P(SessionCase, EndsAtItsStepWithItsResult)
{
    const Case& c = GetParam();
    Rig rig;
    rig.sim.config().fault = c.fault;
    rig.sim.config().clonePassword = c.stored;
    if (*c.stored)
        rig.sim.config().infoByte15 = kLockBit;
    indRadioSession::Options options;
    options.backup = c.backup;
    rig.session.SetOptions(options);
    rig.session.SetPassword(c.given);
    const std::vector<uint8_t> radioBefore = rig.sim.eeprom();

    ASSERT_TRUE(rig.Run(c.job));
    EXPECT_EQ(rig.completions, 1);
    EXPECT_EQ(rig.out.phase, c.phase);
    EXPECT_EQ(int(rig.out.result), c.result) << rig.out.message;
    EXPECT_EQ(rig.sim.writesCompleted, c.writes);
    // The session shows nothing itself: the caller words the failure from the outcome.
    EXPECT_TRUE(qvtest::Services().boxes.Seen().empty());
    EXPECT_EQ(rig.out.message.empty(), c.result == 0 || c.result == int(cmcResult::VerifyFailed))
        << rig.out.message;
    EXPECT_FALSE(rig.port.IsOpen());
    EXPECT_EQ(rig.port.opens, rig.port.closes);
    ASSERT_FALSE(rig.ui.log.empty());
    EXPECT_EQ(rig.ui.log.back(), "done");
    EXPECT_EQ(std::count(rig.ui.log.begin(), rig.ui.log.end(), "close"), 1)
        << "one progress display for the whole job";
    EXPECT_FALSE(rig.session.Busy());
    if (c.result == 0 && c.job != Job::Identify && c.job != Job::Write) {
        EXPECT_TRUE(std::equal(radioBefore.begin(), radioBefore.end(), rig.out.image.Data()));
    }
    if (c.writes == 0 && c.phase != Phase::Writing) {
        EXPECT_EQ(rig.sim.eeprom(), radioBefore) << "a job that failed before writing wrote";
    }
    // Only a write that was not begun, or was refused, leaves the dealer no incomplete radio.
    if (c.phase == Phase::Writing && c.result > 0 && c.result != indCloneMan::ResWrongPassword) {
        EXPECT_NE(rig.out.message.find(g_GTex->GetLine("GI_Mess_CloneErr_WriteIncomplete", 0)),
                  std::string::npos)
            << rig.out.message;
    }
    if (c.result == int(cmcResult::VerifyFailed)) {
        ASSERT_EQ(rig.out.differences.size(), 1u);
        EXPECT_EQ(rig.out.differences[0].first, RadioSim::kFlipAddress);
        EXPECT_EQ(rig.out.differences[0].last, RadioSim::kFlipAddress);
        EXPECT_TRUE(rig.out.written);
    }
    if (c.phase == Phase::BackingUp && c.result > 0) {
        EXPECT_NE(rig.out.message.find(g_GTex->GetLines("GI_Mess_Write_BackupReadFailed")),
                  std::string::npos)
            << rig.out.message;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, SessionCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class SessionTest : public ::testing::Test {
protected:
    linktest::OverlayInstalled overlay;
    void SetUp() override { qvtest::Services().boxes.AnswerAll(plat::BoxResult::Ok); }
};

// A write walks its steps in order and names each to the window.
TEST_F(SessionTest, AWriteNamesItsStepsInOrder)
{
    Rig rig;
    bool asked = false;
    std::string kept;
    {
        indRadioSession::Hooks h = rig.hooks;
        h.keepBackup = [&kept](const indRadioSession::Identity&, const cmcEeprom& radio) {
            kept = "backup";
            return radio.GetSize() > 0 ? kept : std::string();
        };
        h.confirm = [&](const cmcEeprom& radio, const cmcEeprom& expected) {
            asked = true;
            // What the radio held and what it will hold: the written range is ours.
            EXPECT_EQ(radio.GetByte(0x0050), rig.sim.eeprom()[0x0050]);
            EXPECT_EQ(expected.GetByte(0x0050), rig.sim.eeprom()[0x0050]);
            EXPECT_EQ(expected.GetByte(0x0150), rig.image.GetByte(0x0150));
            return true;
        };
        rig.session.SetHooks(h);
    }
    ASSERT_TRUE(rig.Run(Job::Write));
    EXPECT_EQ(rig.out.result, cmcResult::Ok) << rig.out.message;
    EXPECT_TRUE(asked);
    EXPECT_EQ(kept, "backup");
    const std::vector<Phase> want = {Phase::Identifying, Phase::BackingUp, Phase::Confirming,
                                     Phase::Identifying, Phase::Writing,   Phase::Verifying};
    EXPECT_EQ(rig.ui.phases, want);
}

// The dealer who says no at the change list stops the job: nothing is written and nothing is
// said.
TEST_F(SessionTest, NoToTheChangeListWritesNothing)
{
    Rig rig;
    indRadioSession::Hooks h = rig.hooks;
    h.confirm = [](const cmcEeprom&, const cmcEeprom&) { return false; };
    rig.session.SetHooks(h);
    ASSERT_TRUE(rig.Run(Job::Write));
    EXPECT_EQ(rig.out.result, cmcResult::Cancelled);
    EXPECT_EQ(rig.out.phase, Phase::Confirming);
    EXPECT_TRUE(rig.out.message.empty());
    EXPECT_EQ(rig.sim.writesCompleted, 0);
}

// A password asked for once serves every step: the backup read, the write and the read-back
// each carry it, and the dealer is asked only once.
TEST_F(SessionTest, APasswordAskedOnceServesEveryStep)
{
    Rig rig;
    rig.sim.config().clonePassword = "Kx7#";
    rig.sim.config().infoByte15 = kLockBit;
    indRadioSession::Hooks h = rig.hooks;
    int asks = 0;
    bool forWrite = false;
    h.askPassword = [&](bool write, std::string& text) {
        ++asks;
        forWrite = write;
        text = "Kx7#";
        return true;
    };
    rig.session.SetHooks(h);
    ASSERT_TRUE(rig.Run(Job::Write));
    EXPECT_EQ(rig.out.result, cmcResult::Ok) << rig.out.message;
    EXPECT_EQ(asks, 1);
    EXPECT_TRUE(forWrite);
    EXPECT_EQ(rig.sim.writesCompleted, 1);
    EXPECT_EQ(rig.sim.readsCompleted, 2) << "the backup read and the read-back";
    // The next job asks again: the password was this job's.
    ASSERT_TRUE(rig.Run(Job::Read));
    EXPECT_EQ(rig.out.result, cmcResult::Ok) << rig.out.message;
    EXPECT_EQ(asks, 2);
    EXPECT_FALSE(forWrite);
}

// A second job while one runs is refused and the first one goes on.
TEST_F(SessionTest, ASecondJobWhileOneRunsIsRefused)
{
    Rig rig;
    ASSERT_TRUE(rig.session.Read([](const indRadioSession::Outcome&) {}));
    EXPECT_FALSE(rig.session.Write([](const indRadioSession::Outcome&) {}));
    EXPECT_TRUE(linktest::RunManual([&] { return !rig.session.Busy(); }));
    EXPECT_EQ(rig.session.Last().result, cmcResult::Ok);
}

// The differences of a verification are whole ranges of written addresses; unwritten and
// beyond-the-end addresses do not count.
TEST(SessionDifferences, GroupWrittenAddressesIntoRanges)
{
    cmcEeprom a, b;
    a.SetSize(0x40);
    b.SetSize(0x40);
    for (int32_t x : {0x05, 0x11, 0x12, 0x13, 0x20, 0x3F})
        b.SetByte(x, 1);
    const std::vector<int32_t> ranges = {0x10, 0x2F, 0x38, 0x3F, 1, 0};
    const auto d = indRadioSession::Differences(a, b, ranges, 0x3E);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].first, 0x11);
    EXPECT_EQ(d[0].last, 0x13);
    EXPECT_EQ(d[1].first, 0x20);
    EXPECT_EQ(d[1].last, 0x20);
}

// What the change list compares with: the radio with the image's written ranges laid over
// it, the last byte of each range included, nothing outside them.
TEST(SessionDifferences, TheExpectedRadioTakesEveryByteOfEachRangeToItsLast)
{
    cmcEeprom radio, image, expected;
    radio.SetSize(0x40);
    image.SetSize(0x40);
    for (int32_t x = 0; x < 0x40; ++x)
        image.SetByte(x, 0xA5);
    const std::vector<int32_t> ranges = {0x10, 0x2F, 0x38, 0x3F, 1, 0};
    indRadioSession::Expected(radio, image, ranges, expected);
    struct Case {
        int32_t address;
        uint8_t want;
    };
    for (const Case& c : {Case{0x0F, 0x00}, Case{0x10, 0xA5}, Case{0x2F, 0xA5}, Case{0x30, 0x00},
                          Case{0x37, 0x00}, Case{0x38, 0xA5}, Case{0x3F, 0xA5}})
        EXPECT_EQ(expected.GetByte(c.address), c.want) << std::hex << c.address;
}

}  // namespace
