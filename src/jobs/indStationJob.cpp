#include "jobs/indStationJob.h"

#include "common/cmcTask.h"
#include "common/cmcTick.h"
#include "jobs/indWriteJob.h"
#include "link/indCloneMan.h"
#include "model/indDocument.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"

namespace {

// How long a radio done is given to answer "are you still there?" on the line its last
// answer came over: an identification answer takes about 0.1 s at either speed; the
// protocol's full second is for a radio just plugged in.
constexpr int kGoneAnswerMs = 400;

}  // namespace

// One port: its clone manager and its one radio session, used for every question and every
// write of the port, and where the port is between them.
struct indStationJob::Slot {
    enum class Step {
        Idle,       // no radio: the next question is due when the pace allows
        Probe,      // a write runs that has not met a radio yet
        Write,      // a radio answered: its write runs
        Gone,       // a radio was taken: is it still there? (when the pace allows)
        GoneProbe,  // ... being asked
        Password,   // a radio wants a clone password: the dealer is asked (AskPassword)
        Ended,
    };
    Step step = Step::Idle;
    PortState st;
    std::unique_ptr<PortUi> ui;
    std::unique_ptr<indCloneMan> man;
    std::unique_ptr<indRadioSession> session;
    std::vector<indCompare::Difference> changes;
    cmcTick pace;          // from the start of the last question to the next
    bool ended = false;    // the session's job ended (taken up by the task)
    bool passed = false;   // the radio answered but was written in this run already
    bool refused = false;  // a radio answered after Stop: not taken
    bool other = false;    // another radio answered than the one taken
    std::string given;     // the clone password the running write went with
    indRadioSession::Outcome out;
    indRadioSession::Outcome last;  // the last radio's, for its change list
    ~Slot()
    {
        // The session gives its manager back its settings: it goes first.
        session.reset();
        man.reset();
    }
};

// What a port's session shows: the radio's step and bytes, into the port's state. No box,
// no progress window, and the window around stays enabled.
class indStationJob::PortUi : public ICloneUi {
public:
    PortUi(indStationJob& job, size_t index) : m_job(job), m_index(index) {}
    void EnableMainWindow(bool) override {}
    void ShowProgress() override {}
    void CloseProgress() override {}
    void ShowPhase(int phase) override
    {
        Slot& s = *m_job.m_slots[m_index];
        if (s.step != Slot::Step::Write)
            return;
        using P = indRadioSession::Phase;
        const P p = static_cast<P>(phase);
        const State state = p == P::BackingUp   ? State::BackingUp
                            : p == P::Writing   ? State::Writing
                            : p == P::Verifying ? State::Verifying
                                                : s.st.state;
        if (state == s.st.state)
            return;
        s.st.state = state;
        s.st.done = s.st.total = 0;
        m_job.Show(m_index);
    }
    void UpdateProgress(int32_t done, int32_t total) override
    {
        Slot& s = *m_job.m_slots[m_index];
        if (s.step != Slot::Step::Write || (s.st.done == done && s.st.total == total))
            return;
        s.st.done = done;
        s.st.total = total;
        m_job.Show(m_index);
    }

private:
    indStationJob& m_job;
    size_t m_index;
};

indStationJob::indStationJob(indWriteJob& write) : m_write(write)
{
    m_task = new cmcTask;
    m_task->SetHandler(&OnTask, this);
    m_task->SetInterval(-1);
    m_askTask = new cmcTask;
    m_askTask->SetHandler(&OnAsk, this);
    m_askTask->SetInterval(-1);
}

indStationJob::~indStationJob()
{
    cmcTask::Dispose(m_askTask);
    cmcTask::Dispose(m_task);
    m_slots.clear();
}

const indStationJob::PortState& indStationJob::StateOf(int port) const
{
    return m_slots[static_cast<size_t>(port)]->st;
}

int indStationJob::Verified() const
{
    int n = 0;
    for (const auto& s : m_slots)
        n += s->st.verified;
    return n;
}

std::vector<indCompare::Difference> indStationJob::ChangesOf(int port) const
{
    const indRadioSession::Outcome& last = m_slots[static_cast<size_t>(port)]->last;
    if (last.before.GetSize() == 0 || last.sent.GetSize() == 0 || last.ranges.empty())
        return {};
    return m_write.WriteChanges(last.before, last.sent, last.ranges);
}

int indStationJob::Failed() const
{
    int n = 0;
    for (const auto& s : m_slots)
        n += s->st.failed;
    return n;
}

