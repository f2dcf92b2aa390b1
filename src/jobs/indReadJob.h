#pragma once
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "common/cmcEeprom.h"
#include "jobs/IJobQuestions.h"
#include "link/indRadioSession.h"

class ICloneUi;
class indCloneMan;
class indDocument;

// The jobs that only read from a radio, each whole and once: who the radio is (identify),
// its memory into the document (read), and its memory beside the document's (compare with
// the radio). Each runs on the radio session: the port, the clone password asked through
// the questions when the radio wants one and none was given, one progress display, one
// typed result. A read or compare that succeeded is kept as a backup named by the radio's
// serial number; one that failed, at any step, keeps nothing and leaves the document as it
// was. The window and the command line run these; they only show the outcome.
class indReadJob {
public:
    struct Settings {
        std::string password;     // the clone password ("" none: asked when wanted)
        bool askPassword = true;  // false: a radio that wants one ends with Password
        int modelCode = 0;        // the model code the requests carry (0: any of the family)
    };
    using Job = indRadioSession::Job;
    // Hears the outcome once the progress display has closed. For a read or compare that
    // succeeded, backup names the backup kept ("" when it could not be written: the job
    // stands, the dealer is warned by the front end).
    using Completion = std::function<void(const indRadioSession::Outcome&)>;

    indReadJob(indDocument& doc, IJobQuestions& questions);
    indReadJob(const indReadJob&) = delete;
    indReadJob& operator=(const indReadJob&) = delete;

    void SetSettings(const Settings& settings) { m_settings = settings; }
    const Settings& GetSettings() const { return m_settings; }
    // Time of the backups' names (tests give a fixed one).
    void SetClock(std::function<std::time_t()> now) { m_now = std::move(now); }

    // Starts job (Identify, Read or Compare) on the radio of man; ui (may be null) sees its
    // progress. Identify leaves the radio's identity in the document; Read gives the
    // document the radio's image; Compare leaves the document as it is and CompareImage()
    // holds what the radio holds. false when the link or a job is busy (nothing done, no
    // completion).
    bool Start(Job job, indCloneMan& man, ICloneUi* ui, Completion done);
    bool Identify(indCloneMan& man, ICloneUi* ui, Completion done)
    {
        return Start(Job::Identify, man, ui, std::move(done));
    }
    bool Read(indCloneMan& man, ICloneUi* ui, Completion done)
    {
        return Start(Job::Read, man, ui, std::move(done));
    }
    bool Compare(indCloneMan& man, ICloneUi* ui, Completion done)
    {
        return Start(Job::Compare, man, ui, std::move(done));
    }
    bool Busy() const { return m_session && m_session->Busy(); }
    // The document's hooks for any radio job (this one's and the write's), with the clone
    // password asked through questions when askPassword is set.
    static indRadioSession::Hooks Hooks(indDocument& doc, IJobQuestions& questions,
                                        bool askPassword);
    // The radio's memory as the last compare read it, as a comparison takes it.
    const cmcEeprom& CompareImage() const { return m_compare; }

private:
    void Finished(const indRadioSession::Outcome& out, const Completion& done);

    indDocument& m_doc;
    IJobQuestions& m_questions;
    Settings m_settings;
    std::function<std::time_t()> m_now;
    std::unique_ptr<indRadioSession> m_session;
    std::unique_ptr<indRadioSession> m_lastSession;
    cmcEeprom m_compare;
};
