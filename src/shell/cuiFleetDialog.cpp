/*
 * Writes the loaded document to every radio in a typed list of ports through an indFleetJob, one
 * table row per radio. StartWrite reads the ports, password and options, gives them to the job and
 * builds the rows once the job has started. The job then reports live steps through the callback
 * that calls ShowLive, and reports finished radios through the callback that calls Show; Show
 * takes a negative index as the end of the batch, writes the summary and unlocks the inputs. Row
 * i, Outcomes()[i] and Ports()[i] describe the same radio. A second start and closing the dialog
 * are both refused while the job runs.
 */
#include "shell/cuiFleetDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/indEnviron.h"
#include "jobs/indWriteJob.h"
#include "link/indCloneMan.h"
#include "model/indDocument.h"
#include "overlay/OverlayBox.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "platform/TextUtil.h"
#include "platform/qt/QtServices.h"
#include "rules/indInfoCells.h"
#include "shell/cuiCloneProgress.h"
#include "shell/cuiCloneUi.h"
#include "shell/indCloneWrite.h"

namespace {

// Line n of the dialog's overlay key, used for the title, headers, button and result words.
QString Text(int line)
{
    return plat::ToQt(g_GTex->GetLine("GI_Fleet_Dialog", line));
}

// A radio's step in a word or two, for its row.
std::string StepText(const indFleetWrite::Live& live)
{
    using Phase = indRadioSession::Phase;
    const auto line = [](int n) { return g_GTex->GetLine("GI_Fleet_Step", n); };
    if (!live.started)
        return line(7);
    if (live.phase == Phase::Done)
        return line(6);
    const int phase = static_cast<int>(live.phase);
    const std::string step = phase >= 1 && phase <= 6 ? line(phase - 1) : line(7);
    return live.ended ? OvlFormat(line(8), {step}) : step;
}

}  // namespace

