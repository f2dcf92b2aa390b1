/*
 * Turns the working image's channels into a CSV table with a fixed set of column captions, and
 * reads such a table back into the radio's channel cells. Export walks every channel slot, skips
 * those not in use, and derives Duplex, Offset and the tone columns from each channel's receive
 * and transmit frequencies and tones. Import finds columns by caption, assigns each row to a
 * channel, and types frequencies, tones, mode, skip and power into a scratch copy that replaces
 * the working image only if at least one row was written. Export fills the counters and notes that
 * ExportedTo reads; Import fills those that Describe reads, so each report belongs after its own
 * call.
 */
#include "exchange/indCommonCsv.h"

#include <cstdlib>
#include <map>
#include <set>

#include "cells/ChoiceCodec.h"
#include "cells/CodecProtocol.h"
#include "cells/cmcCellIds.h"
#include "cells/cmcCellObj.h"
#include "common/cmcEeprom.h"
#include "exchange/indCellTypist.h"
#include "exchange/indChannelCsv.h"
#include "exchange/indHeadlessHost.h"
#include "model/datCh.h"
#include "model/datChBanks.h"
#include "model/datChKinds.h"
#include "model/indModelType.h"
#include "model/indUndoSource.h"
#include "overlay/cmcGTex.h"
#include "platform/DecimalMark.h"
#include "platform/TextUtil.h"
#include "rules/FrequencyCodec.h"
#include "rules/ToneCodec.h"
#include "rules/indRulesHost.h"

