/*
 * Runs the adjustment mode of the main window's document. It creates an indAdjust on first use,
 * over the document's clone manager, work and saved images, and wires callbacks back to the main
 * window. Read asks for the password and a confirmation. It then enters at once for a factory
 * document; otherwise it requests adjustment and starts a radio read, and AfterCloneRead enters
 * once the read ends while the request still stands. The document's adjust flag marks the mode as
 * active: Enter sets it, Leave clears it, and Active returns the state only while it is set.
 * ToggleWindow opens the iuiWinAd window or posts a request to close it.
 */
#include "shell/indAdjustMode.h"

#include "common/EventIds.h"
#include "common/cmcEvMan.h"
#include "common/indEnviron.h"
#include "link/indCloneMan.h"
#include "maker/iuiWinAd.h"
#include "model/indDocument.h"
#include "overlay/OverlayBox.h"
#include "overlay/cmcGTex.h"
#include "rules/indAdjust.h"
#include "shell/TForm1.h"
#include "shell/cuiMain.h"

indAdjustMode::indAdjustMode(cuiMain& main) : m_main(main) {}

indAdjustMode::~indAdjustMode()
{
    Close();
}

void indAdjustMode::Close()
{
    // m_window is a QPointer, so deleting its data does nothing if the window is already gone. The
    // window is deleted before the state it was handed as host.adjust.
    delete m_window.data();
    m_adjust.reset();
}

indAdjust& indAdjustMode::State()
{
    if (!m_adjust) {
        indDocument& doc = m_main.Doc();
        // Built on first use. Forget and Close drop it, so the next call builds it again from the
        // current document.
        m_adjust = std::make_unique<indAdjust>(m_main.Doc().CloneMan(), doc.Work(), doc.Saved());
        // With no form, the main window counts as enabled.
        m_adjust->mainEnabled = [this] { return !m_main.Form() || m_main.Form()->isEnabled(); };
        m_adjust->modelType = [this] { return m_main.Doc().ModelType(); };
        m_adjust->linkSettings = [this] {
            if (g_Environ)
                m_main.Doc().CloneMan().SetPort(g_Environ->comPort);
        };
    }
    return *m_adjust;
}

indAdjust* indAdjustMode::Active()
{
    return m_main.Doc().adjust ? &State() : nullptr;
}

void indAdjustMode::Forget()
{
    m_adjust.reset();
}

void indAdjustMode::Read()
{
    // Busy is checked again after the confirmation, because the link may have become busy while
    // the box was open.
    if (m_main.Doc().CloneMan().IsBusy() || !m_main.AdjustPasswordDialog())
        return;
    if (!ConfirmBox(BoxAbout::Maker, "GI_Mess_Adjust_Caution") || m_main.Doc().CloneMan().IsBusy())
        return;
    if (m_main.Doc().factory) {
        Request();
        Enter();
        return;
    }
    // The radio's image replaces the document: unsaved work is offered for saving first.
    if (m_main.ConfirmDiscard(false) == cuiMain::kCancel)
        return;
    Request();
    // The adjustment read asks for this model by its code; the checks still take a radio
    // that answers with the second model code, and note it.
    if (!m_main.StartRadioRead(indDocument::kModelCode))
        State().SetState(indAdjust::kStateIdle);
}

void indAdjustMode::Request()
{
    State().Request();
}

void indAdjustMode::CancelRequest()
{
    if (m_adjust && m_adjust->State() == indAdjust::kStateRequested)
        m_adjust->SetState(indAdjust::kStateIdle);
}

bool indAdjustMode::Enter()
{
    indAdjust& adjust = State();
    // The port from the environment is set before adjust.Enter runs.
    if (g_Environ)
        m_main.Doc().CloneMan().SetPort(g_Environ->comPort);
    if (!adjust.Enter())
        return false;
    m_main.Doc().adjust = true;
    m_main.RefreshTitle();
    if (g_EvMan)
        g_EvMan->Send(ev::kRefreshUi);
    return true;
}

void indAdjustMode::AfterCloneRead()
{
    if (m_adjust && m_adjust->State() == indAdjust::kStateRequested)
        Enter();
}

bool indAdjustMode::Refused()
{
    // Shows the error and returns true only while the mode is active and the adjustment is
    // running; in any other case it returns false.
    if (!m_adjust || !m_main.Doc().adjust || !m_adjust->Running())
        return false;
    OverlayBox(BoxAbout::Maker, "GI_Mess_Adjust_Running", plat::BoxIcon::Error,
               plat::BoxButtons::Ok);
    return true;
}

void indAdjustMode::Leave()
{
    if (m_window)
        m_window->close();
    if (m_adjust)
        m_adjust->Leave();
    m_main.Doc().adjust = false;
}

void indAdjustMode::StepWhenIdle()
{
    // A step runs only while the link is idle.
    if (m_adjust && m_main.Doc().adjust && m_adjust->LinkIdle())
        m_adjust->Step();
}

void indAdjustMode::ToggleWindow()
{
    static const std::string kEntry = "GI_Sheet_Win_AD";
    // A second toggle posts a close event named by kEntry instead of closing the window directly.
    if (m_window) {
        if (g_EvMan)
            g_EvMan->PostText(ev::kCloseAdjustWindow, 0, 0, kEntry);
        return;
    }
    TForm1* form = m_main.Form();
    if (!m_main.Doc().adjust || !form)
        return;
    iuiWinAd::Host host;
    host.adjust = &State();
    host.mainEnabled = [form] { return form->isEnabled(); };
    host.closed = [this] { m_main.StartWarningRecheck(); };
    host.sheet = m_main.SheetLinks();
    m_window = new iuiWinAd(form, g_GTex->GetLine("GI_Sys_AppTitle", 0), *g_GTex, kEntry,
                            m_main.SheetImages(), std::move(host));
    // The environment records the window as open before Open is called.
    if (g_Environ)
        g_Environ->adjWindowOpen = true;
    m_window->Open();
}
