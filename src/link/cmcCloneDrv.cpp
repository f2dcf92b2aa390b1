/*
 * Runs one clone operation (info, read or write) over an IPort as a state machine that a cmcTask
 * steps on a timer. A Start call fills m_ranges, and Begin resets the counters and the result,
 * which starts as ResNoPort. Each Step matches any echo, runs the current state through Run and
 * restarts the state's time-out whenever something moved; a time-out or a failure sends the
 * machine to StDrain. The usual path is the script, opening the port, a flush, the optional echo
 * probe, the operation's request, receiving or sending frames, the end frame and the drain. Finish
 * then closes the port unless it is kept and hands the result to the callback.
 */
#include "link/cmcCloneDrv.h"

#include <algorithm>

#include "common/cmcTask.h"
#include "link/IPort.h"
#include "link/cmcComm.h"

namespace {

// Bytes taken from the port per Read call; ReadIn, Flush and the echo states read into stack areas
// of this size.
constexpr int32_t kReadChunk = 256;
// SendData builds at most this many data frames per step.
constexpr int kFramesPerStep = 8;
// Ranges longer than this are not a range list but damage.
constexpr int kMaxRanges = 4096;

// The pairs of a range list up to its terminator (last below first).
std::vector<int32_t> Pairs(const int32_t* ranges)
{
    // Reads first/last pairs until a pair with last below first, or until kMaxRanges pairs; the
    // terminator is not copied, and a null list gives an empty vector. Example: {0,15, 32,47, 1,0}
    // gives {0,15,32,47}.
    std::vector<int32_t> out;
    for (int i = 0; ranges && i < kMaxRanges; ++i) {
        const int32_t first = ranges[2 * i], last = ranges[2 * i + 1];
        if (last < first)
            break;
        out.push_back(first);
        out.push_back(last);
    }
    return out;
}

// One bit per address, lowest bit first; an address past the bitmap reads as not received.
// Example: address 11 is bit 3 of byte 1.
bool Bit(const cmcBuff& bitmap, int32_t a)
{
    const int32_t byte = a / 8;
    return byte < bitmap.Size() && (bitmap.Data()[byte] >> (a % 8) & 1) != 0;
}

}  // namespace

// Without a port given, the driver owns a cmcComm, so m_port is never null afterwards.
cmcCloneDrv::cmcCloneDrv(IPort* port) : m_port(port), m_task(new cmcTask)
{
    if (!m_port) {
        m_ownPort = std::make_unique<cmcComm>();
        m_port = m_ownPort.get();
    }
    m_task->SetHandler(&cmcCloneDrv::OnStep, this);
}

cmcCloneDrv::~cmcCloneDrv()
{
    cmcTask::Dispose(m_task);
    m_port->Close();
}

void cmcCloneDrv::SetCodes(int modelCode, int subCode)
{
    m_modelCode = modelCode;
    m_subCode = subCode;
}

void cmcCloneDrv::SetImageSize(int32_t size)
{
    // At least 1, so Begin always makes an image of one byte or more and a bitmap of at least one
    // byte.
    m_imageSize = std::max<int32_t>(size, 1);
}

void cmcCloneDrv::SetPortNumber(int n)
{
    m_portNumber = n;
}

void cmcCloneDrv::SetPortDevice(const std::string& path)
{
    // Another cable may echo differently: probe again.
    if (path != m_device)
        m_echo = false;
    m_device = path;
}

void cmcCloneDrv::SetDataPreambles(int first, int later)
{
    // Negative counts become 0.
    m_firstPreamble = std::max(first, 0);
    m_laterPreamble = std::max(later, 0);
}

void cmcCloneDrv::SetPageSize(int size)
{
    // A size of 0 or less leaves the current one.
    if (size > 0)
        m_pageSize = size;
}

void cmcCloneDrv::SetPageOffset(int offset)
{
    // An offset of 0 or less leaves the current one.
    if (offset > 0)
        m_pageOffset = offset;
}

void cmcCloneDrv::SetBytesPerFrame(int count)
{
    // Counts outside 1..255 are ignored.
    if (count > 0 && count <= 255)
        m_bytesPerFrame = count;
}

