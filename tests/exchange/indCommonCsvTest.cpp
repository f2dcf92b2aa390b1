// The channels in the common table layout of other radio programming tools: written,
// edited as another tool would, read back, with what the radio cannot hold listed. The
// tables are written as those tools document their layout: a header row naming the columns,
// Location numbering the memories (from 0 in many tools), the tone columns holding fillers
// wherever the tone mode does not use them.

#include <string>
#include <vector>

#include "cells/cmcCellIds.h"
#include "exchange/indChannelCsv.h"
#include "exchange/indCommonCsv.h"
#include "model/datCh.h"
#include "model/datChBanks.h"
#include "rules/RulesFixture.h"
#include "rules/ToneCodec.h"

namespace {

// The full header the open tools write today, and the older one without the cross columns
// and the digital voice columns.
const std::string kHeader21 =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";
const std::string kHeader15 =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,"
    "TStep,Skip,Power,Comment";

datTone Off()
{
    return datTone{};
}
datTone Code(uint16_t code, bool reversed = false)
{
    return datTone{
        static_cast<uint8_t>(datTone::kOn | datTone::kDtcs | (reversed ? datTone::kInverted : 0)),
        0, 0, code};
}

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
    // The column of a header's name in an exported table.
    static size_t Col(const std::string& name)
    {
        for (size_t i = 0; i < indCommonCsv::kColumnCount; ++i)
            if (name == indCommonCsv::kColumns[i])
                return i;
        ADD_FAILURE() << name;
        return 0;
    }
    datCh Channel(int slot)
    {
        datCh ch(host->work);
        ch.Load(host->modelType + 1, slot);
        return ch;
    }
    datTone Tone(const char* hz)
    {
        const std::vector<std::string> items = ToneCodec::Items(&texts, ToneCodec::kCtcssItems);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == hz)
                return datTone{datTone::kOn, 0, static_cast<uint16_t>(i), 0};
        ADD_FAILURE() << hz;
        return datTone{};
    }
    // Every channel out of use.
    void ClearChannels()
    {
        for (int i = 0; i < 16; ++i) {
            datCh ch(host->work);
            ch.Load(host->modelType + 1, i);
            ch.freqR = ch.freqT = 0;
            ch.Save();
        }
    }
    void SetTones(int slot, const datTone& rx, const datTone& tx)
    {
        datCh ch(host->work);
        ch.Load(host->modelType + 1, slot);
        ch.tone[0] = rx;
        ch.tone[1] = tx;
        ch.Save();
    }
    // What the channel sheet shows in a channel's cell.
    std::string Shown(int32_t id, int slot)
    {
        cmcCellCapsule c = Request(CT_Mch, id, slot);
        c.bank = datBankOfChannel(host->work, slot);
        Run(c, 0);
        return c.text;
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
        ch.scan = 1;  // the scan cell's "Off"
        ch.Save();
        ch.Load(1, 0);  // no tone
        ch.tone[0] = ch.tone[1] = datTone{};
        ch.Save();
    }
    ASSERT_EQ(Shown(CL_Mch_Scan_OnOff, 3), "Off");
    indCommonCsv common(*host, texts);
    const std::string table = common.Export();
    EXPECT_EQ(common.Exported(), 3);
    auto rows = Rows(table);
    ASSERT_EQ(rows.size(), 4u) << table;
    EXPECT_EQ(table.rfind(kHeader21 + "\r\n", 0), 0u) << table;
    for (const auto& row : rows)
        EXPECT_EQ(row.size(), 21u);
    EXPECT_EQ(rows[1][Col("Location")], "1");
    EXPECT_EQ(rows[1][Col("Frequency")], "400.012500");
    EXPECT_EQ(rows[1][Col("Tone")], "");
    EXPECT_EQ(rows[1][Col("Skip")], "");  // scanned
    EXPECT_EQ(rows[2][Col("Duplex")], "+");
    EXPECT_EQ(rows[2][Col("Offset")], "0.600000");
    EXPECT_EQ(rows[2][Col("Tone")], "TSQL");
    EXPECT_EQ(rows[2][Col("cToneFreq")], "100.0");
    EXPECT_EQ(rows[2][Col("Mode")], "NFM");
    EXPECT_EQ(rows[2][Col("Power")], "5.0W");  // High
    EXPECT_EQ(rows[3][Col("Location")], "4");  // bank 2's first channel
    EXPECT_EQ(rows[3][Col("Tone")], "DTCS");
    EXPECT_EQ(rows[3][Col("DtcsCode")], "023");
    EXPECT_EQ(rows[3][Col("DtcsPolarity")], "RN");
    EXPECT_EQ(rows[3][Col("Skip")], "S");  // passed over by scan
    EXPECT_TRUE(indCommonCsv::Recognise(table));

    // Unchanged, it reads back to the same image.
    cmcEeprom before;
    before.Assign(host->work);
    EXPECT_TRUE(common.Import(table).empty());
    EXPECT_TRUE(host->work.Equals(before));
    EXPECT_EQ(common.Export(), table);

    // Edited as another tool writes it: a name, a step, a new channel at location 3 with a
    // tone sent only, a split, a location beyond the radio's channels with none free.
    rows[1][Col("Name")] = "CALLING";
    rows[1][Col("TStep")] = "5.00";
    rows[2][Col("Frequency")] = "446.0125";  // 5 MHz below stays in the radio's band
    rows[2][Col("Duplex")] = "-";
    rows[2][Col("Offset")] = "5,000000";  // a decimal comma
    std::vector<std::string> added = rows[1];
    added[Col("Location")] = "3";
    added[Col("Name")] = "";
    added[Col("TStep")] = "";
    added[Col("Frequency")] = "446.00625";
    added[Col("Duplex")] = "split";
    added[Col("Offset")] = "446.10625";
    added[Col("Tone")] = "Tone";
    added[Col("Power")] = "1.0W";
    added[Col("Comment")] = "county net";
    rows.push_back(added);
    std::vector<std::string> beyond = rows[1];
    beyond[Col("Location")] = "9";
    beyond[Col("Name")] = beyond[Col("TStep")] = "";
    rows.push_back(beyond);
    std::vector<std::string> garbled = beyond;
    garbled[Col("Location")] = "5";
    garbled[Col("Frequency")] = "abc";
    rows.push_back(garbled);
    const std::vector<std::string> notHeld = common.Import(Join(rows));
    EXPECT_EQ(common.Changed(), 4);
    EXPECT_EQ(common.LeftOut(), 2);
    EXPECT_EQ(notHeld, (std::vector<std::string>{
                           "Location 1: the name \"CALLING\" (this radio keeps no channel names).",
                           "Location 1: the tuning step 5.00 kHz (this radio keeps no step per "
                           "channel).",
                           "Location 3: the comment \"county net\" (this radio keeps no comments).",
                           "Location 9: this radio has 5 channels in its banks and none of them "
                           "is free for this row, so the row was left out.",
                           "Location 5, Frequency: \"abc\" is not a frequency this radio can use, "
                           "so the row was left out.",
                       }));
    EXPECT_NE(common.Describe(notHeld).find("4 channels were taken from the table."),
              std::string::npos);
    EXPECT_EQ(Channel(1).freqT, Channel(1).freqR - 5000000);
    const datCh three = Channel(2);
    EXPECT_TRUE(three.InUse());
    EXPECT_EQ(three.freqR, 446006250u);
    EXPECT_EQ(three.freqT, 446106250u);
    EXPECT_EQ(three.tone[0], Off());
    EXPECT_EQ(three.tone[1], Tone("88.5"));
    EXPECT_EQ(three.rfPower, 2);  // Low
    EXPECT_FALSE(Channel(4).InUse());

    // A table without the layout's header is not taken for one.
    EXPECT_FALSE(indCommonCsv::Recognise("Bank,Channel,Receive MHz\r\n"));
}

