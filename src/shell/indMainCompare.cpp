// The main window's comparisons: with a clone file, with the last saved file and with the
// radio, the Compare menu's entries, the backup folder, and opening the sheet of a difference.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTreeWidgetItem>
#include <QUrl>
#include <filesystem>
#include <system_error>

#include "common/EventIds.h"
#include "common/cmcEvMan.h"
#include "link/indRadioSession.h"
#include "model/indBackups.h"
#include "overlay/OverlayBox.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "platform/IDesktop.h"
#include "platform/Services.h"
#include "platform/qt/QtServices.h"
#include "sheets/cuiSheet.h"
#include "shell/TForm1.h"
#include "shell/cuiCompareWindow.h"
#include "shell/cuiMenu.h"
#include "shell/indMain.h"
#include "shell/iuiTree.h"

namespace {

// The name of a file without its folder.
std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Marks a menu whose opening already brings the entries' state up to date.
constexpr const char* kEntriesWatched = "qvCompareEntriesWatched";

// The menu that holds an entry, or null.
QMenu* MenuHolding(QAction* action)
{
    for (QObject* o : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o))
            return menu;
    return nullptr;
}

// Puts the actions into the menu of after, right behind it, in their order.
void PlaceAfter(QAction* after, std::initializer_list<QAction*> actions)
{
    QMenu* menu = after ? MenuHolding(after) : nullptr;
    if (!menu)
        return;
    for (QAction* a : actions)
        menu->removeAction(a);
    const QList<QAction*> list = menu->actions();
    const qsizetype at = list.indexOf(after);
    QAction* before = at >= 0 && at + 1 < list.size() ? list[at + 1] : nullptr;
    for (QAction* a : actions)
        menu->insertAction(before, a);
}

}  // namespace

cuiCompareWindow* indMain::CompareWindow() const
{
    return m_compare.data();
}

void indMain::InstallCompareEntries()
{
    if (!m_form || !m_menu)
        return;
    static const char* const kKeys[kCompareEntries] = {
        "GI_Menu_Compare_File", "GI_Menu_Compare_Saved", "GI_Menu_Backup_Folder",
        "GI_Menu_Compare_Radio"};
    if (!m_compareEntries[0]) {
        for (int e = 0; e < kCompareEntries; ++e) {
            m_compareEntries[e] = new QAction(m_form);
            m_compareEntries[e]->setObjectName(QString::fromLatin1(kKeys[e]));
        }
        QObject::connect(m_compareEntries[kEntryCompareFile], &QAction::triggered, m_form,
                         [this] { CompareWithFile(); });
        QObject::connect(m_compareEntries[kEntryCompareSaved], &QAction::triggered, m_form,
                         [this] { CompareWithSaved(); });
        QObject::connect(m_compareEntries[kEntryBackupFolder], &QAction::triggered, m_form,
                         [this] { OpenBackupFolder(); });
        QObject::connect(m_compareEntries[kEntryCompareRadio], &QAction::triggered, m_form,
                         [this] { CompareWithRadio(); });
        m_compareSeparator = new QAction(m_form);
        m_compareSeparator->setSeparator(true);
    }
    for (int e = 0; e < kCompareEntries; ++e)
        m_compareEntries[e]->setText(plat::ToQt(g_GTex->GetLine(kKeys[e], 0)));
    // File: after Save As, a group of their own before the print entries. Radio: after the
    // radio information.
    PlaceAfter(m_menu->FindById(CL_Menu_File_SaveAs),
               {m_compareSeparator, m_compareEntries[kEntryCompareFile],
                m_compareEntries[kEntryCompareSaved], m_compareEntries[kEntryBackupFolder]});
    PlaceAfter(m_menu->FindById(CL_Menu_Clone_Info), {m_compareEntries[kEntryCompareRadio]});
    for (QAction* a : {m_compareEntries[kEntryCompareFile], m_compareEntries[kEntryCompareRadio]})
        if (QMenu* menu = MenuHolding(a); menu && !menu->property(kEntriesWatched).toBool()) {
            QObject::connect(menu, &QMenu::aboutToShow, m_form, [this] { UpdateCompareEntries(); });
            menu->setProperty(kEntriesWatched, true);
        }
    UpdateCompareEntries();
}

void indMain::UpdateCompareEntries()
{
    if (!m_compareEntries[0])
        return;
    // The saved file is the document's own: an untitled document has none.
    m_compareEntries[kEntryCompareSaved]->setEnabled(!m_doc.Untitled());
    m_compareEntries[kEntryCompareRadio]->setEnabled(!CloneBusy());
}

