#include "overlay/cmcGTex.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "overlay/cmcHelpGTex.h"
#include "platform/Fatal.h"
#include "platform/TextUtil.h"

cmcGTex* g_GTex = nullptr;
cmcGTex* g_BaseGTex = nullptr;
cmcHelpGTex* g_HelpGTex = nullptr;

namespace {

// A line as stored: without its LF and without one CR before it, so CR LF and LF files
// give the same lines.
void CutLineEnd(std::string& s)
{
    if (!s.empty() && s.back() == '\n')
        s.pop_back();
    if (!s.empty() && s.back() == '\r')
        s.pop_back();
}

bool IsKeyLine(const std::string& cut)
{
    return cut.size() >= 2 && cut[0] == '#';
}

}  // namespace

// The overlay's bytes, read whole at the first lookup: seeking and reading lines are plain
// memory work.
struct cmcGTex::MemoryStream {
    std::string data;
    size_t pos = 0;
};

cmcGTex::cmcGTex() = default;

cmcGTex::~cmcGTex()
{
    Discard();
}

void cmcGTex::Discard()
{
    m_memory.reset();
    m_open = false;
    m_keys.clear();
    m_keyCount = 0;
    m_cache.clear();
    m_position = 0;
    m_scanPosition = 0;
    m_scanPending = true;
}

int cmcGTex::Open(const std::string& fileName)
{
    Discard();
    m_lines = nullptr;
    m_fileName = fileName;
    m_kind = 2;
    return 1;
}

int cmcGTex::UseLines(const char* const* lines)
{
    if (m_kind != 0)
        return 0;
    Discard();
    m_lines = lines;
    m_kind = 1;
    return 1;
}

bool cmcGTex::OpenSource()
{
    if (m_kind == 1 && m_lines) {
        m_open = true;
    } else if (m_kind == 2 && !m_fileName.empty()) {
        // Binary mode: positions are byte offsets and we drop the CR ourselves. The file is
        // read once into a stream in memory: looking up an entry seeks and reads line by line,
        // and on the file itself every seek and position was a system call (thousands at
        // start).
        if (std::FILE* disk = std::fopen(m_fileName.c_str(), "rb")) {
            std::string data;
            char buf[65536];
            size_t n = 0;
            while ((n = std::fread(buf, 1, sizeof buf, disk)) > 0)
                data.append(buf, n);
            const bool readAll = !std::ferror(disk);
            std::fclose(disk);
            if (readAll)
                m_memory.reset(new MemoryStream{std::move(data), 0});
        }
        m_open = m_memory != nullptr;
    }
    if (!m_open)
        return false;
    m_position = 0;
    return true;
}

bool cmcGTex::Seek(long pos)
{
    if (m_kind == 2 && (!m_memory || pos < 0))
        return false;
    m_position = pos;
    return true;
}

cmcGTex::Read cmcGTex::ReadUncached(std::string& line)
{
    line.clear();
    ++m_sourceReads;
    if (m_kind == 1) {
        const char* el = m_lines[m_position];
        if (!el)
            return Read::End;
        size_t n = std::strlen(el);
        if (n > static_cast<size_t>(kMaxLine)) {
            line.assign(el, kMaxLine);
        } else {
            line.assign(el, n);
            line += '\n';
        }
        ++m_position;
        return Read::Ok;
    }
    if (!m_memory)
        return Read::Fail;
    // One line up to its LF (kept), or kMaxLine bytes of a longer one; the rest of such a
    // line is the next read's.
    const std::string& data = m_memory->data;
    const size_t from = static_cast<size_t>(m_position);
    if (from >= data.size())
        return Read::End;
    const size_t limit = std::min(data.size(), from + static_cast<size_t>(kMaxLine));
    const void* lf = std::memchr(data.data() + from, '\n', limit - from);
    const size_t end =
        lf ? static_cast<size_t>(static_cast<const char*>(lf) - data.data()) + 1 : limit;
    line.assign(data, from, end - from);
    m_position = static_cast<long>(end);
    return Read::Ok;
}

cmcGTex::Read cmcGTex::ReadCached(std::string& line)
{
    if (m_kind != 2)
        return ReadUncached(line);
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        if (it->pos == m_position) {
            line = it->text;
            if (!Seek(m_position + it->len))
                return Read::Fail;
            m_cache.splice(m_cache.begin(), m_cache, it);
            return Read::Ok;
        }
    }
    const long start = m_position;
    Read r = ReadUncached(line);
    if (r != Read::Ok)
        return r;
    if (static_cast<int>(m_cache.size()) >= kCacheSize)
        m_cache.pop_back();
    m_cache.push_front({start, m_position - start, line});
    return Read::Ok;
}

