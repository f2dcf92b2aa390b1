/*
 * Runs the main window's shell. It opens the overlays for the chosen language, builds the menu,
 * tool bar, tree and sheet page, and handles the document commands, closing, printing, help and
 * language change. The constructor opens the base, main and help overlays and prepares the
 * periodic task; CreateUi builds the widgets and starts that task. Periodic then reopens the
 * tree's selected sheet whenever none is shown and runs the delayed warning recount. Rules run
 * through m_rulesFn and its context, which SheetLinks shares with every sheet. OpenSheet and
 * CloseSheet keep a most-recent-first list of cursor positions, one per entry.
 */
#include "shell/cuiMain.h"

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSessionManager>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "cells/cmcCellIds.h"
#include "cells/cmcCellObj.h"
#include "cells/cmcFCache.h"
#include "clonefile/cmcClnFile.h"
#include "common/cmcEvMan.h"
#include "common/cmcTask.h"
#include "common/cmcTick.h"
#include "common/indEnviron.h"
#include "link/cmcPortTable.h"
#include "link/dst_CDrv_Result.h"
#include "link/indCloneMan.h"
#include "maker/cuiDebugWin.h"
#include "maker/cuiEeDebugWin.h"
#include "overlay/OverlayBox.h"
#include "overlay/OverlayFormat.h"
#include "overlay/OverlayLanguages.h"
#include "overlay/cmcGTex.h"
#include "overlay/cmcHelpGTex.h"
#include "platform/IDesktop.h"
#include "platform/IFileDialogs.h"
#include "platform/Services.h"
#include "platform/TextUtil.h"
#include "platform/qt/QtServices.h"
#include "print/cuiPrinter.h"
#include "sheets/cuiColors.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiImageList.h"
#include "sheets/cuiSheet.h"
#include "sheets/model/iuiSh_ChBank.h"
#include "sheets/model/iuiSh_Common.h"
#include "sheets/model/iuiSh_Mch.h"
#include "shell/SheetReference.h"
#include "shell/TForm1.h"
#include "shell/WindowBounds.h"
#include "shell/cuiCloneProgress.h"
#include "shell/cuiCloneUi.h"
#include "shell/cuiCopyPaste.h"
#include "shell/cuiFileDialogs.h"
#include "shell/cuiHtmlHelp.h"
#include "shell/cuiLanguage.h"
#include "shell/cuiMainPrintHost.h"
#include "shell/cuiMenu.h"
#include "shell/cuiOptDialog.h"
#include "shell/cuiSheetPage.h"
#include "shell/cuiToolBar.h"
#include "shell/iuiTree.h"

cuiMain* g_Main = nullptr;

namespace {

// The desktop's language, as the C library would take it for messages.
std::string DesktopLocale()
{
    // The first non-empty variable in the C library's order of precedence wins; the result is
    // empty when none is set.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray v = qgetenv(name);
        if (!v.isEmpty())
            return v.toStdString();
    }
    return std::string();
}

// F1 in a sheet's grid asks for the current cell's help rather than the contents that the
// menu's F1 opens.
class F1Claim : public QObject {
public:
    // Accepting ShortcutOverride makes Qt deliver a plain F1 to the grid as a key press instead of
    // firing the menu's F1 shortcut; F1 with any modifier is left to the shortcuts.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
        return false;
    }
};

void PeriodicTask(void* context, cmcTask*)
{
    // Adapter for cmcTask's plain-function handler; the context is the cuiMain given to
    // SetHandler.
    static_cast<cuiMain*>(context)->Periodic();
}

std::string DocumentsFolder()
{
    std::string out;
    // The documents folder when the platform names one that exists, else the working directory.
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!docs.isEmpty() && QDir(docs).exists())
        plat::FromQt(docs, out);
    if (out.empty())
        plat::FromQt(QDir::currentPath(), out);
    return out;
}

}  // namespace

void cuiMain::OpenMainOverlay(int language)
{
    // The code page is set first: the store's readers split lines by it.
    txt::SetCodePage(ovlLang::CodePage(*g_BaseGTex, language));
    // A language with no file name opens the store with an empty path rather than with the bare
    // program directory.
    const std::string file = ovlLang::File(*g_BaseGTex, language);
    g_GTex->Open(file.empty() ? std::string() : ProgramDir() + file);
    // The toolkit's own texts follow the overlay's locale line; without that key an empty name is
    // passed.
    plat::UseToolkitTexts(g_GTex->HasKey("GI_Sys_QtLocale") ? g_GTex->GetLine("GI_Sys_QtLocale", 0)
                                                            : std::string());
}

