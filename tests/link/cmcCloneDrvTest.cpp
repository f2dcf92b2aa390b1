// The clone protocol driver against the simulated radio and a scripted peer, on the
// manual clock.

#include <gtest/gtest.h>

#include "LinkTestSupport.h"
#include "RadioSim.h"
#include "SimPort.h"
#include "link/cmcCloneDrv.h"

namespace {

using linktest::RunManual;
using linktest::ScriptedPort;

constexpr int32_t kImage = 0x1D00;

struct Outcome {
    int calls = 0;
    int result = -1;
    int model = 0;
    int32_t infoSize = 0;
    std::vector<uint8_t> image;
    std::vector<uint8_t> received;
};

void Record(void* context, dst_CDrv_Result* r)
{
    auto* o = static_cast<Outcome*>(context);
    ++o->calls;
    o->result = r->result;
    o->model = r->modelCode;
    o->infoSize = r->info.Size();
    o->image.assign(r->image.Data(), r->image.Data() + r->image.GetSize());
    o->received.assign(r->received.Data(), r->received.Data() + r->received.Size());
}

void Configure(cmcCloneDrv& drv)
{
    drv.SetImageSize(kImage);
    drv.SetCodes(0, 0);
    drv.SetWaitReady(true);
    drv.SetPageSize(128);
}

class DriverOnSim : public ::testing::Test {
protected:
    RadioSim sim;
    SimPort port{sim};
    cmcCloneDrv drv{&port};
    Outcome out;

    void SetUp() override { Configure(drv); }
    void Finish()
    {
        ASSERT_TRUE(RunManual([&] { return !drv.IsBusy(); }));
        EXPECT_EQ(out.calls, 1);
        EXPECT_FALSE(port.IsOpen());
        EXPECT_EQ(port.opens, port.closes);
    }
};

TEST_F(DriverOnSim, IdentifiesReadsAndWrites)
{
    ASSERT_TRUE(drv.StartInfo(&Record, &out));
    Finish();
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(out.model, 0x3285);
    EXPECT_EQ(out.infoSize, 80);

    const int32_t read[] = {0x0000, 0x077F, 1, 0};
    out = {};
    ASSERT_TRUE(drv.StartRead(read, &Record, &out));
    Finish();
    ASSERT_EQ(out.result, 0);
    EXPECT_TRUE(std::equal(sim.eeprom().begin(), sim.eeprom().end(), out.image.begin()));
    EXPECT_EQ(out.received[0], 0xFF);
    EXPECT_EQ(out.received[0x780 / 8], 0x00);

    cmcEeprom image;
    image.SetSize(kImage);
    for (int32_t a = 0; a < kImage; ++a)
        image.SetByte(a, static_cast<uint8_t>(0xA5 ^ a));
    const std::vector<uint8_t> before = sim.eeprom();
    const int32_t write[] = {0x0100, 0x077F, 1, 0};
    out = {};
    ASSERT_TRUE(drv.StartWrite(image, write, &Record, &out));
    Finish();
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(sim.writesCompleted, 1);
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 0x100, sim.eeprom().begin()));
    EXPECT_TRUE(std::equal(sim.eeprom().begin() + 0x100, sim.eeprom().end(), image.Data() + 0x100));
}

TEST_F(DriverOnSim, StaleInputAtOpeningIsDiscarded)
{
    // A radio being switched on: noise and the start of a frame that never ends.
    port.garbageOnOpen = {0x00, 0x13, 0xFE, 0xFE, 0xEF, 0xEE, 0xE1, 0x99};
    ASSERT_TRUE(drv.StartInfo(&Record, &out));
    Finish();
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(out.infoSize, 80);
}

TEST_F(DriverOnSim, EchoingCableIsFoundAndItsEchoRemoved)
{
    sim.config().fault = RadioSim::Fault::Echo;
    const int32_t read[] = {0x0000, 0x077F, 1, 0};
    ASSERT_TRUE(drv.StartRead(read, &Record, &out));
    Finish();
    EXPECT_EQ(out.result, 0);
    EXPECT_TRUE(drv.EchoFlag());
}

