// The main window's radio jobs: each runs on the one radio session, shows its progress and
// its outcome, and keeps what a read brought as a backup.
#include <QPushButton>
#include <QStatusBar>

#include "common/cmcEeprom.h"
#include "common/cmcEvMan.h"
#include "common/indEnviron.h"
#include "jobs/indWriteJob.h"
#include "link/indCloneMan.h"
#include "link/indRadioSession.h"
#include "overlay/OverlayBox.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "platform/Services.h"
#include "platform/TextUtil.h"
#include "platform/qt/QtServices.h"
#include "sheets/cuiImageList.h"
#include "sheets/cuiSheet.h"
#include "shell/TForm1.h"
#include "shell/cuiCloneProgress.h"
#include "shell/cuiCloneUi.h"
#include "shell/cuiMain.h"

void cuiMain::UseLinkPort(IPort* port)
{
    m_session.reset();
    m_lastSession.reset();
    m_doc.UseLinkPort(port);
    m_doc.CloneMan().SetUi(m_cloneUi.get());
}

void cuiMain::ApplyLinkSettings()
{
    indCloneMan& man = m_doc.CloneMan();
    if (g_Environ) {
        man.SetPort(g_Environ->comPort);
        man.SetHighSpeed(g_Environ->comSpeedHigh != 0);
    }
    man.SetImageSize(m_imageSize);
}

indRadioSession::Hooks cuiMain::RadioHooks()
{
    indRadioSession::Hooks hooks = m_doc.RadioHooks();
    // A radio locked with a clone password gets it from the dealer, once for the whole job.
    hooks.askPassword = [this](bool, std::string& password) {
        if (!ClonePasswordDialog())
            return false;
        password = m_doc.CloneMan().Password();
        return true;
    };
    return hooks;
}

bool cuiMain::RunRadioJob(indRadioSession::Job job, indRadioSession::Hooks hooks,
                          const indRadioSession::Options& options, indRadioSession::Completion done,
                          int expectedModel)
{
    if (m_doc.CloneMan().IsBusy() || (m_session && m_session->Busy()))
        return false;
    ApplyLinkSettings();
    m_doc.CloneMan().SetCodes(expectedModel, 0);
    // The last job's session may still be returning from its completion: it goes next time.
    m_lastSession = std::move(m_session);
    m_session = std::make_unique<indRadioSession>(m_doc.CloneMan(), m_cloneUi.get());
    m_session->SetHooks(std::move(hooks));
    m_session->SetOptions(options);
    switch (job) {
        case indRadioSession::Job::Identify:
            return m_session->Identify(std::move(done));
        case indRadioSession::Job::Read:
            return m_session->Read(std::move(done));
        case indRadioSession::Job::Compare:
            return m_session->Compare(std::move(done));
        case indRadioSession::Job::Write:
            return m_session->Write(std::move(done));
        case indRadioSession::Job::None:
            break;
    }
    return false;
}

bool cuiMain::RunWriteJob(indWriteJob& job,
                          std::function<void(const indRadioSession::Outcome&)> done)
{
    if (m_doc.CloneMan().IsBusy() || (m_session && m_session->Busy()) || job.Busy())
        return false;
    ApplyLinkSettings();
    m_doc.CloneMan().SetCodes(0, 0);
    return job.Start(m_doc.CloneMan(), m_cloneUi.get(), std::move(done));
}

void cuiMain::ShowJobFailure(const indRadioSession::Outcome& out)
{
    if (!out.message.empty())
        OverlayTextBox(BoxAbout::Radio, out.message, plat::BoxIcon::Error, plat::BoxButtons::Ok);
}

void cuiMain::CloneRead()
{
    if (m_doc.CloneMan().IsBusy())
        return;
    // An image that is still just what the last read kept as a backup is not lost by reading.
    const bool kept = m_backedUpRead.valid && !m_doc.Work().Differs(m_backedUpRead.image);
    if (!kept && ConfirmDiscard(false) == kCancel)
        return;
    StartRadioRead();
}

bool cuiMain::StartRadioRead(int expectedModel)
{
    return RunRadioJob(
        indRadioSession::Job::Read, RadioHooks(), indRadioSession::Options(),
        [this](const indRadioSession::Outcome& out) { OnRadioRead(out); }, expectedModel);
}

void cuiMain::OnRadioRead(const indRadioSession::Outcome& out)
{
    if (!out.Good()) {
        ShowJobFailure(out);
        return;
    }
    const int type = m_doc.ModelType();
    m_doc.TakeCloneRead(out.image);
    KeepReadBackup(out.image);
    if (g_Environ)
        g_Environ->modelType = m_doc.ModelType();
    AfterCloneRead();
    m_backedUpRead.valid = m_backedUpRead.kept;
    if (m_backedUpRead.kept)
        m_backedUpRead.image.Assign(m_doc.Work());
    UpdateTitle();
    CloseSheet();
    if (type != m_doc.ModelType())
        RefreshTitle();
    else if (g_EvMan)
        g_EvMan->Send(ev::kTreeRebuilt);
}

void cuiMain::KeepReadBackup(const cmcEeprom& received)
{
    const std::string path = m_doc.BackupCloneRead(received, std::time(nullptr));
    m_backedUpRead.kept = !path.empty();
    if (path.empty()) {
        OverlayTextBox(BoxAbout::Backups,
                       OvlFormat(g_GTex->GetLines("GI_Mess_Backup_Failed"), {m_doc.BackupFolder()}),
                       plat::BoxIcon::Warning, plat::BoxButtons::Ok);
        return;
    }
    // A message of its own for a while: the sheet that opens next clears the message panel.
    if (m_form)
        m_form->statusBar()->showMessage(
            plat::ToQt(OvlFormat(g_GTex->GetLine("GI_Mess_Backup_Kept", 0), {path})), 20000);
}

void cuiMain::StartCloneWrite()
{
    if (m_doc.CloneMan().IsBusy())
        return;
    if (g_EvMan)
        g_EvMan->Send(ev::kCommitEdits);
    // The base write: no backup, no change list, no read-back.
    indRadioSession::Options options;
    options.backup = options.confirm = options.verify = false;
    RunRadioJob(indRadioSession::Job::Write, RadioHooks(), options,
                [this](const indRadioSession::Outcome& out) {
                    if (!out.Good()) {
                        ShowJobFailure(out);
                        return;
                    }
                    CloseSheet();
                    OverlayBox(BoxAbout::Write, "GI_Mess_CloneWrite_Succeeded",
                               plat::BoxIcon::Information, plat::BoxButtons::Ok);
                });
}

void cuiMain::CloneInfo()
{
    if (m_doc.CloneMan().IsBusy())
        return;
    RunRadioJob(indRadioSession::Job::Identify, RadioHooks(), indRadioSession::Options(),
                [this](const indRadioSession::Outcome& out) { OnRadioIdentified(out); });
}

void cuiMain::OnRadioIdentified(const indRadioSession::Outcome& out)
{
    if (!out.Good()) {
        ShowJobFailure(out);
        return;
    }
    if (!m_form)
        return;
    if (m_information)
        delete m_information.data();
    m_information = new cuiInformation(m_form, g_GTex->GetLine("GI_Sys_InfoTitle", 0), g_GTex,
                                       "GI_Sheet_CloneInfo", SheetImages(), SheetLinks());
    m_information->show();
    m_information->OkButton()->setFocus();
}

// ---- dialogs ----