std::string cuiMain::ProgramDir()
{
    std::string dir;
    plat::FromQt(QCoreApplication::applicationDirPath(), dir);
    // The trailing slash lets file names be appended directly.
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

cuiMain::cuiMain(const std::string& programCode, int imageSize)
    : m_programCode(programCode), m_imageSize(imageSize)
{
    const std::string dir = ProgramDir();
    // The base overlay is dir + program code + ".OVL"; the language list and each language's file
    // and code page are read from it.
    g_BaseGTex->Open(txt::Format("%s%s.OVL", dir.c_str(), m_programCode.c_str()));
    const int count = ovlLang::Count(*g_BaseGTex);
    if (g_Environ) {
        // The very first start speaks the desktop's language when we ship it.
        if (g_Environ->firstStart)
            if (const int n = ovlLang::ForLocale(*g_BaseGTex, DesktopLocale()); n >= 0)
                g_Environ->language = n;
        // A saved number out of range, such as 5 when 3 languages are listed, falls back to 0,
        // after the first-start locale match has had its say.
        if (g_Environ->language >= count || g_Environ->language < 0)
            g_Environ->language = 0;
        // A language whose overlay has gone since the last run starts in the first one.
        if (g_Environ->language != 0 &&
            !ovlLang::Usable(dir + ovlLang::File(*g_BaseGTex, g_Environ->language)))
            g_Environ->language = 0;
    }
    OpenMainOverlay(g_Environ ? g_Environ->language : 0);
    if (g_HelpGTex)
        g_HelpGTex->Open(txt::Format("%s%sH.OVL", dir.c_str(), m_programCode.c_str()));

    m_cache = std::make_unique<cmcFCache>(g_GTex);
    // The saved directory wins; otherwise the documents folder.
    m_currentDirectory = g_Environ && !g_Environ->currentDirectory.empty()
                             ? g_Environ->currentDirectory
                             : DocumentsFolder();
    m_doc.SetProgramDir(dir);
    m_task = new cmcTask;
    m_task->SetHandler(&PeriodicTask, this);
    // The task stays at -1 until CreateUi sets 50 after building the widgets; OnClose sets -1
    // again.
    m_task->SetInterval(-1);
    // File dialogs are installed only when the platform has none. The lambdas read m_form and the
    // directory at each call, so the form set later by CreateUi is used.
    if (!plat::Get().files) {
        m_fileDialogs = std::make_unique<cuiFileDialogs>([this]() -> QWidget* { return m_form; },
                                                         [this] { return CurrentDirectory(); });
        plat::Get().files = m_fileDialogs.get();
    }
    // A replaceable hook for running modal dialogs, by default QDialog::exec.
    execDialog = [](QDialog& dialog) { return dialog.exec(); };
    if (g_EvMan)
        g_EvMan->Subscribe(&cuiMain::OnEvent, this);
}

cuiMain::~cuiMain()
{
    // The platform pointer is cleared only while it still points to this object's dialogs.
    if (m_fileDialogs && plat::Get().files == m_fileDialogs.get())
        plat::Get().files = nullptr;
    // These windows are held by QPointer, so they are deleted only if they still exist.
    if (m_information)
        delete m_information.data();
    if (m_about)
        delete m_about.data();
    // A job still running gives the link back before the window's side of it goes.
    m_readJob.reset();
    // The clone manager drops its pointer to m_cloneUi before that member is destroyed.
    m_doc.CloneMan().SetUi(nullptr);
    cmcTask::Dispose(m_task);
    if (g_EvMan)
        g_EvMan->Unsubscribe(&cuiMain::OnEvent, this);
    m_help.reset();
    // m_tree is set to null when its widget is destroyed elsewhere (SetOnDestroyed), so this
    // delete does not repeat.
    delete m_tree;
    delete m_toolBar;
    delete m_menu;
}

const std::string& cuiMain::CurrentDirectory() const
{
    // Once the environment's directory is set it wins, so changes made through it show here;
    // m_currentDirectory is the start value.
    if (g_Environ && !g_Environ->currentDirectory.empty())
        return g_Environ->currentDirectory;
    return m_currentDirectory;
}

void cuiMain::OnEvent(void* context, const cmcEvent& event)
{
    static_cast<cuiMain*>(context)->HandleEvent(event);
}

void cuiMain::HandleEvent(const cmcEvent& event)
{
    switch (event.id) {
        // One refresh request fans out into separate menu and tool bar refreshes.
        case ev::kRefreshUi:
            if (g_EvMan) {
                g_EvMan->Send(ev::kRefreshMenu);
                g_EvMan->Send(ev::kRefreshToolBar);
            }
            break;
        case ev::kShowAbout:
            ShowAbout();
            break;
        case ev::kOpenDebugCompareWindow:
            ShowDebugCompare();
            break;
        case ev::kStatusMessage:
            // The message in the colours the sender gives: text, then background.
            if (m_messagePanel) {
                QPalette pal = m_messagePanel->palette();
                // The colour numbers are resolved against the form's palette when there is a form.
                const QPalette base = m_form ? m_form->palette() : pal;
                pal.setColor(QPalette::WindowText,
                             ToQColor(static_cast<cmcColor>(event.arg1), base));
                pal.setColor(QPalette::Window, ToQColor(static_cast<cmcColor>(event.arg2), base));
                m_messagePanel->setPalette(pal);
                m_messagePanel->setAutoFillBackground(true);
                m_messagePanel->setText(plat::ToQt(event.Text()));
            }
            break;
        case ev::kCopyToCompareImage:
            // The compare image is assigned from the working image.
            m_doc.Compare().Assign(m_doc.Work());
            break;
        case ev::kOpenDebugWindow:
            // The windows free themselves when closed, and with the main form at the latest.
            if (m_form)
                new cuiDebugWin(m_form);
            break;
        case ev::kOpenEepromDebugWindow:
            // Needs both a form and the main overlay; the window's caption is the application
            // title line.
            if (m_form && g_GTex)
                new cuiEeDebugWin(m_form, g_GTex->GetLine("GI_Sys_AppTitle", 0), g_GTex,
                                  "GI_Sheet_EeDebugWin", SheetImages(), SheetLinks());
            break;
        default:
            break;
    }
}

void cuiMain::CreateUi(TForm1* form, const QList<QIcon>& treeImages,
                       const QList<QIcon>& toolBarImages)
{
    // Model types outside 0..3 start as 0 and are written back, so the saved value is corrected
    // too.
    int type = g_Environ ? g_Environ->modelType : 0;
    if (type < 0 || type > 3)
        type = 0;
    if (g_Environ)
        g_Environ->modelType = type;
    m_doc.Start(type);

    m_form = form;
    m_treeImages = treeImages;
    m_toolBarImages = toolBarImages;

    // The menu and tool bar run rules through this object at each call, so they always use the
    // current m_rulesFn.
    const cuiRunRules rules = [this](cmcCellCapsule& capsule, int mode) {
        return RunRules(capsule, mode);
    };
    m_menu = new cuiMenu(form->menuBar(), *g_GTex, "GI_Menu_Main", toolBarImages, rules);
    BuildMenu();
    m_toolBar = new cuiToolBar(form, *g_GTex, "GI_ToolBar_Main", toolBarImages, rules);
    m_toolBar->Build();
    // Shown unless the environment says otherwise; without an environment it shows.
    m_toolBar->Control()->setVisible(!g_Environ || g_Environ->toolbarVisible);
    m_printHost = std::make_unique<cuiMainPrintHost>(*this);

    // Tree panel on the left, sheet page on the right.
    m_splitter = new QSplitter(Qt::Horizontal, form);
    m_splitter->setObjectName(QStringLiteral("MainSplitter"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(3);
    m_leftPanel = new QWidget(m_splitter);
    m_leftPanel->setObjectName(QStringLiteral("LeftPanel"));
    m_leftPanel->setMinimumWidth(8);
    auto* leftLayout = new QVBoxLayout(m_leftPanel);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    m_rightPanel = new QWidget(m_splitter);
    m_rightPanel->setObjectName(QStringLiteral("RightPanel"));
    auto* rightLayout = new QVBoxLayout(m_rightPanel);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_splitter->addWidget(m_leftPanel);
    m_splitter->addWidget(m_rightPanel);
    // Copy and paste act on whichever sheet is shown when the command runs, or on none.
    m_copyPaste = std::make_unique<cuiCopyPaste>(
        m_rightPanel, [this]() { return m_sheet ? m_sheet->Sheet() : nullptr; });
    // BuildMenu ran before m_copyPaste existed and skipped attaching, so it is done here.
    AttachCopyPaste();
    m_splitter->setStretchFactor(1, 1);
    // The saved tree width, at least the panel's 8-pixel minimum, or 200 without an environment; a
    // 1000-wide form then gives sizes 200 and 800.
    const int treeWidth = g_Environ ? std::max(8, g_Environ->splitterV) : 200;
    m_splitter->setSizes({treeWidth, std::max(1, form->width() - treeWidth)});
    form->setCentralWidget(m_splitter);

    m_cloneUi = std::make_unique<cuiCloneUi>(form);
    m_doc.CloneMan().SetUi(m_cloneUi.get());

    m_messagePanel = new QLabel(form);
    m_messagePanel->setObjectName(QStringLiteral("MessagePanel"));
    form->statusBar()->addWidget(m_messagePanel, 1);

    // RefreshTitle builds the tree, which the width check below needs.
    RefreshTitle();
    // The first start gives the tree the width its captions need; later starts keep the
    // dealer's width, and a change of language or model type widens it (WidenTreeToFit).
    if (g_Environ && g_Environ->firstStart && m_tree) {
        const int need = TreeWidthNeeded();
        if (need > treeWidth)
            m_splitter->setSizes({need, std::max(1, form->width() - need)});
    }
    if (g_EvMan)
        g_EvMan->Send(ev::kRefreshUi);

    // A desktop session that ends asks like closing the window does.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, form, [this](QSessionManager& sm) {
        // Cancelling the session manager keeps the session from ending when the discard question
        // is cancelled.
        if (!CloseQuery())
            sm.cancel();
    });
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, form,
                     [this](Qt::ApplicationState s) { appInactive = s != Qt::ApplicationActive; });

    // The periodic task starts only now that the form, tree and panels exist.
    m_task->SetInterval(50);
    UpdateTitle();
    form->show();
}