TEST_F(DriverOnSim, BusyDriverAndRangesOutsideTheImageAreRefused)
{
    const int32_t outside[] = {0x0000, kImage, 1, 0};
    const int32_t negative[] = {-1, 0x10, 1, 0};
    EXPECT_FALSE(drv.StartRead(outside, &Record, &out));
    EXPECT_FALSE(drv.StartRead(negative, &Record, &out));
    EXPECT_FALSE(drv.StartRead(nullptr, &Record, &out));
    cmcEeprom small;
    small.SetSize(0x100);
    const int32_t write[] = {0x0000, 0x01FF, 1, 0};
    EXPECT_FALSE(drv.StartWrite(small, write, &Record, &out));
    EXPECT_FALSE(drv.IsBusy());

    ASSERT_TRUE(drv.StartInfo(&Record, &out));
    EXPECT_FALSE(drv.StartInfo(&Record, &out));
    Finish();
    EXPECT_EQ(out.calls, 1);
}

TEST(CloneDrvCoverage, ComparesReceivedAddressesWithTheRangesAsSets)
{
    auto bitmap = [](std::initializer_list<std::pair<int, int>> spans) {
        cmcBuff b;
        b.AppendFill(0, 0x20);
        for (auto [first, last] : spans)
            for (int a = first; a <= last; ++a)
                b.Data()[a / 8] |= static_cast<uint8_t>(1 << (a % 8));
        return b;
    };
    const int32_t two[] = {0x10, 0x1F, 0x40, 0x43, 1, 0};
    EXPECT_EQ(cmcCloneDrv::CheckCoverage(bitmap({{0x10, 0x1F}, {0x40, 0x43}}), two, 0x100), 0);
    EXPECT_EQ(cmcCloneDrv::CheckCoverage(bitmap({{0x10, 0x1F}, {0x40, 0x42}}), two, 0x100), 8);
    EXPECT_EQ(cmcCloneDrv::CheckCoverage(bitmap({{0x10, 0x1F}, {0x40, 0x44}}), two, 0x100), 9);
    EXPECT_EQ(cmcCloneDrv::CheckCoverage(bitmap({{0x10, 0x1F}}), two, 0x100), 8);
    // Addresses not in a whole byte of the bitmap count exactly.
    const int32_t odd[] = {0x03, 0x05, 1, 0};
    EXPECT_EQ(cmcCloneDrv::CheckCoverage(bitmap({{0x03, 0x05}}), odd, 0x100), 0);
    EXPECT_EQ(cmcCloneDrv::CheckCoverage(bitmap({{0x02, 0x05}}), odd, 0x100), 9);
    // Bits beyond the image lie outside any range.
    EXPECT_EQ(cmcCloneDrv::CheckCoverage(bitmap({{0x03, 0x05}, {0xF8, 0xF8}}), odd, 0xF0), 9);
}

// A scripted radio for the write path: FB after the request, records the data frames.
class DriverOnScript : public ::testing::Test {
protected:
    ScriptedPort port;
    cmcCloneDrv drv{&port};
    Outcome out;
    std::vector<std::vector<uint8_t>> frames;  // data frames as sent
    bool ackPages = true;
    bool holdOutput = false;  // from the write request on, output seems never to drain

    void SetUp() override
    {
        Configure(drv);
        drv.SetEchoDetection(false);
        port.onSend = [this](const std::vector<uint8_t>& piece) {
            CloneFrames::Splitter s;
            for (uint8_t b : piece) {
                if (s.Put(b) != CloneFrames::Splitter::Got::Frame)
                    continue;
                const auto& f = s.frame();
                if (f.size() > 3 && f[3] == CloneFrames::kCmdWrite) {
                    port.Push({CloneFrames::kReady});
                    if (holdOutput)
                        port.pending = 1 << 20;
                }
                if (f.size() > 3 && f[3] == CloneFrames::kCmdData) {
                    frames.push_back(f);
                    CloneFrames::Data d;
                    CloneFrames::DecodeData(f.data() + 4, static_cast<int>(f.size()) - 4, d);
                    if (ackPages && (d.address + d.count) % 128 == 0)
                        port.Push({CloneFrames::kReady});
                }
                if (f.size() > 3 && f[3] == CloneFrames::kCmdEnd)
                    port.Push({0xFE, 0xFE, 0xEF, 0xEE, 0xE6, 0x00, 0xFD});
            }
        };
    }
    static uint32_t AddressOf(const std::vector<uint8_t>& f)
    {
        CloneFrames::Data d;
        CloneFrames::DecodeData(f.data() + 4, static_cast<int>(f.size()) - 4, d);
        return d.address;
    }
};

TEST_F(DriverOnScript, WriteStartsAtItsFirstRangesFirstAddress)
{
    cmcEeprom image;
    image.SetSize(kImage);
    const int32_t ranges[] = {0x0104, 0x0111, 0x0300, 0x030F, 1, 0};
    ASSERT_TRUE(drv.StartWrite(image, ranges, &Record, &out));
    ASSERT_TRUE(RunManual([&] { return !drv.IsBusy(); }));
    EXPECT_EQ(out.result, 0);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(AddressOf(frames[0]), 0x0104u);
    EXPECT_EQ(AddressOf(frames[1]), 0x0110u);
    EXPECT_EQ(AddressOf(frames[2]), 0x0300u);
}