#define QV_TIMEOUT_SETTER(name, field) \
    void cmcCloneDrv::name(int ms)     \
    {                                  \
        if (ms > 0)                    \
            field = ms;                \
    }
// Each setter keeps a time-out only when it is positive; 0 or a negative value leaves the old one.
QV_TIMEOUT_SETTER(SetDefaultTimeout, m_defaultTimeout)
QV_TIMEOUT_SETTER(SetScriptTimeout, m_scriptTimeout)
QV_TIMEOUT_SETTER(SetInfoTimeout, m_infoTimeout)
QV_TIMEOUT_SETTER(SetReadyTimeout, m_readyTimeout)
QV_TIMEOUT_SETTER(SetEndTimeout, m_endTimeout)
#undef QV_TIMEOUT_SETTER

void cmcCloneDrv::SetRtsMode(int mode)
{
    m_port->SetRtsMode(mode);
}

bool cmcCloneDrv::RangesInside(const int32_t* ranges, int32_t imageSize)
{
    // True only when a terminator appears within kMaxRanges pairs and every pair before it lies in
    // 0..imageSize-1. The terminator test comes first, so the terminator itself may hold any
    // values. Example with imageSize 100: {0,99, 1,0} passes, {0,100, 1,0} fails, and a list that
    // starts with a terminator passes.
    if (!ranges)
        return false;
    int i = 0;
    for (; i < kMaxRanges; ++i) {
        const int32_t first = ranges[2 * i], last = ranges[2 * i + 1];
        if (last < first)
            return true;
        if (first < 0 || last >= imageSize)
            return false;
    }
    return false;
}

int cmcCloneDrv::CheckCoverage(const cmcBuff& received, const int32_t* ranges, int32_t imageSize)
{
    // An address that was received but not wanted returns ResOutside at once, so outside beats
    // missing. Otherwise any wanted address that is absent gives ResIncomplete. Example: ranges
    // {0,7} with bits 0..6 set gives ResIncomplete, and bit 9 set gives ResOutside.
    const std::vector<int32_t> pairs = Pairs(ranges);
    auto inRanges = [&](int32_t a) {
        for (size_t i = 0; i < pairs.size(); i += 2) {
            if (a >= pairs[i] && a <= pairs[i + 1])
                return true;
        }
        return false;
    };
    bool missing = false;
    // The walk covers the whole bitmap even past imageSize, so a stray bit beyond the image counts
    // as outside.
    const int32_t bits = std::max(imageSize, received.Size() * 8);
    for (int32_t a = 0; a < bits; ++a) {
        const bool got = Bit(received, a);
        const bool want = a < imageSize && inRanges(a);
        if (got && !want)
            return ResOutside;
        if (want && !got)
            missing = true;
    }
    return missing ? ResIncomplete : ResOk;
}

bool cmcCloneDrv::Begin(int operation, Callback callback, void* context)
{
    // Callers set m_ranges before this, because m_address starts at the first range's first
    // address.
    if (IsBusy())
        return false;
    m_operation = operation;
    m_quickMs = 0;
    m_frames = m_rawBytes = m_dataBytes = 0;
    m_range = 0;
    m_address = m_ranges.size() >= 2 ? m_ranges[0] : 0;
    m_receive.Clear();
    m_frameBuffer.Clear();
    m_expectedEcho.Clear();
    m_splitter.Reset();
    m_result = std::make_unique<dst_CDrv_Result>();
    m_result->operation = operation;
    // The result stays ResNoPort until a state sets another one, so an operation that ends before
    // the port opens reports that.
    m_result->result = ResNoPort;
    m_result->modelCode = m_modelCode;
    m_result->subCode = m_subCode;
    m_result->image.SetSize(m_imageSize);
    m_result->image.Fill(0);
    // One bit per image byte, rounded up. Example: an image of 1000 bytes gives 125 bitmap bytes.
    m_result->received.AppendFill(0, (m_imageSize + 7) / 8);
    m_callback = callback;
    m_context = context;
    m_state = StStart;
    m_timeout.Start(static_cast<uint32_t>(m_defaultTimeout));
    m_task->SetInterval(m_stepMs);
    return true;
}

