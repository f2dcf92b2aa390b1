// The command line is split as GNU programs split theirs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliArgs.h"

namespace {

const std::vector<CliArgs::Definition> kDefinitions = {{"port", 0, true},
                                                       {"format", 0, true},
                                                       {"json", 0, false},
                                                       {"help", 'h', false},
                                                       {"quiet", 'q', false}};

struct Case {
    std::vector<const char*> line;  // after the program name
    bool ok;
    std::string options;   // "name=value;..." in order
    std::string operands;  // joined by "|"
    CliArgs::Fault fault;
    std::string culprit;
};

std::string Joined(const CliArgs& a)
{
    std::string options;
    for (const auto& o : a.Options())
        options += o.name + "=" + o.value + ";";
    return options;
}

std::string Operands(const CliArgs& a)
{
    std::string out;
    for (const auto& o : a.Operands())
        out += (out.empty() ? "" : "|") + o;
    return out;
}

TEST(CliArgs, SplitsOptionsAnywhereInBothSpellings)
{
    using F = CliArgs::Fault;
    const std::vector<Case> cases = {
        // An option after the command and its files, as before them.
        {{"export-csv", "--format", "common", "A.qcl", "B.csv"},
         true,
         "format=common;",
         "export-csv|A.qcl|B.csv",
         F::None,
         ""},
        {{"export-csv", "A.qcl", "B.csv", "--format=common"},
         true,
         "format=common;",
         "export-csv|A.qcl|B.csv",
         F::None,
         ""},
        // A value may itself hold "=" and may start with "-".
        {{"--port=/dev/x=y", "--port", "-weird", "write", "F"},
         true,
         "port=/dev/x=y;port=-weird;",
         "write|F",
         F::None,
         ""},
        {{"-h"}, true, "help=;", "", F::None, ""},
        {{"info", "-q", "--json"}, true, "quiet=;json=;", "info", F::None, ""},
        // "--" ends the options; a lone "-" is an operand.
        {{"check", "--", "--json", "-"}, true, "", "check|--json|-", F::None, ""},
        {{"check", "--formt", "x"}, false, "", "", F::Unknown, "--formt"},
        {{"-x"}, false, "", "", F::Unknown, "-x"},
        {{"-qh"}, false, "", "", F::Unknown, "-qh"},
        {{"info", "--port"}, false, "", "", F::NeedsValue, "--port"},
        {{"info", "--json=yes"}, false, "", "", F::TakesNoValue, "--json=yes"},
        // An empty value given with "=" is a value (the parser decides whether it will do).
        {{"--port=", "info"}, true, "port=;", "info", F::None, ""},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"quorvex-cli"};
        argv.insert(argv.end(), c.line.begin(), c.line.end());
        CliArgs args(kDefinitions);
        const bool ok = args.Split(static_cast<int>(argv.size()), argv.data());
        const std::string line = Operands(args) + " / " + Joined(args);
        EXPECT_EQ(ok, c.ok) << c.line.front();
        EXPECT_EQ(args.Failure(), c.fault) << c.line.front();
        EXPECT_EQ(args.Culprit(), c.culprit) << c.line.front();
        if (c.ok) {
            EXPECT_EQ(Joined(args), c.options) << c.line.front();
            EXPECT_EQ(Operands(args), c.operands) << c.line.front();
        }
    }
}

}  // namespace
