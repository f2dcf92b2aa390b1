// The in-place editor of a cell and what it says about a typed text.

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>

#include "common/cmcEvMan.h"
#include "exchange/indCellTypist.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtServices.h"
#include "sheets/TypedNote.h"
#include "sheets/cuiColors.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"

// ---------------------------------------------------------------------------------------
// The in-place editor

void cuiSheet::OpenEditor(int col, int row)
{
    // The editor is built once, on first use, as a child of the grid panel, and then reused for
    // every cell; the event filter sends its keys and its loss of focus to eventFilter.
    if (!m_editor) {
        m_editor = new QPlainTextEdit(m_gridPanel);
        m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        m_editor->setFrameShape(QFrame::NoFrame);
        m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_editor->document()->setDocumentMargin(1);
        m_editor->hide();
        m_editor->installEventFilter(this);
        // The document's character count includes its closing paragraph separator, hence the + 1;
        // the signal blocker keeps setPlainText from calling this handler again.
        QObject::connect(m_editor, &QPlainTextEdit::textChanged, m_editor, [this] {
            // At most 1024 characters.
            if (m_editor->document()->characterCount() > kEditorMaxChars + 1) {
                QString t = m_editor->toPlainText().left(kEditorMaxChars);
                QSignalBlocker block(m_editor);
                m_editor->setPlainText(t);
                m_editor->moveCursor(QTextCursor::End);
            }
        });
    }
    ClearMultiSelection();
    MoveQuiet(col, row);
    QRect rc = m_grid->CellRect(col, row);
    // A cell with no usable area leaves the editor closed, and m_editorCol and m_editorRow keep
    // the cell they named before.
    if (rc.width() < 1 || rc.height() - 1 <= 0)
        return;
    rc.moveTopLeft(m_grid->viewport()->mapTo(m_gridPanel, rc.topLeft()));
    const cmcCellObj& cell = CellAt(col, row);
    const QFont& f = QtFont(CellFont(cell));
    m_editor->setFont(f);
    // One pixel of document margin above and below the line gives the + 2. For example, with a
    // 16-pixel font in a 30-pixel cell, th is 18: alignment 1 puts the top at rc.top() + 6,
    // alignment 2 at rc.bottom() - 18, and any other value at rc.top().
    const int th = QFontMetrics(f).height() + 2;
    if (th < rc.height()) {
        const int va = cell.VAlign();
        const int top = va == 1   ? rc.top() + (rc.height() - th) / 2
                        : va == 2 ? rc.bottom() - th
                                  : rc.top();
        rc = QRect(rc.left(), top, rc.width(), th);
    }
    m_editor->setGeometry(rc);
    // Clearing the stacks keeps Ctrl+Z inside the editor from bringing back text typed into the
    // cell edited before.
    m_editor->document()->clearUndoRedoStacks();
    m_editorCol = col;
    m_editorRow = row;
    m_editor->show();
    m_editor->raise();
    m_editor->setFocus();
}

// With refocus false the editor closes without committing and focus is not moved.
void cuiSheet::HideEditor(bool refocus)
{
    if (!EditorVisible())
        return;
    if (refocus) {
        if (m_commitOnLeave)
            CommitEditor();
        else
            m_editor->hide();
        if (m_grid)
            m_grid->setFocus();
    } else {
        m_editor->hide();
    }
}

void cuiSheet::CommitEditor()
{
    // Hiding the focused editor sends it a focus-out event, which reaches eventFilter and would
    // call CommitEditor again; m_committing stops that second commit.
    if (!EditorVisible() || m_committing)
        return;
    m_committing = true;
    std::string text;
    // Text that cannot be converted is committed as empty.
    if (!plat::FromQt(m_editor->toPlainText(), text))
        text.clear();
    m_editor->hide();
    if (m_grid)
        m_grid->setFocus();
    const int col = m_editorCol;
    const int row = m_editorRow;
    // The shown text is taken before the commit so that TellTyped can compare it with the result.
    const std::string before = ShownText(col, row);
    // A number typed with a decimal comma and no point is read with a point, in a cell
    // that holds a number; a text keeps its commas.
    text = indCellTypist::AsCellReads(CellAt(col, row).id, text, before);
    // Clearing the note first means any note TellTyped finds comes from this commit.
    m_ruleNote.clear();
    SendAction(col, row, cmcCellCapsule::kKeyEnter, 0, &text);
    if (m_grid)
        TellTyped(col, row, text, before);
    m_committing = false;
}

