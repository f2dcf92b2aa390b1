// The sheet's interaction: the grid's handlers, moving and selecting, keyboard and mouse,
// and the popup menu.

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "cells/ChoiceCodec.h"
#include "cells/cmcCellIds.h"
#include "common/cmcEvMan.h"
#include "platform/qt/QtServices.h"
#include "rules/indRulesHost.h"
#include "sheets/cuiColors.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"
#include "sheets/cuiSheetMenu.h"

// ---------------------------------------------------------------------------------------
// Grid handlers

void cuiSheet::AttachHandlers()
{
    // SelectCell may refuse the target through allow; while m_inColChange is set it leaves the
    // grid's choice alone and does nothing else.
    m_grid->onSelectCell = [this](cuiGrid*, int c, int r, bool* allow) { SelectCell(c, r, allow); };
    // Painting is skipped while the grid has no canvas to draw on.
    m_grid->onDrawCell = [this](cuiGrid* g, int c, int r, const QRect& rc) {
        if (g->Canvas())
            DrawCell(*g->Canvas(), c, r, rc);
    };
    m_grid->onColWidthsChanged = [this](cuiGrid*) { ApplyWidthLimits(); };
    // dirs is a bit set: holding left and right together gives dx = 0. Navigate moves on one axis
    // per call, so a diagonal timed scroll is two calls, horizontal first.
    m_grid->onTimedScroll = [this](int dirs) {
        const int dx =
            ((dirs & cuiGrid::kScrollRight) ? 1 : 0) - ((dirs & cuiGrid::kScrollLeft) ? 1 : 0);
        const int dy =
            ((dirs & cuiGrid::kScrollDown) ? 1 : 0) - ((dirs & cuiGrid::kScrollUp) ? 1 : 0);
        if (dx != 0)
            Navigate(dx, 0);
        if (dy != 0)
            Navigate(0, dy);
    };
    m_grid->onFocusGained = [this] {
        // Tabbing in from the tree lands on the first cell of the row that takes typing,
        // not on a cell before it (a channel's number or attributes).
        const Qt::FocusReason why = m_grid->LastFocusReason();
        // The jump only happens when the cursor sits left of the typing column in the current row
        // and that target can be selected; otherwise the grid's own placement stands.
        if ((why == Qt::TabFocusReason || why == Qt::BacktabFocusReason) && m_typingCol > 0 &&
            m_typingCol < m_colCount && m_grid->Col() < m_typingCol &&
            IsSelectable(m_typingCol, m_grid->Row()))
            MoveTo(m_typingCol, m_grid->Row());
        // Forced, because an unforced update is dropped when the cell is unchanged, and the edit
        // menu was cleared when focus left.
        UpdatePopupMenu(m_grid->Col(), m_grid->Row(), true);
        // Selected cells change between the active highlight and the inactive colour with focus,
        // so they are redrawn.
        RepaintSelected();
    };
    m_grid->onFocusLost = [this] {
        // A popup menu of our own takes the focus for a moment; it keeps its items.
        if (QApplication::activePopupWidget())
            return;
        // Dropping the builder, the last cell and the last name together makes the next
        // UpdatePopupMenu rebuild from scratch.
        m_menuBuilder.reset();
        m_lastFocusedCell = nullptr;
        m_lastMenuName.clear();
        if (g_EvMan) {
            g_EvMan->Send(ev::kClearSubMenu, 0, CL_Menu_Edit_Top);
            g_EvMan->Send(ev::kRefreshMenu);
        }
        RepaintSelected();
    };
    // The key handlers' return values tell the grid whether the event was consumed.
    m_grid->onKeyDown = [this](QKeyEvent* e) { return GridKeyDown(e); };
    // m_autoPopup is cleared by every mouse press and release and set again on any key release.
    m_grid->onKeyUp = [this](QKeyEvent*) { m_autoPopup = true; };
    m_grid->onMouseDown = [this](QMouseEvent* e) { return MouseDown(e); };
    m_grid->onMouseUp = [this](QMouseEvent* e) { return MouseUp(e); };
    m_grid->onMouseMove = [this](QMouseEvent* e) { return MouseMove(e); };
    m_grid->onDoubleClick = [this](QMouseEvent* e) { return DoubleClick(e); };
    // Only keyboard-triggered context menus are handled here, at the current cell's centre;
    // right-button presses open the menu in MouseDown.
    m_grid->onContextMenu = [this](QContextMenuEvent* e) {
        if (e->reason() != QContextMenuEvent::Mouse)
            PopupMenuAt(m_grid->CellRect(m_grid->Col(), m_grid->Row()).center());
    };
    // Mouse tracking delivers move events with no button held, which MouseMove needs so that
    // hovering in a popup list moves the cursor.
    if (m_popupMode)
        m_grid->viewport()->setMouseTracking(true);
    // The tooltip of a marked cell says why it is marked.
    m_grid->viewport()->installEventFilter(this);
}