void cuiMain::BuildMenu()
{
    m_menu->Build();
    // The edit menu holds the current sheet's popup items; until a sheet gives some it
    // shows a placeholder.
    if (QAction* edit = m_menu->FindById(CL_Menu_Edit_Top); edit && !edit->menu() && g_EvMan)
        g_EvMan->SendText(ev::kAppendSubMenu, reinterpret_cast<intptr_t>(m_menu), CL_Menu_Edit_Top,
                          "GI_PMenu_NoItem");
    // A rebuilt menu brings a new edit submenu, so copy and paste attach to it again.
    AttachCopyPaste();
}

void cuiMain::AttachCopyPaste()
{
    if (!m_copyPaste || !m_menu)
        return;
    QAction* edit = m_menu->FindById(CL_Menu_Edit_Top);
    m_copyPaste->AttachMenu(edit ? edit->menu() : nullptr);
}

void cuiMain::RefreshTitle()
{
    // Nothing to rebuild before CreateUi has made the left panel.
    if (!m_leftPanel)
        return;
    // The shown sheet is closed first, saving its position, before the tree it was opened from is
    // replaced.
    CloseSheet();
    delete m_tree;
    m_tree = new iuiTree(m_leftPanel, *g_GTex, "GI_Tree_Main", m_treeImages, m_doc.Work());
    m_leftPanel->layout()->addWidget(m_tree->Control());
    m_tree->Control()->hide();
    // The tree stays hidden while it is built and shows once the warning marks are set.
    m_tree->Build();
    QTreeWidget* t = m_tree->Control();
    // Expanding or collapsing recounts, so the marks are applied again to the nodes now visible.
    QObject::connect(t, &QTreeWidget::itemExpanded, t, [this] { CountWarnings(); });
    QObject::connect(t, &QTreeWidget::itemCollapsed, t, [this] { CountWarnings(); });
    // The delay comes from the overlay; atoi gives 0 for a missing or non-numeric line.
    m_tree->SetChangeDelay(std::atoi(g_GTex->GetLine("GI_Sys_TreeChangeDelay", 0).c_str()));
    m_tree->SetOnChange([this] { OnTreeSelection(); });
    m_tree->SetOnDestroyed([this] { m_tree = nullptr; });
    CountWarnings();
    t->show();
    if (g_EvMan)
        g_EvMan->Send(ev::kTreeRebuilt);
    // With no current item, the first top-level node is made current, so there is a sheet to show.
    if (t->topLevelItemCount() > 0 && !t->currentItem())
        t->setCurrentItem(t->topLevelItem(0));
}

