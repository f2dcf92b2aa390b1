// The channels in the common table layout of other radio programming tools: written,
// edited as another tool would, read back, with what the radio cannot hold listed.

#include <string>
#include <vector>

#include "exchange/indChannelCsv.h"
#include "exchange/indCommonCsv.h"
#include "model/datCh.h"
#include "rules/RulesFixture.h"

namespace {

class CommonCsv : public RulesTest {
protected:
    std::vector<std::vector<std::string>> Rows(const std::string& csv)
    {
        std::vector<std::vector<std::string>> rows;
        EXPECT_TRUE(indChannelCsv::Split(csv, ',', rows, nullptr));
        return rows;
    }
    static std::string Join(const std::vector<std::vector<std::string>>& rows)
    {
        std::string out;
        for (const auto& row : rows) {
            for (size_t i = 0; i < row.size(); ++i)
                out += (i ? "," : "") + indChannelCsv::Field(row[i], ',');
            out += "\r\n";
        }
        return out;
    }
    datCh Channel(int slot)
    {
        datCh ch(host->work);
        ch.Load(host->modelType + 1, slot);
        return ch;
    }
};

TEST_F(CommonCsv, ExportEditImportListsWhatTheRadioCannotHold)
{
    // Choices are found by name through the definition cache, as in the program.
    Banks({3, 2});
    UseChannel(0);
    UseChannel(1);
    UseChannel(3);
    {
        datCh ch(host->work);
        ch.Load(1, 1);  // a repeater: +0.6 MHz, tone 100.0 sent and required, narrow
        ch.freqT = ch.freqR + 600000;
        ch.tone[0] = datTone{datTone::kOn, 0, 12, 0};
        ch.tone[1] = datTone{datTone::kOn, 0, 12, 0};
        ch.narrow = 1;
        ch.Save();
        ch.Load(1, 3);  // DTCS 023, inverted on transmit; off the scan
        ch.tone[0] = datTone{static_cast<uint8_t>(datTone::kOn | datTone::kDtcs), 0, 0, 023};
        ch.tone[1] = datTone{
            static_cast<uint8_t>(datTone::kOn | datTone::kDtcs | datTone::kInverted), 0, 0, 023};
        ch.scan = 0;
        ch.Save();
        ch.Load(1, 0);  // no tone
        ch.tone[0] = ch.tone[1] = datTone{};
        ch.Save();
    }
    indCommonCsv common(*host, texts);
    const std::string table = common.Export();
    EXPECT_EQ(common.Exported(), 3);
    auto rows = Rows(table);
    ASSERT_EQ(rows.size(), 4u) << table;
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"Location", "Name", "Frequency", "Duplex", "Offset", "Tone",
                                        "rToneFreq", "cToneFreq", "DtcsCode", "DtcsPolarity",
                                        "Mode", "TStep", "Skip", "Power", "Comment"}));
    EXPECT_EQ(rows[1][0], "1");
    EXPECT_EQ(rows[1][2], "400.012500");
    EXPECT_EQ(rows[1][5], "");
    EXPECT_EQ(rows[2][3], "+");
    EXPECT_EQ(rows[2][4], "0.600000");
    EXPECT_EQ(rows[2][5], "TSQL");
    EXPECT_EQ(rows[2][7], "100.0");
    EXPECT_EQ(rows[2][10], "NFM");
    EXPECT_EQ(rows[3][0], "4");  // bank 2's first channel
    EXPECT_EQ(rows[3][5], "DTCS");
    EXPECT_EQ(rows[3][8], "023");
    EXPECT_EQ(rows[3][9], "RN");
    EXPECT_EQ(rows[3][12], "S");
    EXPECT_TRUE(indCommonCsv::Recognise(table));

    // Unchanged, it reads back to the same image.
    cmcEeprom before;
    before.Assign(host->work);
    EXPECT_TRUE(common.Import(table).empty());
    EXPECT_EQ(common.Export(), table);

    // Edited as another tool writes it: a name, a step, a new channel at location 3 with a
    // tone sent only, a split, a location beyond the radio's channels.
    rows[1][1] = "CALLING";
    rows[1][11] = "5.00";
    rows[2][2] = "446.0125";  // 5 MHz below stays in the radio's band
    rows[2][3] = "-";
    rows[2][4] = "5,000000";  // a decimal comma
    rows.push_back({"3", "", "446.00625", "split", "446.10625", "Tone", "88.5", "88.5", "023", "NN",
                    "FM", "", "", "Low", "county net"});
    rows.push_back(
        {"9", "", "446.1", "", "0", "", "88.5", "88.5", "023", "NN", "FM", "", "", "High", ""});
    rows.push_back(
        {"5", "", "abc", "", "0", "", "88.5", "88.5", "023", "NN", "FM", "", "", "High", ""});
    const std::vector<std::string> notHeld = common.Import(Join(rows));
    EXPECT_EQ(common.Changed(), 4);
    EXPECT_EQ(notHeld, (std::vector<std::string>{
                           "Location 1: the name \"CALLING\" (this radio keeps no channel names).",
                           "Location 1: the tuning step 5.00 kHz (this radio keeps no step per "
                           "channel).",
                           "Location 3: the comment \"county net\" (this radio keeps no comments).",
                           "Location 9: this radio has 5 channels in its banks, so the row was "
                           "left out.",
                           "Location 5, Frequency: \"abc\" is not a frequency this radio can use, "
                           "so the row was left out.",
                       }));
    EXPECT_NE(common.Describe(notHeld).find("4 channels were taken from the table."),
              std::string::npos);
    EXPECT_EQ(Channel(1).freqT, Channel(1).freqR - 5000000);
    const datCh added = Channel(2);
    EXPECT_TRUE(added.InUse());
    EXPECT_EQ(added.freqR, 446006250u);
    EXPECT_EQ(added.freqT, 446106250u);
    EXPECT_FALSE(added.tone[0].flags & datTone::kOn);
    EXPECT_TRUE(added.tone[1].flags & datTone::kOn);
    EXPECT_EQ(added.tone[1].ctcss, 8);  // 88.5
    EXPECT_FALSE(Channel(4).InUse());

    // A table without the layout's header is not taken for one.
    EXPECT_FALSE(indCommonCsv::Recognise("Bank,Channel,Receive MHz\r\n"));
}

// A table separated by semicolons, as spreadsheets of decimal-comma countries save it, is
// the common layout too; a table from which nothing was taken says so by its count.
TEST_F(CommonCsv, SemicolonTablesAreKnownAndRowsLeftOutAreCounted)
{
    Banks({3});
    const std::string semicolons = "Location;Name;Frequency\r\n1;;400,0125\r\n9;;400,025\r\n";
    EXPECT_TRUE(indCommonCsv::Recognise(semicolons));
    indCommonCsv common(*host, texts);
    const std::vector<std::string> notes = common.Import(semicolons);
    EXPECT_EQ(common.Changed(), 1);
    EXPECT_EQ(common.LeftOut(), 1);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("Location 9"), std::string::npos) << notes[0];
    EXPECT_EQ(Channel(0).freqR, 400012500u);

    cmcEeprom before;
    before.Assign(host->work);
    common.Import("Location,Frequency\r\n9,400.025\r\n");
    EXPECT_EQ(common.Changed(), 0);
    EXPECT_EQ(common.LeftOut(), 1);
    EXPECT_TRUE(host->work.Equals(before));
}

}  // namespace