// ---------------------------------------------------------------------------------------
// Moving and selecting

void cuiSheet::MoveTo(int col, int row)
{
    // Returning early keeps a move to the same cell from resetting the anchor or the selection.
    if (col == m_grid->Col() && row == m_grid->Row())
        return;
    // The selection is updated before the cursor moves, because SelectionUpdate reads the old cell
    // from the grid.
    SelectionUpdate(col, row);
    // The flag makes SelectCell skip its work for the column change, which SelectionUpdate has
    // already handled; the row change that follows goes through SelectCell as usual.
    m_inColChange = true;
    m_grid->SetCol(col);
    m_inColChange = false;
    m_grid->SetRow(row);
    // Unforced, so the menu is only rebuilt when the grid has focus and the cell object differs.
    UpdatePopupMenu(col, row, false);
}

// Moves the current cell through the grid's MoveCurrent in one call instead of SetCol and SetRow.
// It is used for hover moves in popup mode and for jumps to a cell identity.
void cuiSheet::MoveQuiet(int col, int row)
{
    if (col == m_grid->Col() && row == m_grid->Row())
        return;
    SelectionUpdate(col, row);
    m_grid->MoveCurrent(col, row, false);
    UpdatePopupMenu(col, row, false);
}

// Looks for a selectable cell whose category, id and index all match; if none is found the cursor
// stays where it is.
void cuiSheet::MoveToIdentity(int32_t category, int32_t id, int32_t index)
{
    int fc = -1;
    int fr = -1;
    for (int r = 0; r < m_rowCount; ++r)
        for (int c = 0; c < m_colCount; ++c) {
            const cmcCellObj& cell = CellAt(c, r);
            if (IsSelectable(c, r) && cell.category == category && cell.id == id &&
                cell.index == index) {
                fc = c;
                fr = r;
                // This break ends only the column loop; the row loop goes on, and a match in a
                // later row overwrites fc and fr.
                break;
            }
        }
    if (fc >= 0)
        MoveQuiet(fc, fr);
}

void cuiSheet::SelectCell(int col, int row, bool* allow)
{
    SendStatusClear();
    if (!m_inColChange) {
        *allow = IsSelectable(col, row) && (!m_multiActive || CellIdAt(col, row).rowSelectable);
        if (col != m_grid->Col() || row != m_grid->Row()) {
            if (g_EvMan) {
                const cmcCellObj& cell = CellAt(col, row);
                // The notice carries the target cell's identity as three int32 values, 12 bytes,
                // and is posted only when the cell really changes.
                const int32_t bytes[3] = {cell.category, cell.id, cell.index};
                g_EvMan->PostBytes(ev::kSheetNotice, bytes, sizeof bytes);
            }
        }
        if (row != m_grid->Row() && *allow && !m_popupMode) {
            // Both the old and the new row are invalidated because DrawCell paints the select-line
            // colour on every cell of the current row.
            m_grid->InvalidateRow(m_grid->Row(), m_grid->FixedCols());
            m_grid->InvalidateRow(row, m_grid->FixedCols());
        }
        if (*allow) {
            UpdatePopupMenu(col, row, false);
            SelectionUpdate(col, row);
            // A marked cell says why it is marked as the cursor lands on it.
            if (!m_popupMode)
                TellMark(col, row);
        }
    }
    // Runs whether or not the move was allowed and also during m_inColChange, so any open editor
    // closes on every selection attempt.
    HideEditor(true);
}

void cuiSheet::SetSelected(int col, int row, bool on)
{
    // Cells that cannot be selected never carry the flag, so range loops can pass over them
    // without special cases.
    if (!IsSelectable(col, row))
        return;
    clsSheetCellId& id = CellIdAt(col, row);
    // Unchanged cells are not invalidated, which keeps large range updates from repainting the
    // whole grid.
    if (id.selected == on)
        return;
    id.selected = on;
    m_grid->InvalidateCell(col, row);
}

