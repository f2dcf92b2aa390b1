/*
 * Runs a station write: one saved clone file is written to radios on several ports at once, with a
 * panel per port showing its state in large letters, progress, tallies and a button for the
 * changes made. StartStation checks the file and the port list, opens the file into a document of
 * the dialog's own, and builds host, rules, write job and station job on top of it, in that order,
 * each holding the one before. The station job reports each port change through ShowPort and the
 * end of the run through Ended. While it runs, Lock disables the inputs and Close and reject
 * refuses, so the dialog stays open until the run ends.
 */
#include "shell/cuiStationDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "clonefile/ShowFileError.h"
#include "common/indEnviron.h"
#include "exchange/indHeadlessHost.h"
#include "jobs/indWriteJob.h"
#include "model/indDocument.h"
#include "overlay/OverlayBox.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "platform/IFileDialogs.h"
#include "platform/qt/QtServices.h"
#include "rules/indActiveCell.h"
#include "rules/indInfoCells.h"
#include "shell/cuiFleetDialog.h"
#include "shell/cuiHtmlHelp.h"
#include "shell/indCloneWrite.h"

namespace {

// Line of the dialog's overlay entry. It needs a loaded overlay, since g_GTex is used without a
// check.
std::string Line(int line)
{
    return g_GTex->GetLine("GI_Station_Dialog", line);
}

QString Text(int line)
{
    return plat::ToQt(Line(line));
}

// What a port's panel says in large letters.
std::string StateText(const indStationJob::PortState& st)
{
    using S = indStationJob::State;
    const std::string serial = st.serial.empty() ? Line(21) : st.serial;
    switch (st.state) {
        case S::Waiting:
            return Line(8);
        case S::BackingUp:
            return OvlFormat(Line(9), {serial});
        case S::Writing:
            return OvlFormat(Line(10), {serial});
        case S::Verifying:
            return OvlFormat(Line(11), {serial});
        case S::Verified:
            return OvlFormat(Line(st.readBack ? 12 : 18), {serial});
        case S::Failed:
            return OvlFormat(Line(13), {serial});
        case S::AlreadyWritten:
            return OvlFormat(Line(14), {serial});
        case S::Locked:
            return OvlFormat(Line(25), {serial});
        case S::PortProblem:
            return Line(15);
        case S::Stopped:
            return Line(16);
    }
    // Reached only by a state the switch does not list.
    return {};
}

}  // namespace

cuiStationDialog::cuiStationDialog(indCloneWrite& write, QWidget* parent)
    : QDialog(parent), m_writer(write)
{
    setWindowTitle(Text(0));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Text(1), this));
    auto* fileRow = new QHBoxLayout;
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("StationFile"));
    // The file starts as the main window's document path.
    m_file->setText(plat::ToQt(write.Job().Doc().Path()));
    fileRow->addWidget(m_file, 1);
    m_browse = new QPushButton(Text(2), this);
    m_browse->setObjectName(QStringLiteral("StationBrowse"));
    connect(m_browse, &QPushButton::clicked, this, [this] { Browse(); });
    fileRow->addWidget(m_browse);
    layout->addLayout(fileRow);
    layout->addWidget(new QLabel(Text(3), this));
    m_ports = new QPlainTextEdit(this);
    m_ports->setObjectName(QStringLiteral("StationPorts"));
    m_ports->setTabChangesFocus(true);
    // About four text lines tall.
    m_ports->setMaximumHeight(fontMetrics().lineSpacing() * 4 + 12);
    // A port set in the environment is offered as the first entry.
    if (g_Environ && g_Environ->comPort > 0)
        m_ports->setPlainText(QString::number(g_Environ->comPort));
    layout->addWidget(m_ports);
    layout->addWidget(new QLabel(Text(4), this));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("StationPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(16);
    layout->addWidget(m_password);
    m_again = new QCheckBox(Text(5), this);
    m_again->setObjectName(QStringLiteral("StationWriteAgain"));
    layout->addWidget(m_again);
    // Holds the port panels in a grid, which BuildPanels rebuilds for each start.
    m_panelArea = new QWidget(this);
    m_panelArea->setLayout(new QGridLayout);
    layout->addWidget(m_panelArea, 1);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("StationSummary"));
    m_summary->setWordWrap(true);
    m_summary->setTextFormat(Qt::PlainText);
    layout->addWidget(m_summary);
    auto* buttons = new QDialogButtonBox(this);
    m_start = buttons->addButton(Text(6), QDialogButtonBox::AcceptRole);
    m_start->setObjectName(QStringLiteral("StationStart"));
    m_stop = buttons->addButton(Text(7), QDialogButtonBox::ActionRole);
    m_stop->setObjectName(QStringLiteral("StationStop"));
    // Stop is enabled only by Lock, while a station runs.
    m_stop->setEnabled(false);
    m_close = buttons->addButton(QDialogButtonBox::Close);
    m_helpButton = buttons->addButton(QDialogButtonBox::Help);
    m_helpButton->setObjectName(QStringLiteral("StationHelp"));
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { ShowHelp(); });
    connect(m_start, &QPushButton::clicked, this, [this] { StartStation(); });
    connect(m_stop, &QPushButton::clicked, this, [this] { StopStation(); });
    // Close and Escape both go through reject, which refuses while a station runs.
    connect(buttons, &QDialogButtonBox::rejected, this, &cuiStationDialog::reject);
    layout->addWidget(buttons);
    resize(820, 560);
}

