/*
 * Runs the main window's clone write and answers the write job's questions with dialogs. Start
 * builds the job's settings from the environment, hands the lazily made indWriteJob to the main
 * window and gets the outcome back in Finished. The job calls back through the IJobQuestions
 * overrides. Check findings, change lists and radio changes all go through ShowList, a modal
 * dialog over a difference table. A double-click on a row ends that dialog and opens the setting's
 * sheet through OpenAt. m_verify carries the verify setting from Start to Finished, so the closing
 * message can say the write was verified.
 */
#include "shell/indCloneWrite.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>

#include "cells/cmcCellCapsule.h"
#include "common/indEnviron.h"
#include "jobs/indWriteJob.h"
#include "link/dst_CDrv_Result.h"
#include "link/indCloneMan.h"
#include "link/indRadioSession.h"
#include "overlay/OverlayBox.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtServices.h"
#include "rules/indCheckList.h"
#include "sheets/cuiSheet.h"
#include "shell/TForm1.h"
#include "shell/cuiDiffTable.h"
#include "shell/cuiSheetPage.h"
#include "shell/indMain.h"
#include "shell/iuiTree.h"

namespace {

// The most differences a verification message names; the rest are counted.
constexpr size_t kMostListed = 12;

// A setting counts as on when there is no environment at all, so writes back up, confirm and
// verify by default.
bool Setting(int indEnviron::*member)
{
    return !g_Environ || g_Environ->*member != 0;
}

QStringList Lines(const std::string& key)
{
    QStringList out;
    for (int n = 0; n < 5; ++n)
        out << plat::ToQt(g_GTex->GetLine(key, n));
    return out;
}

// Enter in a list ends the dialog as its default button says (it goes on where there is
// such a button, else it closes): the list never takes Enter to open a cell instead.
class EnterPressesDefault : public QObject {
public:
    EnterPressesDefault(QObject* parent, QPushButton* button) : QObject(parent), m_button(button) {}
    // The filter sits on the table, so Return or Enter on a focused row clicks the default button.
    // The key is swallowed rather than passed on as an activation.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_button->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPushButton* m_button;
};

}  // namespace

indCloneWrite::indCloneWrite(indMain& main) : m_main(main) {}

indCloneWrite::~indCloneWrite() = default;

// The job is made on first use from the document, the active cell and the text overlay, with this
// object answering its questions. It then lives as long as this object.
indWriteJob& indCloneWrite::Job()
{
    if (!m_job)
        m_job = std::make_unique<indWriteJob>(m_main.Doc(), m_main.ActiveCell(), *g_GTex, *this);
    return *m_job;
}

// ---- the job's questions ----

std::vector<indCompare::Difference> indCloneWrite::Rows(
    const std::vector<indCheckList::Finding>& findings, bool errors) const
{
    // Each finding keeps its location, and the second value column is replaced by an error or
    // warning label, so the table shows where and how serious.
    std::vector<indCompare::Difference> rows;
    for (const indCheckList::Finding& f : findings) {
        indCompare::Difference d = f.where;
        d.valueB = g_GTex->GetLine(
            errors ? "GI_AppInd_Write_CheckError" : "GI_AppInd_Write_CheckWarning", 0);
        rows.push_back(std::move(d));
    }
    return rows;
}

void indCloneWrite::Refused(const std::string& text,
                            const std::vector<indCheckList::Finding>& findings)
{
    // With no findings there is nothing to list, so a plain error box carries the text.
    if (findings.empty()) {
        OverlayTextBox(BoxAbout::Write, text, plat::BoxIcon::Error, plat::BoxButtons::Ok);
        return;
    }
    // An empty goKey leaves only the Close button, so the result does not matter; a double-click
    // still opens the setting.
    ShowList(text, "GI_AppInd_Write_CheckColumns", Rows(findings, true), std::string(),
             "GI_AppInd_Write_Close", "WriteCheckErrors");
}

