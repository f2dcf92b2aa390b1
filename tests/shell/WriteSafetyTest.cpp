// The safety net of a clone write in the program, against the simulated radio: the checks
// before the port opens, the backup of the radio's contents, the confirmation of the
// changes, the read-back verification, and the settings that turn each off. Every path ends
// with the window enabled, the port closed and the working image as it was.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "RadioSim.h"
#include "SimPort.h"
#include "cells/cmcCellIds.h"
#include "common/cmcEvMan.h"
#include "common/indEnviron.h"
#include "link/indCloneMan.h"
#include "model/datCh.h"
#include "model/datChBanks.h"
#include "model/indBackups.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "overlay/cmcHelpGTex.h"
#include "sheets/cuiSheet.h"
#include "shell/TForm1.h"
#include "shell/cuiDiffTable.h"
#include "shell/cuiMenu.h"
#include "shell/indMain.h"
#include "support/MainWindowFixture.h"
#include "support/QtTestApp.h"
#include "support/ShotDir.h"
#include "support/TestServices.h"

namespace fs = std::filesystem;

namespace {

using plat::BoxResult;

// Puts memory channel index of the record kind into use.
void UseChannel(cmcEeprom& image, int kind, int index, uint32_t hz = 446006250)
{
    datCh ch(image);
    ch.Load(kind, index);
    ch.freqR = hz;
    ch.freqT = hz;
    ch.flags |= 1;
    ch.Store(kind, index);
}

class WriteSafetyTest : public qvtest::MainWindowFixture {
protected:
    void SetUp() override
    {
        autoStart = false;
        MainWindowFixture::SetUp();
        LoadSettings();
        environ->backupBeforeWrite = environ->confirmBeforeWrite = environ->verifyAfterWrite = 1;
        Start();
        // The radio holds the LMR defaults with one channel in use.
        {
            cmcEeprom radio;
            std::vector<int32_t> ranges;
            UseChannel(main->Doc().Work(), 1, 0);
            main->Doc().PrepareCloneWrite(radio, ranges);
            std::copy(radio.Data(), radio.Data() + RadioSim::kEepromSize, sim.eeprom().begin());
            main->Doc().NewDocument();
        }
        port = std::make_unique<SimPort>(sim);
        main->UseLinkPort(port.get());
        main->execDialog = [this](QDialog& d) { return Dialog(d); };
        // Every read and write of the radio shows its progress.
        AllowWindow("cuiCloneProgress");
    }
    // The dialogs of the write: remembered with their text and rows, answered by answer.
    int Dialog(QDialog& d)
    {
        Shown s;
        s.name = d.objectName().toStdString();
        if (auto* text = d.findChild<QLabel*>(QStringLiteral("Text")))
            s.text = text->text().toStdString();
        if (auto* table = d.findChild<cuiDiffTable*>())
            s.rows = table->Differences();
        s.hasGo = d.findChild<QPushButton*>(QStringLiteral("Go")) != nullptr;
        dialogs.push_back(s);
        d.resize(760, 300);
        if (const std::string shot = qvtest::ShotPath(s.name + ".png"); !shot.empty())
            d.grab().save(QString::fromStdString(shot));
        if (answer)
            return answer(d);
        return QDialog::Accepted;
    }
    qvtest::TestMessageBoxes& boxes() const { return qvtest::Services().boxes; }
    bool Run(uint32_t limitMs = 240000)
    {
        for (uint32_t t = 0; t < limitMs; t += 10) {
            if (!main->CloneBusy())
                return true;
            qvtest::Services().timers.Advance(10);
        }
        return !main->CloneBusy();
    }
    void Write()
    {
        main->RunCommand(CL_Menu_Clone_Write, 0);
        ASSERT_TRUE(Run());
    }
    std::vector<uint8_t> Work() const
    {
        const cmcEeprom& w = main->Doc().Work();
        return std::vector<uint8_t>(w.Data(), w.Data() + w.GetSize());
    }
    std::vector<std::string> Texts(plat::BoxIcon icon) const
    {
        std::vector<std::string> out;
        for (const auto& b : boxes().Seen())
            if (b.icon == icon)
                out.push_back(b.text);
        return out;
    }
    std::string First(const std::string& key) const { return g_GTex->GetLine(key, 0); }
    size_t Backups() const { return indBackups().List().size(); }
    void ExpectLinkEnded()
    {
        EXPECT_TRUE(form->isEnabled());
        EXPECT_FALSE(port->IsOpen());
        EXPECT_EQ(port->opens, port->closes);
    }
    // Moves the first channel to another frequency: one setting to write.
    void EditChannel()
    {
        datCh ch(main->Doc().Work());
        ch.Load(1, 0);
        ch.freqR = 446093750;
        ch.Store(1, 0);
        main->CheckModified();
    }

