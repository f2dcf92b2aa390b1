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
    };
    // What the dealer is told of a written radio; the place where each radio written will be
    // recorded (its serial number, backup, what changed and the outcome).
    struct Record {
        std::string serialNumber;
        std::string backup;
        std::vector<indCompare::Difference> changes;
        cmcResult result = cmcResult::Ok;
        std::string source;  // who wrote (SetSource)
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
    // Each radio's record once its job ended, beside the programming record's line.
    void SetRecorder(std::function<void(const Record&)> record) { m_record = std::move(record); }
    const std::function<void(const Record&)>& Recorder() const { return m_record; }
    // What the programming record names as the writer: "window", "command line", "fleet",
    // "station" or "restore". The file it names is the document's.
    void SetSource(std::string source) { m_source = std::move(source); }
    const std::string& Source() const { return m_source; }
    // A restore: the document is a radio's backup, opened from its file. The radio written
    // must have this serial number ("" any radio: the dealer named the file), and it gets
    // the backup's memory as the file holds it over the whole range a write covers, so that
    // it holds its backup again byte for byte. Off for every other write.
    void SetRestore(bool on, std::string serial = {})
    {
        m_restore = on;
        m_restoreSerial = on ? std::move(serial) : std::string();
    }
    bool Restoring() const { return m_restore; }
    // The record's file (tests give their own; by default the user's data folder's).
    void SetRecordPath(std::string path) { m_recordPath = std::move(path); }
    const std::string& RecordPath() const { return m_recordPath; }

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
    // What a write of sent over ranges changes on a radio that held radio, as the change list
    // shows it.
    std::vector<indCompare::Difference> WriteChanges(const cmcEeprom& radio, const cmcEeprom& sent,
                                                     const std::vector<int32_t>& ranges) const;
    // The write's change list as the dealer reads it (a channel coming into use or leaving
    // it lists its values against "not in use"; blanks said in words), and the question.
    static std::string ChangeQuestion(cmcGTex& texts, std::vector<indCompare::Difference>& changes);
    // A failed verification in the dealer's words: each setting that differs between what
    // was sent over ranges and what the radio holds back (by address where no sheet shows it).
    static std::vector<std::string> DifferenceLines(const indDocument& doc, indActiveCell& rules,
                                                    cmcGTex& texts, const cmcEeprom& sent,
                                                    const std::vector<int32_t>& ranges,
                                                    const cmcEeprom& back);
    // Records a radio the job reached: one line of the programming record (a line that
    // cannot be written is told through the questions' NotRecorded), and the recorder's
    // Record. port names the radio's port ("" the port of the last Start).
    void RecordRadio(const indRadioSession::Outcome& out,
                     const std::vector<indCompare::Difference>& changes,
                     const std::string& port = {}) const;
    // The record's hash of what a write sent: SHA-256 of the bytes of each range in turn
    // ("" when nothing was to be sent).
    static std::string SentHash(const cmcEeprom& sent, const std::vector<int32_t>& ranges);

private:
    indDocument& m_doc;
    indActiveCell& m_rules;
    cmcGTex& m_texts;
    IJobQuestions& m_questions;
    Settings m_settings;
    std::function<std::time_t()> m_now;
    std::function<void(const Record&)> m_record;
    std::string m_source = "window";
    std::string m_recordPath;
    std::string m_port;
    std::unique_ptr<indRadioSession> m_session;
    std::unique_ptr<indRadioSession> m_lastSession;
    std::vector<indCompare::Difference> m_changes;
    bool m_restore = false;
    std::string m_restoreSerial;
    std::string m_otherSerial;  // the serial number of a radio refused by the restore
    cmcEeprom m_stored;         // the backup's memory as its file holds it
};
