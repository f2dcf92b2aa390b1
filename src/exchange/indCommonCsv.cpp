#include "exchange/indCommonCsv.h"

#include <cstdlib>
#include <map>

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
#include "overlay/cmcGTex.h"
#include "platform/DecimalMark.h"
#include "platform/TextUtil.h"
#include "rules/ToneCodec.h"
#include "rules/indRulesHost.h"

namespace {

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
    kMode,
    kTStep,
    kSkip,
    kPower,
    kComment
};

constexpr const char* kPowerList = "GI_Sheet_Sel_Mch_RfPwr";
constexpr const char* kDefaultTone = "88.5";
constexpr const char* kDefaultCode = "023";
// Larger differences between transmit and receive are written as a split.
constexpr uint32_t kMaxOffsetHz = 70000000;

std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string Mhz(uint32_t hz)
{
    return txt::Format("%u.%06u", hz / 1000000u, hz % 1000000u);
}

// MHz as written ("146.52", "0.6"), in hertz; false when it is no number.
bool ReadMhz(const std::string& text, uint32_t* hz)
{
    const std::string t = txt::Trim(text);
    if (t.empty() || t.find_first_not_of("0123456789.") != std::string::npos ||
        t.find('.') != t.rfind('.'))
        return false;
    const double v = std::strtod(t.c_str(), nullptr);
    if (v < 0 || v > 800)
        return false;
    *hz = static_cast<uint32_t>(v * 1000000.0 + 0.5);
    return true;
}

// The cells of a channel for the model type: model type 1 has identifiers of its own.
int32_t IdFor(int modelType, int32_t plain, int32_t pmr)
{
    return modelType == 1 ? pmr : plain;
}

// A channel's cells, typed as the sheet types them.
class ChannelCells {
public:
    ChannelCells(indCellTypist& typist, int32_t bank, int32_t index)
        : m_typist(typist), m_bank(bank), m_index(index)
    {
    }
    // Types a text into the cell; true when it then shows it (or "<-" for the value of
    // the receive cell `same`).
    bool Type(int32_t id, const std::string& text, int32_t same = 0)
    {
        const cmcCellObj receive = Cell(same);
        return m_typist.Type(Cell(id), m_bank, text, same != 0 ? &receive : nullptr);
    }
    // Makes a choice of a cell's list, as a click in the list does.
    void Choose(int32_t id, int32_t value) { m_typist.Choose(Cell(id), m_bank, value); }

private:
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

}  // namespace

const char* const indCommonCsv::kColumns[15] = {
    "Location", "Name",         "Frequency", "Duplex", "Offset", "Tone",  "rToneFreq", "cToneFreq",
    "DtcsCode", "DtcsPolarity", "Mode",      "TStep",  "Skip",   "Power", "Comment"};

indCommonCsv::indCommonCsv(indRulesHost& host, cmcGTex& texts) : m_host(host), m_texts(texts) {}

std::string indCommonCsv::Line(int n)
{
    return m_texts.GetLine("GI_Mess_CommonCsv", n);
}

bool indCommonCsv::Recognise(const std::string& file)
{
    const std::string text = indChannelCsv::WithoutBom(file);
    const std::string head = text.substr(0, text.find_first_of("\r\n"));
    std::vector<std::vector<std::string>> rows;
    if (!indChannelCsv::Split(head, indChannelCsv::SeparatorOf(text), rows, nullptr) ||
        rows.empty())
        return false;
    bool location = false;
    bool frequency = false;
    for (const std::string& f : rows[0]) {
        location = location || txt::Trim(f) == "Location";
        frequency = frequency || txt::Trim(f) == "Frequency";
    }
    return location && frequency;
}

