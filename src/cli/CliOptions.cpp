/*
 * Turns argv into CliOptions. A table of Option rows maps each long name, an optional one-letter
 * alias and whether a value follows to a function that writes into CliOptions. Parse hands the
 * table's spellings to CliArgs for splitting, applies each given option in order, then checks the
 * operands against the command's file count and a few rules that span options. Error texts are
 * lines of GI_Mess_Cli_Arguments, filled with what was given.
 */
#include "cli/CliOptions.h"

#include <cstdlib>

#include "cli/CliArgs.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"

namespace {

// A line of the command line's argument messages, naming what was given.
std::string ArgumentError(int line, const std::string& what = {})
{
    // The line's placeholder is filled with what, which is empty when the caller gives nothing.
    return OvlFormat(g_GTex->GetLine("GI_Mess_Cli_Arguments", line), {what});
}

// One option: its spellings, whether a value follows, and what it does with it. A false
// answer refuses the value (error set).
struct Option {
    // The full spelling with its leading "--", stripped by Parse before matching.
    const char* name;
    // "-" followed by one letter, or null; only the letter after the dash is used.
    const char* alias;
    bool value;
    bool (*apply)(CliOptions& o, const std::string& name, const std::string& value);
};

// A repeated --port appends to the ports already given, and a trailing comma adds an empty port.
bool AddPorts(CliOptions& o, const std::string&, const std::string& list)
{
    // Repeated, or a comma-separated list: a write goes to every radio at once.
    size_t from = 0;
    // For "3,5": the comma at 1 pushes "3" and from becomes 2; no comma follows, so the tail
    // pushes "5".
    for (size_t comma; (comma = list.find(',', from)) != std::string::npos; from = comma + 1)
        o.ports.push_back(list.substr(from, comma - from));
    o.ports.push_back(list.substr(from));
    return true;
}

bool SetFormat(CliOptions& o, const std::string& name, const std::string& value)
{
    o.format = value;
    if (value == "comma" || value == "semicolon" || value == "common")
        return true;
    o.error = ArgumentError(0, name + " " + value);
    return false;
}

using Arg = const std::string&;

// Every given option is checked against every row in this order; the flag rows return the true
// they assign.
const Option kOptions[] = {
    {"--help", "-h", false, [](CliOptions& o, Arg, Arg) { return o.help = true; }},
    {"--version", nullptr, false, [](CliOptions& o, Arg, Arg) { return o.version = true; }},
    {"--port", nullptr, true, &AddPorts},
    {"--high-speed", nullptr, false,
     [](CliOptions& o, Arg, Arg) {
         // --high-speed and --normal-speed write the same field, so whichever comes later on the
         // command line wins.
         o.speed = 1;
         return true;
     }},
    {"--normal-speed", nullptr, false,
     [](CliOptions& o, Arg, Arg) {
         o.speed = 0;
         return true;
     }},
    {"--format", nullptr, true, &SetFormat},
    {"--no-verify", nullptr, false,
     [](CliOptions& o, Arg, Arg) {
         o.verify = false;
         return true;
     }},
    {"--no-backup", nullptr, false,
     [](CliOptions& o, Arg, Arg) {
         o.backup = false;
         return true;
     }},
    {"--one-at-a-time", nullptr, false,
     [](CliOptions& o, Arg, Arg) { return o.oneAtATime = true; }},
    {"--radios", nullptr, true,
     [](CliOptions& o, Arg, Arg v) {
         o.radios = v.find_first_not_of("0123456789") == std::string::npos && v.size() < 7
                        ? std::atoi(v.c_str())
                        : 0;
         if (o.radios > 0)
             return true;
         o.error = ArgumentError(10, v);
         return false;
     }},
    {"--write-again", nullptr, false, [](CliOptions& o, Arg, Arg) { return o.writeAgain = true; }},
    {"--json", nullptr, false, [](CliOptions& o, Arg, Arg) { return o.json = true; }},
    {"--quiet", "-q", false, [](CliOptions& o, Arg, Arg) { return o.quiet = true; }},
    {"--serial", nullptr, true,
     [](CliOptions& o, Arg, Arg v) {
         o.serial = v;
         return true;
     }},
    {"--since", nullptr, true,
     [](CliOptions& o, Arg, Arg v) {
         o.since = v;
         return true;
     }},
    {"--backup", nullptr, true,
     [](CliOptions& o, Arg, Arg v) {
         o.backupFile = v;
         return true;
     }},
    {"--password", nullptr, true,
     [](CliOptions& o, Arg, Arg v) {
         // The flag is set whatever the text; Parse refuses an empty or over-long password
         // afterwards.
         o.passwordText = v;
         return o.password = true;
     }},
};

}  // namespace

bool CliOptions::Parse(int argc, char** argv, int (*filesOf)(const std::string& command))
{
    // Options anywhere among the operands, in either spelling, "--" ending them.
    std::vector<CliArgs::Definition> definitions;
    for (const Option& opt : kOptions)
        definitions.push_back({opt.name + 2, opt.alias ? opt.alias[1] : '\0', opt.value});
    CliArgs args(definitions);
    if (!args.Split(argc, argv)) {
        switch (args.Failure()) {
            case CliArgs::Fault::NeedsValue:
                error = ArgumentError(1, args.Culprit());
                break;
            case CliArgs::Fault::TakesNoValue:
                error = ArgumentError(9, args.Culprit());
                break;
            default:
                error = ArgumentError(0, args.Culprit());
        }
        return false;
    }
    for (const CliArgs::Option& given : args.Options()) {
        for (const Option& opt : kOptions) {
            if (given.name != opt.name + 2)
                continue;
            // A refusal stops parsing only when it left an error; every shown apply that returns
            // false sets one.
            if (!opt.apply(*this, opt.name, given.value) && !error.empty())
                return false;
        }
        // Help or version ends parsing right after the option that set it, so later options and
        // the operands go unchecked.
        if (help || version)
            return true;
    }
    const std::vector<std::string>& operands = args.Operands();
    if (!operands.empty()) {
        const std::string& a = operands.front();
        const int files = filesOf(a);
        if (files < 0) {
            error = ArgumentError(3, a);
            return false;
        }
        if (static_cast<int>(operands.size()) - 1 < files) {
            error = ArgumentError(2, a);
            return false;
        }
        if (static_cast<int>(operands.size()) - 1 > files) {
            error = ArgumentError(4, operands[static_cast<size_t>(files) + 1]);
            return false;
        }
        command = a;
        this->files.assign(operands.begin() + 1, operands.end());
    }
    // The password rules of the program's clone password dialog.
    if (password && (passwordText.empty() || passwordText.size() > 16)) {
        // The password is refused when empty or longer than 16 characters.
        error = ArgumentError(5);
        return false;
    }
    // Only a write and a station go to several radios.
    if (ports.size() > 1 && command != "write" && command != "station") {
        // Several ports are accepted only with write or station.
        error = ArgumentError(6);
        return false;
    }
    if (command.empty() && argc > 1)
        error = ArgumentError(7);
    return !command.empty();
}
