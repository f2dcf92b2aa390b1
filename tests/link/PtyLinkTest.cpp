// The clone manager with the real serial port against the simulated radio on a
// pseudo-terminal, the radio running in a child process as the radiosim program does.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "LinkTestSupport.h"
#include "PtyLine.h"
#include "RadioSim.h"
#include "SimFile.h"
#include "SimProcess.h"
#include "link/cmcComm.h"
#include "link/indCloneMan.h"
#include "platform/IClock.h"
#include "platform/LoopTimerHost.h"
#include "platform/Services.h"

namespace {

// Image size handed to the manager; every image built in these tests has this size.
constexpr int32_t kImage = 0x1D00;
// Read range pair from 0x0000 to 0x077F, which is 0x780 bytes, followed by the two trailing values
// the driver expects.
const int32_t kReadRanges[] = {0x0000, 0x077F, 1, 0};
// Write range starting at 0x0100, so the first 0x100 bytes of the radio's memory must keep their
// old contents.
const int32_t kWriteRanges[] = {0x0100, 0x077F, 1, 0};

std::string SimFileName()
{
    // The process id keeps the simulator file of each concurrent test process apart.
    return testing::TempDir() + "radiosim-" + std::to_string(getpid()) + ".clone";
}

struct Outcome {
    int calls = 0;
    int result = -1;
    std::vector<uint8_t> image;
    // Completion callback: counts calls so tests can check it fires exactly once, and keeps the
    // result code.
    static void Done(void* context, dst_CDrv_Result* r)
    {
        auto* o = static_cast<Outcome*>(context);
        ++o->calls;
        o->result = r->result;
        // Copies only the first 0x780 bytes, the span that kReadRanges covers, so the image must
        // hold at least that many.
        o->image.assign(r->image.Data(), r->image.Data() + 0x780);
    }
};

void AcceptRadio(void*, dst_CDrv_Result* r)
{
    // Sets result 11 unless the model code is 0x3285 and the info block has 80 bytes with 80 as
    // its first byte; otherwise the result is left unchanged.
    if (r->modelCode != 0x3285 || r->info.Size() != 80 || r->info.Data()[0] != 80)
        r->result = 11;
}

// Accepts every image, so only the link itself can fail an operation.
void AcceptImage(void*, dst_CDrv_Result*) {}

class PtyLink : public ::testing::Test {
protected:
    linktest::OverlayInstalled overlay;
    linktest::RecordingUi ui;
    linktest::RealTime time;
    Outcome out;

    // The fault tests look at the message each failure shows.
    void SetUp() override { qvtest::Services().boxes.AnswerAll(plat::BoxResult::Ok); }