std::string indCommonCsv::Export()
{
    m_exported = 0;
    std::string csv;
    for (int i = 0; i < 15; ++i)
        csv += std::string(i ? "," : "") + kColumns[i];
    csv += "\r\n";
    const int type = m_host.ModelType();
    const int32_t kind =
        static_cast<int32_t>(datKind::LmrChannel) + (type >= 0 && type < 4 ? type : 0);
    const std::vector<std::string> ctcss = ToneCodec::Items(&m_texts, ToneCodec::kCtcssItems);
    const auto toneText = [&](const datTone& t) {
        return t.ctcss < ctcss.size() ? ctcss[t.ctcss] : std::string(kDefaultTone);
    };
    const auto code = [](const datTone& t) {
        return txt::Format("%d%d%d", (t.dtcs >> 6) & 7, (t.dtcs >> 3) & 7, t.dtcs & 7);
    };
    const cmcEeprom& image = m_host.WorkImage();
    int location = 0;
    for (int32_t b = 0; b < kDatBanks; ++b) {
        const int32_t first = datChannelsBefore(image, b);
        const int32_t size = datBankSize(image, b);
        for (int32_t n = 0; n < size; ++n) {
            ++location;
            datCh ch(m_host.WorkImage());
            ch.Load(kind, first + n);
            if (!ch.InUse())
                continue;
            std::vector<std::string> f(15);
            f[kLocation] = std::to_string(location);
            f[kFrequency] = Mhz(ch.freqR);
            f[kOffset] = Mhz(0);
            if (ch.txInhibit) {
                f[kDuplex] = "off";
            } else if (ch.freqT != ch.freqR) {
                const uint32_t diff =
                    ch.freqT > ch.freqR ? ch.freqT - ch.freqR : ch.freqR - ch.freqT;
                if (diff <= kMaxOffsetHz) {
                    f[kDuplex] = ch.freqT > ch.freqR ? "+" : "-";
                    f[kOffset] = Mhz(diff);
                } else {
                    f[kDuplex] = "split";
                    f[kOffset] = Mhz(ch.freqT);
                }
            }
            const datTone& rx = ch.tone[0];
            const datTone& tx = ch.tone[1];
            const bool rxOn = rx.flags & datTone::kOn;
            const bool txOn = tx.flags & datTone::kOn;
            const bool rxDtcs = rxOn && (rx.flags & datTone::kDtcs);
            const bool txDtcs = txOn && (tx.flags & datTone::kDtcs);
            f[kRTone] = f[kCTone] = kDefaultTone;
            f[kDtcsCode] = kDefaultCode;
            f[kDtcsPolarity] = "NN";
            if (txDtcs || rxDtcs) {
                const datTone& t = txDtcs ? tx : rx;
                f[kTone] = "DTCS";
                f[kDtcsCode] = code(t);
                f[kDtcsPolarity] = std::string((tx.flags & datTone::kInverted) ? "R" : "N") +
                                   ((rx.flags & datTone::kInverted) ? "R" : "N");
            } else if (txOn && rxOn) {
                f[kTone] = "TSQL";
                f[kCTone] = toneText(rx);
                f[kRTone] = toneText(tx);
            } else if (txOn) {
                f[kTone] = "Tone";
                f[kRTone] = toneText(tx);
            }
            f[kMode] = ch.narrow ? "NFM" : "FM";
            f[kSkip] = ch.scan ? "" : "S";
            f[kPower] = ChoiceCodec::NameOf(&m_host, kPowerList, Flex0, ch.rfPower);
            for (int i = 0; i < 15; ++i)
                csv += (i ? "," : "") + indChannelCsv::Field(f[i], ',');
            csv += "\r\n";
            ++m_exported;
        }
    }
    return csv;
}