namespace {

// Each value is the field's position in kColumns and in an exported row; on import the file's own
// column position is looked up by caption instead.
enum Col {
    kLocation,
    kName,
    kFrequency,
    kDuplex,
    kOffset,
    kTone,
    kRTone,
    kCTone,
    kDtcsCode,
    kDtcsPolarity,
    kRxDtcsCode,
    kCrossMode,
    kMode,
    kTStep,
    kSkip,
    kPower,
    kComment,
    kUrCall,
    kRpt1Call,
    kRpt2Call,
    kDvCode
};

// The lines of "GI_Mess_CommonCsv".
enum Msg {
    // Each value is passed unchanged to Line as the overlay line number, so reordering these
    // changes which message appears.
    kTaken,
    kNotHeldHead,
    kNoNames,
    kNoSteps,
    kNoComments,
    kNoFreeChannel,
    kNoFrequency,
    kNotHeld,
    kExported,
    kNoHeader,
    kTakenOne,
    kExportedOne,
    kMovedLacking,
    kMovedTaken,
    kNoLocation,
    kOutOfBand,
    kTonesNotHeld,
    kNoDigitalVoice,
    kNotWrittenHead,
    kUserTone
};

// Fillers of the tone columns that the row's tone mode does not use, as the open tools
// write them.
constexpr const char* kDefaultTone = "88.5";
constexpr const char* kDefaultCode = "023";
// Also written into CrossMode for every row whose tone mode is not Cross.
constexpr const char* kDefaultCross = "Tone->Tone";
// Larger differences between transmit and receive are written as a split.
constexpr uint32_t kMaxOffsetHz = 70000000;
// The channel's scan cell chooses between "On" (0: scanned) and "Off" (1: passed over), so
// the scan flag set is a channel that scan passes over.
constexpr int32_t kScanOn = 0;
// Export writes "S" in Skip only for this value, and import chooses it only for "S", so other scan
// values export as a blank Skip.
constexpr int32_t kScanOff = 1;

// Only ASCII a to z change, so other bytes of a caption or value are compared exactly as they
// stand.
std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Integer arithmetic with six fixed decimals and a literal point, whatever the locale: 146520000
// gives "146.520000", 600000 gives "0.600000".
std::string Mhz(uint32_t hz)
{
    return txt::Format("%u.%06u", hz / 1000000u, hz % 1000000u);
}

// MHz as written ("146.52", "0.6"), in hertz; false when it is no number.
bool ReadMhz(const std::string& text, uint32_t* hz)
{
    // Only digits and at most one point pass, so a sign, an exponent or a decimal comma is refused
    // here; callers convert the comma first.
    const std::string t = txt::Trim(text);
    if (t.empty() || t.find_first_not_of("0123456789.") != std::string::npos ||
        t.find('.') != t.rfind('.') || t == ".")
        return false;
    const double v = std::strtod(t.c_str(), nullptr);
    // The 800 MHz cap also keeps the product below the uint32_t limit; "146.52" becomes
    // 146520000.0 plus 0.5, truncated to 146520000.
    if (v < 0 || v > 800)
        return false;
    *hz = static_cast<uint32_t>(v * 1000000.0 + 0.5);
    return true;
}

// Watts as tables write them ("5.0W", "50W", "0.5 W", "5"), in milliwatts; false when the
// text is no number of watts.
bool ReadWatts(const std::string& text, uint32_t* mw)
{
    // A trailing W and the blanks before it are dropped, so "0.5 W" becomes "0.5" and then 500 mW.
    std::string t = Upper(txt::Trim(text));
    if (!t.empty() && t.back() == 'W')
        t = txt::DecimalCommaAsPoint(txt::Trim(t.substr(0, t.size() - 1)));
    if (t.empty() || t.find_first_not_of("0123456789.") != std::string::npos ||
        t.find('.') != t.rfind('.') || t == ".")
        return false;
    const double v = std::strtod(t.c_str(), nullptr);
    // The cap keeps the milliwatt value below the uint32_t limit (100000 W is 100000000 mW).
    if (v > 100000)
        return false;
    *mw = static_cast<uint32_t>(v * 1000.0 + 0.5);
    return true;
}

// A DTCS code of one to three octal digits ("023", or "23" as a spreadsheet keeps it); -1
// when it is none.
int ReadCode(const std::string& text)
{
    const std::string t = txt::Trim(text);
    // Read as octal: "23" and "023" both give 19, "8" or "0238" give -1, and the largest is "777",
    // 511.
    if (t.empty() || t.size() > 3 || t.find_first_not_of("01234567") != std::string::npos)
        return -1;
    return static_cast<int>(std::strtol(t.c_str(), nullptr, 8));
}

std::string CodeText(int code)
{
    // Writes the low nine bits as three octal digits, so 19 gives "023"; for 0 to 511 it is the
    // inverse of ReadCode.
    return txt::Format("%d%d%d", (code >> 6) & 7, (code >> 3) & 7, code & 7);
}

// The cells of a channel for the model type: model type 1 has identifiers of its own.
int32_t IdFor(int modelType, int32_t plain, int32_t pmr)
{
    // Model type 1 uses the Pmr identifiers; every other model type, negative ones included, uses
    // the plain ones.
    return modelType == 1 ? pmr : plain;
}

// A channel's cells, typed as the sheet types them.
class ChannelCells {
public:
    // Bank and index are fixed for the object's life, so every cell typed through it belongs to
    // the same channel.
    ChannelCells(indCellTypist& typist, int32_t bank, int32_t index)
        : m_typist(typist), m_bank(bank), m_index(index)
    {
    }
    // Types a text into the cell; true when it then shows it (or "<-" for the value of
    // the receive cell `same`).
    bool Type(int32_t id, const std::string& text, int32_t same = 0)
    {
        // With same 0 no receive cell is passed; otherwise the transmit cell may show "<-" and
        // still count as taken.
        const cmcCellObj receive = Cell(same);
        return m_typist.Type(Cell(id), m_bank, text, same != 0 ? &receive : nullptr);
    }
    // Makes a choice of a cell's list, as a click in the list does.
    void Choose(int32_t id, int32_t value) { m_typist.Choose(Cell(id), m_bank, value); }

private:
    // Every cell is a memory-channel cell of this object's index; only the identifier varies.
    cmcCellObj Cell(int32_t id) const
    {
        cmcCellObj cell;
        cell.category = CT_Mch;
        cell.id = id;
        cell.index = m_index;
        return cell;
    }
    indCellTypist& m_typist;
    int32_t m_bank;
    int32_t m_index;
};

// One side of a channel's tones as the table gives it: the tone (CTCSS, by its place in the
// tone list) or code it asks for, and the text the tone cell takes for it.
struct WantedTone {
    // After typing, the channel's stored tone is compared with this value to see whether the radio
    // holds what the row asked for.
    datTone tone;
    std::string typed;  // "" for no tone
};

}  // namespace

// Written in this order as the header; import matches them ignoring case and surrounding blanks,
// so "rtonefreq" finds rToneFreq.
const char* const indCommonCsv::kColumns[kColumnCount] = {
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};

indCommonCsv::indCommonCsv(indRulesHost& host, cmcGTex& texts) : m_host(host), m_texts(texts) {}

std::string indCommonCsv::Line(int n)
{
    return m_texts.GetLine("GI_Mess_CommonCsv", n);
}

