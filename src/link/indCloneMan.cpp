/*
 * Runs a radio's clone and adjustment operations over one port through two drivers: m_drv for
 * connect, read and write, and m_adj for command, table and sweep jobs. Each entry point refuses
 * while busy, configures its driver with line settings and a script of frames, and starts it with
 * OnDone. It then records the caller's completion through Taken, or through Started, which also
 * shows progress and arms the 30 ms progress task. Done finishes every operation: caller checks,
 * echo memory, link speed, failure message, window state, message box, then completion.
 * m_linkSpeed and the remembered echo flag carry over between operations, so adjustment scripts
 * resend only what has changed.
 */
#include "link/indCloneMan.h"

#include <algorithm>
#include <vector>

#include "common/cmcTask.h"
#include "link/ICloneUi.h"
#include "link/IPort.h"
#include "overlay/OverlayBox.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "platform/TextUtil.h"

namespace {

// Interval of the progress task while a read or write runs.
constexpr int kProgressMs = 30;

// Twenty FE bytes wake the radio's receiver before a speed command.
const char* const kWake = "FEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFE";

std::string SpeedFrame(int model, char a, char b)
{
    // Model 0x1234 with '2','7' fills the frame as "... EEEF E8 12340000 01 3237 FD" after the
    // wake bytes, the characters going out as their ASCII codes.
    return txt::Format("%s EEEF E8 %04X%04X 01 %02X%02X FD", kWake, model & 0xFFFF, 0, a, b);
}

}  // namespace

indCloneMan::indCloneMan(IPort* port) : m_drv(port), m_adj(port), m_progressTask(new cmcTask)
{
    // OnProgress receives this object as its context.
    m_progressTask->SetHandler(&indCloneMan::OnProgress, this);
}

indCloneMan::~indCloneMan()
{
    cmcTask::Dispose(m_progressTask);
}

void indCloneMan::SetCodes(int modelCode, int subCode)
{
    // Both drivers get the same codes, so the frames of either address the same radio.
    m_drv.SetCodes(modelCode, subCode);
    m_adj.SetCodes(modelCode, subCode);
}

void indCloneMan::SetChecks(Check identification, void* idContext, Check read, void* readContext)
{
    m_idCheck = identification;
    m_idContext = idContext;
    m_readCheck = read;
    m_readContext = readContext;
}

void indCloneMan::SaveChecks()
{
    // Only one set is saved: a second SaveChecks overwrites the first.
    m_savedChecks = SavedChecks{m_idCheck, m_idContext, m_readCheck, m_readContext};
}

void indCloneMan::RestoreChecks()
{
    SetChecks(m_savedChecks.id, m_savedChecks.idContext, m_savedChecks.read,
              m_savedChecks.readContext);
}

void indCloneMan::SetPort(int number, const std::string& device)
{
    // Only a change of number or device resets speed and echo state; selecting the same port again
    // keeps them.
    if (number != m_portNumber || device != m_device) {
        // Another port may have another cable and a radio at another speed: the next
        // adjustment operation sets the speed up again and probes the cable for echo.
        m_linkSpeed = -1;
        // A reprobe is flagged only when an echo flag was remembered; with none remembered there
        // is no earlier answer to replace.
        m_reprobeEcho = m_echoRemembered;
    }
    m_portNumber = number;
    m_device = device;
}

void indCloneMan::RememberEchoFlag()
{
    // The flag comes from the clone driver, which runs with echo detection on; adjustment jobs
    // reuse it.
    m_rememberedEcho = m_drv.EchoFlag();
    m_echoRemembered = true;
    m_reprobeEcho = false;
}

void indCloneMan::ProbeEchoIfNeeded()
{
    // m_reprobing tells Done to store the adjust driver's echo flag once this job ends.
    m_reprobing = m_reprobeEcho;
    if (!m_reprobing)
        return;
    // For a probe the remembered flag is dropped and detection turned on, overriding what the
    // caller set just before.
    m_adj.SetEchoFlag(false);
    m_adj.SetEchoDetection(true);
}

