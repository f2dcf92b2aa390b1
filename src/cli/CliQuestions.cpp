/*
 * Answers a job's questions on the terminal without asking. Refusals and warnings are written to
 * standard error, followed by the place of each finding, and the refusal and unrecorded texts are
 * kept for a later report.
 */
#include "cli/CliQuestions.h"

#include <cstdio>

#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"

std::string CliQuestions::Where(const std::vector<indCheckList::Finding>& findings) const
{
    // One line per finding: the sheet, the row and column where the sheet shows it.
    std::string out;
    for (const indCheckList::Finding& f : findings) {
        const indCompare::Difference& d = f.where;
        std::string at = d.sheet;
        // Row, column and value A are appended only when non-empty, giving "sheet, row, column,
        // value".
        for (const std::string* part : {&d.row, &d.column, &d.valueA})
            if (!part->empty())
                at += ", " + *part;
        out += "\n  " + at;
    }
    return out;
}

void CliQuestions::Refused(const std::string& text,
                           const std::vector<indCheckList::Finding>& findings)
{
    // Kept with its places so LastRefusal can report the same words.
    m_refusal = text + Where(findings);
    std::fprintf(stderr, "error: %s\n", m_refusal.c_str());
}

bool CliQuestions::GoOnDespite(const std::string& text,
                               const std::vector<indCheckList::Finding>& findings)
{
    std::fprintf(stderr, "warning: %s%s\n", text.c_str(), Where(findings).c_str());
    // After a warning the job always goes on.
    return true;
}

void CliQuestions::NotRecorded(const std::string& text)
{
    m_notRecorded = text;
    std::fprintf(stderr, "warning: %s\n", text.c_str());
}
