#include "link/indFleetWrite.h"

#include "common/cmcTask.h"
#include "link/indCloneMan.h"
#include "overlay/cmcGTex.h"

indFleetWrite::indFleetWrite(ICloneUi* ui) : m_ui(ui)
{
    m_task = new cmcTask;
    m_task->SetHandler(&OnTask, this);
    m_task->SetInterval(-1);
}

indFleetWrite::~indFleetWrite()
{
    cmcTask::Dispose(m_task);
}

void indFleetWrite::SetChecks(IdentifyCheck identify, ReadCheck read)
{
    m_identify = std::move(identify);
    m_read = std::move(read);
}

void indFleetWrite::SetPassword(const std::string& text)
{
    m_passwordText = text;
}

bool indFleetWrite::Start(const std::vector<Port>& ports, const cmcEeprom& image,
                          const int32_t* ranges, Progress progress)
{
    if (m_running || ports.empty() || !ranges)
        return false;
    m_ports = ports;
    m_outcomes.assign(ports.size(), Outcome{});
    m_image.Assign(image);
    m_ranges.clear();
    for (int i = 0;; ++i) {
        m_ranges.push_back(ranges[2 * i]);
        m_ranges.push_back(ranges[2 * i + 1]);
        if (ranges[2 * i + 1] < ranges[2 * i])
            break;
    }
    m_progress = std::move(progress);
    m_index = 0;
    m_running = true;
    m_finished = false;
    m_stepDue = true;
    m_task->SetInterval(10);
    return true;
}

bool indFleetWrite::Start(const std::vector<Port>& ports, Progress progress)
{
    if (!m_prepare)
        return false;
    const int32_t none[] = {1, 0};
    return Start(ports, cmcEeprom(), none, std::move(progress));
}

int indFleetWrite::Status() const
{
    for (const Outcome& o : m_outcomes) {
        if (o.Good())
            continue;
        if (o.result == indRadioSession::kPasswordMissing)
            return kPasswordMissing;
        return o.result != 0 ? o.result : kVerifyFailed;
    }
    return 0;
}

void indFleetWrite::OnTask(void* context, cmcTask*)
{
    auto* self = static_cast<indFleetWrite*>(context);
    if (self->m_finished) {
        self->m_finished = false;
        self->Finish();
    }
    if (self->m_stepDue) {
        self->m_stepDue = false;
        self->Step();
    }
}

// Starts the next radio's job on a manager and session of its own. Runs from the task: the
// last radio's session is let go here, after its completion has returned.
void indFleetWrite::Step()
{
    const Port& port = m_ports[m_index];
    m_session.reset();
    m_man = std::make_unique<indCloneMan>();
    m_man->SetUi(m_ui);
    m_man->SetCodes(0, 0);
    m_man->SetImageSize(m_imageSize > 0 ? m_imageSize : m_image.GetSize());
    m_man->SetPort(port.number, port.device);
    m_man->SetHighSpeed(m_high);
    m_session = std::make_unique<indRadioSession>(*m_man, m_ui);

    indRadioSession::Hooks hooks;
    hooks.identify = [this](dst_CDrv_Result& r, indRadioSession::Identity& radio) {
        Radio found;
        if (m_identify)
            m_identify(&r, found);
        if (r.result != 0)
            return;
        radio.readEnd = found.readEnd;
        radio.passwordForWrite = found.wantsPassword;
        radio.passwordForRead = found.wantsPassword;
        m_outcomes[m_index].model = found.model;
    };
    hooks.readCheck = [this](dst_CDrv_Result& r) {
        if (m_read)
            m_read(&r);
    };
    // The read-back runs from the radio's start, so the read check can see whose memory it
    // is, to where the radio's memory ends.
    hooks.readRanges = [](const indRadioSession::Identity& radio, std::vector<int32_t>& ranges) {
        ranges = {0, radio.readEnd, 1, 0};
        return 0;
    };
    hooks.prepare = [this](const indRadioSession::Identity&, cmcEeprom& image,
                           std::vector<int32_t>& ranges) {
        if (m_prepare) {
            m_prepare(image, ranges);
        } else {
            image.Assign(m_image);
            ranges = m_ranges;
        }
    };
    m_session->SetHooks(std::move(hooks));
    indRadioSession::Options options;
    options.backup = false;
    options.confirm = false;
    options.verify = m_verify;
    m_session->SetOptions(options);
    m_session->SetPassword(m_passwordText);
    if (!m_session->Write([this](const indRadioSession::Outcome& out) { Done(out); })) {
        m_outcomes[m_index].result = -1;
        m_finished = true;
    }
}

void indFleetWrite::Done(const indRadioSession::Outcome& out)
{
    Outcome& o = m_outcomes[m_index];
    o.phase = out.phase;
    o.message = out.message;
    o.info = out.radio.info;
    if (!out.radio.identified)
        o.model = 0;
    o.result = out.result == indRadioSession::kVerifyFailed ? 0 : out.result;
    if (out.result == indRadioSession::kPasswordMissing)
        o.message = g_GTex ? g_GTex->GetLines("GI_Mess_Session_PasswordMissing") : std::string();
    if (out.result == 0 || out.result == indRadioSession::kVerifyFailed) {
        if (out.result == indRadioSession::kVerifyFailed) {
            o.verify = 1;
            o.differences = out.differences;
            o.firstDifference = out.differences.empty() ? -1 : out.differences.front().first;
            o.readBack.Assign(out.image);
        } else if (m_verify) {
            o.verify = 0;
        }
    }
    o.ranges = out.ranges;
    o.sent.Assign(out.sent);
    m_finished = true;
}

void indFleetWrite::Finish()
{
    const int index = static_cast<int>(m_index);
    ++m_index;
    if (m_index < m_ports.size()) {
        m_stepDue = true;
    } else {
        m_running = false;
        m_task->SetInterval(-1);
    }
    if (m_progress)
        m_progress(index);
    if (!m_running && m_progress)
        m_progress(-1);
}
