#include "shell/indMain.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <system_error>

#include "cells/ICellPopups.h"
#include "cells/cmcCellIds.h"
#include "cells/cmcFCache.h"
#include "common/EventIds.h"
#include "common/cmcEvMan.h"
#include "common/indEnviron.h"
#include "link/cmcPortTable.h"
#include "link/dst_CDrv_Result.h"
#include "link/indCloneMan.h"
#include "maker/iuiWinAd.h"
#include "model/datChBanks.h"
#include "model/datChEdit.h"
#include "model/indBlockMap.h"
#include "overlay/Outline.h"
#include "overlay/OverlayBox.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "overlay/cmcHelpGTex.h"
#include "platform/Fatal.h"
#include "platform/IDesktop.h"
#include "platform/Services.h"
#include "platform/TextUtil.h"
#include "platform/qt/QtServices.h"
#include "rules/indActiveCell.h"
#include "rules/indAdjust.h"
#include "rules/indCompare.h"
#include "rules/indKeyPortRules.h"
#include "rules/indPages.h"
#include "sheets/cuiImageList.h"
#include "sheets/cuiSheet.h"
#include "shell/ShellRules.h"
#include "shell/TForm1.h"
#include "shell/cuiChannelTable.h"
#include "shell/cuiCloneProgress.h"
#include "shell/cuiCloneUi.h"
#include "shell/cuiCompareWindow.h"
#include "shell/cuiFleetDialog.h"
#include "shell/cuiMenu.h"
#include "shell/cuiSettingsText.h"
#include "shell/cuiSheetPage.h"
#include "shell/cuiStationDialog.h"
#include "shell/cuiToolBar.h"
#include "shell/indCloneWrite.h"
#include "shell/iuiTree.h"

indMain::indMain(const std::string& programCode, int imageSize) : cuiMain(programCode, imageSize)
{
    m_activeCell = std::make_unique<indActiveCell>(*static_cast<indRulesHost*>(this));
    m_history = std::make_unique<cuiEditHistory>(m_doc.Work(), [this]() {
        // The bytes are back as they were: sheets show them again, the checks run again and
        // the document is unmodified when it is back at its saved state.
        m_doc.RecheckModified();
        UpdateTitle();
        StartWarningRecheck();
        if (g_EvMan)
            g_EvMan->Post(ev::kRedrawAll);
    });
    m_cloneWrite = std::make_unique<indCloneWrite>(*this);
    m_compareActions = std::make_unique<indCompareActions>(*this, *m_activeCell);
    m_recordActions = std::make_unique<indRecordActions>(*this);
    m_adjustMode = std::make_unique<indAdjustMode>(*this);
    SetRules(&indMain::Rules, this);
    SetSheetHost(this);
    InitCodes();
}

indMain::~indMain()
{
    m_adjustMode->Close();
}

int indMain::Rules(void* context, cmcCellCapsule* capsule, int mode)
{
    auto* self = static_cast<indMain*>(context);
    const cmcCellObj* cell = capsule ? capsule->cell : nullptr;
    // Help on the language cell is a cell's help like any other.
    if (cell && capsule->command != CL_PMenu_Help &&
        ((cell->id >= CL_Menu_File_New && cell->id <= CallSheet) ||
         cell->id == CL_Menu_Clone_Safety || cell->id == CL_PMenu_NoItem ||
         cell->id == CL_Langage_Select || cell->id == Flex_Language_ChNo))
        return ShellRules(static_cast<indRulesHost*>(self), capsule, mode);
    // F1 on a sheet's cell is its help, in a pop-up at the cell.
    if (cell && capsule->key == cmcCellCapsule::kKeyF1 && capsule->command == 0 && mode == 1) {
        self->AnchorHelpAtCurrentCell();
        capsule->key = 0;
        capsule->command = CL_PMenu_Help;
    }
    return indActiveCell::Rules(self->m_activeCell.get(), capsule, mode);
}