bool cmcCloneDrv::StartInfo(Callback callback, void* context)
{
    if (IsBusy())
        return false;
    // An info operation sends no data, so the ranges are emptied.
    m_ranges.clear();
    return Begin(OpInfo, callback, context);
}

bool cmcCloneDrv::StartQuickInfo(int answerMs, Callback callback, void* context)
{
    // Only works on a port that is already open; it skips the script, the opening, the flush and
    // the echo probe and sends the request on the first step.
    if (IsBusy() || !m_port->IsOpen())
        return false;
    m_ranges.clear();
    if (!Begin(OpInfo, callback, context))
        return false;
    // The first step moves to StInfoReply, and TimeoutFor then gives this time-out instead of
    // m_infoTimeout.
    m_quickMs = std::max(answerMs, 1);
    // What the line holds from before is not the answer.
    m_port->PurgeInput();
    m_state = StInfoRequest;
    return true;
}

void cmcCloneDrv::ClosePort()
{
    // While an operation runs the port stays open; Finish closes it.
    if (!IsBusy())
        m_port->Close();
}

bool cmcCloneDrv::StartRead(const int32_t* ranges, Callback callback, void* context)
{
    // The ranges are checked against the image size before they are copied.
    if (IsBusy() || !RangesInside(ranges, m_imageSize))
        return false;
    m_ranges = Pairs(ranges);
    return Begin(OpRead, callback, context);
}

bool cmcCloneDrv::StartWrite(const cmcEeprom& image, const int32_t* ranges, Callback callback,
                             void* context)
{
    // The ranges must fit both the driver's image size and the image handed in.
    if (IsBusy() || !RangesInside(ranges, std::min(m_imageSize, image.GetSize())))
        return false;
    m_ranges = Pairs(ranges);
    if (!Begin(OpWrite, callback, context))
        return false;
    // This must follow Begin, which zero-fills the image; bytes past a shorter image stay 0.
    m_result->image.SetBlock(0, image.Data(), std::min(m_imageSize, image.GetSize()));
    return true;
}

void cmcCloneDrv::OnStep(void* context, cmcTask*)
{
    // The task's handler; the context is the driver the constructor registered.
    static_cast<cmcCloneDrv*>(context)->Step();
}

void cmcCloneDrv::SendBytes(const uint8_t* bytes, int32_t length)
{
    // Every byte sent is counted. With echo on it is also queued as expected echo, which Step
    // matches against what comes back.
    if (length <= 0)
        return;
    m_port->Send(bytes, length);
    m_rawBytes += length;
    if (m_echo)
        m_expectedEcho.AppendBytes(bytes, length);
}

int32_t cmcCloneDrv::ReadIn()
{
    // One Read of at most kReadChunk bytes per call; a failed or empty read returns 0.
    uint8_t area[kReadChunk];
    const int32_t n = m_port->Read(area, kReadChunk);
    if (n > 0) {
        m_receive.AppendBytes(area, n);
        m_rawBytes += n;
    }
    return n > 0 ? n : 0;
}

bool cmcCloneDrv::ExtractAnswer(CloneFrames::Bytes& answer)
{
    // Consumes all buffered input and keeps the last complete frame. A refusal byte outside a
    // frame, or an overlong frame, returns at once and leaves the bytes after it in m_receive.
    ReadIn();
    bool found = false;
    while (m_receive.Size() > 0) {
        const uint8_t byte = static_cast<uint8_t>(m_receive.PopFront());
        // A lone FA where an answer frame should start is the radio's refusal.
        if (byte == CloneFrames::kRefused && !m_splitter.open()) {
            answer.assign(1, CloneFrames::kRefused);
            return true;
        }
        const auto got = m_splitter.Put(byte);
        if (got == CloneFrames::Splitter::Got::Frame) {
            answer = m_splitter.frame();
            found = true;
        } else if (got == CloneFrames::Splitter::Got::Overlong) {
            answer.assign(1, 0x00);  // fails every check
            return true;
        }
    }
    return found;
}

