/*
 * Implements the link's ICloneUi over the main window. The window and the progress window are held
 * through QPointer, so once either is destroyed it reads as null and the calls that need it do
 * nothing. At most one progress window exists at a time. Disabling the main window records its
 * focused widget, so that FocusMainWindow can hand the keyboard back.
 */
#include "shell/cuiCloneUi.h"

#include <QApplication>
#include <QWidget>

#include "overlay/cmcGTex.h"
#include "shell/cuiCloneProgress.h"

cuiCloneUi::~cuiCloneUi()
{
    // Any progress window still open is finished, so it does not outlive this object.
    CloseProgress();
}

void cuiCloneUi::EnableMainWindow(bool enabled)
{
    if (!m_main)
        return;
    if (!enabled) {
        // Disabling takes the keyboard away from the window's widgets: note who had it.
        QWidget* focus = QApplication::focusWidget();
        // Only a widget inside the main window is recorded; if the focus is elsewhere, the earlier
        // record stays.
        if (focus && m_main->isAncestorOf(focus))
            m_focus = focus;
    }
    m_main->setEnabled(enabled);
}

void cuiCloneUi::FocusMainWindow()
{
    if (!m_main)
        return;
    m_main->activateWindow();
    // The widget may have been hidden, disabled or moved out of the window since then, in which
    // case the window itself takes the focus.
    if (m_focus && m_focus->isVisible() && m_focus->isEnabled() && m_main->isAncestorOf(m_focus))
        m_focus->setFocus();
    else
        m_main->setFocus();
    // The record is cleared so that a later return of focus does not reuse it.
    m_focus = nullptr;
}

void cuiCloneUi::ShowProgress()
{
    if (m_progress)
        return;
    m_progress = new cuiCloneProgress(m_main);
    m_progress->show();
}

void cuiCloneUi::UpdateProgress(int32_t done, int32_t total)
{
    if (m_progress)
        m_progress->SetProgress(done, total);
}

void cuiCloneUi::ShowPhase(int phase)
{
    // Phases are numbered from 1, and phase n shows line n - 1 of GI_Clone_Phase; 0 and negative
    // phases are ignored.
    if (m_progress && g_GTex && phase > 0)
        m_progress->SetPhase(g_GTex->GetLine("GI_Clone_Phase", phase - 1));
}

void cuiCloneUi::CloseProgress()
{
    if (m_progress)
        m_progress->Finish();
    // The pointer is cleared at once even though deletion is deferred, so the next ShowProgress
    // creates a fresh window.
    m_progress = nullptr;
}
