#include "shell/indCloneWrite.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>

#include "cells/cmcCellCapsule.h"
#include "common/indEnviron.h"
#include "link/dst_CDrv_Result.h"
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

}  // namespace

// ---- before the port opens ----

bool indCloneWrite::Checks()
{
    indDocument& doc = m_main.Doc();
    const auto checks = indCheckList::Checks(*g_GTex, indDocument::ModelTypeName(doc.ModelType()));
    const auto found = indCheckList::Run(m_main.ActiveCell(), *g_GTex, checks);
    if (found.empty())
        return true;
    // One error anywhere stops the write, whatever the order of the findings.
    const bool errors = std::any_of(found.begin(), found.end(),
                                    [](const indCheckList::Finding& f) { return f.error; });
    std::vector<indCompare::Difference> rows;
    for (const indCheckList::Finding& f : found) {
        if (f.error != errors)
            continue;
        indCompare::Difference d = f.where;
        // The sheet as the tree names it ("Bank 2"), else its title.
        if (iuiTree* tree = m_main.Tree())
            if (QTreeWidgetItem* node = tree->FindBySheet(d.entry))
                plat::FromQt(node->text(0), d.sheet);
        d.valueB = g_GTex->GetLine(
            errors ? "GI_AppInd_Write_CheckError" : "GI_AppInd_Write_CheckWarning", 0);
        rows.push_back(std::move(d));
    }
    const int r =
        errors ? ShowList(g_GTex->GetLines("GI_Mess_DataError"), "GI_AppInd_Write_CheckColumns",
                          rows, std::string(), "GI_AppInd_Write_Close", "WriteCheckErrors")
               : ShowList(g_GTex->GetLines("GI_Mess_Write_CheckWarnings"),
                          "GI_AppInd_Write_CheckColumns", rows, "GI_AppInd_Write_Anyway",
                          "GI_AppInd_Write_Cancel", "WriteCheckWarnings");
    return !errors && r == kAccepted;
}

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
    if (!rows.empty()) {
        auto* table = new cuiDiffTable(&dialog, Lines(columnsKey));
        table->SetDifferences(std::move(rows));
        layout->addWidget(table);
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
    stop->setDefault(goKey.empty());
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(720, 360);
    const int result = m_main.execDialog(dialog);
    if (result == kOpenCell)
        OpenAt(opened);
    return result;
}

void indCloneWrite::OpenAt(const indCompare::Difference& where)
{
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
    if (where.id != 0 && m_main.Sheet())
        if (cuiSheet* sheet = m_main.Sheet()->Sheet())
            sheet->MoveToIdentity(where.category, where.id, where.index);
}

// ---- the radio's contents, as the sheets show them ----

std::vector<indCompare::Difference> indCloneWrite::Differences(const cmcEeprom& radio,
                                                               const cmcEeprom& ours) const
{
    const indDocument& doc = m_main.Doc();
    cmcEeprom a, b;
    doc.UnpackedView(radio, a);
    doc.UnpackedView(ours, b);
    return indCompare::Everything(m_main.ActiveCell(), *g_GTex, a, b,
                                  indDocument::ModelTypeName(doc.ModelType()));
}

std::string indCloneWrite::ChangeQuestion(std::vector<indCompare::Difference>& changes)
{
    auto word = [](int line) { return g_GTex->GetLine("GI_AppInd_Write_Words", line); };
    auto isChannel = [](const indCompare::Difference& d) {
        return d.entry.rfind("GI_Sheet_Mch_", 0) == 0;
    };
    // A value that is blank or only underscores or dashes reads as a gap in the list.
    auto tidy = [&](std::string& v) {
        if (v.empty())
            v = word(3);
        else if (v.find_first_not_of('_') == std::string::npos ||
                 v.find_first_not_of('-') == std::string::npos)
            v = word(4);
    };
    std::vector<indCompare::Difference> out;
    std::vector<int32_t> channels;
    int settings = 0;
    for (size_t i = 0; i < changes.size(); ++i) {
        indCompare::Difference& d = changes[i];
        if (!isChannel(d)) {
            ++settings;
            tidy(d.valueA);
            tidy(d.valueB);
            out.push_back(std::move(d));
            continue;
        }
        // The rows of one channel stand together.
        size_t end = i;
        bool blankA = true, blankB = true;
        while (end < changes.size() && isChannel(changes[end]) && changes[end].index == d.index) {
            blankA = blankA && changes[end].valueA.empty();
            blankB = blankB && changes[end].valueB.empty();
            ++end;
        }
        channels.push_back(d.index);
        if (blankA != blankB) {
            // Coming into use, or leaving it: one row says so.
            indCompare::Difference one = d;
            one.column = word(0);
            one.valueA = blankA ? word(1) : word(2);
            one.valueB = blankB ? word(1) : word(2);
            out.push_back(std::move(one));
        } else {
            for (size_t k = i; k < end; ++k) {
                tidy(changes[k].valueA);
                tidy(changes[k].valueB);
                out.push_back(std::move(changes[k]));
            }
        }
        i = end - 1;
    }
    changes = std::move(out);
    const int nChannels = static_cast<int>(channels.size());
    if (nChannels == 0 && settings == 0)
        return g_GTex->GetLines("GI_Mess_Write_NoChanges");
    auto count = [](const char* key, int n) {
        return n == 1 ? g_GTex->GetLine(key, 0) : OvlFormat(g_GTex->GetLine(key, 1), {n});
    };
    const std::string ch = count("GI_Mess_Write_CountChannels", nChannels);
    const std::string set = count("GI_Mess_Write_CountSettings", settings);
    const std::string what =
        nChannels && settings
            ? OvlFormat(g_GTex->GetLine("GI_Mess_Write_Changes", 0), {ch, set})
            : OvlFormat(g_GTex->GetLine("GI_Mess_Write_Changes", 1), {nChannels ? ch : set});
    return what + "\n" + g_GTex->GetLine("GI_Mess_Write_Changes", 2);
}

