/*
 * Wires up the Radio menu's record and restore entries. InstallEntries creates the two actions
 * once, relabels them from the overlay texts on every call and places them after Compare With
 * Radio. UpdateEntries disables Restore while the clone manager is busy. ShowRecord builds the
 * record window once, hooks its rows to opening or comparing a backup, and reloads the record on
 * every call. Restore runs an Identify job whose callback defers RestoreRadio to the event loop;
 * that finds the radio's backups by serial number, lets the dealer pick one in PickBackup, opens
 * it as the document and starts the write job in restore mode.
 */
#include "shell/indRecordActions.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/EventIds.h"
#include "common/cmcEvMan.h"
#include "jobs/indProgrammingRecord.h"
#include "jobs/indReadJob.h"
#include "link/indCloneMan.h"
#include "model/indBackups.h"
#include "model/indDocument.h"
#include "overlay/OverlayBox.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtServices.h"
#include "rules/indInfoCells.h"
#include "shell/TForm1.h"
#include "shell/cuiMenu.h"
#include "shell/cuiRecordWindow.h"
#include "shell/indCloneWrite.h"
#include "shell/indCompareActions.h"
#include "shell/indMain.h"

// Only a reference to main is kept, so this object must not outlive it.
indRecordActions::indRecordActions(indMain& main) : m_main(main) {}

indRecordActions::~indRecordActions() = default;

void indRecordActions::InstallEntries()
{
    TForm1* form = m_main.Form();
    if (!form || !m_main.Menu())
        return;
    static const char* const kKeys[kEntries] = {"GI_Menu_Record", "GI_Menu_Restore"};
    // The actions are made only on the first call; later calls, such as after the menu was
    // rebuilt, only relabel and reposition them, so the triggered connections are never doubled.
    if (!m_entries[0]) {
        for (int e = 0; e < kEntries; ++e) {
            // Parented to the form, so Qt deletes them with it; the defaulted destructor does
            // nothing to them.
            m_entries[e] = new QAction(form);
            m_entries[e]->setObjectName(QString::fromLatin1(kKeys[e]));
        }
        QObject::connect(m_entries[kEntryRecord], &QAction::triggered, form,
                         [this] { ShowRecord(); });
        QObject::connect(m_entries[kEntryRestore], &QAction::triggered, form,
                         [this] { Restore(); });
    }
    // Relabelled on every call so that a change of the overlay's language reaches actions made
    // earlier.
    for (int e = 0; e < kEntries; ++e)
        m_entries[e]->setText(plat::ToQt(g_GTex->GetLine(kKeys[e], 0)));
    // The anchor is the main window's Compare With Radio action, so the two entries land right
    // behind it in whatever menu holds it.
    cuiMenu::PlaceAfter(m_main.CompareEntryAction(indMain::kEntryCompareRadio),
                        {m_entries[kEntryRecord], m_entries[kEntryRestore]});
    UpdateEntries();
}

void indRecordActions::UpdateEntries()
{
    // Only Restore starts a radio job, so only it is greyed while the clone manager is busy; the
    // record entry is never disabled here.
    if (m_entries[0])
        m_entries[kEntryRestore]->setEnabled(!m_main.Doc().CloneMan().IsBusy());
}

// ---- the record ----

