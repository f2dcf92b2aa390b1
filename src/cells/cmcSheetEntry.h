#pragma once
#include <string>
#include <vector>

#include "cells/cmcCellObj.h"

class cmcGTex;

// The lines of an overlay sheet entry as every reader outside the sheet window takes them:
// the basic cell of N + "_BasicCell" and the lines of N + "_Cells". A line that begins with ":" is
// a directive for the sheet's layout (loops, rows shown only for some model types); every other
// line is a row of cells.
class cmcSheetEntry {
public:
    cmcSheetEntry(cmcGTex& texts, const std::string& entry);

    bool Exists() const { return m_exists; }
    // The sheet's title (TitleString= of N + "_Style"), or the entry's name without one.
    const std::string& Title() const { return m_title; }
    const std::vector<std::string>& Lines() const { return m_lines; }
    const cmcCellObj& Basic() const { return m_basic; }
    // The cells of one line, each completed from the basic cell.
    std::vector<cmcCellObj> Cells(const std::string& line);
    // The cells of every line that is not a directive, in order.
    std::vector<std::vector<cmcCellObj>> Rows();

    static bool IsDirective(const std::string& line) { return !line.empty() && line[0] == ':'; }

private:
    cmcCellObj m_basic;
    cmcCounters m_counters{};
    std::vector<std::string> m_lines;
    std::string m_title;
    bool m_exists = false;
};

// A caption as a sheet shows it, for lists and texts that name a row or a column: the
// underscores that widen a column are spaces, line breaks are spaces, the colon some labels
// end with is dropped, and the ends are trimmed.
std::string SheetCaption(const std::string& text);