bool indMain::OpenBackupFolder()
{
    const std::string folder = m_doc.BackupFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        OverlayTextBox(OvlFormat(g_GTex->GetLines("GI_Mess_BackupFolder_Failed"), {folder}),
                       plat::BoxIcon::Warning, plat::BoxButtons::Ok);
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(QFile::decodeName(folder.c_str()));
    plat::IDesktop* desktop = plat::Get().desktop;
    if (!desktop || !desktop->OpenUrl(url.toString(QUrl::FullyEncoded).toStdString())) {
        OverlayTextBox(OvlFormat(g_GTex->GetLines("GI_Mess_BackupFolder_NotOpened"), {folder}),
                       plat::BoxIcon::Information, plat::BoxButtons::Ok);
        return false;
    }
    return true;
}

void indMain::CompareWithFile()
{
    if (g_EvMan)
        g_EvMan->Send(ev::kCommitEdits);
    const std::string path = fileDialog ? fileDialog(false, std::string()) : std::string();
    if (path.empty())
        return;
    cmcEeprom other;
    if (m_doc.ReadCompareFile(path, other) != 0)
        return;
    ShowCompare(OvlFormat(g_GTex->GetLine("GI_Compare_Names", 2), {FileNameOf(path)}), other);
}

void indMain::CompareWithSaved()
{
    if (m_doc.Untitled())
        return;
    if (g_EvMan)
        g_EvMan->Send(ev::kCommitEdits);
    cmcEeprom other;
    if (m_doc.ReadCompareFile(m_doc.Path(), other) != 0)
        return;
    ShowCompare(OvlFormat(g_GTex->GetLine("GI_Compare_Names", 1), {FileNameOf(m_doc.Path())}),
                other);
}

void indMain::CompareWithRadio()
{
    if (CloneBusy())
        return;
    if (g_EvMan)
        g_EvMan->Send(ev::kCommitEdits);
    RunRadioJob(indRadioSession::Job::Compare, RadioHooks(), indRadioSession::Options(),
                [this](const indRadioSession::Outcome& out) {
                    // A failed read has said why; the working image was never part of it.
                    if (!out.Good()) {
                        ShowJobFailure(out);
                        return;
                    }
                    // What the radio holds is worth a backup like every other read.
                    KeepReadBackup(out.image);
                    cmcEeprom other;
                    m_doc.MakeCompareImage(out.image, other);
                    ShowCompare(g_GTex->GetLine("GI_Compare_Names", 3), other);
                });
}

void indMain::ShowCompare(const std::string& nameB, const cmcEeprom& b)
{
    std::vector<indCompare::Difference> differences = indCompare::Everything(
        ActiveCell(), *g_GTex, m_doc.Work(), b, indDocument::ModelTypeName(m_doc.ModelType()));
    for (indCompare::Difference& d : differences) {
        // The sheet goes by the name its tree entry gives it, the name the dealer looks for
        // (the tree's root also names the model type: the sheet's title serves there).
        std::string name;
        if (QTreeWidgetItem* node = m_tree ? m_tree->FindByEntry(d.entry) : nullptr;
            node && node->parent() && plat::FromQt(node->text(0), name) && !name.empty())
            d.sheet = name;
    }
    std::string note;
    if (const int type = indDocument::ModelTypeIn(b); type != m_doc.ModelType())
        note = OvlFormat(g_GTex->GetLine("GI_Compare_OtherModel", 0),
                         {g_GTex->GetLine("GI_AppInd_Model", type)});
    if (!m_form)
        return;
    if (!m_compare) {
        m_compare = new cuiCompareWindow(m_form);
        m_compare->onOpen = [this](const indCompare::Difference& d) { OpenDifference(d); };
    }
    m_compare->Show(g_GTex->GetLine("GI_Compare_Names", 0), nameB, differences, note);
    m_compare->show();
    m_compare->raise();
    m_compare->activateWindow();
}

void indMain::OpenDifference(const indCompare::Difference& difference)
{
    if (!m_form || difference.entry.empty())
        return;
    // Through the tree where it lists the sheet, so that tree and sheet agree.
    if (QTreeWidgetItem* node = m_tree ? m_tree->FindByEntry(difference.entry) : nullptr)
        m_tree->Control()->setCurrentItem(node);
    if (!m_sheet || m_sheet->EntryName() != difference.entry)
        OpenSheet(difference.entry);
    if (m_sheet && m_sheet->Sheet()) {
        m_sheet->Sheet()->MoveToIdentity(difference.category, difference.id, difference.index);
        if (QWidget* grid = m_sheet->Grid())
            grid->setFocus();
    }
    m_form->raise();
    m_form->activateWindow();
}
