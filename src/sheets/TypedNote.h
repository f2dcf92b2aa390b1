#pragma once
#include <string>

// What became of a text typed into a cell, told to the dealer in the status bar. The
// codecs keep or limit a typed value without a word; the sheet compares the typed text
// with what the cell shows afterwards and says what was stored and why.
namespace typed {

enum class Outcome {
    Taken,    // the cell shows what was typed (allowing for case, completion and format)
    Refused,  // nothing was stored: the cell shows what it showed before
    Cut,      // the start of the text was stored, the rest did not fit
    Changed,  // another value was stored: rounded to a step or limited to a range
    Stored,   // the text was read as another value than it says (a number as a code)
};

// A number typed with a decimal comma and no point ("146,52") reads as if the comma were
// a point; any other text is returned as it is.
std::string DecimalPoint(const std::string& text);
// The same, but only for a cell that holds a number: one that shows a number (with or
// without its unit, or "<-" or "Off") or nothing yet. A text cell keeps its commas.
std::string DecimalPointFor(const std::string& text, const std::string& shownBefore);

// True when text is a plain decimal number (sign, digits, at most one point).
bool ReadNumber(const std::string& text, double* value);

// typed: the text as given to the cell; before and after: the cell's text before and after
// the entry; same: the text the cell stands for when it shows "<-" (the value to its left).
Outcome Judge(const std::string& typed, const std::string& before, const std::string& after,
              const std::string& same = {});

// The status bar line for an outcome, from the overlay texts under the four keys
// GI_Sheet_Typed_Refused, _RefusedEmpty, _Cut, _Changed and _Stored (their "%s" are filled
// in order: caption, typed text, stored text; the cut note has caption and stored text);
// empty when there is nothing to say. Without a stored text the changed text serves.
std::string Note(Outcome outcome, const std::string& caption, const std::string& typed,
                 const std::string& after, const std::string& refused,
                 const std::string& refusedEmpty, const std::string& cut,
                 const std::string& changed, const std::string& stored = {});

}  // namespace typed
