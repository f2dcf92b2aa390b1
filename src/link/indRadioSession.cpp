/*
 * Runs one radio job as a step machine. Start lends the session the manager's checks, window and
 * words, then Run calls Step1 until a step starts a link operation. When that operation ends, Link
 * stores what was read or written and calls Run again. Each step sets m_step to its successor
 * before starting its operation, so the callback resumes in the right place. Every failure leads
 * to Step::Finish, where Finish checks the read-back and gives the manager back its settings. It
 * closes the progress display before calling the completion exactly once.
 */
#include "link/indRadioSession.h"

#include <climits>

#include "link/cmcCloneDrv.h"
#include "link/indCloneMan.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"

namespace {

// The list holds inclusive first,last pairs and ends at the first pair whose first exceeds its
// last. For example, {0x10, 0x1F, 1, 0} covers 0x15 but not 0x20, since the pair 1,0 ends the
// list.
bool Covers(const std::vector<int32_t>& ranges, int32_t a)
{
    for (size_t k = 0; k + 1 < ranges.size() && ranges[k] <= ranges[k + 1]; k += 2)
        if (a >= ranges[k] && a <= ranges[k + 1])
            return true;
    return false;
}

std::string Lines(const char* key)
{
    // Without a loaded text table, every added explanation is empty.
    return g_GTex ? g_GTex->GetLines(key) : std::string();
}

}  // namespace

indRadioSession::indRadioSession(indCloneMan& man, ICloneUi* ui) : m_man(man), m_ui(ui) {}

indRadioSession::~indRadioSession()
{
    // The manager is handed back its settings only when a job is still running; otherwise Finish
    // has already done it.
    if (m_job != Job::None) {
        m_man.SetUi(m_ui);
        m_man.SetQuiet(false);
        m_man.RestoreChecks();
    }
}

bool indRadioSession::Start(Job job, Completion done)
{
    // A refusal here calls no completion.
    if (m_job != Job::None || m_man.IsBusy())
        return false;
    m_job = job;
    m_done = std::move(done);
    // Resetting the outcome keeps the previous job's radio, images and message out of this one.
    m_out = Outcome{};
    m_out.job = job;
    m_image.SetSize(0);
    m_ranges.clear();
    m_readRanges.clear();
    // The job works on a copy, so a password given through askPassword lasts only for this job.
    m_jobPassword = m_password;
    // The session speaks for the manager for the whole job: its checks, its window, its words.
    m_man.SaveChecks();
    m_man.SetChecks(&OnIdentify, this, &OnReadCheck, this);
    m_man.SetUi(this);
    m_man.SetQuiet(true);
    if (m_ui) {
        m_ui->EnableMainWindow(false);
        m_ui->ShowProgress();
    }
    m_step = Step::Connect;
    // A step may fail at once (a connect that does not start), so the completion can already have
    // run by the time Start returns true.
    Run();
    return true;
}

void indRadioSession::SetPhase(Phase phase)
{
    m_phase = phase;
    m_out.phase = phase;
    // Done is never shown; every other step resets the bar to 0 of 0.
    if (m_ui && phase != Phase::Done) {
        m_ui->ShowPhase(static_cast<int>(phase));
        m_ui->UpdateProgress(0, 0);
    }
}

// Requests to enable the window are dropped, so only Finish enables it again, through m_ui.
void indRadioSession::EnableMainWindow(bool enabled)
{
    // Between the steps of a job the window stays disabled.
    if (!enabled && m_ui)
        m_ui->EnableMainWindow(false);
}

void indRadioSession::UpdateProgress(int32_t done, int32_t total)
{
    if (m_ui)
        m_ui->UpdateProgress(done, total);
}

