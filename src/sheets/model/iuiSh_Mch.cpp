/*
 * Sheet behind several model lists, chosen by the parameter's first character. 'M' is the alias
 * list counted from the working image, 'C' a bank's channels, 'Y' the languages, and 'R' also has
 * a new-entry row. SetParameter fixes the kind and the counts, and ApplyRowDirective then sizes
 * the LoopFrom loop by kind. ScanRows locks the loop's last row out of selection on screen, and
 * Build reserves spare rows for aliases. For 'M', HandleEvent adds and removes alias rows while
 * keeping the cursor on its entry.
 */
#include "sheets/model/iuiSh_Mch.h"

#include <algorithm>
#include <cstdlib>

#include "common/EventIds.h"
#include "common/cmcEeprom.h"
#include "common/cmcEvMan.h"
#include "model/datChBanks.h"
#include "overlay/cmcGTex.h"
#include "rules/indRulesHost.h"
#include "sheets/cuiGrid.h"
#include "sheets/model/cmcScrBlock.h"

namespace {
bool StartsWith(std::string_view s, std::string_view p)
{
    return s.substr(0, p.size()) == p;
}

int LanguageCount()
{
    // Without the language key the count is 0, which makes the loop body be skipped.
    if (!g_BaseGTex || !g_BaseGTex->HasKey("GI_Sys_Language"))
        return 0;
    int n = 0;
    // Counts lines up to the first one starting with '#', capped at kMaxLanguages. An empty line
    // does not stop the count.
    while (n < iuiSh_Mch::kMaxLanguages) {
        const std::string line = g_BaseGTex->GetLine("GI_Sys_Language", n);
        if (!line.empty() && line[0] == '#')
            break;
        ++n;
    }
    return n;
}
}  // namespace

std::string iuiSh_Mch::SetParameter(const std::string& parameter)
{
    const std::string result = cuiSheet::SetParameter(parameter);
    const cmcScrBlock block(parameter);
    m_kind = parameter.empty() ? 0 : parameter[0];
    m_firstChannel = 0;
    m_channelCount = 0;
    indRulesHost* host = ModelHost();
    // Only 'M' takes a count from the image. Every other kind starts from zero channels.
    if (m_kind == 'M' && host)
        m_channelCount = std::clamp(datStatusCount(host->WorkImage()), 0, kMaxAliases);
    if (m_kind == 'C') {
        // The opening codec names the bank in the parameter ("C 2"); the rows it picks
        // carry it back.
        m_listBank = std::clamp(std::atoi(block.Arg(0).c_str()), 0, kDatBanks - 1);
        m_requestBank = m_listBank;
    }
    return result;
}

void iuiSh_Mch::ApplyRowDirective(std::string_view group)
{
    int n = 0;
    // Only_Print groups are skipped unconditionally here, whether printing or not.
    if (StartsWith(group, "Only_Print")) {
        SkipLines(group);
        return;
    }
    if (!StartsWith(group, "LoopFrom") || DirectiveNumber(group, &n)) {
        cuiSheet::ApplyRowDirective(group);
        return;
    }
    m_loopStart = m_currentLine;
    if (m_loopRow < 0)
        m_loopRow = static_cast<int>(m_rows.size());
    indRulesHost* host = ModelHost();
    int count = -1;
    // Printed lists repeat once per stored entry, with no new-entry row.
    if (IsPrinting()) {
        count = m_channelCount;
    } else if (m_kind == 'M' || m_kind == 'R') {
        // Example: 2 aliases give 3 rows on screen, the last being the new-entry row.
        count = m_channelCount + 1;
    } else if (m_kind == 'C') {
        const int first = host ? datChannelsBefore(host->WorkImage(), m_listBank) : 0;
        const int size = host ? datBankSize(host->WorkImage(), m_listBank) : 0;
        // Example: a bank starting at channel 14 with size 5 gives clamp(5, 0, 2) = 2 rows, the
        // channels the image can still hold.
        count = std::clamp(size, 0, std::max(0, kMaxChannels - first));
        // An empty list sets m_skipCount so the body is skipped rather than shown once, and
        // m_loopRows then stays 0.
        if (count == 0)
            m_skipCount = 1;
    } else if (m_kind == 'Y') {
        count = LanguageCount();
        if (count == 0)
            m_skipCount = 1;
    }
    // Kind 0 and any unlisted kind keep count at -1 on screen, leaving the loop unset.
    if (count < 0)
        return;  // the body shows once
    m_loopCount = count;
    m_loopRows = m_skipCount > 0 ? 0 : std::max(count, 1);
    if (!IsPrinting())
        m_selectState = false;
}

