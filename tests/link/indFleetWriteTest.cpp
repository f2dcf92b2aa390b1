// The fleet writer against simulated radios on pseudo-terminals, each radio in a child
// process: all radios at once on the one thread, a radio whose cable goes half-way through
// the write, and the refusal of two ports that reach one device.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "LinkTestSupport.h"
#include "RadioSim.h"
#include "SimProcess.h"
#include "link/indCloneMan.h"
#include "link/indFleetWrite.h"
#include "platform/IClock.h"
#include "platform/LoopTimerHost.h"
#include "platform/Services.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kImage = 0x1D00;
// 0x680 bytes: 104 data frames of 16 bytes.
const int32_t kWriteRanges[] = {0x0100, 0x077F, 1, 0};

std::string SimFileName(int n)
{
    return testing::TempDir() + "fleet-" + std::to_string(getpid()) + "-" + std::to_string(n) +
           ".clone";
}

class FleetWrite : public ::testing::Test {
protected:
    linktest::OverlayInstalled overlay;
    linktest::RealTime time;

    void SetUp() override { qvtest::Services().boxes.AnswerAll(plat::BoxResult::Ok); }

    // The simulated radio's identification is accepted; its memory ends where it says.
    static void Checks(indFleetWrite& fleet)
    {
        fleet.SetChecks(
            [](dst_CDrv_Result* r, indFleetWrite::Radio& radio) {
                if (r->modelCode != 0x3285) {
                    r->result = indCloneMan::ResWrongRadio;
                    return;
                }
                radio.model = r->modelCode;
                radio.readEnd = RadioSim::kEepromSize - 1;
            },
            [](dst_CDrv_Result*) {});
        fleet.SetImageSize(kImage);
    }
    static void Fill(cmcEeprom& image)
    {
        image.SetSize(kImage);
        for (int32_t a = 0; a < kImage; ++a)
            image.SetByte(a, static_cast<uint8_t>(a * 7 + 3));
    }
};

// Four radios at once; the third one's cable is pulled half-way through the write. The other
// three are written and verified without waiting for it, and it is named with its cause.
TEST_F(FleetWrite, FourRadiosAtOnceAndOneCablePulledHalfWay)
{
    RadioSim::Config pulled;
    pulled.fault = RadioSim::Fault::Disconnect;
    pulled.dropAfter = 52;
    std::vector<std::unique_ptr<SimProcess>> radios;
    for (int i = 0; i < 4; ++i)
        radios.push_back(std::make_unique<SimProcess>(i == 2 ? pulled : RadioSim::Config{}, false,
                                                      SimFileName(i)));
    std::vector<indFleetWrite::Port> ports;
    for (const auto& r : radios) {
        ASSERT_TRUE(r->ok());
        ports.push_back({0, r->path(), r->path()});
    }

    indFleetWrite fleet(nullptr);
    Checks(fleet);
    std::vector<int> reported;
    int startedBeforeAnyEnded = 0;
    bool anyEnded = false;
    std::vector<bool> wrote(4, false);
    fleet.SetRadioProgress([&](int index, const indFleetWrite::Live& live) {
        if (live.ended)
            anyEnded = true;
        if (live.started && !anyEnded && live.phase == indRadioSession::Phase::None)
            ++startedBeforeAnyEnded;
        if (live.phase == indRadioSession::Phase::Writing && live.done > 0)
            wrote[static_cast<size_t>(index)] = true;
    });
    cmcEeprom image;
    Fill(image);
    ASSERT_TRUE(fleet.Start(ports, image, kWriteRanges, [&](int i) { reported.push_back(i); }));
    ASSERT_TRUE(time.Run([&] { return !fleet.Running(); }, 60000));

    // Every radio started before any ended, and each reported its written bytes as they went.
    EXPECT_EQ(startedBeforeAnyEnded, 4);
    EXPECT_EQ(wrote, std::vector<bool>(4, true));
    // Each radio reported once, as it ended, and the end last.
    ASSERT_EQ(reported.size(), 5u);
    EXPECT_EQ(reported.back(), -1);
    std::vector<int> each(reported.begin(), reported.end() - 1);
    std::sort(each.begin(), each.end());
    EXPECT_EQ(each, (std::vector<int>{0, 1, 2, 3}));

    const auto& outs = fleet.Outcomes();
    for (int i : {0, 1, 3}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(outs[i].Good());
        EXPECT_EQ(outs[i].verify, 0);
        EXPECT_EQ(outs[i].phase, indRadioSession::Phase::Done);
        EXPECT_EQ(fleet.LiveOf(i).phase, indRadioSession::Phase::Done);
        const std::vector<uint8_t> held = radios[static_cast<size_t>(i)]->Written();
        ASSERT_EQ(held.size(), static_cast<size_t>(RadioSim::kEepromSize));
        for (int32_t a = kWriteRanges[0]; a <= kWriteRanges[1]; ++a)
            if (held[static_cast<size_t>(a)] != image.GetByte(a)) {
                ADD_FAILURE() << "radio " << i << " differs at " << std::hex << a;
                break;
            }
    }
    const indFleetWrite::Outcome& cut = outs[2];
    EXPECT_FALSE(cut.Good());
    EXPECT_NE(cut.result, cmcResult::Ok);
    EXPECT_EQ(cut.phase, indRadioSession::Phase::Writing);
    EXPECT_TRUE(fleet.LiveOf(2).ended);
    EXPECT_EQ(fleet.LiveOf(2).phase, indRadioSession::Phase::Writing);
    // Named with its cause: the device went away during the transfer.
    EXPECT_NE(cut.message.find("The device " + radios[2]->path() + " went away"), std::string::npos)
        << cut.message;
    EXPECT_TRUE(radios[2]->Written().empty());
    EXPECT_EQ(fleet.Status(), cut.result);
    // No radio showed a box.
    EXPECT_TRUE(qvtest::Services().boxes.Seen().empty());
}