uint32_t cmcCloneDrv::TimeoutFor(int state) const
{
    // The script state waits on the default time-out once the script is empty, while its output
    // drains before the opening.
    switch (state) {
        case StScript:
            return static_cast<uint32_t>(m_script.empty() ? m_defaultTimeout : m_scriptTimeout);
        case StInfoReply:
            return static_cast<uint32_t>(m_quickMs > 0 ? m_quickMs : m_infoTimeout);
        case StFirstReady:
            return static_cast<uint32_t>(m_readyTimeout);
        case StEndAck:
            return static_cast<uint32_t>(m_endTimeout);
        default:
            return static_cast<uint32_t>(m_defaultTimeout);
    }
}

void cmcCloneDrv::Step()
{
    if (m_state == StIdle) {
        m_task->SetInterval(-1);
        return;
    }
    // This is read before the state runs; a state that makes progress restarts the time-out below,
    // so expiry matters only for a step that did nothing.
    const bool expired = m_timeout.Remaining() == 0;
    if (m_portNumber != m_lastPortNumber) {
        // A new port number means the echo is assumed off again.
        m_echo = false;
        m_lastPortNumber = m_portNumber;
    }
    const int state = m_state;
    int next = state;
    bool progress = false;
    bool run = true;

    // Each received byte must equal the next expected echo byte. A mismatch ends the operation
    // with ResEcho, and matched echo counts as progress.
    if (m_echo && state != StDrain) {
        if (m_expectedEcho.Size() > 0) {
            ReadIn();
            while (m_receive.Size() > 0 && m_expectedEcho.Size() > 0) {
                if (m_receive.Data()[0] != m_expectedEcho.Data()[0]) {
                    m_result->result = ResEcho;
                    next = StDrain;
                    run = false;
                    break;
                }
                m_receive.PopFront();
                m_expectedEcho.PopFront();
                progress = true;
            }
        }
        // While sending, up to 128 echo bytes may stay owed. In every other state the state does
        // not run until all echo has come back.
        const int32_t allowed = state == StSend ? 128 : 0;
        if (run && m_expectedEcho.Size() > allowed)
            run = false;
    } else if (!m_echo) {
        m_expectedEcho.Clear();
    }

    if (run)
        next = Run(state, progress);

    if (next != state || progress) {
        m_timeout.Start(TimeoutFor(next));
    } else if (expired) {
        // On expiry with echo still owed the cause is ResEcho, otherwise ResTimeout.
        m_result->result = m_echo && m_expectedEcho.Size() > 0 ? ResEcho : ResTimeout;
        // A time-out while draining ends the operation rather than waiting again.
        next = state == StDrain ? StFinish : StDrain;
    }
    m_state = next;

    // The buffers are compacted once their content or their consumed front passes 4096 bytes.
    if (m_receive.Size() > 4096 || m_receive.FrontGap() > 4096)
        m_receive.Compact();
    if (m_expectedEcho.Size() > 4096 || m_expectedEcho.FrontGap() > 4096)
        m_expectedEcho.Compact();

    // A short write ends the operation at once with ResWriteFailed, without the drain.
    if (m_state != StIdle && m_state != StFinish && m_port->WriteError()) {
        m_result->result = ResWriteFailed;
        m_state = StFinish;
    }
    if (m_state == StFinish) {
        Finish();
        return;
    }
    if (m_state != StIdle) {
        const int interval = IntervalFor(m_state);
        if (interval != m_task->Interval())
            m_task->SetInterval(interval);
    }
}

int cmcCloneDrv::IntervalFor(int state)
{
    // The pause states step no later than their pause ends, between 1 ms and m_stepMs. Example:
    // with 3 ms of pause left and a longer step, the next step comes in 3 ms.
    switch (state) {
        case StFlush:
        case StEchoSettle:
        case StEchoDiscard:
        case StEchoProbe: {
            const uint32_t left = m_pause.Remaining();
            return static_cast<int>(std::clamp<uint32_t>(left, 1, static_cast<uint32_t>(m_stepMs)));
        }
        default:
            return m_stepMs;
    }
}