bool indCloneWrite::GoOnDespite(const std::string& text,
                                const std::vector<indCheckList::Finding>& findings)
{
    // Only the Go button counts as going on. Close, Escape or a double-click that opens a cell all
    // cancel the write.
    return ShowList(text, "GI_AppInd_Write_CheckColumns", Rows(findings, false),
                    "GI_AppInd_Write_Anyway", "GI_AppInd_Write_Cancel",
                    "WriteCheckWarnings") == kAccepted;
}

bool indCloneWrite::Confirm(Caution caution)
{
    // A value outside the four cautions falls through to false, which refuses the write.
    switch (caution) {
        case Caution::Unkept:
            return m_main.ConfirmUnkeptForWrite();
        case Caution::MakerMode:
            return ConfirmBox(BoxAbout::Write, "GI_Mess_Maker_Caution");
        case Caution::ClonePassword:
            return ConfirmBox(BoxAbout::Write, "GI_Mess_Confirm_CloneWriteClonePass");
        case Caution::Write:
            return ConfirmBox(BoxAbout::Write, "GI_Mess_Confirm_CloneWrite");
    }
    return false;
}

bool indCloneWrite::ConfirmChanges(const std::string& question,
                                   std::vector<indCompare::Difference>& changes)
{
    // ShowList takes its rows by value, so the caller's change list is copied and left as it was.
    return ShowList(question, "GI_AppInd_Write_ChangeColumns", changes, "GI_AppInd_Write_Go",
                    "GI_AppInd_Write_Cancel", "WriteConfirm") == kAccepted;
}

void indCloneWrite::ShowChanges(const std::string& text, std::vector<indCompare::Difference> rows)
{
    ShowList(text, "GI_AppInd_Write_ChangeColumns", std::move(rows), std::string(),
             "GI_AppInd_Write_Close", "FleetChanges");
}

void indCloneWrite::ShowRadioChanges(const std::string& port, const std::string& model,
                                     const std::string& backup,
                                     std::vector<indCompare::Difference> rows)
{
    // A radio with no kept backup has nothing to compare against, so no dialog opens.
    if (backup.empty())
        return;
    ShowChanges(OvlFormat(g_GTex->GetLine("GI_Fleet_Backup", 2), {port, model, backup}),
                std::move(rows));
}

std::string indCloneWrite::HelpFilePath() const
{
    return m_main.HelpFilePath();
}

bool indCloneWrite::ConfirmFleet(const std::string& text)
{
    return OverlayTextBox(BoxAbout::Write, text, plat::BoxIcon::Warning,
                          plat::BoxButtons::OkCancel) == plat::BoxResult::Ok;
}

// The write flag is not used: writes and other jobs ask through the same dialog. On success the
// password is taken back from the clone manager.
bool indCloneWrite::AskPassword(bool, std::string& password)
{
    if (!m_main.ClonePasswordDialog())
        return false;
    password = m_main.Doc().CloneMan().Password();
    return true;
}

void indCloneWrite::NotRecorded(const std::string& text)
{
    // The status bar shows every message for 20 seconds, including those that get no box.
    if (TForm1* form = m_main.Form())
        form->statusBar()->showMessage(plat::ToQt(text), 20000);
    // A call that arrives while the box is still open (its event loop can run further radios) only
    // updates the status bar, so boxes never stack.
    if (m_tellingNotRecorded)
        return;
    m_tellingNotRecorded = true;
    OverlayTextBox(BoxAbout::Record, text, plat::BoxIcon::Warning, plat::BoxButtons::Ok);
    m_tellingNotRecorded = false;
}