// Only the first line is split, with the separator guessed from the whole text; both captions must
// appear in it, in any position and any case.
bool indCommonCsv::Recognise(const std::string& file)
{
    const std::string text = indChannelCsv::WithoutBom(file);
    // The header ends at the first CR or LF; a text with neither is taken whole as its header.
    const std::string head = text.substr(0, text.find_first_of("\r\n"));
    std::vector<std::vector<std::string>> rows;
    if (!indChannelCsv::Split(head, indChannelCsv::SeparatorOf(text), rows, nullptr) ||
        rows.empty())
        return false;
    bool location = false;
    bool frequency = false;
    for (const std::string& f : rows[0]) {
        location = location || Upper(txt::Trim(f)) == "LOCATION";
        frequency = frequency || Upper(txt::Trim(f)) == "FREQUENCY";
    }
    return location && frequency;
}

// Always comma-separated, with frequencies written with a decimal point; fields are quoted through
// Field when needed.
std::string indCommonCsv::Export()
{
    // Cleared here so ExportedTo reports this export only, not an earlier one.
    m_exported = 0;
    m_notWritten.clear();
    std::string csv;
    for (int i = 0; i < kColumnCount; ++i)
        csv += std::string(i ? "," : "") + kColumns[i];
    csv += "\r\n";
    const int type = m_host.ModelType();
    // Model types 0 to 3 select their own channel kind; any other value falls back to the first.
    // Import must compute the same kind.
    const int32_t kind =
        static_cast<int32_t>(datKind::LmrChannel) + (type >= 0 && type < 4 ? type : 0);
    const indPowerLevels power = indPowerLevelsOf(type);
    const std::vector<std::string> ctcss = ToneCodec::Items(&m_texts, ToneCodec::kCtcssItems);
    const cmcEeprom& image = m_host.WorkImage();
    const int32_t total = std::min(datTotalChannels(image), kDatChannelSlots);
    for (int32_t index = 0; index < total; ++index) {
        // Locations count from 1: slot 0 is written as Location 1.
        const int location = index + 1;
        datCh ch(m_host.WorkImage());
        ch.Load(kind, index);
        if (!ch.InUse())
            continue;
        std::vector<std::string> f(kColumnCount);
        f[kLocation] = std::to_string(location);
        f[kFrequency] = Mhz(ch.freqR);
        // Stays "0.000000" for simplex and for transmit-inhibited channels.
        f[kOffset] = Mhz(0);
        // A transmit-inhibited channel is "off" whatever its transmit frequency, and that
        // frequency is not written.
        if (ch.txInhibit) {
            f[kDuplex] = "off";
        } else if (ch.freqT != ch.freqR) {
            // Receive 146.52 and transmit 147.12 MHz give a difference of 600000 Hz, so "+" and
            // "0.600000"; 446 against 145 MHz differs by 301 MHz, above the limit, so "split" with
            // Offset holding the transmit frequency itself.
            const uint32_t diff = ch.freqT > ch.freqR ? ch.freqT - ch.freqR : ch.freqR - ch.freqT;
            if (diff <= kMaxOffsetHz) {
                f[kDuplex] = ch.freqT > ch.freqR ? "+" : "-";
                f[kOffset] = Mhz(diff);
            } else {
                f[kDuplex] = "split";
                f[kOffset] = Mhz(ch.freqT);
            }
        }

        // Each side as "Tone" (a CTCSS tone), "DTCS" or nothing; a tone the layout has no
        // number for (a user tone) is listed and left out.
        enum Side { kNone, kCtcss, kDtcs };
        // A side counts as CTCSS only when its index is inside the list, below kNoTone, and the
        // list text starts with a digit; any other enabled non-DTCS tone adds a note to
        // m_notWritten and is written as no tone.
        const auto sideOf = [&](const datTone& t) {
            if (!(t.flags & datTone::kOn))
                return kNone;
            if (t.flags & datTone::kDtcs)
                return kDtcs;
            if (t.ctcss < ctcss.size() && t.ctcss < ToneCodec::kNoTone && !ctcss[t.ctcss].empty() &&
                ctcss[t.ctcss][0] >= '0' && ctcss[t.ctcss][0] <= '9')
                return kCtcss;
            m_notWritten.push_back(txt::Format(
                Line(kUserTone).c_str(), location,
                t.ctcss < ctcss.size() ? ctcss[t.ctcss].c_str() : std::to_string(t.ctcss).c_str()));
            return kNone;
        };
        // Index 0 is receive and 1 transmit; Import's tone check reads the same positions.
        const datTone& rx = ch.tone[0];
        const datTone& tx = ch.tone[1];
        const Side r = sideOf(rx);
        const Side t = sideOf(tx);
        // "R" only for a DTCS side with the inverted flag set; everything else reads "N".
        const auto polarity = [](const datTone& x) {
            return (x.flags & datTone::kDtcs) && (x.flags & datTone::kInverted) ? "R" : "N";
        };
        f[kRTone] = f[kCTone] = kDefaultTone;
        f[kDtcsCode] = f[kRxDtcsCode] = kDefaultCode;
        // The first letter is transmit, the second receive: an inverted DTCS transmit with no
        // receive tone gives "RN".
        f[kDtcsPolarity] =
            std::string(t == kDtcs ? polarity(tx) : "N") + (r == kDtcs ? polarity(rx) : "N");
        f[kCrossMode] = kDefaultCross;
        // TSQL needs the same CTCSS index both ways and DTCS the same code both ways, polarity
        // aside; any other pairing, a receive-only tone included, is written as Cross.
        if (t == kNone && r == kNone) {
            // no tone
        } else if (t == kCtcss && r == kNone) {
            f[kTone] = "Tone";
            f[kRTone] = ctcss[tx.ctcss];
        } else if (t == kCtcss && r == kCtcss && tx.ctcss == rx.ctcss) {
            f[kTone] = "TSQL";
            f[kRTone] = f[kCTone] = ctcss[tx.ctcss];
        } else if (t == kDtcs && r == kDtcs && tx.dtcs == rx.dtcs) {
            f[kTone] = "DTCS";
            f[kDtcsCode] = f[kRxDtcsCode] = CodeText(tx.dtcs);
        } else {
            f[kTone] = "Cross";
            std::string sent, received;
            if (t == kCtcss) {
                sent = "Tone";
                f[kRTone] = ctcss[tx.ctcss];
            } else if (t == kDtcs) {
                sent = "DTCS";
                f[kDtcsCode] = CodeText(tx.dtcs);
            }
            if (r == kCtcss) {
                received = "Tone";
                f[kCTone] = ctcss[rx.ctcss];
            } else if (r == kDtcs) {
                received = "DTCS";
                f[kRxDtcsCode] = CodeText(rx.dtcs);
            }
            // One-sided pairs read "DTCS->" or "->Tone"; the unused side is blank.
            f[kCrossMode] = sent + "->" + received;
        }
        f[kMode] = ch.narrow ? "NFM" : "FM";
        // Blank for every scan value other than kScanOff.
        f[kSkip] = ch.scan == kScanOff ? "S" : "";
        // The text comes from the model type's power level table, one entry per stored level.
        f[kPower] = power.Watts(ch.rfPower);
        for (int i = 0; i < kColumnCount; ++i)
            csv += (i ? "," : "") + indChannelCsv::Field(f[i], ',');
        csv += "\r\n";
        ++m_exported;
    }
    return csv;
}