void indMain::CreateUi(TForm1* form, const QList<QIcon>& treeImages,
                       const QList<QIcon>& toolBarImages)
{
    cuiMain::CreateUi(form, treeImages, toolBarImages);
    // The channel sheet of the model type, whose node the tree gets only when it is built
    // again, is among the sheets the first window must hold.
    FitFirstWindow({txt::Format("[St_ChBank]GI_Sheet_Mch_%s,Bank 0",
                                indDocument::ModelTypeName(Doc().ModelType()))});
    QAction* edit = Menu() ? Menu()->FindById(CL_Menu_Edit_Top) : nullptr;
    m_history->Install(form, edit ? edit->menu() : nullptr);
    m_compareActions->InstallEntries();
    m_recordActions->InstallEntries();
    ApplySwitches(QCoreApplication::arguments());
}

void indMain::ApplySwitches(const QStringList& arguments)
{
    for (const QString& arg : arguments)
        if (arg.toLower() == QLatin1String("/vultane"))
            EnterMakerMode();
    for (const QString& arg : arguments)
        if (arg.toLower() == QLatin1String("/factory_adj"))
            EnterFactoryAdjustMode();
}

void indMain::EnterMakerMode()
{
    if (m_doc.maker)
        return;
    if (!ConfirmBox(BoxAbout::Maker, "GI_Mess_Maker_Caution")) {
        m_keys.Reset();
        return;
    }
    m_doc.maker = true;
    RefreshTitle();
    if (m_form) {
        m_makerPanel = new QLabel(plat::ToQt(g_GTex->GetLine("GI_StatusPanel_Maker", 0)));
        m_makerPanel->setObjectName(QStringLiteral("MakerPanel"));
        m_makerPanel->setStyleSheet(
            QStringLiteral("QLabel { background: #800000; color: white; padding: 0 6px; }"));
        m_makerPanel->setAlignment(Qt::AlignCenter);
        const QFontMetrics fm(m_makerPanel->font());
        m_makerPanel->setMinimumWidth(fm.horizontalAdvance(m_makerPanel->text()) +
                                      fm.horizontalAdvance(QStringLiteral("XX")));
        m_form->statusBar()->addPermanentWidget(m_makerPanel);
    }
}

void indMain::EnterExtendedMode()
{
    if (m_doc.extended)
        return;
    if (!ConfirmBox(BoxAbout::Maker, "GI_Mess_Extended_Caution"))
        return;
    m_doc.extended = true;
    RefreshTitle();
    if (g_EvMan)
        g_EvMan->Send(ev::kRefreshUi);
}

void indMain::EnterFactoryAdjustMode()
{
    if (m_doc.factory)
        return;
    if (ConfirmBox(BoxAbout::Maker, "GI_Mess_FactADJMode_Caution"))
        m_doc.factory = true;
}

void indMain::ChangeModelType(int modelType, bool ask)
{
    if (modelType == m_doc.ModelType() || modelType < 0 || modelType >= indDocument::kModelTypes)
        return;
    if (RefusedForAdjustment())
        return;
    if (ask) {
        if (!ConfirmBox(BoxAbout::ModelType, "GI_AppMess_ChangeModel"))
            return;
        // The new model type starts a new document: unsaved work is offered for saving.
        if (ConfirmDiscard(false) == kCancel)
            return;
    }
    m_doc.ChangeModelType(modelType, ask);
    // Adjustment mode belongs to the radio on the bench, not to another model type.
    LeaveAdjustMode();
    if (g_Environ)
        g_Environ->modelType = modelType;
    UpdateTitle();
    RefreshTitle();
    if (g_EvMan)
        g_EvMan->Send(ev::kRefreshUi);
}

void indMain::RefreshTitle()
{
    cuiMain::RefreshTitle();
    if (!m_tree)
        return;
    QTreeWidget* t = m_tree->Control();
    if (t->topLevelItemCount() > 0) {
        QTreeWidgetItem* root = t->topLevelItem(0);
        root->setText(
            0, root->text(0) + plat::ToQt(g_GTex->GetLine("GI_AppInd_Model", m_doc.ModelType())));
    }
    // The model's name in the root may be longer in this language or for this model type.
    WidenTreeToFit();
}

