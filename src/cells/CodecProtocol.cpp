/*
 * Helpers shared by every value codec. They sort a request into a choice from a given list, a
 * foreign context, or a key event to handle. They write the display into the capsule's text and
 * selection and signal through opened which window or editor to open. They read numbers out of
 * text and clamp, wrap and round values. They upper-case text while leaving double-byte characters
 * intact, and reach the host's lists, texts and popups, giving null without a host.
 */
#include "cells/CodecProtocol.h"

#include <cmath>
#include <limits>

#include "cells/ICodecHost.h"
#include "cells/cmcCellObj.h"
#include "cells/cmcFCache.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "platform/TextUtil.h"

bool CodecProtocol::HandlesKeys(const cmcCellCapsule& capsule)
{
    // A choice arrives in a copy of the capsule that opened the list, which still carries
    // the key that opened it: only requests without input act on keys.
    return capsule.grid != nullptr && capsule.inputMode == cmcCellCapsule::kInputKey;
}

bool CodecProtocol::ChoiceFor(const cmcCellCapsule& capsule, int32_t listId, int32_t* chosen)
{
    // A choice counts only in choice mode, from a context cell whose id is this list; the chosen
    // value is that cell's index.
    if (capsule.inputMode != cmcCellCapsule::kInputChoice || capsule.context == nullptr ||
        capsule.context->cell == nullptr || capsule.context->cell->id != listId)
        return false;
    *chosen = capsule.context->cell->index;
    return true;
}

bool CodecProtocol::ForeignContext(const cmcCellCapsule& capsule, int32_t listId)
{
    int32_t unused;
    // No context is not foreign; a matching choice is not foreign either.
    return capsule.context != nullptr && !ChoiceFor(capsule, listId, &unused);
}

void CodecProtocol::Show(cmcCellCapsule& capsule, const std::string& text)
{
    capsule.text = text;
    // The selection length is the byte count, so the whole text is selected.
    capsule.selStart = 0;
    capsule.selLength = static_cast<int32_t>(text.size());
}

void CodecProtocol::OpenEditor(cmcCellCapsule& capsule, const std::string& text, int& opened)
{
    Show(capsule, text);
    opened = cmcCellCapsule::kResultEditor;
}

void CodecProtocol::OpenEditorWith(cmcCellCapsule& capsule, char typed, int& opened)
{
    capsule.text = std::string(1, typed);
    // The caret sits after the single character with nothing selected, so further typing appends.
    capsule.selStart = 1;
    capsule.selLength = 0;
    opened = cmcCellCapsule::kResultEditor;
}

void CodecProtocol::ShowDisabled(cmcCellCapsule& capsule, const char* text)
{
    Show(capsule, text);
    if (capsule.canvas != nullptr)
        capsule.canvas->SetFontColor(kDisabledColor);
}

char CodecProtocol::TypedChar(int32_t key)
{
    // Keys 1..255 are character codes; any other key code reads as 0.
    return (key >= 1 && key <= 255) ? static_cast<char>(key) : 0;
}

std::string CodecProtocol::KeepChars(std::string_view s, std::string_view set)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A lead byte skips its trail byte as well, so a trail byte that looks like a digit is
        // never kept.
        if (txt::IsLeadByte(static_cast<unsigned char>(s[i]))) {
            ++i;
            continue;
        }
        if (set.find(s[i]) != std::string_view::npos)
            out += s[i];
    }
    return out;
}

double CodecProtocol::ReadReal(std::string_view f)
{
    return txt::ReadReal(f);
}

