#pragma once
#include <cstdint>
#include <string>

#include "cells/cmcCellCapsule.h"

class cmcGTex;
class datCh;

// The receive or transmit frequency of a memory channel, shown and typed in megahertz. A
// typed frequency is completed to the channel grid (a multiple of 2500 or 3125 Hz); a
// receive frequency typed on a channel not in use brings the channel into use with the same
// transmit frequency.
class FrequencyCodec {
public:
    bool receive = true;
    // The model type whose band a typed frequency must lie in.
    int modelType = 0;

    int Run(cmcCellCapsule& capsule, datCh* channel, int& repaint, int& opened) const;

    // The first grid frequency that the typed digits can begin, or 0 when there is none.
    // The grid is 2500 / 3125 Hz in steps of 625 Hz, or the 5000 / 6250 Hz variant in steps
    // of 1250 Hz.
    static uint32_t CompleteToGrid(uint32_t f, bool wideGrid = false);
    // "%d.%06d" megahertz.
    static std::string Text(uint32_t hertz);
    // A model type's band in words ("446.000 to 446.200 MHz", ranges joined), from the
    // overlay texts; and the refusal of a frequency outside it, for the status bar.
    static std::string BandText(cmcGTex* texts, int modelType);
    static std::string OutOfBandNote(cmcGTex* texts, int modelType, const std::string& typed);
    static constexpr const char* kBandKey = "GI_App_BandRange";
    static constexpr const char* kOutOfBandKey = "GI_Mess_OutOfBand";
    static constexpr const char* kOffGridKey = "GI_Mess_OffGrid";
    static constexpr const char* kLettersKey = "GI_Sheet_Typed_FreqLetters";
};