void indRadioSession::OnIdentify(void* context, dst_CDrv_Result* r)
{
    auto* self = static_cast<indRadioSession*>(context);
    Identity radio;
    // Without an identify hook, every radio is rejected as the wrong radio.
    if (self->m_hooks.identify)
        self->m_hooks.identify(*r, radio);
    else
        r->result = indCloneMan::ResWrongRadio;
    // A rejected radio leaves m_out.radio as it was.
    if (r->result != 0)
        return;
    radio.identified = true;
    radio.modelCode = r->modelCode;
    // The hook supplies readEnd and the password flags; the codes and answer bytes come from the
    // driver's result.
    radio.subCode = r->subCode;
    radio.info.assign(r->info.Data(), r->info.Data() + r->info.Size());
    self->m_out.radio = std::move(radio);
}

void indRadioSession::OnReadCheck(void* context, dst_CDrv_Result* r)
{
    auto* self = static_cast<indRadioSession*>(context);
    if (self->m_hooks.readCheck)
        self->m_hooks.readCheck(*r);
}

void indRadioSession::OnLink(void* context, dst_CDrv_Result* result)
{
    static_cast<indRadioSession*>(context)->Link(result);
}

// The password given once goes with every transfer of the job.
void indRadioSession::UsePassword()
{
    m_man.SetPassword(m_jobPassword);
    m_man.SetSendPassword(!m_jobPassword.empty());
}

bool indRadioSession::StartRead()
{
    UsePassword();
    return m_man.Read(m_readRanges.data(), &OnLink, this);
}

// A link operation ended: its outcome decides the next step.
void indRadioSession::Link(dst_CDrv_Result* r)
{
    if (r->result != 0) {
        // Any failed operation ends the job. For a failed backup or verify read, the extra
        // explanation is added only when the manager produced a message.
        m_man.SetSendPassword(false);
        const char* extra = m_phase == Phase::BackingUp   ? "GI_Mess_Write_BackupReadFailed"
                            : m_phase == Phase::Verifying ? "GI_Mess_Write_VerifyReadFailed"
                                                          : nullptr;
        m_out.result = cmcResultOf(r->result);
        m_out.message = m_man.LastMessage();
        if (extra && !m_out.message.empty())
            m_out.message += "\n\n" + Lines(extra);
        m_step = Step::Finish;
        Run();
        return;
    }
    if (r->operation == cmcCloneDrv::OpRead) {
        // The backup read keeps what the radio held; a read or a read-back what it holds.
        if (m_phase == Phase::BackingUp)
            m_out.before.Assign(r->image);
        else
            m_out.image.Assign(r->image);
    } else if (r->operation == cmcCloneDrv::OpWrite) {
        // Marks that the radio took the write; Finish still compares the read-back when
        // verification is on.
        m_out.written = true;
    }
    // The driver is idle again: the next step may start the next operation at once.
    Run();
}

// The dealer is asked with no progress window in front of the question; it comes back when
// the job goes on.
bool indRadioSession::Ask(const std::function<bool()>& question)
{
    if (m_ui)
        m_ui->CloseProgress();
    const bool yes = question();
    // After a no, the progress display stays closed; Fail leads to Finish, which closes it anyway.
    if (yes && m_ui)
        m_ui->ShowProgress();
    return yes;
}

void indRadioSession::Fail(cmcResult result, const std::string& message)
{
    m_out.result = result;
    m_out.message = message;
    m_step = Step::Finish;
}

// Runs the job's steps until one waits for the link (it goes on in Link) or the job ends.
void indRadioSession::Run()
{
    // Stops when Step1 waits for the link or Finish has cleared the job.
    while (m_job != Job::None && Step1()) {
    }
}