// Every way the open tools and the spreadsheets that edit their tables write the header and
// the rows: the full and the older header, the two-column minimal table, a quoted header, a
// byte order mark, LF or CR LF, semicolons with decimal commas, and quoted fields holding
// commas and line breaks.
TEST_F(CommonCsv, EveryHeaderAndQuotingIsRead)
{
    struct Case {
        const char* name;
        std::string file;
        const char* note;  // the one line the import lists, or nothing
    };
    const Case cases[] = {
        {"full header",
         kHeader21 + "\r\n1,,446.100000,,0.000000,,88.5,88.5,023,NN,023,"
                     "Tone->Tone,FM,5.00,,5.0W,,,,,\r\n",
         "Location 1: the tuning step 5.00 kHz (this radio keeps no step per channel)."},
        {"older header", kHeader15 + "\n1,,446.1,,0,,88.5,88.5,023,NN,FM,,,High,\n", nullptr},
        {"minimal", "Location,Frequency\r\n1,446.1\r\n", nullptr},
        {"minimal without a last line end", "Location,Frequency\n1,446.1", nullptr},
        {"quoted header", "\"Location\",\"Frequency\",\"Name\"\r\n\"1\",\"446.1\",\"\"\r\n",
         nullptr},
        {"byte order mark", "\xEF\xBB\xBFLocation,Frequency\r\n1,446.1\r\n", nullptr},
        {"semicolons", "Location;Frequency;Offset;Duplex\r\n1;446,1;0,6;+\r\n", nullptr},
        {"quoted commas",
         "Location,Name,Frequency,Comment\r\n1,\"Smith, J.\",446.1,\"north, "
         "then \"\"east\"\"\"\r\n",
         nullptr},
        {"line break in a quote", "Location,Frequency,Comment\r\n1,446.1,\"two\r\nlines\"\r\n",
         "Location 1: the comment \"two\r\nlines\" (this radio keeps no comments)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Banks({4});
        ClearChannels();
        EXPECT_TRUE(indCommonCsv::Recognise(c.file));
        indCommonCsv common(*host, texts);
        const std::vector<std::string> notes = common.Import(c.file);
        EXPECT_EQ(common.Changed(), 1);
        EXPECT_EQ(common.LeftOut(), 0);
        EXPECT_EQ(Channel(0).freqR, 446100000u);
        if (c.note != nullptr) {
            EXPECT_EQ(notes, std::vector<std::string>{c.note});
        } else if (std::string(c.name) == "quoted commas") {
            EXPECT_EQ(notes, (std::vector<std::string>{
                                 "Location 1: the name \"Smith, J.\" (this radio keeps no channel "
                                 "names).",
                                 "Location 1: the comment \"north, then \"east\"\" (this radio "
                                 "keeps no comments).",
                             }));
        } else {
            EXPECT_TRUE(notes.empty()) << notes.front();
        }
        if (std::string(c.name) == "semicolons") {
            EXPECT_EQ(Channel(0).freqT, 446700000u);
        }
    }
}

// Many tools number memories from 0; a table exported from a repeater query has sparse
// locations. A row whose location the radio lacks goes to the next free channel (not in use,
// named by no row), and the listing says where; no row goes without a line naming it.
TEST_F(CommonCsv, NumberingFromZeroAndSparseLocationsFindAChannel)
{
    Banks({8, 8});
    UseChannel(1);  // in use, named by no row: kept
    indCommonCsv common(*host, texts);
    std::vector<std::string> notes = common.Import(
        "Location,Name,Frequency\r\n0,A,446.1\r\n28,,446.2\r\n81,,147.0\r\n274,,"
        "147.5\r\n721,,446.15\r\n");
    EXPECT_EQ(common.Changed(), 5);
    EXPECT_EQ(common.LeftOut(), 0);
    EXPECT_EQ(notes,
              (std::vector<std::string>{
                  "Location 0: the name \"A\" (this radio keeps no channel names).",
                  "Location 28: this radio has no channel there, so the row went to channel 3, "
                  "the next free one.",
                  "Location 81: this radio has no channel there, so the row went to channel 4, "
                  "the next free one.",
                  "Location 274: this radio has no channel there, so the row went to channel 5, "
                  "the next free one.",
                  "Location 721: this radio has no channel there, so the row went to channel 6, "
                  "the next free one.",
              }));
    EXPECT_EQ(Channel(0).freqR, 446100000u);  // location 0 is the first channel
    EXPECT_EQ(ChannelIn(1), 1);
    EXPECT_EQ(Channel(2).freqR, 446200000u);
    EXPECT_EQ(Channel(3).freqR, 147000000u);
    EXPECT_EQ(Channel(4).freqR, 147500000u);
    EXPECT_EQ(Channel(5).freqR, 446150000u);

    // Numbered from 1: a location given twice, a row without a location number, and rows
    // for which no free channel is left.
    Banks({3});
    ClearChannels();
    notes = common.Import(
        "Location,Frequency\r\n1,446.1\r\n1,446.2\r\nfirst,446.3\r\n7,446.4\r\n2,446.5\r\n");
    EXPECT_EQ(common.Changed(), 3);
    EXPECT_EQ(common.LeftOut(), 2);
    EXPECT_EQ(notes,
              (std::vector<std::string>{
                  "Location 1: an earlier row took that channel, so this row went to channel 3, "
                  "the next free one.",
                  "Row 4: \"first\" is not a location number, so the row was left out.",
                  "Location 7: this radio has 3 channels in its banks and none of them is free "
                  "for this row, so the row was left out.",
              }));
    EXPECT_EQ(Channel(0).freqR, 446100000u);
    EXPECT_EQ(Channel(1).freqR, 446500000u);
    EXPECT_EQ(Channel(2).freqR, 446200000u);
}

// Every tone mode of the layout, with fillers in the columns the mode does not use: each
// read into the channel's receive and transmit tones.
TEST_F(CommonCsv, EveryToneModeIsReadIntoReceiveAndTransmit)
{
    struct Case {
        const char* tone;
        const char* cross;
        const char* polarity;
        datTone tx, rx;
    };
    // rToneFreq 100.0, cToneFreq 123.0, DtcsCode 047, RxDtcsCode 754 in every row.
    const Case cases[] = {
        {"", "Tone->Tone", "NN", Off(), Off()},
        {"Tone", "Tone->Tone", "NN", Tone("100.0"), Off()},
        {"TSQL", "Tone->Tone", "NN", Tone("123.0"), Tone("123.0")},
        {"DTCS", "Tone->Tone", "RN", Code(047, true), Code(047)},
        {"DTCS", "Tone->Tone", "NR", Code(047), Code(047, true)},
        {"Cross", "Tone->Tone", "NN", Tone("100.0"), Tone("123.0")},
        {"Cross", "Tone->DTCS", "RR", Tone("100.0"), Code(0754, true)},
        {"Cross", "DTCS->Tone", "RN", Code(047, true), Tone("123.0")},
        {"Cross", "DTCS->DTCS", "NR", Code(047), Code(0754, true)},
        {"Cross", "Tone->", "NN", Tone("100.0"), Off()},
        {"Cross", "DTCS->", "RN", Code(047, true), Off()},
        {"Cross", "->Tone", "NN", Off(), Tone("123.0")},
        {"Cross", "->DTCS", "NN", Off(), Code(0754)},
        {"tsql", "", "", Tone("123.0"), Tone("123.0")},  // any case; polarity left empty
    };
    for (int type : {0, 1}) {
        host->modelType = type;
        Banks({16});
        std::string table = kHeader21 + "\r\n";
        int location = 1;
        for (const Case& c : cases)
            table += std::to_string(location++) + ",,446.1,,0,\"" + c.tone + "\",100.0,123.0,047," +
                     c.polarity + ",754," + c.cross + ",FM,,,,,,,,\r\n";
        indCommonCsv common(*host, texts);
        const std::vector<std::string> notes = common.Import(table);
        EXPECT_TRUE(notes.empty()) << notes.front();
        ASSERT_EQ(common.Changed(), static_cast<int>(std::size(cases)));
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(std::to_string(type) + ": " + cases[i].tone + " " + cases[i].cross);
            EXPECT_EQ(Channel(static_cast<int>(i)).tone[1], cases[i].tx);
            EXPECT_EQ(Channel(static_cast<int>(i)).tone[0], cases[i].rx);
        }
    }
}

