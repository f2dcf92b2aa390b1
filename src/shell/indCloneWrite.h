#pragma once
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/cmcEeprom.h"
#include "jobs/IJobQuestions.h"
#include "link/indRadioSession.h"
#include "rules/indCompare.h"

class indMain;
class indActiveCell;
class indDocument;
class indWriteJob;

// The window's side of the clone write: it starts the one write job and answers its
// questions with dialogs; the window's other radio jobs ask their clone password here too.
// The checks' errors and warnings are lists whose rows open the setting; the change list is
// the write's one question; the outcome is one message, and a write that fails its
// verification is never reported as a success.
class indCloneWrite : public IJobQuestions {
public:
    explicit indCloneWrite(indMain& main);
    ~indCloneWrite() override;
    indCloneWrite(const indCloneWrite&) = delete;
    indCloneWrite& operator=(const indCloneWrite&) = delete;

    // What a write is for: the document written as the dealer set the write up, or a
    // radio's backup written back into it (backup, change list and read-back always on).
    enum class Purpose { Write, Restore };
    // Starts the write job: its checks, then the radio. A restore writes only into the radio
    // of serial ("" any radio).
    void Start(Purpose purpose = Purpose::Write, const std::string& serial = {});
    // The job the window's writes run (the fleet window shares its checks and questions).
    indWriteJob& Job();

    // What a double-click in a list does: opens the sheet of the setting at its cell.
    void OpenAt(const indCompare::Difference& where);
    // A list dialog with the change list of a radio (the fleet window opens it from a row).
    void ShowChanges(const std::string& text, std::vector<indCompare::Difference> rows);
    // A written radio's backup and change list, as the rows of the fleet and the panels of
    // the station open them: the radio's port and model, the backup kept of it, and what its
    // write changed against that backup. Nothing for a radio of which no backup was kept.
    void ShowRadioChanges(const std::string& port, const std::string& model,
                          const std::string& backup, std::vector<indCompare::Difference> rows);
    // The help's contents page, for the dialogs of the write that open their own page.
    std::string HelpFilePath() const;

    // The write's change list as the dealer reads it, and its question.
    static std::string ChangeQuestion(std::vector<indCompare::Difference>& changes);
    // A failed verification in the dealer's words.
    static std::vector<std::string> DifferenceLines(const indDocument& doc, indActiveCell& rules,
                                                    const cmcEeprom& sent,
                                                    const std::vector<int32_t>& ranges,
                                                    const cmcEeprom& back);

    // The job's questions, answered with dialogs.
    void Refused(const std::string& text,
                 const std::vector<indCheckList::Finding>& findings) override;
    bool GoOnDespite(const std::string& text,
                     const std::vector<indCheckList::Finding>& findings) override;
    bool Confirm(Caution caution) override;
    bool ConfirmChanges(const std::string& question,
                        std::vector<indCompare::Difference>& changes) override;
    bool ConfirmFleet(const std::string& text) override;
    bool AskPassword(bool write, std::string& password) override;
    // A warning box (one at a time, a fleet's radios may each miss their line).
    void NotRecorded(const std::string& text) override;

private:
    enum Result { kCancelled = 0, kAccepted = 1, kOpenCell = 2 };
    // A list dialog: a text above a difference table, a button that goes on (none when
    // goKey is empty) and one that stops. A double-click on a row ends it with kOpenCell.
    int ShowList(const std::string& text, const std::string& columnsKey,
                 std::vector<indCompare::Difference> rows, const std::string& goKey,
                 const std::string& stopKey, const char* name);
    std::vector<indCompare::Difference> Rows(const std::vector<indCheckList::Finding>& findings,
                                             bool errors) const;
    void Finished(const indRadioSession::Outcome& out);
    void VerifyFailed(const indRadioSession::Outcome& out);

    indMain& m_main;
    std::unique_ptr<indWriteJob> m_job;
    bool m_verify = true;
    bool m_tellingNotRecorded = false;
};
