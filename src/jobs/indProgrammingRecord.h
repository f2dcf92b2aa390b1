#pragma once
#include <ctime>
#include <string>
#include <vector>

// The dealer's record of every radio programmed: one JSON object a line, appended after each
// write (from the window, the command line, a fleet or a station) in the user's data folder.
// A line is appended whole with one write, so a crash leaves at most a broken last line; the
// reader passes over such a line and keeps every entry before it.
class indProgrammingRecord {
public:
    struct Entry {
        std::time_t time = 0;   // when the write ended (seconds since 1970)
        std::string port;       // the device or port as the dealer named it
        std::string model;      // the radio's model name
        std::string serial;     // the radio's serial number as it is shown
        std::string firmware;   // its firmware revision
        std::string file;       // the clone file written (empty: the window's unsaved document)
        std::string sha256;     // of the bytes sent, in the order they were sent
        std::string backup;     // the backup kept of what the radio held before (empty: none)
        int result = 0;         // the outcome's code (the command line's exit status)
        std::string words;      // the outcome in the dealer's words
        bool verified = false;  // read back and found as sent
        std::string source;     // "window", "command line", "fleet", "station", "restore"
    };

    // $XDG_DATA_HOME/Tavo/Quorvex/programming-record.jsonl, else under ~/.local/share.
    static std::string DefaultPath();

    explicit indProgrammingRecord(std::string path = DefaultPath()) : m_path(std::move(path)) {}
    const std::string& Path() const { return m_path; }

    // Appends one entry (the folder is made when missing). False with the reason (the
    // system's words) when the line could not be written whole and synced to the disk.
    bool Append(const Entry& entry, std::string& why) const;

    // Every whole entry, oldest first; lines that are not entries (a line broken by a crash)
    // are counted in skipped. A missing record is empty.
    std::vector<Entry> Read(int* skipped = nullptr) const;

    static std::string ToJson(const Entry& entry);
    static bool FromJson(const std::string& line, Entry& entry);
    // "2026-12-14T01:30:05Z" and back; SINCE filters take a date "2026-12-14" as its start.
    static std::string TimeText(std::time_t t);
    static bool ParseTime(const std::string& text, std::time_t& t);

private:
    std::string m_path;
};