    struct Shown {
        std::string name, text;
        std::vector<indCompare::Difference> rows;
        bool hasGo = false;
    };
    RadioSim sim;
    std::unique_ptr<SimPort> port;
    std::vector<Shown> dialogs;
    std::function<int(QDialog&)> answer;
};

// A warning is the dealer's to judge; an error stops the write before the port opens (the
// radio sees no byte), lists where it is, and a double-click opens the sheet at the cell.
TEST_F(WriteSafetyTest, ChecksRunBeforeThePortOpens)
{
    boxes().Answer(BoxResult::Ok);  // the model type changes
    main->ChangeModelType(2, true);
    ASSERT_EQ(main->Doc().ModelType(), 2);
    UseChannel(main->Doc().Work(), 3, 0);
    UseChannel(main->Doc().Work(), 3, 1);
    datCh ch(main->Doc().Work());
    ch.Load(3, 1);
    ch.mskSig = 1;
    ch.moni = 0;  // a warning: the monitor should be an MSK monitor
    ch.sel = 1;
    ch.call = 0;
    ch.ptt = 0;
    ch.chMute = 1;
    ch.Save();
    main->CheckModified();
    const std::vector<uint8_t> before = Work();

    answer = [](QDialog&) { return int(QDialog::Rejected); };
    Write();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].name, "WriteCheckWarnings");
    EXPECT_TRUE(dialogs[0].hasGo);
    ASSERT_FALSE(dialogs[0].rows.empty());
    EXPECT_EQ(dialogs[0].rows[0].valueB, "Warning");
    EXPECT_EQ(port->opens, 0) << "cancelled before the port opened";
    // Going on past the warnings writes the radio.
    dialogs.clear();
    answer = nullptr;
    boxes().AnswerAll(BoxResult::Ok);
    Write();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].name, "WriteConfirm");
    EXPECT_EQ(sim.writesCompleted, 1);
    ExpectLinkEnded();
    boxes().Clear();

    ch.Load(3, 1);
    ch.sel = 2;  // an error
    ch.Save();
    main->CheckModified();
    const std::vector<uint8_t> withError = Work();
    const int opens = port->opens;
    const size_t sessions = port->sessions.size();
    const int infos = sim.infosAnswered;
    dialogs.clear();
    answer = [](QDialog& d) {
        // The dealer double-clicks the first entry.
        auto* table = d.findChild<cuiDiffTable*>();
        emit table->itemActivated(table->item(0, 0));
        return d.result();
    };
    Write();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].name, "WriteCheckErrors");
    EXPECT_FALSE(dialogs[0].hasGo) << "errors leave nothing to go on with";
    EXPECT_EQ(dialogs[0].text, g_GTex->GetLines("GI_Mess_DataError"));
    bool named = false;
    for (const auto& r : dialogs[0].rows) {
        EXPECT_EQ(r.valueB, "Error");
        named = named || (r.id == CL_Mch_Sel_Pmr && r.index == 1);
    }
    EXPECT_TRUE(named);
    // The radio sees no byte of this write.
    EXPECT_EQ(port->opens, opens);
    EXPECT_EQ(port->sessions.size(), sessions);
    EXPECT_EQ(sim.infosAnswered, infos);
    EXPECT_EQ(sim.writesCompleted, 1) << "only the write past the warnings";
    EXPECT_EQ(Work(), withError);
    EXPECT_NE(before, withError);
    ExpectLinkEnded();
    // The sheet of the bank is open at the channel's setting.
    ASSERT_NE(main->Sheet(), nullptr);
    EXPECT_EQ(main->Sheet()->DisplayName(), "[St_ChBank]GI_Sheet_Mch_PmrD,Bank 0");
    ASSERT_NE(main->Sheet()->Sheet(), nullptr);
    int col = -1, row = -1, left = 0, top = 0;
    ASSERT_TRUE(main->Sheet()->CurrentPosition(&col, &row, &left, &top));
    const cmcCellObj at = main->Sheet()->Sheet()->CellAt(col, row);
    EXPECT_EQ(at.id, CL_Mch_Sel_Pmr);
    EXPECT_EQ(at.index, 1);
    form->resize(900, 500);
    if (const std::string shot = qvtest::ShotPath("opened-at-error.png"); !shot.empty())
        form->grab().save(QString::fromStdString(shot));
}