void indMain::CountWarnings(int* errors, int* warnings)
{
    cuiMain::CountWarnings(errors, warnings);
    if (g_EvMan) {
        g_EvMan->Post(ev::kRefreshBankIcons);
        g_EvMan->Post(ev::kImageChanged);
    }
}

void indMain::HandleEvent(const cmcEvent& event)
{
    const int kind = m_doc.ModelType() + 1;
    if (event.id == ev::kRefreshMenu) {
        m_compareActions->UpdateEntries();
        m_recordActions->UpdateEntries();
    }
    m_adjustMode->StepWhenIdle();
    switch (event.id) {
        case ev::kToggleAdjustWindow:
            ToggleAdjustWindow();
            return;
        case ev::kTreeRebuilt:
            RemoveBranches();
            return;
        case ev::kInsertChannel:
            // A refused insert (no slot left) adds no row.
            if (datChEdit::InsertChannelInBank(m_doc.Work(), m_doc.Reference(), kind,
                                               static_cast<int32_t>(event.arg1),
                                               static_cast<int32_t>(event.arg2)) &&
                g_EvMan) {
                g_EvMan->Send(ev::kAddRows);
                g_EvMan->Send(ev::kImageChanged);
            }
            return;
        case ev::kDeleteChannel:
            datChEdit::DeleteChannelFromBank(m_doc.Work(), m_doc.Reference(), kind,
                                             static_cast<int32_t>(event.arg1),
                                             static_cast<int32_t>(event.arg2));
            if (g_EvMan) {
                g_EvMan->Send(ev::kRemoveRows);
                g_EvMan->Send(ev::kImageChanged);
                g_EvMan->Send(ev::kRedrawIndexFrom, 0, event.arg2);
            }
            return;
        case ev::kInsertMdcAlias: {
            // The alias sheet grows only by an entry the list took.
            const int32_t count = datStatusCount(m_doc.Work());
            datChEdit::InsertAlias(m_doc.Work(), m_doc.Reference(),
                                   static_cast<int32_t>(event.arg2));
            if (g_EvMan && datStatusCount(m_doc.Work()) != count) {
                g_EvMan->Send(ev::kAddRows);
                g_EvMan->Send(ev::kImageChanged);
            }
            return;
        }
        case ev::kDeleteMdcAlias: {
            const int32_t count = datStatusCount(m_doc.Work());
            datChEdit::DeleteAlias(m_doc.Work(), m_doc.Reference(),
                                   static_cast<int32_t>(event.arg2));
            if (g_EvMan && datStatusCount(m_doc.Work()) != count) {
                g_EvMan->Send(ev::kRemoveRows);
                g_EvMan->Send(ev::kImageChanged);
                g_EvMan->Send(ev::kRedrawIndexFrom, 0, event.arg2);
            }
            return;
        }
        default:
            cuiMain::HandleEvent(event);
    }
}