// What the radio cannot hold is listed and the channel keeps its own tones: a tone outside
// the tone list, a mode the layout does not define, a polarity that is not two letters, and
// on the digital model (whose transmit tone follows the receive tone) differing tones.
TEST_F(CommonCsv, TonesTheRadioCannotHoldAreListed)
{
    Banks({8});
    UseChannel(0);
    SetTones(0, Tone("88.5"), Tone("88.5"));
    indCommonCsv common(*host, texts);
    const std::string head =
        "Location,Frequency,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
        "CrossMode\r\n";
    std::vector<std::string> notes = common.Import(head +
                                                   "1,400.0125,Tone,100.1,88.5,023,NN,\r\n"
                                                   "2,446.1,DTCS-R,88.5,88.5,023,NN,\r\n"
                                                   "3,446.1,DTCS,88.5,88.5,023,X,\r\n"
                                                   "4,446.1,Cross,88.5,88.5,023,NN,Tone=>Tone\r\n");
    EXPECT_EQ(common.Changed(), 4);
    EXPECT_EQ(common.LeftOut(), 4);
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "Location 1, rToneFreq: \"100.1\" is not a value this radio can hold, so "
                         "the channel keeps its own.",
                         "Location 2, Tone: \"DTCS-R\" is not a value this radio can hold, so the "
                         "channel keeps its own.",
                         "Location 3, DtcsPolarity: \"X\" is not a value this radio can hold, so "
                         "the channel keeps its own.",
                         "Location 4, CrossMode: \"Tone=>Tone\" is not a value this radio can "
                         "hold, so the channel keeps its own.",
                     }));
    EXPECT_EQ(Channel(0).tone[0], Tone("88.5"));
    EXPECT_EQ(Channel(0).tone[1], Tone("88.5"));

    host->modelType = 3;
    Banks({8});
    notes = common.Import(head +
                          "5,446.1,Cross,88.5,100.0,023,NN,Tone->Tone\r\n"
                          "6,446.1,TSQL,88.5,100.0,023,NN,\r\n");
    EXPECT_EQ(common.LeftOut(), 1);
    EXPECT_EQ(notes, std::vector<std::string>{
                         "Location 5: transmit tone 88.5 with receive tone 100.0 is not a setting "
                         "this radio can hold, so the channel keeps its own tones."});
    EXPECT_NE(Channel(4).tone[0], Tone("100.0"));
    EXPECT_NE(Channel(4).tone[1], Tone("88.5"));
    EXPECT_EQ(Channel(5).tone[0], Tone("100.0"));
    EXPECT_EQ(Channel(5).tone[1], Tone("100.0"));
}

