/*
 * Plays a radio at the far end of the clone cable: Receive feeds bytes through a frame splitter,
 * OnFrame dispatches each frame addressed to the radio, and answers are appended to the caller's
 * out buffer. The radio keeps an EEPROM image and answers identification, read and write sessions
 * and adjustment commands, while the configured fault injects echoes, silence, drops, disconnects,
 * refusals and damaged frames. Unplug and Tick model a cable pulled and plugged back after a
 * delay, and PlugIn resets the session state. Public fields such as log, adjustLog and the
 * counters record what happened.
 */
#include "RadioSim.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

using CloneFrames::Bytes;

void Append(std::vector<uint8_t>& out, const Bytes& b)
{
    out.insert(out.end(), b.begin(), b.end());
}

}  // namespace

// Starts with the generated default memory image.
RadioSim::RadioSim() : m_eeprom(DefaultEeprom()) {}

std::vector<uint8_t> RadioSim::DefaultEeprom()
{
    std::vector<uint8_t> e(kEepromSize);
    // Each byte gets a value derived from its address: 0x0200 gives (512*7 + 2*13) & 0xFF = 3610 &
    // 0xFF = 0x1A.
    for (size_t a = 0; a < e.size(); ++a)
        e[a] = static_cast<uint8_t>((a * 7 + (a >> 8) * 13) & 0xFF);
    // The identity fields a radio of this model carries: model code, the fixed 1, the
    // maker trailers, the second model code, and the end and base of the packed data.
    const uint8_t head[] = {0x32, 0x85, 0x01};
    std::copy(std::begin(head), std::end(head), e.begin());
    const char trailer[] = "TAVO Inc";
    // Only the eight characters are copied; the terminating zero is not.
    std::copy(trailer, trailer + 8, e.begin() + 0x0100);
    e[0x0108] = 0x00;
    e[0x010A] = 0x32;
    e[0x010B] = 0x85;
    e[0x0112] = 0x07;  // end of the packed data: 0708
    e[0x0113] = 0x08;
    e[0x0114] = 0x01;  // base: 0180
    e[0x0115] = 0x80;
    std::copy(trailer, trailer + 8, e.begin() + 0x0700);
    return e;
}

// Fixed identification fields; format, password and readEnd are left for InfoBytes to fill on each
// answer.
indCloneInfo RadioSim::DefaultInfo()
{
    indCloneInfo info;
    info.model[0] = 0x00;
    info.model[1] = 0x01;
    info.revision = 0x12;
    info.comment1 = "TM5150Q";
    info.comment2 = "SIMULATED RADIO";
    info.serial = "04D20C00007B";
    info.checkSum = "3A5C";
    return info;
}

// Copies the configured info and overwrites three fields before building; readEnd becomes four
// upper-case hex digits from its low 16 bits, e.g. 0x1FFF gives "1FFF".
std::vector<uint8_t> RadioSim::InfoBytes() const
{
    indCloneInfo info = m_config.info;
    info.format = static_cast<uint8_t>(m_config.infoByte3);
    info.password = static_cast<uint8_t>(m_config.infoByte15);
    char end[8];
    std::snprintf(end, sizeof end, "%04X", m_config.readEnd & 0xFFFF);
    info.readEnd = end;
    return info.Build();
}

// True once a drop or disconnect fault is set and this session's data frames reach dropAfter; with
// dropAfter 3 it strikes before the fourth frame.
bool RadioSim::Struck() const
{
    return (m_config.fault == Fault::DropAfter || m_config.fault == Fault::Disconnect) &&
           m_dataFrames >= m_config.dropAfter;
}

// Increments the last six characters as a hex number within six digits and keeps the head:
// "04D20C00007B" becomes "04D20C00007C", and a tail of FFFFFF wraps to 000000. Serials shorter
// than six characters come back unchanged.
std::string RadioSim::NextSerial(const std::string& serial)
{
    if (serial.size() < 6)
        return serial;
    const std::string head = serial.substr(0, serial.size() - 6);
    const unsigned long tail = std::strtoul(serial.substr(serial.size() - 6).c_str(), nullptr, 16);
    char next[8];
    std::snprintf(next, sizeof next, "%06lX", (tail + 1) & 0xFFFFFF);
    return head + next;
}

