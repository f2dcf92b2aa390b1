#pragma once
#include <QIcon>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "cells/cmcCellCapsule.h"
#include "jobs/indReadJob.h"
#include "model/indDocument.h"
#include "shell/TForm1.h"
#include "shell/cuiInformation.h"
#include "shell/cuiSheetPage.h"

class indWriteJob;
class IPort;
class QDialog;
class QLabel;
class QMenuBar;
class QSplitter;
class QStatusBar;
class QWidget;
class TForm1;
class cmcCellObj;
class cmcFCache;
class cmcTask;
class cmcTick;
class indRulesHost;
struct cuiSheetLinks;
class cmcPortTable;
class cuiCloneUi;
class cuiCopyPaste;
class cuiFileDialogs;
class cuiImageList;
class cuiInformation;
class cuiHtmlHelp;
class cuiLanguage;
class cuiMainPrintHost;
class cuiMenu;
class cuiPrinter;
class cuiToolBar;
class iuiTree;
struct cmcEvent;
struct dst_CDrv_Result;
class QTreeWidgetItem;

// The common main object: opens the overlays, holds the document, lays out the main form
// (menu, tool bar, tree, sheet page, status bar), switches sheets as the tree selection
// changes, keeps title and status message, marks tree entries with warnings and errors,
// runs the file commands and reacts to the program-wide events. The model's main object
// derives from it and answers the virtual operations.
class cuiMain : public IFormOwner {
public:
    cuiMain(const std::string& programCode, int imageSize);
    virtual ~cuiMain();
    cuiMain(const cuiMain&) = delete;
    cuiMain& operator=(const cuiMain&) = delete;

    // ---- virtual operations, in the system's order ----
    virtual void InitCodes() {}
    // Builds the main window's contents on the form and shows it.
    void CreateUi(TForm1* form, const QList<QIcon>& treeImages,
                  const QList<QIcon>& toolBarImages) override;
    // Rebuilds the navigation tree.
    virtual void RefreshTitle();
    // Counts errors and warnings of the warning check list and marks the tree.
    virtual void CountWarnings(int* errors = nullptr, int* warnings = nullptr);
    // The sheet shown for a sheet reference.
    virtual cuiSheetPage* CreateSheet(QWidget* parent, const std::string& reference);
    // The width the tree needs to show every caption whole (captions change with the
    // language and the model type), and the tree widened to it when it is narrower.
    int TreeWidthNeeded() const;
    void WidenTreeToFit();
    virtual void LoadInitialImage(int modelType) { m_doc.LoadInitialImage(modelType); }
    virtual void OnStatusBarResize() {}

    // ---- the close query and the end of the window ----
    // False keeps the program running.
    bool CloseQuery() override;
    // The form is closing for good: remember window placement and splitter.
    virtual void OnClose();
    // Ends a running print job cleanly (the pages printed so far make a valid document);
    // called once the close query has let the window close.
    void EndPrinting();
    // The form is going: a print job in progress ends now, so that what it printed is kept,
    // then the window's placement is remembered.
    void OnFormClosing() override
    {
        EndPrinting();
        OnClose();
    }
    // Prints the current sheet or every sheet of the tree, with the preview first.
    void PrintSheets(bool all);
    // The printer of the print commands, made on first use: the printing system is not
    // asked for anything at start (null once the window has closed).
    cuiPrinter* Printer() const;

    // ---- document commands ----
    enum Answer { kYes = 6, kNo = 7, kCancel = 2 };
    Answer ConfirmDiscard(bool another);
    void NewDocument();
    int OpenDocument();
    int OpenFile(const std::string& path);
    int SaveDocument();
    int SaveAs();
    int SaveFile(const std::string& path);

