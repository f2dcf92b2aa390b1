// Building a sheet from its overlay entries: the style, the rows with their directives and
// the cells.

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "overlay/cmcGTex.h"
#include "platform/Fatal.h"
#include "platform/TextUtil.h"
#include "platform/qt/QtServices.h"
#include "rules/indKept.h"
#include "rules/indRulesHost.h"
#include "sheets/QtCellFont.h"
#include "sheets/SheetText.h"
#include "sheets/cuiColors.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"

namespace {

// True when s begins with p; substr clamps to the string's length, so a string shorter than p
// never matches. Matching is by prefix, so "ColSizing=1" and "ColSizingX" both count as
// "ColSizing".
bool StartsWith(std::string_view s, std::string_view p)
{
    return s.substr(0, p.size()) == p;
}

// Every "(...)" group of a line, parentheses being single-byte characters only.
template <typename Fn>
void ForEachGroup(std::string_view line, Fn fn)
{
    // Scans left to right and hands fn the text between each '(' and the next ')'. Groups do not
    // nest: "(a(b)c)" yields "a(b". An unclosed '(' ends the scan. For example, "(A=1)x(B)" gives
    // "A=1" and then "B".
    size_t i = 0;
    while (i < line.size()) {
        const size_t open = txt::Find(line, '(', i);
        if (open == std::string::npos)
            return;
        const size_t close = txt::Find(line, ')', open + 1);
        if (close == std::string::npos)
            return;
        fn(line.substr(open + 1, close - open - 1));
        i = close + 1;
    }
}

// Everything after the first '=', so "Font=a=b" gives "a=b". Without '=', has is false and the
// result is empty.
std::string ValueAfterEquals(std::string_view group, bool* has)
{
    const size_t eq = group.find('=');
    *has = eq != std::string::npos;
    return *has ? std::string(group.substr(eq + 1)) : std::string();
}

// Zero when the group has no '=' or the value does not start with a number as txt::ReadLeadingInt
// reads it, so "FixedCols" alone gives 0.
int NumberAfterEquals(std::string_view group)
{
    bool has = false;
    const std::string v = ValueAfterEquals(group, &has);
    int32_t n = 0;
    if (!has || !txt::ReadLeadingInt(v, &n))
        return 0;
    return n;
}

}  // namespace

using sht::CellText;
using sht::FontSizePercentage;
using sht::SplitLines;

// ---------------------------------------------------------------------------------------
// Building