int64_t CodecProtocol::ReadScaled(std::string_view f, int decimals)
{
    bool neg = false;
    size_t i = 0;
    // Only a leading minus is read; the sign is applied after rounding the magnitude.
    if (!f.empty() && f[0] == '-') {
        neg = true;
        i = 1;
    }
    int64_t v = 0;
    int fractionDigits = -1;  // -1 before the "."
    bool roundUp = false;
    for (; i < f.size(); ++i) {
        const char c = f[i];
        if (c == '.') {
            // A second point ends the reading.
            if (fractionDigits >= 0)
                break;
            fractionDigits = 0;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        // Digits before the point, and up to decimals after it, accumulate. The first digit beyond
        // decides rounding, and later digits are ignored.
        if (fractionDigits < 0 || fractionDigits < decimals) {
            // Above 2^50 further digits are dropped rather than letting v overflow.
            if (v < (int64_t{1} << 50))
                v = v * 10 + (c - '0');
            if (fractionDigits >= 0)
                ++fractionDigits;
        } else {
            if (fractionDigits == decimals)
                roundUp = c >= '5';
            ++fractionDigits;
        }
    }
    // Missing decimals are padded. "1.5" with two becomes 150, and "7" becomes 700. For "1.235",
    // the trailing 5 sets roundUp and no padding is needed.
    for (int k = fractionDigits < 0 ? 0 : fractionDigits; k < decimals; ++k) {
        if (v < (int64_t{1} << 50))
            v *= 10;
    }
    // Rounding the magnitude before the sign sends halves away from zero: "-1.235" with two
    // decimals gives -124.
    if (roundUp)
        ++v;
    return neg ? -v : v;
}

int64_t CodecProtocol::ReadDigits(std::string_view s)
{
    int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            break;
        v = v * 10 + (c - '0');
        // Saturates, so "99999999999" reads as 2147483647.
        if (v > std::numeric_limits<int32_t>::max())
            return std::numeric_limits<int32_t>::max();
    }
    return v;
}

int32_t CodecProtocol::RoundHalfAway(double v)
{
    // 2.5 gives 3 and -2.5 gives -3.
    const double r = v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
    // The negated comparison makes NaN, like any value at or below the minimum, give the minimum.
    if (!(r > std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (r >= std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

int32_t CodecProtocol::Limit(int64_t v, int32_t lo, int32_t hi)
{
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return static_cast<int32_t>(v);
}

int32_t CodecProtocol::Wrap(int64_t v, int32_t lo, int32_t hi)
{
    // With lo 0 and hi 9, -1 becomes 9 and 10 becomes 0; any distance beyond the range wraps the
    // same way.
    if (v < lo)
        return hi;
    if (v > hi)
        return lo;
    return static_cast<int32_t>(v);
}

std::string CodecProtocol::Upper(std::string_view s)
{
    std::string out(s);
    for (size_t i = 0; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        if (txt::IsLeadByte(c)) {
            ++i;
            continue;
        }
        if (c >= 'a' && c <= 'z')
            out[i] = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

cmcGTex* CodecProtocol::Texts(const cmcCellCapsule& capsule)
{
    return capsule.host != nullptr ? capsule.host->Cache().Texts() : nullptr;
}

cmcFCache* CodecProtocol::Cache(const cmcCellCapsule& capsule)
{
    return capsule.host != nullptr ? &capsule.host->Cache() : nullptr;
}

ICellPopups* CodecProtocol::Popups(const cmcCellCapsule& capsule)
{
    return capsule.host != nullptr ? capsule.host->Popups() : nullptr;
}

void CodecProtocol::ExplainRange(cmcCellCapsule& capsule, bool noDigits, const std::string& low,
                                 const std::string& high, const std::string& step,
                                 const std::string& shown)
{
    // Line 0 of each text names no step, line 1 the step.
    const char* key = noDigits ? "GI_Sheet_Typed_Letters" : "GI_Sheet_Typed_Range";
    cmcGTex* texts = Texts(capsule);
    // Without a host or the text key no note is written, and the status bar keeps what it had.
    if (texts == nullptr || !texts->HasKey(key))
        return;
    const std::string typed = txt::Trim(capsule.inputText);
    capsule.note = step.empty()
                       ? OvlFormat(texts->GetLine(key, 0), {"%s", low, high, typed, shown})
                       : OvlFormat(texts->GetLine(key, 1), {"%s", low, high, step, typed, shown});
    // Set only when a note was written.
    capsule.noteNamesCell = true;
}
