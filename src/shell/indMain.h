#pragma once
#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>

#include "maker/iuiWinAd.h"
#include "model/datClipCh.h"
#include "rules/indRulesHost.h"
#include "shell/cuiCellPopups.h"
#include "shell/cuiEditHistory.h"
#include "shell/cuiMain.h"
#include "shell/indAdjustMode.h"
#include "shell/indCompareActions.h"
#include "shell/indKeySequences.h"
#include "shell/indRecordActions.h"

class IPort;
class QAction;
class QLabel;
class cuiCompareWindow;
class cuiCloneUi;
class indActiveCell;
class indAdjust;
class indCloneMan;
class indCloneWrite;

// The model's main object: the radio family's model types, modes and tree branches on top
// of the common main object, and the program side of the cell rules (indRulesHost) over the
// document.
class indMain : public cuiMain, public indRulesHost {
public:
    indMain(const std::string& programCode, int imageSize);
    ~indMain() override;

    void CreateUi(TForm1* form, const QList<QIcon>& treeImages,
                  const QList<QIcon>& toolBarImages) override;
    void RefreshTitle() override;
    void CountWarnings(int* errors = nullptr, int* warnings = nullptr) override;

    // Applies the command-line switches, each at every argument that matches it
    // (case-insensitively, otherwise exactly), in the order maker, factory adjustment.
    void ApplySwitches(const QStringList& arguments);
    void EnterMakerMode();
    void EnterExtendedMode();
    void EnterFactoryAdjustMode();
    // Switches the model type; asked: the user chose it (confirmation, fresh document).
    void ChangeModelType(int modelType, bool ask);
    QLabel* MakerPanel() const { return m_makerPanel; }
    bool FactoryAdjustMode() const { return m_doc.factory; }

    // ---- the radio ----
    void StartCloneWrite() override;
    // The typed key sequences of the About box: maker mode, extended mode, the credits.
    void OnKeyChar(char c) override;
    bool CloneBusy();
    // The program's clone write: checks, questions, backup, change list, verification.
    indCloneWrite& CloneWrite() { return *m_cloneWrite; }
    // Every job's questions are answered by the clone write's dialogs.
    IJobQuestions& JobQuestions() override;
    int MakerKeyPosition() const { return m_keys.MakerPosition(); }

    // ---- indRulesHost ----
    cmcEeprom& WorkImage() override { return m_doc.Work(); }
    cmcEeprom& ReferenceImage() override { return m_doc.Reference(); }
    int ModelType() const override { return m_doc.ModelType(); }
    bool MakerMode() const override { return m_doc.maker; }
    bool ExtendedMode() const override { return m_doc.extended; }
    bool FactoryMode() const override { return m_doc.factory; }
    cmcFCache& Cache() override { return cuiMain::Cache(); }
    ICellPopups* Popups() override { return &m_popups; }
    void StartWarningRecheck() override { cuiMain::StartWarningRecheck(); }
    // After every edit: the modified state, and Undo and Redo (a disabled entry would
    // leave its shortcut dead until the Edit menu is opened).
    void CheckModified() override
    {
        cuiMain::CheckModified();
        m_history->Update();
    }
    void PackWorkImage() override;
    int HelpContextOf(int32_t cellId) override;
    void ShowHelp(int context) override;
    bool HelpReportsMissingTopics() const override { return true; }
    bool RunCommand(int32_t cellId, int32_t index) override;
    bool CommandEnabled(int32_t cellId, int32_t index) override;
    bool CommandChecked(int32_t cellId, int32_t index) override;
    std::string CommandCaption(int32_t cellId, int32_t index) override;
    void OpenSheet(const std::string& reference) override { cuiMain::OpenSheet(reference); }
    datClipCh* Clipboard() override { return &m_clipboard; }
    indAdjust* Adjust() override;
    int EditMenuItems() const override;
    void SetBulkOperation(bool on) override { m_bulkOperation = on; }
    bool BulkOperation() const override { return m_bulkOperation; }
    indUndo* Undo() override;
    std::string EditDescription(const cmcCellCapsule& capsule) override;
    std::string EditSource(const cmcCellCapsule& capsule) override;
    cuiEditHistory& EditHistory() { return *m_history; }
    std::vector<uint8_t> CloneInfo() const override;

    // The rules every cell of the program runs through: the command cells of menus, tool
    // bar and tree here, every other cell in the model cell rules.
    static int Rules(void* context, cmcCellCapsule* capsule, int mode);
    indActiveCell& ActiveCell() { return *m_activeCell; }

    // ---- adjustment mode ----
    // The link to the radio; talks through port instead of the serial port (tests).
    indCloneMan& CloneMan();
    void UseCloneLink(IPort* port);
    indAdjustMode& Adjustment() { return *m_adjustMode; }
    indAdjust& AdjustState() { return m_adjustMode->State(); }
    void AdjustRead() { m_adjustMode->Read(); }
    void RequestAdjustMode() { m_adjustMode->Request(); }
    bool EnterAdjustMode() { return m_adjustMode->Enter(); }
    void LeaveAdjustMode() override { m_adjustMode->Leave(); }
    bool RefusedForAdjustment() override { return m_adjustMode->Refused(); }
    bool AdjustMode() const { return m_doc.adjust; }
    iuiWinAd* AdjustWindow() const { return m_adjustMode->Window(); }
    void ToggleAdjustWindow() { m_adjustMode->ToggleWindow(); }

    // ---- compare and backups ----
    indCompareActions& Compare() { return *m_compareActions; }
    using CompareEntry = indCompareActions::Entry;
    static constexpr CompareEntry kEntryCompareFile = indCompareActions::kEntryCompareFile;
    static constexpr CompareEntry kEntryCompareSaved = indCompareActions::kEntryCompareSaved;
    static constexpr CompareEntry kEntryBackupFolder = indCompareActions::kEntryBackupFolder;
    static constexpr CompareEntry kEntryCompareRadio = indCompareActions::kEntryCompareRadio;
    QAction* CompareEntryAction(CompareEntry entry) const
    {
        return m_compareActions->EntryAction(entry);
    }
    cuiCompareWindow* CompareWindow() const { return m_compareActions->Window(); }
    bool OpenBackupFolder() { return m_compareActions->OpenBackupFolder(); }
    // ---- the programming record and restore ----
    indRecordActions& Record() { return *m_recordActions; }

protected:
    void HandleEvent(const cmcEvent& event) override;
    void OnLanguageChanged() override;
    // Removes the tree entries that do not apply to the model type and modes.
    void RemoveBranches();
    void NotYet();
    void ResetTypedKeys() override { m_keys.Reset(); }
    void AfterCloneRead() override;

private:
    QLabel* m_makerPanel = nullptr;
    // Typed keys: the maker sequence's position, the last 8 and the last 32 characters.
    indKeySequences m_keys;
    datClipCh m_clipboard;
    cuiCellPopups m_popups;
    std::unique_ptr<indActiveCell> m_activeCell;
    std::unique_ptr<indAdjustMode> m_adjustMode;
    std::unique_ptr<cuiEditHistory> m_history;
    std::unique_ptr<indCloneWrite> m_cloneWrite;
    uint32_t m_historyGeneration = 0;
    std::unique_ptr<indCompareActions> m_compareActions;
    std::unique_ptr<indRecordActions> m_recordActions;
    bool m_bulkOperation = false;  // a row command works on channel after channel
};