void cuiSheet::SelectionUpdate(int col, int row)
{
    // The grid still reports the old position here; callers run this before moving.
    const int oc = m_grid->Col();
    const int orow = m_grid->Row();
    // Shift counts only as the key being handled reports it. The application's last-seen
    // modifier state would outlive that key: a later move made by the program (opening a
    // cell, a paste) would extend a range, and Shift+Tab, which moves without extending,
    // would extend after all.
    m_wholeRows = false;
    // While a row command works on channel after channel, no range grows from its moves.
    const bool busy = m_links.host != nullptr && m_links.host->BulkOperation();
    if (busy)
        m_mouseDrag = false;
    // Shift counts only if the handled key or mouse press set m_shiftDown, and a drag counts only
    // while the left button is held.
    const bool extending = (m_shiftDown || m_mouseDrag) && !busy;
    const bool differs = col != oc || row != orow;
    // A range needs both the old and the new cell to be rowSelectable. Outside an active
    // multi-selection it also needs a multi-select mode and a real move.
    const bool rangeable = ((m_multiSelect != kMultiNone && differs) || m_multiActive) &&
                           CellIdAt(oc, orow).rowSelectable && CellIdAt(col, row).rowSelectable;
    // The anchor moves to the new cell unless this move extends a range that already has an
    // anchor.
    if (!(rangeable && extending && m_anchorCol >= 0)) {
        m_anchorCol = col;
        m_anchorRow = row;
    }
    if (extending && rangeable) {
        // The scan covers the union of the old range (anchor to old cell) and the new one (anchor
        // to new cell), so shrinking clears cells. Example: anchor (2,3), old (4,5), new (3,4)
        // scans columns 2..4 and rows 3..5, keeps columns 2..3 and rows 3..4, and clears column 4
        // and row 5.
        const int c0 = std::min({m_anchorCol, oc, col});
        const int c1 = std::max({m_anchorCol, oc, col});
        const int r0 = std::min({m_anchorRow, orow, row});
        const int r1 = std::max({m_anchorRow, orow, row});
        const int sc0 = std::min(m_anchorCol, col);
        const int sc1 = std::max(m_anchorCol, col);
        const int sr0 = std::min(m_anchorRow, row);
        const int sr1 = std::max(m_anchorRow, row);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                SetSelected(c, r, c >= sc0 && c <= sc1 && r >= sr0 && r <= sr1);
        m_multiActive = true;
    } else if (m_multiActive) {
        ClearMultiSelection();
    } else {
        // Single selection: only the old cell loses its mark and its row highlight.
        SetSelected(oc, orow, false);
        clsSheetCellId& o = CellIdAt(oc, orow);
        if (o.lineHighlighted) {
            o.lineHighlighted = false;
            m_grid->InvalidateCell(oc, orow);
        }
    }
    // The target is always marked, so the current cell counts as selected even when no range
    // exists.
    SetSelected(col, row, true);
    UpdateLineHighlights();
}

void cuiSheet::ClearMultiSelection()
{
    if (m_cells.empty())
        return;
    for (int r = 0; r < m_rowCount; ++r)
        for (int c = 0; c < m_colCount; ++c)
            SetSelected(c, r, false);
    m_multiActive = false;
    UpdateLineHighlights();
}

void cuiSheet::UpdateLineHighlights()
{
    // Row highlighting applies only to an active multi-selection in line mode. m_anyHighlight lets
    // the full scan be skipped when there is nothing to set and nothing left to clear.
    const bool lines = m_multiActive && m_multiSelect == kMultiLine;
    if (!lines && !m_anyHighlight)
        return;
    const int first = m_grid->FixedCols();
    bool any = false;
    for (int r = 0; r < m_rowCount; ++r) {
        bool has = false;
        // Any selected cell in the row, fixed columns included, highlights the row; only non-fixed
        // columns take the highlight.
        if (lines)
            for (int c = 0; c < m_colCount && !has; ++c)
                has = CellIdAt(c, r).selected;
        for (int c = first; c < m_colCount; ++c) {
            clsSheetCellId& id = CellIdAt(c, r);
            if (id.lineHighlighted != has) {
                id.lineHighlighted = has;
                m_grid->InvalidateCell(c, r);
            }
        }
        any = any || has;
    }
    m_anyHighlight = any;
}