indCloneMan::Script indCloneMan::ComposeScript(int m, bool highSpeed, bool password,
                                               const std::string& passwordText, bool write)
{
    Script s;
    // The script always starts with the '2','7' speed frame at 38400 and switches to 9600 for the
    // commands. It ends with either the '0','9' frame at 9600 and the port left at 38400, or the
    // '2','7' frame at 38400 and the port left at 9600.
    s.text = "(38400,N,8,1)" + SpeedFrame(m, '2', '7');
    s.text += "(9600,N,8,1)";
    if (password) {
        // The password frame carries the length byte, a checksum byte that brings the characters'
        // sum to 0 modulo 256, and then each character in hex; "AB" sums to 131 (0x83), giving 02
        // 7D 41 42.
        uint32_t sum = 0;
        for (unsigned char c : passwordText)
            sum += c;
        s.text += txt::Format("FEFE EEEF E8 %04X%04X 99 ", m & 0xFFFF, 0);
        s.text += txt::Format("%02X%02X", static_cast<unsigned>(passwordText.size() & 0xFF),
                              (0x100 - (sum & 0xFF)) & 0xFF);
        for (unsigned char c : passwordText)
            s.text += txt::Format("%02X", c);
        s.text += " FD";
    }
    s.text +=
        txt::Format("FEFE EEEF E8 %04X%04X 55 %02X%02X FD", m & 0xFFFF, 0, '0', write ? '1' : '0');
    if (highSpeed) {
        s.text += "(9600,N,8,1)" + SpeedFrame(m, '0', '9');
        s.settings = "38400,N,8,1";
        s.preamble = 48;
    } else {
        s.text += "(38400,N,8,1)" + SpeedFrame(m, '2', '7');
        s.settings = "9600,N,8,1";
        s.preamble = 12;
    }
    return s;
}

void indCloneMan::Configure(bool highSpeed, bool password, bool write)
{
    // m_linkSpeed is set to the speed the script ends at, so a following adjustment at the same
    // speed sends no speed frame.
    const Script s = ComposeScript(m_drv.ModelCode(), highSpeed, password, m_password, write);
    m_passwordSent = password;
    m_linkSpeed = highSpeed ? 1 : 0;
    m_drv.SetPortNumber(m_portNumber);
    m_drv.SetPortDevice(m_device);
    m_drv.SetPortSettings(s.settings);
    m_drv.SetRequestPreamble(s.preamble);
    m_drv.SetDataPreambles(0, 0);
    m_drv.SetEchoFlag(false);
    m_drv.SetEndWithCount(true);
    m_drv.SetWaitReady(true);
    m_drv.SetPageSize(128);
    m_drv.SetPageOffset(0);
    m_drv.SetDefaultTimeout(1000);
    m_drv.SetScript(s.text);
}

bool indCloneMan::Connect(Completion completion, void* context)
{
    if (IsBusy())
        return false;
    // Connect always runs at low speed, without password and in read mode; Ask reuses whatever was
    // configured last.
    Configure(false, false, false);
    m_drv.SetRtsMode(1);
    m_drv.SetEchoDetection(true);
    if (!m_drv.StartInfo(&indCloneMan::OnDone, this))
        return false;
    return Taken(KindConnect, completion, context);
}

void indCloneMan::KeepLine(bool on)
{
    m_drv.SetKeepOpen(on);
    if (!on)
        m_drv.ClosePort();
}

bool indCloneMan::Ask(int answerMs, Completion completion, void* context)
{
    // There is no Configure here: the quick info runs on the settings and script of the last
    // configured operation.
    if (IsBusy() || !m_drv.StartQuickInfo(answerMs, &indCloneMan::OnDone, this))
        return false;
    return Taken(KindConnect, completion, context);
}

bool indCloneMan::Read(const int32_t* ranges, Completion completion, void* context)
{
    // Ranges must fit the driver's image; Write checks them against the smaller of the driver's
    // image and the one given.
    if (IsBusy() || !cmcCloneDrv::RangesInside(ranges, m_drv.ImageSize()))
        return false;
    Configure(m_highSpeed, m_sendPassword, false);
    m_drv.SetRtsMode(1);
    m_drv.SetEchoDetection(true);
    if (!m_drv.StartRead(ranges, &indCloneMan::OnDone, this))
        return false;
    Started(KindRead, ranges, completion, context);
    return true;
}