// Returns kAccepted from the Go button, kCancelled from the stop button or Escape, and kOpenCell
// from a double-click. OpenAt runs only after the dialog has closed.
int indCloneWrite::ShowList(const std::string& text, const std::string& columnsKey,
                            std::vector<indCompare::Difference> rows, const std::string& goKey,
                            const std::string& stopKey, const char* name)
{
    QDialog dialog(m_main.Form());
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(plat::ToQt(g_GTex->GetLine("GI_AppInd_Write_Title", 0)));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(plat::ToQt(text), &dialog);
    label->setObjectName(QStringLiteral("Text"));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    indCompare::Difference opened;
    cuiDiffTable* table = nullptr;
    // The table is made only when there are rows; without one there is no filter and no width
    // calculation.
    if (!rows.empty()) {
        // Each row names its sheet as the tree does ("Bank 2"), not by the page's caption.
        if (iuiTree* tree = m_main.Tree())
            for (indCompare::Difference& d : rows)
                if (QTreeWidgetItem* node = tree->FindBySheet(d.entry))
                    plat::FromQt(node->text(0), d.sheet);
        table = new cuiDiffTable(&dialog, Lines(columnsKey));
        table->SetDifferences(std::move(rows));
        layout->addWidget(table);
        // The lambda captures the dialog and the opened difference by reference, which is sound
        // only because both live until the dialog's exec returns.
        QObject::connect(table, &cuiDiffTable::differenceActivated,
                         [&dialog, &opened](const indCompare::Difference& d) {
                             opened = d;
                             dialog.done(kOpenCell);
                         });
    }
    auto* buttons = new QDialogButtonBox(&dialog);
    if (!goKey.empty()) {
        QPushButton* go =
            buttons->addButton(plat::ToQt(g_GTex->GetLine(goKey, 0)), QDialogButtonBox::AcceptRole);
        go->setObjectName(QStringLiteral("Go"));
    }
    QPushButton* stop =
        buttons->addButton(plat::ToQt(g_GTex->GetLine(stopKey, 0)), QDialogButtonBox::RejectRole);
    stop->setObjectName(QStringLiteral("Stop"));
    // The default button does what Enter promises, also with the list focused.
    QPushButton* byDefault =
        goKey.empty() ? stop : buttons->findChild<QPushButton*>(QStringLiteral("Go"));
    byDefault->setDefault(true);
    if (table)
        table->installEventFilter(new EnterPressesDefault(table, byDefault));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Wide enough for the columns as their values need them, within the screen.
    int width = 720;
    if (table) {
        // The needed width is every column's section size plus the vertical scroll bar and four
        // frame widths. For example, 900 of columns, a 15 scroll bar and a frame of 1 give 919;
        // two left margins of 11 make 941, which beats 720. A 1000-wide screen then caps it at
        // 900.
        int columns = table->verticalScrollBar()->sizeHint().width() + 4 * table->frameWidth();
        for (int c = 0; c < table->columnCount(); ++c)
            columns += table->horizontalHeader()->sectionSize(c);
        width = std::max(width, columns + 2 * layout->contentsMargins().left());
        if (const QScreen* screen = m_main.Form() ? m_main.Form()->screen() : nullptr)
            width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    }
    dialog.resize(width, 360);
    // Runs modally through the main window, so the job waits for the answer.
    const int result = m_main.execDialog(dialog);
    if (result == kOpenCell)
        OpenAt(opened);
    return result;
}

void indCloneWrite::OpenAt(const indCompare::Difference& where)
{
    // The exact sheet name is tried first. Failing that, the text after the first comma and
    // anything up to the first ']' are cut off, so "[2]Bank,5" becomes "Bank" for a lookup by
    // entry.
    iuiTree* tree = m_main.Tree();
    QTreeWidgetItem* node = nullptr;
    if (tree) {
        node = tree->FindBySheet(where.entry);
        if (!node) {
            std::string entry = where.entry.substr(0, where.entry.find(','));
            if (const size_t close = entry.find(']'); close != std::string::npos)
                entry = entry.substr(close + 1);
            node = tree->FindByEntry(entry);
        }
    }
    if (node)
        tree->Control()->setCurrentItem(node);  // the tree opens the sheet
    else if (!where.entry.empty())
        m_main.OpenSheet(where.entry);
    // An id of 0 means no particular cell, so the sheet opens without moving its cursor.
    if (where.id != 0 && m_main.Sheet())
        if (cuiSheet* sheet = m_main.Sheet()->Sheet())
            sheet->MoveToIdentity(where.category, where.id, where.index);
}

// ---- the radio's contents, as the sheets show them ----

std::string indCloneWrite::ChangeQuestion(std::vector<indCompare::Difference>& changes)
{
    return indWriteJob::ChangeQuestion(*g_GTex, changes);
}

// ---- the job ----

