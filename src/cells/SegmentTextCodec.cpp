/*
 * Keeps a fixed-length byte text for a segment display. Typed text, or a choice from the segment
 * text window, is stored into length bytes. The text up to its first zero byte is then shown, and
 * drawn as segments when a canvas is given. Enter, backspace or a printable key opens the window.
 */
#include "cells/SegmentTextCodec.h"

#include "cells/CodecProtocol.h"
#include "cells/ICellPopups.h"
#include "cells/Segchar.h"
#include "cells/SegmentText.h"

int SegmentTextCodec::Run(cmcCellCapsule& capsule, uint8_t* value, int& /*repaint*/,
                          int& opened) const
{
    // The segment text window hands its text back as a choice of a Flex0 cell.
    if (CodecProtocol::ForeignContext(capsule, Flex0))
        return 0;
    const int n = length < 0 ? 0 : length;
    int changed = 0;
    if (capsule.inputMode == cmcCellCapsule::kInputText ||
        capsule.inputMode == cmcCellCapsule::kInputChoice) {
        std::string stored = SegEscapedToStored(capsule.inputText);
        // Short input is padded to length with zeros or spaces; longer input is cut at length
        // bytes, which value must hold.
        if (static_cast<int>(stored.size()) < n)
            stored.append(n - stored.size(), zeroFill ? '\0' : ' ');
        for (int i = 0; i < n; ++i)
            value[i] = static_cast<uint8_t>(stored[i]);
        changed = 1;
    }

    std::string text;
    for (int i = 0; i < n && value[i] != 0; ++i)
        text += static_cast<char>(value[i]);
    // Trailing spaces are treated as padding only when zeroFill is off.
    if (!zeroFill) {
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
    }
    CodecProtocol::Show(capsule, text);

    if (capsule.canvas != nullptr && capsule.rect != nullptr) {
        DrawSegmentText(*capsule.canvas, *capsule.rect,
                        reinterpret_cast<const uint8_t*>(text.c_str()), n, 16, 1, userChars,
                        Segchar::FromOverlay());
        // Once the segments are drawn, the text that Show put into capsule.text is emptied.
        capsule.text.clear();
    }

    ICellPopups* popups = CodecProtocol::Popups(capsule);
    if (CodecProtocol::HandlesKeys(capsule) && popups != nullptr) {
        const int32_t key = capsule.key;
        if (key == cmcCellCapsule::kKeyEnter || key == cmcCellCapsule::kKeyBackspace) {
            popups->OpenSegmentText(capsule, CodecProtocol::Texts(capsule), text, true, n,
                                    userChars);
            opened = cmcCellCapsule::kResultPopup;
        } else if (key >= 32 && key <= 126) {
            // A typed '.' is handed to the window as the byte 0xA0, not as itself.
            const std::string typed(1, key == '.' ? '\xA0' : static_cast<char>(key));
            popups->OpenSegmentText(capsule, CodecProtocol::Texts(capsule), typed, false, n,
                                    userChars);
            opened = cmcCellCapsule::kResultPopup;
        }
    }
    return changed;
}