    // ---- radio commands ----
    // Clone read: asks to keep unsaved work, identifies the radio and reads it.
    void CloneRead();
    // Identifies the radio and shows its clone information.
    void CloneInfo();
    // Clone write: the write job with the window's questions.
    virtual void StartCloneWrite() = 0;
    // Reads the radio into the document as one radio job (the clone read after its question,
    // and the adjustment read); false when it did not start. expectedModel is the model
    // code the requests carry: 0 (any radio of the family, the checks decide) for cloning,
    // the model's own for the adjustment read.
    bool StartRadioRead(int expectedModel = 0);
    // Runs the read job's job (identify, read or compare) on the document's link with the
    // window's progress and questions; done hears the outcome once the progress window has
    // closed. False (and no done) when a job runs.
    bool RunReadJob(indReadJob::Job job, indReadJob::Completion done, int expectedModel = 0);
    // The read job the window runs (its compare image is the last compare's).
    indReadJob& ReadJob();
    // Runs the write job on the document's link with the window's progress: its checks,
    // then the radio. False (and no done) when a job runs.
    bool RunWriteJob(indWriteJob& job, std::function<void(const indRadioSession::Outcome&)> done);
    // The write job's caution about edited settings that neither file nor radio keep.
    bool ConfirmUnkeptForWrite() { return ConfirmUnkept(true); }
    // The window's answers to every job's questions (dialogs).
    virtual IJobQuestions& JobQuestions() = 0;
    // A failed job's one box (none for a job the dealer stopped).
    static void ShowJobFailure(const indRadioSession::Outcome& out);
    // Says where a read's backup went: the status line names it, or a warning says it could
    // not be written ("" path). The read stands either way.
    void ShowReadBackup(const std::string& path);
    // A character typed while the About box is open.
    virtual void OnKeyChar(char c) { (void)c; }
    // The radio is reached through port from now on (tests, the simulated radio); null:
    // the serial ports.
    void UseLinkPort(IPort* port);
    // The port list of the port dialog (the system's unless a test gives its own).
    cmcPortTable* portTable = nullptr;

    // ---- dialogs ----
    // True when the user accepted (the port, the clone password for the next link).
    bool PortDialog();
    bool ClonePasswordDialog();
    // Unlocks adjustment reading for the life of the program; true once unlocked.
    bool AdjustPasswordDialog();
    bool AdjustReadUnlocked() const { return m_adjustUnlocked; }
    void ShowAbout();
    void ShowDebugCompare();
    cuiInformation* Information() const { return m_information; }
    QWidget* AboutBox() const { return m_about; }
    // Runs a modal dialog and answers its result; tests replace it to fill in the dialog
    // and press its buttons.
    std::function<int(QDialog&)> execDialog;

    // ---- sheets ----
    void OpenSheet(const std::string& reference);
    void CloseSheet();
    cuiSheetPage* Sheet() const { return m_sheet; }
    // Runs the cell rules on one capsule: mode 0 evaluates, 1 is a user event.
    int RunRules(cmcCellCapsule& capsule, int mode);
    // Runs the command of a menu, tool bar or tree cell (action 13).
    void ExecuteCell(cmcCellObj* cell);

    // ---- help and language ----
    // The help bridge (made on first use).
    cuiHtmlHelp& Help();
    // The help file of the language: program folder + "GI_Sys_MyHelpFile".
    std::string HelpFilePath() const;
    void ShowHelpContents();
    // Shows a help topic in a pop-up: at the current cell when F1 asked for it, else at
    // the mouse cursor.
    void ShowHelpTopic(int context);
    // The next pop-up goes to the current cell of the open sheet (F1 there).
    void AnchorHelpAtCurrentCell();
    cuiLanguage* OpenLanguageWindow();
    // After the language window stored a new language number: reopens the overlays and
    // rebuilds everything that shows overlay text. When the language's overlay is missing
    // or unreadable it says so, puts back the previous number and changes nothing.
    bool ChangeLanguage(int previous);

    // ---- state ----
    void MarkModified();
    void CheckModified();
    void MarkSaved();
    void UpdateTitle();
    QString TitleText() const;
    void StartWarningRecheck();
    // The 50 ms periodic task: reopens a sheet when none is open and runs the delayed
    // warning re-check.
    void Periodic();

    indDocument& Doc() { return m_doc; }
    const std::string& ProgramCode() const { return m_programCode; }
    int ImageSize() const { return m_imageSize; }
    // The program's folder, with a trailing "/".
    static std::string ProgramDir();
    TForm1* Form() const { return m_form; }
    // The icons of sheets and windows (the tree's), made on first use.
    cuiImageList* SheetImages();
    QSplitter* Splitter() const { return m_splitter; }
    iuiTree* Tree() const { return m_tree; }
    cuiMenu* Menu() const { return m_menu; }
    cuiToolBar* ToolBar() const { return m_toolBar; }
    cmcFCache& Cache() { return *m_cache; }
    QLabel* MessagePanel() const { return m_messagePanel; }
    const std::string& CurrentDirectory() const;
    // The document's name as titles, questions and pages show it: its file's name, or the
    // overlay's word for a document not yet saved.
    std::string DocumentName() const;
    bool appInactive = false;
    bool resetColumnWidths = false;

