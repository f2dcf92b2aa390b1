// The sheet itself: construction, what it is built with, its cells and their captions, the
// events it acts on, and the rules calls of its actions.

#include "sheets/cuiSheet.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>

#include "cells/cmcCellIds.h"
#include "common/cmcEvMan.h"
#include "overlay/cmcGTex.h"
#include "platform/Fatal.h"
#include "platform/qt/QtServices.h"
#include "rules/indRulesHost.h"
#include "sheets/cuiColors.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiImageList.h"
#include "sheets/cuiSheetMenu.h"

namespace {

// Used when the links supply no sleep; it blocks the calling thread between the repeats of
// SendAction.
void DefaultSleep(int ms)
{
    QThread::msleep(static_cast<unsigned long>(ms));
}

// Rules that know no cell: identified cells stay empty until the program wires its rules.
int NoRules(void*, cmcCellCapsule*, int)
{
    // Every call yields kResultNone, whatever the cell or mode.
    return cmcCellCapsule::kResultNone;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction and set-up

cuiSheet::cuiSheet(QWidget* parent, const cmcCellCapsule* context, int32_t initialId,
                   int32_t initialIndex, cmcGTex* store, std::string entryName,
                   cuiImageList* images, const cuiSheetLinks& links)
    : m_store(store),
      m_entryName(std::move(entryName)),
      m_parent(parent),
      m_images(images),
      m_links(links),
      m_rules(links.rules ? links.rules : NoRules),
      m_rulesContext(links.rules ? links.rulesContext : nullptr),
      m_sleep(links.sleep ? links.sleep : DefaultSleep),
      m_initialId(initialId),
      m_initialIndex(initialIndex)
{
    // The sheet keeps its own copy of the context capsule, so the caller's may go.
    if (context)
        m_context = std::make_unique<cmcCellCapsule>(*context);
    if (g_EvMan) {
        g_EvMan->Subscribe(&cuiSheet::OnEvent, this);
        m_subscribed = true;
    }
}

cuiSheet::~cuiSheet()
{
    // Unsubscribing first keeps HandleEvent from running during teardown.
    if (m_subscribed && g_EvMan)
        g_EvMan->Unsubscribe(&cuiSheet::OnEvent, this);
    // Column widths are stored only for an on-screen sheet with cells, not for printing, preview
    // or popup use.
    if (m_grid && !m_cells.empty() && !IsPrinting() && !m_preview && !m_popupMode)
        SaveColumnWidths();
    if (m_editor)
        m_editor->removeEventFilter(this);
    // Popup forms opened from this grid match arg2 against their owner and cancel themselves.
    if (g_EvMan && m_grid)
        g_EvMan->Send(ev::kWindowDestroyed, 0, reinterpret_cast<intptr_t>(m_grid.data()));
    // The Edit menu must not keep commands whose builder goes now.
    if (m_menuBuilder) {
        m_menuBuilder.reset();
        if (g_EvMan)
            g_EvMan->Send(ev::kClearSubMenu, 0, CL_Menu_Edit_Top);
    }
    // The panel owns the grid, the editor and the menu; the parent may have taken it already.
    if (m_panel) {
        // m_panel and m_grid are cleared before the delete, so nothing reached during the deletion
        // finds them set.
        QWidget* panel = m_panel;
        m_panel = nullptr;
        m_grid = nullptr;
        delete panel;
    }
}

// The stored parameter is returned unchanged.
std::string cuiSheet::SetParameter(const std::string& parameter)
{
    m_parameter = parameter;
    return parameter;
}

const std::string& cuiSheet::SetDisplayName(const std::string& name)
{
    m_displayName = name;
    return m_displayName;
}

void cuiSheet::SetPrinter(QPaintDevice* printer)
{
    m_printer = printer;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenDpi = screen ? static_cast<int>(screen->logicalDotsPerInchY()) : 96;
    // Integer ratio of printer to screen resolution, at least 1: a 600 dpi printer on a 96 dpi
    // screen gives 6; a null printer gives 1.
    m_scale = printer ? std::max(1, printer->logicalDpiY() / std::max(1, screenDpi)) : 1;
}

void cuiSheet::SetPreviewTarget(QPaintDevice* printer, QImage* bitmap)
{
    m_printer = printer;
    m_previewBitmap = bitmap;
    // A preview is drawn at screen size, so no scaling.
    m_scale = 1;
}

void cuiSheet::SetSavedPosition(int col, int row, int leftCol, int topRow)
{
    m_savedCol = col;
    m_savedRow = row;
    m_savedLeft = leftCol;
    m_savedTop = topRow;
}

void cuiSheet::Show()
{
    // m_building marks the set-up phase that ends after the current cell is placed.
    m_building = true;
    CreateUi();
    // If the saved column or row lies beyond the new sheet, all four saved values become -1 and
    // the saved position is dropped.
    if (m_savedCol >= m_colCount || m_savedRow >= m_rowCount)
        m_savedCol = m_savedRow = m_savedLeft = m_savedTop = -1;
    if (m_savedCol < 0 || m_savedRow < 0) {
        // Without a saved position, the first selectable cell in row-major order with the initial
        // id and index becomes current.
        if (m_initialId != 0) {
            bool found = false;
            for (int r = 0; r < m_rowCount && !found; ++r)
                for (int c = 0; c < m_colCount && !found; ++c) {
                    const cmcCellObj& cell = CellAt(c, r);
                    if (IsSelectable(c, r) && cell.id == m_initialId &&
                        cell.index == m_initialIndex) {
                        MoveTo(c, r);
                        found = true;
                    }
                }
        }
    } else if (IsSelectable(m_savedCol, m_savedRow)) {
        // The saved scroll is applied only when the content is at least as large as the client
        // area along that axis.
        if (m_grid->TotalWidth() >= m_grid->ClientWidth() && m_savedLeft >= 0)
            m_grid->SetLeftCol(m_savedLeft);
        if (m_grid->TotalHeight() >= m_grid->ClientHeight() && m_savedTop >= 0)
            m_grid->SetTopRow(m_savedTop);
        MoveQuiet(m_savedCol, m_savedRow);
    }
    // A current cell that is not selectable disables the whole grid.
    if (!IsSelectable(m_grid->Col(), m_grid->Row()))
        m_grid->setEnabled(false);
    m_building = false;
    ApplyWidthLimits();
    m_grid->InvalidateAll();
    UpdatePopupMenu(m_grid->Col(), m_grid->Row(), false);
}

// ---------------------------------------------------------------------------------------
// Small queries

void cuiSheet::LayoutNow()
{
    // A window not yet shown lays out its children only when asked.
    for (QWidget* w :
         {m_parent, static_cast<QWidget*>(m_panel), static_cast<QWidget*>(m_gridPanel)})
        if (w && w->layout())
            w->layout()->activate();
}

int cuiSheet::NeededWidth()
{
    // Layouts are activated first, so sizes hold even before the window is shown.
    LayoutNow();
    // The grid's client width is its width less its frame and a vertical scroll bar that
    // is on; measured so, it holds before the window is first shown.
    int client = m_grid->width() - 2 * m_grid->frameWidth();
    if (m_grid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        client -= m_grid->verticalScrollBar()->sizeHint().width();
    const int parentW = m_parent ? m_parent->width() : m_panel->width();
    // Example: parent 800 wide, grid 600 wide with a 1-pixel frame and no fixed bar gives a client
    // of 598; with 1000 of columns the answer is 1000 + 800 − 598 = 1202.
    return m_grid->TotalWidth() + parentW - client;
}

int cuiSheet::NeededHeight()
{
    LayoutNow();
    int client = m_grid->height() - 2 * m_grid->frameWidth();
    if (m_grid->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        client -= m_grid->horizontalScrollBar()->sizeHint().height();
    const int parentH = m_parent ? m_parent->height() : m_panel->height();
    return m_grid->TotalHeight() + parentH - client;
}

void cuiSheet::ScrollHome()
{
    // Home is the first scrollable row and column, right after the fixed ones.
    m_grid->SetTopRow(m_grid->FixedRows());
    m_grid->SetLeftCol(m_grid->FixedCols());
    m_grid->setFocus();
}

const cmcCellObj& cuiSheet::CellAt(int col, int row) const
{
    return CellIdAt(col, row).cell;
}

const clsSheetCellId& cuiSheet::CellIdAt(int col, int row) const
{
    // Cells are stored row by row with m_colCount per row; out-of-range access is fatal. With 5
    // columns, cell (2, 3) is entry 17.
    if (m_cells.empty() || col < 0 || row < 0 || col >= m_colCount || row >= m_rowCount)
        plat::FatalError("Illegal Cell selection");
    return m_cells[static_cast<size_t>(col) + static_cast<size_t>(row) * m_colCount];
}

clsSheetCellId& cuiSheet::CellIdAt(int col, int row)
{
    // The non-const form reuses the const one's bounds check.
    return const_cast<clsSheetCellId&>(std::as_const(*this).CellIdAt(col, row));
}

bool cuiSheet::IsSelectable(int col, int row) const
{
    // Bounds are checked here, so this query never reaches the fatal error in CellIdAt.
    if (col < 0 || row < 0 || col >= m_colCount || row >= m_rowCount || m_cells.empty())
        return false;
    return (CellAt(col, row).marks & cmcCellObj::kMarkSelectable) != 0;
}

bool cuiSheet::EditorVisible() const
{
    return m_editor && m_editor->isVisible();
}

std::string cuiSheet::CellCaption(int col, int row) const
{
    // Line breaks become spaces and only spaces are trimmed: "  a\nb " becomes "a b".
    const auto clean = [](std::string t) {
        for (char& c : t)
            if (c == '\n' || c == '\r')
                c = ' ';
        const size_t a = t.find_first_not_of(' ');
        const size_t b = t.find_last_not_of(' ');
        return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
    };
    // A settings row: the nearest label to the left.
    for (int c = col - 1; c >= 0; --c) {
        const cmcCellObj& cell = CellAt(c, row);
        if (cell.id != kNoId)
            continue;
        const std::string t = clean(cell.Text());
        if (!t.empty())
            return t;
    }
    // A table: the column's header.
    for (int r = std::min(row, m_grid ? m_grid->FixedRows() : 0) - 1; r >= 0; --r) {
        const std::string t = clean(CellAt(col, r).Text());
        if (!t.empty())
            return t;
    }
    return {};
}

// ---------------------------------------------------------------------------------------
// Text in and out of cells

bool cuiSheet::DrawCell(int col, int row, cmcCellCapsule& cap)
{
    // Returns false without calling the rules for out-of-range cells and label cells; otherwise
    // the rules fill cap in mode 0.
    if (col < 0 || row < 0 || col >= m_colCount || row >= m_rowCount)
        return false;
    cmcCellObj& cell = CellIdAt(col, row).cell;
    if (cell.id == kNoId)
        return false;
    cap.context = m_context.get();
    cap.cell = &cell;
    cap.sheet = this;  // the bank a bank sheet shows
    m_rules(m_rulesContext, &cap, 0);
    return true;
}

std::string cuiSheet::ShownText(int col, int row)
{
    cmcCellCapsule cap;
    return DrawCell(col, row, cap) ? cap.text : std::string();
}

std::string cuiSheet::MarkNote(int col, int row)
{
    cmcCellCapsule cap;
    if (!m_store || !DrawCell(col, row, cap))
        return {};
    const bool error = (cap.flags & cmcCellCapsule::kFlagError) != 0;
    if (!error && (cap.flags & cmcCellCapsule::kFlagWarning) == 0)
        return {};
    // A mark the rules give no reason for still says what it is and where to read more.
    if (!cap.markNote.empty())
        return cap.markNote;
    return m_store->HasKey(kMarkKey) ? m_store->GetLine(kMarkKey, error ? 1 : 0) : std::string();
}

void cuiSheet::TellMark(int col, int row)
{
    const std::string note = MarkNote(col, row);
    if (!note.empty() && g_EvMan)
        g_EvMan->SendText(ev::kStatusMessage, static_cast<intptr_t>(clWindowText),
                          static_cast<intptr_t>(clBtnFace), note);
}

// Feeds text to the rules as typed input in mode 1; the result is not used, and label or
// out-of-range cells are ignored.
void cuiSheet::TypeText(int col, int row, const std::string& text)
{
    if (!m_grid || col < 0 || row < 0 || col >= m_colCount || row >= m_rowCount ||
        CellIdAt(col, row).cell.id == kNoId)
        return;
    cmcCellCapsule cap;
    cmcRect rect;
    PrepareCapsule(cap, col, row, rect);
    cap.inputMode = cmcCellCapsule::kInputText;
    cap.key = 0;
    cap.inputText = text;
    m_rules(m_rulesContext, &cap, 1);
}

void cuiSheet::SelectedBlock(int* c0, int* r0, int* c1, int* r1) const
{
    const int col = m_grid ? m_grid->Col() : 0;
    const int row = m_grid ? m_grid->Row() : 0;
    // Without an active range, the block is the current cell. Example: anchor (3, 7) and current
    // (1, 4) give columns 1..3 and rows 4..7.
    const bool range = m_multiActive && m_anchorCol >= 0 && m_anchorRow >= 0;
    *c0 = range ? std::min(m_anchorCol, col) : col;
    *c1 = range ? std::max(m_anchorCol, col) : col;
    if (range && m_wholeRows && m_grid) {
        // Whole rows: every column after the row headers.
        *c0 = m_grid->FixedCols();
        *c1 = m_colCount - 1;
    }
    *r0 = range ? std::min(m_anchorRow, row) : row;
    *r1 = range ? std::max(m_anchorRow, row) : row;
}

// ---------------------------------------------------------------------------------------
// Events

void cuiSheet::OnEvent(void* context, const cmcEvent& event)
{
    static_cast<cuiSheet*>(context)->HandleEvent(event);
}

void cuiSheet::HandleEvent(const cmcEvent& event)
{
    // Events are ignored until the grid and its cells exist.
    if (!m_grid || m_cells.empty())
        return;
    // The reference cell starts as category 0, id 0, index -1; each redraw event puts arg2 into
    // the one field its selector compares.
    cmcCellObj ref;
    ref.category = 0;
    ref.id = 0;
    ref.index = -1;
    cmcCellCapsule cap;
    cap.cell = &ref;
    const auto v = static_cast<int32_t>(event.arg2);
    switch (event.id) {
        case ev::kRedrawAll:
            RepaintMatching(&cap, cmcCellCapsule::kRepaintAllValues);
            break;
        case ev::kRedrawCategory:
            ref.category = v;
            RepaintMatching(&cap, cmcCellCapsule::kRepaintCategory);
            break;
        case ev::kRedrawIdentifier:
            ref.id = v;
            RepaintMatching(&cap, cmcCellCapsule::kRepaintId);
            break;
        case ev::kRedrawIndex:
            ref.index = v;
            RepaintMatching(&cap, cmcCellCapsule::kRepaintIndex);
            break;
        case ev::kRedrawIndexUpTo:
            ref.index = v;
            RepaintMatching(&cap, cmcCellCapsule::kRepaintUpToIndex);
            break;
        case ev::kRedrawIndexFrom:
            ref.index = v;
            RepaintMatching(&cap, cmcCellCapsule::kRepaintFromIndex);
            break;
        case ev::kQueryPopupCell:
            // Only a query naming this sheet's menu in arg1 is answered.
            if (event.arg1 == reinterpret_cast<intptr_t>(m_menu) && m_menu && g_EvMan &&
                !m_cells.empty()) {
                // The answer carries the address of the current cell's capsule, which the
                // main menu's Edit items are judged against as the popup's items are.
                cmcRect rect;
                // The capsule lives in a member, so the address sent in the answer outlives this
                // handler.
                m_menuContext = cmcCellCapsule();
                PrepareCapsule(m_menuContext, m_grid->Col(), m_grid->Row(), rect);
                const cmcCellCapsule* cur = &m_menuContext;
                g_EvMan->AnswerBytes(&cur, sizeof cur);
            }
            break;
        case ev::kCommitEdits:
            // A commit request closes an open editor with true.
            if (EditorVisible())
                HideEditor(true);
            break;
        default:
            break;
    }
}

void cuiSheet::SendStatusClear()
{
    // An empty text clears the status line.
    if (g_EvMan)
        g_EvMan->SendText(ev::kStatusMessage, static_cast<intptr_t>(clWindowText),
                          static_cast<intptr_t>(clBtnFace), std::string());
}

// ---------------------------------------------------------------------------------------
// Actions

int32_t cuiSheet::RangeIndex(int row) const
{
    // A row's range index is that of its cell in the first column after the fixed ones (the last
    // column if all are fixed); rows out of range, such as an unset anchor of -1, give 0.
    const int col = std::min(m_grid->FixedCols(), m_colCount - 1);
    return row >= 0 && row < m_rowCount ? CellAt(col, row).index : 0;
}

void cuiSheet::PrepareCapsule(cmcCellCapsule& cap, int col, int row, cmcRect& rect)
{
    cap.Reset();
    // Reset clears the capsule before every field is filled again, which SendAction relies on for
    // each repeat.
    cap.bank = m_requestBank;
    cap.owner = m_grid;
    cap.grid = m_grid;
    cap.cell = &CellIdAt(col, row).cell;
    const QRect rc = m_grid->CellRect(col, row);
    m_cellRect = rc;
    // The grid rectangle becomes exclusive edges: QRect(10, 20, 64, 24) gives {10, 20, 74, 44}.
    // cap.rect points at the caller's rect, which must outlive the capsule's use.
    rect = {rc.left(), rc.top(), rc.left() + rc.width(), rc.top() + rc.height()};
    cap.rect = &rect;
    cap.images = m_images;
    cap.context = m_context.get();
    cap.sheet = this;
    // Both callbacks take no captures and reach the sheet only through their first argument.
    cap.repaint = [](cuiSheet* s, cmcCellCapsule* c, int sel) {
        if (s)
            s->RepaintMatching(c, sel);
    };
    cap.refreshEditor = [](cuiSheet* s, cmcCellCapsule* c, int flag) {
        // A refresh acts only with flag 0 and only for the current cell's capsule; the selection
        // is clamped to the text, so start 3 with length 10 on a 5-character text selects 3..5.
        if (!s || flag != 0 || !s->m_grid)
            return;
        if (c->cell != &s->CellIdAt(s->m_grid->Col(), s->m_grid->Row()).cell)
            return;
        s->OpenEditor(s->m_grid->Col(), s->m_grid->Row());
        if (s->m_editor) {
            s->m_editor->setPlainText(plat::ToQt(c->text));
            QTextCursor tc = s->m_editor->textCursor();
            tc.setPosition(std::clamp(c->selStart, 0, static_cast<int>(c->text.size())));
            tc.setPosition(
                std::clamp(c->selStart + c->selLength, 0, static_cast<int>(c->text.size())),
                QTextCursor::KeepAnchor);
            s->m_editor->setTextCursor(tc);
        }
    };
    const bool current = col == m_grid->Col() && row == m_grid->Row();
    // The current and printing bits are set afresh on each call.
    cap.flags = static_cast<uint8_t>((current ? cmcCellCapsule::kFlagCurrent : 0) |
                                     (m_printer ? cmcCellCapsule::kFlagPrinting : 0));
    if (m_multiActive) {
        cap.selectionFlags = cmcCellCapsule::kSelRange;
        const int32_t a = RangeIndex(m_anchorRow);
        const int32_t b = RangeIndex(m_grid->Row());
        // The range is sent in index order, whichever end the anchor is.
        cap.rangeFirst = std::min(a, b);
        cap.rangeLast = std::max(a, b);
    }
}

void cuiSheet::SendAction(int col, int row, int32_t key, int32_t command, const std::string* text)
{
    if (!m_grid || m_cells.empty() || col < 0 || row < 0 || col >= m_colCount || row >= m_rowCount)
        return;
    cmcCellCapsule cap;
    cmcRect rect;
    // Each repeat sleeps for wait, which shrinks by kRepeatWaitStep while positive, so held
    // repeats speed up and then run without pauses.
    int wait = kRepeatFirstWait;
    bool repetition = false;
    // However a rule answers, the repetitions end: each must move the cursor, and no
    // sheet can need more of them than it has cells.
    int budget = m_colCount * m_rowCount + 1;
    for (;;) {
        PrepareCapsule(cap, col, row, rect);
        cap.key = key;
        cap.command = command;
        if (!repetition)
            cap.typeAhead = m_sendTypeAhead;
        // The adjustment values step by 5 with Shift held.
        if (m_shiftDown && key != 0)
            cap.flags |= cmcCellCapsule::kFlagShift;
        if (text) {
            cap.inputMode = cmcCellCapsule::kInputText;
            cap.key = 0;
            cap.inputText = *text;
        }
        // In popup mode, Enter or double-click passes the choice through the context's rules, with
        // this capsule as its context, and hides the popup's window; popup mode never reaches the
        // normal rules call.
        if (m_popupMode) {
            if (key == cmcCellCapsule::kKeyEnter || key == cmcCellCapsule::kKeyDoubleClick) {
                if (m_context) {
                    cmcCellCapsule choice(*m_context);
                    choice.context = &cap;
                    choice.inputMode = cmcCellCapsule::kInputChoice;
                    cap.key = 0;
                    m_rules(m_rulesContext, &choice, 1);
                }
                if (m_parent && m_parent->window())
                    m_parent->window()->hide();
            }
            return;
        }
        // The position before the rules call tells whether a repeat moved the cursor.
        const int beforeCol = m_grid->Col();
        const int beforeRow = m_grid->Row();
        const int result = m_rules(m_rulesContext, &cap, 1);
        // Only typed text keeps a note; the first %s becomes the cell's caption when the rule asks
        // for it.
        if (text) {
            m_ruleNote = cap.note;
            if (cap.noteNamesCell)
                if (const size_t at = m_ruleNote.find("%s"); at != std::string::npos)
                    m_ruleNote.replace(at, 2, CellCaption(col, row));
        }
        // If the rules leave m_grid null, nothing more is done.
        if (!m_grid)
            return;
        // A jump moves to the cell with that identity and continues from there.
        if (cap.jump) {
            MoveToIdentity(cap.jumpCategory, cap.jumpId, cap.jumpIndex);
            col = m_grid->Col();
            row = m_grid->Row();
        }
        if (result == cmcCellCapsule::kResultPopup)
            ClearMultiSelection();
        else if (result == cmcCellCapsule::kResultEditor) {
            OpenEditor(col, row);
            if (m_editor && EditorVisible()) {
                m_editor->setPlainText(plat::ToQt(cap.text));
                QTextCursor tc = m_editor->textCursor();
                const int len = static_cast<int>(cap.text.size());
                tc.setPosition(std::clamp(cap.selStart, 0, len));
                tc.setPosition(std::clamp(cap.selStart + cap.selLength, 0, len),
                               QTextCursor::KeepAnchor);
                m_editor->setTextCursor(tc);
            }
        }
        if (cap.repeatKey == 0)
            break;
        const bool moved = m_grid->Col() != beforeCol || m_grid->Row() != beforeRow;
        // The first step is never judged by movement; each repeat must move or the loop ends.
        if ((repetition && !moved) || --budget <= 0)
            break;
        repetition = true;
        if (wait > 0) {
            m_grid->RepaintNow();
            m_sleep(wait);
            wait -= kRepeatWaitStep;
        }
        key = cap.repeatKey;
        // Text belongs to the first step only; repeats send just the repeat key.
        text = nullptr;
        col = m_grid->Col();
        row = m_grid->Row();
    }
    // When the rules changed the range, it is rebuilt as every selectable cell with the current
    // cell's id and an index within the range.
    if (m_multiSelect != kMultiNone && (cap.selectionFlags & cmcCellCapsule::kSelRangeChanged)) {
        const int32_t first = cap.rangeFirst;
        const int32_t last = cap.rangeLast;
        ClearMultiSelection();
        const cmcCellObj& here = CellAt(col, row);
        // The anchor goes to the range end opposite the current cell: if the current index is
        // first, to last, else to first.
        const int32_t farEnd = here.index == first ? last : first;
        for (int r = 0; r < m_rowCount; ++r)
            for (int c = 0; c < m_colCount; ++c) {
                const cmcCellObj& cell = CellAt(c, r);
                if (!IsSelectable(c, r) || cell.id != here.id || cell.index < first ||
                    cell.index > last)
                    continue;
                SetSelected(c, r, true);
                if (cell.index == farEnd) {
                    m_anchorCol = c;
                    m_anchorRow = r;
                }
            }
        m_multiActive = true;
        UpdateLineHighlights();
    } else {
        // Any other outcome drops the multi-selection and selects the current cell alone.
        ClearMultiSelection();
        SelectionUpdate(m_grid->Col(), m_grid->Row());
    }
    if (g_EvMan)
        g_EvMan->Send(ev::kRefreshMenu);
}

void cuiSheet::MenuCommand(const cmcCellObj& item)
{
    // A menu item runs as its id as a command, with no key, on the current cell.
    SendAction(m_grid->Col(), m_grid->Row(), 0, item.id);
}