void indMain::RemoveBranches()
{
    if (!m_tree)
        return;
    QTreeWidget* t = m_tree->Control();
    const cmcCellObj* before = m_tree->SelectedCell();
    const std::string selected = before && before->altText ? *before->altText : std::string();
    const int type = m_doc.ModelType();
    const bool eacc = indPages::ExtendedAccess(m_doc.Work());
    const indPageState state{type, m_doc.maker, eacc, m_doc.adjust};
    t->blockSignals(true);
    // A page of settings nothing keeps is flagged as the maker's in the tree, so the flags
    // alone decide here, without reading the sheets.
    bool again = true;
    while (again) {
        again = false;
        for (QTreeWidgetItem* n : m_tree->Nodes()) {
            const cmcCellObj* c = cuiTree::CellOf(n);
            if (c && indPages::Dropped(*c, state)) {
                m_tree->DeleteNode(n);
                again = true;
                break;
            }
        }
    }
    // With extended access the digital timers come back after the digital messages.
    if (eacc && !m_tree->FindByEntry("GI_Sheet_Dig_Tim")) {
        const std::vector<OutlineLine> lines = ReadOutline(*g_GTex, "GI_Tree_Main_Body");
        QTreeWidgetItem* messages = m_tree->FindByEntry("GI_Sheet_Dig_ProgMes");
        QTreeWidgetItem* host = nullptr;
        for (QTreeWidgetItem* n : m_tree->Nodes()) {
            if (n == messages)
                break;
            host = n;
        }
        if (!messages)
            host = nullptr;
        for (const OutlineLine& l : lines)
            if (host && l.definition.find("GI_Sheet_Dig_Tim") != std::string::npos) {
                m_tree->AddNode(host, l.definition);
                break;
            }
    }
    // The memory channel branch starts with one bank.
    if (QTreeWidgetItem* top = m_tree->FindBySheet("GI_Sheet_Memory_CH_Top")) {
        m_tree->DeleteChildren(top);
        const char* name = indDocument::ModelTypeName(type);
        // In bank mode (a bank after the first holds channels, whichever it is) every bank
        // has its node ("Bank 1" to "Bank 8"), otherwise the one bank.
        if (datBankMode(m_doc.Work())) {
            const std::string line = g_GTex->GetLine("GI_Tree_Branch_Mch_Free", 1);
            for (int b = 0; b < kDatBanks; ++b)
                m_tree->AddNode(top, OvlFormat(line, {name, b, b + 1}));
        } else {
            m_tree->AddNode(top,
                            OvlFormat(g_GTex->GetLine("GI_Tree_Branch_Mch_Free", 0), {name, 0}));
        }
        top->setExpanded(true);
    }
    t->blockSignals(false);
    const cmcCellObj* now = m_tree->SelectedCell();
    const std::string nowRef = now && now->altText ? *now->altText : std::string();
    if (!t->currentItem() && t->topLevelItemCount() > 0)
        t->setCurrentItem(t->topLevelItem(0));
    else if (nowRef != selected)
        if (QTreeWidgetItem* next = t->itemBelow(t->currentItem()))
            t->setCurrentItem(next);
    if (g_EvMan)
        g_EvMan->Post(ev::kRefreshBankIcons);
}

indUndo* indMain::Undo()
{
    // New, open, clone read and a chosen model type start a new history.
    if (m_historyGeneration != m_doc.Generation()) {
        m_history->Clear();
        m_historyGeneration = m_doc.Generation();
    }
    return &m_history->History();
}

std::string indMain::EditDescription(const cmcCellCapsule& capsule)
{
    return cuiEditHistory::Describe(capsule.sheet, capsule.cell);
}

std::string indMain::EditSource(const cmcCellCapsule& capsule)
{
    return cuiEditHistory::Source(capsule.sheet, capsule.cell);
}

int indMain::EditMenuItems() const
{
    QAction* edit = m_menu ? m_menu->FindById(CL_Menu_Edit_Top) : nullptr;
    return edit && edit->menu() ? static_cast<int>(edit->menu()->actions().size()) : 0;
}

void indMain::PackWorkImage()
{
    indBlockMap::Pack(m_doc.Work());
}

int indMain::HelpContextOf(int32_t cellId)
{
    if (!g_HelpGTex)
        return 0;
    // A key or port assignment cell has the help of the function it is given; without a
    // topic for that function, the help of the setting itself.
    std::string function;
    std::string codeKey;
    if (indKeyPortRules::AssignedFunction(this, m_doc.Work().Data(), ModelType(), cellId, &function,
                                          &codeKey))
        if (const int context = g_HelpGTex->KeyAssignContext(function, codeKey); context != 0)
            return context;
    return g_HelpGTex->CellContext(IdName(cellId), cellId);
}

