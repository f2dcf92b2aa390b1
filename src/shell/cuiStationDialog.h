#pragma once
#include <QDialog>
#include <memory>
#include <vector>

#include "jobs/indStationJob.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class indActiveCell;
class cuiHtmlHelp;
class indCloneWrite;
class indDocument;
class indHeadlessHost;
class indWriteJob;

// "Program Radios as They Are Plugged In": the station job on a clone file the dealer picks
// (the document's file unless another is chosen) and one or more ports. The file is opened
// into a document of the station's own, so every radio gets the file as it was saved, not
// the window's unsaved edits; it is checked once before any port opens and confirmed with
// one question. Each port then has
// a large panel that says where it stands (waiting, backing up, writing with its progress,
// verified with the radio's serial number, failed and why) and what it has done. Stop ends
// each port after its current radio; the dialog cannot be closed while a port is at work.
class cuiStationDialog : public QDialog {
    Q_OBJECT
public:
    // The window's write gives the questions and the document the file defaults to.
    cuiStationDialog(indCloneWrite& write, QWidget* parent);
    ~cuiStationDialog() override;

    QLineEdit* FileEdit() const { return m_file; }
    QPushButton* BrowseButton() const { return m_browse; }
    QPlainTextEdit* PortsEdit() const { return m_ports; }
    QLineEdit* PasswordEdit() const { return m_password; }
    QCheckBox* WriteAgainBox() const { return m_again; }
    QPushButton* StartButton() const { return m_start; }
    QPushButton* StopButton() const { return m_stop; }
    QLabel* Summary() const { return m_summary; }
    // A port's panel: its large state line, its progress and its tally.
    QLabel* StateLabel(int port) const { return m_panels[static_cast<size_t>(port)].state; }
    QProgressBar* ProgressBar(int port) const { return m_panels[static_cast<size_t>(port)].bar; }
    QLabel* TallyLabel(int port) const { return m_panels[static_cast<size_t>(port)].tally; }
    // Opens the backup and change list of the port's last radio (once it is done).
    QPushButton* ChangesButton(int port) const
    {
        return m_panels[static_cast<size_t>(port)].changes;
    }
    QPushButton* HelpButton() const { return m_helpButton; }
    cuiHtmlHelp* Help() const { return m_help.get(); }
    int PanelCount() const { return static_cast<int>(m_panels.size()); }
    // The running station (null before the first start).
    indStationJob* Station() const { return m_station.get(); }
    indWriteJob* Job() const { return m_job.get(); }

    // Opens the file, checks it and starts every port; false when the file, the ports or the
    // checks refuse, or the dealer cancelled.
    bool StartStation();
    void StopStation();
    // The station's help page.
    void ShowHelp();
    // The backup and the change list of a port's last radio, as a fleet's row shows them.
    void ShowChanges(int port);

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Panel {
        QGroupBox* box = nullptr;
        QLabel* state = nullptr;
        QProgressBar* bar = nullptr;
        QLabel* tally = nullptr;
        QPushButton* changes = nullptr;
    };
    void Browse();
    void BuildPanels(const std::vector<indStationJob::Port>& ports);
    void ShowPort(int port);
    void Ended();
    void Lock(bool running);

    indCloneWrite& m_writer;
    QLineEdit* m_file = nullptr;
    QPushButton* m_browse = nullptr;
    QPlainTextEdit* m_ports = nullptr;
    QLineEdit* m_password = nullptr;
    QCheckBox* m_again = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_helpButton = nullptr;
    // Help of its own: a help window of the main window would sit behind this modal dialog.
    std::unique_ptr<cuiHtmlHelp> m_help;
    QWidget* m_panelArea = nullptr;
    QLabel* m_summary = nullptr;
    std::vector<Panel> m_panels;
    // The station's own document of the file, its rules and its write job.
    std::unique_ptr<indDocument> m_doc;
    std::unique_ptr<indHeadlessHost> m_host;
    std::unique_ptr<indActiveCell> m_rules;
    std::unique_ptr<indWriteJob> m_job;
    std::unique_ptr<indStationJob> m_station;
};