void indRecordActions::ShowRecord()
{
    if (!m_main.Form())
        return;
    // The window is built once; the QPointer clears itself if Qt deletes the window, and the next
    // call then builds a new one with fresh hooks.
    if (!m_window) {
        m_window = new cuiRecordWindow(m_main.Form());
        m_window->onOpenBackup = [this](const std::string& backup) {
            // A zero from OpenFile is taken as success, the same test Restore uses; only then is
            // the main window brought in front of the record window.
            if (m_main.OpenFile(backup) == 0 && m_main.Form()) {
                m_main.Form()->raise();
                m_main.Form()->activateWindow();
            }
        };
        m_window->onCompareBackup = [this](const std::string& backup) {
            m_main.Compare().CompareWithClone(backup);
        };
    }
    // Read counts the record lines it could not use into skipped, which is handed to the window
    // along with the entries.
    int skipped = 0;
    // Read afresh on every call, so an already open window is refreshed rather than left as it
    // was.
    std::vector<indProgrammingRecord::Entry> entries = indProgrammingRecord().Read(&skipped);
    m_window->SetEntries(std::move(entries), skipped);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

cuiRecordWindow* indRecordActions::Window() const
{
    return m_window.data();
}

void indRecordActions::CloseWindow()
{
    if (m_window)
        m_window->close();
}

// ---- restoring a radio ----

void indRecordActions::Restore()
{
    // Checked again here so that nothing starts while a clone job runs, whatever state the entry
    // shows.
    if (m_main.CloneBusy())
        return;
    // Edits still open in a cell are committed before the job, as the compare commands do.
    if (g_EvMan)
        g_EvMan->Send(ev::kCommitEdits);
    m_main.RunReadJob(indReadJob::Job::Identify, [this](const indRadioSession::Outcome& out) {
        if (!out.Good()) {
            cuiMain::ShowJobFailure(out);
            return;
        }
        // The rest asks and writes: it runs once this job has ended.
        if (!m_main.Form())
            return;
        // Copied out of the outcome because the deferred lambda runs after this callback has
        // returned and must not refer to out.
        const std::vector<uint8_t> info = out.radio.info;
        const int model = out.radio.modelCode;
        // A zero-delay single shot runs RestoreRadio from the event loop once the job has ended;
        // with the form as context, it is dropped if the form is destroyed first.
        QTimer::singleShot(0, m_main.Form(), [this, info, model] { RestoreRadio(info, model); });
    });
}

void indRecordActions::RestoreRadio(const std::vector<uint8_t>& info, int modelCode)
{
    // Without a serial number no backup can be matched, so the restore stops with a warning.
    const std::string serial = indDocument::SerialNumber(info);
    if (serial.empty()) {
        OverlayBox(BoxAbout::Record, "GI_Mess_Restore_NoSerial", plat::BoxIcon::Warning,
                   plat::BoxButtons::Ok);
        return;
    }
    indBackups backups(m_main.Doc().BackupFolder());
    std::vector<std::string> paths;
    // ListFor yields names inside the folder; full paths are built with a slash, in the order
    // given, which PickBackup takes as oldest first.
    for (const std::string& name : backups.ListFor(serial))
        paths.push_back(backups.Folder() + "/" + name);
    if (paths.empty()) {
        OverlayTextBox(
            BoxAbout::Record,
            OvlFormat(g_GTex->GetLines("GI_Mess_Restore_NoBackup"), {serial, backups.Folder()}),
            plat::BoxIcon::Warning, plat::BoxButtons::Ok);
        return;
    }
    // An empty result means the dealer cancelled or no row was current.
    const std::string chosen = PickBackup(indInfoCells::ModelName(info, modelCode), serial, paths);
    if (chosen.empty())
        return;
    // The backup becomes the document (unsaved work is asked about first), and the write
    // job writes it with every safety step on.
    if (m_main.OpenFile(chosen) != 0)
        return;
    // The write starts only after the chosen backup has become the open document, and it is given
    // the serial that found the backup.
    m_main.CloneWrite().Start(indCloneWrite::Purpose::Restore, serial);
}

std::string indRecordActions::PickBackup(const std::string& model, const std::string& serial,
                                         const std::vector<std::string>& paths)
{
    // A modal dialog on the stack: every widget below is parented to it and is destroyed with it
    // when the function returns.
    QDialog dialog(m_main.Form());
    dialog.setObjectName(QStringLiteral("RestorePick"));
    dialog.setWindowTitle(plat::ToQt(g_GTex->GetLine("GI_Restore_Title", 0)));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(
        plat::ToQt(OvlFormat(g_GTex->GetLines("GI_Restore_Pick"), {model, serial})), &dialog);
    label->setObjectName(QStringLiteral("Text"));
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* list = new QTreeWidget(&dialog);
    list->setObjectName(QStringLiteral("Backups"));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({plat::ToQt(g_GTex->GetLine("GI_Restore_Columns", 0)),
                           plat::ToQt(g_GTex->GetLine("GI_Restore_Columns", 1))});
    // Newest first: the one most likely wanted is at the top, chosen.
    for (size_t i = paths.size(); i-- > 0;) {
        // The name is what follows the last slash; with no slash rfind gives npos, and npos + 1
        // wraps to 0, so the whole path is used.
        const std::string name = paths[i].substr(paths[i].rfind('/') + 1);
        std::string when = indBackups::TimeOf(name);
        // A 19-character stamp is rebuilt as characters 0-9, a space, then characters 11-12, 14-15
        // and 17-18 joined by colons, replacing the separators at positions 10, 13 and 16; any
        // other length is shown as TimeOf returned it.
        if (when.size() == 19)
            when = when.substr(0, 10) + " " + when.substr(11, 2) + ":" + when.substr(14, 2) + ":" +
                   when.substr(17, 2);
        auto* item = new QTreeWidgetItem(
            list, {QString::fromLatin1(when.c_str()), QFile::decodeName(name.c_str())});
        // The full path is kept in the row's user data, so the result does not depend on the
        // displayed name.
        item->setData(0, Qt::UserRole, QFile::decodeName(paths[i].c_str()));
    }
    // Because the loop ran backwards, row 0 is the newest backup; RestoreRadio never calls this
    // with an empty list.
    list->setCurrentItem(list->topLevelItem(0));
    list->resizeColumnToContents(0);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* go = buttons->addButton(plat::ToQt(g_GTex->GetLine("GI_Restore_Buttons", 0)),
                                         QDialogButtonBox::AcceptRole);
    go->setObjectName(QStringLiteral("Go"));
    go->setDefault(true);
    QPushButton* stop = buttons->addButton(plat::ToQt(g_GTex->GetLine("GI_Restore_Buttons", 1)),
                                           QDialogButtonBox::RejectRole);
    stop->setObjectName(QStringLiteral("Stop"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A double-click accepts the dialog as well, with the clicked row as the choice.
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.resize(560, 320);
    if (m_main.execDialog(dialog) != QDialog::Accepted || !list->currentItem())
        return {};
    // encodeName reverses the decodeName used when the row was filled, giving back the path in its
    // local 8-bit form.
    return QFile::encodeName(list->currentItem()->data(0, Qt::UserRole).toString()).toStdString();
}
