// The adjustment side of the link: command frames and answers, single commands, the A/D
// table and the filter sweep through the clone manager against the simulated radio, with
// its answer delays and faults.

#include <gtest/gtest.h>

#include "LinkTestSupport.h"
#include "RadioSim.h"
#include "SimPort.h"
#include "link/indCloneMan.h"

namespace {

using CloneFrames::Bytes;
using linktest::RunManual;

// Runs the adjustment side of the clone manager against the simulated radio. Each test starts a
// command, a table read or a sweep on an indCloneMan, then pumps the manager with RunManual until
// IsBusy turns false. It then checks what the Done recorder caught, what RadioSim now holds, the
// serial sessions SimPort logged and the state of the recording window. The fixture's resets
// counter shows which failures clear the adjustment state and which leave it alone.
struct Done {
    int calls = 0;
    // Starts at -1 so a callback that never ran cannot pass for a success, which is 0.
    int result = -1;
    int operation = 0;
    // Static, with the recorder passed as a void pointer, because the manager takes a plain
    // function pointer plus a context; every call bumps calls, so a test can prove the callback
    // fired exactly once.
    static void On(void* context, dst_CDrv_Result* r)
    {
        auto* d = static_cast<Done*>(context);
        ++d->calls;
        d->result = r->result;
        d->operation = r->operation;
    }
};

class AdjustLinkTest : public ::testing::Test {
protected:
    linktest::OverlayInstalled overlay;
    linktest::RecordingUi ui;
    RadioSim sim;
    SimPort port{sim};
    indCloneMan man{&port};
    Done done;
    // Counts calls of the reset callback registered in SetUp; a failed table must raise it and a
    // failed single command must not.
    int resets = 0;