void indCloneWrite::Start(Purpose purpose, const std::string& serial)
{
    // A restore always backs up, lists its changes and verifies, whatever the environment says.
    const bool restore = purpose == Purpose::Restore;
    indWriteJob::Settings settings;
    settings.backup = restore || Setting(&indEnviron::backupBeforeWrite);
    // A backup is marked as needed on every write.
    settings.backupNeeded = true;
    settings.changeList = restore || Setting(&indEnviron::confirmBeforeWrite);
    // Kept so that Finished can tell whether a verified success may be announced.
    settings.verify = m_verify = restore || Setting(&indEnviron::verifyAfterWrite);
    Job().SetSettings(settings);
    Job().SetSource(restore ? "restore" : "window");
    Job().SetRestore(restore, serial);
    // The job runs through the main window, and Finished is called with the outcome when it ends.
    m_main.RunWriteJob(Job(), [this](const indRadioSession::Outcome& out) { Finished(out); });
}

void indCloneWrite::Finished(const indRadioSession::Outcome& out)
{
    // A radio that took the image shows it: the sheet reopens on what was sent.
    if (out.written)
        m_main.CloseSheet();
    // Stopped by the dealer, or refused by the checks: said already.
    if (out.result == cmcResult::Cancelled || out.result == cmcResult::ChecksRefused)
        return;
    // The folder is named, so the dealer can see where the backup could not be saved.
    if (out.result == cmcResult::BackupNotKept) {
        OverlayTextBox(BoxAbout::Write,
                       OvlFormat(g_GTex->GetLines("GI_Mess_Write_BackupSaveFailed"),
                                 {m_main.Doc().BackupFolder()}),
                       plat::BoxIcon::Error, plat::BoxButtons::Ok);
        return;
    }
    // Tested before the general failure check, so a write that failed verification gets its own
    // differences message and never a success message.
    if (out.result == cmcResult::VerifyFailed) {
        VerifyFailed(out);
        return;
    }
    if (!out.Good()) {
        cuiMain::ShowJobFailure(out);
        return;
    }
    // Without verification only the plain success text is shown; with it, the verified line
    // follows.
    if (!m_verify) {
        OverlayBox(BoxAbout::Write, "GI_Mess_CloneWrite_Succeeded", plat::BoxIcon::Information,
                   plat::BoxButtons::Ok);
        return;
    }
    OverlayTextBox(BoxAbout::Write,
                   g_GTex->GetLines("GI_Mess_CloneWrite_Succeeded") + "\n" +
                       g_GTex->GetLines("GI_Mess_Write_Verified"),
                   plat::BoxIcon::Information, plat::BoxButtons::Ok);
}

std::vector<std::string> indCloneWrite::DifferenceLines(const indDocument& doc,
                                                        indActiveCell& rules, const cmcEeprom& sent,
                                                        const std::vector<int32_t>& ranges,
                                                        const cmcEeprom& back)
{
    return indWriteJob::DifferenceLines(doc, rules, *g_GTex, sent, ranges, back);
}

void indCloneWrite::VerifyFailed(const indRadioSession::Outcome& out)
{
    // Compares the image that was sent with the one read back, over the written ranges, and
    // describes each difference.
    const std::vector<std::string> lines =
        DifferenceLines(m_main.Doc(), m_main.ActiveCell(), out.sent, out.ranges, out.image);
    std::string text = g_GTex->GetLines("GI_Mess_Write_VerifyFailed");
    // At most kMostListed lines are named, and the rest are only counted. For example, 15
    // differences list 12 and report 3 more.
    for (size_t i = 0; i < lines.size() && i < kMostListed; ++i)
        text += "\n" + lines[i];
    if (lines.size() > kMostListed)
        text += "\n" + OvlFormat(g_GTex->GetLine("GI_Mess_Write_VerifyMore", 0),
                                 {int(lines.size() - kMostListed)});
    text += "\n" + g_GTex->GetLines("GI_Mess_Write_VerifyAdvice");
    OverlayTextBox(BoxAbout::Write, text, plat::BoxIcon::Error, plat::BoxButtons::Ok);
}