bool indCloneMan::Write(const cmcEeprom& image, const int32_t* ranges, Completion completion,
                        void* context)
{
    if (IsBusy() ||
        !cmcCloneDrv::RangesInside(ranges, std::min(m_drv.ImageSize(), image.GetSize())))
        return false;
    Configure(m_highSpeed, m_sendPassword, true);
    // A radio writing its EEPROM answers more slowly than one reading it.
    m_drv.SetReadyTimeout(5000);
    m_drv.SetDefaultTimeout(2000);
    m_drv.SetRtsMode(1);
    m_drv.SetEchoDetection(true);
    if (!m_drv.StartWrite(image, ranges, &indCloneMan::OnDone, this))
        return false;
    Started(KindWrite, ranges, completion, context);
    return true;
}

void indCloneMan::ConfigureAdjust(bool highSpeed)
{
    const int wanted = highSpeed ? 1 : 0;
    const int m = m_adj.ModelCode();
    std::string script;
    // A speed frame is sent only when the wanted speed differs from the last one; -1 never
    // matches, so after a port change or a failure that resets the speed, the frame goes out
    // again.
    if (m_linkSpeed != wanted)
        script = highSpeed ? "(9600,N,8,1)" + SpeedFrame(m, '0', '9')
                           : "(38400,N,8,1)" + SpeedFrame(m, '2', '7');
    m_linkSpeed = wanted;
    m_adj.SetPortNumber(m_portNumber);
    m_adj.SetPortDevice(m_device);
    m_adj.SetPortSettings(highSpeed ? "38400,N,8,1" : "9600,N,8,1");
    m_adj.SetRequestPreamble(0);
    m_adj.SetDataPreambles(0, 0);
    m_adj.SetDefaultTimeout(1000);
    m_adj.SetScript(script);
    m_adj.SetRtsMode(1);
}

bool indCloneMan::StartedAdjust(bool started, Completion completion, void* context)
{
    // A start the driver refused records nothing, leaving the completion of any earlier operation
    // in place.
    if (!started)
        return false;
    return Taken(KindAdjust, completion, context);
}

bool indCloneMan::SendCommand(int command, int value, uint8_t* output, bool highSpeed, int stepMs,
                              Completion completion, void* context)
{
    if (IsBusy())
        return false;
    ConfigureAdjust(highSpeed);
    // Uses the echo flag learnt on this port, without detection; ProbeEchoIfNeeded overrides both
    // when a reprobe is pending.
    m_adj.SetEchoFlag(m_rememberedEcho);
    m_adj.SetEchoDetection(false);
    m_adj.SetStepInterval(stepMs);
    ProbeEchoIfNeeded();
    return StartedAdjust(m_adj.SendCommand(command, value, output, &indCloneMan::OnDone, this),
                         completion, context);
}

bool indCloneMan::ReadTable(const imcCloneDrv::Entry* table, Completion completion, void* context)
{
    if (IsBusy())
        return false;
    // A table always runs at high speed with detection on; when a reprobe is pending, Done stores
    // its outcome as the echo flag.
    ConfigureAdjust(true);
    m_adj.SetEchoFlag(false);
    m_adj.SetEchoDetection(true);
    m_adj.SetStepInterval(10);
    m_reprobing = m_reprobeEcho;
    return StartedAdjust(m_adj.ReadTable(table, &indCloneMan::OnDone, this), completion, context);
}

bool indCloneMan::Sweep(const imcCloneDrv::SweepJob& job, Completion completion, void* context)
{
    if (IsBusy())
        return false;
    ConfigureAdjust(true);
    m_adj.SetEchoFlag(m_rememberedEcho);
    m_adj.SetEchoDetection(false);
    m_adj.SetStepInterval(10);
    ProbeEchoIfNeeded();
    return StartedAdjust(m_adj.Sweep(job, &indCloneMan::OnDone, this), completion, context);
}