void RadioSim::Unplug()
{
    m_unplugged = true;
    // -1 means the moment is not known yet: the next Tick records it, so the delay runs from the
    // first Tick after unplugging.
    m_unpluggedAt = -1;
    log.push_back("unplugged");
}

bool RadioSim::Tick(int64_t nowMs)
{
    // Returns true only on the Tick that plugs the radio back in; a negative unpluggedForMs keeps
    // it unplugged for good.
    if (!m_unplugged || m_config.unpluggedForMs < 0)
        return false;
    if (m_unpluggedAt < 0) {
        m_unpluggedAt = nowMs;
        return false;
    }
    // With the unplugging seen at 1000 and unpluggedForMs 500, Ticks before 1500 return false and
    // the Tick at 1500 plugs in.
    if (nowMs - m_unpluggedAt < m_config.unpluggedForMs)
        return false;
    // The radio comes back with its start memory when one is set, else with its current image.
    PlugIn(m_config.sameRadio, m_startMemory.empty() ? m_eeprom : m_startMemory);
    return true;
}

void RadioSim::PlugIn(bool sameRadio, const std::vector<uint8_t>& memory)
{
    // A different radio gets the next serial number; the splitter, session flags, frame counts,
    // password and speed go back to their plug-in values, while the public counters and logs are
    // kept.
    if (!sameRadio)
        m_config.info.serial = NextSerial(m_config.info.serial);
    m_eeprom = memory;
    m_splitter.Reset();
    m_writing = m_refusedWrite = m_dropped = false;
    m_writeFrames = m_dataFrames = 0;
    m_writesSincePlug = 0;
    m_readSinceWrite = false;
    m_baud = 9600;
    m_sessionPassword.clear();
    m_unplugged = false;
    // Counts plug-ins, so unplugMidWriteOf can pick which plugged-in radio loses its cable during
    // a write.
    ++m_radioNumber;
    log.push_back("plugged in: serial number " + m_config.info.serial);
}

void RadioSim::Receive(const uint8_t* bytes, size_t n, std::vector<uint8_t>& out)
{
    if (m_disconnected || m_unplugged)
        return;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t b = bytes[i];
        // Echo faults copy each input byte back before any reply; BadEcho counts only bytes other
        // than 0xFE and flips the low bit of every seventh, e.g. 0x45 becomes 0x44.
        if (m_config.fault == Fault::Echo) {
            out.push_back(b);
        } else if (m_config.fault == Fault::BadEcho) {
            // The probe comes back whole; now and then a byte of a frame does not.
            out.push_back(b != 0xFE && ++m_echoCount % 7 == 0 ? static_cast<uint8_t>(b ^ 0x01) : b);
        }
        if (m_splitter.Put(b) == CloneFrames::Splitter::Got::Frame)
            OnFrame(m_splitter.frame(), out);
        // A frame may end the connection partway through the buffer; the bytes after it are not
        // read.
        if (m_disconnected || m_unplugged)
            return;
    }
}