void cuiMain::OnTreeSelection()
{
    if (!m_tree)
        return;
    cmcCellObj* cell = m_tree->SelectedCell();
    if (!cell)
        return;
    // A cell whose sheet is already shown (same display name) is not run again, so reselecting
    // keeps the sheet and its edits.
    if (m_sheet && cell->altText && m_sheet->DisplayName() == *cell->altText)
        return;
    ExecuteCell(cell);
}

int cuiMain::RunRules(cmcCellCapsule& capsule, int mode)
{
    return m_rulesFn ? m_rulesFn(m_rulesContext, &capsule, mode) : 0;
}

void cuiMain::ExecuteCell(cmcCellObj* cell)
{
    RunCommandCell([this](cmcCellCapsule& capsule, int mode) { return RunRules(capsule, mode); },
                   cell);
}

cuiImageList* cuiMain::SheetImages()
{
    // Built on first use from the tree images, then kept.
    if (!m_imageList)
        m_imageList = std::make_unique<cuiImageList>(m_treeImages);
    return m_imageList.get();
}

void cuiMain::FitFirstWindow(const std::vector<std::string>& moreSheets)
{
    // Only on the very first start, and only when tree, form, splitter and desktop all exist.
    if (!g_Environ || !g_Environ->firstStart || !m_tree || !m_form || !m_splitter)
        return;
    plat::IDesktop* desktop = plat::Get().desktop;
    if (!desktop)
        return;
    // The sheets to measure are the extra ones given plus every tree node with a sheet reference.
    std::vector<std::string> refs = moreSheets;
    for (QTreeWidgetItem* n : m_tree->Nodes())
        if (const cmcCellObj* c = cuiTree::CellOf(n); c && c->altText)
            refs.push_back(*c->altText);
    // Each sheet is built once, out of sight and without its saved widths, and measured.
    int widest = 0;
    // A host that is never shown; each page is freed at the end of its loop pass.
    QWidget host;
    host.resize(800, 600);
    for (const std::string& ref : refs) {
        std::unique_ptr<cuiSheetPage> page(CreateSheet(&host, ref));
        cuiSheet* sheet = page ? page->Sheet() : nullptr;
        if (!sheet)
            continue;
        sheet->SetPopupMode(true);
        sheet->Show();
        if (sheet->Grid()) {
            const cuiGrid* g = sheet->Grid();
            // A sheet needs its grid content, both frame edges and a vertical scroll bar; the
            // widest sheet counts.
            widest = std::max(widest, g->TotalWidth() + 2 * g->frameWidth() +
                                          g->verticalScrollBar()->sizeHint().width());
        }
    }
    QTreeWidget* t = m_tree->Control();
    const int treeWidth = m_splitter->sizes().value(0);
    // The sheet page's frames and margins around the grid, and the splitter's handle; the
    // window's frame stays inside the work area too.
    constexpr int kPageMargins = 24;
    const int frameW = m_form->frameGeometry().width() - m_form->geometry().width();
    const int frameH = m_form->frameGeometry().height() - m_form->geometry().height();
    const plat::Rect work = desktop->WorkArea();
    // Tree 200, handle 3 and a widest sheet of 600 give 200+3+600+24 = 827, unless the work area
    // less the frame is narrower.
    const int w = std::min(work.width - frameW,
                           treeWidth + m_splitter->handleWidth() + widest + kPageMargins);
    // The sum of the row heights of the tree's nodes.
    int treeHeight = 0;
    for (QTreeWidgetItem* n : m_tree->Nodes())
        treeHeight += t->visualItemRect(n).height();
    // chrome is the form's height outside the splitter.
    const int chrome = m_form->height() - m_splitter->height();
    // Tree rows plus chrome plus 40, never less than the current height and never more than the
    // work area less the frame.
    const int h =
        std::min(work.height - frameH, std::max(m_form->height(), treeHeight + chrome + 40));
    // Centred across and placed 3/10 of the free height down; r includes the frame. With 1000 of
    // work height and 800 of window, the top is work.top + 60.
    plat::Rect r{work.left + (work.width - w - frameW) / 2,
                 work.top + (work.height - h - frameH) * 3 / 10, w + frameW, h + frameH};
    r = KeepOnWorkArea(r, work);
    // resize takes the client size, while move takes the frame's position from r.
    m_form->resize(w, h);
    m_form->move(r.left, r.top);
    m_splitter->setSizes({treeWidth, std::max(1, w - treeWidth)});
}

cuiSheetLinks cuiMain::SheetLinks() const
{
    cuiSheetLinks links;
    // Sheets get the shell's own rules and context, plus the sheet host.
    links.rules = m_rulesFn;
    links.rulesContext = m_rulesContext;
    links.host = m_sheetHost;
    return links;
}

int cuiMain::TreeWidthNeeded() const
{
    if (!m_tree)
        return 0;
    QTreeWidget* t = m_tree->Control();
    const QFontMetrics fm(t->font());
    int need = 0;
    for (QTreeWidgetItem* n : m_tree->Nodes()) {
        // Depth counts ancestors, plus one for the root decoration; each level takes one
        // indentation.
        int depth = t->rootIsDecorated() ? 1 : 0;
        for (QTreeWidgetItem* p = n->parent(); p; p = p->parent())
            ++depth;
        // Depth 2, indentation 20, icon 16 and a 100-pixel caption give 40+16+12+100 = 168.
        need = std::max(need, depth * t->indentation() + t->iconSize().width() + 12 +
                                  fm.horizontalAdvance(n->text(0)));
    }
    // Plus both frame edges, a vertical scroll bar and 4 pixels.
    return need + 2 * t->frameWidth() + t->verticalScrollBar()->sizeHint().width() + 4;
}