    // What every sheet of the program is built with: the rules, their host and no pause of
    // its own.
    cuiSheetLinks SheetLinks() const;

protected:
    // The first start: the window becomes wide enough for the tree's captions beside the
    // widest of the tree's sheets and of the extra sheet references given, as tall as the
    // tree, all within the desktop's work area.
    void FitFirstWindow(const std::vector<std::string>& moreSheets);
    // Adjustment mode ends (new document, open).
    virtual void LeaveAdjustMode() { m_doc.adjust = false; }
    // Commands that replace the document ask this first: true when an automatic adjustment
    // runs on the radio, after telling the user so; the command then does nothing.
    virtual bool RefusedForAdjustment() { return false; }
    // The texts of the model's own controls follow a language change.
    virtual void OnLanguageChanged() {}
    // Opens the main overlay of a language number with its code page.
    static void OpenMainOverlay(int language);
    static void OnEvent(void* context, const cmcEvent& event);
    virtual void HandleEvent(const cmcEvent& event);
    // Rules used until the model installs its own.
    void SetRules(cmcCellRulesFn fn, void* context)
    {
        m_rulesFn = fn;
        m_rulesContext = context;
    }
    // The model's host of the cell rules, which the sheets ask for the model type, the
    // modes and the working image.
    void SetSheetHost(indRulesHost* host) { m_sheetHost = host; }
    void OnTreeSelection();
    // Builds the main menu from the overlay.
    void BuildMenu();
    // Copy and Paste of cell blocks go into the Edit menu.
    void AttachCopyPaste();
    // Asks before a save (or a clone write) loses edits of settings that files and radio
    // do not keep; false cancels.
    bool ConfirmUnkept(bool cloneWrite = false);
    // Hands the user's port and speed to the clone manager before an operation.
    void ApplyLinkSettings();
    // The end of a successful clone read, after the document took the image (the
    // adjustment read continues here).
    virtual void AfterCloneRead() {}
    // The About box opens: typed key sequences start from the beginning.
    virtual void ResetTypedKeys() {}
    // typeBefore: the document's model type before the read.
    void OnRadioRead(const indRadioSession::Outcome& out, int typeBefore);
    void OnRadioIdentified(const indRadioSession::Outcome& out);

    struct SheetPosition {
        std::string name;
        int col, row, leftCol, topRow;
    };

    std::string m_programCode;
    int m_imageSize;
    indDocument m_doc;
    std::unique_ptr<cmcFCache> m_cache;
    std::unique_ptr<cuiImageList> m_imageList;
    TForm1* m_form = nullptr;
    QList<QIcon> m_treeImages;
    QList<QIcon> m_toolBarImages;
    QSplitter* m_splitter = nullptr;
    QWidget* m_leftPanel = nullptr;
    QWidget* m_rightPanel = nullptr;
    QLabel* m_messagePanel = nullptr;
    cuiMenu* m_menu = nullptr;
    cuiToolBar* m_toolBar = nullptr;
    std::unique_ptr<cuiMainPrintHost> m_printHost;
    mutable std::unique_ptr<cuiPrinter> m_printer;
    bool m_printerGone = false;  // the window closed: no printer any more
    iuiTree* m_tree = nullptr;
    QPointer<cuiSheetPage> m_sheet;
    std::list<SheetPosition> m_positions;
    std::unique_ptr<cmcTick> m_recheck;
    cmcTask* m_task = nullptr;
    bool m_focusGridOnOpen = false;
    bool m_closing = false;
    cmcCellRulesFn m_rulesFn = nullptr;
    void* m_rulesContext = nullptr;
    indRulesHost* m_sheetHost = nullptr;
    std::string m_currentDirectory;
    std::unique_ptr<cuiCloneUi> m_cloneUi;
    std::unique_ptr<cuiCopyPaste> m_copyPaste;
    // The window's file dialogs, installed as the program's unless a test installed its own.
    std::unique_ptr<cuiFileDialogs> m_fileDialogs;
    // The jobs that read from the radio (made on first use).
    std::unique_ptr<indReadJob> m_readJob;
    // The working image as a clone read left it, once that read was kept as a backup: while
    // the window still holds exactly that, nothing is lost by reading again, so nobody is
    // asked to save it.
    struct BackedUpRead {
        cmcEeprom image;
        bool kept = false;   // the last read was kept as a backup
        bool valid = false;  // image is what that read left
    } m_backedUpRead;
    QPointer<cuiInformation> m_information;
    QPointer<QWidget> m_about;
    bool m_adjustUnlocked = false;
    std::unique_ptr<cuiHtmlHelp> m_help;
    std::unique_ptr<QObject> m_f1Claim;
    QPoint m_helpAt;
    QRect m_helpCell;  // the cell that help is shown for, on the screen
    bool m_helpAtCell = false;
};

// The one main object of the program (null in tests that do not build one).
extern cuiMain* g_Main;