void indMain::ShowHelp(int context)
{
    ShowHelpTopic(context);
}

void indMain::OnLanguageChanged()
{
    // The menu was built again: the compare and backup entries go back into it, and
    // Undo and Redo into the new Edit menu.
    m_compareActions->InstallEntries();
    m_recordActions->InstallEntries();
    QAction* edit = Menu() ? Menu()->FindById(CL_Menu_Edit_Top) : nullptr;
    m_history->AttachMenu(edit ? edit->menu() : nullptr);
    // The steps are named again in the new language, each from a sheet built unseen in the
    // new texts (one per sheet the steps name).
    {
        QWidget unseen;
        unseen.setAttribute(Qt::WA_DontShowOnScreen);
        std::map<std::string, cuiSheet*> built;
        m_history->Redescribe([this, &unseen, &built](const std::string& reference) {
            auto [at, fresh] = built.try_emplace(reference, nullptr);
            if (fresh)
                if (cuiSheetPage* page = CreateSheet(&unseen, reference); page && page->Sheet()) {
                    page->Sheet()->Show();
                    at->second = page->Sheet();
                }
            return static_cast<const cuiSheet*>(at->second);
        });
    }
    m_compareActions->CloseWindow();
    m_recordActions->CloseWindow();
    if (m_makerPanel)
        m_makerPanel->setText(plat::ToQt(g_GTex->GetLine("GI_StatusPanel_Maker", 0)));
}

void indMain::NotYet()
{
    OverlayBox(BoxAbout::Program, "GI_AppMess_NotAvailable", plat::BoxIcon::Information,
               plat::BoxButtons::Ok);
}

namespace {

// The write safety setting of a menu entry: 0 backup before write, 1 confirm the changes,
// 2 verify after write (null without a settings store).
int* WriteSafety(indEnviron* env, int32_t index)
{
    if (!env)
        return nullptr;
    switch (index) {
        case 0:
            return &env->backupBeforeWrite;
        case 1:
            return &env->confirmBeforeWrite;
        case 2:
            return &env->verifyAfterWrite;
        default:
            return nullptr;
    }
}

}  // namespace

