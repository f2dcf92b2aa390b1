#include "cli/CliOptions.h"

#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"

namespace {

// A line of the command line's argument messages, naming what was given.
std::string ArgumentError(int line, const std::string& what = {})
{
    return OvlFormat(g_GTex->GetLine("GI_Mess_Cli_Arguments", line), {what});
}

// One option: its spellings, whether a value follows, and what it does with it. A false
// answer refuses the value (error set).
struct Option {
    const char* name;
    const char* alias;
    bool value;
    bool (*apply)(CliOptions& o, const std::string& name, const std::string& value);
};

bool AddPorts(CliOptions& o, const std::string&, const std::string& list)
{
    // Repeated, or a comma-separated list: a write goes to every radio at once.
    size_t from = 0;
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

const Option kOptions[] = {
    {"--help", "-h", false, [](CliOptions& o, Arg, Arg) { return o.help = true; }},
    {"--port", nullptr, true, &AddPorts},
    {"--high-speed", nullptr, false,
     [](CliOptions& o, Arg, Arg) {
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
    {"--json", nullptr, false, [](CliOptions& o, Arg, Arg) { return o.json = true; }},
    {"--quiet", "-q", false, [](CliOptions& o, Arg, Arg) { return o.quiet = true; }},
    {"--serial", nullptr, true,
     [](CliOptions& o, Arg, Arg v) {
         o.serial = v;
         return true;
     }},
    {"--password", nullptr, true,
     [](CliOptions& o, Arg, Arg v) {
         o.passwordText = v;
         return o.password = true;
     }},
};

const Option* Find(const std::string& a)
{
    for (const Option& opt : kOptions)
        if (a == opt.name || (opt.alias && a == opt.alias))
            return &opt;
    return nullptr;
}

}  // namespace

bool CliOptions::Parse(int argc, char** argv, int (*filesOf)(const std::string& command))
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (const Option* opt = Find(a)) {
            std::string value;
            if (opt->value) {
                if (i + 1 >= argc) {
                    error = ArgumentError(1, a);
                    return false;
                }
                value = argv[++i];
            }
            if (!opt->apply(*this, a, value) && !error.empty())
                return false;
            if (help)
                return true;
            continue;
        }
        if (a.size() > 1 && a[0] == '-') {
            error = ArgumentError(0, a);
            return false;
        }
        const int files = filesOf(a);
        if (!command.empty() || files < 0) {
            error = ArgumentError(command.empty() ? 3 : 4, a);
            return false;
        }
        if (i + files >= argc) {
            error = ArgumentError(2, a);
            return false;
        }
        command = a;
        for (int k = 0; k < files; ++k)
            this->files.push_back(argv[++i]);
    }
    // The password rules of the program's clone password dialog.
    if (password && (passwordText.empty() || passwordText.size() > 16)) {
        error = ArgumentError(5);
        return false;
    }
    // Only a write goes to several radios.
    if (ports.size() > 1 && command != "write") {
        error = ArgumentError(6);
        return false;
    }
    if (command.empty() && argc > 1)
        error = ArgumentError(7);
    return !command.empty();
}