void cuiMain::WidenTreeToFit()
{
    // Only ever wider, and never past half the window: the dealer's own narrower choice of
    // a tree that still shows every caption is kept.
    if (!m_splitter || !m_form || !m_tree)
        return;
    const QList<int> sizes = m_splitter->sizes();
    const int now = sizes.value(0);
    const int total = sizes.value(0) + sizes.value(1);
    // Sizes 150 and 650 with 260 needed give min(260, 400) = 260 > 150, so the sizes become 260
    // and 540.
    const int need = std::min(TreeWidthNeeded(), total / 2);
    if (need > now)
        m_splitter->setSizes({need, std::max(1, total - need)});
}

cuiSheetPage* cuiMain::CreateSheet(QWidget* parent, const std::string& reference)
{
    std::string title;
    if (m_tree)
        if (QTreeWidgetItem* n = m_tree->FindBySheet(reference))
            plat::FromQt(n->text(0), title);
    // A sheet's own title line, when its overlay gives one, wins over the tree caption.
    const SheetReference r = SheetReference::Split(reference);
    // The title line's key is the entry name + "_Title".
    const std::string key = r.entry + "_Title";
    if (g_GTex->HasKey(key))
        title = g_GTex->GetLine(key, 0);
    auto* page = new cuiSheetPage(parent, *g_GTex, reference, title);
    // A page gets a sheet only when the overlay has the entry's "_Cells" key; otherwise it stays
    // without one.
    if (g_GTex->HasKey(r.entry + "_Cells")) {
        cuiImageList* images = SheetImages();
        cuiSheet* sheet = nullptr;
        // The sheet class follows the reference's kind, then a parameter starting with 'M'; any
        // other reference gets the plain cuiSheet.
        if (r.kind == "St_Common")
            sheet = new iuiSh_Common(page->Body(), nullptr, 0, 0, g_GTex, r.entry, images,
                                     SheetLinks());
        else if (r.kind == "St_ChBank")
            sheet = new iuiSh_ChBank(page->Body(), nullptr, 0, 0, g_GTex, r.entry, images,
                                     SheetLinks());
        else if (r.hasParameter && !r.parameter.empty() && r.parameter[0] == 'M')
            sheet =
                new iuiSh_Mch(page->Body(), nullptr, 0, 0, g_GTex, r.entry, images, SheetLinks());
        else
            sheet =
                new cuiSheet(page->Body(), nullptr, 0, 0, g_GTex, r.entry, images, SheetLinks());
        sheet->SetDisplayName(reference);
        if (r.hasParameter)
            sheet->SetParameter(r.parameter);
        page->AttachSheet(sheet);
    }
    return page;
}

void cuiMain::OpenSheet(const std::string& reference)
{
    if (!m_rightPanel)
        return;
    // The previous sheet closes first, which saves its position.
    CloseSheet();
    m_sheet = CreateSheet(m_rightPanel, reference);
    const std::string entry = m_sheet->EntryName();
    // m_positions holds at most one position per entry, so the first match is the one saved last.
    for (const SheetPosition& p : m_positions)
        if (p.name == entry) {
            m_sheet->SetSavedPosition(p.col, p.row, p.leftCol, p.topRow);
            break;
        }
    m_rightPanel->layout()->addWidget(m_sheet);
    m_sheet->show();
    // resetColumnWidths applies to this one sheet only and is cleared just after.
    m_sheet->ShowSheet(resetColumnWidths);
    if (QWidget* grid = m_sheet->Grid()) {
        // A single F1Claim filter serves every grid; it is installed on each new grid.
        if (!m_f1Claim)
            m_f1Claim = std::make_unique<F1Claim>();
        grid->installEventFilter(m_f1Claim.get());
    }
    resetColumnWidths = false;
    // The grid gets focus only when focus was inside the closed sheet; otherwise the tree gets it.
    if (m_focusGridOnOpen && m_sheet->Grid() && m_sheet->Grid()->focusPolicy() != Qt::NoFocus)
        m_sheet->Grid()->setFocus();
    else if (m_tree)
        m_tree->Control()->setFocus();
}

void cuiMain::CloseSheet()
{
    if (!m_sheet)
        return;
    int col, row, left, top;
    // The position goes to the front, replacing any older one for the same entry; a sheet that
    // reports none saves nothing.
    if (m_sheet->CurrentPosition(&col, &row, &left, &top)) {
        const std::string name = m_sheet->EntryName();
        m_positions.remove_if([&name](const SheetPosition& p) { return p.name == name; });
        m_positions.push_front({name, col, row, left, top});
    }
    // Records whether focus was inside the sheet and not in the tree, for the next OpenSheet.
    m_focusGridOnOpen = m_tree && !m_tree->Control()->hasFocus() &&
                        m_sheet->isAncestorOf(QApplication::focusWidget());
    delete m_sheet;
    m_sheet = nullptr;
}

void cuiMain::Periodic()
{
    // While the form is visible and no sheet is shown, the selected tree cell runs again; with no
    // tree, the most recent saved sheet opens.
    if (!m_sheet && m_form && m_form->isVisible()) {
        if (m_tree && m_tree->SelectedCell())
            ExecuteCell(m_tree->SelectedCell());
        else if (!m_tree && !m_positions.empty())
            OpenSheet(m_positions.front().name);
    }
    // The recount waits until the tick started by StartWarningRecheck has no time left, then
    // clears it.
    if (m_recheck && m_recheck->Remaining() == 0) {
        m_recheck.reset();
        CountWarnings();
        if (g_EvMan)
            g_EvMan->Post(ev::kEepromDebugRefresh);
    }
}

void cuiMain::StartWarningRecheck()
{
    if (!m_recheck)
        m_recheck = std::make_unique<cmcTick>();
    m_recheck->Start(250);
}

