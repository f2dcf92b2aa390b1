/*
 * Names clone-file backups by model, the digits of a serial number and the local time, writes them
 * into a folder, and trims that folder to the newest kMaxBackups. Parsing works by finding the
 * 19-character time stamp at the start of the name or just after an underscore. Everything before
 * the time then tells whether a serial is present, which lets names with and without a serial sort
 * together and be filtered by serial. Save creates the folder, writes the file, then prunes. List
 * feeds both Prune and ListFor.
 */
#include "model/indBackups.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "clonefile/cmcClnFile.h"
#include "common/cmcEeprom.h"
#include "model/indDocument.h"
#include "platform/TextUtil.h"

namespace fs = std::filesystem;

std::string indBackups::DefaultFolder()
{
    // XDG_DATA_HOME is used only when it holds an absolute path. Otherwise HOME/.local/share is
    // used, and with HOME unset the base becomes "/.local/share".
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (data != nullptr && data[0] == '/') {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home != nullptr ? home : "") + "/.local/share";
    }
    return base + "/Tavo/Quorvex/backups";
}

namespace {

// "YYYY-MM-DD_hh-mm-ss" at position at of name.
bool IsTimeAt(const std::string& name, size_t at)
{
    // A 'd' in the shape accepts any digit, and every other character must match exactly.
    static const char kShape[] = "dddd-dd-dd_dd-dd-dd";
    // sizeof counts the terminator, so the time stamp itself is 19 characters.
    if (at + sizeof kShape - 1 > name.size())
        return false;
    for (size_t i = 0; i + 1 < sizeof kShape; ++i) {
        const char c = name[at + i];
        if (kShape[i] == 'd' ? (c < '0' || c > '9') : c != kShape[i])
            return false;
    }
    return true;
}

// This must equal the length of kShape without its terminator.
constexpr size_t kTimeSize = 19;

// What stands before the time: "" (an old name) or "Model_" or "Model_Serial_".
size_t TimePosition(const std::string& name)
{
    // Candidates are position 0 and each position just after an underscore.
    for (size_t at = 0; at + kTimeSize <= name.size(); at = name.find('_', at) + 1) {
        if (IsTimeAt(name, at))
            return at;
        // Stopping here matters: find would return npos, and npos + 1 wraps to 0, restarting the
        // scan forever.
        if (name.find('_', at) == std::string::npos)
            break;
    }
    return std::string::npos;
}

}  // namespace

std::string indBackups::NameFor(std::time_t when, const std::string& model,
                                const std::string& serial) const
{
    std::tm t{};
    // localtime_r fills t with the local time, so the name follows the machine's time zone.
    localtime_r(&when, &t);
    // A serial number is digits; anything else a radio sends stays out of the file name.
    std::string digits;
    // Example: a serial of " 12-34" contributes "1234". An empty result leaves out both the serial
    // and its underscore.
    for (char c : serial)
        if (c >= '0' && c <= '9')
            digits += c;
    const std::string stem =
        txt::Format("%s_%s%s%04d-%02d-%02d_%02d-%02d-%02d", model.c_str(), digits.c_str(),
                    digits.empty() ? "" : "_", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                    t.tm_min, t.tm_sec);
    std::string name = stem + ".qcl";
    std::error_code ec;
    // The error_code overload of exists reports false on error, so a folder that cannot be checked
    // gets the plain name.
    for (int n = 2; fs::exists(fs::path(m_folder) / name, ec); ++n)
        name = txt::Format("%s-%d.qcl", stem.c_str(), n);
    return name;
}

std::string indBackups::TimeOf(const std::string& name)
{
    const size_t at = TimePosition(name);
    return at == std::string::npos ? std::string() : name.substr(at, kTimeSize);
}

std::string indBackups::SerialOf(const std::string& name)
{
    const size_t at = TimePosition(name);
    // A time at position 0 means the name starts with its time and has no serial.
    if (at == std::string::npos || at == 0)
        return {};
    // "Model_Serial_": the serial lies between the first two underscores.
    const size_t first = name.find('_');
    // When the first underscore sits directly before the time, as in Model_time, there is no
    // serial.
    if (first + 1 >= at)
        return {};
    // Example: "Lmr_1234_" followed by the time gives first = 3 and at = 9, and substr(4, 4) is
    // "1234", with both underscores excluded.
    return name.substr(first + 1, at - first - 2);
}

std::vector<std::string> indBackups::List() const
{
    std::vector<std::string> names;
    std::error_code ec;
    // If the folder cannot be opened, ec is set and the iterator is empty, so the list comes back
    // empty.
    for (const auto& e : fs::directory_iterator(m_folder, ec))
        if (e.is_regular_file(ec) && e.path().extension() == ".qcl")
            names.push_back(e.path().filename().string());
    // Ordered by the time in the name, whichever naming it has; a second backup within the
    // same second carries a number after it.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Names without a time sort first, since their time is the empty string.
        const std::string ta = TimeOf(a), tb = TimeOf(b);
        if (ta != tb)
            return ta < tb;
        // Sorting on length first puts "X.qcl" before "X-2.qcl" and "X-9.qcl" before "X-10.qcl".
        if (a.size() != b.size())
            return a.size() < b.size();
        return a < b;
    });
    return names;
}

std::vector<std::string> indBackups::ListFor(const std::string& serial) const
{
    std::vector<std::string> out;
    // An empty serial matches nothing, so backups named without a serial are never returned here.
    if (serial.empty())
        return out;
    for (const std::string& name : List())
        if (SerialOf(name) == serial)
            out.push_back(name);
    return out;
}

void indBackups::Prune() const
{
    const std::vector<std::string> names = List();
    std::error_code ec;
    // Writing i + kMaxBackups avoids unsigned underflow. Example: 203 names remove the oldest
    // three, indices 0 .. 2.
    for (size_t i = 0; i + kMaxBackups < names.size(); ++i)
        fs::remove(fs::path(m_folder) / names[i], ec);
}

std::string indBackups::Save(cmcEeprom& image, const std::string& model, const std::string& comment,
                             std::time_t when, const std::string& serial)
{
    std::error_code ec;
    // A folder that cannot be created yields an empty path and no write.
    fs::create_directories(m_folder, ec);
    if (ec)
        return std::string();
    const std::string path = (fs::path(m_folder) / NameFor(when, model, serial)).string();
    cmcClnFile file;
    file.AttachImage(&image);
    file.SetModelCode(indDocument::kModelCode);
    file.SetExtraCode(indDocument::kExtraCode);
    file.SetMapRev(1);
    file.SetComment(comment);
    // CloneRanges(2) covers address 0 through kEepromLast.
    const std::vector<int32_t> ranges = indDocument::CloneRanges(2);
    if (file.Write(path, ranges.data()) != kClnOk)
        return std::string();
    // Pruning runs only after a successful write, so a failed save never deletes older backups.
    Prune();
    return path;
}
