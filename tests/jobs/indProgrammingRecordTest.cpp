// The programming record: one entry a line, kept whole across crashes, read back as written.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/cmcSha256.h"
#include "jobs/indProgrammingRecord.h"

namespace {

namespace fs = std::filesystem;

class ProgrammingRecord : public testing::Test {
protected:
    void SetUp() override
    {
        // A folder per process and per test, so parallel runs and separate tests never share a
        // record; emptied first in case an earlier run left it behind.
        m_dir = fs::path(testing::TempDir()) /
                ("record-" + std::to_string(getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    // SetUp never creates sub, so tests that only Append pass only if Append makes the folder
    // itself.
    std::string Path() const { return (m_dir / "sub" / "programming-record.jsonl").string(); }
    // Odd n gives result 0 and verified true, even n gives result 20 and unverified; the quote in
    // the file and the tab and newline in the words must be escaped to keep the entry on one line.
    static indProgrammingRecord::Entry Sample(int n)
    {
        indProgrammingRecord::Entry e;
        e.time = 1796000000 + n;
        e.port = "/dev/serial/by-id/usb-A";
        e.model = "LMR";
        e.serial = "04D2-0C-00007" + std::to_string(n);
        e.firmware = "1.02";
        e.file = "/home/dealer/fleet \"north\".qcl";
        e.sha256 = std::string(64, 'a');
        e.backup = "/home/dealer/.local/share/Tavo/Quorvex/backups/Lmr_x.qcl";
        e.result = n % 2 ? 0 : 20;
        e.words = "written,\tand\nverified";
        e.verified = n % 2 != 0;
        e.source = "fleet";
        return e;
    }
    fs::path m_dir;
};

void ExpectSame(const indProgrammingRecord::Entry& a, const indProgrammingRecord::Entry& b)
{
    // Compares through the JSON text, so every field counts without an equality operator on Entry.
    EXPECT_EQ(indProgrammingRecord::ToJson(a), indProgrammingRecord::ToJson(b));
}

TEST_F(ProgrammingRecord, EntriesComeBackAsWrittenOneALine)
{
    indProgrammingRecord record(Path());
    std::string why;
    for (int n = 0; n < 3; ++n)
        ASSERT_TRUE(record.Append(Sample(n), why)) << why;
    // Starts at -1 so the check below proves that Read set it to zero.
    int skipped = -1;
    const auto entries = record.Read(&skipped);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(skipped, 0);
    for (int n = 0; n < 3; ++n)
        ExpectSame(entries[n], Sample(n));
    std::ifstream in(Path());
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    // Three entries, three line ends: an unescaped newline in the words would add a fourth.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    // The time is written as a quoted calendar text, not as the seconds count.
    EXPECT_NE(text.find("\"time\": \"2026-"), std::string::npos) << text;
}

TEST_F(ProgrammingRecord, ALineBrokenByACrashLosesNothingBeforeOrAfterIt)
{
    indProgrammingRecord record(Path());
    std::string why;
    ASSERT_TRUE(record.Append(Sample(1), why));
    ASSERT_TRUE(record.Append(Sample(2), why));
    // A crash in the middle of the third line.
    const std::string third = indProgrammingRecord::ToJson(Sample(3));
    {
        // Opened for append in binary so only the raw half line lands, with no line end after it.
        std::ofstream out(Path(), std::ios::app | std::ios::binary);
        out << third.substr(0, third.size() / 2);
    }
    int skipped = 0;
    EXPECT_EQ(record.Read(&skipped).size(), 2u);
    EXPECT_EQ(skipped, 1);
    // The next entry starts a line of its own.
    ASSERT_TRUE(record.Append(Sample(4), why));
    const auto entries = record.Read(&skipped);
    ASSERT_EQ(entries.size(), 3u);
    // Still one: had the new entry joined the broken fragment, it would be lost and only two
    // entries would come back.
    EXPECT_EQ(skipped, 1);
    ExpectSame(entries[2], Sample(4));
}

TEST_F(ProgrammingRecord, ARecordThatCannotBeWrittenSaysWhy)
{
    // A file where the record's folder should be: no user, root included, can write there.
    fs::create_directories(m_dir);
    // A plain file named sub blocks the folder the record needs.
    std::ofstream(m_dir / "sub") << "in the way";
    std::string why;
    EXPECT_FALSE(indProgrammingRecord(Path()).Append(Sample(1), why));
    EXPECT_EQ(why, "Not a directory");
}

TEST_F(ProgrammingRecord, LinesThatAreNotEntriesAreCountedNotTaken)
{
    // Of these, the empty object, the text that is not JSON, the unparsable time and the line with
    // trailing text are skipped; only the last line is an entry.
    const std::string lines[] = {"",
                                 "{}",
                                 "not json",
                                 "{\"time\": \"yesterday\", \"result\": 0}",
                                 "{\"time\": \"2026-12-14T01:02:03Z\", \"result\": 0} trailing",
                                 "{\"time\": \"2026-12-14T01:02:03Z\", \"result\": 0}"};
    fs::create_directories(m_dir / "sub");
    {
        // Each line ends in CR LF, so Read must accept a carriage return before the line end.
        std::ofstream out(Path(), std::ios::binary);
        for (const std::string& l : lines)
            out << l << "\r\n";
    }
    int skipped = 0;
    const auto entries = indProgrammingRecord(Path()).Read(&skipped);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(skipped, 4);  // the empty line is no entry and no damage
    std::time_t t = 0;
    // The same time text parsed here, to check that the entry holds the parsed value.
    ASSERT_TRUE(indProgrammingRecord::ParseTime("2026-12-14T01:02:03Z", t));
    EXPECT_EQ(entries[0].time, t);
}

TEST(Sha256, KnownDigests)
{
    const struct {
        std::string in;
        const char* hex;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000, 'a'),
         "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const auto& c : cases) {
        cmcSha256 h;
        // In two pieces, to cross the block boundary mid-way.
        const size_t half = c.in.size() / 3;
        // For 1000 bytes the pieces are 333 and 667; for the empty input both Adds take zero
        // bytes.
        h.Add(reinterpret_cast<const uint8_t*>(c.in.data()), half);
        h.Add(reinterpret_cast<const uint8_t*>(c.in.data()) + half, c.in.size() - half);
        // The expected digests are lowercase, so Hex must give lowercase hex text to match.
        EXPECT_EQ(h.Hex(), c.hex) << c.in.size();
    }
}

}  // namespace