void cuiSheet::CreateUi()
{
    // The style line is applied before any widget exists, so the title, its colour and font, the
    // frame kind and the fixed counts are known when the panels below are made.
    ForEachGroup(m_store->GetLine(m_entryName + "_Style", 0),
                 [this](std::string_view g) { ApplyStyleKey(g); });

    // The panel joins the parent's layout, or a new one is made for the parent when it has none.
    m_panel = new QWidget(m_parent);
    auto* outer = new QVBoxLayout(m_panel);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (m_parent) {
        if (QLayout* l = m_parent->layout()) {
            l->addWidget(m_panel);
        } else {
            auto* pl = new QVBoxLayout(m_parent);
            pl->setContentsMargins(0, 0, 0, 0);
            pl->addWidget(m_panel);
        }
        // Gives the panel its size at once, so the layout can work before the parent window is
        // shown.
        m_panel->resize(m_parent->contentsRect().size());
    }

    // A title panel is made only when the style gave a non-empty title.
    if (!m_title.empty()) {
        m_titlePanel = new QFrame(m_panel);
        m_titlePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_titlePanel->setLineWidth(2);
        auto* tl = new QVBoxLayout(m_titlePanel);
        tl->setContentsMargins(2, 2, 2, 2);
        m_titleLabel = new QLabel(m_titlePanel);
        m_titleLabel->setTextFormat(Qt::PlainText);
        m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_titleLabel->setText(plat::ToQt(m_title));
        // A long title never widens the sheet (which would narrow the tree beside it): it
        // is cut at the sheet's edge, and the whole of it stands in the tool tip.
        m_titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        m_titleLabel->setMinimumWidth(1);
        m_titleLabel->setToolTip(m_titleLabel->text());
        if (m_titleFont)
            m_titleLabel->setFont(ToQFont(*m_titleFont, m_titleLabel->font()));
        QPalette pal = m_titleLabel->palette();
        const QColor back = ToQColor(m_titleColor, pal);
        pal.setColor(QPalette::Window, back);
        // The caption stays readable on any title colour, dark themes included.
        pal.setColor(QPalette::WindowText,
                     back.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black));
        m_titleLabel->setPalette(pal);
        m_titleLabel->setAutoFillBackground(true);
        tl->addWidget(m_titleLabel);
        m_titlePanel->setFixedHeight(QFontMetrics(m_titleLabel->font()).height() + 2 + 8 + 4);
        outer->addWidget(m_titlePanel);
    }

    m_gridPanel = new QFrame(m_panel);
    auto* gl = new QVBoxLayout(m_gridPanel);
    // A popup list gets a thin raised frame; a page gets a thicker sunken one.
    if (m_popupMode) {
        m_gridPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        m_gridPanel->setLineWidth(1);
        gl->setContentsMargins(3, 3, 3, 3);
    } else {
        m_gridPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_gridPanel->setLineWidth(2);
        gl->setContentsMargins(2, 2, 2, 2);
    }
    m_grid = new cuiGrid(m_gridPanel);
    gl->addWidget(m_grid);
    // Stretch 1 lets the grid panel take every pixel left under the fixed-height title.
    outer->addWidget(m_gridPanel, 1);
    // Forces the layout now, so the grid has its geometry before Build measures and sizes its
    // columns.
    outer->activate();

    // Build needs m_grid, because ScanRows and FillCells set the grid's counts, widths and
    // heights.
    Build();

    m_grid->SetColSizing(m_colSizingStyle);
    // At least one column and one row stay scrollable: with FixedCols=5 and 3 columns, 2 columns
    // are fixed.
    m_grid->SetFixedCols(std::min(m_fixedCols, m_colCount - 1));
    m_grid->SetFixedRows(std::min(m_fixedRows, m_rowCount - 1));
    m_grid->SetScrollBars(true);
    m_menu = new QMenu(m_grid);

    // The cursor starts at the top-left cell and is then stepped each way and back through
    // Navigate.
    MoveQuiet(0, 0);
    Navigate(0, 1);
    Navigate(0, -1);
    Navigate(1, 0);
    Navigate(-1, 0);

    // Handlers are attached only after the grid is built and the cursor placed.
    AttachHandlers();
    m_panel->show();
}

// Unknown keys are ignored. Because keys are tested in order by prefix, a later key wins when the
// same key appears twice, as with TitleFont.
void cuiSheet::ApplyStyleKey(std::string_view g)
{
    bool has = false;
    if (StartsWith(g, "TitleString")) {
        const std::string v = ValueAfterEquals(g, &has);
        if (has && !v.empty())
            m_title = v;
    } else if (StartsWith(g, "MakerNote")) {
        // What the maker's view tells beside the title: which of the settings shown there
        // nothing keeps. A dealer's sheet does not show those.
        const std::string v = ValueAfterEquals(g, &has);
        // Appends to whatever title is set so far, so a TitleString after MakerNote in the style
        // line replaces the note.
        if (has && !v.empty() && ModelHost() && ModelHost()->MakerMode())
            m_title += " - " + v;
    } else if (StartsWith(g, "TitleColor")) {
        // An unknown colour name leaves the previous title colour.
        cmcColor c = m_titleColor;
        if (LookupColor(txt::Trim(ValueAfterEquals(g, &has)), &c))
            m_titleColor = c;
    } else if (StartsWith(g, "TitleFont")) {
        // Each TitleFont starts from a fresh font, so only the last description counts.
        m_titleFont = std::make_unique<cmcFont>();
        m_titleFont->ApplyDescription(ValueAfterEquals(g, &has));
    } else if (StartsWith(g, "FixedCols")) {
        m_fixedCols = NumberAfterEquals(g);
    } else if (StartsWith(g, "FixedRows")) {
        m_fixedRows = NumberAfterEquals(g);
    } else if (g == "NoPrint") {
        m_noPrint = true;
    } else if (StartsWith(g, "PrintFontRatio")) {
        // Read here but applied only when printing, by LoadBasicCell.
        m_printFontRatio = NumberAfterEquals(g);
    } else if (StartsWith(g, "MultiSelect")) {
        const std::string v = ValueAfterEquals(g, &has);
        // "MultiSelect=Cell" gives kMultiCell, "MultiSelect=Line" gives kMultiLine; any other
        // value, or none, turns multi-selection off.
        m_multiSelect = !has          ? kMultiNone
                        : v == "Cell" ? kMultiCell
                        : v == "Line" ? kMultiLine
                                      : kMultiNone;
    } else if (StartsWith(g, "TypingCol")) {
        m_typingCol = NumberAfterEquals(g);
    } else if (StartsWith(g, "ColSizing")) {
        m_colSizingStyle = true;
    } else if (StartsWith(g, "ColorSelectLine")) {
        m_colorSelectLine = true;
    }
}