std::string indStationJob::Why(const PortState& state)
{
    const std::string& why = state.why;
    if (!why.empty())
        return why.substr(0, why.find('\n'));
    const char* key = cmcResultKey(state.result);
    return *key && g_GTex ? g_GTex->GetLine(key, 0) : std::string();
}

std::string indStationJob::ConfirmText(const std::vector<Port>& ports,
                                       const std::string& fileName) const
{
    cmcGTex& texts = m_write.Texts();
    std::string text = OvlFormat(texts.GetLine("GI_Mess_Station_Confirm", 0),
                                 {fileName, static_cast<int>(ports.size())});
    for (const Port& p : ports)
        text += "\n" + OvlFormat(texts.GetLine("GI_Mess_Station_Confirm", 1), {p.name});
    text += "\n" + texts.GetLine("GI_Mess_Station_Confirm", m_write.GetSettings().backup ? 2 : 3);
    return text;
}

cmcResult indStationJob::Start(const std::vector<Port>& ports, const std::string& fileName)
{
    if (m_running)
        return cmcResult::NotStarted;
    if (ports.empty() || indFleetWrite::FindSamePort(ports).Found())
        return cmcResult::Usage;
    // The file is checked once, before any port opens; its cautions and the one
    // confirmation follow, so that no radio waits on a question.
    if (const cmcResult checked = m_write.Check(); checked != cmcResult::Ok)
        return checked;
    if (m_write.GetSettings().cautions &&
        (!m_write.ImageCautions() ||
         !m_write.Questions().ConfirmFleet(ConfirmText(ports, fileName))))
        return cmcResult::Cancelled;

    m_write.SetSource("station");
    m_ports = ports;
    m_slots.clear();
    m_written.clear();
    m_taken = 0;
    m_status = cmcResult::Ok;
    m_stopping = false;
    m_password = m_write.GetSettings().password;
    m_answered = false;
    for (size_t i = 0; i < ports.size(); ++i) {
        auto s = std::make_unique<Slot>();
        s->ui = std::make_unique<PortUi>(*this, i);
        s->man = std::make_unique<indCloneMan>();
        s->man->SetUi(s->ui.get());
        s->man->SetCodes(0, 0);
        s->man->SetImageSize(indDocument::kImageSize);
        s->man->SetPort(ports[i].number, ports[i].device);
        s->man->SetHighSpeed(m_high);
        // The line a radio's last answer came over stays open: asking whether it is still
        // there needs no mode script, no opening and no full answer time.
        s->man->KeepLine(true);
        s->session = std::make_unique<indRadioSession>(*s->man, s->ui.get());
        m_slots.push_back(std::move(s));
    }
    m_running = true;
    for (size_t i = 0; i < m_slots.size(); ++i)
        Set(i, State::Waiting, Event::Waiting);
    m_task->SetInterval(10);
    return cmcResult::Ok;
}

void indStationJob::Stop()
{
    m_stopping = true;
}

void indStationJob::OnTask(void* context, cmcTask*)
{
    static_cast<indStationJob*>(context)->Tick();
}

// Takes up the ports whose jobs ended and starts the questions that are due.
void indStationJob::Tick()
{
    if (!m_running)
        return;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        Slot& s = *m_slots[i];
        if (s.ended) {
            s.ended = false;
            Ended(i);
        }
        if (s.step == Slot::Step::Idle || s.step == Slot::Step::Gone) {
            if (m_stopping)
                Finish(i);
            else if (s.pace.Remaining() == 0)
                s.step == Slot::Step::Idle ? Probe(i) : ProbeGone(i);
        }
    }
    for (const auto& s : m_slots)
        if (s->step != Slot::Step::Ended)
            return;
    m_running = false;
    m_task->SetInterval(-1);
    if (m_events)
        m_events(-1, Event::Stopped);
}

