#pragma once
#include <string>

// The key sequences a dealer may type into the About box or the main window: the maker
// sequence (the machine-wide settings hold it) starts maker mode, "zunkelah" on PMR446
// digital starts extended mode, and the credit sequence shows the program's credit. Only the
// typed characters are kept here; what each sequence starts is the main window's.
class indKeySequences {
public:
    enum Found : unsigned { kNone = 0, kMaker = 1, kExtended = 2, kCredit = 4 };

    // Takes one typed character; returns what it completes (flags of Found). A completed
    // maker sequence ends the character's work: nothing else is looked at.
    unsigned Type(char c, const std::string& makerSequence, bool makerActive, int modelType);
    // Starts the maker sequence afresh (the About box opens, the caution was declined).
    void Reset() { m_makerPos = 0; }
    int MakerPosition() const { return m_makerPos; }
    // The credit's message, put together only when needed.
    static std::string CreditText();

private:
    int m_makerPos = 0;
    std::string m_typed8;   // the last 8 characters, on PMR446 digital
    std::string m_typed32;  // the last 32 characters
};
