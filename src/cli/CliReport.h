#pragma once
#include <string>
#include <vector>

#include "common/cmcResult.h"

// What a command tells: the human lines (unless quiet) or, with --json, one object at the
// end whose "result" is the exit status of the one result type.
class CliReport {
public:
    CliReport(bool json, bool quiet, const std::string& command);
    void Line(const std::string& text);
    void Field(const std::string& name, const std::string& value);
    void Raw(const std::string& name, const std::string& value);
    // The exit status of r, with the object written for --json.
    int End(cmcResult r, const std::string& message = {});
    // Text as a JSON string.
    static std::string Json(const std::string& text);

private:
    bool m_json;
    bool m_quiet;
    std::vector<std::string> m_fields;
};
