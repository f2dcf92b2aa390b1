// The simulated radio is unplugged and another radio plugged in, as at a programming station.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RadioSim.h"
#include "link/CloneFrames.h"

namespace {

// The radio's answer to an identification request (empty: nothing answered).
std::vector<uint8_t> Identify(RadioSim& sim)
{
    const CloneFrames::Bytes request = CloneFrames::Request(CloneFrames::kCmdInfo, 0x3285, 0, 0);
    std::vector<uint8_t> out;
    sim.Receive(request.data(), request.size(), out);
    return out;
}

bool Holds(const std::vector<uint8_t>& answer, const std::string& text)
{
    return std::search(answer.begin(), answer.end(), text.begin(), text.end()) != answer.end();
}

// A clone write of one data frame, acknowledged by the radio.
void WriteOneFrame(RadioSim& sim)
{
    std::vector<uint8_t> out;
    const CloneFrames::Bytes request = CloneFrames::Request(CloneFrames::kCmdWrite, 0x3285, 0, 0);
    sim.Receive(request.data(), request.size(), out);
    const uint8_t data[16] = {1, 2, 3};
    const CloneFrames::Bytes frame = CloneFrames::DataFrame(0x0200, data, 16, false);
    sim.Receive(frame.data(), frame.size(), out);
    const CloneFrames::Bytes end = CloneFrames::EndFrame(true, 1, false);
    sim.Receive(end.data(), end.size(), out);
}

void ReadAll(RadioSim& sim)
{
    std::vector<uint8_t> out;
    const CloneFrames::Bytes request = CloneFrames::Request(CloneFrames::kCmdRead, 0x3285, 0, 0);
    sim.Receive(request.data(), request.size(), out);
}

TEST(RadioSimReplug, SerialNumbersCountUpInTheirLastSixDigits)
{
    EXPECT_EQ(RadioSim::NextSerial("04D20C00007B"), "04D20C00007C");
    EXPECT_EQ(RadioSim::NextSerial("04D20CFFFFFF"), "04D20C000000");
    EXPECT_EQ(RadioSim::NextSerial("04D20C0000FF"), "04D20C000100");
}

TEST(RadioSimReplug, AnUnpluggedRadioIsSilentAndTheNextOneHasItsOwnSerialAndMemory)
{
    RadioSim sim;
    const std::vector<uint8_t> fresh = sim.eeprom();
    const std::string first = sim.config().info.serial;
    ASSERT_TRUE(Holds(Identify(sim), first));
    WriteOneFrame(sim);
    ASSERT_EQ(sim.writesCompleted, 1);
    ASSERT_NE(sim.eeprom(), fresh);

    sim.Unplug();
    EXPECT_TRUE(Identify(sim).empty());
    sim.PlugIn(false, fresh);
    const std::vector<uint8_t> answer = Identify(sim);
    EXPECT_FALSE(Holds(answer, first));
    EXPECT_TRUE(Holds(answer, RadioSim::NextSerial(first)));
    EXPECT_EQ(sim.eeprom(), fresh);

    // The same radio plugged in again keeps its serial number.
    sim.Unplug();
    sim.PlugIn(true, fresh);
    EXPECT_TRUE(Holds(Identify(sim), RadioSim::NextSerial(first)));
}

TEST(RadioSimReplug, ARadioIsTakenAwayOnceWrittenAndReadBack)
{
    RadioSim sim;
    sim.config().replugAfterWrites = 1;
    EXPECT_FALSE(Identify(sim).empty());
    WriteOneFrame(sim);
    // Written but not yet verified: still there.
    EXPECT_FALSE(Identify(sim).empty());
    ReadAll(sim);
    EXPECT_TRUE(Identify(sim).empty());
    EXPECT_TRUE(sim.Unplugged());
}

}  // namespace