// Every tone setting the radio holds goes through the layout and back: the same channels,
// and the same table byte for byte. Skip, power and bandwidth travel with them.
TEST_F(CommonCsv, EveryToneSettingRoundTripsByteForByte)
{
    const datTone sides[] = {Off(),     Tone("88.5"),    Tone("254.1"),
                             Code(023), Code(023, true), Code(0754)};
    for (int type : {0, 1, 2, 3}) {
        host->modelType = type;
        // The digital model's transmit tone follows its receive tone, from a fixed code list.
        std::vector<std::pair<datTone, datTone>> settings;
        for (const datTone& rx : sides)
            for (const datTone& tx : sides)
                if (type != 3 || (rx == tx && !(rx == Code(0754))))
                    settings.push_back({rx, tx});
        for (size_t first = 0; first < settings.size(); first += 16) {
            SCOPED_TRACE("model type " + std::to_string(type) + ", settings from " +
                         std::to_string(first));
            Banks({10, 6});
            ClearChannels();
            const size_t count = std::min<size_t>(16, settings.size() - first);
            for (size_t i = 0; i < count; ++i) {
                datCh ch(host->work);
                ch.Load(type + 1, static_cast<int32_t>(i));
                ch.freqR = 446006250u + 12500u * static_cast<uint32_t>(i);
                ch.freqT = i % 3 == 1 ? ch.freqR + 100000u : ch.freqR;
                ch.SetInUse(true);
                ch.tone[0] = settings[first + i].first;
                ch.tone[1] = settings[first + i].second;
                ch.narrow = static_cast<int32_t>(i % 2);
                ch.scan = static_cast<int32_t>(i / 2 % 2);
                ch.rfPower = static_cast<int32_t>(i % 4);
                ch.Save();
            }
            std::vector<datCh> before;
            for (size_t i = 0; i < count; ++i)
                before.push_back(Channel(static_cast<int>(i)));
            indCommonCsv common(*host, texts);
            const std::string table = common.Export();
            ASSERT_EQ(common.Exported(), static_cast<int>(count));
            // Another radio's channels are replaced by the table's.
            for (size_t i = 0; i < count; ++i) {
                datCh ch(host->work);
                ch.Load(type + 1, static_cast<int32_t>(i));
                ch.tone[0] = ch.tone[1] = i % 2 ? Tone("67.0") : Off();
                ch.narrow = 1 - ch.narrow;
                ch.scan = 1 - ch.scan;
                ch.rfPower = 3 - ch.rfPower;
                ch.Save();
            }
            const std::vector<std::string> notes = common.Import(table);
            EXPECT_TRUE(notes.empty()) << notes.front();
            EXPECT_EQ(common.LeftOut(), 0);
            for (size_t i = 0; i < count; ++i) {
                const datCh ch = Channel(static_cast<int>(i));
                SCOPED_TRACE(i);
                EXPECT_EQ(ch.tone[0], before[i].tone[0]);
                EXPECT_EQ(ch.tone[1], before[i].tone[1]);
                EXPECT_EQ(ch.freqT, before[i].freqT);
                EXPECT_EQ(ch.narrow, before[i].narrow);
                EXPECT_EQ(ch.scan, before[i].scan);
                EXPECT_EQ(ch.rfPower, before[i].rfPower);
            }
            EXPECT_EQ(common.Export(), table);
        }
    }
}