    // Points the manager at the pseudo-terminal path through port 0 and gives it this fixture's
    // checks and UI.
    void Prepare(indCloneMan& man, const std::string& device)
    {
        man.SetUi(&ui);
        man.SetCodes(0, 0);
        man.SetImageSize(kImage);
        man.SetChecks(&AcceptRadio, nullptr, &AcceptImage, nullptr);
        man.SetPort(0, device);
        man.SetHighSpeed(true);
    }
};

TEST_F(PtyLink, IdentifiesReadsAndWritesTheSimulatedRadio)
{
    SimProcess radio({}, false, SimFileName());
    ASSERT_TRUE(radio.ok());
    indCloneMan man;
    Prepare(man, radio.path());

    ASSERT_TRUE(man.Connect(&Outcome::Done, &out));
    ASSERT_TRUE(time.Run([&] { return !man.IsBusy(); }, 20000));
    EXPECT_EQ(out.result, 0);

    // Clears the call count and result so a stale success cannot satisfy the next operation's
    // checks.
    out = {};
    ASSERT_TRUE(man.Read(kReadRanges, &Outcome::Done, &out));
    ASSERT_TRUE(time.Run([&] { return !man.IsBusy(); }, 20000));
    ASSERT_EQ(out.result, 0);
    EXPECT_EQ(out.image, RadioSim::DefaultEeprom());

    cmcEeprom image;
    image.SetSize(kImage);
    // Each byte is its address XOR 0x5A, so a byte written to the wrong address shows up as a
    // mismatch.
    for (int32_t a = 0; a < kImage; ++a)
        image.SetByte(a, static_cast<uint8_t>(a ^ 0x5A));
    out = {};
    ASSERT_TRUE(man.Write(image, kWriteRanges, &Outcome::Done, &out));
    ASSERT_TRUE(time.Run([&] { return !man.IsBusy(); }, 20000));
    EXPECT_EQ(out.result, 0);
    EXPECT_TRUE(qvtest::Services().boxes.Seen().empty());
    EXPECT_TRUE(ui.enabled);
    // Closed at the end: the device opens again at once.
    cmcComm again;
    // A successful second opening shows the manager released the device and left no exclusive hold
    // on it.
    EXPECT_TRUE(again.OpenDevice(radio.path(), "9600,N,8,1"));
    again.Close();
    radio.Stop();
    const std::vector<uint8_t> written = radio.Written();
    ASSERT_EQ(written.size(), 0x780u);
    const std::vector<uint8_t> before = RadioSim::DefaultEeprom();
    // Bytes below 0x100 lie outside kWriteRanges, so they must still match the default memory.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 0x100, written.begin()));
    EXPECT_TRUE(std::equal(written.begin() + 0x100, written.end(), image.Data() + 0x100));
}

struct FaultCase {
    RadioSim::Fault fault;
    // Expected result codes for identification, read and write; writeOr is a second accepted code
    // for write.
    int info, read, write, writeOr;
};
const FaultCase kFaults[] = {
    {RadioSim::Fault::Echo, 0, 0, 0, 0},        {RadioSim::Fault::BadEcho, 4, 4, 4, 4},
    {RadioSim::Fault::Silence, 5, 5, 5, 5},     {RadioSim::Fault::BadChecksum, 6, 6, 10, 10},
    {RadioSim::Fault::LowerHex, 0, 6, 0, 0},    {RadioSim::Fault::WrongCount, 0, 7, 10, 10},
    {RadioSim::Fault::Refuse, 18, 18, 18, 18},  {RadioSim::Fault::DropAfter, 5, 5, 5, 5},
    {RadioSim::Fault::Disconnect, 5, 5, 5, 17}, {RadioSim::Fault::ShortRead, 0, 8, 0, 0},
};

class PtyFault : public PtyLink, public ::testing::WithParamInterface<FaultCase> {
protected:
    void Expect(int want, int orWant)
    {
        EXPECT_EQ(out.calls, 1);
        EXPECT_TRUE(out.result == want || out.result == orWant) << out.result;
        EXPECT_TRUE(ui.enabled);
        EXPECT_FALSE(ui.progressShown);
        const auto& boxes = qvtest::Services().boxes.Seen();
        // Exactly one message box for a failure and none for success.
        EXPECT_EQ(boxes.size(), out.result == 0 ? 0u : 1u);
        if (!boxes.empty()) {
            // A radio that fell silent in the middle of the data has words of its own.
            // (A device gone away is said as such instead.)
            const bool dropped = out.result == 5 && m_operation != 1 &&
                                 GetParam().fault == RadioSim::Fault::DropAfter;
            const std::string head = dropped ? g_GTex->GetLine("GI_Mess_CloneErr_Dropped", 0)
                                             : g_GTex->GetLine("GI_Mess_CloneErr_Head", out.result);
            EXPECT_EQ(boxes[0].text.substr(0, head.size()), head) << boxes[0].text;
        }
    }
    void Run(int operation)
    {
        m_operation = operation;
        RadioSim::Config config;
        config.fault = GetParam().fault;
        // Identification sends no data frames, so a drop after 0 is used there and after 8 for
        // read and write; Expect's DropAfter test relies on this pairing.
        config.dropAfter = operation == 1 ? 0 : 8;
        SimProcess radio(config, false, SimFileName());
        ASSERT_TRUE(radio.ok());
        indCloneMan man;
        Prepare(man, radio.path());
        cmcEeprom image;
        image.SetSize(kImage);
        // The caller's image is filled with 0x42 and checked at the end, so a failed operation
        // must leave it unchanged.
        image.Fill(0x42);
        bool started = false;
        if (operation == 1)
            started = man.Connect(&Outcome::Done, &out);
        else if (operation == 2)
            started = man.Read(kReadRanges, &Outcome::Done, &out);
        else
            started = man.Write(image, kWriteRanges, &Outcome::Done, &out);
        ASSERT_TRUE(started);
        // A longer limit than the success test, because failures end through timeouts.
        ASSERT_TRUE(time.Run([&] { return !man.IsBusy(); }, 30000));
        // Every failure must leave the port closed.
        EXPECT_FALSE(man.Driver().Port().IsOpen());
        for (int32_t a = 0; a < kImage; ++a)
            ASSERT_EQ(image.GetByte(a), 0x42);
    }
    // 1 identification, 2 read, 3 write; Run sets it before Expect reads it.
    int m_operation = 0;
};

TEST_P(PtyFault, Identification)
{
    Run(1);
    Expect(GetParam().info, GetParam().info);
}

TEST_P(PtyFault, Read)
{
    Run(2);
    Expect(GetParam().read, GetParam().read);
}

TEST_P(PtyFault, Write)
{
    Run(3);
    // A pulled cable shows as silence or as a failed write, depending on the moment.
    Expect(GetParam().write, GetParam().writeOr);
}

INSTANTIATE_TEST_SUITE_P(AllFaults, PtyFault, ::testing::ValuesIn(kFaults), [](const auto& info) {
    std::string n = SimFile::FaultName(info.param.fault);
    // Test parameter names may contain only letters, digits and underscores, so hyphens are
    // removed.
    std::erase(n, '-');
    return n;
});

}  // namespace
