// Column widths: stored per sheet in the settings, limited, and fitted to their texts.

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "cells/cmcCellIds.h"
#include "common/indEnviron.h"
#include "overlay/cmcGTex.h"
#include "platform/TextUtil.h"
#include "sheets/SheetText.h"
#include "sheets/cuiColors.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"

namespace {

std::string DisplayKeyPath(const std::string& reg)
{
    const std::string base = g_Environ ? g_Environ->UserKeyPath() : "Software\\Tavo\\Quorvex";
    return base + "\\Display\\" + reg + "\\colwidth";
}

// Walks "GI_CellWidthRegList": fn(sheet name, registry name) for every line until the end,
// an empty line or a line without ":"; fn returns true to stop.
template <typename Fn>
void ForEachWidthEntry(cmcGTex* store, Fn fn)
{
    for (int n = 0;; ++n) {
        const std::string line = store->GetLine("GI_CellWidthRegList", n);
        if (line.empty() || line[0] == '#')
            return;
        const size_t colon = txt::Find(line, ':');
        if (colon == std::string::npos)
            return;
        if (fn(line.substr(0, colon), line.substr(colon + 1)))
            return;
    }
}

}  // namespace

using sht::CellText;
using sht::FontSizePercentage;
using sht::SplitLines;

// ---------------------------------------------------------------------------------------
// Column widths

std::string cuiSheet::WidthRegistryName() const
{
    std::string name = m_displayName.substr(0, m_displayName.find(','));
    if (!name.empty() && name[0] == '[') {
        const size_t close = name.find(']');
        name = close == std::string::npos ? std::string() : name.substr(close + 1);
    }
    if (name.empty())
        return {};
    std::string reg;
    ForEachWidthEntry(m_store, [&](const std::string& sheet, const std::string& r) {
        if (sheet != name)
            return false;
        reg = r;
        return true;
    });
    return reg;
}

void cuiSheet::LoadColumnWidths()
{
    const std::string reg = WidthRegistryName();
    if (reg.empty() || !g_Environ)
        return;
    m_loadingWidths = true;
    const int refRow = std::min(m_fixedRows, m_rowCount - 1);
    double k = 1.0;
    if (m_printer) {
        QPaintDevice* device =
            m_previewBitmap ? static_cast<QPaintDevice*>(m_previewBitmap) : m_printer;
        const QFont f(m_baseFont, device);
        const double p = f.pointSizeF() > 0 ? f.pointSizeF() : 10.0;
        const double fdpi = device->logicalDpiY();
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double sdpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        const int g = std::max(1, FontSizePercentage() * 16 / 100);
        k = p * ((fdpi / sdpi) * 16.0 / g) * 0.1;
    }
    const std::string path = DisplayKeyPath(reg);
    for (int c = 0; c < m_colCount; ++c) {
        if (!IsSelectable(c, refRow))
            continue;
        const int32_t w = g_Environ->ReadInt(path, std::to_string(c));
        if (w < 0)
            continue;
        if (m_printer)
            m_grid->SetColWidth(
                c, std::min(m_grid->ColWidth(c), static_cast<int>(std::lround(w * k))));
        else
            m_grid->SetColWidth(c, w);
    }
    ApplyWidthLimits();
    m_loadingWidths = false;
}

void cuiSheet::SaveColumnWidths()
{
    // A sheet that paints for the printer or the preview has scaled widths of its own.
    if (m_printer || m_preview || !g_Environ || !m_grid)
        return;
    const std::string reg = WidthRegistryName();
    if (reg.empty())
        return;
    const int refRow = std::min(m_fixedRows, m_rowCount - 1);
    const std::string path = DisplayKeyPath(reg);
    // Only a width that changed is written: every sheet saves its widths when it is built and
    // when it goes, and each write makes the settings file be written again.
    for (int c = 0; c < m_colCount; ++c)
        if (IsSelectable(c, refRow) &&
            g_Environ->ReadInt(path, std::to_string(c)) != m_grid->ColWidth(c))
            g_Environ->WriteInt(path, std::to_string(c), m_grid->ColWidth(c));
}

