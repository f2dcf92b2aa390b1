#pragma once
#include <cstdint>
#include <string>

#include "rules/indActiveCell.h"

class cmcCellObj;
class indRulesHost;

// Types values into cells as the dealer types them into a sheet, for every import. A text is
// read as the cell reads it (a decimal comma only in a cell that holds a number, also before
// a unit), "<-" in a transmit cell stands for the receive value beside it, and a tone cell
// takes the tone list's name for no tone. Whether the cell took a value is judged as a paste
// judges it: the cell shows it, allowing for case, surrounding blanks, the zeros that do not
// change a number and a unit the text left out.
class indCellTypist {
public:
    explicit indCellTypist(indRulesHost& host);

    indActiveCell& Rules() { return m_rules; }
    // The text the cell shows, as the rules give it.
    std::string Shown(const cmcCellObj& cell, int32_t bank);
    // The text as the cell reads it (a decimal comma made a point in a number cell).
    std::string Read(const cmcCellObj& cell, int32_t bank, const std::string& text);
    // Whether the cell shows the text (already read); a cell that shows "<-" shows the value
    // of receive, the cell before it, when one is given.
    bool Shows(const cmcCellObj& cell, int32_t bank, const std::string& text,
               const cmcCellObj* receive = nullptr);
    // Types the text into the cell as a dealer does; true when the cell then shows it. A
    // refused or limited value stays as the rules left it: the caller decides what to keep.
    bool Type(const cmcCellObj& cell, int32_t bank, const std::string& text,
              const cmcCellObj* receive = nullptr);
    // Makes a choice of the cell's list, as a click in the list does.
    void Choose(const cmcCellObj& cell, int32_t bank, int32_t item);

    // A text as the cell with this identifier reads it when typed: a decimal comma is a
    // point in a cell that holds a number (by its shown text, "" for one that shows nothing),
    // never in a text cell. The sheet reads typed values through this too.
    static std::string AsCellReads(int32_t cellId, const std::string& text,
                                   const std::string& shownBefore);

    // Cells the importers treat with care.
    static bool IsTone(int32_t id);
    static bool IsReceiveFrequency(int32_t id);
    // The transmit cells that show "<-" for a value equal to the receive cell's, which
    // stands just before them.
    static bool IsTransmitOfPair(int32_t id);

private:
    indActiveCell m_rules;
};
