// The memory channels as a CSV table: export, import all or nothing, and the problems
// named by row and column.

#include <clocale>
#include <cstring>
#include <string>
#include <vector>

#include "exchange/indChannelCsv.h"
#include "model/datCh.h"
#include "rules/RulesFixture.h"

namespace {

class ChannelCsv : public RulesTest {
protected:
    // Rows of a table, fields split at commas (the tests' tables quote nothing).
    static std::vector<std::string> Lines(const std::string& csv)
    {
        std::vector<std::string> out;
        for (size_t from = 0; from < csv.size();) {
            const size_t end = csv.find("\r\n", from);
            out.push_back(csv.substr(from, end - from));
            from = end == std::string::npos ? csv.size() : end + 2;
        }
        return out;
    }
};

// Switches to a decimal-comma locale for the scope when the machine has one.
struct CommaLocale {
    std::string before = std::setlocale(LC_ALL, nullptr);
    bool ok = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    ~CommaLocale() { std::setlocale(LC_ALL, before.c_str()); }
};

TEST_F(ChannelCsv, ExportThenImportLeavesEveryModelTypesImageAsItWas)
{
    for (bool comma : {false, true}) {
        CommaLocale locale;
        if (!comma)
            std::setlocale(LC_ALL, "C");
        for (int type = 0; type < 4; ++type) {
            host->modelType = type;
            Banks({3, 0, 2});
            UseChannel(0);
            UseChannel(2);
            UseChannel(4);
            cmcEeprom before;
            before.Assign(host->work);
            indChannelCsv csv(*host, texts);
            const std::string table = csv.Export();
            const std::vector<std::string> lines = Lines(table);
            ASSERT_EQ(lines.size(), 6u) << table;  // header, 5 channels
            EXPECT_EQ(lines[0].rfind("Bank,No.,Receive MHz,Transmit MHz,", 0), 0u) << table;
            EXPECT_EQ(lines[1].rfind("1,1,", 0), 0u);
            EXPECT_EQ(lines[4].rfind("3,4,", 0), 0u);  // numbered as the sheet numbers it
            EXPECT_EQ(table.find(",446,"), std::string::npos) << "a decimal comma crept in";
            EXPECT_TRUE(csv.Import(table).empty()) << csv.Describe(csv.Import(table));
            EXPECT_EQ(csv.Changed(), 0);
            EXPECT_EQ(std::memcmp(before.Data(), host->work.Data(), host->work.GetSize()), 0)
                << "model type " << type << (comma && locale.ok ? " under de_DE" : "");
        }
    }
}

TEST_F(ChannelCsv, ABadFileImportsNothingAndNamesEveryProblem)
{
    Banks({2});
    UseChannel(0);
    UseChannel(1);
    indChannelCsv csv(*host, texts);
    std::vector<std::string> lines = Lines(csv.Export());
    ASSERT_EQ(lines.size(), 3u);
    cmcEeprom before;
    before.Assign(host->work);

    // Three bad cells: a bank that does not exist, a channel beyond its bank, and a
    // receive frequency that is no frequency.
    std::string bad = lines[0] + "\r\n";
    bad += "9" + lines[1].substr(1) + "\r\n";
    bad += "1,3" + lines[2].substr(3) + "\r\n";
    bad += "1,2,abc" + lines[2].substr(lines[2].find(',', 4)) + "\r\n";
    const auto problems = csv.Import(bad);
    ASSERT_EQ(problems.size(), 3u) << csv.Describe(problems);
    EXPECT_EQ(problems[0].row, 2);
    EXPECT_EQ(problems[0].column, "Bank");
    EXPECT_EQ(problems[1].row, 3);
    EXPECT_EQ(problems[1].column, "No.");
    EXPECT_EQ(problems[1].text, "Row 3, No.: bank 1 holds the channels 1 to 2.");
    EXPECT_EQ(problems[2].row, 4);
    EXPECT_EQ(problems[2].column, "Receive MHz");
    EXPECT_EQ(problems[2].text,
              "Row 4, Receive MHz: \"abc\" was not taken; expected a frequency in MHz such as "
              "446.00625.");
    EXPECT_EQ(csv.Describe(problems).rfind("The channels were not imported: the file has 3 "
                                           "problems. Nothing was changed.\n",
                                           0),
              0u);
    EXPECT_EQ(std::memcmp(before.Data(), host->work.Data(), host->work.GetSize()), 0);

    // The header and the rows' shape.
    struct Case {
        std::string file;
        std::string says;
    } const cases[] = {
        {"", "The file is empty."},
        {"Bank,Receive MHz\r\n", "Row 1: the columns Bank and No. are needed"},
        {"Bank,Channel,Colour\r\n", "Row 1, Colour: this is not a column"},
        {"Bank,Channel\r\n1,1,5\r\n", "Row 2: 3 values where the header has 2."},
        {"Bank,Channel\r\n1,1\r\n1,01\r\n", "Row 3, Channel: this channel already stood in row 2."},
        {"Bank,Channel\r\n\"1,1\r\n", "Row 2: a quoted value is not closed."},
    };
    for (const Case& c : cases) {
        const std::string text = csv.Describe(csv.Import(c.file));
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
    }
    // Semicolons, as the spreadsheets of decimal-comma locales write them, and a BOM.
    EXPECT_TRUE(csv.Import("\xEF\xBB\xBF"
                           "Bank;Channel\r\n1;2\r\n")
                    .empty());
}

TEST_F(ChannelCsv, BothSeparatorsAndDecimalMarksRoundTripByteForByteForEveryModelType)
{
    // Choices are found by name through the definition cache, as in the program.
    for (int type = 0; type < 4; ++type) {
        host->modelType = type;
        Banks({3, 0, 2});
        UseChannel(0);
        UseChannel(2);
        UseChannel(4);
        {
            // A repeater channel: transmit apart from receive, tones both ways.
            datCh ch(host->work);
            ch.Load(type + 1, 2);
            ch.freqT = ch.freqR + 5000000;
            ch.tone[0] = datTone{datTone::kOn, 0, 12, 0};
            ch.tone[1] = datTone{datTone::kOn, 0, 12, 0};
            ch.Save();
        }
        for (const char sep : {',', ';'})
            for (const bool comma : {false, true}) {
                cmcEeprom before;
                before.Assign(host->work);
                indChannelCsv csv(*host, texts);
                const std::string table = csv.Export(sep, comma);
                EXPECT_EQ(csv.Exported(), 5);
                // Every column of the channel sheet, the values written out.
                EXPECT_NE(table.find(std::string(sep == ',' ? "," : ";") + "Attributes"),
                          std::string::npos);
                EXPECT_EQ(table.find("<-"), std::string::npos) << table;
                if (comma) {
                    EXPECT_NE(table.find("400,0"), std::string::npos) << table;
                }
                const auto problems = csv.Import(table);
                EXPECT_TRUE(problems.empty()) << csv.Describe(problems);
                EXPECT_EQ(csv.Changed(), 0) << "type " << type << " sep " << sep;
                EXPECT_EQ(csv.Export(sep, comma), table) << "type " << type << " sep " << sep;
                EXPECT_EQ(std::memcmp(before.Data(), host->work.Data(), host->work.GetSize()), 0)
                    << "type " << type << " sep " << sep << " comma " << comma;
            }
    }
}

TEST_F(ChannelCsv, ASpreadsheetsSemicolonsDecimalCommasArrowsAndOffAreTaken)
{
    // Choices are found by name through the definition cache, as in the program.
    Banks({2});
    UseChannel(0);
    UseChannel(1);
    indChannelCsv csv(*host, texts);
    std::vector<std::string> lines = Lines(csv.Export(';', true));
    ASSERT_EQ(lines.size(), 3u);
    // Row 1: a new receive frequency with a decimal comma, the transmit frequency "<-",
    // both tones off.
    std::vector<std::vector<std::string>> rows;
    ASSERT_TRUE(indChannelCsv::Split(csv.Export(';', true), ';', rows, nullptr));
    const auto column = [&](const char* caption) {
        for (size_t i = 0; i < rows[0].size(); ++i)
            if (rows[0][i] == caption)
                return i;
        ADD_FAILURE() << caption;
        return size_t{0};
    };
    rows[1][column("Receive MHz")] = "146,52";
    rows[1][column("Transmit MHz")] = "<-";
    rows[1][column("Receive Tone")] = "Off";
    rows[1][column("Transmit Tone")] = "off";
    rows[2][column("Transmit MHz")] = "147,12";
    std::string file;
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i)
            file += (i ? ";" : "") + indChannelCsv::Field(row[i], ';');
        file += "\r\n";
    }
    const auto problems = csv.Import(file);
    ASSERT_TRUE(problems.empty()) << csv.Describe(problems);
    datCh ch(host->work);
    ch.Load(1, 0);
    EXPECT_EQ(ch.freqR, 146520000u);
    EXPECT_EQ(ch.freqT, 146520000u);
    EXPECT_FALSE(ch.tone[0].flags & datTone::kOn);
    EXPECT_FALSE(ch.tone[1].flags & datTone::kOn);
    ch.Load(1, 1);
    EXPECT_EQ(ch.freqT, 147120000u);
}