// Steps by dx and dy until a selectable cell is found and writes it back. Returns false at the
// grid edge, or when wrapping brings it back to the start.
bool cuiSheet::StepFrom(int* col, int* row, int dx, int dy, bool wrap) const
{
    const int sc = *col;
    const int sr = *row;
    int c = sc;
    int r = sr;
    for (;;) {
        if (wrap) {
            // Each axis wraps on its own. Example: 5 columns, c = 4, dx = 1 gives (4+1+5)%5 = 0; c
            // = 0, dx = -1 gives 4. Rows do not advance when a column wraps.
            c = (c + dx + m_colCount) % m_colCount;
            r = (r + dy + m_rowCount) % m_rowCount;
            if (c == sc && r == sr)
                return false;
        } else {
            c += dx;
            r += dy;
            if (c < 0 || r < 0 || c >= m_colCount || r >= m_rowCount)
                return false;
        }
        // Cells that cannot be selected are skipped, not stopped at.
        if (IsSelectable(c, r)) {
            *col = c;
            *row = r;
            return true;
        }
    }
}

// Used when no selectable cell lies straight ahead. It scans later columns (or rows) in the
// direction of travel and takes the first one that has any selectable cell, preferring the cell
// nearest the remembered m_navRow or m_navCol.
bool cuiSheet::SideSearch(int* col, int* row, int dx, int dy) const
{
    if (dx != 0) {
        for (int c = *col + dx; c >= 0 && c < m_colCount; c += dx) {
            int best = -1;
            for (int r = 0; r < m_rowCount; ++r)
                if (IsSelectable(c, r) &&
                    (best < 0 || std::abs(r - m_navRow) < std::abs(best - m_navRow)))
                    best = r;
            if (best >= 0) {
                *col = c;
                *row = best;
                return true;
            }
        }
    } else {
        for (int r = *row + dy; r >= 0 && r < m_rowCount; r += dy) {
            int best = -1;
            for (int c = 0; c < m_colCount; ++c)
                if (IsSelectable(c, r) &&
                    (best < 0 || std::abs(c - m_navCol) < std::abs(best - m_navCol)))
                    best = c;
            if (best >= 0) {
                *col = best;
                *row = r;
                return true;
            }
        }
    }
    return false;
}

void cuiSheet::Navigate(int dx, int dy)
{
    if (m_cells.empty())
        return;
    // Wrapping is used only for single steps in a popup list that fits without scroll bars;
    // everywhere else the cursor stops at the edge.
    const bool wrap =
        m_popupMode && std::abs(dx) <= 1 && std::abs(dy) <= 1 && !m_grid->HasScrollBars();
    int e = m_grid->Col();
    int d = m_grid->Row();
    const int sx = dx > 0 ? 1 : dx < 0 ? -1 : 0;
    // Only one axis moves: when dx is non-zero, dy is ignored.
    const int sy = dx != 0 ? 0 : (dy > 0 ? 1 : dy < 0 ? -1 : 0);
    // A large delta is taken as that many single steps, so PageDown (dy = 10) passes over
    // non-selectable cells one step at a time and stops early at the edge.
    const int steps = dx != 0 ? std::abs(dx) : std::abs(dy);
    for (int i = 0; i < steps; ++i) {
        int c = e;
        int r = d;
        bool found = StepFrom(&c, &r, sx, sy, wrap);
        // The sideways search is not used in popup mode, so a list never jumps to another column
        // on its own.
        if (!found && !m_popupMode) {
            c = e;
            r = d;
            found = SideSearch(&c, &r, sx, sy);
        }
        if (!found)
            break;
        e = c;
        d = r;
        // The remembered position is what SideSearch measures distances from, so moving around a
        // gap returns to the original row or column where it can.
        m_navCol = e;
        m_navRow = d;
    }
    MoveTo(e, d);
    // Reaching the first selectable column or row scrolls back to the fixed area, so the leading
    // cells before it come into view.
    if (e <= m_firstSelCol)
        m_grid->SetLeftCol(m_grid->FixedCols());
    if (d <= m_firstSelRow)
        m_grid->SetTopRow(m_grid->FixedRows());
}