    void SetUp() override
    {
        // Every message box is answered at once, so a failure path never waits on a dialog, and
        // Boxes() can count what was shown.
        qvtest::Services().boxes.AnswerAll(plat::BoxResult::Ok);
        man.SetUi(&ui);
        man.SetCodes(0x3285, 0);
        man.SetPort(2);
        man.SetAdjustReset([](void* c) { ++*static_cast<int*>(c); }, &resets);
        // -1 means no known speed; the first command therefore switches speed first, and after
        // that LinkSpeed reads 0 for a 9600 session.
        man.SetLinkSpeed(-1);
    }
    bool Finish()
    {
        // ASSERT_TRUE(Finish()) fails the test when RunManual reports false before the manager
        // goes idle.
        return RunManual([&] { return !man.IsBusy(); });
    }
    // Counts all boxes shown so far in the test; callers compare a count taken before with one
    // taken after.
    size_t Boxes() { return qvtest::Services().boxes.Seen().size(); }
};

TEST(AdjustFrames, CommandFrameCarriesTheValueAsTwoHexCharacters)
{
    // 127 is 0x7F, sent as the ASCII characters '7' and 'F' (0x37, 0x46) just before the closing
    // 0xFD, with command 6 in the byte before them.
    EXPECT_EQ(
        imcCloneDrv::CommandFrame(0x3285, 0, 6, 127),
        (Bytes{0xFE, 0xFE, 0xEE, 0xEF, 0xE8, 0x32, 0x85, 0x00, 0x00, 0x06, 0x37, 0x46, 0xFD}));
    // The command itself stays one binary byte: 19 appears at index 9 as 0x13; only the value is
    // turned into hex text.
    EXPECT_EQ(imcCloneDrv::CommandFrame(0x3285, 0, 19, 10)[9], 0x13);
}

TEST(AdjustFrames, AnswersAreCheckedBeforeTheirValueIsTaken)
{
    // Each case gives an answer frame, the result DecodeAnswer must return and the value it must
    // yield.
    const struct {
        Bytes frame;
        int result;
        uint8_t value;
    } cases[] = {
        {{0xFE, 0xEF, 0xEE, 0xE8, 0x32, 0x85, 0, 0, 3, 'A', '5'}, 0, 0xA5},
        {{0xFE, 0xEF, 0xEE, 0xE8, 0x32, 0x85, 0, 0, 3, '0', '0', 'x'}, 0, 0x00},
        {{0xFE, 0xEF, 0xEE, 0xE8, 0x32, 0x85, 0, 0, 3, 'a', '5'}, 6, 0},  // lower case
        {{0xFE, 0xEF, 0xEE, 0xE8, 0x32, 0x85, 0, 0, 3, 'G', '5'}, 6, 0},
        {{0xFE, 0xEF, 0xEE, 0xE8, 0x32, 0xA5, 0, 0, 3, 'A', '5'}, 6, 0},  // other model
        {{0xFE, 0xEE, 0xEF, 0xE8, 0x32, 0x85, 0, 0, 3, 'A', '5'}, 6, 0},  // our own echo
        {{0xFE, 0xEF, 0xEE, 0xE8, 0x32, 0x85, 0, 0, 3, 'A'}, 6, 0},       // too short
    };
    // Upper-case hex is taken and a trailing extra byte is ignored. Lower case, a non-hex digit,
    // another code, swapped address bytes or a missing digit each give 6.
    for (const auto& c : cases) {
        // Reset for each case; every rejected case expects 0, so a failed decode must not leave a
        // value behind.
        uint8_t v = 0;
        EXPECT_EQ(imcCloneDrv::DecodeAnswer(c.frame, 0x3285, v), c.result);
        EXPECT_EQ(v, c.value);
    }
}

TEST_F(AdjustLinkTest, SingleCommandSetsTheRadioAndSwitchesSpeedOnlyWhenNeeded)
{
    // Command 6 with value 127, no reading wanted, and a step interval of 4 that StepInterval
    // reports back.
    ASSERT_TRUE(man.SendCommand(6, 127, nullptr, false, 4, &Done::On, &done));
    EXPECT_TRUE(man.AdjustCommandPending());
    EXPECT_EQ(man.AdjustDriver().StepInterval(), 4);
    // The window stays disabled while the command runs and is enabled again once it ends.
    EXPECT_FALSE(ui.enabled);
    // Either driver busy refuses every other operation.
    EXPECT_FALSE(man.Connect(&Done::On, &done));
    EXPECT_FALSE(man.SendCommand(7, 1, nullptr, false, 4, &Done::On, &done));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(done.result, 0);
    EXPECT_TRUE(ui.enabled);
    EXPECT_FALSE(man.AdjustCommandPending());
    EXPECT_EQ(sim.adjust[6], 127);
    // The link was at no known speed: the switch to 9600 came first.
    ASSERT_EQ(port.sessions.size(), 2u);
    EXPECT_EQ(port.sessions[0].settings, "38400,N,8,1");
    EXPECT_EQ(port.sessions[1].settings, "9600,N,8,1");
    EXPECT_EQ(man.LinkSpeed(), 0);

    // A different interval of 250 is taken for this command alone.
    ASSERT_TRUE(man.SendCommand(7, 3, nullptr, false, 250, &Done::On, &done));
    EXPECT_EQ(man.AdjustDriver().StepInterval(), 250);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(sim.adjust[7], 3);
    ASSERT_EQ(port.sessions.size(), 3u);  // no speed switch this time
    // The third session carries only the command frame, since the speed is already known.
    EXPECT_EQ(port.sessions[2].sent, imcCloneDrv::CommandFrame(0x3285, 0, 7, 3));
    // Success never triggers the adjustment reset.
    EXPECT_EQ(resets, 0);
}

TEST_F(AdjustLinkTest, TableReadsEveryChannelInOrderIntoItsOutput)
{
    // The channels are not contiguous (6 and 7 are skipped, 19 comes last), so the test can tell
    // reading in table order from counting up.
    const uint8_t channels[] = {0, 1, 2, 3, 4, 5, 8, 19};
    uint8_t out[8] = {};
    imcCloneDrv::Entry table[9];
    for (int i = 0; i < 8; ++i)
        table[i] = {3, &channels[i], &out[i]};
    // A 30 ms delay on every answer; the table must still succeed.
    sim.config().answerDelayMs = 30;
    sim.adjust[19] = 85;  // the level follows the filters: 5 below the plateau
    sim.adjust[20] = 145;
    ASSERT_TRUE(man.ReadTable(table, &Done::On, &done));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(done.result, 0);
    EXPECT_EQ(done.operation, imcCloneDrv::OpTable);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(out[i], sim.Reading(channels[i])) << int(channels[i]);
        // The radio's log shows one command 3 per channel, in table order.
        EXPECT_EQ(sim.adjustLog[static_cast<size_t>(i)], std::make_pair(3, int(channels[i])));
    }
    // Channel 4 reads (185 + 200) / 2, which integer division makes 192.
    EXPECT_EQ(out[4], (185 + 200) / 2);
    EXPECT_EQ(ui.focuses, 0);  // the A/D window keeps the focus
    // Speed code 1 after a table, where a single command left 0.
    EXPECT_EQ(man.LinkSpeed(), 1);
}

TEST_F(AdjustLinkTest, SweepSetsWaitsReadsAndHoldsLimitAndStepToAFrame)
{
    // Collects each (value set, level read) pair that evaluate receives, in order.
    std::vector<std::pair<int, int>> seen;
    imcCloneDrv::SweepJob job;
    job.command = 19;
    job.start = 250;
    job.limit = 300;  // beyond a byte: held to 255
    job.step = 0;     // held to 1
    job.firstWaitMs = 100;
    job.waitMs = 20;
    // Called once per step, with the value just set and the level read back after the wait.
    job.evaluate = [&](int v, int level) { seen.emplace_back(v, level); };
    sim.adjust[20] = 145;
    ASSERT_TRUE(man.Sweep(job, &Done::On, &done));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(done.result, 0);
    // Limit held to 255 and step held to 1 give 250, 251, ..., 255: six steps.
    ASSERT_EQ(seen.size(), 6u);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].first, 250 + static_cast<int>(i));
        // The expected level is worked out by setting the same value on the simulator and asking
        // it for channel 4's reading.
        sim.adjust[19] = static_cast<uint8_t>(seen[i].first);
        EXPECT_EQ(seen[i].second, sim.Reading(4));
    }
    // Set, read, set, read ...
    EXPECT_EQ(sim.adjustLog[0], std::make_pair(19, 250));
    // Each set of command 19 is followed by a read of command 3, channel 4, before the next value
    // is set.
    EXPECT_EQ(sim.adjustLog[1], std::make_pair(3, 4));
    EXPECT_EQ(sim.adjustLog[2], std::make_pair(19, 251));
}

