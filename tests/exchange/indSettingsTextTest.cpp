// Every setting as text: written in the tree's order, read back through the cells, all or
// nothing, with each refusal and each unknown line named by its line.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "exchange/indSettingsText.h"
#include "model/datChBanks.h"
#include "model/indBlockMap.h"
#include "model/indDocument.h"
#include "model/indMemMap.h"
#include "rules/RulesFixture.h"

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    for (size_t from = 0; from < text.size();) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        out.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return out;
}

// The line of a key, or empty.
std::string LineOf(const std::string& text, const std::string& key)
{
    for (const std::string& line : Lines(text))
        if (line.rfind(key + " = ", 0) == 0)
            return line;
    return {};
}

// What the radio keeps of an image: the EEPROM as a save packs it.
// The bytes a save keeps. On LMR and PMR446 Digital the 2-tone receive codes' decode windows
// (0A4C to 0A9B) are derived: typing a code's tone lays its window out again, while a 5-tone
// code typed over the same record leaves the window as it was. No setting shows them, so a
// round trip through the text is compared without them.
std::vector<uint8_t> Kept(const cmcEeprom& image, int modelType = 1)
{
    cmcEeprom packed;
    packed.Assign(image);
    if (modelType == 0 || modelType == 3)
        for (int32_t a = 0x0A4C; a < 0x0A9C; ++a)
            packed.SetByte(a, 0);
    indBlockMap::Pack(packed);
    return std::vector<uint8_t>(packed.Data(), packed.Data() + indMemMap::kEepromSize);
}

class SettingsText : public RulesTest {
protected:
    // The model type's initial clone file as the working image.
    void StartWith(int type)
    {
        indDocument doc;
        doc.SetProgramDir(std::string(QV_BIN_DIR) + "/");
        doc.Start(type);
        host->modelType = type;
        host->work.Assign(doc.Work());
        host->reference.Assign(doc.Reference());
        host->cloneInfo.assign(doc.CloneInfo().begin(), doc.CloneInfo().end());
    }
    void Type(const indSettingsText::Setting& s, const std::string& text)
    {
        cmcCellObj cell = s.cell;
        cmcCellCapsule c;
        c.cell = &cell;
        c.bank = s.channel ? datBankOfChannel(host->work, s.cell.index) : 0;
        c.inputMode = cmcCellCapsule::kInputText;
        c.inputText = text;
        rules->Run(c, 1);
    }
    void Key(const indSettingsText::Setting& s, int32_t key)
    {
        cmcCellObj cell = s.cell;
        cmcCellCapsule c;
        c.cell = &cell;
        c.bank = s.channel ? datBankOfChannel(host->work, s.cell.index) : 0;
        c.key = key;
        rules->Run(c, 1);
    }
};

TEST_F(SettingsText, EveryModelTypeWritesUniqueKeysInTheTreesOrderAndMarksWhatTheRadioDoesNotKeep)
{
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        StartWith(type);
        indSettingsText text(*host, texts);
        // The banks' sizes are row work (inserts and deletes), not values: a bank shrunk by a
        // random value leaves channels, and the priority flags they hold, outside every bank,
        // where no line of the text names them.
        std::vector<indSettingsText::Setting> settings = text.Settings();
        settings.erase(std::remove_if(settings.begin(), settings.end(),
                                      [](const indSettingsText::Setting& s) {
                                          return s.key.rfind("Memory Channels and Banks / ", 0) ==
                                                 0;
                                      }),
                       settings.end());
        ASSERT_GT(settings.size(), 100u);
        std::set<std::string> keys;
        for (const auto& s : settings) {
            EXPECT_TRUE(keys.insert(s.key).second) << "twice: " << s.key;
            // The sheet that parsed a setting's cell is gone: the cell names no parent and
            // keeps its font and popup menu itself (a segment-text cell opens its field in it).
            EXPECT_EQ(s.cell.parent, nullptr) << s.key;
        }
        const std::string out = text.Export();
        const std::vector<std::string> lines = Lines(out);
        EXPECT_EQ(lines[0].rfind("# ", 0), 0u);
        EXPECT_EQ(text.Exported(),
                  static_cast<int>(std::count_if(lines.begin(), lines.end(), [](auto& l) {
                      return !l.empty() && l[0] != '#' && l[0] != '~';
                  })));
        // The tree's order: the radio's first page, the memory channels, then scan.
        const size_t radio = out.find("\nRadio / Clone Comment 1 / Value = ");
        const size_t banks = out.find("\nMemory Channels and Banks / Bank 1 / Channels = ");
        const size_t scan = out.find("\nScan / Scan Type / Value = ");
        EXPECT_NE(radio, std::string::npos) << out.substr(0, 2000);
        EXPECT_NE(banks, std::string::npos) << out.substr(0, 4000);
        EXPECT_NE(scan, std::string::npos);
        EXPECT_LT(radio, banks);
        EXPECT_LT(banks, scan);
        // The set mode's menu texts live only in the program: left out, but for the maker's
        // view, which marks them.
        EXPECT_EQ(out.find("Menu Text"), std::string::npos);
        EXPECT_EQ(out.find("\n~"), std::string::npos);
        host->maker = true;
        EXPECT_NE(text.Export().find("\n~ Set Mode / Key Beep / Menu Text = "), std::string::npos);
        host->maker = false;
        EXPECT_NE(out.find("\nSet Mode / Key Beep / Value = "), std::string::npos);
        // Every memory channel is the radio's, the last slot's record too.
        EXPECT_NE(out.find("\nMemory Channels / No. 16 / Receive MHz = "), std::string::npos);
        EXPECT_EQ(out.find("~ Memory Channels / No."), std::string::npos);
        // Unchanged, the text reads back changing nothing.
        cmcEeprom before;
        before.Assign(host->work);
        const auto problems = text.Import(out);
        EXPECT_TRUE(problems.empty()) << text.Describe(problems);
        EXPECT_EQ(text.Changed(), 0);
        EXPECT_TRUE(host->work.Equals(before));
    }
}

