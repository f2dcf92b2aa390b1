#pragma once
#include <functional>
#include <string>
#include <vector>

class QAction;
class QWidget;
class cuiSheet;

// Blocks of cells to and from spreadsheets, as tab-separated text: copy puts the texts of
// the selected cells on the clipboard, a row per line; paste types each value of the
// clipboard's text into the cells from the current one on, as if typed there. A value a
// cell does not take leaves the cell as it was; those are listed afterwards. A paste is one
// step of the edit history. The windows that hold sheets give the commands their keys.
class cuiSheetClipboard {
public:
    struct Refusal {
        int line = 0;   // of the pasted text, from 1
        int field = 0;  // within the line, from 1
        std::string text;
    };

    // The selected block as tab-separated text (lines end with LF).
    static std::string CopyText(cuiSheet& sheet);
    static void Copy(cuiSheet& sheet);
    // Pastes text from the current cell on; returns the values that were not taken.
    static std::vector<Refusal> PasteText(cuiSheet& sheet, const std::string& text);
    // Pastes the clipboard and shows a message listing what was not taken.
    static void Paste(cuiSheet& sheet);

    // Copy and Paste with the platform's keys (Ctrl+C, Ctrl+Insert; Ctrl+V, Shift+Insert)
    // while the focus is within area, on the sheet that sheet() names then. A choice list
    // and a moment without a sheet take no copy or paste. The actions belong to area; a
    // menu may show them too.
    struct Actions {
        QAction* copy = nullptr;
        QAction* paste = nullptr;
    };
    static Actions AddActions(QWidget* area, std::function<cuiSheet*()> sheet);
    // The sheet the commands may act on: shown, not a choice list.
    static bool Usable(const cuiSheet* sheet);
};
