#pragma once
#include <string>
#include <vector>

// What a command line asks for. Options are read from a table (name, whether it takes a
// value, what it sets), so that new spellings of an option are one row each.
struct CliOptions {
    std::string command;
    std::vector<std::string> files;  // the command's file arguments, in order
    std::vector<std::string> ports;  // numbers or devices; none: the settings
    int speed = -1;                  // -1 the settings, 0 normal, 1 high
    bool password = false;
    std::string passwordText;
    bool verify = true;       // read the written range back and compare
    bool backup = true;       // read and keep the radio's programming before a write
    bool oneAtATime = false;  // a fleet's radios one after another instead of all at once
    int radios = 0;           // station: stop after this many radios (0: when stopped)
    bool writeAgain = false;  // station: a radio written in this run is written again
    bool json = false;        // results as one JSON object on standard output
    bool quiet = false;       // only errors
    bool help = false;
    bool version = false;
    std::string serial;      // backups, record, restore: only this radio's
    std::string since;       // record: the entries from this date or time on
    std::string backupFile;  // restore: the backup to write back
    std::string format;  // export-csv: "" or "comma", "semicolon" (with decimal commas), "common"
    std::string error;   // why the command line cannot be read

    const std::string& File(size_t n) const
    {
        static const std::string none;
        return n < files.size() ? files[n] : none;
    }

    // Reads argv; false (with error set unless help) when no command can run. filesOf
    // gives the file arguments of a command (-1: not a command).
    bool Parse(int argc, char** argv, int (*filesOf)(const std::string& command));
};