TEST_F(ChannelCsv, RefusalsNameTheRealCauseAndCountInWords)
{
    // Choices are found by name through the definition cache, as in the program.
    Banks({3});
    UseChannel(0);
    UseChannel(1);  // channel 3 stays unused
    indChannelCsv csv(*host, texts);
    std::vector<std::vector<std::string>> rows;
    ASSERT_TRUE(indChannelCsv::Split(csv.Export(), ',', rows, nullptr));
    const auto column = [&](const char* caption) {
        for (size_t i = 0; i < rows[0].size(); ++i)
            if (rows[0][i] == caption)
                return i;
        ADD_FAILURE() << caption;
        return size_t{0};
    };
    const auto file = [&] {
        std::string out;
        for (const auto& row : rows) {
            for (size_t i = 0; i < row.size(); ++i)
                out += (i ? "," : "") + indChannelCsv::Field(row[i], ',');
            out += "\r\n";
        }
        return out;
    };
    // A refused frequency is the row's one problem: its power, a real choice, is judged on
    // its own and taken.
    rows[1][column("Receive MHz")] = "abc";
    rows[1][column("Power")] = "Low";
    auto problems = csv.Import(file());
    ASSERT_EQ(problems.size(), 1u) << csv.Describe(problems);
    EXPECT_EQ(problems[0].column, "Receive MHz");
    EXPECT_EQ(csv.Describe(problems).substr(0, csv.Describe(problems).find('\n')),
              "The channels were not imported: the file has 1 problem. Nothing was changed.");
    // A wrong power names the list's choices.
    rows[1][column("Receive MHz")] = rows[2][column("Receive MHz")];
    rows[1][column("Power")] = "Loud";
    problems = csv.Import(file());
    ASSERT_EQ(problems.size(), 1u) << csv.Describe(problems);
    EXPECT_EQ(problems[0].text,
              "Row 2, Power: \"Loud\" was not taken; expected High, Medium, Low or Lowest.");
    // A transmit frequency on an unused channel: the cause is the missing receive frequency.
    rows[1][column("Power")] = "Low";
    rows[3][column("Transmit MHz")] = "147.6";
    problems = csv.Import(file());
    ASSERT_EQ(problems.size(), 1u) << csv.Describe(problems);
    EXPECT_EQ(problems[0].text,
              "Row 4, Transmit MHz: \"147.6\" needs a receive frequency in the same row; a "
              "channel without one is not in use.");
    rows[3][column("Transmit MHz")] = "";
    rows[3][column("Receive MHz")] = "abc";
    rows[3][column("Transmit MHz")] = "147.6";
    problems = csv.Import(file());
    EXPECT_EQ(csv.Describe(problems).rfind("The channels were not imported: the file has 1 "
                                           "problem.",
                                           0),
              0u)
        << csv.Describe(problems);
}