TEST_F(DriverOnScript, DataFramesFollowTheBytesPerFrameSetting)
{
    cmcEeprom image;
    image.SetSize(kImage);
    const int32_t ranges[] = {0x0104, 0x0121, 1, 0};
    // 0 and values a frame's one count byte cannot carry leave the 8 set before.
    drv.SetBytesPerFrame(8);
    for (const int bad : {0, -8, 256})
        drv.SetBytesPerFrame(bad);
    EXPECT_EQ(drv.BytesPerFrame(), 8);
    ASSERT_TRUE(drv.StartWrite(image, ranges, &Record, &out));
    ASSERT_TRUE(RunManual([&] { return !drv.IsBusy(); }));
    EXPECT_EQ(out.result, 0);
    std::vector<uint32_t> starts;
    for (const auto& f : frames)
        starts.push_back(AddressOf(f));
    EXPECT_EQ(starts, (std::vector<uint32_t>{0x0104, 0x0108, 0x0110, 0x0118, 0x0120}));
}

TEST_F(DriverOnScript, HeldFramesAreSentBeforeWaitingForThePageAcknowledgementOrTheEnd)
{
    // Output never seems to drain, so frames are held back; a page must still go out
    // whole before the driver waits for the radio's FB, and the last part page before the
    // end frame.
    holdOutput = true;
    cmcEeprom image;
    image.SetSize(kImage);
    const int32_t ranges[] = {0x0000, 0x011F, 1, 0};
    ASSERT_TRUE(drv.StartWrite(image, ranges, &Record, &out));
    RunManual([&] { return frames.size() >= 18; }, 500);
    EXPECT_EQ(frames.size(), 18u);
    EXPECT_EQ(drv.State(), cmcCloneDrv::StSend);  // the end frame waits for the line
    port.pending = 0;
    ASSERT_TRUE(RunManual([&] { return !drv.IsBusy(); }));
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(out.calls, 1);
}

TEST_F(DriverOnScript, OutputThatNeverDrainsEndsTheOperationOnce)
{
    ackPages = true;
    cmcEeprom image;
    image.SetSize(kImage);
    const int32_t ranges[] = {0x0000, 0x007F, 1, 0};
    ASSERT_TRUE(drv.StartWrite(image, ranges, &Record, &out));
    RunManual([&] { return frames.size() >= 8; }, 500);
    port.pending = 1;  // stuck from here on: the end frame waits, then the drain times out
    ASSERT_TRUE(RunManual([&] { return !drv.IsBusy(); }, 10000));
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.result, 5);
    EXPECT_FALSE(port.IsOpen());
    // What the stuck line still holds is dropped, so closing it does not wait on it.
    EXPECT_EQ(port.outputPurges, 1);
}

TEST_F(DriverOnScript, MissingPageAcknowledgementTimesOut)
{
    ackPages = false;
    cmcEeprom image;
    image.SetSize(kImage);
    const int32_t ranges[] = {0x0000, 0x00FF, 1, 0};
    ASSERT_TRUE(drv.StartWrite(image, ranges, &Record, &out));
    ASSERT_TRUE(RunManual([&] { return !drv.IsBusy(); }, 10000));
    EXPECT_EQ(out.result, 5);
    EXPECT_EQ(frames.size(), 8u);
}