// A warning on bank 1's channel and an error on the last channel of bank 2: the error stops
// the write wherever it stands in the list of checks, and every row shows the value its own
// bank sheet shows.
TEST_F(WriteSafetyTest, AnErrorInALaterBankStopsTheWriteAfterAWarning)
{
    boxes().Answer(BoxResult::Ok);  // the model type changes
    main->ChangeModelType(2, true);
    ASSERT_EQ(main->Doc().ModelType(), 2);
    cmcEeprom& work = main->Doc().Work();
    for (int b = 0; b < kDatBanks; ++b)
        datSetBankSize(work, b, b == 0 ? 1 : b == 1 ? 2 : 0);
    for (int i = 0; i < 3; ++i)
        UseChannel(work, 3, i);
    datCh ch(work);
    const struct {
        int channel, moni, sel;
    } msk[] = {{0, 0, 1},   // a warning: the monitor should be an MSK monitor
               {2, 6, 2}};  // an error: the selection must be 1
    for (const auto& m : msk) {
        ch.Load(3, m.channel);
        ch.mskSig = 1;
        ch.moni = m.moni;
        ch.sel = m.sel;
        ch.call = 0;
        ch.ptt = 0;
        ch.chMute = 1;
        ch.Save();
    }
    main->CheckModified();
    const std::vector<uint8_t> before = Work();
    Write();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].name, "WriteCheckErrors");
    EXPECT_FALSE(dialogs[0].hasGo) << "an error leaves nothing to go on with";
    bool named = false;
    for (const auto& r : dialogs[0].rows) {
        EXPECT_EQ(r.valueB, "Error");
        EXPECT_FALSE(r.valueA.empty()) << r.sheet << " " << r.row << " " << r.column;
        named = named || (r.id == CL_Mch_Sel_Pmr && r.index == 2);
    }
    EXPECT_TRUE(named);
    EXPECT_EQ(port->opens, 0);
    EXPECT_EQ(sim.writesCompleted, 0);
    EXPECT_EQ(Work(), before);
    ExpectLinkEnded();
}

// A backup that cannot be saved stops the write: the radio keeps what it had, the dealer is
// told where the backup should have gone, and nothing claims that one was made.
TEST_F(WriteSafetyTest, ABackupThatCannotBeSavedStopsTheWrite)
{
    // A folder that cannot be made, and one that exists but takes no file (not even root's).
    for (const std::string folder : {"/proc/no-such-folder/backups", "/proc"}) {
        SCOPED_TRACE(folder);
        main->Doc().SetBackupFolder(folder);
        UseChannel(main->Doc().Work(), 1, 0);
        EditChannel();
        const std::vector<uint8_t> before = Work();
        const std::vector<uint8_t> radio = sim.eeprom();
        dialogs.clear();
        boxes().Clear();
        boxes().AnswerAll(BoxResult::Ok);
        Write();
        EXPECT_EQ(sim.readsCompleted, 1) << "the radio was read for the backup";
        EXPECT_EQ(sim.writesCompleted, 0);
        EXPECT_EQ(sim.eeprom(), radio);
        EXPECT_TRUE(dialogs.empty()) << "no confirmation after a failed backup";
        EXPECT_EQ(Texts(plat::BoxIcon::Error),
                  std::vector<std::string>{
                      OvlFormat(g_GTex->GetLines("GI_Mess_Write_BackupSaveFailed"), {folder})});
        EXPECT_TRUE(Texts(plat::BoxIcon::Information).empty());
        EXPECT_EQ(Work(), before);
        ExpectLinkEnded();
        sim.readsCompleted = 0;
    }
}