// A write that waits for a radio: its identification is the port's question, and a radio
// that answers it is taken at once, with no second question before the backup.
void indStationJob::Probe(size_t index)
{
    Slot& s = *m_slots[index];
    s.pace.Start(static_cast<uint32_t>(m_period));
    s.passed = s.refused = false;
    s.changes.clear();
    indRadioSession::Hooks hooks = m_write.Hooks(&s.changes);
    // No radio waits on a question: they were asked before the station started.
    hooks.proceed = nullptr;
    hooks.askPassword = nullptr;
    hooks.confirm = nullptr;
    const auto check = hooks.identify;
    hooks.identify = [this, index, check](dst_CDrv_Result& r, indRadioSession::Identity& radio) {
        check(r, radio);
        Slot& slot = *m_slots[index];
        if (slot.step != Slot::Step::Probe)
            return;
        // The radio answered: named on the panel, also when it is not taken.
        slot.st.info.assign(r.info.Data(), r.info.Data() + r.info.Size());
        slot.st.serial = indDocument::SerialNumber(slot.st.info);
        slot.st.modelCode = r.result == 0 ? m_write.Doc().RadioModelCode() : 0;
        if (r.result != 0)
            return;
        if (m_stopping) {
            slot.refused = true;
            r.result = indCloneMan::ResWrongRadio;
            return;
        }
        if (!m_writeAgain && !slot.st.serial.empty() && m_written.count(slot.st.serial)) {
            slot.passed = true;
            r.result = indCloneMan::ResWrongRadio;
            return;
        }
        slot.step = Slot::Step::Write;
        slot.st.result = cmcResult::Ok;
        slot.st.why.clear();
        slot.st.backup.clear();
        Set(index, State::BackingUp, Event::Found);
    };
    s.session->SetHooks(std::move(hooks));
    indRadioSession::Options options = m_write.Options();
    options.confirm = false;
    s.session->SetOptions(options);
    s.given = m_password;
    s.session->SetPassword(m_password);
    s.step = Slot::Step::Probe;
    if (!s.session->Write([this, index](const indRadioSession::Outcome& out) {
            Slot& slot = *m_slots[index];
            slot.out = out;
            slot.ended = true;
        }))
        s.step = Slot::Step::Idle;  // the link is busy: asked again when the pace allows
}

// Is the radio taken still there? An answer with its serial number says so.
void indStationJob::ProbeGone(size_t index)
{
    Slot& s = *m_slots[index];
    s.pace.Start(static_cast<uint32_t>(m_period));
    s.other = false;
    indRadioSession::Hooks hooks;
    // A radio of another serial number than the one taken is the next radio: the one taken
    // went away while the port was busy with it.
    hooks.identify = [this, index](dst_CDrv_Result& r, indRadioSession::Identity&) {
        Slot& slot = *m_slots[index];
        const std::string serial = indDocument::SerialNumber(
            std::vector<uint8_t>(r.info.Data(), r.info.Data() + r.info.Size()));
        slot.other = !slot.st.serial.empty() && serial != slot.st.serial;
    };
    s.session->SetHooks(std::move(hooks));
    s.session->SetPassword({});
    // A radio written (or passed over) is asked quickly: should a slow answer make it seem
    // gone, it is only passed over when it answers again. A radio that failed gets the full
    // identification, since one that seems gone would be taken and written again.
    indRadioSession::Options options = m_write.Options();
    options.askMs = s.st.state == State::Failed ? 0 : kGoneAnswerMs;
    s.session->SetOptions(options);
    s.step = Slot::Step::GoneProbe;
    if (!s.session->Identify([this, index](const indRadioSession::Outcome& out) {
            Slot& slot = *m_slots[index];
            slot.out = out;
            slot.ended = true;
        }))
        s.step = Slot::Step::Gone;
}

// A port's job ended: what it found decides the port's next step.
void indStationJob::Ended(size_t index)
{
    Slot& s = *m_slots[index];
    const indRadioSession::Outcome& out = s.out;
    if (s.step == Slot::Step::GoneProbe) {
        if (out.Good() && !s.other) {
            s.step = Slot::Step::Gone;  // still there
        } else if (m_stopping) {
            Finish(index);
        } else {
            s.step = Slot::Step::Idle;
            // The next radio, when it already answered, is taken at once.
            if (s.other)
                s.pace = cmcTick();
            Set(index, State::Waiting, Event::Waiting);
        }
        return;
    }
    if (s.step == Slot::Step::Write) {
        if (PasswordWanted(out, s.given)) {
            // Nothing was read or sent: the radio waits for the dealer's answer.
            s.step = Slot::Step::Password;
            s.st.state = State::Locked;
            Show(index);
            if (!m_asking)
                m_askTask->SetInterval(1);
            return;
        }
        // A password the dealer answered that a radio refused is asked again at the next.
        if (out.result == cmcResult::Password && m_answered && !s.given.empty() &&
            s.given == m_password) {
            m_password.clear();
            m_answered = false;
        }
        Radio(index, out);
        return;
    }
    // A question that met no radio to write.
    if (s.refused) {
        Finish(index);
    } else if (s.passed) {
        s.step = Slot::Step::Gone;
        Set(index, State::AlreadyWritten, Event::AlreadyWritten);
    } else if (out.result == cmcResult::Timeout) {
        s.step = Slot::Step::Idle;
        if (s.st.state != State::Waiting)
            Set(index, State::Waiting, Event::Waiting);
    } else if (out.result == cmcResult::NoPort || out.result == cmcResult::Echo) {
        // A port that will not open, or a cable that echoes, is said once and tried again.
        s.step = Slot::Step::Idle;
        const bool again = s.st.state == State::PortProblem && s.st.why == out.message;
        s.st.result = out.result;
        s.st.why = out.message;
        if (!again)
            Set(index, State::PortProblem, Event::PortProblem);
    } else {
        // A radio answered that this file is not for, or not in a way that could be used: a
        // radio that failed, and the port waits for it to go.
        Radio(index, out);
    }
}

