/*
 * Writes one image, or images made by a prepare hook, to several radios, each through an
 * indCloneMan and indRadioSession of its own. Start refuses a second run, an empty port list, a
 * missing range list or two ports that reach the same device; it copies the image and range list
 * and starts the task ticking. Each Tick reports radios whose sessions ended, frees their sessions
 * and managers, and begins waiting radios, either all at once or one after another. Each radio's
 * RadioUi copies its phase and byte counts into that radio's live record, and Moved passes the
 * record on through the radio progress callback. Done fills the radio's outcome, and once every
 * radio is reported the task stops and progress gets -1.
 */
#include "link/indFleetWrite.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "common/cmcTask.h"
#include "link/cmcPortTable.h"
#include "link/indCloneMan.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"

// What a radio's session asks of the window, turned into the radio's own step and bytes.
// One radio at a time, the caller's display and window follow it as for a single write;
// all at once, they are left alone (the caller shows the rows).
class indFleetWrite::RadioUi : public ICloneUi {
public:
    RadioUi(indFleetWrite& fleet, size_t index) : m_fleet(fleet), m_index(index) {}
    void EnableMainWindow(bool enabled) override
    {
        if (ICloneUi* ui = Outer())
            ui->EnableMainWindow(enabled);
    }
    void FocusMainWindow() override
    {
        if (ICloneUi* ui = Outer())
            ui->FocusMainWindow();
    }
    void ShowProgress() override
    {
        if (ICloneUi* ui = Outer())
            ui->ShowProgress();
    }
    void CloseProgress() override
    {
        if (ICloneUi* ui = Outer())
            ui->CloseProgress();
    }
    void ShowPhase(int phase) override
    {
        if (ICloneUi* ui = Outer())
            ui->ShowPhase(phase);
        // A new phase counts its bytes from zero, so the counts of the previous phase are cleared.
        Live& live = m_fleet.m_radios[m_index].live;
        live.phase = static_cast<indRadioSession::Phase>(phase);
        live.done = live.total = 0;
        m_fleet.Moved(m_index);
    }
    void UpdateProgress(int32_t done, int32_t total) override
    {
        if (ICloneUi* ui = Outer())
            ui->UpdateProgress(done, total);
        Live& live = m_fleet.m_radios[m_index].live;
        // Unchanged counts are not passed on, so the radio progress callback is not called again
        // with the same figures.
        if (live.done == done && live.total == total)
            return;
        live.done = done;
        live.total = total;
        m_fleet.Moved(m_index);
    }

private:
    // Only in one-at-a-time mode does the caller's window follow a radio; otherwise this gives
    // null and every forward above is skipped.
    ICloneUi* Outer() const { return m_fleet.m_oneAtATime ? m_fleet.m_ui : nullptr; }
    indFleetWrite& m_fleet;
    size_t m_index;
};

indFleetWrite::Slot::Slot() = default;
indFleetWrite::Slot::~Slot()
{
    // The session gives its manager back its settings: it goes first.
    session.reset();
    man.reset();
}
indFleetWrite::Slot::Slot(Slot&&) noexcept = default;

indFleetWrite::indFleetWrite(ICloneUi* ui) : m_ui(ui)
{
    m_task = new cmcTask;
    m_task->SetHandler(&OnTask, this);
    // An interval of -1 is the idle setting that Tick also restores at the end, so no tick runs
    // until Start sets 10 ms.
    m_task->SetInterval(-1);
}

indFleetWrite::~indFleetWrite()
{
    // Disposing the task first stops the ticks before the slots, with their sessions and managers,
    // are destroyed.
    cmcTask::Dispose(m_task);
    m_radios.clear();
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

namespace {

// What identifies the device a port reaches: its device node when there is one, else the
// path with its links followed, else the name of the port number that names nothing.
struct DeviceKey {
    bool node = false;
    dev_t rdev = 0;
    std::string path;
    bool operator==(const DeviceKey& o) const
    {
        return node == o.node && (node ? rdev == o.rdev : path == o.path);
    }
};

// A port number with no device path becomes "#3" for port 3. A character device is keyed by its
// st_rdev, so two paths to one node match. Any other path is resolved by realpath, or kept as
// given when that fails.
DeviceKey KeyOf(const indFleetWrite::Port& port)
{
    DeviceKey key;
    const std::string path =
        port.device.empty() ? cmcPortTable::System().DevicePath(port.number) : port.device;
    if (path.empty()) {
        key.path = "#" + std::to_string(port.number);
        return key;
    }
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode)) {
        key.node = true;
        key.rdev = st.st_rdev;
        return key;
    }
    char resolved[PATH_MAX];
    key.path = realpath(path.c_str(), resolved) ? std::string(resolved) : path;
    return key;
}

}  // namespace