// One radio at a time keeps the old order: a radio starts only once the one before it ended.
TEST_F(FleetWrite, OneAtATimeStartsEachRadioAfterTheOneBefore)
{
    SimProcess a({}, false, SimFileName(10));
    SimProcess b({}, false, SimFileName(11));
    ASSERT_TRUE(a.ok() && b.ok());
    indFleetWrite fleet(nullptr);
    Checks(fleet);
    fleet.SetOneAtATime(true);
    bool overlap = false;
    fleet.SetRadioProgress([&](int index, const indFleetWrite::Live&) {
        const int other = 1 - index;
        const indFleetWrite::Live& o = fleet.LiveOf(other);
        const indFleetWrite::Live& me = fleet.LiveOf(index);
        if (me.started && !me.ended && o.started && !o.ended)
            overlap = true;
    });
    cmcEeprom image;
    Fill(image);
    ASSERT_TRUE(fleet.Start({{0, a.path(), a.path()}, {0, b.path(), b.path()}}, image, kWriteRanges,
                            nullptr));
    ASSERT_TRUE(time.Run([&] { return !fleet.Running(); }, 60000));
    EXPECT_FALSE(overlap);
    EXPECT_EQ(fleet.Status(), cmcResult::Ok);
}

// Two ports that reach one device are found before anything starts, however they are named.
TEST_F(FleetWrite, TwoNamesOfOneDeviceAreRefusedBeforeAnythingStarts)
{
    SimProcess a({}, false, SimFileName(20));
    SimProcess b({}, false, SimFileName(21));
    ASSERT_TRUE(a.ok() && b.ok());
    const std::string link = testing::TempDir() + "fleet-link-" + std::to_string(getpid());
    fs::remove(link);
    ASSERT_EQ(symlink(a.path().c_str(), link.c_str()), 0);
    const std::string dotted =
        fs::path(a.path()).parent_path().string() + "/./" + fs::path(a.path()).filename().string();
    using Port = indFleetWrite::Port;
    const Port pa{0, a.path(), a.path()}, pb{0, b.path(), b.path()};
    const Port viaLink{0, link, link}, viaDots{0, dotted, dotted};
    const Port three{3, "", "3"};
    struct Case {
        const char* name;
        std::vector<Port> ports;
        int first, second;  // -1: all different
    } cases[] = {
        {"different devices", {pa, pb}, -1, -1},
        {"one device named twice", {pa, pb, pa}, 0, 2},
        {"a link and its target", {viaLink, pb, pa}, 0, 2},
        {"another spelling of the path", {pb, viaDots, pa}, 1, 2},
        {"a port number named twice", {three, pa, three}, 0, 2},
        {"a single port", {pa}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const indFleetWrite::SamePort same = indFleetWrite::FindSamePort(c.ports);
        EXPECT_EQ(same.first, c.first);
        EXPECT_EQ(same.second, c.second);
        const std::string text = indFleetWrite::SamePortMessage(c.ports, same);
        if (c.first < 0) {
            EXPECT_EQ(text, "");
            continue;
        }
        EXPECT_NE(text.find(c.ports[static_cast<size_t>(c.first)].name), std::string::npos) << text;
        EXPECT_NE(text.find("nothing was written"), std::string::npos) << text;
        // The writer itself refuses them too: nothing starts.
        indFleetWrite fleet(nullptr);
        Checks(fleet);
        cmcEeprom image;
        Fill(image);
        EXPECT_FALSE(fleet.Start(c.ports, image, kWriteRanges, nullptr));
        EXPECT_FALSE(fleet.Running());
    }
    fs::remove(link);
}

}  // namespace