// "LoopFrom 3" gives 3. "LoopFrom x" returns true with 0. "LoopFrom" and "LoopFrom   " return
// false.
bool cuiSheet::DirectiveNumber(std::string_view g, int* n)
{
    const size_t sp = g.find(' ');
    if (sp == std::string::npos)
        return false;
    const std::string rest = txt::Trim(g.substr(sp + 1));
    if (rest.empty())
        return false;
    int32_t v = 0;
    if (!txt::ReadLeadingInt(rest, &v))
        v = 0;
    *n = v;
    return true;
}

// Sets, and does not add to, the count of following entry lines that ScanRows drops. Zero or
// negative counts are ignored.
void cuiSheet::SkipLines(std::string_view g)
{
    int n = 0;
    if (DirectiveNumber(g, &n) && n > 0)
        m_skipCount = n;
}

void cuiSheet::ApplyRowDirective(std::string_view g)
{
    // Without a host the model is 0 and extended mode is off, so "Only_DPmr446" and "Only_EEDIT"
    // skip their lines and the two "not" forms keep theirs.
    const int model = ModelHost() ? ModelHost()->ModelType() : 0;
    const bool extended = ModelHost() && ModelHost()->ExtendedMode();
    int n = 0;
    if (StartsWith(g, "Only_notDPmr446")) {
        if (model == 3)
            SkipLines(g);
    } else if (StartsWith(g, "Only_DPmr446")) {
        if (model != 3)
            SkipLines(g);
    } else if (StartsWith(g, "Only_EEDIT")) {
        if (!extended)
            SkipLines(g);
    } else if (StartsWith(g, "Only_notEEDIT")) {
        if (extended)
            SkipLines(g);
    } else if (StartsWith(g, "LoopFrom")) {
        // A LoopFrom without a number is ignored. A number below 1 still repeats once.
        if (DirectiveNumber(g, &n)) {
            m_loopStart = m_currentLine;
            m_loopCount = std::max(n, 1);
        }
    } else if (StartsWith(g, "LoopTo")) {
        // ScanRows expands the loop right after this directive line is applied.
        m_loopEnd = m_currentLine;
    } else if (StartsWith(g, "SelectON")) {
        m_selectState = true;
    } else if (StartsWith(g, "SelectOFF")) {
        m_selectState = false;
    }
}

void cuiSheet::AddRow(int line, bool selectable)
{
    m_rows.push_back({line, selectable});
}

