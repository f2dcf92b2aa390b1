#pragma once
#include <string>

#include "cells/cmcCellObj.h"

class cmcGTex;

// What the clone file and the radio keep. A setting that neither keeps is not shown to a
// dealer: every view (sheets, tree, print, compare, settings text, tables) asks here. The
// maker's own view still shows them, so that the factory's tools over them stay reachable.
class indKept {
public:
    // The setting of a cell (its identifier's storage) survives a save and a clone write.
    // Cells without storage of their own (labels, commands, channel fields) count as kept.
    static bool Kept(const cmcCellObj& cell);
    // Whether a view shows the cell: kept, or the maker's view.
    static bool Shown(const cmcCellObj& cell, bool maker);
    // Whether a sheet entry has any value cell that is shown: a sheet without one is left
    // out of the tree.
    static bool SheetShown(cmcGTex& texts, const std::string& entry, bool maker);
    // A value cell: one that takes input and has an identifier.
    static bool IsValue(const cmcCellObj& cell);
};
