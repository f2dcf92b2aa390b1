#pragma once
#include <QPointer>
#include <array>
#include <string>

#include "rules/indCompare.h"

class QAction;
class cmcEeprom;
class cuiCompareWindow;
class cuiMain;
class indActiveCell;

// The main window's comparisons: the working image setting by setting against a clone file
// the dealer chooses, against the document's file as last saved, or against the radio (read
// into an image of its own: the document is not touched); their menu entries, the compare
// window, opening the sheet of a listed difference, and the folder of automatic backups.
class indCompareActions {
public:
    // The rules show each setting as its sheet does.
    indCompareActions(cuiMain& main, indActiveCell& rules);
    ~indCompareActions();
    indCompareActions(const indCompareActions&) = delete;
    indCompareActions& operator=(const indCompareActions&) = delete;

    // The menu entries: three in the File menu, one in the Radio menu.
    enum Entry { kEntryCompareFile, kEntryCompareSaved, kEntryBackupFolder, kEntryCompareRadio };
    static constexpr int kEntries = 4;
    QAction* EntryAction(Entry entry) const { return m_entries[entry]; }
    // Puts the entries into the File and Radio menus (again after the menu was rebuilt) in
    // the language of the overlay; their state follows the document.
    void InstallEntries();
    void UpdateEntries();

    void CompareWithFile();
    // Compares the working image with the clone file at path (a backup from the record).
    void CompareWithClone(const std::string& path);
    void CompareWithSaved();
    void CompareWithRadio();
    // Opens the folder of the automatic backups in the desktop's file manager, making it
    // first when it is missing. False, after a message, when it could not be made or
    // nothing opened it.
    bool OpenBackupFolder();
    cuiCompareWindow* Window() const;
    void CloseWindow();

private:
    // Compares the working image with b and shows the result; nameB names b.
    void ShowCompare(const std::string& nameB, const cmcEeprom& b);
    // Opens the sheet of a listed difference at its cell.
    void OpenDifference(const indCompare::Difference& difference);

    cuiMain& m_main;
    indActiveCell& m_rules;
    std::array<QAction*, kEntries> m_entries{};
    QAction* m_separator = nullptr;
    QPointer<cuiCompareWindow> m_window;
};
