/*
 * Shows and edits the receive or transmit half of a datTone pair: a CTCSS tone from the tone list,
 * no tone, or a DTCS code with a polarity. Run first takes a choice returned from the tone, code
 * or polarity list, or typed text, then the keys that step, toggle or open lists. Helpers convert
 * between a datTone, its tone-list value, its octal text and the overlay item lists. A receive
 * edit is copied to transmit when the two were the same before it. The digital PMR model shows its
 * transmit tone without editing and takes DTCS codes only from its fixed list.
 */
#include "rules/ToneCodec.h"

#include "cells/ChoiceCodec.h"
#include "cells/CodecProtocol.h"
#include "cells/cmcCellObj.h"
#include "model/datTone.h"
#include "overlay/cmcGTex.h"
#include "platform/TextUtil.h"

namespace {

bool IsOctal(char c)
{
    return c >= '0' && c <= '7';
}

// The code of three octal digits at the start of s; -1 when there are none.
int OctalCode(const std::string& s)
{
    if (s.size() < 3 || !IsOctal(s[0]) || !IsOctal(s[1]) || !IsOctal(s[2]))
        return -1;
    // Reads the three digits as octal: "023" gives 19, "754" gives 492. Characters after the third
    // are not checked here.
    return (s[0] - '0') * 64 + (s[1] - '0') * 8 + (s[2] - '0');
}

// Position of a code among the DTCS items, -1 when it is not one of them.
int DtcsPosition(const std::vector<std::string>& items, int code)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (OctalCode(items[i]) == code)
            return static_cast<int>(i);
    return -1;
}

bool IsDtcs(const datTone& t)
{
    return (t.flags & datTone::kOn) && (t.flags & datTone::kDtcs);
}

int32_t ListValue(const datTone& t)
{
    // Off gives kNoTone (52) and DTCS gives kDtcsItem (53); otherwise the CTCSS index is the list
    // value.
    if (!(t.flags & datTone::kOn))
        return ToneCodec::kNoTone;
    if (t.flags & datTone::kDtcs)
        return ToneCodec::kDtcsItem;
    return t.ctcss;
}

// A value of the tone list: a CTCSS tone or no tone.
bool SetFromList(datTone& t, int32_t v)
{
    if (v >= 0 && v < ToneCodec::kNoTone) {
        // A tone replaces all flags with kOn, so any DTCS and polarity bits go.
        t.flags = datTone::kOn;
        t.ctcss = static_cast<uint16_t>(v);
        return true;
    }
    if (v == ToneCodec::kNoTone) {
        // No tone clears only the on, DTCS and polarity bits. kDtcsItem and out-of-range values
        // return false and change nothing.
        t.flags &= ~(datTone::kOn | datTone::kDtcs | datTone::kInverted);
        t.ctcss = 0;
        return true;
    }
    return false;
}

void SetDtcs(datTone& t, int code, bool inverted)
{
    t.flags = datTone::kOn | datTone::kDtcs | (inverted ? datTone::kInverted : 0);
    t.dtcs = static_cast<uint16_t>(code);
}

// The CTCSS tone whose whole hertz are the digits typed ("100" for 100.0, "103" for 103.5);
// -1 when none is.
int ToneWithWholePart(cmcGTex* texts, const std::string& digits)
{
    const std::vector<std::string> items = ToneCodec::Items(texts, ToneCodec::kCtcssItems);
    // Only the first kNoTone items are tones. A match needs the digits as prefix followed by a
    // dot: "103" finds "103.5", but "10" does not find "100.0".
    for (size_t i = 0; i < items.size() && i < static_cast<size_t>(ToneCodec::kNoTone); ++i)
        if (items[i].size() > digits.size() && items[i].compare(0, digits.size(), digits) == 0 &&
            items[i][digits.size()] == '.')
            return static_cast<int>(i);
    return -1;
}

void SetAlign(cmcCellCapsule& capsule, int align)
{
    if (capsule.cell != nullptr)
        capsule.cell->layout =
            static_cast<uint8_t>((capsule.cell->layout & ~cmcCellObj::kHAlignMask) | align);
}

}  // namespace

std::vector<std::string> ToneCodec::Items(cmcGTex* texts, const char* key)
{
    std::vector<std::string> items;
    if (texts == nullptr)
        return items;
    // Each line is split at commas and each piece trimmed; no texts gives an empty list.
    for (const std::string& line : txt::Split(texts->GetLines(key), '\n'))
        for (const std::string& item : txt::Split(line, ','))
            items.push_back(txt::Trim(item));
    return items;
}

