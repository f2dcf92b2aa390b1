#pragma once
#include <string>

class CliUi;
class cmcGTex;
class indDocument;
struct CliOptions;
namespace plat {
class LoopTimerHost;
class ISettingsBackend;
}  // namespace plat

// What every command of the command line is given.
struct CliContext {
    CliOptions& options;
    indDocument& doc;
    cmcGTex& texts;
    CliUi& face;
    plat::LoopTimerHost& loop;
    plat::ISettingsBackend& settings;
};

// The command line's commands: each a small function from the context to the exit status.
// The table names each command once with its file arguments and its function.
class CliCommands {
public:
    using Run = int (*)(CliContext& c);
    struct Command {
        const char* name;
        int files;  // the file arguments that follow the command
        Run run;
    };
    // The command of this name (null: none).
    static const Command* Find(const std::string& name);
    // The file arguments of a command (-1: not a command).
    static int FilesOf(const std::string& name);

    static int Info(CliContext& c);
    static int Read(CliContext& c);
    static int Write(CliContext& c);
    static int Station(CliContext& c);
    static int Check(CliContext& c);
    static int Backups(CliContext& c);
    // The programming record, all of it or one radio's or since a date.
    static int Record(CliContext& c);
    // Writes a radio's backup back into it (the newest of its serial number unless a
    // backup is named).
    static int Restore(CliContext& c);
    // The table and settings commands, as they were (main.cpp).
    static int ChannelTable(CliContext& c);
    static int Settings(CliContext& c);
};