// One step; true when the next step follows at once.
bool indRadioSession::Step1()
{
    // A link operation that will not start ends the job.
    const auto wait = [this](bool started) {
        // A started operation returns false so the loop waits for Link. One that did not start
        // fails the job and returns true, so the loop reaches Finish.
        if (started)
            return false;
        Fail(cmcResult::NotStarted, {});
        return true;
    };
    switch (m_step) {
        case Step::Connect:
            SetPhase(Phase::Identifying);
            // A write with a proceed hook connects, asks its questions, then connects again before
            // the password step.
            m_step = m_job == Job::Write && m_hooks.proceed ? Step::Proceed : Step::Password;
            // When Ask does not start, the job falls back to the ordinary Connect.
            if (m_job == Job::Identify && m_options.askMs > 0 &&
                m_man.Ask(m_options.askMs, &OnLink, this))
                return false;
            return wait(m_man.Connect(&OnLink, this));
        case Step::Proceed:
            SetPhase(Phase::Confirming);
            if (!Ask([&] { return m_hooks.proceed(m_out.radio); })) {
                Fail(cmcResult::Cancelled, {});
                return true;
            }
            SetPhase(Phase::Identifying);
            m_step = Step::Password;
            return wait(m_man.Connect(&OnLink, this));
        case Step::Password: {
            if (m_job == Job::Identify) {
                m_step = Step::Finish;
                return true;
            }
            const bool write = m_job == Job::Write;
            const Identity& radio = m_out.radio;
            // The password is asked for only when the radio's flag for this kind of job is set and
            // none was given.
            if ((write ? radio.passwordForWrite : radio.passwordForRead) && m_jobPassword.empty()) {
                if (!m_hooks.askPassword) {
                    Fail(cmcResult::Password, Lines("GI_Mess_Session_PasswordMissing"));
                    return true;
                }
                std::string given;
                if (!Ask([&] { return m_hooks.askPassword(write, given) && !given.empty(); })) {
                    Fail(cmcResult::Cancelled, {});
                    return true;
                }
                m_jobPassword = given;
            }
            if (m_hooks.readRanges) {
                if (const int refused = m_hooks.readRanges(radio, m_readRanges); refused != 0) {
                    // A nonzero code from the hook stops the job, worded as a refused read.
                    Fail(cmcResultOf(refused),
                         indCloneMan::MessageFor(refused, cmcCloneDrv::OpRead, 0, {}));
                    return true;
                }
            } else {
                // By default the read covers 0..readEnd, then the pair 1,0 ends the list.
                m_readRanges = {0, radio.readEnd, 1, 0};
            }
            if (!write) {
                m_step = Step::Read;
                return true;
            }
            if (m_hooks.prepare)
                m_hooks.prepare(radio, m_image, m_ranges);
            // The radio is read first when a backup is wanted or a change list must be shown.
            const bool readFirst =
                m_options.backup || (m_options.confirm && static_cast<bool>(m_hooks.confirm));
            m_step = readFirst ? Step::Backup : Step::Write;
            return true;
        }
        case Step::Read:
            SetPhase(Phase::Reading);
            m_step = Step::Finish;
            return wait(StartRead());
        case Step::Backup:
            SetPhase(Phase::BackingUp);
            m_step = Step::Confirm;
            return wait(StartRead());
        case Step::Confirm:
            if (m_options.backup && m_hooks.keepBackup) {
                m_out.backup = m_hooks.keepBackup(m_out.radio, m_out.before);
                // A backup that could not be kept stops the write only when backupNeeded is set;
                // otherwise the write goes on without one.
                if (m_out.backup.empty() && m_options.backupNeeded) {
                    Fail(cmcResult::BackupNotKept, {});
                    return true;
                }
            }
            m_step = Step::Write;
            if (m_options.confirm && m_hooks.confirm) {
                SetPhase(Phase::Confirming);
                cmcEeprom expected;
                // The change list shows the radio's memory with the write's ranges laid over it.
                Expected(m_out.before, m_image, m_ranges, expected);
                if (!Ask([&] { return m_hooks.confirm(m_out.before, expected); })) {
                    Fail(cmcResult::Cancelled, {});
                    return true;
                }
                // The dealer may have taken long: the radio is asked again before writing.
                m_step = Step::Reconnect;
            }
            return true;
        case Step::Reconnect:
            SetPhase(Phase::Identifying);
            m_step = Step::Write;
            return wait(m_man.Connect(&OnLink, this));
        case Step::Write:
            SetPhase(Phase::Writing);
            // With verification off, the job ends as soon as the write completes.
            m_step = m_options.verify ? Step::VerifyConnect : Step::Finish;
            UsePassword();
            return wait(m_man.Write(m_image, m_ranges.data(), &OnLink, this));
        case Step::VerifyConnect:
            SetPhase(Phase::Verifying);
            m_step = Step::VerifyRead;
            return wait(m_man.Connect(&OnLink, this));
        case Step::VerifyRead:
            m_step = Step::Finish;
            return wait(StartRead());
        case Step::Finish:
            Finish();
            return false;
    }
    return false;
}

