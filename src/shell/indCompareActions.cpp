/*
 * Lets the main window compare its working image with another image and show the differences in a
 * non-modal compare window. The other image comes from a chosen clone file, the document's saved
 * file or a compare read of the radio. Each source first commits pending edits, then loads an
 * image and hands it to ShowCompare, which names the differences as the tree does and fills the
 * single compare window. OpenDifference brings the main window to the sheet and cell of a listed
 * difference. InstallEntries must run before UpdateEntries does anything, and must run again
 * whenever the menus are rebuilt.
 */
#include "shell/indCompareActions.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTreeWidgetItem>
#include <QUrl>
#include <filesystem>
#include <system_error>

#include "common/EventIds.h"
#include "common/cmcEvMan.h"
#include "jobs/indReadJob.h"
#include "link/indCloneMan.h"
#include "model/indBackups.h"
#include "overlay/OverlayBox.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "platform/IDesktop.h"
#include "platform/IFileDialogs.h"
#include "platform/Services.h"
#include "platform/qt/QtServices.h"
#include "sheets/cuiSheet.h"
#include "shell/TForm1.h"
#include "shell/cuiCompareWindow.h"
#include "shell/cuiMain.h"
#include "shell/cuiMenu.h"
#include "shell/iuiTree.h"

namespace {

// The name of a file without its folder.
std::string FileNameOf(const std::string& path)
{
    // Only '/' counts as a separator, so "a/b/c.dat" gives "c.dat".
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Marks a menu whose opening already brings the entries' state up to date.
constexpr const char* kEntriesWatched = "qvCompareEntriesWatched";

}  // namespace

indCompareActions::indCompareActions(cuiMain& main, indActiveCell& rules)
    : m_main(main), m_rules(rules)
{
}

indCompareActions::~indCompareActions() = default;

cuiCompareWindow* indCompareActions::Window() const
{
    // The QPointer yields null once the compare window has been destroyed.
    return m_window.data();
}

void indCompareActions::CloseWindow()
{
    if (m_window)
        m_window->close();
}

void indCompareActions::InstallEntries()
{
    TForm1* form = m_main.Form();
    cuiMenu* mainMenu = m_main.Menu();
    // Without a form or a menu there is nothing to attach to; the entries are made on a later
    // call.
    if (!form || !mainMenu)
        return;
    static const char* const kKeys[kEntries] = {"GI_Menu_Compare_File", "GI_Menu_Compare_Saved",
                                                "GI_Menu_Backup_Folder", "GI_Menu_Compare_Radio"};
    // The actions are made once, parented to the form, and reused when the menus are rebuilt. Only
    // their texts and places are set again on each call, so a language change renames them.
    if (!m_entries[0]) {
        for (int e = 0; e < kEntries; ++e) {
            m_entries[e] = new QAction(form);
            m_entries[e]->setObjectName(QString::fromLatin1(kKeys[e]));
        }
        QObject::connect(m_entries[kEntryCompareFile], &QAction::triggered, form,
                         [this] { CompareWithFile(); });
        QObject::connect(m_entries[kEntryCompareSaved], &QAction::triggered, form,
                         [this] { CompareWithSaved(); });
        QObject::connect(m_entries[kEntryBackupFolder], &QAction::triggered, form,
                         [this] { OpenBackupFolder(); });
        QObject::connect(m_entries[kEntryCompareRadio], &QAction::triggered, form,
                         [this] { CompareWithRadio(); });
        m_separator = new QAction(form);
        m_separator->setSeparator(true);
    }
    for (int e = 0; e < kEntries; ++e)
        m_entries[e]->setText(plat::ToQt(g_GTex->GetLine(kKeys[e], 0)));
    // File: after Save As, a group of their own before the print entries. Radio: after the
    // radio information.
    cuiMenu::PlaceAfter(mainMenu->FindById(CL_Menu_File_SaveAs),
                        {m_separator, m_entries[kEntryCompareFile], m_entries[kEntryCompareSaved],
                         m_entries[kEntryBackupFolder]});
    cuiMenu::PlaceAfter(mainMenu->FindById(CL_Menu_Clone_Info), {m_entries[kEntryCompareRadio]});
    // The menu property makes sure each menu connects aboutToShow once, however often the entries
    // are installed.
    for (QAction* a : {m_entries[kEntryCompareFile], m_entries[kEntryCompareRadio]})
        if (QMenu* menu = cuiMenu::MenuHolding(a);
            menu && !menu->property(kEntriesWatched).toBool()) {
            QObject::connect(menu, &QMenu::aboutToShow, form, [this] { UpdateEntries(); });
            menu->setProperty(kEntriesWatched, true);
        }
    UpdateEntries();
}

void indCompareActions::UpdateEntries()
{
    // Does nothing until InstallEntries has made the actions.
    if (!m_entries[0])
        return;
    // The saved file is the document's own: an untitled document has none.
    m_entries[kEntryCompareSaved]->setEnabled(!m_main.Doc().Untitled());
    // A compare read needs the link, so the entry is greyed while a job runs.
    m_entries[kEntryCompareRadio]->setEnabled(!m_main.Doc().CloneMan().IsBusy());
}

bool indCompareActions::OpenBackupFolder()
{
    const std::string folder = m_main.Doc().BackupFolder();
    std::error_code ec;
    // The error_code overloads report a failure without throwing, and an existing folder is not an
    // error.
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        OverlayTextBox(BoxAbout::Backups,
                       OvlFormat(g_GTex->GetLines("GI_Mess_BackupFolder_Failed"), {folder}),
                       plat::BoxIcon::Warning, plat::BoxButtons::Ok);
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(QFile::decodeName(folder.c_str()));
    plat::IDesktop* desktop = plat::Get().desktop;
    // The URL is fully encoded before it goes to the desktop service, and a missing service counts
    // as a failure.
    if (!desktop || !desktop->OpenUrl(url.toString(QUrl::FullyEncoded).toStdString())) {
        OverlayTextBox(BoxAbout::Backups,
                       OvlFormat(g_GTex->GetLines("GI_Mess_BackupFolder_NotOpened"), {folder}),
                       plat::BoxIcon::Information, plat::BoxButtons::Ok);
        return false;
    }
    return true;
}

void indCompareActions::CompareWithFile()
{
    // Commits pending edits before asking for a file, so the working image includes what is being
    // typed.
    if (g_EvMan)
        g_EvMan->Send(ev::kCommitEdits);
    const std::string path = plat::AskFile(plat::FileKind::CloneFile, false);
    if (path.empty())
        return;
    CompareWithClone(path);
}

void indCompareActions::CompareWithClone(const std::string& path)
{
    if (g_EvMan)
        g_EvMan->Send(ev::kCommitEdits);
    cmcEeprom other;
    // A non-zero result stops the comparison and shows no window.
    if (m_main.Doc().ReadCompareFile(path, other) != 0)
        return;
    ShowCompare(OvlFormat(g_GTex->GetLine("GI_Compare_Names", 2), {FileNameOf(path)}), other);
}

void indCompareActions::CompareWithSaved()
{
    indDocument& doc = m_main.Doc();
    if (doc.Untitled())
        return;
    if (g_EvMan)
        g_EvMan->Send(ev::kCommitEdits);
    cmcEeprom other;
    if (doc.ReadCompareFile(doc.Path(), other) != 0)
        return;
    ShowCompare(OvlFormat(g_GTex->GetLine("GI_Compare_Names", 1), {FileNameOf(doc.Path())}), other);
}

void indCompareActions::CompareWithRadio()
{
    // The menu entry is greyed while the link is busy, but this check also covers calls that do
    // not come through the menu.
    if (m_main.Doc().CloneMan().IsBusy())
        return;
    if (g_EvMan)
        g_EvMan->Send(ev::kCommitEdits);
    m_main.RunReadJob(indReadJob::Job::Compare, [this](const indRadioSession::Outcome& out) {
        // A failed read has said why; the working image was never part of it.
        if (!out.Good()) {
            cuiMain::ShowJobFailure(out);
            return;
        }
        m_main.ShowReadBackup(out.backup);
        // The radio was read into a compare image of its own, so the document's image stays
        // untouched.
        ShowCompare(g_GTex->GetLine("GI_Compare_Names", 3), m_main.ReadJob().CompareImage());
    });
}

void indCompareActions::ShowCompare(const std::string& nameB, const cmcEeprom& b)
{
    indDocument& doc = m_main.Doc();
    iuiTree* tree = m_main.Tree();
    // Lists every setting where the working image differs from b, read through the rules and the
    // document's model type.
    std::vector<indCompare::Difference> differences = indCompare::Everything(
        m_rules, *g_GTex, doc.Work(), b, indDocument::ModelTypeName(doc.ModelType()));
    for (indCompare::Difference& d : differences) {
        // The sheet goes by the name its tree entry gives it, the name the dealer looks for
        // (the tree's root also names the model type: the sheet's title serves there).
        std::string name;
        // Only non-root tree nodes with some text rename the sheet; the root names the model type,
        // so the sheet's title is kept there.
        if (QTreeWidgetItem* node = tree ? tree->FindByEntry(d.entry) : nullptr;
            node && node->parent() && plat::FromQt(node->text(0), name) && !name.empty())
            d.sheet = name;
    }
    std::string note;
    // When b holds another model type, a note names it above the list.
    if (const int type = indDocument::ModelTypeIn(b); type != doc.ModelType())
        note = OvlFormat(g_GTex->GetLine("GI_Compare_OtherModel", 0),
                         {g_GTex->GetLine("GI_AppInd_Model", type)});
    // The differences are worked out even when there is no form, but nothing is shown.
    if (!m_main.Form())
        return;
    // One compare window is reused: a new comparison replaces the list in it.
    if (!m_window) {
        m_window = new cuiCompareWindow(m_main.Form());
        m_window->onOpen = [this](const indCompare::Difference& d) { OpenDifference(d); };
    }
    m_window->Show(g_GTex->GetLine("GI_Compare_Names", 0), nameB, differences, note);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void indCompareActions::OpenDifference(const indCompare::Difference& difference)
{
    TForm1* form = m_main.Form();
    if (!form || difference.entry.empty())
        return;
    // Through the tree where it lists the sheet, so that tree and sheet agree.
    iuiTree* tree = m_main.Tree();
    // Selecting the tree node opens its sheet, so tree and sheet agree.
    if (QTreeWidgetItem* node = tree ? tree->FindByEntry(difference.entry) : nullptr)
        tree->Control()->setCurrentItem(node);
    // The sheet is opened directly only when the tree did not already open this entry.
    if (!m_main.Sheet() || m_main.Sheet()->EntryName() != difference.entry)
        m_main.OpenSheet(difference.entry);
    if (cuiSheetPage* page = m_main.Sheet(); page && page->Sheet()) {
        page->Sheet()->MoveToIdentity(difference.category, difference.id, difference.index);
        if (QWidget* grid = page->Grid())
            grid->setFocus();
    }
    // The main window is raised over the compare window so that the chosen cell can be seen.
    form->raise();
    form->activateWindow();
}