int cmcCloneDrv::Run(int state, bool& progress)
{
    // Returns the next state. progress marks steps where something happened, so the time-out is
    // restarted.
    CloneFrames::Bytes answer;
    switch (state) {
        case StStart:
            progress = true;
            return StScript;
        case StScript:
            return RunScript(progress);
        case StOpen:
            progress = true;
            return OpenPort();
        case StInfoRequest:
            SendBytes(CloneFrames::Request(CloneFrames::kCmdInfo, m_modelCode, m_subCode,
                                           m_requestPreamble));
            // The splitter is reset so that part of a frame from before cannot join the answer.
            m_splitter.Reset();
            progress = true;
            return StInfoReply;
        case StInfoReply: {
            if (!ExtractAnswer(answer))
                return state;
            if (answer.size() == 1 && answer[0] == CloneFrames::kRefused) {
                m_result->result = ResRefused;
                return StDrain;
            }
            int model = 0, sub = 0;
            CloneFrames::Bytes info;
            // The decoded result becomes the operation's result; the model, sub code and info are
            // taken only when it is ResOk.
            m_result->result = CloneFrames::DecodeInfo(answer, model, sub, info);
            if (m_result->result == ResOk) {
                m_result->modelCode = model;
                m_result->subCode = sub;
                m_result->info.Set(info.data(), static_cast<int32_t>(info.size()));
            }
            return StDrain;
        }
        case StReadRequest:
            SendBytes(CloneFrames::Request(CloneFrames::kCmdRead, m_modelCode, m_subCode,
                                           m_requestPreamble));
            m_splitter.Reset();
            progress = true;
            return StReceive;
        case StReceive:
            return Receive(progress);
        case StWriteRequest:
            SendBytes(CloneFrames::Request(CloneFrames::kCmdWrite, m_modelCode, m_subCode,
                                           m_requestPreamble));
            m_splitter.Reset();
            progress = true;
            // With m_waitReady the radio's ready byte is awaited before the first data; otherwise
            // sending starts at once.
            return m_waitReady ? StFirstReady : StSend;
        case StFirstReady:
        case StPageReady:
            ReadIn();
            // Bytes other than ready or refused are dropped, and bytes after a ready byte stay for
            // the next wait.
            while (m_receive.Size() > 0) {
                const int byte = m_receive.PopFront();
                if (byte == CloneFrames::kReady) {
                    progress = true;
                    // Go on sending in this step: the line stays busy.
                    return SendData(progress);
                }
                if (byte == CloneFrames::kRefused) {
                    // Refused before the first page: the radio will not be written. Later,
                    // it refuses a page it received damaged.
                    m_result->result = state == StFirstReady ? ResRefused : ResFrame;
                    return StDrain;
                }
            }
            return state;
        case StSend:
            return SendData(progress);
        case StEnd:
            // m_endWithCount decides whether the end frame carries the number of frames sent.
            SendBytes(CloneFrames::EndFrame(m_endWithCount, m_frames, false));
            m_splitter.Reset();
            progress = true;
            return StEndAck;
        case StEndAck:
            if (!ExtractAnswer(answer))
                return state;
            m_result->result = CloneFrames::IsEndAck(answer) ? ResOk : ResNoEndAck;
            return StDrain;
        case StDrain:
            // Waiting for the line is not progress.
            return m_port->PendingCount() > 0 ? state : StFinish;
        case StFlush:
            return Flush(progress);
        case StEchoSettle:
            // Waiting on purpose holds the state's time-out off.
            progress = true;
            if (m_pause.Remaining() > 0)
                return state;
            m_pause.Start(kEchoStepMs);
            return StEchoDiscard;
        case StEchoDiscard: {
            progress = true;
            uint8_t area[kReadChunk];
            m_port->Read(area, kReadChunk);
            if (m_pause.Remaining() > 0)
                return state;
            return EchoProbe(progress);
        }
        case StEchoProbe:
            return EchoProbe(progress);
        default:
            return StepExtra(state, progress);
    }
}