bool indMain::RunCommand(int32_t cellId, int32_t index)
{
    indEnviron* env = g_Environ;
    // Item 1 of the write command writes the image into several radios in turn.
    if (cellId == CL_Menu_Clone_Write && index == 1) {
        if (g_EvMan)
            g_EvMan->Send(ev::kCommitEdits);
        cuiFleetDialog dialog(*m_cloneWrite, m_form);
        dialog.exec();
        return true;
    }
    // Item 2: the programming station, every radio as it is plugged in.
    if (cellId == CL_Menu_Clone_Write && index == 2) {
        if (g_EvMan)
            g_EvMan->Send(ev::kCommitEdits);
        cuiStationDialog dialog(*m_cloneWrite, m_form);
        dialog.exec();
        return true;
    }
    switch (cellId) {
        case CL_Menu_File_New:
            NewDocument();
            return true;
        case CL_Menu_File_Open:
            // Item 1 of the open command reads the channels from a table instead, item 2
            // the settings from a text.
            if (index == 1 || index == 2) {
                if (g_EvMan)
                    g_EvMan->Send(ev::kCommitEdits);
                const int done =
                    index == 1 ? cuiChannelTable::Import(*this) : cuiSettingsText::Import(*this);
                if (done == 0) {
                    CloseSheet();
                    if (g_EvMan)
                        g_EvMan->Send(ev::kTreeRebuilt);
                }
                return true;
            }
            OpenDocument();
            return true;
        case CL_Menu_File_Save:
            SaveDocument();
            return true;
        case CL_Menu_File_SaveAs:
            // Item 1 of save as writes the channels as a table instead, item 2 as a table
            // in the common layout, item 3 every setting as text.
            if (index >= 1 && index <= 3) {
                if (g_EvMan)
                    g_EvMan->Send(ev::kCommitEdits);
                // The dialog proposes the document's own name with the table's suffix.
                std::string stem = DocumentName();
                if (const size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0)
                    stem.erase(dot);
                if (index == 3)
                    cuiSettingsText::Export(*this, stem + ".txt");
                else
                    cuiChannelTable::Export(*this, index == 2, stem + ".csv");
                return true;
            }
            SaveAs();
            return true;
        case CL_Menu_File_Recent:
            if (env && index >= 0 && index < env->recent.Count() &&
                !env->recent.At(index).empty()) {
                const std::string path = env->recent.At(index);  // the open reorders the list
                OpenFile(path);
            }
            return true;
        case CL_Menu_File_Exit:
            if (m_form)
                m_form->close();
            return true;
        case CL_Menu_View_FontSize:
            if (env)
                env->fontSizePercentage = index;
            resetColumnWidths = true;
            CloseSheet();
            // The adjustment window's sheet follows the new size.
            if (AdjustWindow() && g_EvMan)
                g_EvMan->Send(ev::kRebuildAdjustWindow);
            return true;
        case CL_Menu_View_ToolBar:
            if (env)
                env->toolbarVisible = env->toolbarVisible ? 0 : 1;
            if (m_toolBar)
                m_toolBar->Control()->setVisible(!env || env->toolbarVisible);
            return true;
        case CL_Menu_Port_Com:
            if (env)
                env->comPort = index;
            if (g_EvMan)
                g_EvMan->Send(ev::kRefreshUi);
            return true;
        case CL_Menu_Port_SpeedHigh:
            if (env)
                env->comSpeedHigh = index;
            return true;
        case CL_Menu_Clone_Safety:
            if (int* on = WriteSafety(env, index))
                *on = *on ? 0 : 1;
            return true;
        case CL_Model_Lmr:
        case CL_Model_Pmr:
        case CL_Model_DaloPmr:
        case CL_Model_DPmr446:
            ChangeModelType(cellId - CL_Model_Lmr, true);
            return true;
        case CL_Help_About:
            if (g_EvMan)
                g_EvMan->Post(ev::kShowAbout);
            return true;
        case CL_Menu_File_Print_Current:
            PrintSheets(false);
            return true;
        case CL_Menu_File_Print_All:
            PrintSheets(true);
            return true;
        case CL_Help_Contents:
            ShowHelpContents();
            return true;
        case CL_Menu_Lang:
            OpenLanguageWindow();
            return true;
        case CL_Menu_Port_Usb:
            PortDialog();
            return true;
        case CL_Menu_Clone_Read:
            m_adjustMode->CancelRequest();
            CloneRead();
            return true;
        case CL_Menu_Clone_Write:
            StartCloneWrite();
            return true;
        case CL_Menu_Clone_Info:
            // The command, not the rules host's information block of the same name.
            cuiMain::CloneInfo();
            return true;
        case CL_Menu_Ad_Read:
            AdjustRead();
            return true;
        case CL_Menu_View_Ad_Update:
            if (iuiWinAd* window = AdjustWindow()) {
                window->Update();
                return true;
            }
            [[fallthrough]];
        case CL_Menu_View_Ad:
            if (g_EvMan)
                g_EvMan->Post(ev::kToggleAdjustWindow);
            if (env)
                env->adjWindowOpen = true;
            if (g_EvMan)
                g_EvMan->Send(ev::kRefreshUi);
            return true;
        default:
            return false;
    }
}

bool indMain::CommandEnabled(int32_t cellId, int32_t)
{
    switch (cellId) {
        case CL_Menu_File_Print_Current: {
            // A notice page, a "NoPrint" sheet and an empty bank have nothing to print.
            cuiSheet* sheet = Sheet() ? Sheet()->Sheet() : nullptr;
            return sheet && sheet->IsPrintable();
        }
        case CL_Menu_View_Ad:
        case CL_Menu_View_Ad_Update:
            return m_doc.adjust;
        default:
            return true;
    }
}

