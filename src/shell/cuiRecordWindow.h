#pragma once
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "jobs/indProgrammingRecord.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The programming record as a table, newest first: one row for each radio written, with
// the time, the radio (serial number, model, firmware), the port, who wrote it, the file,
// the outcome and the backup kept before the write. A filter line shows only the radios
// whose serial number or file contains its text. From a row the backup opens as the
// document or is compared with it (the main window does both through the callbacks). A
// window of its own over the main window; Escape closes it.
class cuiRecordWindow : public QWidget {
public:
    explicit cuiRecordWindow(QWidget* owner);

    // Shows the record's entries (oldest first, as the record keeps them); skipped counts
    // the lines that were not entries.
    void SetEntries(std::vector<indProgrammingRecord::Entry> entries, int skipped);
    // The entry of the selected row, or null.
    const indProgrammingRecord::Entry* Selected() const;
    std::function<void(const std::string& backup)> onOpenBackup;
    std::function<void(const std::string& backup)> onCompareBackup;

    QLineEdit* Filter() const { return m_filter; }
    QTableWidget* Table() const { return m_table; }
    QLabel* CountLine() const { return m_count; }
    QPushButton* OpenButton() const { return m_open; }
    QPushButton* CompareButton() const { return m_compare; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Fill();
    void UpdateButtons();
    // Hands the selected row's backup to a callback, or says why there is none.
    void UseBackup(const std::function<void(const std::string&)>& use);

    std::vector<indProgrammingRecord::Entry> m_entries;
    std::vector<size_t> m_rows;  // the entry shown in each row
    int m_skipped = 0;
    QLineEdit* m_filter = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_compare = nullptr;
};