indFleetWrite::SamePort indFleetWrite::FindSamePort(const std::vector<Port>& ports)
{
    std::vector<DeviceKey> keys;
    keys.reserve(ports.size());
    for (const Port& p : ports)
        keys.push_back(KeyOf(p));
    // Every earlier port a is checked against each later port b, so the first pair found has the
    // lowest b; for instance, names "3" and "/dev/ttyS2" reaching one node give {0,1}.
    for (size_t b = 1; b < ports.size(); ++b)
        for (size_t a = 0; a < b; ++a)
            if (ports[a].name == ports[b].name || keys[a] == keys[b])
                return SamePort{static_cast<int>(a), static_cast<int>(b)};
    return {};
}

std::string indFleetWrite::SamePortMessage(const std::vector<Port>& ports, const SamePort& same)
{
    // There is no message when no pair was found or no text table is loaded.
    if (!same.Found() || !g_GTex)
        return {};
    const std::string& a = ports[static_cast<size_t>(same.first)].name;
    const std::string& b = ports[static_cast<size_t>(same.second)].name;
    if (a == b)
        return OvlFormat(g_GTex->GetLine("GI_Mess_Fleet_SamePort", 0), {a});
    return OvlFormat(g_GTex->GetLine("GI_Mess_Fleet_SamePort", 1), {a, b});
}

bool indFleetWrite::Start(const std::vector<Port>& ports, const cmcEeprom& image,
                          const int32_t* ranges, Progress progress)
{
    // A clash between ports refuses the whole run, so no radio is started.
    if (m_running || ports.empty() || !ranges || FindSamePort(ports).Found())
        return false;
    m_ports = ports;
    m_outcomes.assign(ports.size(), Outcome{});
    m_radios.clear();
    m_radios.resize(ports.size());
    m_image.Assign(image);
    m_ranges.clear();
    // Pairs are copied up to and including the first pair whose end is below its start;
    // {0,100,1,0} copies 0,100 and then the terminator 1,0.
    for (int i = 0;; ++i) {
        m_ranges.push_back(ranges[2 * i]);
        m_ranges.push_back(ranges[2 * i + 1]);
        if (ranges[2 * i + 1] < ranges[2 * i])
            break;
    }
    m_progress = std::move(progress);
    m_running = true;
    // A 10 ms interval starts the ticks that drive the run.
    m_task->SetInterval(10);
    return true;
}

bool indFleetWrite::Start(const std::vector<Port>& ports, Progress progress)
{
    // Without an image, each radio's image and ranges must come from the prepare hook, so this
    // form is refused when none is set.
    if (!m_prepare)
        return false;
    // This list holds only the terminator pair.
    const int32_t none[] = {1, 0};
    return Start(ports, cmcEeprom(), none, std::move(progress));
}

indFleetWrite::Tally indFleetWrite::Count(const std::vector<Outcome>& outcomes)
{
    Tally t;
    for (const Outcome& o : outcomes)
        if (o.Good()) {
            ++t.good;
            // Done sets verify only to 0 or 1, so a value below 0 on a good outcome means no
            // verification was recorded for it.
            t.unverified = t.unverified || o.verify < 0;
        }
    return t;
}

cmcResult indFleetWrite::Status() const
{
    for (const Outcome& o : m_outcomes)
        if (!o.Good())
            return o.result != cmcResult::Ok ? o.result : cmcResult::VerifyFailed;
    return cmcResult::Ok;
}

void indFleetWrite::OnTask(void* context, cmcTask*)
{
    static_cast<indFleetWrite*>(context)->Tick();
}

// Reports the radios whose jobs ended, lets their sessions go, and starts the radios due:
// every one at the first tick, or the next once none runs.
void indFleetWrite::Tick()
{
    if (!m_running)
        return;
    for (size_t i = 0; i < m_radios.size(); ++i) {
        Slot& slot = m_radios[i];
        if (slot.state != Slot::State::Ended)
            continue;
        // A radio is marked Reported before the callback runs, so it is reported once; the session
        // is released before its manager, as in the Slot destructor.
        slot.state = Slot::State::Reported;
        slot.session.reset();
        slot.man.reset();
        if (m_progress)
            m_progress(static_cast<int>(i));
    }
    bool running = false;
    for (const Slot& slot : m_radios)
        running = running || slot.state == Slot::State::Running;
    for (size_t i = 0; i < m_radios.size(); ++i) {
        if (m_radios[i].state != Slot::State::Waiting)
            continue;
        // In one-at-a-time mode the loop stops at the first waiting radio while another runs;
        // otherwise every waiting radio begins in this tick.
        if (m_oneAtATime && running)
            break;
        Begin(i);
        // Setting this lets at most one radio begin per tick in one-at-a-time mode.
        running = true;
    }
    bool all = true;
    for (const Slot& slot : m_radios)
        all = all && slot.state == Slot::State::Reported;
    // A radio whose Begin failed is Ended, not Reported, so the run finishes only after the next
    // tick reports it.
    if (!all)
        return;
    m_running = false;
    m_task->SetInterval(-1);
    if (m_progress)
        m_progress(-1);
}