int cmcCloneDrv::RunScript(bool& progress)
{
    // The script mixes byte pieces with line settings in parentheses. For "P1(S)P2", P1 is sent;
    // once it has left, the port reopens with S and is flushed; then P2 is sent. When the script
    // is empty, its output must leave before StOpen.
    if (m_script.empty())
        return m_port->PendingCount() > 0 ? StScript : StOpen;
    // The line settings change only once what went before has left.
    if (m_script[0] == '(' && m_port->PendingCount() > 0)
        return StScript;
    progress = true;
    if (m_script[0] == '(') {
        // Without a ')' the rest of the script is taken as settings and the script ends.
        const size_t close = m_script.find(')');
        const std::string settings =
            m_script.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        m_script.erase(0, close == std::string::npos ? m_script.size() : close + 1);
        m_port->Close();
        if (!OpenWith(settings)) {
            m_result->result = ResNoPort;
            m_script.clear();
            return StDrain;
        }
        return BeginFlush(StScript);
    }
    const size_t open = m_script.find('(');
    const std::string piece = m_script.substr(0, open);
    m_script.erase(0, open == std::string::npos ? m_script.size() : open);
    // The text before the next '(' is sent as CloneFrames::HexToBytes turns it into bytes.
    SendBytes(CloneFrames::HexToBytes(piece));
    return StScript;
}

bool cmcCloneDrv::OpenWith(const std::string& settings)
{
    // A device path, when set, is used instead of the port number.
    if (!m_device.empty())
        return m_port->OpenDevice(m_device, settings);
    return m_port->Open(m_portNumber, settings);
}

int cmcCloneDrv::OpenPort()
{
    // Reopens with the driver's own settings, whatever the script last set, and resets the echo
    // attempts before the probe.
    m_port->Close();
    if (!OpenWith(m_settings)) {
        m_result->result = ResNoPort;
        return StDrain;
    }
    m_echoTries = 0;
    return BeginFlush(m_echoDetection ? StEchoSettle : FirstState());
}

int cmcCloneDrv::FirstState()
{
    switch (m_operation) {
        case OpInfo:
            return StInfoRequest;
        case OpRead:
            return StReadRequest;
        case OpWrite:
            return StWriteRequest;
        default:
            // Any other operation gets its first state from FirstStateFor.
            return FirstStateFor(m_operation);
    }
}

int cmcCloneDrv::BeginFlush(int then)
{
    // A radio or cable may send garbage when powered or plugged in.
    m_port->PurgeInput();
    m_afterFlush = then;
    m_pause.Start(kFlushMs);
    return StFlush;
}

int cmcCloneDrv::Flush(bool& progress)
{
    progress = true;
    // After the pause, up to 65535 bytes waiting on the line are read and dropped.
    if (m_pause.Remaining() > 0)
        return StFlush;
    uint8_t area[kReadChunk];
    for (int32_t total = 0; total < 65535;) {
        const int32_t n = m_port->Read(area, std::min<int32_t>(kReadChunk, 65535 - total));
        if (n <= 0)
            break;
        total += n;
    }
    if (m_afterFlush == StEchoSettle) {
        m_pause.Start(kEchoStepMs);
        return StEchoSettle;
    }
    // The flush goes back to the script, into the echo probe after a settle pause, or straight
    // into the operation.
    return m_afterFlush == StScript ? StScript : Proceed(progress);
}

int cmcCloneDrv::Proceed(bool& progress)
{
    // The line is ready: the operation's first state runs in this step, so the wait just
    // ended is not followed by an idle step.
    const int first = FirstState();
    // When echo from the script is still owed, the first state is only entered, and Step runs it
    // once the echo has come back.
    if (m_expectedEcho.Size() > 0)
        return first;
    return Run(first, progress);
}