void cuiMain::CountWarnings(int* errors, int* warnings)
{
    // The outputs are zeroed first, so callers get 0 and 0 when there is no tree.
    int e = 0, w = 0;
    if (errors)
        *errors = 0;
    if (warnings)
        *warnings = 0;
    if (!m_tree)
        return;
    std::vector<std::string> errorList, warningList;
    cmcCellObj cell;
    bool lastHasAlt = false;
    // Each check is a cell definition, parsed fresh and run in mode 0. Its flags say error or
    // warning, and its alt text names the sheet to mark, or "" without one.
    auto evaluate = [&](const std::string& definition, int bank) {
        cell = cmcCellObj();
        cell.ParseCell(definition, nullptr, nullptr);
        cmcCellCapsule capsule;
        capsule.cell = &cell;
        // Bank checks set both index and bank; list checks pass -1 and leave both unset.
        if (bank >= 0) {
            cell.index = bank;
            // Each bank's check looks at its own bank.
            capsule.bank = bank;
        }
        RunRules(capsule, 0);
        lastHasAlt = cell.altText.has_value();
        const std::string ref = cell.altText.value_or("");
        if (capsule.flags & cmcCellCapsule::kFlagError) {
            errorList.push_back(ref);
            ++e;
        } else if (capsule.flags & cmcCellCapsule::kFlagWarning) {
            warningList.push_back(ref);
            ++w;
        }
    };
    // Lines are read until one starts with '#'.
    for (int n = 0;; ++n) {
        const std::string line = g_GTex->GetLine("GI_WarningCheckList", n);
        if (!line.empty() && line[0] == '#')
            break;
        evaluate(line, -1);
    }
    // Eight bank checks follow, banks 0 to 7, built for the document's model type; "%%" becomes a
    // literal '%' after formatting.
    for (int b = 0; b < 8; ++b)
        evaluate(txt::Format("{(%%CL_Check_Mch:[St_ChBank]GI_Sheet_Mch_%s,Bank %d)}",
                             indDocument::ModelTypeName(m_doc.ModelType()), b),
                 b);
    // The marks are redone only when the last check run, bank 7's, left an alt text. They are
    // cleared from the first top-level item, then warnings and then errors are marked on each
    // top-level item, last to first.
    if (lastHasAlt) {
        QTreeWidget* t = m_tree->Control();
        if (t->topLevelItemCount() > 0)
            m_tree->ClearMarks(t->topLevelItem(0));
        for (int i = t->topLevelItemCount() - 1; i >= 0; --i) {
            m_tree->Mark(t->topLevelItem(i), warningList, cuiTree::kWarningMark);
            m_tree->Mark(t->topLevelItem(i), errorList, cuiTree::kErrorMark);
        }
    }
    if (errors)
        *errors = e;
    if (warnings)
        *warnings = w;
}

// ---- state and title ----

void cuiMain::MarkModified()
{
    m_doc.MarkModified();
    UpdateTitle();
}

void cuiMain::CheckModified()
{
    // The title is redrawn only when the check reports a change.
    if (m_doc.CheckModified())
        UpdateTitle();
}

void cuiMain::MarkSaved()
{
    m_doc.MarkSaved();
    UpdateTitle();
}

std::string cuiMain::DocumentName() const
{
    // An untitled document shows the overlay's untitled name.
    return m_doc.Untitled() && g_GTex ? g_GTex->GetLine("GI_Sys_Untitled", 0) : m_doc.DisplayName();
}

QString cuiMain::TitleText() const
{
    std::string name = DocumentName();
    const std::string app = g_GTex->GetLine("GI_Sys_AppTitle", 0);
    QString t = plat::ToQt(name);
    // A modified document named Doc in App reads "Doc * - App".
    if (m_doc.Modified())
        t += QStringLiteral(" *");
    return t + QStringLiteral(" - ") + plat::ToQt(app);
}

void cuiMain::UpdateTitle()
{
    if (!m_form)
        return;
    m_form->setWindowTitle(TitleText());
}

// ---- document commands ----

cuiMain::Answer cuiMain::ConfirmDiscard(bool another)
{
    // Open editors commit first, so the modified flag includes what they hold.
    if (g_EvMan)
        g_EvMan->Send(ev::kCommitEdits);
    const std::string text =
        another ? g_GTex->GetLines("GI_Mess_Confirm_WriteAnother")
                : OvlFormat(g_GTex->GetLines("GI_Mess_Confirm_WriteFile"), {DocumentName()});
    // An unmodified document passes at once, as if Yes.
    if (!m_doc.Modified())
        return kYes;
    const plat::BoxResult r =
        OverlayTextBox(BoxAbout::File, text, plat::BoxIcon::Warning, plat::BoxButtons::YesNoCancel);
    if (r == plat::BoxResult::Yes) {
        // Yes saves; an untitled document, or another set, asks for a name through SaveAs. Code 0
        // counts as saved, and any other code cancels.
        const int saved = (m_doc.Untitled() || another) ? SaveAs() : SaveFile(m_doc.Path());
        return saved == 0 ? kYes : kCancel;
    }
    // No discards the changes; Cancel or closing the box cancels.
    return r == plat::BoxResult::No ? kNo : kCancel;
}

void cuiMain::NewDocument()
{
    // Refused in adjustment mode; a cancelled question leaves the document untouched.
    if (RefusedForAdjustment() || ConfirmDiscard(false) == kCancel)
        return;
    m_doc.NewDocument();
    UpdateTitle();
    CloseSheet();
    LeaveAdjustMode();
    RefreshTitle();
    // The tree is rebuilt for the new document after adjustment mode ends.
    if (g_EvMan)
        g_EvMan->Send(ev::kTreeRebuilt);
}

int cuiMain::OpenDocument()
{
    if (RefusedForAdjustment())
        return indDocument::kCancelled;
    if (g_EvMan)
        g_EvMan->Send(ev::kCommitEdits);
    const std::string path = plat::AskFile(plat::FileKind::CloneFile, false);
    // An empty path means the dialog was cancelled.
    if (path.empty())
        return indDocument::kCancelled;
    return OpenFile(path);
}