void RadioSim::OnFrame(const Bytes& frame, std::vector<uint8_t>& out)
{
    // FE EE EF cmd ...: only frames addressed to the radio count.
    if (frame.size() < 4 || frame[1] != CloneFrames::kRadio || frame[2] != CloneFrames::kProgram)
        return;
    // Silence and an earlier drop leave every later frame unanswered, and requestedModels is not
    // filled either.
    if (m_config.fault == Fault::Silence || m_dropped)
        return;
    // Identification, read and write requests name the model code the program asks for.
    if ((frame[3] == CloneFrames::kCmdInfo || frame[3] == CloneFrames::kCmdRead ||
         frame[3] == CloneFrames::kCmdWrite) &&
        frame.size() >= 6)
        requestedModels.push_back(frame[4] << 8 | frame[5]);
    switch (frame[3]) {
        case CloneFrames::kCmdMode:
            OnMode(frame, out);
            break;
        case CloneFrames::kCmdInfo:
            // With replugAfterWrites set, an identification request that follows that many
            // completed writes and a later read pulls the cable instead of answering.
            if (m_config.replugAfterWrites > 0 && m_writesSincePlug >= m_config.replugAfterWrites &&
                m_readSinceWrite) {
                Unplug();
                return;
            }
            AnswerInfo(out);
            break;
        case CloneFrames::kCmdRead:
            AnswerRead(out);
            break;
        case CloneFrames::kCmdWrite:
            // A write request starts a new session: frame counts restart and the refusal is
            // decided here once, with PasswordRefused also using up the session password.
            m_writing = true;
            m_writeFrames = 0;
            m_dataFrames = 0;
            m_refusedWrite = m_config.fault == Fault::Refuse || PasswordRefused();
            out.push_back(m_refusedWrite ? CloneFrames::kRefused : CloneFrames::kReady);
            log.push_back("write request");
            break;
        case CloneFrames::kCmdData:
            // Data and end frames are ignored outside an accepted write session.
            if (m_writing && !m_refusedWrite)
                OnWriteData(frame, out);
            break;
        case CloneFrames::kCmdEnd:
            if (m_writing && !m_refusedWrite)
                OnWriteEnd(frame, out);
            break;
        default:
            break;
    }
}

void RadioSim::OnMode(const Bytes& frame, std::vector<uint8_t>& out)
{
    // FE EE EF E8 mm mm ss ss kind ...
    if (frame.size() < 9)
        return;
    const uint8_t kind = frame[8];
    // Kinds other than 0x01, 0x99 and 0x55 are adjustment commands numbered by the kind byte.
    if (kind != 0x01 && kind != 0x99 && kind != 0x55) {
        // An adjustment command: the value as two hexadecimal characters.
        auto digit = [](uint8_t c) {
            // Only upper-case hex letters count, so a lower-case 'a' makes the command damaged.
            return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        };
        if (frame.size() < 11 || digit(frame[9]) < 0 || digit(frame[10]) < 0) {
            log.push_back("damaged adjustment command");
            return;
        }
        // The two digits form one value: '3' and 'F' give 3*16 + 15 = 63.
        OnAdjust(kind, digit(frame[9]) * 16 + digit(frame[10]), out);
        return;
    }
    if (kind == 0x01 && frame.size() >= 11) {
        // "27": go to 9600 after this frame; "09": go to 38400.
        if (frame[9] == '2' && frame[10] == '7')
            m_baud = 9600;
        else if (frame[9] == '0' && frame[10] == '9')
            m_baud = 38400;
    } else if (kind == 0x99 && frame.size() >= 11) {
        // Byte 9 holds the password length and its characters start at byte 11; a length past the
        // frame's end is cut there.
        const size_t len = frame[9];
        password.clear();
        for (size_t i = 0; i < len && 11 + i < frame.size(); ++i)
            password += static_cast<char>(frame[11 + i]);
        log.push_back("password " + password);
        // The password lasts until the next read or write request checks it, or until a plug-in
        // clears it.
        m_sessionPassword = password;
    } else if (kind == 0x55 && frame.size() >= 11) {
        // Byte 10 '1' sets mode 1; any other byte sets mode 0.
        lastMode = frame[10] == '1' ? 1 : 0;
    }
}

namespace {

// Scores 200 inside [lo, hi] and loses slope for each step outside, never below 0: with lo 100, hi
// 120 and slope 10, v 125 gives 150 and v 150 gives 0.
int Plateau(int v, int lo, int hi, int slope)
{
    const int away = v < lo ? lo - v : v > hi ? v - hi : 0;
    return std::max(0, 200 - slope * away);
}

}  // namespace

