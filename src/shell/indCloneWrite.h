#pragma once
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

#include "common/cmcEeprom.h"
#include "link/indRadioSession.h"
#include "rules/indCompare.h"

class QDialog;
class indMain;
struct dst_CDrv_Result;

class indActiveCell;
class indDocument;

// The program's clone write around the radio session. Before the port opens, the checks of
// the check sheets run on the image: errors stop the write with a list of where they are,
// warnings are listed and the dealer may go on. The session then asks the write's questions
// once the radio answered, keeps the radio's present contents as a backup, shows the
// settings that will change for confirmation, writes and reads back. Every failure ends with
// one message, the window enabled and the working image untouched, and a write that fails
// its verification is never reported as a success.
class indCloneWrite {
public:
    explicit indCloneWrite(indMain& main) : m_main(main) {}
    indCloneWrite(const indCloneWrite&) = delete;
    indCloneWrite& operator=(const indCloneWrite&) = delete;

    // The checks before the port opens; false stops the write.
    bool Checks();
    // Starts the write as one radio job.
    void Start();

    // What a double-click in a list does: opens the sheet of the setting at its cell.
    void OpenAt(const indCompare::Difference& where);

    // The write's change list as the dealer reads it: a channel that comes into use or
    // leaves it is one row ("not in use" on the other side), blank and placeholder-looking
    // values are said in words. The question above it, counting channels as channels.
    static std::string ChangeQuestion(std::vector<indCompare::Difference>& changes);
    // A failed verification in the dealer's words: each setting that differs between what
    // was sent over ranges and what the radio holds back (by address where no sheet shows
    // the byte).
    static std::vector<std::string> DifferenceLines(const indDocument& doc, indActiveCell& rules,
                                                    const cmcEeprom& sent,
                                                    const std::vector<int32_t>& ranges,
                                                    const cmcEeprom& back);

private:
    enum Result { kCancelled = 0, kAccepted = 1, kOpenCell = 2 };
    // A list dialog: a text above a difference table, a button that goes on (none when
    // goKey is empty) and one that stops. A double-click on a row ends it with kOpenCell.
    int ShowList(const std::string& text, const std::string& columnsKey,
                 std::vector<indCompare::Difference> rows, const std::string& goKey,
                 const std::string& stopKey, const char* name);
    // The settings that differ between two EEPROM areas, radio first, ours second.
    std::vector<indCompare::Difference> Differences(const cmcEeprom& radio,
                                                    const cmcEeprom& ours) const;
    void Finished(const indRadioSession::Outcome& out);
    void VerifyFailed(const indRadioSession::Outcome& out);

    indMain& m_main;
    bool m_verify = true;
};