// The whole net on a good write: one backup of what the radio held, the confirmation names
// the setting that changes, the write is read back and verified.
TEST_F(WriteSafetyTest, BackupConfirmWriteAndVerify)
{
    UseChannel(main->Doc().Work(), 1, 0);
    EditChannel();
    const std::vector<uint8_t> before = Work();
    boxes().AnswerAll(BoxResult::Ok);
    EXPECT_EQ(Backups(), 0u);
    Write();
    EXPECT_TRUE(Texts(plat::BoxIcon::Error).empty());
    EXPECT_EQ(Backups(), 1u);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].name, "WriteConfirm");
    // The receive frequency, and the transmit frequency that no longer follows it.
    ASSERT_EQ(dialogs[0].rows.size(), 2u) << dialogs[0].text;
    EXPECT_EQ(dialogs[0].text.substr(0, dialogs[0].text.find('\n')),
              "1 channel will change on the radio.");
    // The list is the write's one question: no box asked before it.
    for (const auto& shown : boxes().Seen())
        EXPECT_EQ(shown.buttons, plat::BoxButtons::Ok) << shown.text;
    const indCompare::Difference& rx = dialogs[0].rows[0];
    EXPECT_EQ(rx.sheet + "|" + rx.row + "|" + rx.column, "Memory Channels|No. 1|Receive MHz");
    EXPECT_EQ(rx.valueA, "446.006250");
    EXPECT_EQ(rx.valueB, "446.093750");
    EXPECT_EQ(dialogs[0].rows[1].valueA, "<-");
    EXPECT_EQ(sim.writesCompleted, 1);
    EXPECT_EQ(sim.readsCompleted, 2) << "the backup and the read-back";
    const auto info = Texts(plat::BoxIcon::Information);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_NE(info[0].find(First("GI_Mess_Write_Verified")), std::string::npos) << info[0];
    EXPECT_EQ(Work(), before);
    ExpectLinkEnded();

    // The same image again: nothing changes, and the dealer may still write.
    dialogs.clear();
    boxes().Clear();
    boxes().AnswerAll(BoxResult::Ok);
    Write();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].rows.empty());
    EXPECT_EQ(dialogs[0].text, g_GTex->GetLines("GI_Mess_Write_NoChanges"));
    EXPECT_EQ(sim.writesCompleted, 2);
    EXPECT_EQ(Backups(), 2u);
}

// Cancel at the confirmation: nothing written, the backup kept, the image untouched.
TEST_F(WriteSafetyTest, CancelAtTheConfirmationWritesNothing)
{
    UseChannel(main->Doc().Work(), 1, 0);
    EditChannel();
    const std::vector<uint8_t> before = Work();
    const std::vector<uint8_t> radio = sim.eeprom();
    boxes().AnswerAll(BoxResult::Ok);
    answer = [](QDialog&) { return int(QDialog::Rejected); };
    Write();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(sim.writesCompleted, 0);
    EXPECT_EQ(sim.eeprom(), radio);
    EXPECT_EQ(Backups(), 1u);
    EXPECT_TRUE(Texts(plat::BoxIcon::Error).empty());
    EXPECT_TRUE(Texts(plat::BoxIcon::Information).empty());
    EXPECT_EQ(Work(), before);
    ExpectLinkEnded();
}

// A radio that stores one byte wrong: the write is not reported as a success; the message
// names the setting with the radio's value and ours.
TEST_F(WriteSafetyTest, FlipStoredIsReportedByTheSetting)
{
    sim.config().fault = RadioSim::Fault::FlipStored;
    UseChannel(main->Doc().Work(), 1, 0);
    EditChannel();
    const std::vector<uint8_t> before = Work();
    boxes().AnswerAll(BoxResult::Ok);
    Write();
    EXPECT_EQ(sim.writesCompleted, 1);
    EXPECT_TRUE(Texts(plat::BoxIcon::Information).empty()) << "never a success";
    const auto errors = Texts(plat::BoxIcon::Error);
    ASSERT_EQ(errors.size(), 1u);
    const std::string& text = errors[0];
    EXPECT_EQ(text.rfind(First("GI_Mess_Write_VerifyFailed"), 0), 0u) << text;
    EXPECT_NE(text.find("the radio holds \""), std::string::npos) << text;
    EXPECT_EQ(text.find("Address "), std::string::npos) << "a setting shows the byte: " << text;
    // The flipped bit brings an unused channel into use.
    EXPECT_NE(text.find("Memory Channels, No. 10, Receive MHz"), std::string::npos) << text;
    EXPECT_EQ(Work(), before);
    ExpectLinkEnded();
}