bool indCloneMan::Taken(int kind, Completion completion, void* context)
{
    m_kind = kind;
    // The byte total restarts at 0; only Started fills it.
    m_total = 0;
    m_completion = completion;
    m_context = context;
    // The main window stays disabled until Done re-enables it.
    if (m_ui)
        m_ui->EnableMainWindow(false);
    return true;
}

void indCloneMan::Started(int kind, const int32_t* ranges, Completion completion, void* context)
{
    // The password goes with the next transfer only; a later one needs it set again.
    m_sendPassword = false;
    Taken(kind, completion, context);
    // Ranges come as start/end pairs, ending at the first pair whose end is below its start;
    // {0,127, 256,511, 0,-1} gives 128 + 256 = 384 bytes.
    for (int i = 0; ranges[2 * i + 1] >= ranges[2 * i]; ++i)
        m_total += ranges[2 * i + 1] - ranges[2 * i] + 1;
    if (m_ui) {
        // ShowProgress runs only when the window is not already shown; otherwise only the numbers
        // are updated.
        if (!m_progressShown)
            m_ui->ShowProgress();
        m_progressShown = true;
        m_ui->UpdateProgress(0, m_total);
    }
    m_progressTask->SetInterval(kProgressMs);
}

void indCloneMan::OnProgress(void* context, cmcTask*)
{
    auto* self = static_cast<indCloneMan*>(context);
    if (self->m_ui && self->m_progressShown)
        self->m_ui->UpdateProgress(self->m_drv.DataBytes(), self->m_total);
    // The task stops itself once the driver is idle, whether or not Done has run yet.
    if (!self->m_drv.IsBusy())
        self->m_progressTask->SetInterval(-1);
}

void indCloneMan::OnDone(void* context, dst_CDrv_Result* result)
{
    static_cast<indCloneMan*>(context)->Done(result);
}

bool indCloneMan::ResetsLinkSpeed(int result)
{
    // Results 0, 10 to 14 and 16 keep the link speed; any other makes Done set m_linkSpeed to -1,
    // so the next adjustment resends the speed frame.
    switch (result) {
        case 0:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case 16:
            return false;
        default:
            return true;
    }
}

std::string indCloneMan::PortProblemText(const IPort::OpenProblem& p, int portNumber)
{
    auto line = [](int n) { return g_GTex->GetLine("GI_Mess_CloneErr_Port", n); };
    const std::string& d = p.device;
    switch (p.cause) {
        case IPort::OpenProblem::None:
            return {};
        case IPort::OpenProblem::Unassigned:
            return OvlFormat(line(0), {portNumber});
        case IPort::OpenProblem::Missing:
            return OvlFormat(line(1), {d});
        case IPort::OpenProblem::Permission:
            // Permission lines go from the least known case to the most: no group known, group
            // already in this login, user listed but not yet in this login, and otherwise the
            // advice to add the user, with the literal $USER when the name is empty.
            if (p.group.empty())
                return OvlFormat(line(6), {d});
            if (p.inSession)
                return OvlFormat(line(5), {d, p.group});
            if (p.member)
                return OvlFormat(line(4), {d, p.group});
            return OvlFormat(line(2), {d, p.group}) + "\n" +
                   OvlFormat(line(3), {p.group, p.user.empty() ? std::string("$USER") : p.user});
        case IPort::OpenProblem::Busy:
            // Without a known holder, the generic line names the device twice.
            return p.holder.empty() ? OvlFormat(line(8), {d, d})
                                    : OvlFormat(line(7), {d, p.holder});
        case IPort::OpenProblem::NotSerial:
            return OvlFormat(line(9), {d});
        case IPort::OpenProblem::Settings:
            return OvlFormat(line(10), {d});
        case IPort::OpenProblem::Other:
            break;
    }
    // The Other cause shares the generic line with the error text.
    return OvlFormat(line(11), {d, p.error});
}