// Random edits through the rules on every model type: the text of the edited image, typed
// into the initial file, gives the same text again and the same bytes in the radio.
TEST_F(SettingsText, RandomEditsRoundTripThroughTheTextForEveryModelType)
{
    const std::vector<std::string> typed = {"446.1",  "146.52", "88.5", "023N",  "Off",  "12",
                                            "3",      "0.5",    "ABC1", "Depot", "4321", "On",
                                            "Narrow", "Low",    "1",    "99",    "E"};
    for (int type = 0; type < 4; ++type) {
        // QV_SEED runs other edits; the seed is in the trace of a failure. The decode bands
        // a 2-tone receive code writes share bytes with the user tones, so an edit of one
        // shows in the other: the import's rounds must still give back the same bytes.
        const char* base = std::getenv("QV_SEED");
        const unsigned seed =
            (base ? static_cast<unsigned>(std::strtoul(base, nullptr, 10)) : 13u) +
            static_cast<unsigned>(type);
        SCOPED_TRACE(testing::Message() << "model type " << type << ", seed " << seed);
        std::mt19937 random(seed);
        StartWith(type);
        // The maker's view: every setting, those nothing keeps too.
        host->maker = true;
        cmcEeprom initial;
        initial.Assign(host->work);
        indSettingsText text(*host, texts);
        // The banks' sizes are row work (inserts and deletes), not values: a bank shrunk by a
        // random value leaves channels, and the priority flags they hold, outside every bank,
        // where no line of the text names them.
        std::vector<indSettingsText::Setting> settings = text.Settings();
        settings.erase(std::remove_if(settings.begin(), settings.end(),
                                      [](const indSettingsText::Setting& s) {
                                          return s.key.rfind("Memory Channels and Banks / ", 0) ==
                                                 0;
                                      }),
                       settings.end());
        // Every kind of cell: steps with Space and Backspace, typed texts.
        for (int edit = 0; edit < 400; ++edit) {
            const auto& s = settings[random() % settings.size()];
            switch (random() % 3) {
                case 0:
                    Key(s, cmcCellCapsule::kKeySpace);
                    break;
                case 1:
                    Key(s, cmcCellCapsule::kKeyBackspace);
                    break;
                default:
                    Type(s, typed[random() % typed.size()]);
                    break;
            }
        }
        const std::string first = text.Export();
        const std::vector<uint8_t> edited = Kept(host->work, type);
        ASSERT_NE(edited, Kept(initial, type)) << "the edits changed nothing";

        host->work.Assign(initial);
        const auto problems = text.Import(first);
        ASSERT_TRUE(problems.empty()) << text.Describe(problems);
        EXPECT_GT(text.Changed(), 0);
        const std::string second = text.Export();
        EXPECT_EQ(first, second);
        const std::vector<uint8_t> back = Kept(host->work, type);
        for (size_t a = 0; a < edited.size(); ++a)
            EXPECT_EQ(int(back[a]), int(edited[a])) << "byte " << std::hex << a;
        if (::testing::Test::HasFailure())
            return;
    }
}