cuiStationDialog::~cuiStationDialog() = default;

void cuiStationDialog::ShowHelp()
{
    // The help window is made on first use and kept for later calls.
    if (!m_help)
        m_help = std::make_unique<cuiHtmlHelp>(this);
    m_help->ShowPage(m_writer.HelpFilePath(), "task-station.html");
}

void cuiStationDialog::keyPressEvent(QKeyEvent* event)
{
    // Only F1 without modifiers opens the station help page; every other key goes to QDialog.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

void cuiStationDialog::ShowChanges(int port)
{
    // Nothing happens for a port without a panel or before a station exists. Only a finished
    // write, verified or failed, has changes to show.
    if (!m_station || port < 0 || port >= PanelCount())
        return;
    const indStationJob::PortState& st = m_station->StateOf(port);
    using S = indStationJob::State;
    if (st.state != S::Verified && st.state != S::Failed)
        return;
    m_writer.ShowRadioChanges(
        m_station->Ports()[static_cast<size_t>(port)].name,
        st.serial.empty()
            ? indInfoCells::ModelName(st.info, st.modelCode)
            : OvlFormat(Line(26), {indInfoCells::ModelName(st.info, st.modelCode), st.serial}),
        st.backup, m_station->ChangesOf(port));
}

void cuiStationDialog::Browse()
{
    std::string name;
    // The current file text is offered as the starting choice.
    plat::FromQt(m_file->text(), name);
    const std::string chosen = plat::AskFile(plat::FileKind::CloneFile, false, name);
    if (!chosen.empty())
        m_file->setText(plat::ToQt(chosen));
}

bool cuiStationDialog::StartStation()
{
    // A running station is never started again.
    if (m_station && m_station->Running())
        return false;
    std::string path;
    if (!plat::FromQt(m_file->text().trimmed(), path) || path.empty()) {
        OverlayTextBox(BoxAbout::Station, Line(20), plat::BoxIcon::Warning, plat::BoxButtons::Ok);
        return false;
    }
    bool ok = false;
    const std::vector<indStationJob::Port> ports =
        cuiFleetDialog::ParsePorts(m_ports->toPlainText(), &ok);
    if (!ok || ports.empty()) {
        OverlayBox(BoxAbout::Station, "GI_Mess_Fleet_Ports", plat::BoxIcon::Warning,
                   plat::BoxButtons::Ok);
        return false;
    }
    // Two entries naming the same port stop the start with a message that names them.
    if (const indFleetWrite::SamePort same = indFleetWrite::FindSamePort(ports); same.Found()) {
        OverlayTextBox(BoxAbout::Station, indFleetWrite::SamePortMessage(ports, same),
                       plat::BoxIcon::Warning, plat::BoxButtons::Ok);
        return false;
    }
    // The file as saved, in a document of the station's own: every radio gets the same
    // bytes, whatever the window's document holds.
    m_station.reset();
    m_job.reset();
    m_rules.reset();
    m_host.reset();
    const indDocument& main = m_writer.Job().Doc();
    m_doc = std::make_unique<indDocument>();
    m_doc->SetProgramDir(main.ProgramDir());
    m_doc->SetBackupFolder(main.BackupFolder());
    // The new document takes the main document's program folder, backup folder and model type
    // before the file is opened into it.
    m_doc->Start(main.ModelType());
    if (const int code = m_doc->OpenFile(path); code != 0) {
        // When the file does not open, its error is shown and nothing is started; the previous
        // station parts are already gone by then.
        ShowFileError(code);
        return false;
    }
    m_host = std::make_unique<indHeadlessHost>(*m_doc, g_GTex);
    m_rules = std::make_unique<indActiveCell>(*m_host);
    m_job = std::make_unique<indWriteJob>(*m_doc, *m_rules, *g_GTex, m_writer);
    indWriteJob::Settings settings;
    // Backup and verify are on unless the environment turns them off.
    settings.backup = !g_Environ || g_Environ->backupBeforeWrite != 0;
    settings.verify = !g_Environ || g_Environ->verifyAfterWrite != 0;
    settings.changeList = false;  // the station's one confirmation stands for every radio
    // A locked radio without the password makes the station ask once, as a single write does.
    settings.askPassword = true;
    // A password that cannot be converted counts as none.
    if (!plat::FromQt(m_password->text(), settings.password))
        settings.password.clear();
    m_job->SetSettings(settings);
    // The station's writes go to the same record and record path as the window's own job.
    m_job->SetRecorder(m_writer.Job().Recorder());
    m_job->SetRecordPath(m_writer.Job().RecordPath());

    m_station = std::make_unique<indStationJob>(*m_job);
    // High speed is on unless the environment turns it off.
    m_station->SetHighSpeed(!g_Environ || g_Environ->comSpeedHigh != 0);
    m_station->SetWriteAgain(m_again->isChecked());
    m_station->SetChanged([this](int port) { ShowPort(port); });
    // A negative port stands for the station as a whole, and only its Stopped event ends the run.
    m_station->SetEvents([this](int port, indStationJob::Event event) {
        if (port < 0 && event == indStationJob::Event::Stopped)
            Ended();
    });
    // The panels stand before the job may say anything of a port.
    BuildPanels(ports);
    Lock(true);
    // Only the name after the last '/' is kept: "/clones/a.clf" gives "a.clf". With no '/', rfind
    // gives npos, npos + 1 wraps to 0, and the whole path is kept.
    const std::string file = path.substr(path.rfind('/') + 1);
    if (m_station->Start(ports, file) != cmcResult::Ok) {
        // A start that fails removes the panels and unlocks the inputs again.
        BuildPanels({});
        Lock(false);
        return false;
    }
    m_summary->clear();
    // Every panel shows its port's first state.
    for (int i = 0; i < PanelCount(); ++i)
        ShowPort(i);
    return true;
}

void cuiStationDialog::StopStation()
{
    if (!m_station || !m_station->Running())
        return;
    m_station->Stop();
    // Only Stop is disabled here. The inputs stay locked until the station's Stopped event calls
    // Ended.
    m_stop->setEnabled(false);
    m_summary->setText(Text(17));
}

void cuiStationDialog::BuildPanels(const std::vector<indStationJob::Port>& ports)
{
    // Deleting a box deletes its labels, bar and button with it.
    for (Panel& p : m_panels)
        delete p.box;
    m_panels.clear();
    auto* grid = static_cast<QGridLayout*>(m_panelArea->layout());
    // More than four ports take three columns, two to four ports take two, and one port takes one.
    // With five ports, index 4 goes to row 1, column 1.
    const int columns = ports.size() > 4 ? 3 : ports.size() > 1 ? 2 : 1;
    for (size_t i = 0; i < ports.size(); ++i) {
        Panel p;
        p.box = new QGroupBox(plat::ToQt(ports[i].name), m_panelArea);
        p.box->setObjectName(QStringLiteral("StationPort%1").arg(i + 1));
        auto* v = new QVBoxLayout(p.box);
        p.state = new QLabel(p.box);
        p.state->setObjectName(QStringLiteral("StationState%1").arg(i + 1));
        // Read from across the bench: twice the size of the dialog's text.
        QFont big = p.state->font();
        big.setPointSizeF(big.pointSizeF() * 2);
        big.setBold(true);
        p.state->setFont(big);
        p.state->setWordWrap(true);
        p.state->setTextFormat(Qt::PlainText);
        p.state->setMinimumHeight(QFontMetrics(big).lineSpacing() * 2);
        v->addWidget(p.state);
        p.bar = new QProgressBar(p.box);
        // A range of 0..1 at 0 shows an empty bar until the port reports progress.
        p.bar->setRange(0, 1);
        p.bar->setValue(0);
        v->addWidget(p.bar);
        p.tally = new QLabel(p.box);
        p.tally->setWordWrap(true);
        p.tally->setTextFormat(Qt::PlainText);
        v->addWidget(p.tally);
        p.changes = new QPushButton(Text(23), p.box);
        p.changes->setObjectName(QStringLiteral("StationChanges%1").arg(i + 1));
        p.changes->setToolTip(Text(24));
        p.changes->setEnabled(false);
        const int port = static_cast<int>(i);
        // Each button keeps its own port index.
        connect(p.changes, &QPushButton::clicked, this, [this, port] { ShowChanges(port); });
        v->addWidget(p.changes, 0, Qt::AlignLeft);
        grid->addWidget(p.box, static_cast<int>(i) / columns, static_cast<int>(i) % columns);
        m_panels.push_back(p);
    }
}

void cuiStationDialog::ShowPort(int port)
{
    if (!m_station || port < 0 || port >= PanelCount())
        return;
    const indStationJob::PortState& st = m_station->StateOf(port);
    Panel& p = m_panels[static_cast<size_t>(port)];
    p.state->setText(plat::ToQt(StateText(st)));
    // Green for a radio done, red for one to look at: seen from across the bench.
    using S = indStationJob::State;
    // Failed radios and port problems show red, verified radios green, and every other state the
    // default color.
    const bool bad = st.state == S::Failed || st.state == S::PortProblem;
    const bool good = st.state == S::Verified;
    p.state->setStyleSheet(bad    ? QStringLiteral("color: #b00000;")
                           : good ? QStringLiteral("color: #006400;")
                                  : QString());
    const bool moving =
        st.state == S::BackingUp || st.state == S::Writing || st.state == S::Verifying;
    // While a port is backing up, writing or verifying with a known total, the bar shows done of
    // total: 300 of 1200 fills a quarter. Otherwise it is full for a verified radio and empty for
    // any other state.
    if (moving && st.total > 0) {
        p.bar->setRange(0, st.total);
        p.bar->setValue(st.done);
    } else {
        p.bar->setRange(0, 1);
        p.bar->setValue(st.state == S::Verified ? 1 : 0);
    }
    std::string tally = OvlFormat(Line(19), {st.verified, st.failed});
    if (bad)
        tally += "\n" + indStationJob::Why(st);
    p.tally->setText(plat::ToQt(tally));
    p.tally->setToolTip(plat::ToQt(st.why));
    // A radio done, of which a backup was kept, shows it and what its write changed.
    p.changes->setEnabled((st.state == S::Verified || st.state == S::Failed) && !st.backup.empty());
}

void cuiStationDialog::Ended()
{
    // Runs on the station's Stopped event: it unlocks the inputs and sums verified and failed
    // radios over all ports.
    Lock(false);
    m_summary->setText(
        plat::ToQt(OvlFormat(Line(22), {m_station->Verified(), m_station->Failed()})));
}

void cuiStationDialog::Lock(bool running)
{
    m_start->setEnabled(!running);
    m_stop->setEnabled(running);
    // Close is disabled along with Start while running, matching reject.
    m_close->setEnabled(!running);
    m_file->setReadOnly(running);
    m_browse->setEnabled(!running);
    m_ports->setReadOnly(running);
    m_password->setEnabled(!running);
    m_again->setEnabled(!running);
}

void cuiStationDialog::reject()
{
    // A radio is never left half-written by closing the dialog: Stop first.
    if (m_station && m_station->Running())
        return;
    QDialog::reject();
}