void cmcGTex::ScanStep()
{
    if (!m_scanPending)
        return;
    if (!m_open) {
        if (!OpenSource())
            m_scanPending = false;
        m_scanPosition = 0;
        return;
    }
    if (!Seek(m_scanPosition)) {
        m_scanPending = false;
        return;
    }
    std::string line;
    Read r = ReadUncached(line);
    if (r != Read::Ok) {
        m_scanPending = false;
        return;
    }
    CutLineEnd(line);
    if (IsKeyLine(line)) {
        KeyRec k;
        k.name = line.substr(1);
        k.entryStart = m_position;
        k.nextLine = 0;
        k.nextPos = m_position;
        m_keys.push_back(std::move(k));
        ++m_keyCount;
        if (m_keys.back().name == "End_Of_Ovl")
            m_scanPending = false;
    }
    m_scanPosition = m_position;
}

cmcGTex::KeyRec* cmcGTex::FindKey(const std::string& key)
{
    int place = 0;
    for (auto it = m_keys.begin(); it != m_keys.end(); ++it, ++place) {
        if (it->name == key) {
            // Keys in use migrate to the head; the first few places stay put.
            if (place >= kFixedPlaces)
                m_keys.splice(m_keys.begin(), m_keys, it);
            return &*it;
        }
    }
    const int before = m_keyCount;
    while (m_scanPending) {
        ScanStep();
        if (m_keyCount > before && m_keys.back().name == key)
            return &m_keys.back();
    }
    return nullptr;
}

int cmcGTex::KeyPlace(const std::string& key) const
{
    int place = 0;
    for (const auto& k : m_keys) {
        if (k.name == key)
            return place;
        ++place;
    }
    return -1;
}

cmcGTex::Read cmcGTex::ReadEntryLine(KeyRec& k, int n, std::string& out)
{
    if (n < 0)
        n = 0;
    int line = 0;
    if (n < k.nextLine) {
        if (!Seek(k.entryStart))
            return Read::Fail;
    } else {
        line = k.nextLine;
        if (!Seek(k.nextPos))
            return Read::Fail;
    }
    std::string buf;
    for (; line < n; ++line) {
        Read r = ReadCached(buf);
        if (r != Read::Ok)
            return r;
    }
    Read r = ReadCached(buf);
    if (r != Read::Ok)
        return r;
    CutLineEnd(buf);
    out = std::move(buf);
    k.nextLine = n + 1;
    k.nextPos = m_position;
    return Read::Ok;
}

void cmcGTex::Fail(const std::string& key)
{
    plat::FatalError(txt::Format("GTEX Error !\nThe index '%s' was not found.", key.c_str()));
}

std::string cmcGTex::GetLine(const std::string& key, int n)
{
    KeyRec* k = FindKey(key);
    if (!k || !m_open)
        Fail(key);
    std::string out;
    if (ReadEntryLine(*k, n, out) != Read::Ok)
        Fail(key);
    return out;
}

std::string cmcGTex::GetLines(const std::string& key)
{
    std::string all;
    bool first = true;
    for (const std::string& line : EntryLines(key)) {
        if (!first)
            all += '\n';
        all += line;
        first = false;
    }
    return all;
}

std::vector<std::string> cmcGTex::EntryLines(const std::string& key)
{
    KeyRec* k = FindKey(key);
    if (!k || !m_open || !Seek(k->entryStart))
        Fail(key);
    // Straight from the source: the line cache is for entries read line by line again and
    // again, and a whole entry read once would only push those lines out of it.
    std::vector<std::string> lines;
    std::string line;
    for (;;) {
        Read r = ReadUncached(line);
        // The last entry of a file without an end key ends at the end of the file.
        if (r == Read::End)
            break;
        if (r != Read::Ok)
            Fail(key);
        CutLineEnd(line);
        if (!line.empty() && line[0] == '#')
            break;
        lines.push_back(std::move(line));
    }
    return lines;
}

bool cmcGTex::HasKey(const std::string& key)
{
    return FindKey(key) != nullptr && m_open;
}