// The order matters. The basic cell is parsed first because FillCells parses every cell over it,
// and ScanRows must set the counts before m_cells is sized.
void cuiSheet::Build()
{
    LoadBasicCell();
    ScanRows(m_entryName + "_Cells");
    m_cells.clear();
    m_cells.resize(static_cast<size_t>(m_colCount) * static_cast<size_t>(m_rowCount));
    int minSize = 1;
    // For printing, the default width and height are one printer scale unit. A 600 dpi printer
    // against a 96 dpi screen gives 6, by integer division.
    if (m_printer && !m_preview) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int screenDpi = screen ? static_cast<int>(screen->logicalDotsPerInchY()) : 96;
        minSize = std::max(1, m_printer->logicalDpiY() / std::max(1, screenDpi));
    }
    m_grid->SetDefaultColWidth(minSize);
    m_grid->SetDefaultRowHeight(minSize);
    // The counts act as "none found yet"; FillCells lowers them to the first selectable column and
    // row.
    m_firstSelCol = m_colCount;
    m_firstSelRow = m_rowCount;
    m_rowCapacity = m_rowCount;
    FillCells(m_entryName + "_Cells");
    HideUnkept();
}

// In the maker's view, in popup lists, without a host or with no cells, nothing is hidden and the
// vectors stay all false.
void cuiSheet::HideUnkept()
{
    m_hiddenCols.assign(static_cast<size_t>(m_colCount), false);
    m_hiddenRows.assign(static_cast<size_t>(m_rowCount), false);
    indRulesHost* host = ModelHost();
    if (!host || host->MakerMode() || m_popupMode || m_cells.empty())
        return;
    // A column, then a row, whose every value cell holds a setting nothing keeps.
    enum { kNone, kUnkept, kKept };
    // Non-value cells leave the state unchanged. A kept value makes it kKept for good; an unkept
    // value makes it kUnkept only from kNone. So a column with values unkept, unkept ends kUnkept,
    // while unkept, kept ends kKept.
    const auto fold = [](int state, const cmcCellObj& cell) {
        if (!indKept::IsValue(cell))
            return state;
        return indKept::Kept(cell) ? int(kKept) : (state == kNone ? int(kUnkept) : state);
    };
    // Fixed columns and rows are never hidden, and never count toward a column's state. A row's
    // state does take in its fixed columns.
    for (int c = m_fixedCols; c < m_colCount; ++c) {
        int state = kNone;
        for (int r = m_fixedRows; r < m_rowCount; ++r)
            state = fold(state, CellAt(c, r));
        m_hiddenCols[static_cast<size_t>(c)] = state == kUnkept;
    }
    std::vector<int> rowState(static_cast<size_t>(m_rowCount), kNone);
    for (int r = m_fixedRows; r < m_rowCount; ++r) {
        int state = kNone;
        for (int c = 0; c < m_colCount; ++c)
            state = fold(state, CellAt(c, r));
        rowState[static_cast<size_t>(r)] = state;
        m_hiddenRows[static_cast<size_t>(r)] = state == kUnkept;
    }
    // A section caption (a row without values) goes when every row of its section went.
    for (int r = m_fixedRows; r < m_rowCount; ++r) {
        if (rowState[static_cast<size_t>(r)] != kNone)
            continue;
        int end = r + 1;
        while (end < m_rowCount && rowState[static_cast<size_t>(end)] != kNone)
            ++end;
        bool allHidden = end > r + 1;
        for (int k = r + 1; k < end && allHidden; ++k)
            allHidden = m_hiddenRows[static_cast<size_t>(k)];
        m_hiddenRows[static_cast<size_t>(r)] = allHidden;
    }
    // Any stays false when no whole row or column is hidden. The widths and the first selectable
    // cell are then left as FillCells set them.
    bool any = false;
    for (int r = 0; r < m_rowCount; ++r)
        for (int c = 0; c < m_colCount; ++c) {
            if (!m_hiddenRows[static_cast<size_t>(r)] && !m_hiddenCols[static_cast<size_t>(c)]) {
                // A single setting nothing keeps, in a row and column that stay: an empty
                // cell in its place.
                cmcCellObj& cell = CellIdAt(c, r).cell;
                if (indKept::IsValue(cell) && !indKept::Kept(cell)) {
                    cell.id = kNoId;
                    cell.text.reset();
                    cell.marks &= static_cast<uint8_t>(~cmcCellObj::kMarkSelectable);
                }
                continue;
            }
            any = true;
            CellIdAt(c, r).cell.marks &= static_cast<uint8_t>(~cmcCellObj::kMarkSelectable);
        }
    if (!any)
        return;
    for (int c = 0; c < m_colCount; ++c)
        if (m_hiddenCols[static_cast<size_t>(c)])
            m_grid->SetColWidth(c, 0);
    for (int r = 0; r < m_rowCount; ++r)
        if (m_hiddenRows[static_cast<size_t>(r)])
            m_grid->SetRowHeight(r, 0);
    // Recomputed because hidden and blanked cells have lost their selectable mark.
    m_firstSelCol = m_colCount;
    m_firstSelRow = m_rowCount;
    for (int r = 0; r < m_rowCount; ++r)
        for (int c = 0; c < m_colCount; ++c)
            if (IsSelectable(c, r)) {
                m_firstSelCol = std::min(m_firstSelCol, c);
                m_firstSelRow = std::min(m_firstSelRow, r);
            }
}