int cuiMain::OpenFile(const std::string& path)
{
    if (RefusedForAdjustment())
        return indDocument::kCancelled;
    if (ConfirmDiscard(m_doc.IsDocumentPath(path)) == kCancel)
        return indDocument::kCancelled;
    // The wait cursor is set and restored in pairs, and only when a form exists.
    if (m_form)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    const int code = m_doc.OpenFile(path);
    if (m_form)
        QApplication::restoreOverrideCursor();
    // Only on success is the model type saved for the next start and the sheet closed here.
    if (code == kClnOk) {
        if (g_Environ)
            g_Environ->modelType = m_doc.ModelType();
        CloseSheet();
    }
    // Opened or not, adjustment mode ends and the tree is built again for the mode and the
    // document; the sheet shown is then one of its entries.
    LeaveAdjustMode();
    UpdateTitle();
    RefreshTitle();
    return code;
}

int cuiMain::SaveDocument()
{
    return m_doc.Untitled() ? SaveAs() : SaveFile(m_doc.Path());
}

int cuiMain::SaveAs()
{
    if (g_EvMan)
        g_EvMan->Send(ev::kCommitEdits);
    const std::string path = plat::AskFile(plat::FileKind::CloneFile, true, DocumentName());
    if (path.empty())
        return indDocument::kCancelled;
    return SaveFile(path);
}

bool cuiMain::ConfirmUnkept(bool cloneWrite)
{
    // Only the maker's view shows settings that nothing keeps: a dealer edited none.
    if (!m_doc.maker)
        return true;
    const std::vector<indDocument::UnkeptByte> changed = m_doc.UnkeptBytes();
    if (changed.empty())
        return true;
    // Each line of the entry: a block identifier, a tab, the sheet that edits it and, where
    // sheets share a block, a tab and the sheet's bytes ("12D0-12D3", hexadecimal).
    std::vector<std::string> sheets;
    std::vector<bool> named(changed.size(), false);
    for (int n = 0;; ++n) {
        const std::string line = g_GTex->GetLine("GI_App_UnkeptBlocks", n);
        if (line.empty() || line[0] == '#')
            break;
        const std::string id = txt::Field(line, '\t', 0).value_or("");
        const std::string sheet = txt::Field(line, '\t', 1).value_or("");
        const std::string range = txt::Field(line, '\t', 2).value_or("");
        // Without a range the line covers every address, from 0 to the largest int32_t.
        int32_t first = 0, last = 0x7FFFFFFF;
        if (!range.empty()) {
            const size_t dash = range.find('-');
            // "12D0-12D3" gives 0x12D0..0x12D3; a range without a dash, such as "12D0", is the
            // single address 0x12D0.
            first = static_cast<int32_t>(std::strtol(range.substr(0, dash).c_str(), nullptr, 16));
            last = dash == std::string::npos ? first
                                             : static_cast<int32_t>(std::strtol(
                                                   range.substr(dash + 1).c_str(), nullptr, 16));
        }
        bool hit = false;
        // A changed byte matches when its block number, as decimal text, equals the line's
        // identifier and its address lies in the range.
        for (size_t k = 0; k < changed.size(); ++k)
            if (id == std::to_string(changed[k].block) && changed[k].address >= first &&
                changed[k].address <= last) {
                named[k] = true;
                hit = true;
            }
        // Each sheet is named once, in the order of the list.
        if (hit && std::find(sheets.begin(), sheets.end(), sheet) == sheets.end())
            sheets.push_back(sheet);
    }
    // Settings no sheet of ours edits are still named, as a group.
    if (std::find(named.begin(), named.end(), false) != named.end())
        sheets.push_back(g_GTex->GetLine("GI_App_UnkeptOther", 0));
    std::string list;
    // Each name goes on its own line, indented four spaces.
    for (const std::string& s : sheets)
        list += "\n    " + s;
    const std::string text =
        OvlFormat(g_GTex->GetLines(cloneWrite ? "GI_AppMess_Confirm_UnkeptWrite"
                                              : "GI_AppMess_Confirm_UnkeptChanges"),
                  {list});
    // Only OK lets the save go on.
    return OverlayTextBox(BoxAbout::File, text, plat::BoxIcon::Warning,
                          plat::BoxButtons::OkCancel) == plat::BoxResult::Ok;
}

int cuiMain::SaveFile(const std::string& path)
{
    if (g_EvMan)
        g_EvMan->Send(ev::kCommitEdits);
    // A cancelled unkept-settings question stops the save before anything is written.
    if (!ConfirmUnkept())
        return indDocument::kCancelled;
    if (m_form)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    const int code = m_doc.SaveFile(path);
    if (m_form)
        QApplication::restoreOverrideCursor();
    // The title and menu refresh whatever the result code.
    UpdateTitle();
    if (g_EvMan)
        g_EvMan->Send(ev::kRefreshMenu);
    return code;
}

// ---- closing ----

bool cuiMain::CloseQuery()
{
    // A modal operation keeps the window. A print-all job disables it too, but may be
    // ended: the question comes first, and the job ends only when the window closes.
    const bool printing = m_printer && m_printer->JobRunning();
    // A disabled form means a modal window is open, unless a print job is running.
    if (m_form && !m_form->isEnabled() && !printing)
        return false;
    if (ConfirmDiscard(false) == kCancel)
        return false;
    return true;
}

