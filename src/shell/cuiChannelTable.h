#pragma once
#include <functional>
#include <string>

class indRulesHost;

// The File menu's channel table commands: the memory channels of every bank written to a
// CSV file, and a CSV file typed back into them (all or nothing, problems listed). The file
// is named through the program's file dialogs.
class cuiChannelTable {
public:
    // Whether the desktop writes numbers with a decimal comma. Tests replace it.
    static std::function<bool()> decimalComma;

    // 0 when written (and confirmed with where and how many); -1 when cancelled; 1 when the
    // file could not be written. common: the layout other radio programming tools exchange;
    // name: the file name the dialog proposes (after the document's).
    static int Export(indRulesHost& host, bool common = false, const std::string& name = {});
    // 0 when imported; -1 when cancelled; 1 when the file could not be read or had problems.
    // A table in the common layout is recognised by its header.
    static int Import(indRulesHost& host);
};