bool indMain::CommandChecked(int32_t cellId, int32_t index)
{
    const indEnviron* env = g_Environ;
    switch (cellId) {
        case CL_Menu_View_FontSize:
            return env && env->fontSizePercentage == index;
        case CL_Menu_View_ToolBar:
            return !env || env->toolbarVisible;
        case CL_Menu_Port_Com:
            return env && env->comPort == index;
        case CL_Menu_Port_Usb:
            // Index 1 is the entry that names the chosen port, not a choice of its own.
            return index == 0 && env && env->comPort >= 5;
        case CL_Menu_Port_SpeedHigh:
            return env && env->comSpeedHigh == index;
        case CL_Menu_Clone_Safety: {
            const int* on = WriteSafety(g_Environ, index);
            return !on || *on != 0;
        }
        case CL_Model_Lmr:
        case CL_Model_Pmr:
        case CL_Model_DaloPmr:
        case CL_Model_DPmr446:
            return m_doc.ModelType() == cellId - CL_Model_Lmr;
        case CL_Menu_View_Ad:
            return env && env->adjWindowOpen;
        default:
            return false;
    }
}

std::string indMain::CommandCaption(int32_t cellId, int32_t index)
{
    if (cellId != CL_Menu_Port_Usb || index != 1 || !g_Environ)
        return {};
    // The Radio menu names the port the radio commands use, with its device.
    const int port = g_Environ->comPort;
    std::string device = (portTable ? *portTable : cmcPortTable::System()).DevicePath(port);
    if (device.empty())
        return OvlFormat(g_GTex->GetLine("GI_AppInd_Menu_PortInUse", 1), {port});
    // A long stable name keeps its end, which tells the cables apart.
    constexpr size_t kLongest = 48;
    if (device.size() > kLongest)
        device = "..." + device.substr(device.size() - (kLongest - 3));
    return OvlFormat(g_GTex->GetLine("GI_AppInd_Menu_PortInUse", 0),
                     {port, txt::DoubleAmpersand(device)});
}

indCloneMan& indMain::CloneMan()
{
    return m_doc.CloneMan();
}

void indMain::UseCloneLink(IPort* port)
{
    m_adjustMode->Forget();
    m_readJob.reset();
    m_doc.UseLinkPort(port);
    m_doc.CloneMan().SetUi(m_cloneUi.get());
}

indAdjust* indMain::Adjust()
{
    return m_adjustMode->Active();
}

void indMain::AfterCloneRead()
{
    m_adjustMode->AfterCloneRead();
}

// ---- the radio ----

std::vector<uint8_t> indMain::CloneInfo() const
{
    if (!m_doc.RadioIdentified())
        return {};
    return std::vector<uint8_t>(m_doc.CloneInfo().begin(), m_doc.CloneInfo().end());
}

bool indMain::CloneBusy()
{
    return m_doc.CloneMan().IsBusy();
}

IJobQuestions& indMain::JobQuestions()
{
    return *m_cloneWrite;
}

void indMain::StartCloneWrite()
{
    if (CloneBusy())
        return;
    if (g_EvMan)
        g_EvMan->Send(ev::kCommitEdits);
    // The write job checks the image before the port opens and asks its questions here.
    m_cloneWrite->Start();
}

void indMain::OnKeyChar(char c)
{
    cuiMain::OnKeyChar(c);
    const std::string maker = g_Environ ? g_Environ->makerReserveMode : std::string();
    const unsigned found = m_keys.Type(c, maker, m_doc.maker, m_doc.ModelType());
    if (found & indKeySequences::kMaker) {
        EnterMakerMode();
        return;
    }
    if (found & indKeySequences::kExtended)
        EnterExtendedMode();
    if (found & indKeySequences::kCredit)
        if (plat::IMessageBoxes* boxes = plat::Get().boxes)
            boxes->Show(plat::ProgramName(), indKeySequences::CreditText(), plat::BoxIcon::None,
                        plat::BoxButtons::Ok);
}