// ---- the job ----

void indCloneWrite::Start()
{
    indDocument& doc = m_main.Doc();
    indRadioSession::Hooks hooks = m_main.RadioHooks();
    // Once the radio answered, the questions of the write; with the change list on, the
    // list is the one question of the write.
    hooks.proceed = [&doc](const indRadioSession::Identity&) {
        if (doc.maker && !ConfirmBox("GI_Mess_Maker_Caution"))
            return false;
        if (doc.Work().GetByte(indDocument::kClonePasswordByte) != 0 &&
            !ConfirmBox("GI_Mess_Confirm_CloneWriteClonePass"))
            return false;
        return Setting(&indEnviron::confirmBeforeWrite) || ConfirmBox("GI_Mess_Confirm_CloneWrite");
    };
    hooks.keepBackup = [&doc](const cmcEeprom& radio) {
        return doc.BackupCloneRead(radio, std::time(nullptr));
    };
    hooks.confirm = [this](const cmcEeprom& radio, const cmcEeprom& expected) {
        std::vector<indCompare::Difference> changes = Differences(radio, expected);
        const std::string text = ChangeQuestion(changes);
        return ShowList(text, "GI_AppInd_Write_ChangeColumns", std::move(changes),
                        "GI_AppInd_Write_Go", "GI_AppInd_Write_Cancel",
                        "WriteConfirm") == kAccepted;
    };
    indRadioSession::Options options;
    options.backup = Setting(&indEnviron::backupBeforeWrite);
    options.backupNeeded = true;
    options.confirm = Setting(&indEnviron::confirmBeforeWrite);
    options.verify = m_verify = Setting(&indEnviron::verifyAfterWrite);
    m_main.RunRadioJob(indRadioSession::Job::Write, std::move(hooks), options,
                       [this](const indRadioSession::Outcome& out) { Finished(out); });
}

void indCloneWrite::Finished(const indRadioSession::Outcome& out)
{
    // A radio that took the image shows it: the sheet reopens on what was sent.
    if (out.written)
        m_main.CloseSheet();
    if (out.result == indRadioSession::kCancelled)
        return;
    if (out.result == indRadioSession::kBackupNotKept) {
        OverlayTextBox(OvlFormat(g_GTex->GetLines("GI_Mess_Write_BackupSaveFailed"),
                                 {m_main.Doc().BackupFolder()}),
                       plat::BoxIcon::Error, plat::BoxButtons::Ok);
        return;
    }
    if (out.result == indRadioSession::kVerifyFailed) {
        VerifyFailed(out);
        return;
    }
    if (!out.Good()) {
        cuiMain::ShowJobFailure(out);
        return;
    }
    if (!m_verify) {
        OverlayBox("GI_Mess_CloneWrite_Succeeded", plat::BoxIcon::Information,
                   plat::BoxButtons::Ok);
        return;
    }
    OverlayTextBox(g_GTex->GetLines("GI_Mess_CloneWrite_Succeeded") + "\n" +
                       g_GTex->GetLines("GI_Mess_Write_Verified"),
                   plat::BoxIcon::Information, plat::BoxButtons::Ok);
}

std::vector<std::string> indCloneWrite::DifferenceLines(const indDocument& doc,
                                                        indActiveCell& rules, const cmcEeprom& sent,
                                                        const std::vector<int32_t>& ranges,
                                                        const cmcEeprom& back)
{
    // Named by setting where a sheet shows it, by address where none does.
    cmcEeprom expected;
    indRadioSession::Expected(back, sent, ranges, expected);
    cmcEeprom a, b;
    doc.UnpackedView(back, a);
    doc.UnpackedView(expected, b);
    const std::vector<indCompare::Difference> settings =
        indCompare::Everything(rules, *g_GTex, a, b, indDocument::ModelTypeName(doc.ModelType()));
    std::vector<std::string> lines;
    for (const indCompare::Difference& d : settings)
        lines.push_back(OvlFormat(g_GTex->GetLine("GI_Mess_Write_VerifySetting", 0),
                                  {d.sheet, d.row, d.column, d.valueA, d.valueB}));
    if (settings.empty())
        for (const indRadioSession::Range& r :
             indRadioSession::Differences(sent, back, ranges, indDocument::kEepromLast))
            for (int32_t x = r.first; x <= r.last; ++x)
                lines.push_back(OvlFormat(
                    g_GTex->GetLine("GI_Mess_Write_VerifyByte", 0),
                    {int(x), int(back.IsAddress(x) ? back.GetByte(x) : 0), int(sent.GetByte(x))}));
    return lines;
}

void indCloneWrite::VerifyFailed(const indRadioSession::Outcome& out)
{
    const std::vector<std::string> lines =
        DifferenceLines(m_main.Doc(), m_main.ActiveCell(), out.sent, out.ranges, out.image);
    std::string text = g_GTex->GetLines("GI_Mess_Write_VerifyFailed");
    for (size_t i = 0; i < lines.size() && i < kMostListed; ++i)
        text += "\n" + lines[i];
    if (lines.size() > kMostListed)
        text += "\n" + OvlFormat(g_GTex->GetLine("GI_Mess_Write_VerifyMore", 0),
                                 {int(lines.size() - kMostListed)});
    text += "\n" + g_GTex->GetLines("GI_Mess_Write_VerifyAdvice");
    OverlayTextBox(text, plat::BoxIcon::Error, plat::BoxButtons::Ok);
}