// Moves to the first selectable cell in the current row, or the last when last is set; a row with
// none leaves the cursor as it is.
void cuiSheet::MoveToFirstInRow(bool last)
{
    const int r = m_grid->Row();
    for (int i = 0; i < m_colCount; ++i) {
        const int c = last ? m_colCount - 1 - i : i;
        if (IsSelectable(c, r)) {
            MoveTo(c, r);
            m_navCol = c;
            if (!last)
                m_grid->SetLeftCol(m_grid->FixedCols());
            return;
        }
    }
}

// Searches rows from the top (or bottom), and within each row columns from the left (or right), so
// Ctrl+End lands on the bottom row's last selectable cell.
void cuiSheet::MoveToCorner(bool last)
{
    for (int j = 0; j < m_rowCount; ++j) {
        const int r = last ? m_rowCount - 1 - j : j;
        for (int i = 0; i < m_colCount; ++i) {
            const int c = last ? m_colCount - 1 - i : i;
            if (IsSelectable(c, r)) {
                MoveTo(c, r);
                m_navCol = c;
                m_navRow = r;
                if (!last) {
                    m_grid->SetLeftCol(m_grid->FixedCols());
                    m_grid->SetTopRow(m_grid->FixedRows());
                }
                return;
            }
        }
    }
}

// Maps a cell to the selectable cell it belongs to by walking left over non-selectable cells
// marked kMarkTogether. Example: col 3 selectable, cols 4 and 5 tails; col 5 resolves to 3.
// Returns false outside the grid or on a non-selectable cell that is not a tail.
bool cuiSheet::ResolveTail(int* col, int* row) const
{
    int c = *col;
    const int r = *row;
    if (c < 0 || r < 0 || c >= m_colCount || r >= m_rowCount)
        return false;
    while (c >= 0 && !IsSelectable(c, r) && (CellAt(c, r).marks & cmcCellObj::kMarkTogether))
        --c;
    if (c < 0 || !IsSelectable(c, r))
        return false;
    *col = c;
    return true;
}

// ---------------------------------------------------------------------------------------
// Keyboard and mouse

bool cuiSheet::GridKeyDown(QKeyEvent* e)
{
    HideEditor(true);
    SendStatusClear();
    // The keypad flag is dropped so that arrow and Home keys on the keypad compare equal to the
    // main keys.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    m_shiftDown = (mods & Qt::ShiftModifier) != 0;
    // The destructor clears m_shiftDown on every return path, so Shift never outlasts the key that
    // carried it.
    struct ShiftReset {
        bool& flag;
        ~ShiftReset() { flag = false; }
    } reset{m_shiftDown};
    const bool ctrl = (mods & Qt::ControlModifier) != 0;
    const int c0 = m_grid->Col();
    const int r0 = m_grid->Row();
    switch (e->key()) {
        case Qt::Key_PageUp:
            Navigate(0, -10);
            return true;
        case Qt::Key_PageDown:
            Navigate(0, 10);
            return true;
        case Qt::Key_Home:
            if (ctrl)
                MoveToCorner(false);
            else
                MoveToFirstInRow(false);
            return true;
        case Qt::Key_End:
            if (ctrl)
                MoveToCorner(true);
            else
                MoveToFirstInRow(true);
            return true;
        case Qt::Key_Left:
            Navigate(-1, 0);
            // If the cursor did not move, the cell is at its edge and gets an edge action instead.
            if (m_grid->Col() == c0 && m_grid->Row() == r0)
                SendAction(c0, r0, cmcCellCapsule::kKeyLeftEdge, 0);
            return true;
        case Qt::Key_Right:
            Navigate(1, 0);
            if (m_grid->Col() == c0 && m_grid->Row() == r0)
                SendAction(c0, r0, cmcCellCapsule::kKeyRightEdge, 0);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Exactly Ctrl+Up or Ctrl+Down is consumed without moving.
            if (mods != Qt::ControlModifier)
                Navigate(0, e->key() == Qt::Key_Up ? -1 : 1);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            // Along the row, then on to the next (previous) row, like a spreadsheet.
            const int dir = e->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier) ? -1 : 1;
            // Shift+Tab moves backwards but must not extend the selection.
            m_shiftDown = false;
            Navigate(dir, 0);
            if (m_grid->Col() == c0 && m_grid->Row() == r0) {
                // At the end of a row the cursor goes on to the first selectable cell of the next
                // row (or the last of the previous one), skipping rows that have none.
                for (int r = r0 + dir; r >= 0 && r < m_rowCount; r += dir) {
                    bool moved = false;
                    for (int i = 0; i < m_colCount; ++i) {
                        const int c = dir > 0 ? i : m_colCount - 1 - i;
                        if (IsSelectable(c, r)) {
                            MoveTo(c, r);
                            m_navCol = c;
                            m_navRow = r;
                            moved = true;
                            break;
                        }
                    }
                    if (moved)
                        break;
                }
            }
            return true;
        }
        case Qt::Key_Menu:
            PopupMenuAt(m_grid->CellRect(c0, r0).center());
            return true;
        default:
            break;
    }
    if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12) {
        if (e->key() == Qt::Key_F10 && (mods & Qt::ShiftModifier)) {
            PopupMenuAt(m_grid->CellRect(c0, r0).center());
            return true;
        }
        // Each function key is kKeyF1 plus 256 times its offset; F3 sends kKeyF1 + 512.
        SendAction(c0, r0, cmcCellCapsule::kKeyF1 + (e->key() - Qt::Key_F1) * 256, 0);
        return true;
    }
    // Ctrl and Alt combinations are left to the grid and the application.
    if (ctrl || (mods & Qt::AltModifier))
        return false;
    const QString t = e->text();
    if (t.size() == 1) {
        std::string bytes;
        // Only text that converts to a single byte goes on; wider characters fall through and
        // return false.
        if (plat::FromQt(t, bytes) && bytes.size() == 1) {
            const auto code = static_cast<unsigned char>(bytes[0]);
            if (code >= 1) {
                // A printable character in a list moves to the choice it begins (what is
                // typed on goes on narrowing, wherever the cursor went); Enter and the
                // other keys act as before.
                const bool inList = m_popupMode && code > ' ';
                const std::string& typed =
                    TypeAhead(inList ? -1 : c0, inList ? -1 : r0, static_cast<char>(code));
                if (inList) {
                    JumpByTyping(typed);
                    return true;
                }
                // The buffer is exposed only for the duration of SendAction.
                m_sendTypeAhead = typed;
                SendAction(c0, r0, code, 0);
                m_sendTypeAhead.clear();
                return true;
            }
        }
    }
    return false;
}

