/*
 * Shows and edits one frequency of a memory channel as megahertz text in a sheet cell, the receive
 * or the transmit one depending on the receive flag. Run reads the stored frequency and turns
 * typed text into hertz. It completes that value to the channel grid with CompleteToGrid and
 * checks it against the model's bands, leaving a note in the capsule when it is refused. It then
 * handles the keys that open the editor and writes the value and the in-use state back into the
 * channel. Last, it replaces the shown text for a channel not in use, or for a transmit frequency
 * equal to the receive one.
 */
#include "rules/FrequencyCodec.h"

#include "cells/CodecProtocol.h"
#include "cells/cmcCellObj.h"
#include "model/datCh.h"
#include "model/indModelType.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "platform/TextUtil.h"

namespace {

// Replaces only the horizontal alignment bits of the cell's layout with align and keeps the other
// bits; a capsule without a cell is left alone.
void SetAlign(cmcCellCapsule& capsule, int align)
{
    if (capsule.cell != nullptr)
        capsule.cell->layout =
            static_cast<uint8_t>((capsule.cell->layout & ~cmcCellObj::kHAlignMask) | align);
}

}  // namespace

std::string FrequencyCodec::Text(uint32_t hertz)
{
    // Whole megahertz, then the remainder as six zero-padded digits: 446006250 Hz gives
    // "446.006250".
    return txt::Format("%d.%06d", static_cast<int>(hertz / 1000000),
                       static_cast<int>(hertz % 1000000));
}

std::string FrequencyCodec::BandText(cmcGTex* texts, int modelType)
{
    if (texts == nullptr)
        return {};
    const indBands bands = indBandsOf(modelType);
    // Truncates to kilohertz for the band text: 446006250 Hz gives "446.006".
    const auto mhz = [](uint32_t hz) {
        return txt::Format("%d.%03d", static_cast<int>(hz / 1000000),
                           static_cast<int>(hz % 1000000 / 1000));
    };
    std::string out;
    for (int i = 0; i < bands.count; ++i) {
        const std::string range = OvlFormat(texts->GetLine(kBandKey, 0),
                                            {mhz(bands.first[i].low), mhz(bands.first[i].high)});
        out = i == 0 ? range : OvlFormat(texts->GetLine(kBandKey, 1), {out, range});
    }
    return out;
}

std::string FrequencyCodec::OutOfBandNote(cmcGTex* texts, int modelType, const std::string& typed)
{
    if (texts == nullptr)
        return {};
    return OvlFormat(texts->GetLine(kOutOfBandKey, 0), {typed, BandText(texts, modelType)});
}

uint32_t FrequencyCodec::CompleteToGrid(uint32_t f, bool wideGrid)
{
    // d becomes the power of ten of f's trailing zeros, at most 100000; those zeros stand for
    // digits not typed, so f to f + d - 1 is the span the typed digits can begin. "446.1" gives f
    // = 446100000, d = 100000; "446.00625" gives f = 446006250, d = 10.
    uint32_t d = 1;
    while (d < 100000 && f % (d * 10) == 0)
        d *= 10;
    const uint32_t step = wideGrid ? 1250 : 625;
    const uint32_t a = wideGrid ? 5000 : 2500;
    const uint32_t b = wideGrid ? 6250 : 3125;
    const uint64_t last = static_cast<uint64_t>(f) + d - 1;
    // Starting at the 100 kHz boundary below f keeps r on the 625 Hz lattice, which holds every
    // multiple of a and b. For f = 446006250 the walk returns 446006250, a multiple of 3125. For f
    // = 446001000, d is 1000, and no multiple of 2500 or 3125 lies in 446001000 to 446001999, so
    // the result is 0.
    for (uint64_t r = f / 100000 * 100000; r <= last; r += step) {
        if (r >= f && (r % a == 0 || r % b == 0))
            return static_cast<uint32_t>(r);
    }
    return 0;
}

