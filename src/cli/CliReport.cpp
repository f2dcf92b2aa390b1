/*
 * Collects what a command reports. In plain mode Line prints at once unless quiet. In JSON mode,
 * Field and Raw gather name-value pairs, and End prints them as one object ending with the exit
 * status.
 */
#include "cli/CliReport.h"

#include <cstdio>

#include "platform/TextUtil.h"

CliReport::CliReport(bool json, bool quiet, const std::string& command)
    : m_json(json), m_quiet(quiet)
{
    // "command" is always the object's first field.
    m_fields.push_back("\"command\": " + Json(command));
}

std::string CliReport::Json(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\')
            out += std::string("\\") + static_cast<char>(c);
        else if (c == '\n')
            out += "\\n";
        else if (c < 0x20)
            out += txt::Format("\\u%04x", c);
        else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

void CliReport::Line(const std::string& text)
{
    if (!m_json && !m_quiet) {
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
    }
}

void CliReport::Field(const std::string& name, const std::string& value)
{
    m_fields.push_back(Json(name) + ": " + Json(value));
}

void CliReport::Raw(const std::string& name, const std::string& value)
{
    // The value goes in unquoted, so it must already be JSON, such as a number.
    m_fields.push_back(Json(name) + ": " + value);
}

int CliReport::End(cmcResult r, const std::string& message)
{
    const int code = cmcExitCode(r);
    if (m_json) {
        std::string out = "{";
        for (const std::string& f : m_fields)
            out += f + ", ";
        // "result" always follows the gathered fields, as in {"command": "station", "verified": 3,
        // "failed": 0, "result": 0}.
        out += "\"result\": " + std::to_string(code);
        if (!message.empty())
            out += ", \"message\": " + Json(message);
        std::printf("%s}\n", out.c_str());
    }
    // The exit code is returned in both modes; only JSON mode prints here.
    return code;
}
