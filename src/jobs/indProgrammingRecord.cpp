/*
 * Keeps the programming record as a file of one-line JSON objects. ToJson writes a flat object
 * with every field quoted except result and verified, and FromJson reads it back through a small
 * flat-object parser. Append makes the missing folders, ends a broken last line, and writes the
 * new line whole and syncs it. Read goes through the file line by line, keeps every line that
 * parses and counts the others.
 */
#include "jobs/indProgrammingRecord.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20) {
            char u[8];
            std::snprintf(u, sizeof u, "\\u%04x", c);
            out += u;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// A flat JSON object of strings, numbers and booleans: the record's own lines. Values are
// kept as text (strings unquoted); false when the line is not such an object.
bool ParseFlat(const std::string& s, std::map<std::string, std::string>& out)
{
    size_t i = 0;
    const auto space = [&] {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
    };
    const auto string = [&](std::string& v) {
        if (i >= s.size() || s[i] != '"')
            return false;
        ++i;
        while (i < s.size() && s[i] != '"') {
            char c = s[i++];
            if (c == '\\') {
                if (i >= s.size())
                    return false;
                c = s[i++];
                switch (c) {
                    case 'n':
                        v += '\n';
                        break;
                    case 'r':
                        v += '\r';
                        break;
                    case 't':
                        v += '\t';
                        break;
                    case 'u': {
                        if (i + 4 > s.size())
                            return false;
                        const long code = std::strtol(s.substr(i, 4).c_str(), nullptr, 16);
                        i += 4;
                        if (code >= 0x80)
                            return false;  // the record writes only control characters this way
                        v += static_cast<char>(code);
                        break;
                    }
                    default:
                        v += c;
                }
            } else {
                v += c;
            }
        }
        if (i >= s.size())
            return false;
        ++i;
        return true;
    };
    space();
    if (i >= s.size() || s[i++] != '{')
        return false;
    space();
    if (i < s.size() && s[i] == '}')
        return ++i, true;
    for (;;) {
        space();
        std::string key, value;
        if (!string(key))
            return false;
        space();
        if (i >= s.size() || s[i++] != ':')
            return false;
        space();
        // A quoted value is unescaped. Anything else (a number, true, false) is kept as raw text
        // up to the next comma, brace or space, and an empty raw value fails the line.
        if (i < s.size() && s[i] == '"') {
            if (!string(value))
                return false;
        } else {
            const size_t from = i;
            while (i < s.size() && s[i] != ',' && s[i] != '}' && s[i] != ' ')
                ++i;
            value = s.substr(from, i - from);
            if (value.empty())
                return false;
        }
        // A repeated key keeps its last value.
        out[key] = value;
        space();
        if (i < s.size() && s[i] == ',') {
            ++i;
            continue;
        }
        if (i < s.size() && s[i] == '}') {
            ++i;
            space();
            // Only spaces or tabs may follow the closing brace, so a line with trailing text
            // counts as not an entry.
            return i == s.size();
        }
        return false;
    }
}

bool MakeFolders(const std::string& path)
{
    // The search starts at index 1 so that the leading slash of an absolute path is not taken as a
    // folder. Only the parents are made, never the last part: for "/a/b/r.jsonl" this makes "/a",
    // then "/a/b".
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string dir = path.substr(0, slash);
        if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

}  // namespace

std::string indProgrammingRecord::DefaultPath()
{
    std::string base;
    // An empty XDG_DATA_HOME counts as unset. Without HOME either, the record goes under the
    // current folder.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        base = data;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        base = ".";
    return base + "/Tavo/Quorvex/programming-record.jsonl";
}

std::string indProgrammingRecord::TimeText(std::time_t t)
{
    std::tm tm{};
    // Always written in UTC with a trailing Z, so ParseTime, which reads it with timegm, gives
    // back the same second.
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

bool indProgrammingRecord::ParseTime(const std::string& text, std::time_t& t)
{
    std::tm tm{};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    const int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour,
                              &minute, &second, &tail);
    // Accepts a bare date of exactly ten characters (midnight UTC) or a full time ending in Z;
    // anything else fails.
    if (!(n == 3 && text.size() == 10) && !(n == 7 && tail == 'Z'))
        return false;
    // A second of 60 is allowed so that a leap second reads.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return false;
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    t = timegm(&tm);
    return true;
}