// A user tone has no number in the layout: the export lists it instead of writing it.
TEST_F(CommonCsv, AUserToneIsListedNotWritten)
{
    Banks({2});
    UseChannel(0);
    SetTones(0, Off(), datTone{datTone::kOn, 0, 50, 0});
    indCommonCsv common(*host, texts);
    const auto rows = Rows(common.Export());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][Col("Tone")], "");
    EXPECT_EQ(common.ExportedTo("a.csv"),
              "1 channel was written to a.csv in the common channel table layout.\n"
              "The common layout has no place for these values, so they were not written:\n"
              "Location 1: the user tone User 1 (the layout takes only standard tone "
              "frequencies).");
}

// Skip "S" is a channel that scan passes over, empty a scanned one, as the channel sheet's
// Scan column shows them.
TEST_F(CommonCsv, SkipIsAChannelThatScanPassesOver)
{
    Banks({3});
    indCommonCsv common(*host, texts);
    EXPECT_TRUE(
        common.Import("Location,Frequency,Skip\r\n1,446.1,S\r\n2,446.2,\r\n3,446.3,s\r\n").empty());
    EXPECT_EQ(Shown(CL_Mch_Scan_OnOff, 0), "Off");
    EXPECT_EQ(Shown(CL_Mch_Scan_OnOff, 1), "On");
    EXPECT_EQ(Shown(CL_Mch_Scan_OnOff, 2), "Off");
    const auto rows = Rows(common.Export());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1][Col("Skip")], "S");
    EXPECT_EQ(rows[2][Col("Skip")], "");
}