std::string ToneCodec::DtcsText(const datTone& t)
{
    // The code's 3-bit groups from high to low, then the polarity letter: code 19, normal, gives
    // "023N".
    return txt::Format("%d%d%d%c", (t.dtcs >> 6) & 7, (t.dtcs >> 3) & 7, t.dtcs & 7,
                       (t.flags & datTone::kInverted) ? 'i' : 'N');
}

bool ToneCodec::Same(const datTone& a, const datTone& b)
{
    // Two tones that are off are the same whatever their stored numbers; DTCS tones compare code
    // and polarity, CTCSS tones their index.
    const bool onA = a.flags & datTone::kOn;
    if (onA != static_cast<bool>(b.flags & datTone::kOn))
        return false;
    if (!onA)
        return true;
    if (IsDtcs(a) != IsDtcs(b))
        return false;
    if (IsDtcs(a))
        return a.dtcs == b.dtcs && (a.flags & datTone::kInverted) == (b.flags & datTone::kInverted);
    return a.ctcss == b.ctcss;
}

int ToneCodec::Run(cmcCellCapsule& capsule, datTone* tones, int& /*repaint*/, int& opened) const
{
    datTone& t = tones[receive ? 0 : 1];
    // Taken before any edit, so the copy to transmit at the end knows whether the two matched.
    const bool wereSame = Same(tones[0], tones[1]);
    const bool digital = modelType == kDigitalPmrModel;
    const bool displayOnly = digital && !receive;
    const char* toneList = digital ? kToneListExUser : kToneList;
    int changed = 0;

    int32_t chosen = 0;
    if (displayOnly) {
        if (capsule.context != nullptr)
            return 0;
    } else if (CodecProtocol::ChoiceFor(capsule, Flex0, &chosen)) {
        changed = SetFromList(t, chosen) ? 1 : 0;
    } else if (CodecProtocol::ChoiceFor(capsule, FlexDtcs, &chosen)) {
        if (digital) {
            // The digital model picks from its fixed code list, opened at the current code or at
            // the first entry when the code is not in it; other models show the code as text and
            // refresh the editor.
            const int pos = DtcsPosition(Items(CodecProtocol::Texts(capsule), kDtcsItems), t.dtcs);
            ChoiceCodec::OpenList(capsule, Flex1, pos < 0 ? 0 : pos, kDtcsList, opened);
        } else {
            CodecProtocol::Show(capsule, DtcsText(t));
            capsule.RefreshEditor(0);
        }
    } else if (CodecProtocol::ChoiceFor(capsule, Flex1, &chosen)) {
        const std::vector<std::string> items = Items(CodecProtocol::Texts(capsule), kDtcsItems);
        // An entry out of range, or one not starting with three octal digits, gives -1 and changes
        // nothing.
        const int code = chosen >= 0 && chosen < static_cast<int32_t>(items.size())
                             ? OctalCode(items[chosen])
                             : -1;
        if (code >= 0) {
            // Polarity is kept only when the tone was already DTCS; the polarity list then opens
            // with the current one preselected.
            SetDtcs(t, code, IsDtcs(t) && (t.flags & datTone::kInverted));
            changed = 1;
            ChoiceCodec::OpenList(capsule, Flex2, (t.flags & datTone::kInverted) ? 1 : 0,
                                  kPolarityList, opened);
        }
    } else if (CodecProtocol::ChoiceFor(capsule, Flex2, &chosen)) {
        if (t.flags & datTone::kDtcs) {
            // Odd choices set inverted and even ones normal; a tone that is not DTCS ignores the
            // choice.
            t.flags =
                (chosen & 1) ? (t.flags | datTone::kInverted) : (t.flags & ~datTone::kInverted);
            changed = 1;
        }
    } else if (capsule.context != nullptr) {
        return 0;
    } else if (capsule.inputMode == cmcCellCapsule::kInputText) {
        std::string typed = CodecProtocol::Upper(txt::Trim(capsule.inputText));
        // "D023N" is how a digital code is usually written: the "D" only says so.
        const bool markedDigital = typed.size() > 1 && typed[0] == 'D';
        // Only a "D" followed by more is stripped; a lone "D" goes on to tone-name matching.
        if (markedDigital)
            typed.erase(0, 1);
        const int code = OctalCode(typed);
        // Three octal digits, optionally followed by "I" or "N": "D023N" and "023" both give code
        // 19.
        const bool dtcsForm =
            code >= 0 &&
            (typed.size() == 3 || (typed.size() == 4 && (typed[3] == 'I' || typed[3] == 'N')));
        const bool standardCode =
            dtcsForm && DtcsPosition(Items(CodecProtocol::Texts(capsule), kDtcsItems), code) >= 0;
        // Three bare digits that begin a CTCSS tone and are no standard code are that tone
        // ("100" is 100.0 Hz): dealers type repeater tones so. A standard code stays a code.
        const bool toneDigits = dtcsForm && !markedDigital && typed.size() == 3 && !standardCode &&
                                ToneWithWholePart(CodecProtocol::Texts(capsule), typed) >= 0;
        if (markedDigital && !dtcsForm) {
            // a "D" before anything but a code is no tone either
        } else if (toneDigits) {
            SetFromList(t, ToneWithWholePart(CodecProtocol::Texts(capsule), typed));
            changed = 1;
        } else if (dtcsForm && (!digital || standardCode)) {
            SetDtcs(t, code, typed.size() == 4 && typed[3] == 'I');
            changed = 1;
        } else if (!typed.empty()) {
            const std::vector<std::string> items =
                Items(CodecProtocol::Texts(capsule), kCtcssItems);
            int matches = 0;
            int first = -1;
            for (size_t i = 0; i < items.size(); ++i) {
                if (CodecProtocol::Upper(items[i].substr(0, typed.size())) == typed) {
                    if (matches++ == 0)
                        first = static_cast<int>(i);
                }
            }
            // Tone names match by prefix, ignoring case. A single match is taken; several are
            // taken only for two or more typed characters, using the first. So "1" alone sets
            // nothing when several tones begin with it. The match must lie before kNoTone.
            if ((matches == 1 || (matches > 1 && typed.size() > 1)) && first < kNoTone) {
                SetFromList(t, first);
                changed = 1;
            }
        }
    }

    // Keys
    if (!displayOnly && CodecProtocol::HandlesKeys(capsule)) {
        const int32_t key = capsule.key;
        if (key == cmcCellCapsule::kKeySpace || key == cmcCellCapsule::kKeyBackspace) {
            // Space and Backspace flip a DTCS code's polarity; otherwise they step one entry
            // forward or back, and the step is stored only when it lands on a different tone or on
            // no tone.
            if (IsDtcs(t)) {
                t.flags ^= datTone::kInverted;
                changed = 1;
            } else {
                int32_t v = ListValue(t);
                if (ChoiceCodec::StepInList(capsule.host, toneList, Flex0, &v,
                                            key == cmcCellCapsule::kKeySpace ? 1 : -1) &&
                    v != ListValue(t) && SetFromList(t, v))
                    changed = 1;
            }
        } else if (key == cmcCellCapsule::kKeyEnter) {
            // Enter opens the tone list at the current value, which is kDtcsItem for a DTCS code.
            ChoiceCodec::OpenList(capsule, Flex0, ListValue(t), toneList, opened);
        } else if (key > 32 && key <= 126) {
            // Any printable character other than space opens the editor with it typed.
            CodecProtocol::OpenEditorWith(capsule, static_cast<char>(key), opened);
        }
    }

    // A separate transmit tone stays as it is; only a pair that matched before the edit is kept
    // matching.
    if (changed && receive && wereSame)
        tones[1] = tones[0];

    // The tone cell is right-aligned, also while a typed key opens its editor.
    SetAlign(capsule, 2);

    // Display
    if (opened != cmcCellCapsule::kResultEditor) {
        std::string text;
        if (IsDtcs(t)) {
            // The digital model names the code from its fixed list and appends "i" or "N"; other
            // models write the octal digits.
            if (digital) {
                text = ChoiceCodec::NameOf(
                           capsule.host, kDtcsList, Flex1,
                           DtcsPosition(Items(CodecProtocol::Texts(capsule), kDtcsItems), t.dtcs)) +
                       ((t.flags & datTone::kInverted) ? "i" : "N");
            } else {
                text = DtcsText(t);
            }
        } else {
            text = ChoiceCodec::NameOf(capsule.host, toneList, Flex0, ListValue(t));
        }
        CodecProtocol::Show(capsule, text);
        // A transmit tone equal to a receive tone that is on shows "<-" with alignment 1; when
        // both are off, the transmit cell shows its list name.
        if (!receive && (tones[0].flags & datTone::kOn) && Same(tones[0], tones[1])) {
            CodecProtocol::Show(capsule, "<-");
            SetAlign(capsule, 1);
        }
    }
    return changed;
}