TEST_F(AdjustLinkTest, FaultsEndTheOperationWithTheirCodeAndClearThePendingFlag)
{
    // For each fault: the radio fault, the number of answers before it falls silent (-1 for none),
    // the answer delay and the expected result.
    const struct {
        RadioSim::Fault fault;
        int silentAfter;
        int delayMs;
        int result;
    } cases[] = {
        {RadioSim::Fault::None, 0, 0, 5},          // fallen silent
        {RadioSim::Fault::None, -1, 1500, 5},      // answers too late
        {RadioSim::Fault::None, -1, 400, 0},       // slow, but in time
        {RadioSim::Fault::BadChecksum, -1, 0, 6},  // damaged digits
        {RadioSim::Fault::LowerHex, -1, 0, 6},     //
        {RadioSim::Fault::WrongCount, -1, 0, 6},   // another model's answer
        {RadioSim::Fault::Refuse, -1, 0, 18},      // FA: the radio refuses
        {RadioSim::Fault::Echo, -1, 0, 0},         // the echo is removed
        {RadioSim::Fault::Disconnect, -1, 0, 17},  // writing fails
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        // A fresh radio, port and manager for each case, so no fault carries into the next; only
        // the fixture's resets counter is shared.
        RadioSim radio;
        radio.config().fault = c.fault;
        radio.config().silentAfterAnswers = c.silentAfter;
        radio.config().answerDelayMs = c.delayMs;
        radio.config().dropAfter = 0;
        radio.config().curveAt0 = 0xAB;  // a reading with letters
        SimPort p(radio);
        indCloneMan m(&p);
        m.SetCodes(0x3285, 0);
        m.SetAdjustReset([](void* ctx) { ++*static_cast<int*>(ctx); }, &resets);
        // Only the Echo case turns the driver's echo flag on before RememberEchoFlag stores it;
        // with the flag on, the echoed frame is removed and the command succeeds.
        if (c.fault == RadioSim::Fault::Echo)
            m.Driver().SetEchoFlag(true);
        m.RememberEchoFlag();
        // Sentinel: it must survive any failed command unchanged.
        uint8_t reading = 0x55;
        Done d;
        // Snapshots so this case's own resets and boxes can be counted.
        const int before = resets;
        const size_t boxes = Boxes();
        if (c.fault == RadioSim::Fault::Disconnect) {
            // The cable is pulled at the first reading; the next command cannot be written.
            ASSERT_TRUE(m.SendCommand(3, 5, &reading, false, 4, &Done::On, &d));
            ASSERT_TRUE(RunManual([&] { return !m.IsBusy(); }));
            ASSERT_TRUE(m.SendCommand(6, 1, nullptr, false, 4, &Done::On, &d));
            ASSERT_TRUE(RunManual([&] { return !m.IsBusy(); }));
            EXPECT_EQ(d.result, 2);  // the port no longer opens
            continue;
        }
        // Command 3 with value 5 asks for channel 5's reading into reading.
        ASSERT_TRUE(m.SendCommand(3, 5, &reading, false, 4, &Done::On, &d));
        ASSERT_TRUE(RunManual([&] { return !m.IsBusy(); }));
        EXPECT_EQ(d.calls, 1);
        EXPECT_EQ(d.result, c.result);
        EXPECT_FALSE(m.AdjustCommandPending());
        // On success the reading is the radio's channel 5; on failure the sentinel remains.
        EXPECT_EQ(reading, c.result == 0 ? radio.Reading(5) : 0x55);
        // Exactly one box for a failure, none for success.
        EXPECT_EQ(Boxes(), boxes + (c.result == 0 ? 0 : 1));
        // A single command's failure keeps the adjustment state.
        EXPECT_EQ(resets, before);
    }
}

TEST_F(AdjustLinkTest, AFailedTableResetsTheAdjustmentState)
{
    // The radio answers the first entry and then stays silent, so the first output is filled and
    // the second read times out with 5.
    sim.config().silentAfterAnswers = 1;
    const uint8_t ch[2] = {0, 1};
    uint8_t out[2] = {};
    // The empty entry ends the two-entry table.
    const imcCloneDrv::Entry table[] = {{3, &ch[0], &out[0]}, {3, &ch[1], &out[1]}, {}};
    ASSERT_TRUE(man.ReadTable(table, &Done::On, &done));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(done.result, 5);
    EXPECT_EQ(out[0], sim.Reading(0));
    EXPECT_EQ(resets, 1);
    // The failed table drops the known speed back to -1 and re-enables the window.
    EXPECT_EQ(man.LinkSpeed(), -1);
    EXPECT_TRUE(ui.enabled);
}

}  // namespace