// Watts go to the nearest of the model type's power levels (a level's name is read too), and
// the export writes each level's nominal watts.
TEST_F(CommonCsv, WattsGoToTheNearestPowerLevel)
{
    struct Case {
        int type;
        const char* power;
        int level;  // High, Medium, Low, Lowest
        const char* written;
    };
    const Case cases[] = {
        {0, "5.0W", 0, "5.0W"},   {0, "50W", 0, "5.0W"},    {0, "0.5W", 3, "0.5W"},
        {0, "2W", 1, "2.0W"},     {0, "1.4 W", 2, "1.0W"},  {0, "1.5W", 2, "1.0W"},
        {0, "0,8w", 2, "1.0W"},   {0, "Medium", 1, "2.0W"}, {1, "4W", 0, "5.0W"},
        {2, "0.1W", 3, "0.5W"},   {3, "0.5W", 0, "0.5W"},   {3, "5.0W", 0, "0.5W"},
        {3, "0.05W", 3, "0.05W"}, {3, "0.2W", 1, "0.2W"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.power);
        host->modelType = c.type;
        Banks({1});
        indCommonCsv common(*host, texts);
        const std::vector<std::string> notes =
            common.Import(std::string("Location;Frequency;Power\r\n1;446,1;") + c.power + "\r\n");
        EXPECT_TRUE(notes.empty()) << notes.front();
        EXPECT_EQ(Channel(0).rfPower, c.level);
        const auto rows = Rows(common.Export());
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1][Col("Power")], c.written);
    }
    host->modelType = 0;
    indCommonCsv common(*host, texts);
    EXPECT_EQ(common.Import("Location,Frequency,Power\r\n1,446.1,strong\r\n"),
              std::vector<std::string>{"Location 1, Power: \"strong\" is not a value this radio "
                                       "can hold, so the channel keeps its own."});
}