void indRadioSession::Finish()
{
    // Only the written ranges are compared, cut at readEnd. When readEnd is 0, INT32_MAX lets the
    // whole ranges count. Any difference turns an Ok write into VerifyFailed.
    if (m_out.Good() && m_job == Job::Write && m_options.verify) {
        m_out.differences = Differences(m_image, m_out.image, m_ranges,
                                        m_out.radio.readEnd > 0 ? m_out.radio.readEnd : INT32_MAX);
        if (!m_out.differences.empty())
            m_out.result = cmcResult::VerifyFailed;
    }
    // A successful read or compare is handed to keepBackup; a write's backup was kept at the
    // Confirm step.
    if (m_out.Good() && (m_job == Job::Read || m_job == Job::Compare) && m_hooks.keepBackup)
        m_out.backup = m_hooks.keepBackup(m_out.radio, m_out.image);
    if (m_out.Good())
        m_out.phase = Phase::Done;
    if (m_job == Job::Write) {
        // What was sent is recorded even when the write failed, for the caller's report.
        m_out.sent.Assign(m_image);
        m_out.ranges = m_ranges;
    }
    m_phase = Phase::None;
    m_man.SetSendPassword(false);
    m_man.SetUi(m_ui);
    m_man.SetQuiet(false);
    m_man.RestoreChecks();
    // The progress display closes before the caller says anything about the job.
    if (m_ui) {
        m_ui->CloseProgress();
        m_ui->EnableMainWindow(true);
        m_ui->FocusMainWindow();
    }
    // The job is cleared and the completion moved out before it is called. That way the completion
    // may start the next job without losing that job's own completion.
    m_job = Job::None;
    Completion done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(m_out);
}

std::vector<indRadioSession::Range> indRadioSession::Differences(const cmcEeprom& image,
                                                                 const cmcEeprom& back,
                                                                 const std::vector<int32_t>& ranges,
                                                                 int32_t last)
{
    // Consecutive differing addresses merge into one range. For example, differences at 5, 6, 7
    // and 9 give {5,7} and {9,9}.
    std::vector<Range> out;
    for (size_t k = 0; k + 1 < ranges.size() && ranges[k] <= ranges[k + 1]; k += 2) {
        for (int32_t a = ranges[k]; a <= ranges[k + 1] && a <= last; ++a) {
            // An address missing from either image counts as a difference.
            const bool differs =
                !back.IsAddress(a) || !image.IsAddress(a) || back.GetByte(a) != image.GetByte(a);
            if (!differs)
                continue;
            if (!out.empty() && out.back().last == a - 1)
                out.back().last = a;
            else
                out.push_back(Range{a, a});
        }
    }
    return out;
}

void indRadioSession::Expected(const cmcEeprom& radio, const cmcEeprom& image,
                               const std::vector<int32_t>& ranges, cmcEeprom& expected)
{
    // The expected image keeps the radio image's size. Bytes outside the ranges, or missing from
    // the written image, keep the radio's value.
    expected.Assign(radio);
    for (int32_t a = 0; a < expected.GetSize(); ++a)
        if (Covers(ranges, a) && image.IsAddress(a))
            expected.SetByte(a, image.GetByte(a));
}