std::vector<std::string> indCommonCsv::Import(const std::string& file)
{
    m_changed = 0;
    m_leftOut = 0;
    std::vector<std::string> notes;
    const std::string text = indChannelCsv::WithoutBom(file);
    const char sep = indChannelCsv::SeparatorOf(text);
    std::vector<std::vector<std::string>> rows;
    int bad = 0;
    if (!indChannelCsv::Split(text, sep, rows, &bad) || rows.empty() || !Recognise(text)) {
        notes.push_back(Line(9));
        return notes;
    }
    std::map<std::string, size_t> at;
    for (size_t i = 0; i < rows[0].size(); ++i)
        at[txt::Trim(rows[0][i])] = i;
    const int type = m_host.ModelType();
    const int32_t kind =
        static_cast<int32_t>(datKind::LmrChannel) + (type >= 0 && type < 4 ? type : 0);
    const int32_t freqR = IdFor(type, CL_Mch_FreqR, CL_Mch_FreqR_Pmr);
    const int32_t freqT = IdFor(type, CL_Mch_FreqT, CL_Mch_FreqT_Pmr);
    const int32_t toneR = IdFor(type, CL_Mch_CTone_R, CL_Mch_CTone_R_Pmr);
    const int32_t toneT = IdFor(type, CL_Mch_CTone_T, CL_Mch_CTone_T_Pmr);
    const int32_t power = IdFor(type, CL_Mch_RfPo, CL_Mch_RfPo_Pmr);
    const std::vector<std::string> ctcss = ToneCodec::Items(&m_texts, ToneCodec::kCtcssItems);
    // Typed into a copy of the working image, which replaces it at the end as one step of
    // the edit history.
    indHeadlessHost scratch(m_host);
    indCellTypist typist(scratch);
    cmcEeprom& image = scratch.WorkImage();
    int32_t total = 0;
    for (int32_t b = 0; b < kDatBanks; ++b)
        total += datBankSize(image, b);

    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& fields = rows[r];
        if (fields.size() == 1 && txt::Trim(fields[0]).empty())
            continue;
        const auto get = [&](Col c) {
            const auto it = at.find(kColumns[c]);
            return it == at.end() || it->second >= fields.size()
                       ? std::string()
                       : txt::DecimalCommaAsPoint(txt::Trim(fields[it->second]));
        };
        const std::string locationText = get(kLocation);
        const int location = locationText.empty() || locationText.find_first_not_of("0123456789") !=
                                                         std::string::npos
                                 ? -1
                                 : std::atoi(locationText.c_str());
        if (location < 1 || location > total) {
            notes.push_back(txt::Format(Line(5).c_str(), location < 0 ? 0 : location, total));
            ++m_leftOut;
            continue;
        }
        int32_t bank = 0;
        while (bank < kDatBanks - 1 && datChannelsBefore(image, bank + 1) < location)
            ++bank;
        const int32_t index = location - 1;
        ChannelCells cells(typist, bank, index);
        const auto refuse = [&](Col c, const std::string& value, int line) {
            notes.push_back(txt::Format(Line(line).c_str(), location, kColumns[c], value.c_str()));
            ++m_leftOut;
        };

        // The frequencies first: a row whose channel cannot be brought into use is left out.
        cmcEeprom before;
        before.Assign(image);
        uint32_t rx = 0;
        const std::string freqText = get(kFrequency);
        if (!ReadMhz(freqText, &rx) || !cells.Type(freqR, Mhz(rx))) {
            image.Assign(before);
            refuse(kFrequency, freqText, 6);
            continue;
        }
        const std::string duplex = Upper(get(kDuplex));
        uint32_t offset = 0;
        const std::string offsetText = get(kOffset);
        const bool offsetOk = offsetText.empty() || ReadMhz(offsetText, &offset);
        uint32_t tx = rx;
        bool txOk = true;
        if (duplex == "+" && offsetOk)
            tx = rx + offset;
        else if (duplex == "-" && offsetOk && offset <= rx)
            tx = rx - offset;
        else if (duplex == "SPLIT" && offsetOk && offset > 0)
            tx = offset;
        else if (!(duplex.empty() || duplex == "OFF"))
            txOk = false;
        if (!txOk || !cells.Type(freqT, Mhz(tx), freqR)) {
            image.Assign(before);
            refuse(duplex.empty() || duplex == "+" || duplex == "-" || duplex == "SPLIT" ? kOffset
                                                                                         : kDuplex,
                   duplex.empty() || duplex == "+" || duplex == "-" || duplex == "SPLIT"
                       ? offsetText
                       : get(kDuplex),
                   6);
            continue;
        }
        datCh ch(image);
        ch.Load(kind, index);
        ch.txInhibit = duplex == "OFF" ? 1 : 0;
        ch.Save();

        // Tones: as the sheet's tone cells take them typed ("88.5", "023N"), or off.
        const std::string mode = Upper(get(kTone));
        const auto toneIn = [&](const std::string& t) {
            for (const std::string& item : ctcss)
                if (indChannelCsv::Taken(t, item))
                    return true;
            return false;
        };
        const auto setTone = [&](int32_t id, const std::string& typed, Col from) {
            if (typed.empty()) {
                cells.Choose(id, ToneCodec::kNoTone);
                return;
            }
            if (!cells.Type(id, typed, id == toneT ? toneR : 0))
                refuse(from, typed, 7);
        };
        if (mode.empty()) {
            setTone(toneR, "", kTone);
            setTone(toneT, "", kTone);
        } else if (mode == "TONE") {
            const std::string t = get(kRTone);
            setTone(toneR, "", kTone);
            if (toneIn(t))
                setTone(toneT, t, kRTone);
            else
                refuse(kRTone, t, 7);
        } else if (mode == "TSQL") {
            const std::string t = get(kCTone);
            if (toneIn(t)) {
                setTone(toneR, t, kCTone);
                setTone(toneT, t, kCTone);
            } else {
                refuse(kCTone, t, 7);
            }
        } else if (mode == "DTCS") {
            const std::string c = get(kDtcsCode);
            const std::string p = Upper(get(kDtcsPolarity));
            const bool codeOk =
                c.size() == 3 && c.find_first_not_of("01234567") == std::string::npos;
            const bool polOk =
                p.size() == 2 && (p[0] == 'N' || p[0] == 'R') && (p[1] == 'N' || p[1] == 'R');
            if (!codeOk) {
                refuse(kDtcsCode, c, 7);
            } else if (!polOk) {
                refuse(kDtcsPolarity, get(kDtcsPolarity), 7);
            } else {
                setTone(toneR, c + (p[1] == 'R' ? "I" : "N"), kDtcsCode);
                setTone(toneT, c + (p[0] == 'R' ? "I" : "N"), kDtcsCode);
            }
        } else {
            refuse(kTone, get(kTone), 7);
        }

        ch.Load(kind, index);
        const std::string modeText = Upper(get(kMode));
        if (modeText == "FM" || modeText == "NFM") {
            ch.narrow = modeText == "NFM" ? 1 : 0;
        } else if (!modeText.empty()) {
            refuse(kMode, get(kMode), 7);
        }
        const std::string skip = Upper(get(kSkip));
        if (skip.empty() || skip == "S")
            ch.scan = skip.empty() ? 1 : 0;
        else
            refuse(kSkip, get(kSkip), 7);
        ch.Save();
        const std::string powerText = get(kPower);
        if (!powerText.empty() && !cells.Type(power, powerText))
            refuse(kPower, powerText, 7);

        // What the radio keeps nowhere.
        if (!get(kName).empty())
            notes.push_back(txt::Format(Line(2).c_str(), location, get(kName).c_str()));
        if (!get(kTStep).empty())
            notes.push_back(txt::Format(Line(3).c_str(), location, get(kTStep).c_str()));
        if (!get(kComment).empty())
            notes.push_back(txt::Format(Line(4).c_str(), location, get(kComment).c_str()));
        ++m_changed;
    }
    if (m_changed > 0)
        scratch.Keep(m_texts.GetLine("GI_AppInd_Import", 1));
    return notes;
}

std::string indCommonCsv::ExportedTo(const std::string& path)
{
    return m_exported == 1 ? txt::Format(Line(11).c_str(), path.c_str())
                           : txt::Format(Line(8).c_str(), m_exported, path.c_str());
}

std::string indCommonCsv::Describe(const std::vector<std::string>& notHeld)
{
    std::string text = m_changed == 1 ? Line(10) : txt::Format(Line(0).c_str(), m_changed);
    if (!notHeld.empty()) {
        text += "\n" + Line(1);
        for (const std::string& n : notHeld)
            text += "\n" + n;
    }
    return text;
}