// The notes list every value or row not taken and every column the radio keeps nowhere; m_leftOut
// counts only refusals.
std::vector<std::string> indCommonCsv::Import(const std::string& file)
{
    m_changed = 0;
    m_leftOut = 0;
    std::vector<std::string> notes;
    const std::string text = indChannelCsv::WithoutBom(file);
    const char sep = indChannelCsv::SeparatorOf(text);
    std::vector<std::vector<std::string>> rows;
    int bad = 0;
    // A table that cannot be split, has no rows, or lacks the two required captions gives one
    // kNoHeader note and changes nothing.
    if (!indChannelCsv::Split(text, sep, rows, &bad) || rows.empty() || !Recognise(text)) {
        notes.push_back(Line(kNoHeader));
        return notes;
    }
    // Keyed by the uppercased, trimmed caption; when two columns share a caption the later one
    // wins.
    std::map<std::string, size_t> at;
    for (size_t i = 0; i < rows[0].size(); ++i)
        at[Upper(txt::Trim(rows[0][i]))] = i;
    const auto has = [&](Col c) { return at.count(Upper(kColumns[c])) != 0; };
    if (!has(kLocation) || !has(kFrequency)) {
        notes.push_back(Line(kNoHeader));
        return notes;
    }
    const int type = m_host.ModelType();
    const int32_t kind =
        static_cast<int32_t>(datKind::LmrChannel) + (type >= 0 && type < 4 ? type : 0);
    const int32_t freqR = IdFor(type, CL_Mch_FreqR, CL_Mch_FreqR_Pmr);
    const int32_t freqT = IdFor(type, CL_Mch_FreqT, CL_Mch_FreqT_Pmr);
    const int32_t toneR = IdFor(type, CL_Mch_CTone_R, CL_Mch_CTone_R_Pmr);
    const int32_t toneT = IdFor(type, CL_Mch_CTone_T, CL_Mch_CTone_T_Pmr);
    const int32_t power = IdFor(type, CL_Mch_RfPo, CL_Mch_RfPo_Pmr);
    const int32_t scan = IdFor(type, CL_Mch_Scan_OnOff, CL_Mch_Scan_OnOff_Pmr);
    const indBands bands = indBandsOf(type);
    const indPowerLevels levels = indPowerLevelsOf(type);
    const std::vector<std::string> ctcss = ToneCodec::Items(&m_texts, ToneCodec::kCtcssItems);
    // Text of the no-tone choice, shown in place of an empty side in the kTonesNotHeld note; the
    // list it comes from depends on the model type.
    const std::string noTone = ChoiceCodec::NameOf(
        &m_host,
        type == ToneCodec::kDigitalPmrModel ? ToneCodec::kToneListExUser : ToneCodec::kToneList,
        Flex0, ToneCodec::kNoTone);
    // Typed into a copy of the working image, which replaces it at the end as one step of
    // the edit history.
    indHeadlessHost scratch(m_host);
    // The typist writes into scratch, and image refers to scratch's image, so every read and write
    // below touches the copy only.
    indCellTypist typist(scratch);
    cmcEeprom& image = scratch.WorkImage();
    const int32_t total = std::min(datTotalChannels(image), kDatChannelSlots);

    // Where each row goes. Locations count from 0 when the table's do; a row whose location
    // the radio lacks, or an earlier row took, goes to the next free channel in order: one
    // not in use and named by no row of the table.
    struct Row {
        size_t r = 0;
        int location = -1;  // -1: no location number
        // Stays -1 for moved rows; they get a free channel when they are written.
        int32_t index = -1;
        bool moved = false;
        bool lacking = false;  // moved because the radio has no channel at its location
    };
    std::vector<Row> order;
    bool fromZero = false;
    // Row 0 is the header; a line whose single field is blank is skipped without a note.
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& fields = rows[r];
        if (fields.size() == 1 && txt::Trim(fields[0]).empty())
            continue;
        Row row;
        row.r = r;
        const auto it = at.find("LOCATION");
        const std::string t = it->second < fields.size() ? txt::Trim(fields[it->second]) : "";
        // Only plain digits shorter than nine characters become a location, so atoi cannot
        // overflow; "-1", "1.0" or "A" stay -1 and the row is later noted and left out.
        if (!t.empty() && t.size() < 9 && t.find_first_not_of("0123456789") == std::string::npos)
            row.location = std::atoi(t.c_str());
        // A single row at location 0 makes the whole table count from 0: locations 0, 1, 2 go to
        // slots 0, 1, 2, while 1, 2, 3 alone also go to 0, 1, 2.
        fromZero = fromZero || row.location == 0;
        order.push_back(row);
    }
    std::set<int32_t> named;
    // The first row naming a slot keeps it; a later row naming the same slot is moved with lacking
    // false, and a location beyond the radio's slots is moved with lacking true.
    for (Row& row : order) {
        if (row.location < 0)
            continue;
        const int32_t index = fromZero ? row.location : row.location - 1;
        row.lacking = index < 0 || index >= total;
        if (!row.lacking && named.insert(index).second)
            row.index = index;
        else
            row.moved = true;
    }
    // Ascending slots not in use in the copy and named by no row; moved rows take them in table
    // order.
    std::vector<int32_t> free;
    for (int32_t i = 0; i < total; ++i) {
        datCh ch(image);
        ch.Load(kind, i);
        if (!ch.InUse() && named.count(i) == 0)
            free.push_back(i);
    }
    // Advanced only when a moved row is fully written, so a moved row refused at its frequency
    // leaves its free slot to the next moved row.
    size_t nextFree = 0;

    for (const Row& row : order) {
        const std::vector<std::string>& fields = rows[row.r];
        // Trimmed text, or empty when the row has no such column or is shorter than the header.
        const auto raw = [&](Col c) {
            const auto it = at.find(Upper(kColumns[c]));
            return it == at.end() || it->second >= fields.size() ? std::string()
                                                                 : txt::Trim(fields[it->second]);
        };
        // Numbers go through get so a decimal comma reads as a point; raw keeps names and comments
        // as written.
        const auto get = [&](Col c) { return txt::DecimalCommaAsPoint(raw(c)); };
        const int location = row.location;
        if (location < 0) {
            // r counts the header as 0, so r + 1 is the row as spreadsheets number it.
            notes.push_back(txt::Format(Line(kNoLocation).c_str(), static_cast<int>(row.r) + 1,
                                        raw(kLocation).c_str()));
            ++m_leftOut;
            continue;
        }
        int32_t index = row.index;
        if (row.moved) {
            // The note gives the row's location and the radio's slot count; the row is left out.
            if (nextFree >= free.size()) {
                notes.push_back(txt::Format(Line(kNoFreeChannel).c_str(), location, total));
                ++m_leftOut;
                continue;
            }
            index = free[nextFree];
        }
        const int32_t bank = datBankOfChannel(image, index);
        ChannelCells cells(typist, bank, index);
        // Each refusal adds a note naming location, column caption and value, and counts one
        // left-out value.
        const auto refuse = [&](Col c, const std::string& value, int line) {
            notes.push_back(txt::Format(Line(line).c_str(), location, kColumns[c], value.c_str()));
            ++m_leftOut;
        };
        const auto outOfBand = [&](Col c, uint32_t hz) {
            notes.push_back(txt::Format(Line(kOutOfBand).c_str(), location, kColumns[c],
                                        Mhz(hz).c_str(),
                                        FrequencyCodec::BandText(&m_texts, type).c_str()));
            ++m_leftOut;
        };

        // The frequencies first: a row whose channel cannot be brought into use is left out.
        cmcEeprom before;
        // Snapshot so a transmit frequency that fails undoes the receive frequency already typed.
        before.Assign(image);
        uint32_t rx = 0;
        const std::string freqText = get(kFrequency);
        if (!ReadMhz(freqText, &rx)) {
            refuse(kFrequency, freqText, kNoFrequency);
            continue;
        }
        if (!bands.Holds(rx)) {
            outOfBand(kFrequency, rx);
            continue;
        }
        // Typed as six-decimal MHz text; false when the cell then shows something else, for
        // instance a value on a channel step it rounds to.
        if (!cells.Type(freqR, Mhz(rx))) {
            image.Assign(before);
            refuse(kFrequency, freqText, kNoFrequency);
            continue;
        }
        const std::string duplex = Upper(get(kDuplex));
        uint32_t offset = 0;
        const std::string offsetText = get(kOffset);
        // An empty offset counts as zero; an unreadable one fails every duplex except blank and
        // "OFF".
        const bool offsetOk = offsetText.empty() || ReadMhz(offsetText, &offset);
        uint32_t tx = rx;
        bool txOk = true;
        // Receive 146.52 MHz with "+" and "0.6" gives 147.12 MHz; "-" needs the offset no larger
        // than receive; "split" takes the offset as the transmit frequency and needs it above
        // zero; blank or "OFF" keeps transmit equal to receive.
        if (duplex == "+" && offsetOk)
            tx = rx + offset;
        else if (duplex == "-" && offsetOk && offset <= rx)
            tx = rx - offset;
        else if (duplex == "SPLIT" && offsetOk && offset > 0)
            tx = offset;
        else if (!(duplex.empty() || duplex == "OFF"))
            txOk = false;
        // Decides which column a failure is blamed on: an unknown duplex word names Duplex, a
        // known one names Offset.
        const bool duplexKnown =
            duplex.empty() || duplex == "+" || duplex == "-" || duplex == "SPLIT";
        // For a split the out-of-band frequency came from the Offset column, so that column is
        // named.
        if (txOk && !bands.Holds(tx)) {
            image.Assign(before);
            outOfBand(duplex == "SPLIT" ? kOffset : kDuplex, tx);
            continue;
        }
        // Typed with the receive cell as reference, so a transmit equal to receive shown as "<-"
        // still counts as taken.
        if (!txOk || !cells.Type(freqT, Mhz(tx), freqR)) {
            image.Assign(before);
            refuse(duplexKnown ? kOffset : kDuplex, duplexKnown ? offsetText : get(kDuplex),
                   kNoFrequency);
            continue;
        }
        datCh ch(image);
        ch.Load(kind, index);
        // Written straight into the channel record, not typed; any duplex but "OFF" clears it.
        ch.txInhibit = duplex == "OFF" ? 1 : 0;
        ch.Save();

        // Tones: the mode says which columns count; each side is typed into its tone cell
        // as the sheet takes it ("88.5", "023N"), and the channel is then asked what it
        // holds. A setting it cannot hold leaves the channel's tones as they were.
        const std::string mode = Upper(get(kTone));
        // Any refusal below clears this, and then neither tone cell is touched.
        bool tonesOk = true;
        // The first CTCSS entry starting with a digit that Taken matches wins, so "88.50" finds
        // "88.5".
        const auto toneFrom = [&](Col c, WantedTone& want) {
            const std::string t = get(c);
            for (size_t i = 0; i < ctcss.size() && i < static_cast<size_t>(ToneCodec::kNoTone); ++i)
                if (!ctcss[i].empty() && ctcss[i][0] >= '0' && ctcss[i][0] <= '9' &&
                    indChannelCsv::Taken(t, ctcss[i])) {
                    want.tone = datTone{datTone::kOn, 0, static_cast<uint16_t>(i), 0};
                    want.typed = ctcss[i];
                    return;
                }
            refuse(c, t, kNotHeld);
            tonesOk = false;
        };
        // An empty column reads as "NN"; each letter must be N or R, the first for transmit.
        const std::string polarity = Upper(get(kDtcsPolarity).empty() ? "NN" : get(kDtcsPolarity));
        const bool polarityOk = polarity.size() == 2 &&
                                (polarity[0] == 'N' || polarity[0] == 'R') &&
                                (polarity[1] == 'N' || polarity[1] == 'R');
        // side 0 is transmit (the polarity's first letter), 1 receive.
        const auto codeFrom = [&](Col c, int side, WantedTone& want) {
            const int code = ReadCode(get(c));
            if (code < 0) {
                refuse(c, get(c), kNotHeld);
                tonesOk = false;
                return;
            }
            if (!polarityOk) {
                refuse(kDtcsPolarity, get(kDtcsPolarity), kNotHeld);
                tonesOk = false;
                return;
            }
            // A reversed code is typed with "I", the suffix the tone cell shows, although the
            // table writes "R".
            const bool reversed = polarity[side] == 'R';
            want.tone = datTone{static_cast<uint8_t>(datTone::kOn | datTone::kDtcs |
                                                     (reversed ? datTone::kInverted : 0)),
                                0, 0, static_cast<uint16_t>(code)};
            want.typed = CodeText(code) + (reversed ? "I" : "N");
        };
        WantedTone sent, received;
        // An empty mode leaves both sides empty, so both cells are set to no tone when the Tone
        // column is present.
        if (mode.empty()) {
        } else if (mode == "TONE") {
            toneFrom(kRTone, sent);
        } else if (mode == "TSQL") {
            toneFrom(kCTone, sent);
            // Both ways carry the cToneFreq tone; rToneFreq is not read in this mode.
            received = sent;
        } else if (mode == "DTCS") {
            // One code for both ways; the polarity letters may still differ.
            codeFrom(kDtcsCode, 0, sent);
            if (tonesOk)
                codeFrom(kDtcsCode, 1, received);
        } else if (mode == "CROSS") {
            // "Tone->DTCS" takes the transmit tone from rToneFreq and the receive code from
            // RxDtcsCode; a value without an arrow reads as "?" and is refused.
            const std::string cross = Upper(get(kCrossMode));
            const size_t arrow = cross.find("->");
            const std::string s =
                arrow == std::string::npos ? "?" : txt::Trim(cross.substr(0, arrow));
            const std::string r =
                arrow == std::string::npos ? "?" : txt::Trim(cross.substr(arrow + 2));
            const auto known = [](const std::string& x) {
                return x.empty() || x == "TONE" || x == "DTCS";
            };
            if (!known(s) || !known(r) || (s.empty() && r.empty())) {
                refuse(kCrossMode, get(kCrossMode), kNotHeld);
                tonesOk = false;
            } else {
                if (s == "TONE")
                    toneFrom(kRTone, sent);
                else if (s == "DTCS")
                    codeFrom(kDtcsCode, 0, sent);
                // Tables written before RxDtcsCode had one code for both ways.
                const Col rxCode = has(kRxDtcsCode) ? kRxDtcsCode : kDtcsCode;
                if (tonesOk && r == "TONE")
                    toneFrom(kCTone, received);
                else if (tonesOk && r == "DTCS")
                    codeFrom(rxCode, 1, received);
            }
        } else {
            refuse(kTone, get(kTone), kNotHeld);
            tonesOk = false;
        }
        // A table without the Tone column says nothing of tones: the channel keeps its own.
        if (tonesOk && has(kTone)) {
            // Snapshot so tones the channel cannot hold are undone without undoing the
            // frequencies.
            cmcEeprom beforeTones;
            beforeTones.Assign(image);
            // An empty side chooses the no-tone entry; the transmit side is typed with the receive
            // cell as reference for "<-".
            const auto setTone = [&](int32_t id, const WantedTone& want) {
                if (want.typed.empty())
                    cells.Choose(id, ToneCodec::kNoTone);
                else
                    cells.Type(id, want.typed, id == toneT ? toneR : 0);
            };
            // Receive first, so the transmit cell can be compared with it when it shows "<-".
            setTone(toneR, received);
            setTone(toneT, sent);
            // Reloaded because typing changed the record; a mismatch on either side reverts both,
            // notes the pair, and the row still counts as changed.
            ch.Load(kind, index);
            if (!ToneCodec::Same(ch.tone[0], received.tone) ||
                !ToneCodec::Same(ch.tone[1], sent.tone)) {
                image.Assign(beforeTones);
                notes.push_back(
                    txt::Format(Line(kTonesNotHeld).c_str(), location,
                                (sent.typed.empty() ? noTone : sent.typed).c_str(),
                                (received.typed.empty() ? noTone : received.typed).c_str()));
                ++m_leftOut;
            }
        }

        // Reloaded again since the tone typing changed the record after the last load.
        ch.Load(kind, index);
        const std::string modeText = Upper(get(kMode));
        if (modeText == "FM" || modeText == "NFM") {
            ch.narrow = modeText == "NFM" ? 1 : 0;
            ch.Save();
        } else if (!modeText.empty()) {
            refuse(kMode, get(kMode), kNotHeld);
        }
        const std::string skip = Upper(get(kSkip));
        // Without the Skip column the scan setting stays; a blank value means scanned, "S" passed
        // over.
        if (!has(kSkip)) {
        } else if (skip.empty() || skip == "S")
            cells.Choose(scan, skip.empty() ? kScanOn : kScanOff);
        else
            refuse(kSkip, get(kSkip), kNotHeld);
        const std::string powerText = get(kPower);
        uint32_t mw = 0;
        if (powerText.empty()) {
        } else if (ReadWatts(powerText, &mw)) {
            // The nearest level is chosen, then the record is reloaded to see whether the cell
            // kept that level; power text that is no number of watts is typed into the cell as it
            // stands.
            const int level = levels.Nearest(mw);
            cells.Choose(power, level);
            ch.Load(kind, index);
            if (ch.rfPower != level)
                refuse(kPower, powerText, kNotHeld);
        } else if (!cells.Type(power, powerText)) {
            refuse(kPower, powerText, kNotHeld);
        }

        // What the radio keeps nowhere.
        if (!raw(kName).empty())
            notes.push_back(txt::Format(Line(kNoNames).c_str(), location, raw(kName).c_str()));
        if (!raw(kTStep).empty())
            notes.push_back(txt::Format(Line(kNoSteps).c_str(), location, get(kTStep).c_str()));
        if (!raw(kComment).empty())
            notes.push_back(
                txt::Format(Line(kNoComments).c_str(), location, raw(kComment).c_str()));
        for (Col c : {kUrCall, kRpt1Call, kRpt2Call, kDvCode})
            if (!raw(c).empty())
                notes.push_back(txt::Format(Line(kNoDigitalVoice).c_str(), location, kColumns[c],
                                            raw(c).c_str()));
        // Where a row went that could not stay at its location.
        if (row.moved) {
            // The free slot is used up only here; the note gives the slot counted from 1.
            ++nextFree;
            notes.push_back(txt::Format(Line(row.lacking ? kMovedLacking : kMovedTaken).c_str(),
                                        location, static_cast<int>(index) + 1));
        }
        // Counts rows written, not cells; a row counts even when some of its later values were
        // refused.
        ++m_changed;
    }
    // When no row was written the copy is dropped and the working image stays as it was.
    if (m_changed > 0)
        scratch.Keep(m_texts.GetLine("GI_AppInd_Import", 1),
                     indUndoSource::Line("GI_AppInd_Import", 1));
    return notes;
}

// Uses the singular line for exactly one channel, then lists the tones the last export left out.
std::string indCommonCsv::ExportedTo(const std::string& path)
{
    std::string text = m_exported == 1
                           ? txt::Format(Line(kExportedOne).c_str(), path.c_str())
                           : txt::Format(Line(kExported).c_str(), m_exported, path.c_str());
    if (!m_notWritten.empty()) {
        text += "\n" + Line(kNotWrittenHead);
        for (const std::string& n : m_notWritten)
            text += "\n" + n;
    }
    return text;
}

// The head line reads m_changed, so this belongs after the Import whose notes it is given.
std::string indCommonCsv::Describe(const std::vector<std::string>& notHeld)
{
    std::string text =
        m_changed == 1 ? Line(kTakenOne) : txt::Format(Line(kTaken).c_str(), m_changed);
    if (!notHeld.empty()) {
        text += "\n" + Line(kNotHeldHead);
        for (const std::string& n : notHeld)
            text += "\n" + n;
    }
    return text;
}