int cmcCloneDrv::EchoProbe(bool& progress)
{
    // Four 0xFE bytes are sent through the port directly, not through SendBytes, so they are never
    // queued as expected echo.
    static const uint8_t probe[4] = {0xFE, 0xFE, 0xFE, 0xFE};
    uint8_t area[kReadChunk];
    progress = true;
    // The first call comes from StEchoDiscard; it drops what came during the discard window and
    // sends the probe.
    if (m_state != StEchoProbe) {
        // The discard window has ended: what came during it goes, then the probe leaves.
        m_port->Read(area, kReadChunk);
        m_port->Send(probe, 4);
        m_rawBytes += 4;
        m_echoSeen = 0;
        m_pause.Start(kEchoStepMs);
        return StEchoProbe;
    }
    // Only the bytes still missing from the probe are read, so later input stays on the line.
    const int32_t n = m_port->Read(area, 4 - m_echoSeen);
    for (int32_t i = 0; i < n; ++i)
        m_echoSeen += area[i] == 0xFE ? 1 : 0;
    if (m_echoSeen < 4 && m_pause.Remaining() > 0)
        return StEchoProbe;
    // All four back means echo on, and none means echo off. A partial answer is tried once more; a
    // partial answer on the second attempt also means echo on. Example: 2 back on the first
    // attempt resends, and 1 back on the next turns echo on.
    if (m_echoSeen >= 4 || (m_echoSeen > 0 && ++m_echoTries >= 2)) {
        m_echo = true;
    } else if (m_echoSeen == 0) {
        m_echo = false;
    } else {
        // Some of the probe came back: once more, straight away.
        m_port->Send(probe, 4);
        m_rawBytes += 4;
        m_echoSeen = 0;
        m_pause.Start(kEchoStepMs);
        return StEchoProbe;
    }
    return Proceed(progress);
}

int cmcCloneDrv::Receive(bool& progress)
{
    ReadIn();
    while (m_receive.Size() > 0) {
        const uint8_t byte = static_cast<uint8_t>(m_receive.PopFront());
        // A refusal counts only before the first data frame; after that the byte goes to the
        // splitter.
        if (byte == CloneFrames::kRefused && !m_splitter.open() && m_frames == 0) {
            m_result->result = ResRefused;
            return StDrain;
        }
        const auto got = m_splitter.Put(byte);
        if (got == CloneFrames::Splitter::Got::Overlong) {
            m_result->result = ResFrame;
            return StDrain;
        }
        if (got != CloneFrames::Splitter::Got::Frame)
            continue;
        // ProcessFrame returns -1 to go on; any other value is the operation's result.
        const int end = ProcessFrame(m_splitter.frame(), progress);
        if (end >= 0) {
            m_result->result = end;
            return StDrain;
        }
    }
    return StReceive;
}

int cmcCloneDrv::ProcessFrame(const CloneFrames::Bytes& frame, bool& progress)
{
    const int size = static_cast<int>(frame.size());
    // A frame needs 12 to 522 bytes and the preamble, program and radio bytes at its start;
    // anything else is ResFrame.
    if (size <= 11 || size >= 523 || frame[0] != CloneFrames::kPreamble ||
        frame[1] != CloneFrames::kProgram || frame[2] != CloneFrames::kRadio)
        return ResFrame;
    if (frame[3] == CloneFrames::kCmdData) {
        CloneFrames::Data data;
        if (CloneFrames::DecodeData(frame.data() + 4, size - 4, data) != 0)
            return ResFrame;
        const int32_t first = static_cast<int32_t>(data.address);
        // Data that runs past the image ends with ResOutside. Example: a frame at address 16 with
        // 16 bytes fills bytes 16..31 and sets every bit of bitmap bytes 2 and 3.
        if (first + data.count > std::min(m_imageSize, m_result->image.GetSize()))
            return ResOutside;
        m_result->image.SetBlock(first, data.bytes.data(), data.count);
        for (int32_t a = first; a < first + data.count; ++a)
            m_result->received.Data()[a / 8] |= static_cast<uint8_t>(1u << (a % 8));
        m_dataBytes += data.count;
        ++m_frames;
        progress = true;
        return -1;
    }
    if (frame[3] == CloneFrames::kCmdEnd) {
        const int end = CloneFrames::CheckEnd(frame, m_endWithCount, m_frames);
        if (end != 0)
            return end;
        // An end frame in any operation other than a read ends it with ResOk.
        if (m_operation != OpRead)
            return ResOk;
        // The terminator {1,0} is added, since CheckCoverage and Pairs stop at a pair whose last
        // is below its first.
        std::vector<int32_t> list = m_ranges;
        list.push_back(1);
        list.push_back(0);
        return CheckCoverage(m_result->received, list.data(), m_imageSize);
    }
    return ResFrame;
}