// Out of range, and before HideUnkept has run, the answer is false.
bool cuiSheet::IsHidden(int col, int row) const
{
    return (col >= 0 && static_cast<size_t>(col) < m_hiddenCols.size() &&
            m_hiddenCols[static_cast<size_t>(col)]) ||
           (row >= 0 && static_cast<size_t>(row) < m_hiddenRows.size() &&
            m_hiddenRows[static_cast<size_t>(row)]);
}

// Font groups are appended after the entry's own text: an absolute height when SetFontSize gave
// one, else a percentage. When printing, the print ratio follows as a further percentage.
void cuiSheet::LoadBasicCell()
{
    std::string text = m_store->GetLine(m_entryName + "_BasicCell", 0);
    if (m_fontHeightOverride != 0)
        text += txt::Format("{(Font=,,,%d,,,)}", m_fontHeightOverride);
    else
        text += txt::Format("{(Font=,,,%%%d,,,)}", FontSizePercentage());
    if (m_printer && m_printFontRatio != 100)
        text += txt::Format("{(Font=,,,%%%d,,,)}", m_printFontRatio);
    m_basicCell.ParseCell(text, nullptr, &m_counters);
    // Cached fonts and metrics are derived from the basic cell, so they are dropped whenever it is
    // parsed again.
    m_fontCache.clear();
    m_metricsCache.clear();
    m_baseMetrics.reset();
    m_baseFont = QApplication::font();
    if (m_basicCell.font)
        m_baseFont = ToQFont(*m_basicCell.font, QApplication::font());
    // Background and panel font are set only when there is a grid.
    if (m_grid) {
        const QPalette pal = m_grid->palette();
        m_grid->SetBackground(ToQColor(m_basicCell.color, pal));
        if (m_gridPanel)
            m_gridPanel->setFont(m_baseFont);
    }
}

// Resets all scan state, so ScanRows can run again for a rebuild.
void cuiSheet::ScanRows(const std::string& entry)
{
    m_loopStart = m_loopEnd = m_loopCount = -1;
    m_colCount = m_rowCount = 0;
    m_selectState = true;
    m_loopBodyLength = 0;
    m_rows.clear();
    cmcCellObj counter;
    // The loop stops only at a line beginning with '#'; the entry must end with one.
    for (int n = 0;; ++n) {
        const std::string line = m_store->GetLine(entry, n);
        if (!line.empty() && line[0] == '#')
            break;
        m_currentLine = n;
        // Skipped lines are counted before the directive test, so a skipped directive line is not
        // applied either.
        if (m_skipCount > 0) {
            --m_skipCount;
            continue;
        }
        if (!line.empty() && line[0] == ':') {
            ForEachGroup(std::string_view(line).substr(1),
                         [this](std::string_view g) { ApplyRowDirective(g); });
            if (m_loopStart >= 0 && m_loopEnd >= 0 && m_loopCount > 0) {
                for (int k = 1; k < m_loopCount; ++k)
                    for (int i = 0; i < m_loopBodyLength; ++i)
                        AddRow(m_loopStart + 1 + i, m_selectState);
                m_loopStart = m_loopEnd = m_loopCount = -1;
                m_loopBodyLength = 0;
            }
            continue;
        }
        int count = 0;
        std::string rest = line;
        // An empty line still counts as one cell. The widest line sets the column count.
        do {
            rest = counter.ParseCell(rest, nullptr, nullptr, true);
            ++count;
        } while (!rest.empty());
        m_colCount = std::max(m_colCount, count);
        AddRow(n, m_selectState);
        // The body length counts the cell lines between LoopFrom and LoopTo. Outside a loop it is
        // kept at 0.
        if (m_loopStart >= 0 && m_loopEnd < 0)
            ++m_loopBodyLength;
        else
            m_loopBodyLength = 0;
    }
    m_rowCount = static_cast<int>(m_rows.size());
    // A sheet without rows or columns is fatal.
    if (m_colCount == 0 || m_rowCount == 0)
        plat::FatalError("Illegal Cell assign");
    m_grid->SetColCount(m_colCount);
    m_grid->SetRowCount(m_rowCount);
}