std::string indCloneMan::DroppedMessage(int operation)
{
    // Without a text table there is no message at all.
    if (!g_GTex)
        return {};
    std::string text = g_GTex->GetLine("GI_Mess_CloneErr_Dropped", 0);
    if (operation == cmcCloneDrv::OpWrite)
        text += "\n" + g_GTex->GetLine("GI_Mess_CloneErr_WriteIncomplete", 0);
    text += "\n\n" + g_GTex->GetLine("GI_Mess_CloneErr_Dropped", 1) + "\n" +
            g_GTex->GetLine("GI_Mess_CloneErr_Dropped", 2);
    return text;
}

std::string indCloneMan::MessageFor(int result, int operation, int portNumber,
                                    const std::string& device, const IPort::OpenProblem& problem)
{
    if (result == 0 || !g_GTex)
        return {};
    // The hints follow the cause: what the dealer can do about this failure, nothing else.
    std::vector<int> hints;
    // Hint numbers index lines of GI_Mess_CloneErr_Check; result 16 shows no hints.
    switch (result) {
        case 2:
            switch (problem.cause) {
                case IPort::OpenProblem::Unassigned:
                case IPort::OpenProblem::NotSerial:
                case IPort::OpenProblem::Permission:
                case IPort::OpenProblem::Busy:
                    hints = {3};
                    break;
                case IPort::OpenProblem::Missing:
                    hints = {0, 1, 3};
                    break;
                default:
                    hints = {1, 3};
                    break;
            }
            break;
        case cmcCloneDrv::ResEcho:
            hints = {11, 3};
            break;
        case 10:
            hints = {0, 2, 3};
            break;
        case 11:
        case 12:
            hints = {0, 1, 2, 3, 4, 5};
            break;
        case 13:
            hints = {6, 7};
            break;
        case 14:
            hints = {0, 4, 5};
            break;
        case 16:
            break;
        case cmcCloneDrv::ResRefused:
            // A refusal with an operation code above OpWrite gets hints 6 and 7; a refused info,
            // read or write gets 9, 10 and 3.
            if (operation > cmcCloneDrv::OpWrite)
                hints = {6, 7};
            else
                hints = {9, 10, 3};
            break;
        case ResWrongPassword:
            hints = {8, 3};
            break;
        default:
            hints = {0, 1, 2, 3};
            break;
    }
    std::string text;
    // Result 2 names the device, or the port number when no device is set, and adds the line for
    // the cause when there is one.
    if (result == 2) {
        text = device.empty()
                   ? OvlFormat(g_GTex->GetLine("GI_Mess_CloneErr_Head", 2), {portNumber})
                   : OvlFormat(g_GTex->GetLine("GI_Mess_CloneErr_PortDevice", 0), {device});
        if (const std::string why = PortProblemText(problem, portNumber); !why.empty())
            text += "\n" + why;
    } else if (result >= 0 && result <= ResWrongPassword) {
        text = g_GTex->GetLine("GI_Mess_CloneErr_Head", result);
    } else {
        text = OvlFormat(g_GTex->GetLine("GI_Mess_CloneErr_Other", 0), {result});
    }
    // A write that failed after it began may have left the radio with part of the image; a
    // refused one was never begun, and the dealer is told that the radio kept its programming.
    if (operation == cmcCloneDrv::OpWrite && result != 2 && result != cmcCloneDrv::ResRefused &&
        result != ResWrongPassword)
        text += "\n" + g_GTex->GetLine("GI_Mess_CloneErr_WriteIncomplete", 0);
    if (operation == cmcCloneDrv::OpWrite &&
        (result == cmcCloneDrv::ResRefused || result == ResWrongPassword))
        text += "\n" + g_GTex->GetLine("GI_Mess_CloneErr_NothingWritten", 0);
    // A blank line separates the hints from the text above.
    if (!hints.empty()) {
        text += "\n";
        for (int h : hints)
            text += "\n" + g_GTex->GetLine("GI_Mess_CloneErr_Check", h);
    }
    return text;
}