// Starts a radio's job on a manager, port and session of its own.
void indFleetWrite::Begin(size_t index)
{
    const Port& port = m_ports[index];
    Slot& slot = m_radios[index];
    slot.state = Slot::State::Running;
    slot.live.started = true;
    slot.ui = std::make_unique<RadioUi>(*this, index);
    // The manager gets no port object, so its driver opens the serial port itself.
    slot.man = std::make_unique<indCloneMan>();
    slot.man->SetUi(slot.ui.get());
    slot.man->SetCodes(0, 0);
    // A positive m_imageSize wins over the size of the shared image.
    slot.man->SetImageSize(m_imageSize > 0 ? m_imageSize : m_image.GetSize());
    slot.man->SetPort(port.number, port.device);
    slot.man->SetHighSpeed(m_high);
    slot.session = std::make_unique<indRadioSession>(*slot.man, slot.ui.get());

    indRadioSession::Hooks hooks;
    hooks.identify = [this, index](dst_CDrv_Result& r, indRadioSession::Identity& radio) {
        Radio found;
        if (m_identify)
            m_identify(&r, found);
        // A nonzero result, which the caller's check may have set, leaves the radio's identity
        // unfilled.
        if (r.result != 0)
            return;
        radio.readEnd = found.readEnd;
        radio.passwordForWrite = found.wantsPassword;
        radio.passwordForRead = found.wantsPassword;
        // Known from here on, so the caller can name the radio while it is written.
        m_outcomes[index].model = found.model;
        m_outcomes[index].info.assign(r.info.Data(), r.info.Data() + r.info.Size());
    };
    hooks.readCheck = [this](dst_CDrv_Result& r) {
        if (m_read)
            m_read(&r);
    };
    // The read-back runs from the radio's start, so the read check can see whose memory it
    // is, to where the radio's memory ends.
    hooks.readRanges = [](const indRadioSession::Identity& radio, std::vector<int32_t>& ranges) {
        // The range runs from 0 to readEnd, followed by the terminator pair 1,0.
        ranges = {0, radio.readEnd, 1, 0};
        return 0;
    };
    hooks.prepare = [this](const indRadioSession::Identity&, cmcEeprom& image,
                           std::vector<int32_t>& ranges) {
        // The caller's prepare hook wins; without it, each radio gets a copy of the shared image
        // and range list.
        if (m_prepare) {
            m_prepare(image, ranges);
        } else {
            image.Assign(m_image);
            ranges = m_ranges;
        }
    };
    // The backup hook is set only when the caller gave one, and options.backup follows that same
    // choice.
    if (m_keepBackup)
        hooks.keepBackup = [this, index](const indRadioSession::Identity& radio,
                                         const cmcEeprom& received) {
            return m_keepBackup(static_cast<int>(index), radio, received);
        };
    slot.session->SetHooks(std::move(hooks));
    indRadioSession::Options options;
    options.backup = static_cast<bool>(m_keepBackup);
    options.backupNeeded = true;
    options.confirm = false;
    options.verify = m_verify;
    slot.session->SetOptions(options);
    slot.session->SetPassword(m_passwordText);
    Moved(index);
    // If the session refuses the write, the radio is marked Ended as NotStarted, so the next tick
    // reports it like any finished radio.
    if (!slot.session->Write(
            [this, index](const indRadioSession::Outcome& out) { Done(index, out); })) {
        m_outcomes[index].result = cmcResult::NotStarted;
        slot.live.ended = true;
        slot.state = Slot::State::Ended;
        Moved(index);
    }
}

void indFleetWrite::Moved(size_t index)
{
    if (m_radioProgress)
        m_radioProgress(static_cast<int>(index), m_radios[index].live);
}

void indFleetWrite::Done(size_t index, const indRadioSession::Outcome& out)
{
    Outcome& o = m_outcomes[index];
    o.phase = out.phase;
    o.message = out.message;
    o.info = out.radio.info;
    // A radio never identified keeps no model, even one set earlier by the identify hook.
    if (!out.radio.identified)
        o.model = 0;
    o.result = out.result;
    o.backup = out.backup;
    o.before.Assign(out.before);
    if (out.result == cmcResult::VerifyFailed) {
        o.verify = 1;
        o.differences = out.differences;
        // With no differences listed, the first difference is -1.
        o.firstDifference = out.differences.empty() ? -1 : out.differences.front().first;
        o.readBack.Assign(out.image);
    } else if (out.Good() && m_verify) {
        o.verify = 0;
    }
    o.ranges = out.ranges;
    o.sent.Assign(out.sent);
    Slot& slot = m_radios[index];
    // Ended lets the next tick report the radio and let its session go.
    slot.state = Slot::State::Ended;
    // A radio found to differ was taken through every step: its job is done.
    slot.live.phase =
        out.result == cmcResult::VerifyFailed ? indRadioSession::Phase::Done : out.phase;
    slot.live.ended = true;
    Moved(index);
}
