/*
 * Adds menu and keyboard commands to an indUndo history over the bytes of the working cmcEeprom.
 * Install creates the Undo and Redo actions on the form. AttachMenu keeps them at the top of the
 * current Edit menu and refreshes their captions and enabled states each time the menu opens. Undo
 * and Redo hand the image's buffer to indUndo, and call afterChange when a step was applied. The
 * static helpers name a cell by the captions of its row and column, and Redescribe renames every
 * recorded step after a change of language.
 */
#include "shell/cuiEditHistory.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include "cells/cmcCellObj.h"
#include "cells/cmcSheetEntry.h"
#include "common/cmcEeprom.h"
#include "model/indUndoSource.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "platform/TextUtil.h"
#include "platform/qt/QtServices.h"
#include "sheets/cuiSheet.h"

// The image is held by reference, so it must outlive the history.
cuiEditHistory::cuiEditHistory(cmcEeprom& work, std::function<void()> afterChange)
    : m_work(work), m_afterChange(std::move(afterChange))
{
}

cuiEditHistory::~cuiEditHistory() = default;

void cuiEditHistory::Install(QWidget* form, QMenu* editMenu)
{
    m_form = form;
    // Until Install has run, Update and PlaceEntries return early because there are no actions.
    // The form owns the actions.
    m_undoAction = new QAction(form);
    m_undoAction->setShortcut(QKeySequence::Undo);
    // With WindowShortcut context the keys work anywhere in the form's window.
    m_undoAction->setShortcutContext(Qt::WindowShortcut);
    m_redoAction = new QAction(form);
    m_redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    m_redoAction->setShortcutContext(Qt::WindowShortcut);
    m_separator = new QAction(form);
    m_separator->setSeparator(true);
    form->addAction(m_undoAction);
    form->addAction(m_redoAction);
    QObject::connect(m_undoAction, &QAction::triggered, form, [this]() { Undo(); });
    QObject::connect(m_redoAction, &QAction::triggered, form, [this]() { Redo(); });
    AttachMenu(editMenu);
}

void cuiEditHistory::AttachMenu(QMenu* editMenu)
{
    // For the same menu no second connection is made; the entries are only put in place again.
    if (m_menu == editMenu && editMenu != nullptr) {
        PlaceEntries();
        return;
    }
    m_menu = editMenu;
    if (m_menu != nullptr && m_form != nullptr)
        QObject::connect(m_menu, &QMenu::aboutToShow, m_form, [this]() { PlaceEntries(); });
    PlaceEntries();
}

void cuiEditHistory::PlaceEntries()
{
    // The captions and states are refreshed even when there is no menu to place the entries in.
    Update();
    if (m_menu == nullptr || m_undoAction == nullptr)
        return;
    m_menu->removeAction(m_undoAction);
    m_menu->removeAction(m_redoAction);
    m_menu->removeAction(m_separator);
    // Undo, Redo and a separator go in front of the first entry; an empty menu gets no separator.
    QAction* first = m_menu->actions().isEmpty() ? nullptr : m_menu->actions().first();
    m_menu->insertAction(first, m_undoAction);
    m_menu->insertAction(first, m_redoAction);
    if (first != nullptr)
        m_menu->insertAction(first, m_separator);
}

// Line 0 of the entry is the bare caption, line 1 the format that names the step.
std::string EntryText(const char* key, const std::string& step)
{
    // Without an overlay the bare description of the step is the caption.
    if (g_GTex == nullptr)
        return step;
    if (step.empty())
        return g_GTex->GetLine(key, 0);
    // Ampersands are doubled so that a '&' in the step's name shows as itself and is not taken as
    // a menu mnemonic.
    return OvlFormat(g_GTex->GetLine(key, 1), {txt::DoubleAmpersand(step)});
}

std::string cuiEditHistory::UndoText() const
{
    return EntryText("GI_AppInd_Undo", m_undo.UndoDescription());
}

std::string cuiEditHistory::RedoText() const
{
    return EntryText("GI_AppInd_Redo", m_undo.RedoDescription());
}