const std::string& cuiSheet::TypeAhead(int col, int row, char typed)
{
    // A pause this long starts the typing afresh, as list boxes have it.
    constexpr qint64 kTypeAheadPauseMs = 1000;
    // Typing continues the buffer only on the same cell, within 1000 ms of the last key. Example:
    // "a" then "b" 300 ms later gives "ab"; after a 1.2 s pause "b" starts anew.
    const bool goesOn = !m_typeAhead.empty() && m_typeAheadCol == col && m_typeAheadRow == row &&
                        m_typeAheadClock.isValid() &&
                        m_typeAheadClock.elapsed() < kTypeAheadPauseMs;
    // A space or control character also starts afresh, leaving the buffer holding just that
    // character.
    if (!goesOn || static_cast<unsigned char>(typed) <= ' ')
        m_typeAhead.clear();
    m_typeAhead += typed;
    m_typeAheadCol = col;
    m_typeAheadRow = row;
    m_typeAheadClock.start();
    return m_typeAhead;
}

void cuiSheet::JumpByTyping(const std::string& typed)
{
    // The choices in the list's order: column by column, top to bottom.
    std::vector<std::string> names;
    std::vector<std::pair<int, int>> cells;
    // Stays -1 when the current cell is not in the list.
    int current = -1;
    for (int c = 0; c < m_colCount; ++c)
        for (int r = 0; r < m_rowCount; ++r) {
            if (!IsSelectable(c, r))
                continue;
            if (c == m_grid->Col() && r == m_grid->Row())
                current = static_cast<int>(names.size());
            names.push_back(ShownText(c, r));
            cells.emplace_back(c, r);
        }
    const int pick = ChoiceCodec::PickByTyping(names, current, typed);
    // A negative pick leaves the cursor where it is.
    if (pick < 0)
        return;
    const auto [c, r] = cells[static_cast<size_t>(pick)];
    MoveTo(c, r);
    m_navCol = c;
    m_navRow = r;
}