TEST(ChannelCsvText, TakenAndQuoting)
{
    struct Case {
        const char* typed;
        const char* shown;
        bool taken;
    } const cases[] = {
        {"446.1", "446.10000", true},
        {" 88.5 ", "88.5", true},
        {"d023n", "D023N", true},
        {"0446.1", "446.1", true},
        {"446.1", "446.10625", false},
        {"Off", "", false},
        {"abc", "446.1", false},
        {"", "", true},
        {"-0", "0", true},
        {"88.5 Hz", "88.5 HZ", true},
        {"88.5", "88.5 Hz", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(indChannelCsv::Taken(c.typed, c.shown), c.taken) << c.typed << " / " << c.shown;

    EXPECT_EQ(indChannelCsv::Field("plain", ','), "plain");
    EXPECT_EQ(indChannelCsv::Field("a,b", ','), "\"a,b\"");
    EXPECT_EQ(indChannelCsv::Field("say \"hi\"", ','), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(indChannelCsv::Field(" pad", ','), "\" pad\"");
    std::vector<std::vector<std::string>> rows;
    ASSERT_TRUE(indChannelCsv::Split("a,\"b,\"\"c\"\"\"\r\n\"x\ny\",\n", ',', rows, nullptr));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"a", "b,\"c\""}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"x\ny", ""}));
}

// The table says what the channel sheet says: channels numbered through the banks as the
// sheet numbers them, columns under the sheet's captions. A table written before (numbered
// per bank, the older captions) still reads into the same channels.
TEST_F(ChannelCsv, TheTableNumbersAndNamesAsTheSheetAndStillReadsOlderTables)
{
    Banks({1, 4});
    for (int i = 0; i < 5; ++i)
        UseChannel(i);
    indChannelCsv csv(*host, texts);
    const std::vector<std::string> lines = Lines(csv.Export());
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].find("Transmit Inhibit"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("Channel Use"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(",Transmit,"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(",Channel,"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[2].rfind("2,2,", 0), 0u) << lines[2];
    EXPECT_EQ(lines[5].rfind("2,5,", 0), 0u) << lines[5];
    cmcEeprom before;
    before.Assign(host->work);
    std::string table;
    for (const std::string& line : lines)
        table += line + "\r\n";
    EXPECT_TRUE(csv.Import(table).empty());
    EXPECT_EQ(csv.Changed(), 0);

    // A table of before: bank 2's first channel is channel 1 of bank 2.
    const auto problems = csv.Import(
        "Bank,Channel,Receive MHz,Transmit Inhibit,Channel Use\r\n2,1,446.1,Allowed,Usable\r\n");
    EXPECT_TRUE(problems.empty()) << csv.Describe(problems);
    datCh ch(host->work);
    ch.Load(host->modelType + 1, 1);
    EXPECT_EQ(ch.freqR, 446100000u);
    EXPECT_EQ(Lines(csv.Export())[2].rfind("2,2,446.1", 0), 0u) << Lines(csv.Export())[2];
}

}  // namespace