// A file with a refused value, a line that is no setting, an unknown setting and one given
// twice changes nothing and names each by its line.
TEST_F(SettingsText, ABadFileChangesNothingAndNamesEachLine)
{
    StartWith(0);
    indSettingsText text(*host, texts);
    const std::string good = text.Export();
    const std::string comment = LineOf(good, "Radio / Clone Comment 1 / Value");
    ASSERT_FALSE(comment.empty());
    const std::string scan = LineOf(good, "Scan / Scan Type / Value");
    ASSERT_FALSE(scan.empty());
    cmcEeprom before;
    before.Assign(host->work);

    const std::string file =
        "# a comment is skipped\r\n"                      // 1
        "Radio / Clone Comment 1 / Value = NEW NAME\r\n"  // 2: taken
        "Scan / Scan Type / Value = Sideways\r\n"         // 3: refused
        "this line has no equals sign\r\n"                // 4
        "Radio / Colour / Value = Blue\r\n"               // 5: unknown
        "\r\n"                                            // 6
        "Radio / Clone Comment 1 / Value = OTHER\r\n";    // 7: twice
    const auto problems = text.Import(file);
    ASSERT_EQ(problems.size(), 4u) << text.Describe(problems);
    EXPECT_EQ(problems[0].line, 3);
    EXPECT_NE(problems[0].text.find("\"Sideways\" was not taken"), std::string::npos)
        << problems[0].text;
    EXPECT_EQ(problems[1].line, 4);
    EXPECT_EQ(problems[2].line, 5);
    EXPECT_NE(problems[2].text.find("Radio / Colour / Value"), std::string::npos);
    EXPECT_EQ(problems[3].line, 7);
    EXPECT_NE(problems[3].text.find("line 2"), std::string::npos) << problems[3].text;
    EXPECT_TRUE(host->work.Equals(before));
    EXPECT_EQ(text.Changed(), 0);
    EXPECT_EQ(text.Describe(problems).rfind("The settings were not imported: the file has 4 "
                                            "problems. Nothing was changed.",
                                            0),
              0u);

    // The good lines alone are taken, with a byte order mark and CR LF.
    EXPECT_TRUE(
        text.Import("\xEF\xBB\xBFRadio / Clone Comment 1 / Value = NEW NAME\r\n" + scan + "\r\n")
            .empty());
    EXPECT_EQ(text.Changed(), 1);
    EXPECT_EQ(LineOf(text.Export(), "Radio / Clone Comment 1 / Value"),
              "Radio / Clone Comment 1 / Value = NEW NAME");
}

// A value is read as its cell reads it when typed: a decimal comma only in a number cell, a
// unit or none, fewer or more decimals; a comment keeps its comma.
// A 2-tone receive code and a 5-tone receive code share a record: the 5-tone code ends at
// its first F and hides the bytes after it, which the 2-tone code shows as its tones. The
// text names both; read back, the record is whole again, whichever view the fresh record
// already agrees with.
TEST_F(SettingsText, ARecordTwoViewsShareComesBackWhole)
{
    const struct {
        int type;
        int32_t record;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {0, 0x0B40 + 10 * 7, {0x12, 0xFF, 0xFF, 0xFF}},  // 2-tone receive code 7 on LMR
        {0, 0x0B40 + 10 * 3, {0xFF, 0xFF, 0x09, 0xC4}},
        {1, 0x0B40 + 10 * 2, {0x3F, 0xFF, 0x27, 0x10}},
        {1, 0x086A + 4 * 27, {0xDE, 0xFF, 0x09, 0xC4}},  // 2-tone transmit code 28
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << std::hex << c.record);
        StartWith(c.type);
        cmcEeprom initial;
        initial.Assign(host->work);
        for (size_t k = 0; k < c.bytes.size(); ++k)
            host->work.SetByte(c.record + static_cast<int32_t>(k), c.bytes[k]);
        host->work.SetByte(0x0B00 + 2 * 27, 0x00);  // transmit code 28 has a second tone
        indSettingsText text(*host, texts);
        const std::string exported = text.Export();
        host->work.Assign(initial);
        const auto problems = text.Import(exported);
        ASSERT_TRUE(problems.empty()) << text.Describe(problems);
        for (size_t k = 0; k < c.bytes.size(); ++k)
            EXPECT_EQ(host->work.GetByte(c.record + static_cast<int32_t>(k)), c.bytes[k]) << k;
        EXPECT_EQ(text.Export(), exported);
    }
}

