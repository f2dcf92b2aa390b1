// The main window's radio jobs: each starts its job object on the document's link, shows
// its progress, answers its questions and shows its outcome.
#include <QPushButton>
#include <QStatusBar>

#include "common/cmcEeprom.h"
#include "common/cmcEvMan.h"
#include "common/indEnviron.h"
#include "jobs/indWriteJob.h"
#include "link/indCloneMan.h"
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
    m_readJob.reset();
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

indReadJob& cuiMain::ReadJob()
{
    if (!m_readJob)
        m_readJob = std::make_unique<indReadJob>(m_doc, JobQuestions());
    return *m_readJob;
}

bool cuiMain::RunReadJob(indReadJob::Job job, indReadJob::Completion done, int expectedModel)
{
    if (m_doc.CloneMan().IsBusy() || ReadJob().Busy())
        return false;
    ApplyLinkSettings();
    // The clone password, when the radio wants one, is asked for each job.
    indReadJob::Settings settings;
    settings.modelCode = expectedModel;
    ReadJob().SetSettings(settings);
    return ReadJob().Start(job, m_doc.CloneMan(), m_cloneUi.get(), std::move(done));
}

bool cuiMain::RunWriteJob(indWriteJob& job,
                          std::function<void(const indRadioSession::Outcome&)> done)
{
    if (m_doc.CloneMan().IsBusy() || ReadJob().Busy() || job.Busy())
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
    const int type = m_doc.ModelType();
    return RunReadJob(
        indReadJob::Job::Read,
        [this, type](const indRadioSession::Outcome& out) { OnRadioRead(out, type); },
        expectedModel);
}

void cuiMain::OnRadioRead(const indRadioSession::Outcome& out, int typeBefore)
{
    if (!out.Good()) {
        ShowJobFailure(out);
        return;
    }
    // The document has taken the image; what is left is the window's.
    ShowReadBackup(out.backup);
    m_backedUpRead.kept = !out.backup.empty();
    if (g_Environ)
        g_Environ->modelType = m_doc.ModelType();
    AfterCloneRead();
    m_backedUpRead.valid = m_backedUpRead.kept;
    if (m_backedUpRead.kept)
        m_backedUpRead.image.Assign(m_doc.Work());
    UpdateTitle();
    CloseSheet();
    if (typeBefore != m_doc.ModelType())
        RefreshTitle();
    else if (g_EvMan)
        g_EvMan->Send(ev::kTreeRebuilt);
}

void cuiMain::ShowReadBackup(const std::string& path)
{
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

void cuiMain::CloneInfo()
{
    if (m_doc.CloneMan().IsBusy())
        return;
    RunReadJob(indReadJob::Job::Identify,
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