std::string indProgrammingRecord::ToJson(const Entry& e)
{
    return "{\"time\": " + Quoted(TimeText(e.time)) + ", \"port\": " + Quoted(e.port) +
           ", \"model\": " + Quoted(e.model) + ", \"serial\": " + Quoted(e.serial) +
           ", \"firmware\": " + Quoted(e.firmware) + ", \"file\": " + Quoted(e.file) +
           ", \"sha256\": " + Quoted(e.sha256) + ", \"backup\": " + Quoted(e.backup) +
           ", \"result\": " + std::to_string(e.result) + ", \"words\": " + Quoted(e.words) +
           ", \"verified\": " + (e.verified ? "true" : "false") +
           ", \"source\": " + Quoted(e.source) + "}";
}

bool indProgrammingRecord::FromJson(const std::string& line, Entry& e)
{
    std::map<std::string, std::string> f;
    // Only time and result are required. Fields missing from the line become empty strings through
    // the map's operator[], and verified becomes false.
    if (!ParseFlat(line, f) || !f.count("time") || !f.count("result"))
        return false;
    if (!ParseTime(f["time"], e.time))
        return false;
    char* end = nullptr;
    e.result = static_cast<int>(std::strtol(f["result"].c_str(), &end, 10));
    // The result must be a number with nothing after it; "3x" fails the line.
    if (*end != '\0')
        return false;
    e.port = f["port"];
    e.model = f["model"];
    e.serial = f["serial"];
    e.firmware = f["firmware"];
    e.file = f["file"];
    e.sha256 = f["sha256"];
    e.backup = f["backup"];
    e.words = f["words"];
    e.verified = f["verified"] == "true";
    e.source = f["source"];
    return true;
}

bool indProgrammingRecord::Append(const Entry& entry, std::string& why) const
{
    if (!MakeFolders(m_path)) {
        why = std::strerror(errno);
        return false;
    }
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    std::string line = ToJson(entry) + "\n";
    // A line broken by a crash gets its end first, so that this entry stands on its own.
    struct stat st {};
    // The write descriptor is opened append-only, so the last byte is read through a second,
    // read-only descriptor. If that read fails, the line is taken as ended.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        const int rd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
        char last = '\n';
        if (rd >= 0) {
            if (::pread(rd, &last, 1, st.st_size - 1) != 1)
                last = '\n';
            ::close(rd);
        }
        // Example: a crash left `{"time": "..` with no newline, so this entry starts with a
        // newline and lands on a line of its own; Read then skips only the broken line.
        if (last != '\n')
            line.insert(line.begin(), '\n');
    }
    // One write call for the whole line. A short write is reported as a failure rather than
    // retried.
    const ssize_t n = ::write(fd, line.data(), line.size());
    bool ok = n == static_cast<ssize_t>(line.size());
    if (!ok)
        why = n < 0 ? std::strerror(errno) : "the disk took only part of the line";
    if (ok && ::fsync(fd) != 0) {
        why = std::strerror(errno);
        ok = false;
    }
    // A close error is reported only when everything before it worked, so the first reason is the
    // one kept.
    if (::close(fd) != 0 && ok) {
        why = std::strerror(errno);
        ok = false;
    }
    return ok;
}

std::vector<indProgrammingRecord::Entry> indProgrammingRecord::Read(int* skipped) const
{
    std::vector<Entry> out;
    int bad = 0;
    if (std::FILE* f = std::fopen(m_path.c_str(), "rb")) {
        std::string line;
        int c;
        const auto take = [&] {
            // A CR before the LF is dropped so that CRLF files parse. Empty lines are neither
            // entries nor counted as skipped.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty()) {
                Entry e;
                if (FromJson(line, e))
                    out.push_back(std::move(e));
                else
                    ++bad;
            }
            line.clear();
        };
        while ((c = std::fgetc(f)) != EOF) {
            if (c == '\n')
                take();
            else
                line += static_cast<char>(c);
        }
        // Takes a last line that has no newline at the end. When the file cannot be opened, the
        // result is empty and skipped is 0.
        take();
        std::fclose(f);
    }
    if (skipped)
        *skipped = bad;
    return out;
}