void iuiSh_Mch::ScanRows(const std::string& entry)
{
    m_loopRow = -1;
    m_loopRows = 0;
    cuiSheet::ScanRows(entry);
    for (clsSheeRowAtr& row : m_rows)
        row.selectable = true;
    // A skipped loop has m_loopRows 0, and this condition excludes it.
    if (!IsPrinting() && m_loopRow >= 0 && m_loopRows > 0 &&
        (m_kind == 'M' || m_kind == 'R' || m_kind == 'C' || m_kind == 'Y')) {
        const size_t last = static_cast<size_t>(m_loopRow + m_loopRows - 1);
        if (last < m_rows.size())
            m_rows[last].selectable = false;
    }
}

void iuiSh_Mch::Build()
{
    cuiSheet::Build();
    // The alias list grows by a row for each alias added, up to the most there can be.
    const int more = (m_kind == 'M' && !IsPrinting()) ? kMaxAliases - m_channelCount : 0;
    PrepareSpareRows(m_rowCount + std::max(0, more));
}

void iuiSh_Mch::FillCells(const std::string& entry)
{
    cuiSheet::FillCells(entry);
    // Runs after the cells are filled, so every cell of a column already at zero width loses its
    // selectable mark.
    UnselectHiddenColumns(*this);
}

void iuiSh_Mch::UnselectHiddenColumns(cuiSheet& sheet)
{
    for (int c = 0; c < sheet.ColCount(); ++c) {
        if (sheet.Grid()->ColWidth(c) != 0)
            continue;
        for (int r = 0; r < sheet.RowCount(); ++r) {
            cmcCellObj& cell = sheet.CellIdAt(c, r).cell;
            // Clears only the kMarkSelectable bit and keeps the cell's other marks.
            cell.marks = static_cast<uint8_t>(cell.marks & ~cmcCellObj::kMarkSelectable);
        }
    }
}

void iuiSh_Mch::BeforeRow(int row)
{
    if (row == m_loopRow)
        m_counters[0] = m_firstChannel;
}

void iuiSh_Mch::BeforeCell(int, int) {}

std::string iuiSh_Mch::GetPrintTitle()
{
    // Only the alias list prints a title of its own.
    return EntryName() == "GI_Sheet_MDC_AliasM" ? cuiSheet::GetPrintTitle() : std::string();
}

void iuiSh_Mch::HandleEvent(const cmcEvent& event)
{
    if (m_kind != 'M' || (event.id != ev::kAddRows && event.id != ev::kRemoveRows)) {
        cuiSheet::HandleEvent(event);
        return;
    }
    // An arg1 of 0 or less means one row.
    const int n = event.arg1 > 0 ? static_cast<int>(event.arg1) : 1;
    if (event.id == ev::kAddRows) {
        for (int i = 0; i < n; ++i) {
            // Adding stops at kMaxAliases or at the first row the grid refuses.
            if (m_channelCount >= kMaxAliases || !AddGridRow())
                break;
            ++m_channelCount;
        }
        return;
    }
    // A single removal goes straight to RemoveGridRow, without the cursor handling in RemoveRows.
    if (n == 1) {
        if (m_channelCount > 0 && RemoveGridRow(m_loopRow))
            --m_channelCount;
        return;
    }
    RemoveRows(n);
}

void iuiSh_Mch::RemoveRows(int n)
{
    cuiGrid* grid = Grid();
    if (!grid)
        return;
    // The cursor keeps its entry by identity: from a row that is going, it first moves up by
    // as many rows as go below it, and ends on that entry once the rows are gone.
    cmcCellObj r = CellAt(grid->Col(), grid->Row());
    // Example: 10 rows with 3 removed leaves lastKept at 6. A cursor on row 8 moves to the entry
    // with index 2 lower, and that cell is re-read as the target.
    const int lastKept = RowCount() - 1 - n;
    if (grid->Row() > lastKept) {
        MoveToIdentity(r.category, r.id, r.index - (grid->Row() - lastKept));
        r = CellAt(grid->Col(), grid->Row());
    }
    // Removal stops early if the channel count reaches zero or the grid refuses a row.
    for (int i = 0; i < n && m_channelCount > 0; ++i) {
        if (!RemoveGridRow(m_loopRow))
            break;
        --m_channelCount;
    }
    MoveToIdentity(r.category, r.id, r.index);
}