uint8_t RadioSim::Reading(int channel) const
{
    // The curve channel follows whichever of adjustments 6 and 7 was set last, interpolated
    // linearly: curveAt0 40, curveAt255 240 and value 128 give 40 + 200*128/255 = 140 with integer
    // division.
    if (channel == m_config.curveChannel) {
        const int v = adjust[lastCurveCommand];
        const int r = m_config.curveAt0 + (m_config.curveAt255 - m_config.curveAt0) * v / 255;
        return static_cast<uint8_t>(std::clamp(r, 0, 255));
    }
    if (channel == m_config.levelChannel) {
        const int p1 = Plateau(adjust[19], m_config.bpf1Lo, m_config.bpf1Hi, m_config.bpfSlope);
        const int p2 = Plateau(adjust[20], m_config.bpf2Lo, m_config.bpf2Hi, m_config.bpfSlope);
        // The level channel averages the plateau scores of adjustments 19 and 20.
        return static_cast<uint8_t>((p1 + p2) / 2);
    }
    // Other channels 0 to 19 read fixed constants; any other channel reads 0.
    return channel >= 0 && channel < 20 ? m_config.adConstant[channel] : 0;
}

void RadioSim::OnAdjust(int command, int value, std::vector<uint8_t>& out)
{
    // Every command is logged; all but the read command only store their value.
    adjustLog.emplace_back(command, value);
    char line[48];
    std::snprintf(line, sizeof line, "adjust %d %d", command, value);
    log.push_back(line);
    if (command != kAdjReadAd) {
        adjust[command] = static_cast<uint8_t>(value);
        adjustSet[command] = true;
        // Remembering 6 or 7 decides which of them drives the curve channel in Reading.
        if (command == 6 || command == 7)
            lastCurveCommand = command;
        return;
    }
    // A reading: the radio answers, unless it has fallen silent or the line misbehaves.
    if (m_config.silentAfterAnswers >= 0 && adAnswers >= m_config.silentAfterAnswers)
        return;
    // Drop and disconnect strike once dropAfter readings have been answered, setting the flag that
    // stops later frames.
    if ((m_config.fault == Fault::DropAfter || m_config.fault == Fault::Disconnect) &&
        adAnswers >= m_config.dropAfter) {
        m_disconnected = m_config.fault == Fault::Disconnect;
        m_dropped = m_config.fault == Fault::DropAfter;
        return;
    }
    // Counted before a Refuse answer, so refusals count toward the silence and drop limits.
    ++adAnswers;
    if (m_config.fault == Fault::Refuse) {
        out.push_back(CloneFrames::kRefused);
        return;
    }
    // Two hex digits of the reading: 140 gives "8C", LowerHex writes "8c", and BadChecksum turns
    // it into "8G".
    char digits[3];
    std::snprintf(digits, sizeof digits, m_config.fault == Fault::LowerHex ? "%02x" : "%02X",
                  Reading(value));
    if (m_config.fault == Fault::BadChecksum)
        digits[1] = 'G';
    // WrongCount answers with a different model code.
    const int model = m_config.fault == Fault::WrongCount ? 0x32A5 : m_config.modelCode;
    // The reply carries model, sub-code, command number and the two digits in the order of the
    // request's mode frame.
    Append(out,
           {0xFE, 0xFE, CloneFrames::kProgram, CloneFrames::kRadio, CloneFrames::kCmdMode,
            static_cast<uint8_t>(model >> 8), static_cast<uint8_t>(model),
            static_cast<uint8_t>(m_config.subCode >> 8), static_cast<uint8_t>(m_config.subCode),
            static_cast<uint8_t>(command), static_cast<uint8_t>(digits[0]),
            static_cast<uint8_t>(digits[1]), CloneFrames::kEnd});
}