void cuiSheet::FillCells(const std::string& entry)
{
    // Text is measured on the preview bitmap, else on the printer, else on the screen.
    QPaintDevice* device = m_previewBitmap ? static_cast<QPaintDevice*>(m_previewBitmap)
                           : m_printer     ? m_printer
                                           : nullptr;
    int prevCount = 0;
    for (int r = 0; r < m_rowCount; ++r) {
        BeforeRow(r);
        // A row whose line equals the previous row's comes from a loop. It is copied from the row
        // above rather than parsed.
        const bool copy =
            r > 0 && m_rows[static_cast<size_t>(r)].line == m_rows[static_cast<size_t>(r - 1)].line;
        std::string rest;
        if (!copy)
            rest = m_store->GetLine(entry, m_rows[static_cast<size_t>(r)].line);
        int c = 0;
        for (;;) {
            // A parsed row stops when its line runs out, so it may fill fewer than m_colCount
            // cells and leave the rest default. A copied row fills as many cells as the row before
            // it.
            if (c >= m_colCount || (copy && c >= prevCount))
                break;
            BeforeCell(c, r);
            clsSheetCellId& id = CellIdAt(c, r);
            if (copy) {
                id.cell.Assign(CellAt(c, r - 1));
                ++id.cell.index;
                m_grid->SetRowHeight(r, m_grid->RowHeight(r - 1));
            } else {
                rest = id.cell.ParseCell(rest, &m_basicCell, &m_counters);
                if (id.cell.layout &
                    (cmcCellObj::kLayoutGrowWidth | cmcCellObj::kLayoutGrowHeight)) {
                    const QFont& f = QtFont(CellFont(id.cell));
                    const QFontMetrics fm = device ? QFontMetrics(f, device) : QFontMetrics(f);
                    int w = 0;
                    int h = 0;
                    for (const std::string& l : SplitLines(id.cell.Text())) {
                        w = std::max(w, fm.horizontalAdvance(CellText(l)));
                        h += fm.height();
                    }
                    if ((id.cell.layout & cmcCellObj::kLayoutGrowWidth) &&
                        m_grid->ColWidth(c) < w + 8 * m_scale)
                        m_grid->SetColWidth(c, w + 8 * m_scale);
                    if ((id.cell.layout & cmcCellObj::kLayoutGrowHeight) &&
                        m_grid->RowHeight(r) < h + 2 * m_scale)
                        m_grid->SetRowHeight(r, h + 2 * m_scale);
                }
            }
            if (id.cell.marks & cmcCellObj::kMarkSelectable) {
                m_firstSelCol = std::min(m_firstSelCol, c);
                m_firstSelRow = std::min(m_firstSelRow, r);
            }
            // Cells join a multi-selection only when the style allows one and the row was scanned
            // under SelectON.
            id.rowSelectable =
                m_multiSelect != kMultiNone && m_rows[static_cast<size_t>(r)].selectable;
            ++c;
            if (!copy && rest.empty())
                break;
        }
        prevCount = c;
    }
    // Printing only reads stored widths. A screen page loads them, or deletes every sheet's stored
    // widths when a reset was asked for, then saves its own. A popup list does neither.
    if (m_printer) {
        LoadColumnWidths();
    } else if (!m_popupMode) {
        if (m_resetWidths)
            ResetAllColumnWidths(m_store);
        else
            LoadColumnWidths();
        SaveColumnWidths();
    }
    // A reset applies to one build only.
    m_resetWidths = false;
}

