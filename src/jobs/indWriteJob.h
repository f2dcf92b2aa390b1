#pragma once
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/cmcResult.h"
#include "jobs/IJobQuestions.h"
#include "link/indRadioSession.h"
#include "rules/indCompare.h"

class ICloneUi;
class cmcGTex;
class indActiveCell;
class indCloneMan;
class indDocument;

// The write of the document's image into a radio, whole and once: the checks before any
// port opens (a memory with a channel in use, the check sheets' errors and warnings, the
// cautions), then on the radio: identify, the cautions once it answered, the clone
// password, the backup kept by the radio's serial number, the change list, the transfer and
// the read-back that verifies it; one typed result. The window, the command line and each
// radio of a fleet run this one sequence; they only answer its questions.
class indWriteJob {
public:
    struct Settings {
        bool backup = true;        // read the radio and keep it before it is written
        bool backupNeeded = true;  // ... and write nothing when it cannot be kept
        bool changeList = true;    // the dealer confirms the change list of each radio
        bool cautions = true;      // the cautions are asked (the command line: given)
        bool verify = true;        // read the radio back and compare
        std::string password;      // the clone password ("" none: asked when wanted)
        bool askPassword = true;   // false: a radio that wants one ends with Password
        std::string source;        // who wrote, for the record ("station", ...; "" the window's)
    };
    // What the dealer is told of a written radio; the place where each radio written will be
    // recorded (its serial number, backup, what changed and the outcome).
    struct Record {
        std::string serialNumber;
        std::string backup;
        std::vector<indCompare::Difference> changes;
        cmcResult result = cmcResult::Ok;
        std::string source;  // the settings' source
        std::string port;    // the port as the dealer named it ("" the link's own)
    };
    using Completion = std::function<void(const indRadioSession::Outcome&)>;

    indWriteJob(indDocument& doc, indActiveCell& rules, cmcGTex& texts, IJobQuestions& questions);
    indWriteJob(const indWriteJob&) = delete;
    indWriteJob& operator=(const indWriteJob&) = delete;

    void SetSettings(const Settings& settings) { m_settings = settings; }
    indDocument& Doc() { return m_doc; }
    cmcGTex& Texts() { return m_texts; }
    indActiveCell& Rules() { return m_rules; }
    IJobQuestions& Questions() { return m_questions; }
    const Settings& GetSettings() const { return m_settings; }
    // Time of the backups' names (tests give a fixed one).
    void SetClock(std::function<std::time_t()> now) { m_now = std::move(now); }
    // Each radio's record once its job ended (the programming record keeps it).
    void SetRecorder(std::function<void(const Record&)> record) { m_record = std::move(record); }
    const std::function<void(const Record&)>& Recorder() const { return m_record; }

    // The checks before any port opens: Ok, ChecksRefused (the dealer was told why) or
    // Cancelled (the dealer stopped at the warnings or a caution).
    cmcResult Check();
    // The cautions of the image itself (maker settings, a clone password set in the radio),
    // asked before anything is sent: false when the dealer stopped at one.
    bool ImageCautions();
    // The session's hooks for one radio of this write: the document's checks, the
    // questions once the radio answered, the backup and the change list. changes (may be
    // null) receives the radio's change list.
    indRadioSession::Hooks Hooks(std::vector<indCompare::Difference>* changes = nullptr);
    // The session options of these settings.
    indRadioSession::Options Options() const;
    // Check, then the radio's job on man (ui sees its progress). done gets the outcome; a
    // refusal before the port ends at once with ChecksRefused or Cancelled. false when the
    // link is busy (nothing done).
    bool Start(indCloneMan& man, ICloneUi* ui, Completion done);
    bool Busy() const { return m_session && m_session->Busy(); }
    // The change list of the last radio written.
    const std::vector<indCompare::Difference>& Changes() const { return m_changes; }

    // Keeps what the radio held as a backup named by its serial number; its path or "".
    std::string KeepBackup(const indRadioSession::Identity& radio, const cmcEeprom& received) const;
    // The settings that differ between two EEPROM areas (radio first), as the sheets show them.
    std::vector<indCompare::Difference> Differences(const cmcEeprom& radio,
                                                    const cmcEeprom& ours) const;
    // The write's change list as the dealer reads it (a channel coming into use or leaving
    // it lists its values against "not in use"; blanks said in words), and the question.
    static std::string ChangeQuestion(cmcGTex& texts, std::vector<indCompare::Difference>& changes);
    // A failed verification in the dealer's words: each setting that differs between what
    // was sent over ranges and what the radio holds back (by address where no sheet shows it).
    static std::vector<std::string> DifferenceLines(const indDocument& doc, indActiveCell& rules,
                                                    cmcGTex& texts, const cmcEeprom& sent,
                                                    const std::vector<int32_t>& ranges,
                                                    const cmcEeprom& back);
    // Records a radio's outcome (the programming record's place).
    void RecordRadio(const indRadioSession::Outcome& out,
                     const std::vector<indCompare::Difference>& changes,
                     const std::string& port = {}) const;

private:
    indDocument& m_doc;
    indActiveCell& m_rules;
    cmcGTex& m_texts;
    IJobQuestions& m_questions;
    Settings m_settings;
    std::function<std::time_t()> m_now;
    std::function<void(const Record&)> m_record;
    std::unique_ptr<indRadioSession> m_session;
    std::unique_ptr<indRadioSession> m_lastSession;
    std::vector<indCompare::Difference> m_changes;
};