int FrequencyCodec::Run(cmcCellCapsule& capsule, datCh* ch, int& /*repaint*/, int& opened) const
{
    // With a context set, the cell shows and stores nothing and reports no change.
    if (capsule.context != nullptr)
        return 0;
    const bool wasInUse = ch->InUse();
    uint32_t value = receive ? ch->freqR : ch->freqT;
    bool unconfirmed = receive ? !wasInUse : (ch->status & datCh::kStatusUnconfirmedT) != 0;
    int changed = 0;

    if (capsule.inputMode == cmcCellCapsule::kInputText) {
        std::string typed = CodecProtocol::KeepChars(capsule.inputText, "0123456789.");
        // At most nine characters are read as megahertz; adding 0.5 rounds to the nearest hertz
        // before the clamp.
        if (typed.size() > 9)
            typed.resize(9);
        double hz = CodecProtocol::ReadReal(typed) * 1000000.0 + 0.5;
        if (hz > 799999999.5)
            hz = 799999999.5;
        if (hz < 0)
            hz = 0;
        const uint32_t g = CompleteToGrid(static_cast<uint32_t>(hz));
        const bool inBand = indBandsOf(modelType).Holds(g);
        if (g > 0 && !typed.empty() && !inBand)
            capsule.note = OutOfBandNote(CodecProtocol::Texts(capsule), modelType,
                                         txt::Trim(capsule.inputText));
        // Digits no channel frequency begins with: say which frequencies the cell takes.
        if (g == 0 && !typed.empty() && CodecProtocol::Texts(capsule) != nullptr)
            capsule.note = OvlFormat(
                CodecProtocol::Texts(capsule)->GetLine(kOffGridKey, 0),
                {txt::Trim(capsule.inputText), BandText(CodecProtocol::Texts(capsule), modelType)});
        // Letters where a frequency goes: say so, and which frequencies the cell takes.
        if (typed.empty() && !txt::Trim(capsule.inputText).empty() &&
            CodecProtocol::Texts(capsule) != nullptr &&
            CodecProtocol::Texts(capsule)->HasKey(kLettersKey)) {
            capsule.note = OvlFormat(CodecProtocol::Texts(capsule)->GetLine(kLettersKey, 0),
                                     {"%s", BandText(CodecProtocol::Texts(capsule), modelType),
                                      txt::Trim(capsule.inputText)});
            capsule.noteNamesCell = true;
        }
        // Only a nonzero in-band grid frequency is taken. A receive change also moves the transmit
        // frequency when the two were equal, so a simplex channel stays simplex.
        if (g > 0 && !typed.empty() && inBand) {
            if (receive && ch->freqR == ch->freqT)
                ch->freqT = g;
            value = g;
            unconfirmed = false;
            changed = 1;
        }
    }
    if (value > datCh::kMaxFrequency)
        value = datCh::kMaxFrequency;

    SetAlign(capsule, 2);
    const std::string text = Text(value);
    CodecProtocol::Show(capsule, text);

    if (CodecProtocol::HandlesKeys(capsule)) {
        const int32_t key = capsule.key;
        const char c = CodecProtocol::TypedChar(key);
        if (key == cmcCellCapsule::kKeyEnter || key == cmcCellCapsule::kKeySpace ||
            key == cmcCellCapsule::kKeyBackspace) {
            // A channel not in use opens an empty editor rather than its stored frequency.
            CodecProtocol::OpenEditor(capsule, wasInUse ? text : std::string(), opened);
        } else if (c == '.') {
            CodecProtocol::OpenEditor(capsule, text, opened);
            // Puts the caret just after the dot: "446.006250" gives position 4.
            capsule.selStart = static_cast<int32_t>(text.find('.')) + 1;
            capsule.selLength = 0;
        } else if (c == '=' && !receive) {
            CodecProtocol::OpenEditor(capsule, Text(ch->freqR), opened);
        } else if (CodecProtocol::IsDigitKey(key)) {
            CodecProtocol::OpenEditorWith(capsule, c, opened);
        }
    }

    // Store
    if (receive) {
        ch->freqR = value;
        // On a channel not in use the frequency is copied to transmit and the receive status bit
        // records whether it was confirmed; the channel comes into use only after a typed in-band
        // frequency.
        if (!wasInUse) {
            ch->status = unconfirmed ? (ch->status | datCh::kStatusUnconfirmedR)
                                     : (ch->status & ~datCh::kStatusUnconfirmedR);
            ch->freqT = value;
        }
        ch->SetInUse(!unconfirmed);
    } else {
        ch->freqT = value;
    }

    // Final display
    if (opened != cmcCellCapsule::kResultEditor) {
        // Unless the editor opened, a channel not in use shows blank. A transmit frequency equal
        // to the receive one shows "<-" with alignment 1.
        if (!ch->InUse()) {
            CodecProtocol::Show(capsule, "");
        } else if (!receive && ch->freqT == ch->freqR) {
            CodecProtocol::Show(capsule, "<-");
            SetAlign(capsule, 1);
        }
    }
    return changed;
}