bool cuiSheet::SelectWholeRows(int row, bool extend)
{
    const int fixed = m_grid->FixedCols();
    int first = -1;
    for (int c = fixed; c < m_colCount && first < 0; ++c)
        if (IsSelectable(c, row))
            first = c;
    // A row with no selectable data cell still consumes the click.
    if (first < 0)
        return true;
    // Shift+click keeps the existing anchor row; without an anchor the clicked row becomes its own
    // anchor.
    const int anchor = extend && m_anchorRow >= 0 ? m_anchorRow : row;
    m_shiftDown = false;
    // Both are cleared so MoveTo does not build a rectangular range of its own.
    m_mouseDrag = false;
    MoveTo(first, row);
    // This clears what MoveTo selected, so the set is exactly the rows between the anchor and the
    // click.
    ClearMultiSelection();
    for (int r = std::min(anchor, row); r <= std::max(anchor, row); ++r)
        for (int c = fixed; c < m_colCount; ++c)
            if (IsSelectable(c, r))
                SetSelected(c, r, true);
    m_anchorRow = anchor;
    // The anchor column is set to the first data column so that a later Shift move extends from
    // the row start.
    m_anchorCol = fixed;
    m_multiActive = true;
    m_wholeRows = true;
    UpdateLineHighlights();
    return true;
}

bool cuiSheet::MouseDown(QMouseEvent* e)
{
    m_autoPopup = false;
    // A click on a row's header in a sheet of rows selects the whole row; Shift+click
    // every row from the anchor's on.
    if (e->button() == Qt::LeftButton && m_multiSelect == kMultiLine && !m_popupMode) {
        int c = 0;
        int r = 0;
        if (m_grid->CellAt(e->position().toPoint(), &c, &r) && c < m_grid->FixedCols() &&
            r >= m_grid->FixedRows())
            return SelectWholeRows(r, (e->modifiers() & Qt::ShiftModifier) != 0);
    }
    if (e->button() != Qt::RightButton) {
        // The press itself moves the current cell as a plain click does, or extends the
        // range with Shift held on this press; moving with the button held extends it too.
        m_mouseDrag = false;
        m_shiftDown = (e->modifiers() & Qt::ShiftModifier) != 0;
        // Returning false lets the grid handle the press, and the grid then moves the cursor
        // through SelectCell.
        return false;
    }
    int c = 0;
    int r = 0;
    // A click on a tail counts as a click on its owning cell.
    const bool onCell = m_grid->CellAt(e->position().toPoint(), &c, &r) && ResolveTail(&c, &r);
    // A right-click inside the selection keeps it; anywhere else the menu acts on the cell
    // that was clicked.
    bool ok =
        m_multiActive && (!onCell || CellIdAt(c, r).selected || CellIdAt(c, r).lineHighlighted);
    if (!ok && onCell) {
        if (m_multiActive)
            ClearMultiSelection();
        MoveTo(c, r);
        // The menu opens only if SelectCell allowed the move.
        ok = c == m_grid->Col() && r == m_grid->Row();
    }
    if (ok)
        PopupMenuAt(e->position().toPoint());
    // Right presses are always consumed, even when no menu opens.
    return true;
}

bool cuiSheet::MouseUp(QMouseEvent* e)
{
    m_autoPopup = false;
    m_mouseDrag = false;
    m_shiftDown = false;
    // In popup mode, releasing the left button picks the item, just as a double-click does.
    if (m_popupMode && e->button() == Qt::LeftButton)
        return DoubleClick(e);
    return false;
}

bool cuiSheet::MouseMove(QMouseEvent* e)
{
    if (e->buttons() & Qt::LeftButton)
        m_mouseDrag = true;
    if (!m_popupMode)
        return false;
    const QPoint pos = e->position().toPoint();
    // m_lastMouse starts at (-1,-1), so the first move event only records a position. A hover
    // moves the cursor only when the pointer really moves and no editor is open.
    if (m_lastMouse != QPoint(-1, -1) && pos != m_lastMouse && !EditorVisible()) {
        int c = 0;
        int r = 0;
        if (m_grid->CellAt(pos, &c, &r) && ResolveTail(&c, &r))
            MoveQuiet(c, r);
    }
    m_lastMouse = pos;
    return false;
}