// A row outside the radio's band is listed with the band, whether its receive frequency or
// the transmit frequency its offset gives lies outside.
TEST_F(CommonCsv, ARowOutsideTheBandIsListedWithTheBand)
{
    Banks({4});
    indCommonCsv common(*host, texts);
    EXPECT_EQ(common.Import("Location,Frequency,Duplex,Offset\r\n1,99.5,,0\r\n2,446.1,+,"
                            "50\r\n3,446.1,split,520.0\r\n4,446.1,,0\r\n"),
              (std::vector<std::string>{
                  "Location 1, Frequency: 99.500000 MHz is outside this radio's band, 136.000 "
                  "to 174.000 MHz and 400.000 to 480.000 MHz, so the row was left out.",
                  "Location 2, Duplex: 496.100000 MHz is outside this radio's band, 136.000 to "
                  "174.000 MHz and 400.000 to 480.000 MHz, so the row was left out.",
                  "Location 3, Offset: 520.000000 MHz is outside this radio's band, 136.000 to "
                  "174.000 MHz and 400.000 to 480.000 MHz, so the row was left out.",
              }));
    EXPECT_EQ(common.Changed(), 1);
    EXPECT_EQ(common.LeftOut(), 3);
    EXPECT_FALSE(Channel(0).InUse());
    EXPECT_FALSE(Channel(1).InUse());
    EXPECT_FALSE(Channel(2).InUse());

    host->modelType = 3;
    EXPECT_EQ(common.Import("Location,Frequency\r\n1,446.5\r\n"),
              std::vector<std::string>{"Location 1, Frequency: 446.500000 MHz is outside this "
                                       "radio's band, 446.000 to 446.200 MHz, so the row was "
                                       "left out."});
}

// A table separated by semicolons, as spreadsheets of decimal-comma countries save it, is
// the common layout too; a table from which nothing was taken says so by its count and
// changes nothing.
TEST_F(CommonCsv, SemicolonTablesAreKnownAndRowsLeftOutAreCounted)
{
    Banks({3});
    const std::string semicolons = "Location;Name;Frequency\r\n1;;400,0125\r\n9;;400,025\r\n";
    EXPECT_TRUE(indCommonCsv::Recognise(semicolons));
    indCommonCsv common(*host, texts);
    const std::vector<std::string> notes = common.Import(semicolons);
    EXPECT_EQ(common.Changed(), 2);
    EXPECT_EQ(common.LeftOut(), 0);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("Location 9: this radio has no channel there, so the row went to "
                            "channel 2"),
              std::string::npos)
        << notes[0];
    EXPECT_EQ(Channel(0).freqR, 400012500u);
    EXPECT_EQ(Channel(1).freqR, 400025000u);

    cmcEeprom before;
    before.Assign(host->work);
    common.Import("Location,Frequency\r\n1,99.5\r\n");
    EXPECT_EQ(common.Changed(), 0);
    EXPECT_EQ(common.LeftOut(), 1);
    EXPECT_TRUE(host->work.Equals(before));
}

}  // namespace