void cmcCloneDrv::SendHeldFrames()
{
    if (!HoldsFrames())
        return;
    // Held frames go out in one Send and, with echo on, are all expected back.
    m_port->Send(m_frameBuffer.Data(), m_frameBuffer.Size());
    if (m_echo)
        m_expectedEcho.Append(m_frameBuffer);
    m_frameBuffer.Clear();
}

int cmcCloneDrv::SendData(bool& progress)
{
    for (int k = 0; k < kFramesPerStep; ++k) {
        // When every range is built, the end frame waits until the line's output is empty.
        if (m_range * 2 >= m_ranges.size()) {
            // Everything is built: nothing may stay held back before the end frame.
            SendHeldFrames();
            return m_port->PendingCount() > 0 ? StSend : StEnd;
        }
        const int32_t first = m_ranges[m_range * 2], last = m_ranges[m_range * 2 + 1];
        if (m_address > last) {
            ++m_range;
            if (m_range * 2 < m_ranges.size())
                m_address = m_ranges[m_range * 2];
            continue;
        }
        const int32_t a = m_address;
        // A frame never crosses a multiple of m_bytesPerFrame or the range's end. Example: with 16
        // bytes per frame and range 10..40, the frames are 10..15, 16..31 and 32..40.
        const int32_t n = std::min<int32_t>(m_bytesPerFrame - a % m_bytesPerFrame, last - a + 1);
        const CloneFrames::Bytes frame =
            CloneFrames::DataFrame(static_cast<uint32_t>(a), m_result->image.Data() + a, n, false,
                                   m_frames == 0 ? m_firstPreamble : m_laterPreamble);
        m_frameBuffer.AppendBytes(frame.data(), static_cast<int32_t>(frame.size()));
        m_rawBytes += static_cast<int32_t>(frame.size());
        m_dataBytes += n;
        ++m_frames;
        m_address += n;
        progress = true;
        // Hold frames back while the line is still busy, so page acknowledgements come in time.
        if (m_port->PendingCount() <= 4 * m_frameBuffer.Size())
            SendHeldFrames();
        // A page ends where the address modulo m_pageSize equals m_pageOffset, except at a range's
        // first address. Example: with size 128 and offset 16, reaching address 144 waits for the
        // ready byte.
        if (m_pageSize > 0 && m_address != first && m_address % m_pageSize == m_pageOffset) {
            // The radio acknowledges a page only when it has all of it.
            SendHeldFrames();
            return StPageReady;
        }
    }
    return StSend;
}

int cmcCloneDrv::StepExtra(int, bool&)
{
    // A state nobody knows still ends through the callback.
    return StDrain;
}

int cmcCloneDrv::FirstStateFor(int)
{
    // An operation no one knows starts as an info request.
    return StInfoRequest;
}

void cmcCloneDrv::Finish()
{
    // Output still waiting here belongs to a failed operation on a line that does not
    // move: closing must not wait for it.
    if (m_port->PendingCount() > 0)
        m_port->PurgeOutput();
    // The port stays open only when m_keepOpen is set and an info or read ended with ResOk.
    const bool keep = m_keepOpen && m_result && m_result->result == ResOk &&
                      (m_operation == OpInfo || m_operation == OpRead);
    if (!keep)
        m_port->Close();
    m_quickMs = 0;
    m_state = StIdle;
    m_task->SetInterval(-1);
    // The result and callback are taken out and the state made idle before the callback runs, so
    // the callback finds the driver idle with empty buffers.
    std::unique_ptr<dst_CDrv_Result> result = std::move(m_result);
    const Callback callback = m_callback;
    void* context = m_context;
    m_callback = nullptr;
    m_context = nullptr;
    m_receive.Clear();
    m_frameBuffer.Clear();
    m_expectedEcho.Clear();
    m_splitter.Reset();
    if (callback)
        callback(context, result.get());
}