void RadioSim::AnswerInfo(std::vector<uint8_t>& out)
{
    // Counted even when a fault then withholds the answer.
    ++infosAnswered;
    log.push_back("info");
    // With no frames to count, the drop and the pulled cable strike at the request.
    if (m_config.dropAfter <= 0 && m_config.fault == Fault::Disconnect) {
        m_disconnected = true;
        return;
    }
    if (m_config.dropAfter <= 0 && m_config.fault == Fault::DropAfter) {
        m_dropped = true;
        return;
    }
    // Refuse answers with the single refusal byte.
    if (m_config.fault == Fault::Refuse) {
        out.push_back(CloneFrames::kRefused);
        return;
    }
    Bytes frame = {0xFE, 0xFE, CloneFrames::kProgram, CloneFrames::kRadio,
                   CloneFrames::kCmdInfoReply};
    // BadChecksum here puts a different model code in the reply.
    const int model = m_config.fault == Fault::BadChecksum ? 0x32A5 : m_config.modelCode;
    frame.push_back(static_cast<uint8_t>(model >> 8));
    frame.push_back(static_cast<uint8_t>(model));
    frame.push_back(static_cast<uint8_t>(m_config.subCode >> 8));
    frame.push_back(static_cast<uint8_t>(m_config.subCode));
    // The frame holds model and sub-code, then the info block, then the end byte.
    Append(frame, InfoBytes());
    frame.push_back(CloneFrames::kEnd);
    Append(out, frame);
}

// Refuses only when a clone password is configured and the session's last password differs; the
// session password is cleared either way, so each password opens at most one request.
bool RadioSim::PasswordRefused()
{
    const bool refused =
        !m_config.clonePassword.empty() && m_sessionPassword != m_config.clonePassword;
    m_sessionPassword.clear();
    if (refused)
        log.push_back("wrong clone password");
    return refused;
}

void RadioSim::AnswerRead(std::vector<uint8_t>& out)
{
    log.push_back("read");
    // A read ends any write session and restarts the frame count that Struck checks.
    m_writing = false;
    m_dataFrames = 0;
    // A radio locked for writing only (mask 10 beside 08) is read without its password.
    bool refused = m_config.fault == Fault::Refuse;
    // With bit 0x10 of info byte 15 set, the read goes ahead and the session password is discarded
    // unused.
    if (!refused && (m_config.infoByte15 & 0x10) != 0)
        m_sessionPassword.clear();
    else if (!refused)
        refused = PasswordRefused();
    if (refused) {
        out.push_back(CloneFrames::kRefused);
        return;
    }
    // Reads through readEnd inclusive, capped at the last address, in 16-byte frames: readEnd
    // 0x0027 gives frames at 0x00, 0x10 and 0x20, the last holding 8 bytes.
    const int end = std::min(m_config.readEnd, kEepromSize - 1);
    int frames = 0;
    for (int a = 0; a <= end; a += 16) {
        // ShortRead stops after dropAfter frames but still sends the end frame, counting only the
        // frames sent.
        if (m_config.fault == Fault::ShortRead && frames >= m_config.dropAfter)
            break;
        // Drop and disconnect stop mid-read with no end frame.
        if (Struck()) {
            if (m_config.fault == Fault::Disconnect)
                m_disconnected = true;
            m_dropped = m_config.fault == Fault::DropAfter;
            return;
        }
        const int n = std::min(16, end - a + 1);
        Bytes frame =
            CloneFrames::DataFrame(static_cast<uint32_t>(a), m_eeprom.data() + a, n, true);
        // Upper-case hex letters become lower case; the first five bytes and the last byte are
        // left alone.
        if (m_config.fault == Fault::LowerHex) {
            for (size_t i = 5; i + 1 < frame.size(); ++i)
                frame[i] = static_cast<uint8_t>(frame[i] >= 'A' && frame[i] <= 'F' ? frame[i] + 32
                                                                                   : frame[i]);
        }
        // Damages the fourth frame: its next-to-last byte becomes '1' if it was '0', else '0'.
        if (m_config.fault == Fault::BadChecksum && frames == 3)
            frame[frame.size() - 2] = frame[frame.size() - 2] == '0' ? '1' : '0';
        Append(out, frame);
        ++frames;
        ++m_dataFrames;
    }
    // WrongCount announces one frame more than was sent.
    Append(out, CloneFrames::EndFrame(true, frames + (m_config.fault == Fault::WrongCount ? 1 : 0),
                                      true));
    ++readsCompleted;
    // Marks a read after the last write, which the replug check in OnFrame needs.
    m_readSinceWrite = true;
}