// A radio that cannot be read first is not written; the dealer is told.
TEST_F(WriteSafetyTest, AFailedBackupReadStopsTheWrite)
{
    sim.config().fault = RadioSim::Fault::LowerHex;  // identification and write work, reads fail
    UseChannel(main->Doc().Work(), 1, 0);
    const std::vector<uint8_t> before = Work();
    boxes().AnswerAll(BoxResult::Ok);
    Write();
    EXPECT_EQ(sim.writesCompleted, 0);
    // One failure, one box: why the read failed, and that nothing was written.
    const auto errors = Texts(plat::BoxIcon::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].substr(0, errors[0].find('\n')),
              g_GTex->GetLine("GI_Mess_CloneErr_Head", 6));
    EXPECT_NE(errors[0].find(g_GTex->GetLines("GI_Mess_Write_BackupReadFailed")), std::string::npos)
        << errors[0];
    EXPECT_EQ(Backups(), 0u);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(Work(), before);
    ExpectLinkEnded();
}

// A radio whose read ends early, with an end frame that counts what it sent: the missing
// bytes are no backup and no ground for the confirmation, so the write stops there.
TEST_F(WriteSafetyTest, ABackupReadThatEndsEarlyStopsTheWrite)
{
    sim.config().fault = RadioSim::Fault::ShortRead;
    UseChannel(main->Doc().Work(), 1, 0);
    EditChannel();
    const std::vector<uint8_t> before = Work();
    const std::vector<uint8_t> radio = sim.eeprom();
    boxes().AnswerAll(BoxResult::Ok);
    Write();
    EXPECT_EQ(sim.readsCompleted, 1) << "the radio thinks it has answered";
    EXPECT_EQ(sim.writesCompleted, 0);
    EXPECT_EQ(sim.eeprom(), radio);
    const auto errors = Texts(plat::BoxIcon::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].substr(0, errors[0].find('\n')),
              g_GTex->GetLine("GI_Mess_CloneErr_Head", 8));
    EXPECT_NE(errors[0].find(g_GTex->GetLines("GI_Mess_Write_BackupReadFailed")), std::string::npos)
        << errors[0];
    EXPECT_EQ(Backups(), 0u);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(Work(), before);
    ExpectLinkEnded();
}

// The three entries of the Radio menu turn the steps off and are stored; off, a write is a
// bare write.
TEST_F(WriteSafetyTest, MenuEntriesTurnTheStepsOff)
{
    const char* captions[] = {"&Back Up the Radio Before Writing",
                              "Con&firm Changes Before Writing", "&Verify After Writing"};
    main->Menu()->Refresh();
    for (int i = 0; i < 3; ++i) {
        QAction* entry = nullptr;
        for (QAction* a : main->Menu()->Actions())
            if (cmcCellObj* c = cuiMenu::CellOf(a);
                c && c->id == CL_Menu_Clone_Safety && c->index == i)
                entry = a;
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text().toStdString(), captions[i]);
        EXPECT_TRUE(entry->isCheckable());
        EXPECT_TRUE(entry->isChecked());
        entry->trigger();
        main->Menu()->Refresh();
        EXPECT_FALSE(entry->isChecked());
        EXPECT_FALSE(main->CommandChecked(CL_Menu_Clone_Safety, i));
    }
    EXPECT_EQ(environ->backupBeforeWrite + environ->confirmBeforeWrite + environ->verifyAfterWrite,
              0);
    for (QAction* top : form->menuBar()->actions())
        if (top->menu() && top->text() == QStringLiteral("&Radio"))
            if (const std::string shot = qvtest::ShotPath("radio-menu.png"); !shot.empty())
                top->menu()->grab().save(QString::fromStdString(shot));
    UseChannel(main->Doc().Work(), 1, 0);
    EditChannel();
    boxes().AnswerAll(BoxResult::Ok);
    Write();
    EXPECT_EQ(sim.writesCompleted, 1);
    EXPECT_EQ(sim.readsCompleted, 0);
    EXPECT_EQ(Backups(), 0u);
    EXPECT_TRUE(dialogs.empty());
    const auto info = Texts(plat::BoxIcon::Information);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0], g_GTex->GetLines("GI_Mess_CloneWrite_Succeeded"));
    ExpectLinkEnded();
    // Back on for the next test that builds a settings store.
    environ->backupBeforeWrite = environ->confirmBeforeWrite = environ->verifyAfterWrite = 1;
}

}  // namespace
