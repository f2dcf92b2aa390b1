/*
 * Splits argv into options and operands against a list of definitions. Split walks the words once,
 * looks names up with the two Find overloads, and stops at the first fault through Fail, which
 * records the fault and the word.
 */
#include "cli/CliArgs.h"

const CliArgs::Definition* CliArgs::Find(const std::string& longName) const
{
    for (const Definition& s : m_definitions)
        if (longName == s.name)
            return &s;
    return nullptr;
}

const CliArgs::Definition* CliArgs::Find(char shortName) const
{
    // A short name of 0 means none, so a 0 never matches.
    for (const Definition& s : m_definitions)
        if (s.shortName != 0 && s.shortName == shortName)
            return &s;
    return nullptr;
}

bool CliArgs::Fail(Fault fault, std::string culprit)
{
    m_fault = fault;
    m_culprit = std::move(culprit);
    return false;
}

bool CliArgs::Split(int argc, const char* const* argv)
{
    // Each call starts over; on a fault, the options and operands gathered before it stay.
    m_options.clear();
    m_operands.clear();
    m_fault = Fault::None;
    m_culprit.clear();
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // A lone "-" is an operand (standard input, by custom), as is all after "--".
        if (optionsEnded || a.size() < 2 || a[0] != '-') {
            m_operands.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        const Definition* definition = nullptr;
        std::string value;
        bool inlineValue = false;
        if (a[1] == '-') {
            const size_t eq = a.find('=');
            // "--format=json" has "=" at 8, so the name is substr(2, 6), "format", and the value
            // is "json".
            definition = Find(a.substr(2, eq == std::string::npos ? std::string::npos : eq - 2));
            if (eq != std::string::npos) {
                value = a.substr(eq + 1);
                inlineValue = true;
            }
        } else if (a.size() == 2) {
            // A short option must stand alone: "-hv" or "-xvalue" finds no definition and fails as
            // Unknown.
            definition = Find(a[1]);
        }
        if (!definition)
            return Fail(Fault::Unknown, a);
        if (!definition->takesValue && inlineValue)
            return Fail(Fault::TakesNoValue, a);
        if (definition->takesValue && !inlineValue) {
            if (i + 1 >= argc)
                return Fail(Fault::NeedsValue, a);
            // The next word is the value even when it starts with "-": "--out -x" gives the value
            // "-x".
            value = argv[++i];
        }
        m_options.push_back({definition->name, value});
    }
    return true;
}