// Capacity never drops below the row count. With 5 rows and capacity 8, rows 5 to 7 copy row 4
// with its index raised by 1, 2 and 3; the grid still shows 5 rows.
void cuiSheet::PrepareSpareRows(int capacity)
{
    m_rowCapacity = std::max(capacity, m_rowCount);
    if (m_rowCount == 0 || m_colCount == 0)
        return;
    m_cells.resize(static_cast<size_t>(m_colCount) * static_cast<size_t>(m_rowCapacity));
    for (int r = m_rowCount; r < m_rowCapacity; ++r)
        for (int c = 0; c < m_colCount; ++c) {
            const clsSheetCellId& above = m_cells[static_cast<size_t>(c + (r - 1) * m_colCount)];
            clsSheetCellId& id = m_cells[static_cast<size_t>(c + r * m_colCount)];
            id.cell.Assign(above.cell);
            ++id.cell.index;
            id.rowSelectable = false;
            id.selected = false;
            id.lineHighlighted = false;
        }
}

bool cuiSheet::AddGridRow()
{
    // False at capacity or with no rows; the spare cells must already have been prepared.
    if (!m_grid || m_rowCount == 0 || m_rowCount >= m_rowCapacity)
        return false;
    const bool multi = m_multiSelect != kMultiNone;
    for (int c = 0; c < m_colCount; ++c) {
        m_cells[static_cast<size_t>(c + (m_rowCount - 1) * m_colCount)].rowSelectable = multi;
        m_cells[static_cast<size_t>(c + m_rowCount * m_colCount)].rowSelectable = false;
    }
    ++m_rowCount;
    m_grid->SetRowCount(m_rowCount);
    // The new row takes the height of the row above.
    m_grid->SetRowHeight(m_rowCount - 1, m_grid->RowHeight(m_rowCount - 2));
    m_grid->InvalidateAll();
    return true;
}

bool cuiSheet::RemoveGridRow(int firstDataRow)
{
    // Row firstDataRow and at least one row always stay. With firstDataRow 2, a sheet of 3 rows
    // keeps them all, and one of 4 drops to 3.
    if (!m_grid || m_rowCount <= std::max(1, firstDataRow + 1))
        return false;
    // The row that becomes last loses its row selection.
    if (m_rowCount >= 2)
        for (int c = 0; c < m_colCount; ++c)
            m_cells[static_cast<size_t>(c + (m_rowCount - 2) * m_colCount)].rowSelectable = false;
    const int col = m_grid->Col();
    // The cursor goes one row up, clamped to the rows that stay: with 6 rows, cursor at 3 and
    // firstDataRow 1, it lands on row 2. It moves only if that cell is selectable.
    const int row = std::clamp(m_grid->Row() - 1, std::max(0, firstDataRow), m_rowCount - 2);
    --m_rowCount;
    m_grid->SetRowCount(m_rowCount);
    if (IsSelectable(col, row))
        MoveQuiet(col, row);
    m_grid->InvalidateAll();
    return true;
}

// Empty hooks, called before each row and each cell FillCells builds.
void cuiSheet::BeforeRow(int) {}
void cuiSheet::BeforeCell(int, int) {}

std::string cuiSheet::GetPrintTitle()
{
    return m_title;
}

// False only when the style had the exact group "NoPrint".
bool cuiSheet::IsPrintable()
{
    return !m_noPrint;
}

// By default the current page is printable exactly when the sheet is.
bool cuiSheet::IsPrintableCurrent()
{
    return IsPrintable();
}