TEST_F(DriverOnScript, PortThatDoesNotOpenAndFailedWritesEndWithTheirCodes)
{
    port.canOpen = false;
    ASSERT_TRUE(drv.StartInfo(&Record, &out));
    ASSERT_TRUE(RunManual([&] { return !drv.IsBusy(); }));
    EXPECT_EQ(out.result, 2);
    EXPECT_EQ(out.calls, 1);

    port.canOpen = true;
    port.onSend = [this](const std::vector<uint8_t>&) { port.writeError = true; };
    out = {};
    ASSERT_TRUE(drv.StartInfo(&Record, &out));
    ASSERT_TRUE(RunManual([&] { return !drv.IsBusy(); }));
    EXPECT_EQ(out.result, 17);
    EXPECT_EQ(out.calls, 1);
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(DriverOnScript, ScriptSwitchesSpeedAndSendsItsHexPieces)
{
    drv.SetScript("(38400,N,8,1)FEFE 01 02(9600,N,8,1)0a0B");
    port.onSend = [this](const std::vector<uint8_t>& piece) {
        if (piece.size() > 4 && piece[piece.size() - 6] == CloneFrames::kCmdInfo) {
            std::vector<uint8_t> answer = {0xFE, 0xFE, 0xEF, 0xEE, 0xE1, 0x32,
                                           0x85, 0x00, 0x00, 0x50, 0xFD};
            port.Push(answer);
        }
    };
    drv.SetPortSettings("9600,N,8,1");
    ASSERT_TRUE(drv.StartInfo(&Record, &out));
    ASSERT_TRUE(RunManual([&] { return !drv.IsBusy(); }));
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(port.openings, (std::vector<std::string>{"38400,N,8,1", "9600,N,8,1", "9600,N,8,1"}));
    const std::vector<uint8_t> head = {0xFE, 0xFE, 0x01, 0x02, 0x0A, 0x0B};
    EXPECT_EQ(std::vector<uint8_t>(port.sent.begin(), port.sent.begin() + 6), head);
    EXPECT_GE(port.purges, 3);
}

// A derived driver whose operation goes astray still ends through its callback.
class StrayDriver : public cmcCloneDrv {
public:
    using cmcCloneDrv::cmcCloneDrv;
    bool StartStray(Callback callback, void* context) { return Begin(7, callback, context); }

protected:
    int FirstStateFor(int) override { return 50; }
};

TEST(CloneDrvDerived, UnknownStateEndsThroughTheCallback)
{
    ScriptedPort port;
    StrayDriver drv(&port);
    Configure(drv);
    drv.SetEchoDetection(false);
    Outcome out;
    ASSERT_TRUE(drv.StartStray(&Record, &out));
    ASSERT_TRUE(RunManual([&] { return !drv.IsBusy(); }));
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.result, 2);
    EXPECT_FALSE(port.IsOpen());
}

}  // namespace

// The waits after a port opening are states of the driver: the clock moves only between
// steps, and the request leaves once the flush (100 ms) and the echo probe (100 ms settle,
// 100 ms discard, up to 100 ms for the probe's echo) are over. Without echo detection only
// the flush is waited for.
TEST(CloneDrvOpening, WaitsAreTimedOnTheClockBetweenSteps)
{
    const struct Case {
        const char* name;
        bool detect;
        int echoed;                   // FE bytes the cable returns of each probe of four
        uint32_t probeAt, requestAt;  // after the opening; 0: no probe
        bool echo;
        int probes;
    } cases[] = {
        {"no detection", false, 0, 0, 100, false, 0},
        {"quiet cable", true, 0, 300, 400, false, 1},
        {"echoing cable", true, 4, 300, 300, true, 1},
        {"partial echo twice", true, 2, 300, 500, true, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ScriptedPort port;
        cmcCloneDrv drv(&port);
        Configure(drv);
        drv.SetEchoDetection(k.detect);
        drv.SetScript("");
        plat::ManualClock& clock = qvtest::Services().clock;
        uint32_t openedAt = 0, requestAt = 0;
        std::vector<uint32_t> probes;
        port.onOpen = [&] { openedAt = clock.Milliseconds(); };
        port.onSend = [&](const std::vector<uint8_t>& piece) {
            if (piece == std::vector<uint8_t>{0xFE, 0xFE, 0xFE, 0xFE}) {
                probes.push_back(clock.Milliseconds() - openedAt);
                for (int i = 0; i < k.echoed; ++i)
                    port.Push({0xFE});
            } else if (piece.size() > 5 && piece[piece.size() - 6] == CloneFrames::kCmdInfo) {
                requestAt = clock.Milliseconds() - openedAt;
            }
        };
        Outcome out;
        ASSERT_TRUE(drv.StartInfo(&Record, &out));
        // Only the timers move the clock: a step that waited inside itself would never end.
        ASSERT_TRUE(RunManual([&] { return requestAt != 0; }));
        EXPECT_EQ(probes.size(), static_cast<size_t>(k.probes));
        if (!probes.empty()) {
            EXPECT_EQ(probes.front(), k.probeAt);
        }
        // A wait ends on its own time, not at the next 10 ms step.
        EXPECT_GE(requestAt, k.requestAt);
        EXPECT_LE(requestAt, k.requestAt + 10);
        EXPECT_EQ(drv.EchoFlag(), k.echo);
        ASSERT_TRUE(RunManual([&] { return !drv.IsBusy(); }));
        EXPECT_EQ(out.calls, 1);
    }
}