bool cuiSheet::DoubleClick(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    int c = 0;
    int r = 0;
    const bool onCell = m_grid->CellAt(pos, &c, &r);
    if (m_colSizingStyle) {
        // Handles double-clicks on a header cell in the column-sizing style.
        if (onCell && c >= m_grid->FixedCols() && r < m_grid->FixedRows()) {
            const QRect rc = m_grid->CellRect(c, r);
            // Within 4 px of the header cell's left edge, the nearest visible column to the left
            // is fitted, passing over hidden (zero-width) columns.
            if (pos.x() - rc.left() <= 4) {
                for (int k = c - 1; k >= m_grid->FixedCols(); --k)
                    if (m_grid->ColWidth(k) > 0) {
                        AutoFitColumn(k);
                        return true;
                    }
            } else if (rc.left() + rc.width() - pos.x() <= 4) {
                AutoFitColumn(c);
                return true;
            }
        } else if (!onCell && m_grid->FixedRows() > 0) {
            // Past the last cell, only the rightmost visible column is tested: the loop stops
            // after the first column with width.
            for (int k = m_colCount - 1; k >= m_grid->FixedCols(); --k) {
                if (m_grid->ColWidth(k) <= 0)
                    continue;
                const QRect rc = m_grid->CellRect(k, m_grid->FixedRows() - 1);
                if (!rc.isEmpty() && std::abs(pos.x() - (rc.left() + rc.width())) <= 4) {
                    AutoFitColumn(k);
                    return true;
                }
                break;
            }
        }
    }
    // The double-click action goes only to the current cell, after resolving tails; the event is
    // consumed either way.
    if (onCell && ResolveTail(&c, &r) && c == m_grid->Col() && r == m_grid->Row())
        SendAction(c, r, cmcCellCapsule::kKeyDoubleClick, 0);
    return true;
}

// ---------------------------------------------------------------------------------------
// The popup menu

void cuiSheet::UpdatePopupMenu(int col, int row, bool force)
{
    // Nothing is built for a printer sheet, or before the grid, the cells and the menu exist.
    if (m_printer || !m_grid || m_cells.empty() || !m_menu)
        return;
    if (!force && !m_grid->hasFocus())
        return;
    const cmcCellObj* cell = &CellAt(col, row);
    // Comparing the cell object's address makes repeated updates for the same cell cheap.
    if (cell == m_lastFocusedCell && !force)
        return;
    m_lastFocusedCell = cell;
    const std::optional<std::string> name = cell->PopupMenuName();
    // A cell without a menu, or with the same menu as before, keeps the current one and only
    // refreshes it.
    if (!force && (!name || *name == m_lastMenuName)) {
        if (g_EvMan)
            g_EvMan->Send(ev::kRefreshMenu);
        return;
    }
    // A forced update on a cell without a menu stores an empty name.
    m_lastMenuName = name.value_or(std::string());
    m_menuBuilder.reset();
    if (g_EvMan)
        g_EvMan->Send(ev::kClearSubMenu, 0, CL_Menu_Edit_Top);
    if (name) {
        m_menuBuilder = std::make_unique<cuiSheetMenu>(
            m_menu, m_store, *name, [this](const cmcCellObj& item) { MenuCommand(item); });
        m_menuBuilder->Build();
        if (g_EvMan)
            g_EvMan->SendText(ev::kAppendSubMenu, reinterpret_cast<intptr_t>(m_menuBuilder.get()),
                              CL_Menu_Edit_Top, *name);
    }
    if (g_EvMan)
        g_EvMan->Send(ev::kRefreshMenu);
}

void cuiSheet::PopupMenuAt(const QPoint& viewportPos)
{
    if (!m_grid || m_cells.empty() || !m_menu)
        return;
    const int c = m_grid->Col();
    const int r = m_grid->Row();
    const cmcCellObj& cell = CellAt(c, r);
    const std::optional<std::string> name = cell.PopupMenuName();
    if (!name)
        return;
    // The builder is rebuilt when it is missing, was built for another menu name, or was built for
    // another cell.
    if (!m_menuBuilder || m_menuBuilder->Name() != *name || m_lastFocusedCell != &cell)
        UpdatePopupMenu(c, r, true);
    if (!m_menuBuilder)
        return;
    cmcCellCapsule cap;
    cmcRect rect;
    PrepareCapsule(cap, c, r, rect);
    // The capsule gives the rules the current cell so they can set up the items before the menu
    // shows.
    m_menuBuilder->Refresh(m_rules, m_rulesContext, &cap);
    // The position is relative to the viewport, so it is mapped to screen coordinates for popup.
    m_menu->popup(m_grid->viewport()->mapToGlobal(viewportPos));
}
