#pragma once
#include <string>
#include <vector>

#include "cells/cmcCellObj.h"

class cmcEeprom;
class cmcGTex;

// Which pages a document offers. The navigation tree's nodes carry user flags that tie a page
// to model types and modes; a page whose flags leave it out holds bytes that the radio of
// this model type uses for something else, or not at all. Every view that lists pages (the
// tree, the settings text, the compare) asks here, so that they offer the same pages.
struct indPageState {
    int modelType = 0;
    bool maker = false;
    bool extendedAccess = false;
    bool adjust = false;
};

class indPages {
public:
    // Whether the image opens the extended-access pages (the digital timers).
    static bool ExtendedAccess(const cmcEeprom& image);
    // Whether a tree node's flags leave its page out for the state.
    static bool Dropped(const cmcCellObj& node, const indPageState& state);
    // The sheet entries of the tree's pages that the state keeps, in the tree's order; a
    // page left out takes the pages under it along.
    static std::vector<std::string> Sheets(cmcGTex& texts, const indPageState& state);
    // Of the given sheet entries, in their order, those the state offers: the ones whose
    // page stays in the tree and the ones the tree does not name.
    static std::vector<std::string> Offered(cmcGTex& texts, const indPageState& state,
                                            const std::vector<std::string>& entries);
};