TEST_F(SettingsText, ValuesAreReadAsTheirCellReadsThem)
{
    StartWith(0);
    indSettingsText text(*host, texts);
    const std::string comment = "Radio / Clone Comment 1 / Value";
    ASSERT_TRUE(text.Import(comment + " = 12,5\n").empty());
    EXPECT_EQ(LineOf(text.Export(), comment), comment + " = 12,5");

    // A setting in seconds with a fraction ("2.500 s") that takes another value too.
    std::string key, shown, other;
    for (const std::string& line : Lines(text.Export())) {
        const size_t eq = line.find(" = ");
        if (line.empty() || line[0] == '#' || line[0] == '~' || eq == std::string::npos ||
            line.find("Memory Channels") == 0)
            continue;
        const std::string v = line.substr(eq + 3);
        if (v.size() <= 4 || v.compare(v.size() - 2, 2, " s") != 0 ||
            v.find('.') == std::string::npos ||
            v.find_first_not_of("0123456789. s") != std::string::npos)
            continue;
        key = line.substr(0, eq);
        shown = v;
        for (const char* candidate : {"1", "2", "3", "5", "10", "0.5", "20", "30", "60"}) {
            if (!text.Import(key + " = " + candidate + "\n").empty())
                continue;
            if (LineOf(text.Export(), key) != key + " = " + shown) {
                other = candidate;
                break;
            }
        }
        if (!other.empty())
            break;
    }
    ASSERT_FALSE(other.empty()) << "no setting in seconds takes another value";
    const std::string number = shown.substr(0, shown.size() - 2);  // "2.500"
    std::string comma = number;
    comma[comma.find('.')] = ',';
    const std::string trimmed = number.substr(0, number.find_last_not_of('0') + 1);
    for (const std::string& form : {comma + " s", number + " s", trimmed, number + "00", comma}) {
        SCOPED_TRACE(form);
        ASSERT_TRUE(text.Import(key + " = " + other + "\n").empty());
        ASSERT_NE(LineOf(text.Export(), key), key + " = " + shown);
        const auto problems = text.Import(key + " = " + form + "\n");
        EXPECT_TRUE(problems.empty()) << text.Describe(problems);
        EXPECT_EQ(LineOf(text.Export(), key), key + " = " + shown);
    }
}

// A line that cannot be converted (bytes that are not UTF-8, a character the program's
// code page lacks) is a problem of its own: the import takes nothing, and names the line.
TEST_F(SettingsText, ALineThatCannotBeConvertedIsListedNotDropped)
{
    StartWith(0);
    indSettingsText text(*host, texts);
    text.SetConverters(
        [](const std::string& in, std::string& out) {
            out = in;
            return true;
        },
        [](const std::string& in, std::string& out) {
            for (unsigned char c : in)
                if (c >= 0x80)
                    return false;
            out = in;
            return true;
        });
    cmcEeprom before;
    before.Assign(host->work);
    const auto problems = text.Import(
        "Radio / Clone Comment 1 / Value = NORTH\n"
        "Radio / Clone Comment 1 / Value = \xE2\x82\xAC\n"  // a character the page lacks
        "Scan / Scan Type / Value = \xFF\xFE\n");           // not UTF-8
    ASSERT_EQ(problems.size(), 2u) << text.Describe(problems);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(problems[1].line, 3);
    EXPECT_NE(problems[0].text.find("Line 2 has a character"), std::string::npos)
        << problems[0].text;
    EXPECT_TRUE(host->work.Equals(before));
    EXPECT_EQ(text.Changed(), 0);
}

// Only what the file keeps counts as changed: a setting the radio does not keep ("~ ", shown
// in the maker's view only) is typed, but a file of such lines alone changed nothing a save
// keeps.
TEST_F(SettingsText, OnlySettingsTheFileKeepsCountAsChanged)
{
    StartWith(0);
    host->maker = true;
    indSettingsText text(*host, texts);
    // A setting the radio does not keep that takes a value typed into it.
    std::string key;
    for (const std::string& line : Lines(text.Export())) {
        const size_t eq = line.find(" = ");
        if (line.rfind("~ ", 0) != 0 || eq == std::string::npos)
            continue;
        for (const char* candidate : {"BEEPS", "2", "On", "Off", "1"}) {
            const std::string changed = line.substr(0, eq) + " = " + candidate;
            if (changed != line && text.Import(changed + "\n").empty() &&
                text.Export().find("\n" + changed + "\n") != std::string::npos) {
                // Typed, but nothing the file keeps changed.
                key = line.substr(2, eq - 2);
                EXPECT_EQ(text.Changed(), 0) << key;
                break;
            }
        }
        if (!key.empty())
            break;
    }
    ASSERT_FALSE(key.empty()) << "no setting the radio does not keep takes a value";
    ASSERT_TRUE(text.Import("Radio / Clone Comment 1 / Value = EAST\n").empty());
    EXPECT_EQ(text.Changed(), 1);
}

}  // namespace
