/*
 * Reads, shows and steps a whole number stored in an int32. A typed text is filtered, has the
 * offset taken off, is rounded to the step and is limited to min..max. Run handles text input, an
 * optional clamp, the shown text with a range note, and the keys that step the value or open the
 * editor. RunByte runs the same logic on a byte through a copy of the codec whose stepping wraps.
 */
#include "cells/IntCodec.h"

#include <climits>

#include "cells/CodecProtocol.h"
#include "platform/TextUtil.h"

namespace {

int32_t StepOf(int32_t step)
{
    // A step of 0 is read as 1, so the divisions by the step below never divide by zero.
    return step == 0 ? 1 : step;
}

}  // namespace

bool IntCodec::ReadTyped(const std::string& text, int32_t offset, int32_t step, int32_t min,
                         int32_t max, int32_t* value)
{
    std::string f = txt::KeepOnly(text, ".-");
    if (f.size() > 9)
        f.resize(9);
    // If nothing is left, or only minus signs, there is no number: the call returns false and
    // value is not touched.
    if (f.find_first_not_of('-') == std::string::npos)
        return false;
    int64_t v = static_cast<int64_t>(txt::ReadDecimal(f)) - offset;
    step = StepOf(step);
    // The number is rounded to a multiple of the step before the limit is applied: with step 5, a
    // typed 17 is 3.4 steps, so it becomes 15.
    if (step != 1)
        v = static_cast<int64_t>(CodecProtocol::RoundHalfAway(static_cast<double>(v) / step)) *
            step;
    *value = CodecProtocol::Limit(v, min, max);
    return true;
}

bool IntCodec::ClampValue(int32_t min, int32_t max, int32_t* value)
{
    const int32_t v = CodecProtocol::Limit(*value, min, max);
    if (v == *value)
        return false;
    *value = v;
    return true;
}

std::string IntCodec::Display(int32_t value, int32_t offset, const std::string& fixedText)
{
    if (!fixedText.empty())
        return fixedText;
    return txt::Format("%lld", static_cast<long long>(value) + offset);
}

int IntCodec::Run(cmcCellCapsule& capsule, int32_t* value, int& /*repaint*/, int& opened) const
{
    if (capsule.context != nullptr)
        return 0;
    int changed = 0;
    bool noDigits = false;
    bool limited = false;
    if (capsule.inputMode == cmcCellCapsule::kInputText) {
        // Read unlimited first, to tell a number outside the range from one inside it.
        int32_t wide = 0;
        if (ReadTyped(capsule.inputText, offset, step, INT32_MIN, INT32_MAX, &wide)) {
            ReadTyped(capsule.inputText, offset, step, min, max, value);
            // wide and *value were rounded the same way, so they differ only when the limit moved
            // the number; in that case the note names the range.
            limited = wide != *value;
            changed = 1;
        } else {
            noDigits = !txt::Trim(capsule.inputText).empty();
        }
    }
    if (clamp && ClampValue(min, max, value))
        changed = 1;
    CodecProtocol::Show(capsule, Display(*value, offset, fixedText));
    if ((noDigits || limited) && fixedText.empty()) {
        const int32_t s = StepOf(step);
        CodecProtocol::ExplainRange(
            capsule, noDigits, Display(min, offset, {}), Display(max, offset, {}),
            s == 1 ? std::string() : txt::Format("%d", s), Display(*value, offset, {}));
    }

    if (!CodecProtocol::HandlesKeys(capsule))
        return changed;
    const int32_t k = capsule.key;
    if (k == cmcCellCapsule::kKeySpace || k == cmcCellCapsule::kKeyBackspace) {
        const int32_t s = StepOf(step);
        int64_t v = static_cast<int64_t>(*value) + (k == cmcCellCapsule::kKeySpace ? s : -s);
        if (v < min)
            v = saturate ? min : max;
        else if (v > max)
            v = saturate ? max : min;
        // The result is truncated to a multiple of the step. With 0..100, step 3 and saturate set,
        // 99 plus space gives 102, then 100, then 99, so the value stays and nothing changes.
        v = (v / s) * s;
        if (clamp)
            v = CodecProtocol::Limit(v, min, max);
        if (v != *value) {
            *value = static_cast<int32_t>(v);
            changed = 1;
            CodecProtocol::Show(capsule, Display(*value, offset, fixedText));
        }
    } else if (k == cmcCellCapsule::kKeyEnter) {
        CodecProtocol::OpenEditor(capsule, txt::Trim(capsule.text), opened);
    } else if (CodecProtocol::IsDigitKey(k) || (k == '-' && min < 0)) {
        CodecProtocol::OpenEditorWith(capsule, static_cast<char>(k), opened);
    }
    return changed;
}

int IntCodec::RunByte(cmcCellCapsule& capsule, uint8_t* value, int& repaint, int& opened) const
{
    // With a negative min the byte is read as signed, so 0xFF becomes -1.
    int32_t v = min < 0 ? static_cast<int32_t>(static_cast<int8_t>(*value)) : *value;
    IntCodec codec = *this;
    codec.saturate = false;
    const int changed = codec.Run(capsule, &v, repaint, opened);
    if (changed)
        *value = static_cast<uint8_t>(v & 0xFF);
    return changed;
}