// m_doc is the document of the writer's job, so the file name, the difference lines and the job
// all refer to the same document.
cuiFleetDialog::cuiFleetDialog(indCloneWrite& write, QWidget* parent)
    : QDialog(parent), m_writer(write), m_doc(write.Job().Doc())
{
    setWindowTitle(Text(0));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Text(1), this));
    m_ports = new QPlainTextEdit(this);
    m_ports->setObjectName(QStringLiteral("FleetPorts"));
    m_ports->setTabChangesFocus(true);
    // The port list is limited to about five lines of text, which leaves the rest of the height to
    // the table.
    m_ports->setMaximumHeight(fontMetrics().lineSpacing() * 5 + 12);
    // A configured port number above zero fills in the first line; otherwise the list starts
    // empty.
    if (g_Environ && g_Environ->comPort > 0)
        m_ports->setPlainText(QString::number(g_Environ->comPort));
    layout->addWidget(m_ports);
    // Radios locked with a clone password get it with every step: the write and the read-back.
    layout->addWidget(new QLabel(Text(14), this));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("FleetPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    // The password field takes at most 16 characters and echoes none of them.
    m_password->setMaxLength(16);
    layout->addWidget(m_password);
    // All radios at once unless the dealer wants the old order, one after another.
    m_oneAtATime = new QCheckBox(Text(25), this);
    m_oneAtATime->setObjectName(QStringLiteral("FleetOneAtATime"));
    layout->addWidget(m_oneAtATime);
    m_table = new QTableWidget(0, ColCount, this);
    m_table->setObjectName(QStringLiteral("FleetResults"));
    // The headers follow the Column enum: port, model, step, progress, result, verification,
    // backup; the backup header and the table's tooltip come from GI_Fleet_Backup.
    m_table->setHorizontalHeaderLabels({Text(2), Text(3), Text(23), Text(24), Text(4), Text(5),
                                        plat::ToQt(g_GTex->GetLine("GI_Fleet_Backup", 0))});
    m_table->setToolTip(plat::ToQt(g_GTex->GetLine("GI_Fleet_Backup", 3)));
    // ShowChanges ignores the double-click while a write runs or when the row has no outcome.
    connect(m_table, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { ShowChanges(row); });
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Device paths differ at their end: the port column keeps the end in view.
    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionResizeMode(ColPort, QHeaderView::ResizeToContents);
    // Models, steps and results are read whole: their columns fit their words.
    header->setSectionResizeMode(ColModel, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(ColStep, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(ColProgress, QHeaderView::Fixed);
    // The progress column keeps a fixed width of fourteen digit widths, so bars do not resize as
    // their numbers change.
    header->resizeSection(ColProgress, fontMetrics().horizontalAdvance(QStringLiteral("0")) * 14);
    header->setSectionResizeMode(ColResult, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(ColVerify, QHeaderView::ResizeToContents);
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideLeft);
    m_table->verticalHeader()->setVisible(false);
    // Cells are set only by the code; the user cannot edit them.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_table, 1);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("FleetSummary"));
    m_summary->setWordWrap(true);
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_summary);
    auto* buttons = new QDialogButtonBox(this);
    m_write = buttons->addButton(Text(6), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Close);
    connect(m_write, &QPushButton::clicked, this, [this] { StartWrite(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &cuiFleetDialog::reject);
    layout->addWidget(buttons);
    resize(900, 420);

    // One radio at a time, the dialog stands in for the main window: it is disabled while a
    // radio is talked to, behind the progress window. All at once, the rows show the progress.
    m_ui = std::make_unique<cuiCloneUi>(this);
    m_fleet = std::make_unique<indFleetJob>(m_writer.Job(), m_ui.get());
    // Each live report of a radio goes to ShowLive with the radio's index in the port list.
    m_fleet->SetRadioProgress(
        [this](int index, const indFleetWrite::Live& live) { ShowLive(index, live); });
}

cuiFleetDialog::~cuiFleetDialog() = default;

// Skips blank lines and turns each other trimmed line into a port named by its text. A number from
// 1 to 256 sets port.number, a line holding '/' becomes a device path, and anything else clears ok
// but is still added. A line that cannot be converted is left out and also clears ok. For example
// "3", "", "/dev/ttyUSB0", "foo" give three ports, with ok false because of "foo".
std::vector<indFleetWrite::Port> cuiFleetDialog::ParsePorts(const QString& text, bool* ok)
{
    std::vector<indFleetWrite::Port> ports;
    *ok = true;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        indFleetWrite::Port port;
        if (!plat::FromQt(line, port.name)) {
            *ok = false;
            continue;
        }
        bool number = false;
        const int n = line.toInt(&number);
        // "0" or "257" reads as a number but is out of range, and with no '/' the line is refused.
        if (number && n >= 1 && n <= 256)
            port.number = n;
        else if (line.contains(QLatin1Char('/')))
            port.device = port.name;
        else
            *ok = false;
        ports.push_back(port);
    }
    return ports;
}

bool cuiFleetDialog::StartWrite()
{
    // A running batch refuses a new start silently, without a box.
    if (m_fleet->Running())
        return false;
    bool ok = false;
    const std::vector<indFleetWrite::Port> ports = ParsePorts(m_ports->toPlainText(), &ok);
    // Both an unreadable line and an empty list give the same warning.
    if (!ok || ports.empty()) {
        OverlayBox(BoxAbout::SeveralRadios, "GI_Mess_Fleet_Ports", plat::BoxIcon::Warning,
                   plat::BoxButtons::Ok);
        return false;
    }
    // Two radios on one device would garble each other's transfers.
    if (const indFleetWrite::SamePort same = indFleetWrite::FindSamePort(ports); same.Found()) {
        OverlayTextBox(BoxAbout::SeveralRadios, indFleetWrite::SamePortMessage(ports, same),
                       plat::BoxIcon::Warning, plat::BoxButtons::Ok);
        return false;
    }
    m_fleet->SetOneAtATime(m_oneAtATime->isChecked());
    // High speed, backup and verification are on unless the environment exists and sets them to
    // zero.
    m_fleet->SetHighSpeed(!g_Environ || g_Environ->comSpeedHigh != 0);
    indWriteJob::Settings settings;
    settings.backup = !g_Environ || g_Environ->backupBeforeWrite != 0;
    settings.verify = !g_Environ || g_Environ->verifyAfterWrite != 0;
    settings.changeList = false;  // the fleet's one confirmation stands for every radio
    // A password that cannot be converted is sent as an empty password.
    if (!plat::FromQt(m_password->text(), settings.password))
        settings.password.clear();
    m_writer.Job().SetSettings(settings);
    // The confirmation names the file by its last path part; when the path has no '/', rfind gives
    // npos and npos + 1 wraps to 0, so the whole path is used.
    const std::string file = m_doc.Path().empty()
                                 ? std::string("Untitled")
                                 : m_doc.Path().substr(m_doc.Path().rfind('/') + 1);
    // The job checks the file and asks its one question before any row or port is touched.
    Lock(true);
    const auto each = [this](int index) { Show(index); };
    // The inputs are locked while the job checks the file and asks its question; a refused or
    // failed start unlocks them, and the table keeps the rows of the previous batch.
    if (m_fleet->Start(ports, file, each) != cmcResult::Ok) {
        Lock(false);
        return false;
    }
    // The rows are built only after Start succeeds; ShowLive checks the row count and the step
    // item, so a live report that comes before its row exists is dropped.
    m_table->setRowCount(static_cast<int>(ports.size()));
    for (int i = 0; i < static_cast<int>(ports.size()); ++i) {
        m_table->setItem(i, ColPort, new QTableWidgetItem(plat::ToQt(ports[i].name)));
        for (int c = ColModel; c < ColCount; ++c)
            m_table->setItem(i, c, new QTableWidgetItem());
        m_table->item(i, ColStep)->setText(plat::ToQt(StepText({})));
        auto* bar = new QProgressBar(m_table);
        // A range of 0 to 1 at 0 shows an empty bar until the job reports a total.
        bar->setRange(0, 1);
        bar->setValue(0);
        bar->setTextVisible(true);
        m_table->setCellWidget(i, ColProgress, bar);
    }
    m_summary->clear();
    return true;
}

void cuiFleetDialog::ShowChanges(int row)
{
    // Outcomes are read only when no write runs, and the row must have one.
    if (m_fleet->Running() || row < 0 || row >= static_cast<int>(m_fleet->Outcomes().size()))
        return;
    const indFleetWrite::Outcome& o = m_fleet->Outcomes()[static_cast<size_t>(row)];
    // The changes view gets the port's name, the model as shown in its row, the backup path and
    // the changes the job recorded for that radio.
    m_writer.ShowRadioChanges(m_fleet->Ports()[static_cast<size_t>(row)].name, ModelText(o),
                              o.backup, m_fleet->ChangesOf(row));
}

void cuiFleetDialog::Lock(bool running)
{
    // The inputs are locked while a batch runs; the table stays usable.
    m_write->setEnabled(!running);
    m_ports->setReadOnly(running);
    m_password->setEnabled(!running);
    m_oneAtATime->setEnabled(!running);
}

void cuiFleetDialog::ShowLive(int index, const indFleetWrite::Live& live)
{
    // Reports for a row that does not exist, or whose items are not built yet, are ignored.
    if (index < 0 || index >= m_table->rowCount() || !m_table->item(index, ColStep))
        return;
    m_table->item(index, ColStep)->setText(plat::ToQt(StepText(live)));
    // The radio is named as soon as it answered.
    const indFleetWrite::Outcome& o = m_fleet->Outcomes()[static_cast<size_t>(index)];
    // The model is filled in only while its cell is empty; Show writes it again when the radio is
    // done.
    if (o.model && m_table->item(index, ColModel)->text().isEmpty())
        m_table->item(index, ColModel)->setText(plat::ToQt(ModelText(o)));
    auto* bar = qobject_cast<QProgressBar*>(m_table->cellWidget(index, ColProgress));
    if (!bar)
        return;
    // Done fills the bar. A known total scales it, with done clamped to the total, so 300 of 256
    // shows 256 of 256. No total before the end empties it, and an ended radio with no total keeps
    // its last bar.
    if (live.phase == indRadioSession::Phase::Done) {
        bar->setRange(0, 1);
        bar->setValue(1);
    } else if (live.total > 0) {
        bar->setRange(0, live.total);
        bar->setValue(std::min(live.done, live.total));
    } else if (!live.ended) {
        bar->setRange(0, 1);
        bar->setValue(0);
    }
}

std::string cuiFleetDialog::ModelText(const indFleetWrite::Outcome& o) const
{
    if (!o.model)
        return g_GTex->GetLine("GI_Fleet_Dialog", 8);
    return indInfoCells::ModelName(o.info, o.model);
}

std::string cuiFleetDialog::Why(int index) const
{
    const indFleetWrite::Outcome& o = m_fleet->Outcomes()[index];
    if (o.result == cmcResult::Password)
        return g_GTex->GetLine("GI_Fleet_Dialog", 15);
    if (o.result == cmcResult::Ok || o.result == cmcResult::VerifyFailed)
        return o.verify == 1 ? g_GTex->GetLine("GI_Fleet_Dialog", 22) : std::string();
    // The head line of its message and the sentence of its cause, as the radio's box says it.
    std::string why = o.message;
    if (why.empty())
        why =
            indCloneMan::MessageFor(static_cast<int>(o.result), cmcCloneDrv::OpWrite,
                                    m_fleet->Ports()[index].number, m_fleet->Ports()[index].device);
    if (why.empty())
        why = g_GTex->GetLine(cmcResultKey(o.result), 0);
    why = txt::Trim(why);
    return why.substr(0, why.find('\n'));
}

std::string cuiFleetDialog::VerifyText(const indFleetWrite::Outcome& o) const
{
    if (o.verify == 0)
        return g_GTex->GetLine("GI_Fleet_Dialog", 11);
    if (o.verify != 1)
        return g_GTex->GetLine("GI_Fleet_Dialog", 12);
    // The settings that differ, as the write's own verification names them.
    const std::vector<std::string> lines = indWriteJob::DifferenceLines(
        m_doc, m_writer.Job().Rules(), *g_GTex, o.sent, o.ranges, o.readBack);
    if (lines.empty())
        return txt::Format(g_GTex->GetLine("GI_Fleet_Dialog", 13).c_str(),
                           static_cast<unsigned>(o.firstDifference));
    std::string named = lines[0];
    if (lines.size() > 1)
        named = OvlFormat(g_GTex->GetLine("GI_Fleet_Dialog", 21),
                          {named, static_cast<int>(lines.size() - 1)});
    return OvlFormat(g_GTex->GetLine("GI_Fleet_Dialog", 20), {named});
}

// A negative index ends the batch: the summary is written and the inputs unlock.
void cuiFleetDialog::Show(int index)
{
    if (index < 0) {
        ShowSummary();
        Lock(false);
        return;
    }
    const indFleetWrite::Outcome& o = m_fleet->Outcomes()[index];
    // The step and progress are refreshed from the job's last live state before the final texts
    // are set.
    ShowLive(index, m_fleet->LiveOf(index));
    m_table->item(index, ColModel)->setText(plat::ToQt(ModelText(o)));
    // A radio found to differ was written: its verification says how.
    const bool written = o.result == cmcResult::Ok || o.result == cmcResult::VerifyFailed;
    m_table->item(index, ColBackup)
        ->setText(o.backup.empty() ? plat::ToQt(g_GTex->GetLine("GI_Fleet_Backup", 1))
                                   : plat::ToQt(o.backup.substr(o.backup.rfind('/') + 1)));
    m_table->item(index, ColBackup)->setToolTip(plat::ToQt(o.backup));
    m_table->item(index, ColResult)
        ->setText(
            written ? Text(9)
                    : plat::ToQt(OvlFormat(g_GTex->GetLine("GI_Fleet_Dialog", 10), {Why(index)})));
    const QString verify = plat::ToQt(VerifyText(o));
    m_table->item(index, ColVerify)->setText(verify);
    m_table->item(index, ColVerify)->setToolTip(verify);
    // The job's full message is kept in the tooltip, because the reason shown is cut at its first
    // line.
    m_table->item(index, ColResult)->setToolTip(plat::ToQt(o.message));
}

void cuiFleetDialog::ShowSummary()
{
    const std::vector<indFleetWrite::Outcome>& outs = m_fleet->Outcomes();
    std::string failed;
    for (size_t i = 0; i < outs.size(); ++i) {
        if (outs[i].Good())
            continue;
        failed += "\n" + OvlFormat(g_GTex->GetLine("GI_Fleet_Dialog", 19),
                                   {m_fleet->Ports()[i].name, ModelText(outs[i]),
                                    Why(static_cast<int>(i))});
    }
    const indFleetWrite::Tally tally = indFleetWrite::Count(outs);
    std::string text = OvlFormat(g_GTex->GetLine("GI_Fleet_Dialog", tally.unverified ? 17 : 16),
                                 {tally.good, static_cast<int>(outs.size())});
    if (!failed.empty())
        text += "\n" + g_GTex->GetLine("GI_Fleet_Dialog", 18) + failed;
    m_summary->setText(plat::ToQt(text));
}

// The Close button reaches here through the button box's rejected signal, as Escape does.
void cuiFleetDialog::reject()
{
    // A radio is never left half-written by closing the dialog.
    if (m_fleet->Running())
        return;
    // Only a dialog with no batch running closes.
    QDialog::reject();
}
