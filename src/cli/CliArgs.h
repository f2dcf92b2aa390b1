#pragma once
#include <string>
#include <vector>

// Splits a command line the way GNU programs do: options anywhere among the operands,
// "--name value" and "--name=value", a short name for a few ("-h"), and "--" ending the
// options (everything after it is an operand, even when it starts with "-"). Knows nothing
// of what the options mean; the command line's parser reads what comes out in order.
class CliArgs {
public:
    struct Definition {
        const char* name;  // without the leading "--"
        char shortName;    // 0: none
        bool takesValue;
    };
    struct Option {
        std::string name;   // the long name, whichever spelling was given
        std::string value;  // empty for an option that takes none
    };
    enum class Fault { None, Unknown, NeedsValue, TakesNoValue };

    explicit CliArgs(std::vector<Definition> definitions) : m_definitions(std::move(definitions)) {}

    // False with the fault and the word it is about when the line cannot be split.
    bool Split(int argc, const char* const* argv);

    const std::vector<Option>& Options() const { return m_options; }
    const std::vector<std::string>& Operands() const { return m_operands; }
    Fault Failure() const { return m_fault; }
    // The option as given ("--formt", "-x", "--json=yes").
    const std::string& Culprit() const { return m_culprit; }

private:
    const Definition* Find(const std::string& longName) const;
    const Definition* Find(char shortName) const;
    bool Fail(Fault fault, std::string culprit);

    std::vector<Definition> m_definitions;
    std::vector<Option> m_options;
    std::vector<std::string> m_operands;
    Fault m_fault = Fault::None;
    std::string m_culprit;
};
