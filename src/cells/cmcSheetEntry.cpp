/*
 * Turns an overlay sheet entry into cells: the constructor notes whether the cells entry exists,
 * parses the basic cell, takes the title from the style line and keeps the raw lines. Cells and
 * Rows then parse those lines when asked, each cell completed from the basic cell and sharing the
 * entry's counters. SheetCaption tidies label text.
 */
#include "cells/cmcSheetEntry.h"

#include "overlay/cmcGTex.h"
#include "platform/TextUtil.h"

cmcSheetEntry::cmcSheetEntry(cmcGTex& texts, const std::string& entry)
{
    m_exists = texts.HasKey(entry + "_Cells");
    if (texts.HasKey(entry + "_BasicCell")) {
        m_basic.ParseCell(texts.GetLine(entry + "_BasicCell", 0), nullptr, &m_counters);
        // The pointer is cleared once parsing ends, so the stored cell keeps no pointer into this
        // entry's counters.
        m_basic.counters = nullptr;
    }
    // The title is the style's "(TitleString=...)" group wherever it stands, as the sheet
    // window reads it.
    const std::string style =
        texts.HasKey(entry + "_Style") ? texts.GetLine(entry + "_Style", 0) : "";
    const size_t at = style.find("(TitleString=");
    m_title =
        at == std::string::npos ? entry : txt::UpTo(std::string_view(style).substr(at + 13), ")");
    if (m_title.empty())
        m_title = entry;
    if (!m_exists)
        return;
    m_lines = texts.EntryLines(entry + "_Cells");
    // An entry without lines reads as one empty line.
    if (m_lines.empty())
        m_lines.emplace_back();
}

std::vector<cmcCellObj> cmcSheetEntry::Cells(const std::string& line)
{
    std::vector<cmcCellObj> row;
    std::string rest = line;
    while (!rest.empty()) {
        cmcCellObj cell;
        rest = cell.ParseCell(rest, &m_basic, &m_counters);
        // As with the basic cell, the counters pointer is dropped once the cell is parsed.
        cell.counters = nullptr;
        row.push_back(std::move(cell));
    }
    return row;
}

std::vector<std::vector<cmcCellObj>> cmcSheetEntry::Rows()
{
    std::vector<std::vector<cmcCellObj>> rows;
    for (const std::string& line : m_lines)
        if (!IsDirective(line))
            rows.push_back(Cells(line));
    return rows;
}

std::string SheetCaption(const std::string& text)
{
    std::string t = text;
    for (char& ch : t)
        if (ch == '_' || ch == '\n' || ch == '\r')
            ch = ' ';
    t = txt::Trim(t);
    // Colons go only after the first trim, so "Name :" loses its colon and the second trim removes
    // the space left before it.
    while (!t.empty() && t.back() == ':')
        t.pop_back();
    return txt::Trim(t);
}
