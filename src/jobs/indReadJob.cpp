#include "jobs/indReadJob.h"

#include "link/indCloneMan.h"
#include "model/indDocument.h"

indReadJob::indReadJob(indDocument& doc, IJobQuestions& questions)
    : m_doc(doc), m_questions(questions), m_now([] { return std::time(nullptr); })
{
}

bool indReadJob::Start(Job job, indCloneMan& man, ICloneUi* ui, Completion done)
{
    if (job == Job::None || job == Job::Write || man.IsBusy() || Busy())
        return false;
    man.SetCodes(m_settings.modelCode, 0);
    // The last job's session may still be returning from its completion: it goes next time.
    m_lastSession = std::move(m_session);
    m_session = std::make_unique<indRadioSession>(man, ui);
    m_session->SetHooks(Hooks(m_doc, m_questions, m_settings.askPassword));
    m_session->SetPassword(m_settings.password);
    auto finished = [this, done = std::move(done)](const indRadioSession::Outcome& out) {
        Finished(out, done);
    };
    switch (job) {
        case Job::Identify:
            return m_session->Identify(std::move(finished));
        case Job::Read:
            return m_session->Read(std::move(finished));
        default:
            return m_session->Compare(std::move(finished));
    }
}

indRadioSession::Hooks indReadJob::Hooks(indDocument& doc, IJobQuestions& questions,
                                         bool askPassword)
{
    indRadioSession::Hooks hooks = doc.RadioHooks();
    if (askPassword)
        hooks.askPassword = [&questions](bool write, std::string& password) {
            return questions.AskPassword(write, password);
        };
    return hooks;
}

void indReadJob::Finished(const indRadioSession::Outcome& out, const Completion& done)
{
    indRadioSession::Outcome result = out;
    // Only a whole, accepted image reaches the document or the backups: a job that failed at
    // any step leaves both as they were.
    if (out.Good() && out.job == Job::Read)
        m_doc.TakeCloneRead(out.image);
    else if (out.Good() && out.job == Job::Compare)
        m_doc.MakeCompareImage(out.image, m_compare);
    // Every image read is worth a backup. A read's is kept once the document has taken it,
    // so that what the file holds beside the radio's memory is of the radio's model type.
    if (out.Good() && out.job != Job::Identify)
        result.backup = m_doc.BackupCloneRead(out.image, m_now(), out.radio.info);
    if (done)
        done(result);
}
