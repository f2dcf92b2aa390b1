/*
 * A code number cell combines a number from 1 to kMax with named special values. A selection list
 * names the special values, and its item 1 stands for "a code number". Choosing item 1 opens a
 * second list of code numbers. Typed text is read as digits and limited to 0..kMax. The cell shows
 * code numbers as digits and other values by their name in the selection list. Keys step among the
 * named values, open the selection list, or start the editor.
 */
#include "cells/CodeNumberCodec.h"

#include "cells/ChoiceCodec.h"
#include "cells/CodecProtocol.h"
#include "platform/TextUtil.h"

namespace {

// The value as the selection list sees it: every code number is its item 1.
int32_t Presented(int32_t value)
{
    // Values 1..kMax all become 1; 0, negatives and values above kMax pass unchanged.
    return value >= 1 && value <= CodeNumberCodec::kMax ? 1 : value;
}

}  // namespace

int CodeNumberCodec::Run(cmcCellCapsule& capsule, int32_t* value, int& /*repaint*/,
                         int& opened) const
{
    int changed = 0;
    int32_t chosen = 0;
    if (CodecProtocol::ChoiceFor(capsule, kSelId, &chosen)) {
        if (chosen == 1) {
            // Choosing item 1 changes nothing yet; the code list opens on the stored value, and
            // the later choice from it arrives through kCodeId.
            ChoiceCodec::OpenList(capsule, kCodeId, *value, kCodeList, opened);
        } else {
            *value = chosen;
            changed = 1;
        }
    } else if (CodecProtocol::ChoiceFor(capsule, kCodeId, &chosen)) {
        *value = chosen;
        changed = 1;
    } else if (capsule.context != nullptr) {
        return 0;
    } else if (capsule.inputMode == cmcCellCapsule::kInputText) {
        std::string typed = capsule.inputText;
        // Only the all-lower and all-upper forms read as "off"; mixed case stays text.
        if (typed.rfind("of", 0) == 0 || typed.rfind("OF", 0) == 0)
            typed = "0" + typed.substr(2);
        const std::string digits = CodecProtocol::KeepChars(typed, "0123456789");
        if (!digits.empty()) {
            *value = CodecProtocol::Limit(CodecProtocol::ReadDigits(digits), 0, kMax);
            changed = 1;
        }
    }

    const int32_t v = *value;
    CodecProtocol::Show(capsule, Presented(v) == 1
                                     ? txt::Format("%d", v)
                                     : ChoiceCodec::NameOf(capsule.host, kSelList, kSelId, v));

    if (CodecProtocol::HandlesKeys(capsule)) {
        const int32_t key = capsule.key;
        const char c = CodecProtocol::TypedChar(key);
        if (key == cmcCellCapsule::kKeySpace || key == cmcCellCapsule::kKeyBackspace) {
            const int delta = key == cmcCellCapsule::kKeySpace ? 1 : -1;
            int32_t p = Presented(v);
            // A code number starts the step at item 1. A step that lands on item 1 steps again, so
            // space and backspace move only among the named values.
            if (ChoiceCodec::StepInList(capsule.host, kSelList, kSelId, &p, delta) && p == 1)
                ChoiceCodec::StepInList(capsule.host, kSelList, kSelId, &p, delta);
            // The stepped item itself becomes the value, since only item 1 stands for a code
            // number.
            if (p != Presented(v)) {
                *value = p;
                changed = 1;
                CodecProtocol::Show(capsule,
                                    Presented(p) == 1
                                        ? txt::Format("%d", p)
                                        : ChoiceCodec::NameOf(capsule.host, kSelList, kSelId, p));
            }
        } else if (key == cmcCellCapsule::kKeyEnter) {
            // The list opens on item 1 for any code number, so it marks the code-number entry.
            ChoiceCodec::OpenList(capsule, kSelId, Presented(v), kSelList, opened);
        } else if (CodecProtocol::IsDigitKey(key) || c == '.' || c == 'o' || c == 'O') {
            // The editor opens holding the key, so digits start a number and 'o' can start "off".
            CodecProtocol::OpenEditorWith(capsule, c, opened);
        }
    }
    return changed;
}
