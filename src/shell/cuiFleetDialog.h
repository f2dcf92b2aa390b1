#pragma once
#include <QDialog>
#include <memory>

#include "jobs/indFleetJob.h"
#include "link/indFleetWrite.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class cuiCloneUi;
class indCloneWrite;
class indDocument;

// "Write to Several Radios": the write job on every port of a list at once (or one after
// another): the file checked once before any port opens, one confirmation naming the file
// and the radios, then each radio backed up, written and read back; a table shows each
// radio's port, model, step, progress, result, verification and backup in words as they
// change (a double-click shows what its write changed), and a summary at the end names
// each radio that failed and why. No radio stops the batch with a box.
class cuiFleetDialog : public QDialog {
    Q_OBJECT
public:
    // The window's write gives the job, its checks and its questions.
    cuiFleetDialog(indCloneWrite& write, QWidget* parent);
    ~cuiFleetDialog() override;

    // The ports as typed, one per line: a port number or a device path.
    static std::vector<indFleetWrite::Port> ParsePorts(const QString& text, bool* ok);

    QPlainTextEdit* PortsEdit() const { return m_ports; }
    QLineEdit* PasswordEdit() const { return m_password; }
    QCheckBox* OneAtATimeBox() const { return m_oneAtATime; }
    QTableWidget* Table() const { return m_table; }
    QPushButton* WriteButton() const { return m_write; }
    QLabel* Summary() const { return m_summary; }
    indFleetJob& Fleet() { return *m_fleet; }
    // The table's columns.
    enum Column {
        ColPort,
        ColModel,
        ColStep,
        ColProgress,
        ColResult,
        ColVerify,
        ColBackup,
        ColCount
    };
    // Shows what the write changed on the radio of a row.
    void ShowChanges(int row);

    // Starts the writes; false when the ports cannot be read, two of them reach one device
    // or a write runs.
    bool StartWrite();

protected:
    void reject() override;

private:
    void Show(int index);
    void ShowLive(int index, const indFleetWrite::Live& live);
    void Lock(bool running);
    void ShowSummary();
    // What each column says of a radio.
    std::string ModelText(const indFleetWrite::Outcome& o) const;
    std::string Why(int index) const;
    std::string VerifyText(const indFleetWrite::Outcome& o) const;

    indCloneWrite& m_writer;
    indDocument& m_doc;
    QLabel* m_summary = nullptr;
    QPlainTextEdit* m_ports = nullptr;
    QLineEdit* m_password = nullptr;
    QCheckBox* m_oneAtATime = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_write = nullptr;
    std::unique_ptr<cuiCloneUi> m_ui;
    std::unique_ptr<indFleetJob> m_fleet;
};