void cuiMain::OnClose()
{
    if (!m_form)
        return;
    // The printer's windows belong to the form, which goes before this object does.
    m_printer.reset();
    // m_printerGone stops Printer() from making a new printer after closing.
    m_printerGone = true;
    if (g_Environ) {
        // A maximized or minimized window saves its normal geometry, so the next start opens at a
        // normal size.
        const QRect r = m_form->isMaximized() || m_form->isMinimized() ? m_form->normalGeometry()
                                                                       : m_form->geometry();
        g_Environ->left = r.x();
        g_Environ->top = r.y();
        g_Environ->width = r.width();
        g_Environ->height = r.height();
        if (m_splitter && !m_splitter->sizes().isEmpty())
            g_Environ->splitterV = m_splitter->sizes().first();
    }
    // Periodic stops before the sheet and tree go, so it cannot reopen either.
    m_task->SetInterval(-1);
    CloseSheet();
    delete m_tree;
    m_tree = nullptr;
}

void cuiMain::EndPrinting()
{
    if (m_printer)
        m_printer->FinishJob();
}

cuiPrinter* cuiMain::Printer() const
{
    // Made on first use, and never after OnClose.
    if (!m_printer && !m_printerGone && m_printHost)
        m_printer = std::make_unique<cuiPrinter>(m_printHost.get(), g_GTex, m_toolBarImages);
    return m_printer.get();
}

void cuiMain::PrintSheets(bool all)
{
    if (cuiPrinter* printer = Printer())
        printer->PrintSheets(all, m_sheet ? m_sheet->Sheet() : nullptr);
}

// ---- help and language ----

cuiHtmlHelp& cuiMain::Help()
{
    // Made on first use, with the form as its owner.
    if (!m_help)
        m_help = std::make_unique<cuiHtmlHelp>(m_form);
    return *m_help;
}

std::string cuiMain::HelpFilePath() const
{
    return ProgramDir() + g_GTex->GetLine("GI_Sys_MyHelpFile", 0);
}

void cuiMain::ShowHelpContents()
{
    Help().ShowContents(HelpFilePath());
}

void cuiMain::AnchorHelpAtCurrentCell()
{
    // The anchor serves one topic only: it is cleared here and again by ShowHelpTopic.
    m_helpAtCell = false;
    cuiSheet* sheet = m_sheet ? m_sheet->Sheet() : nullptr;
    cuiGrid* grid = sheet ? sheet->Grid() : nullptr;
    if (!grid)
        return;
    // An empty rectangle for the current cell leaves no anchor, and the pop-up then opens at the
    // mouse.
    const QRect r = grid->CellRect(grid->Col(), grid->Row());
    if (r.isEmpty())
        return;
    // Just below the middle of the cell's bottom edge, in screen coordinates; the cell's screen
    // rectangle is what the pop-up keeps free.
    m_helpAt = grid->viewport()->mapToGlobal(QPoint(r.center().x(), r.bottom() + 1));
    m_helpCell = QRect(grid->viewport()->mapToGlobal(r.topLeft()), r.size());
    m_helpAtCell = true;
}

void cuiMain::ShowHelpTopic(int context)
{
    // Without an anchor the pop-up opens at the mouse and keeps no cell free.
    const QPoint at = m_helpAtCell ? m_helpAt : QCursor::pos();
    const QRect cell = m_helpAtCell ? m_helpCell : QRect();
    m_helpAtCell = false;
    Help().ShowPopupTopic(HelpFilePath(), context, at, cell);
}

cuiLanguage* cuiMain::OpenLanguageWindow()
{
    // The window frees itself when it closes; its OK passes the opening number to ChangeLanguage.
    return new cuiLanguage(m_form, BoxTitle(BoxAbout::Language), g_GTex, "GI_Sheet_LanguageSel",
                           m_rulesFn, m_rulesContext,
                           [this](int previous) { ChangeLanguage(previous); });
}

bool cuiMain::ChangeLanguage(int previous)
{
    // Open editors keep what was typed before the texts change under them.
    if (g_EvMan)
        g_EvMan->Send(ev::kCommitEdits);
    // The number the rules stored while the user was choosing.
    const int language = g_Environ ? g_Environ->language : 0;
    const std::string dir = ProgramDir();
    const bool listed = language >= 0 && language < ovlLang::Count(*g_BaseGTex);
    const std::string file = listed ? ovlLang::File(*g_BaseGTex, language) : std::string();
    const std::string path = file.empty() ? std::string() : dir + file;
    // An unlisted or unusable overlay restores the previous number and reports the language's
    // name, empty when unlisted, and the path.
    if (!listed || !ovlLang::Usable(path)) {
        if (g_Environ)
            g_Environ->language = previous;
        OverlayTextBox(
            BoxAbout::Language,
            OvlFormat(g_GTex->GetLines("GI_AppMess_LanguageUnusable"),
                      {listed ? ovlLang::Name(*g_BaseGTex, language) : std::string(), path}),
            plat::BoxIcon::Error, plat::BoxButtons::Ok);
        return false;
    }
    // The sheet and the help windows close before the overlays they read are replaced.
    CloseSheet();
    if (m_help)
        m_help->CloseAll();
    OpenMainOverlay(language);
    if (g_HelpGTex)
        g_HelpGTex->Open(dir + g_GTex->GetLine("GI_Sys_MyHelpOvl", 0));
    // Choice lists were parsed from the old overlay; the codecs ask the host for the cache
    // at each request, so they see the new one at once.
    m_cache = std::make_unique<cmcFCache>(g_GTex);
    if (m_form) {
        m_form->ApplyOverlayFont();
        QApplication::setApplicationName(plat::ToQt(g_GTex->GetLine("GI_Sys_AppTitle", 0)));
    }
    // The menu and tool bar are rebuilt with the new texts.
    if (m_menu)
        BuildMenu();
    if (m_toolBar)
        m_toolBar->Build();
    if (m_messagePanel)
        m_messagePanel->clear();
    OnLanguageChanged();
    // RefreshTitle rebuilds the tree with the new captions.
    RefreshTitle();
    UpdateTitle();
    CloseSheet();
    if (g_EvMan)
        g_EvMan->Send(ev::kRefreshUi);
    return true;
}

// ---- radio commands ----
