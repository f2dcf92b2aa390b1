/*
 * Tests the frequency codec: how it completes typed digits to a channel grid, how receive and
 * transmit cells read typed text, draw stored values and refuse out-of-band or off-grid entries
 * with a note, how an equal transmit frequency follows the receive one, and which keys open the
 * editor. The fixture builds one channel on the ModelCodecTest image and runs a fresh codec for
 * each request, keeping the capsule it answered for the checks.
 */
#include <gtest/gtest.h>

#include "ModelCodecFixture.h"
#include "model/datCh.h"
#include "rules/FrequencyCodec.h"

namespace {

TEST(FrequencyCodecGrid, TypedDigitsArePrefixesOfAGridFrequency)
{
    // Values are in Hz, with the digits not typed read as zeros; a grid of 0 means no grid
    // frequency begins with the typed digits.
    const struct {
        uint32_t typed, grid;
    } cases[] = {
        {146520000, 146520000},  // 146.52
        {146521870, 146521875},  // 146.52187: the next multiple of 3125 within 10 Hz
        {146521300, 0},          // 146.5213: nothing on the grid in 146521300..146521399
        {799999999, 0},          // 900 limited: 799999375 below, 800000000 above
        {446100000, 446100000},
        {446006250, 446006250},  // 3125 grid
        {446002500, 446002500},  // 2500 grid
        {446001000, 0},
        {0, 0},
        {5, 0},
    };
    // Streaming c.typed into the expectation names the failing case in the test output.
    for (auto c : cases)
        EXPECT_EQ(FrequencyCodec::CompleteToGrid(c.typed), c.grid) << c.typed;
    // With the flag set, 146521875 (an odd multiple of 3125) is refused, while 146531250 (also a
    // multiple of 6250) and 146520000 (a multiple of 2500) are still taken.
    EXPECT_EQ(FrequencyCodec::CompleteToGrid(146531250, true), 146531250u);
    EXPECT_EQ(FrequencyCodec::CompleteToGrid(146521875, true), 0u);
    EXPECT_EQ(FrequencyCodec::CompleteToGrid(146520000, true), 146520000u);
}

class FrequencyCodecTest : public ModelCodecTest {
protected:
    // Each call loads the same channel, the one Load(2, 0) names, from the fixture's image; the
    // channel is in use exactly when rx is nonzero.
    datCh Channel(uint32_t rx, uint32_t tx)
    {
        datCh ch(m_image);
        ch.Load(2, 0);
        ch.freqR = rx;
        ch.freqT = tx;
        ch.SetInUse(rx != 0);
        return ch;
    }
    // A new codec per request means no state carries between calls; opened is reset so it reports
    // only this request, and m_last keeps the capsule as the codec filled it.
    int Run(cmcCellCapsule c, datCh& ch, bool receive, int modelType = 0)
    {
        FrequencyCodec codec;
        codec.receive = receive;
        codec.modelType = modelType;
        opened = 0;
        int changed = codec.Run(c, &ch, repaint, opened);
        m_last = c;
        return changed;
    }
    cmcCellCapsule m_last;
};

TEST_F(FrequencyCodecTest, TypedReceiveFrequencyOnAnUnusedChannelBringsItIntoUse)
{
    datCh ch = Channel(0, 0);
    EXPECT_EQ(Run(Draw(), ch, true), 0);
    EXPECT_EQ(m_last.text, "");  // a channel not in use shows nothing
    EXPECT_FALSE(ch.InUse());

    // A typed receive frequency sets both frequencies, clears the unconfirmed-receive flag and
    // brings the channel into use, all in one request.
    EXPECT_EQ(Run(Typed("446.1"), ch, true), 1);
    EXPECT_TRUE(ch.InUse());
    EXPECT_EQ(ch.freqR, 446100000u);
    EXPECT_EQ(ch.freqT, 446100000u);
    EXPECT_EQ(ch.status & datCh::kStatusUnconfirmedR, 0);
    EXPECT_EQ(m_last.text, "446.100000");
    // Alignment 2 is used for a shown value and 1 for the "<-" mark, as the transmit check below
    // expects.
    EXPECT_EQ(m_cell.HAlign(), 2);

    // Saving and reloading into a second channel checks that the use flag and both frequencies
    // reached the image.
    ch.Save();
    datCh again(m_image);
    again.Load(2, 0);
    EXPECT_TRUE(again.InUse());
    EXPECT_EQ(again.freqR, 446100000u);
    EXPECT_EQ(again.freqT, 446100000u);

    // The transmit cell shows that it follows the receive frequency.
    Run(Draw(), again, false);
    EXPECT_EQ(m_last.text, "<-");
    EXPECT_EQ(m_cell.HAlign(), 1);

    // Typed digits are completed to the grid before the channel comes into use.
    datCh other = Channel(0, 0);
    // "446.00312" covers 446003120..446003129 Hz, and 446003125 is the one multiple of 3125 in
    // that range.
    EXPECT_EQ(Run(Typed("446.00312"), other, true), 1);
    EXPECT_EQ(other.freqR, 446003125u);
    EXPECT_EQ(other.freqT, 446003125u);
    EXPECT_TRUE(other.InUse());
}

TEST_F(FrequencyCodecTest, TypedTextIsCompletedOrRefused)
{
    const struct {
        const char* typed;
        uint32_t rx;  // 146000000 when refused
    } cases[] = {
        {"146.52", 146520000},     {"146.52187", 146521875},
        {"146.5213", 146000000},   {"900", 146000000},
        {"", 146000000},           {"abc", 146000000},
        {" 446.1 MHz", 446100000}, {"446.0062500", 446006250},  // cut to 9 characters
        {"146,52", 146000000},     {"0", 146000000},
    };
    for (auto c : cases) {
        datCh ch = Channel(146000000, 147000000);
        const int changed = Run(Typed(c.typed), ch, true);
        EXPECT_EQ(ch.freqR, c.rx) << c.typed;
        // The bool converts to 0 or 1, so a refused entry must report no change.
        EXPECT_EQ(changed, c.rx != 146000000) << c.typed;
        // The transmit frequency differed from the receive one before the entry, so it stays as it
        // was.
        EXPECT_EQ(ch.freqT, 147000000u) << c.typed;  // different before: not carried
        EXPECT_TRUE(ch.InUse());
    }
    // A refused entry on an unused channel leaves it unused.
    datCh unused = Channel(0, 0);
    EXPECT_EQ(Run(Typed("146.5213"), unused, true), 0);
    EXPECT_FALSE(unused.InUse());
    // After a refused entry the unconfirmed-receive flag is still set.
    EXPECT_EQ(unused.status & datCh::kStatusUnconfirmedR, datCh::kStatusUnconfirmedR);
}

TEST_F(FrequencyCodecTest, AFrequencyOutsideTheRadiosBandIsRefusedWithTheBand)
{
    const char* const vhfUhf = "136.000 to 174.000 MHz and 400.000 to 480.000 MHz";
    const char* const pmr446 = "446.000 to 446.200 MHz";
    const struct {
        const char* typed;
        int modelType;
        uint32_t rx;  // 446100000 when refused
        const char* band;
    } cases[] = {
        {"146.52", 3, 446100000, pmr446},
        {"445.99375", 3, 446100000, pmr446},
        {"446.20625", 3, 446100000, pmr446},
        {"446", 3, 446000000, nullptr},  // both ends are in the band
        {"446.2", 3, 446200000, nullptr},
        {"446.19375", 3, 446193750, nullptr},
        {"88.5", 0, 446100000, vhfUhf},
        {"135.9975", 1, 446100000, vhfUhf},
        {"174.0025", 2, 446100000, vhfUhf},
        {"136", 0, 136000000, nullptr},
        {"174", 2, 174000000, nullptr},
        {"480", 1, 480000000, nullptr},
        {"480.00625", 0, 446100000, vhfUhf},
        {"146.52", 0, 146520000, nullptr},
    };
    for (const auto& c : cases) {
        datCh ch = Channel(446100000, 446100000);
        const int changed = Run(Typed(c.typed), ch, true, c.modelType);
        EXPECT_EQ(ch.freqR, c.rx) << c.typed;
        EXPECT_EQ(changed, c.band == nullptr) << c.typed;
        // The note is the overlay's out-of-band text filled with the typed text and the band, and
        // it stays empty when the value is taken.
        EXPECT_EQ(m_last.note, c.band ? std::string(c.typed) +
                                            " MHz is outside this radio's band, " + c.band + "."
                                      : std::string())
            << c.typed;
        // The transmit cell refuses alike.
        datCh tx = Channel(446100000, 446100000);
        EXPECT_EQ(Run(Typed(c.typed), tx, false, c.modelType), c.band == nullptr) << c.typed;
    }
    // Digits no channel frequency begins with: the note says what the cell takes.
    datCh ch = Channel(446100000, 446100000);
    // 446.1013 lies inside the band, but no grid frequency begins with those digits, so the note
    // names what the cell takes instead.
    EXPECT_EQ(Run(Typed("446.1013"), ch, true, 3), 0);
    EXPECT_EQ(m_last.note,
              "\"446.1013\" is no channel frequency: this radio takes 446.000 to 446.200 MHz.");
    EXPECT_EQ(Run(Typed("abc"), ch, true, 0), 0);
    EXPECT_EQ(m_last.note, "");  // nothing that reads as a frequency: the sheet's own note
}

TEST_F(FrequencyCodecTest, ReceiveCarriesAnEqualTransmitFrequency)
{
    datCh ch = Channel(146000000, 146000000);
    Run(Typed("146.52"), ch, true);
    EXPECT_EQ(ch.freqT, 146520000u);
    // The transmit cell changes the transmit frequency only.
    EXPECT_EQ(Run(Typed("147.5"), ch, false), 1);
    EXPECT_EQ(ch.freqT, 147500000u);
    EXPECT_EQ(ch.freqR, 146520000u);
    EXPECT_EQ(m_last.text, "147.500000");
}

TEST_F(FrequencyCodecTest, StoredValueIsShownWithinTheLimit)
{
    datCh ch = Channel(800000000, 5);
    // Drawing alone changes the stored value: 800000000 comes back as 799999950 in freqR.
    Run(Draw(), ch, true);
    EXPECT_EQ(m_last.text, "799.999950");
    EXPECT_EQ(ch.freqR, 799999950u);
    Run(Draw(), ch, false);
    // Six decimals of MHz, so 5 Hz is drawn as 0.000005.
    EXPECT_EQ(m_last.text, "0.000005");
}

TEST_F(FrequencyCodecTest, KeysOpenTheEditor)
{
    struct Case {
        int32_t key;
        bool receive;
        bool inUse;
        int opened;
        const char* text;
        int selStart;
    } cases[] = {
        {13, true, true, 2, "146.520000", 0},
        {13, true, false, 2, "", 0},  // not in use: an empty editor
        {32, true, true, 2, "146.520000", 0},
        {8, false, true, 2, "147.000000", 0},
        {'.', true, true, 2, "146.520000", 4},   // caret after the point
        {'=', false, true, 2, "146.520000", 0},  // the receive frequency
        {'=', true, true, 0, "146.520000", 0},
        {'7', true, true, 2, "7", 1},
        {'x', true, true, 0, "146.520000", 0},
    };
    for (const auto& c : cases) {
        datCh ch = Channel(c.inUse ? 146520000 : 0, c.inUse ? 147000000 : 0);
        Run(Key(c.key), ch, c.receive);
        EXPECT_EQ(opened, c.opened) << c.key;
        // The text and caret are checked only where the editor opened or the channel is in use; an
        // unopened editor on an unused channel has no expected text.
        if (c.opened == 2 || c.inUse) {
            EXPECT_EQ(m_last.text, c.text) << c.key;
            EXPECT_EQ(m_last.selStart, c.selStart) << c.key;
        }
    }
}

}  // namespace