void cuiSheet::TellTyped(int col, int row, const std::string& text, const std::string& before)
{
    if (!g_EvMan || !m_store || col < 0 || row < 0 || col >= m_colCount || row >= m_rowCount)
        return;
    const std::string after = ShownText(col, row);
    // "<-" stands for the value to the left (a transmit value equal to the receive value).
    const std::string same = col > 0 ? ShownText(col - 1, row) : std::string();
    const typed::Outcome outcome = typed::Judge(text, before, after, same);
    // A value the cell took, with no note from the rules, puts nothing on the status bar.
    if (outcome == typed::Outcome::Taken && m_ruleNote.empty())
        return;
    // The rules' own word (a refusal that names the range) says more than a comparison.
    const std::string note =
        !m_ruleNote.empty()
            ? m_ruleNote
            : typed::Note(outcome, CellCaption(col, row), text, after == "<-" ? same : after,
                          m_store->GetText("GI_Sheet_Typed_Refused"),
                          m_store->GetText("GI_Sheet_Typed_RefusedEmpty"),
                          m_store->GetText("GI_Sheet_Typed_Cut"),
                          m_store->GetText("GI_Sheet_Typed_Changed"),
                          m_store->GetText("GI_Sheet_Typed_Stored"));
    // The note arrives after the moves that end this key or click, which clear the status
    // bar; the next key or click clears it in turn.
    QPointer<QObject> alive(m_grid);
    // The zero-length timer runs the message after the current event is finished, and the QPointer
    // drops it if the grid has been destroyed by then.
    QTimer::singleShot(0, m_grid, [alive, note] {
        if (alive && g_EvMan)
            g_EvMan->SendText(ev::kStatusMessage, static_cast<intptr_t>(clWindowText),
                              static_cast<intptr_t>(clBtnFace), note);
    });
}

bool cuiSheet::eventFilter(QObject* watched, QEvent* event)
{
    // The tooltip event is always consumed here, so the viewport never shows a tooltip of its own;
    // a cell without a note hides any tooltip already shown.
    if (m_grid && watched == m_grid->viewport() && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        int c = 0, r = 0;
        const std::string note =
            m_grid->CellAt(help->pos(), &c, &r) ? MarkNote(c, r) : std::string();
        if (note.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), plat::ToQt(note), m_grid->viewport(),
                               m_grid->CellRect(c, r));
        return true;
    }
    if (watched == m_editor) {
        // Losing focus to an open popup, such as a menu, does not commit, so the edit is still
        // open when the popup closes.
        if (event->type() == QEvent::FocusOut && EditorVisible() && m_commitOnLeave &&
            !QApplication::activePopupWidget())
            CommitEditor();
        else if (event->type() == QEvent::KeyPress)
            return EditorKey(static_cast<QKeyEvent*>(event));
    }
    return QObject::eventFilter(watched, event);
}

bool cuiSheet::EditorKey(QKeyEvent* e)
{
    // A key that reaches the editor while it is hidden is handled as a key of the grid.
    if (!EditorVisible())
        return GridKeyDown(e);
    SendStatusClear();
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            HideEditor(true);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            HideEditor(true);
            Navigate(0, e->key() == Qt::Key_Up ? -1 : 1);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            HideEditor(true);
            return GridKeyDown(e);
        case Qt::Key_Escape:
            // Commit on leave is switched off only while the editor closes, so Escape drops the
            // typed text, and later focus changes still commit.
            m_commitOnLeave = false;
            HideEditor(true);
            m_commitOnLeave = true;
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            HideEditor(true);
            return GridKeyDown(e);
        default:
            break;
    }
    // Only characters of the overlay's code page can be typed, and at most 1024 bytes.
    if (!e->text().isEmpty() && e->text().at(0).isPrint()) {
        std::string bytes;
        std::string current;
        if (!plat::FromQt(e->text(), bytes))
            return true;
        if (plat::FromQt(m_editor->toPlainText(), current) &&
            current.size() + bytes.size() > static_cast<size_t>(kEditorMaxChars) &&
            !m_editor->textCursor().hasSelection())
            return true;
    }
    // Returning false lets the QPlainTextEdit handle the key itself.
    return false;
}