void indCloneMan::Done(dst_CDrv_Result* result)
{
    // Only an answer the caller has accepted counts as success.
    if (result->operation == cmcCloneDrv::OpInfo && result->result == 0) {
        if (m_idCheck)
            m_idCheck(m_idContext, result);
        else
            result->result = ResWrongRadio;
    } else if (result->operation == cmcCloneDrv::OpRead && result->result == 0) {
        if (m_readCheck)
            m_readCheck(m_readContext, result);
        else
            result->result = cmcCloneDrv::ResIncomplete;
    }
    const bool adjust = m_kind == KindAdjust;
    // Port number, device, data count and port failures are taken from whichever driver ran the
    // operation.
    cmcCloneDrv& drv = adjust ? static_cast<cmcCloneDrv&>(m_adj) : m_drv;
    // A job that could not open the port tells nothing about the cable, so the reprobe stays
    // pending.
    if (adjust && m_reprobing && result->result != cmcCloneDrv::ResNoPort) {
        // The cable of the new port has been probed: its answer holds from now on.
        m_rememberedEcho = m_adj.EchoFlag();
        m_reprobeEcho = false;
    }
    m_reprobing = false;
    // A refusal after a password was sent is reported as a wrong password; adjustment jobs are
    // excluded.
    if (result->result == cmcCloneDrv::ResRefused && m_passwordSent && !adjust)
        result->result = ResWrongPassword;
    m_lastMessage.clear();
    if (result->result != 0) {
        if (ResetsLinkSpeed(result->result))
            m_linkSpeed = -1;
        std::string text = MessageFor(result->result, result->operation, drv.PortNumber(),
                                      drv.PortDevice(), drv.Port().LastOpenProblem());
        // A radio that answered and then fell silent in the middle of the data is not one
        // that never answered: its own words, not the checklist of a dead line.
        const bool transfer =
            result->operation == cmcCloneDrv::OpRead || result->operation == cmcCloneDrv::OpWrite;
        if (!adjust && transfer && result->result == cmcCloneDrv::ResTimeout &&
            drv.DataBytes() > 0 && drv.Port().LineFailure().empty())
            text = DroppedMessage(result->operation);
        // A device that went away explains the failure better than any hint: it follows
        // the head line.
        if (!drv.Port().LineFailure().empty() && result->result != 2) {
            // The lost-device line goes right after the first line, so "Head\n\nCheck" becomes
            // "Head\nLost\n\nCheck"; a one-line text gets it appended.
            const size_t head = text.find('\n');
            const std::string lost =
                drv.PortDevice().empty()
                    ? OvlFormat(g_GTex->GetLine("GI_Mess_CloneErr_Port", 13), {drv.PortNumber()})
                    : OvlFormat(g_GTex->GetLine("GI_Mess_CloneErr_Port", 12), {drv.PortDevice()});
            text.insert(head == std::string::npos ? text.size() : head, "\n" + lost);
        }
        m_lastMessage = text;
    }
    // The progress window closes before any box, so the box is never behind it.
    if (m_ui) {
        if (m_progressShown)
            m_ui->CloseProgress();
        m_ui->EnableMainWindow(true);
        if (result->operation != imcCloneDrv::OpTable)
            m_ui->FocusMainWindow();
    }
    m_progressShown = false;
    m_progressTask->SetInterval(-1);
    // m_quiet only suppresses the box; m_lastMessage still keeps the text.
    if (!m_quiet && !m_lastMessage.empty())
        OverlayTextBox(BoxAbout::Radio, m_lastMessage, plat::BoxIcon::Error, plat::BoxButtons::Ok);
    // The completion is copied and cleared first, so a completion that starts another operation
    // keeps the one it installs.
    const Completion completion = m_completion;
    void* context = m_context;
    m_completion = nullptr;
    m_context = nullptr;
    if (completion)
        completion(context, result);
    // The reset hook runs last, after the caller's completion, for every failure except that of a
    // single command.
    if (result->result != 0 && result->operation != imcCloneDrv::OpCommand && m_adjustReset)
        m_adjustReset(m_adjustResetContext);
}
