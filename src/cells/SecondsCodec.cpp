/*
 * Shows and edits a duration kept as a count of units, with unitsPerSecond units to the second, as
 * seconds with three decimals that can be stripped of trailing zeros. Run reads typed seconds or
 * "off", limits the result to min..max units and explains a refused text. It leaves the keys to
 * the shared number-key handling. RunByte runs the same logic on a byte over 0..255 units with no
 * zeros stripped.
 */
#include "cells/SecondsCodec.h"

#include <cmath>
#include <cstdlib>

#include "cells/CodecProtocol.h"
#include "overlay/cmcGTex.h"
#include "platform/TextUtil.h"

namespace {

// A number of seconds as a dealer writes it in a sentence: no padding, no zeros that say
// nothing, and its unit ("255 s", "0.5 s").
std::string InWords(std::string seconds)
{
    seconds = txt::Trim(seconds);
    if (seconds.find('.') != std::string::npos) {
        // Trailing zeros come off only after a decimal point, so "250" keeps its zero while
        // "0.500" becomes "0.5".
        seconds.erase(seconds.find_last_not_of('0') + 1);
        if (!seconds.empty() && seconds.back() == '.')
            seconds.pop_back();
    }
    return seconds + " s";
}

}  // namespace

std::string SecondsCodec::Seconds(int32_t value) const
{
    const int64_t u = unitsPerSecond <= 0 ? 1 : unitsPerSecond;
    const int64_t whole = value / u;
    // The thousandths come from the value scaled by 1000 before dividing by the unit. With 10
    // units per second, 5 gives whole 0 and 500, shown as "  0.500".
    const int64_t millis = std::llabs((static_cast<int64_t>(value) * 1000 / u) % 1000);
    std::string out =
        txt::Format("%3lld.%03lld", static_cast<long long>(whole), static_cast<long long>(millis));
    // At most zerosToStrip characters come off, stopping at the first other digit or right after
    // the point. With 2, "  0.500" becomes "  0.5"; with 4, "  1.000" becomes "  1".
    for (int i = 0; i < zerosToStrip && !out.empty(); ++i) {
        const char last = out.back();
        if (last != '0' && last != '.')
            break;
        out.pop_back();
        if (last == '.')
            break;
    }
    return out;
}

int SecondsCodec::Run(cmcCellCapsule& capsule, int32_t* value, int& /*repaint*/, int& opened) const
{
    if (capsule.context != nullptr)
        return 0;
    const int32_t u = unitsPerSecond <= 0 ? 1 : unitsPerSecond;
    int changed = 0;
    if (capsule.inputMode == cmcCellCapsule::kInputText) {
        std::string digits = CodecProtocol::KeepChars(capsule.inputText, "0123456789.");
        if (digits.size() > 9)
            digits.resize(9);
        bool limited = false;
        if (!digits.empty()) {
            // Half a thousandth is added before multiplying and truncating, so a typed value whose
            // binary form lies just under a whole unit is not cut down by one.
            double x = (CodecProtocol::ReadReal(digits) + 0.0005) * u;
            // A value between max and max + 1 truncates to max anyway, so it is not counted as out
            // of range.
            limited = x < min || x >= max + 1.0;
            if (x < min)
                x = min;
            if (x > max)
                x = max;
            *value = static_cast<int32_t>(std::trunc(x));
            changed = 1;
        }
        const std::string letters = CodecProtocol::KeepChars(capsule.inputText, "ofOF");
        const bool off = letters.size() > 1 && (letters[0] == 'o' || letters[0] == 'O') &&
                         (letters[1] == 'f' || letters[1] == 'F');
        if (off) {
            // "off" is 0 only where the cell can show it; elsewhere the range holds.
            *value = offTextAllowed ? 0 : CodecProtocol::Limit(0, min, max);
            changed = 1;
        }
        // A number outside the range, or a text that is neither a number nor "off": the
        // status bar names the range the timer takes.
        const bool noDigits = digits.empty() && !off && !txt::Trim(capsule.inputText).empty();
        if (limited || noDigits)
            CodecProtocol::ExplainRange(capsule, noDigits, InWords(Seconds(min)),
                                        InWords(Seconds(max)), {}, InWords(Seconds(*value)));
    }
    auto show = [&] {
        cmcGTex* texts = CodecProtocol::Texts(capsule);
        // A zero shows as the overlay's timer-off word only outside key events; on a key it shows
        // as a number.
        if (capsule.key == 0 && offTextAllowed && *value == 0 && texts != nullptr)
            CodecProtocol::Show(capsule, texts->GetText("GI_AppInd_TimerOff"));
        else
            CodecProtocol::Show(capsule, Seconds(*value));
    };
    show();

    if (!CodecProtocol::HandlesKeys(capsule))
        return changed;
    return changed |
           CodecProtocol::NumberKeys(capsule, value, min, max, opened, show, [&](int32_t k) {
               return CodecProtocol::IsDigitKey(k) || k == '.' || k == 'o' || k == 'O';
           });
}

int SecondsCodec::RunByte(cmcCellCapsule& capsule, uint8_t* value, int& repaint, int& opened) const
{
    SecondsCodec codec = *this;
    codec.min = 0;
    codec.max = 255;
    codec.zerosToStrip = 0;
    int32_t v = *value;
    const int changed = codec.Run(capsule, &v, repaint, opened);
    if (changed)
        *value = static_cast<uint8_t>(v & 0xFF);
    return changed;
}