void RadioSim::OnWriteData(const Bytes& frame, std::vector<uint8_t>& out)
{
    // The chosen radio, by plug count, loses its cable once dropAfter data frames have arrived.
    if (m_config.unplugMidWriteOf == m_radioNumber && m_dataFrames >= m_config.dropAfter) {
        Unplug();
        return;
    }
    if (Struck()) {
        if (m_config.fault == Fault::Disconnect)
            m_disconnected = true;
        m_dropped = m_config.fault == Fault::DropAfter;
        return;
    }
    CloneFrames::Data data;
    // A frame that fails to decode or reaches past the memory's end is refused, and every later
    // frame of the session is ignored.
    if (CloneFrames::DecodeData(frame.data() + 4, static_cast<int>(frame.size()) - 4, data) != 0 ||
        static_cast<int>(data.address) + data.count > kEepromSize) {
        out.push_back(CloneFrames::kRefused);
        m_refusedWrite = true;
        log.push_back("damaged data frame");
        return;
    }
    std::copy(data.bytes.begin(), data.bytes.end(), m_eeprom.begin() + data.address);
    // FlipStored flips the low bit at flipAddress when this frame covers it, so a later read
    // returns the changed byte.
    const int flip = m_config.flipAddress;
    if (m_config.fault == Fault::FlipStored && static_cast<int>(data.address) <= flip &&
        flip < static_cast<int>(data.address) + data.count)
        m_eeprom[flip] ^= 0x01;
    // m_writeFrames is matched against the end frame's count and m_dataFrames drives Struck; with
    // 16-byte frames from address 0, the frame at 0x70 ends at 0x80, so the ready byte follows
    // every eighth frame.
    ++m_writeFrames;
    ++m_dataFrames;
    // A page is acknowledged once the radio holds all of it.
    if ((data.address + static_cast<uint32_t>(data.count)) % 128 == 0)
        out.push_back(CloneFrames::kReady);
}

void RadioSim::OnWriteEnd(const Bytes& frame, std::vector<uint8_t>& out)
{
    m_writing = false;
    // FE EE EF E5 "Tavo Inc." count: the same form the program checks on a read.
    Bytes asRadio = frame;
    // OnFrame already ensured at least four bytes; swapping bytes 1 and 2 makes the frame look as
    // if the radio had sent it.
    std::swap(asRadio[1], asRadio[2]);
    // WrongCount expects one frame more than arrived, so the end frame fails the check.
    const int expected = m_writeFrames + (m_config.fault == Fault::WrongCount ? 1 : 0);
    const bool good = CloneFrames::CheckEnd(asRadio, true, expected) == 0;
    // BadChecksum still completes the write but reports failure in the acknowledgement byte.
    const bool damaged = m_config.fault == Fault::BadChecksum;
    Bytes ack = {0xFE,
                 0xFE,
                 CloneFrames::kProgram,
                 CloneFrames::kRadio,
                 CloneFrames::kCmdEndAck,
                 static_cast<uint8_t>(good && !damaged ? 0x00 : 0x01),
                 CloneFrames::kEnd};
    Append(out, ack);
    // Only a good end counts as a completed write and clears the read-since-write mark.
    if (good) {
        ++writesCompleted;
        ++m_writesSincePlug;
        m_readSinceWrite = false;
    }
    log.push_back(good ? "write complete" : "write end refused");
}