// A radio wants its clone password, none was given and the window may ask: the write ended
// before anything was read.
bool indStationJob::PasswordWanted(const indRadioSession::Outcome& out,
                                   const std::string& given) const
{
    return m_write.GetSettings().askPassword && given.empty() && out.radio.identified &&
           out.result == cmcResult::Password && !out.written &&
           out.phase == indRadioSession::Phase::Identifying;
}

void indStationJob::OnAsk(void* context, cmcTask*)
{
    static_cast<indStationJob*>(context)->AskPassword();
}

// The dealer is asked once for the ports whose radios wait for a password (more may come to
// wait while the question is open: the one answer serves them all). With an answer each of
// them takes its radio again; without one, each radio fails as locked.
void indStationJob::AskPassword()
{
    m_askTask->SetInterval(-1);
    if (!m_running || m_asking)
        return;
    const auto waiting = [this](size_t i) { return m_slots[i]->step == Slot::Step::Password; };
    bool any = false;
    for (size_t i = 0; i < m_slots.size(); ++i)
        any = any || waiting(i);
    if (!any)
        return;
    if (m_password.empty() && !m_stopping) {
        std::string given;
        m_asking = true;
        const bool answered = m_write.Questions().AskPassword(true, given) && !given.empty();
        m_asking = false;
        if (answered) {
            m_password = given;
            m_answered = true;
        }
    }
    m_askTask->SetInterval(-1);
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (!waiting(i))
            continue;
        Slot& s = *m_slots[i];
        if (m_stopping) {
            // Stopped while asked: the radio was not touched and the port ends.
            s.step = Slot::Step::Idle;
            Finish(i);
        } else if (!m_password.empty()) {
            // Taken again at once, with the password.
            s.step = Slot::Step::Idle;
            s.pace = cmcTick();
        } else {
            Radio(i, s.out);
        }
    }
}

// A radio's write ended: recorded, counted and shown; the port then waits for it to go.
void indStationJob::Radio(size_t index, const indRadioSession::Outcome& out)
{
    Slot& s = *m_slots[index];
    m_write.RecordRadio(out, s.changes, m_ports[index].name);
    s.last = out;
    s.st.result = out.result;
    s.st.why = out.message;
    s.st.backup = out.backup;
    s.st.done = s.st.total = 0;
    s.st.readBack = out.Good() && m_write.GetSettings().verify;
    ++m_taken;
    if (out.Good()) {
        ++s.st.verified;
        if (!s.st.serial.empty())
            m_written.insert(s.st.serial);
    } else {
        ++s.st.failed;
        if (m_status == cmcResult::Ok)
            m_status = out.result;
    }
    if (m_radios > 0 && m_taken >= m_radios)
        m_stopping = true;
    s.step = Slot::Step::Gone;
    Set(index, out.Good() ? State::Verified : State::Failed,
        out.Good() ? Event::Verified : Event::Failed);
    if (m_stopping)
        Finish(index);
}

void indStationJob::Finish(size_t index)
{
    Slot& s = *m_slots[index];
    if (s.step == Slot::Step::Ended)
        return;
    s.step = Slot::Step::Ended;
    s.st.ended = true;
    s.man->KeepLine(false);
    // The panel keeps the last radio's outcome in view; the line says the port ended.
    if (m_events)
        m_events(static_cast<int>(index), Event::Stopped);
    if (s.st.state == State::Waiting || s.st.state == State::PortProblem ||
        s.st.state == State::Locked)
        s.st.state = State::Stopped;
    Show(index);
}

void indStationJob::Set(size_t index, State state, Event event)
{
    Slot& s = *m_slots[index];
    s.st.state = state;
    if (m_events)
        m_events(static_cast<int>(index), event);
    Show(index);
}

void indStationJob::Show(size_t index)
{
    if (m_changed)
        m_changed(static_cast<int>(index));
}
