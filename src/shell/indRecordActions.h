#pragma once
#include <QPointer>
#include <array>
#include <string>
#include <vector>

class QAction;
class cuiRecordWindow;
class indMain;

// The Radio menu's programming record and restore: the record window (every radio written,
// filtered by serial number or file, whose rows open or compare their backups), and the
// restore of a radio from one of its backups: the radio on the port is identified, its
// backups are found by its serial number, the dealer picks one, and the write job writes it
// back (a backup of what the radio holds now first, the change list, the read-back after).
class indRecordActions {
public:
    explicit indRecordActions(indMain& main);
    ~indRecordActions();
    indRecordActions(const indRecordActions&) = delete;
    indRecordActions& operator=(const indRecordActions&) = delete;

    enum Entry { kEntryRecord, kEntryRestore };
    static constexpr int kEntries = 2;
    QAction* EntryAction(Entry entry) const { return m_entries[entry]; }
    // Puts the entries into the Radio menu, after Compare With Radio (again after the menu
    // was rebuilt), in the language of the overlay.
    void InstallEntries();
    void UpdateEntries();

    // Opens the record window (or brings it up, read again).
    void ShowRecord();
    cuiRecordWindow* Window() const;
    void CloseWindow();
    // Restores the radio on the port from one of its backups.
    void Restore();

private:
    // Once the radio answered: its backups, the dealer's choice, then the write.
    void RestoreRadio(const std::vector<uint8_t>& info, int modelCode);
    // The dialog listing the backups (paths, oldest first) newest first: the chosen
    // path, or "" when the dealer cancelled.
    std::string PickBackup(const std::string& model, const std::string& serial,
                           const std::vector<std::string>& paths);

    indMain& m_main;
    std::array<QAction*, kEntries> m_entries{};
    QPointer<cuiRecordWindow> m_window;
};