void cuiSheet::ResetAllColumnWidths(cmcGTex* store)
{
    if (!g_Environ)
        return;
    const std::string base = g_Environ->UserKeyPath();
    ForEachWidthEntry(store, [&](const std::string&, const std::string& reg) {
        g_Environ->DeleteKey(base, "Display\\" + reg + "\\colwidth");
        return false;
    });
}

void cuiSheet::ApplyWidthLimits()
{
    if (!m_grid || m_cells.empty() || m_inWidthLimits)
        return;
    m_inWidthLimits = true;
    // On paper the limits are in printer pixels: the screen's limits times the scale.
    const int scale = (m_printer && !m_preview) ? std::max(1, m_scale) : 1;
    const int minWidth = kMinColWidth * scale;
    const int maxWidth = kMaxColWidth * scale;
    int limit = maxWidth;
    // Until the grid is on screen its size means nothing: only the absolute limits then;
    // its first resize applies the window's limit.
    if (!m_loadingWidths && !m_building && m_grid->isVisible())
        limit = std::clamp(m_grid->ClientWidth() - m_grid->FixedWidth(), minWidth, maxWidth);
    const int row = std::min(m_grid->FixedRows(), m_rowCount - 1);
    for (int c = 0; c < m_colCount; ++c) {
        if (!IsSelectable(c, row))
            continue;
        // On screen a column is never narrower than its header caption, whatever width was
        // saved or dragged.
        const int least =
            m_printer ? minWidth : std::min(std::max(minWidth, HeaderWidth(c)), limit);
        const int w = m_grid->ColWidth(c);
        if (w < least)
            m_grid->SetColWidth(c, least);
        else if (w > limit)
            m_grid->SetColWidth(c, limit);
    }
    m_inWidthLimits = false;
}

int cuiSheet::HeaderWidth(int col)
{
    int best = 0;
    for (int r = 0; r < std::min(m_grid->FixedRows(), m_rowCount); ++r) {
        const cmcCellObj& cell = CellAt(col, r);
        // A caption that runs on into the next column needs no room of its own here.
        if (col + 1 < m_colCount && (CellAt(col + 1, r).layout & cmcCellObj::kLayoutJoinLeft))
            continue;
        std::string text = cell.Text();
        if (m_rules && cell.id != kNoId && cell.id != CL_Null) {
            cmcCellCapsule cap;
            cap.context = m_context.get();
            cap.cell = const_cast<cmcCellObj*>(&cell);
            cap.sheet = this;
            m_rules(m_rulesContext, &cap, 0);
            text = cap.text;
        }
        if (!text.empty())
            best = std::max(best, TextWidth(cell, text) + 8 * m_scale);
    }
    return best;
}

int cuiSheet::ColWidth(int col) const
{
    return m_grid ? m_grid->ColWidth(col) : 0;
}

void cuiSheet::AutoFitColumn(int col)
{
    if (col < 0 || col >= m_colCount)
        return;
    int best = 0;
    for (int r = 0; r < m_rowCount; ++r) {
        const cmcCellObj& cell = CellAt(col, r);
        if (r < m_grid->FixedRows()) {
            if (col + 1 < m_colCount && (CellAt(col + 1, r).layout & cmcCellObj::kLayoutJoinLeft))
                continue;
            best = std::max(best, TextWidth(cell, cell.Text()) + 8 * m_scale);
        } else {
            std::string text;
            if (cell.id != kNoId) {
                cmcCellCapsule cap;
                cap.context = m_context.get();
                cap.cell = const_cast<cmcCellObj*>(&cell);
                cap.sheet = this;  // a bank sheet's widths follow its own bank's texts
                m_rules(m_rulesContext, &cap, 0);
                text = cap.text;
            }
            best = std::max(best, (text.empty() ? 0 : TextWidth(cell, text)) + 8 * m_scale);
        }
    }
    m_grid->SetColWidth(col, best);
}

int cuiSheet::TextWidth(const cmcCellObj& cell, const std::string& text)
{
    const QFontMetrics fm(QtFont(CellFont(cell)));
    int w = 0;
    for (const std::string& l : SplitLines(text))
        w = std::max(w, fm.horizontalAdvance(CellText(l)));
    return w;
}