void cuiEditHistory::Update()
{
    if (m_undoAction == nullptr)
        return;
    m_undoAction->setText(plat::ToQt(UndoText()));
    m_undoAction->setEnabled(m_undo.CanUndo());
    m_redoAction->setText(plat::ToQt(RedoText()));
    m_redoAction->setEnabled(m_undo.CanRedo());
}

void cuiEditHistory::Clear()
{
    m_undo.Clear();
    Update();
}

bool cuiEditHistory::Undo()
{
    // indUndo writes the step straight into the image's buffer of m_work.size() bytes.
    const bool done = m_undo.Undo(m_work.Data(), m_work.size());
    Update();
    // The main window is told only when a step was actually applied.
    if (done && m_afterChange)
        m_afterChange();
    return done;
}

bool cuiEditHistory::Redo()
{
    const bool done = m_undo.Redo(m_work.Data(), m_work.size());
    Update();
    if (done && m_afterChange)
        m_afterChange();
    return done;
}

namespace {

// The column and row of the cell on the sheet; false when the sheet does not hold it.
bool Find(const cuiSheet* sheet, const cmcCellObj* cell, int* col, int* row)
{
    if (sheet == nullptr || cell == nullptr)
        return false;
    // Scans rows, then columns; the first cell with the same id, index and category wins.
    for (int r = 0; r < sheet->RowCount(); ++r)
        for (int c = 0; c < sheet->ColCount(); ++c) {
            const cmcCellObj& at = sheet->CellAt(c, r);
            if (at.id == cell->id && at.index == cell->index && at.category == cell->category) {
                *col = c;
                *row = r;
                return true;
            }
        }
    return false;
}

}  // namespace

std::string cuiEditHistory::Describe(const cuiSheet* sheet, const cmcCellObj* cell)
{
    int c = 0, r = 0;
    return Find(sheet, cell, &c, &r) ? DescribeAt(sheet, c, r) : std::string();
}

std::string cuiEditHistory::DescribeAt(const cuiSheet* sheet, int c, int r)
{
    // A place outside the sheet gives an empty name.
    if (sheet == nullptr || c < 0 || r < 0 || c >= sheet->ColCount() || r >= sheet->RowCount())
        return std::string();
    // The row caption is taken from column 0 and the column caption from row 0; a cell in column 0
    // or row 0 gets only the other caption. For example, the cell at (3, 2) gives the text of (0,
    // 2), a space, then the text of (3, 0).
    const std::string row = c > 0 ? SheetCaption(sheet->CellAt(0, r).Text()) : std::string();
    const std::string col = r > 0 ? SheetCaption(sheet->CellAt(c, 0).Text()) : std::string();
    return row.empty() ? col : col.empty() ? row : row + " " + col;
}

std::string cuiEditHistory::Source(const cuiSheet* sheet, const cmcCellObj* cell)
{
    int c = 0, r = 0;
    // A cell not on the sheet, or a sheet without a display name, gives no source, and that step
    // keeps its old name later.
    if (!Find(sheet, cell, &c, &r) || sheet->GetDisplayName().empty())
        return std::string();
    return indUndoSource::Cell(sheet->GetDisplayName(), c, r);
}

void cuiEditHistory::Redescribe(
    const std::function<const cuiSheet*(const std::string& reference)>& sheetFor)
{
    m_undo.Redescribe([&sheetFor](const std::string& description, const std::string& source) {
        std::string key, reference;
        int line = 0, col = 0, row = 0;
        // A step recorded from an overlay line takes the line again when the key is in the new
        // overlay. A cell's step is named again from the rebuilt sheet. Anything else keeps its
        // old description.
        if (indUndoSource::IsLine(source, &key, &line) && g_GTex && g_GTex->HasKey(key))
            return g_GTex->GetLine(key, line);
        if (indUndoSource::IsCell(source, &reference, &col, &row))
            if (const std::string again = DescribeAt(sheetFor(reference), col, row); !again.empty())
                return again;
        return description;
    });
    // The entries' captions follow the new names.
    Update();
}
