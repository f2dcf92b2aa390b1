// The programming record and the restore of a radio in the program, as a dealer uses them
// against the simulated radio: a write leaves its line; Radio > Programming Record... lists
// it, filters by serial number or file and compares the backup with the document; Radio >
// Restore Radio from Backup... identifies the radio, offers its backups newest first, and
// writes the chosen one back through the write job (backup, change list, read-back).

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <memory>

#include "RadioSim.h"
#include "SimPort.h"
#include "common/cmcEeprom.h"
#include "common/cmcSha256.h"
#include "jobs/indProgrammingRecord.h"
#include "model/datCh.h"
#include "model/indBackups.h"
#include "shell/cuiCompareWindow.h"
#include "shell/cuiDiffTable.h"
#include "shell/cuiRecordWindow.h"
#include "shell/indMain.h"
#include "support/MainWindowFixture.h"
#include "support/QtTestApp.h"
#include "support/TestServices.h"

namespace fs = std::filesystem;

namespace {

using plat::BoxResult;

const std::string kSerial = "1234120000123";

class RecordJourneyTest : public qvtest::MainWindowFixture {
protected:
    void SetUp() override
    {
        autoStart = false;
        MainWindowFixture::SetUp();
        LoadSettings();
        environ->backupBeforeWrite = environ->confirmBeforeWrite = environ->verifyAfterWrite = 1;
        Start();
        // The radio holds the LMR defaults with one memory channel in use.
        GiveRadioOneChannel(sim);
        start = sim.eeprom();
        main->Doc().NewDocument();
        port = std::make_unique<SimPort>(sim);
        main->UseLinkPort(port.get());
        // The write's and the restore's dialogs: each remembered by name and accepted.
        main->execDialog = [this](QDialog& d) {
            dialogs.push_back(d.objectName().toStdString());
            if (auto* label = d.findChild<QLabel*>(QStringLiteral("Text")))
                texts.push_back(label->text().toStdString());
            if (auto* list = d.findChild<QTreeWidget*>(QStringLiteral("Backups")))
                for (int i = 0; i < list->topLevelItemCount(); ++i)
                    offered.push_back(list->topLevelItem(i)->text(1).toStdString());
            return int(QDialog::Accepted);
        };
        AllowWindow("cuiCloneProgress");
        AllowWindow("CompareWindow");
        AllowWindow("RecordWindow");
        Boxes().AnswerAll(BoxResult::Ok);
    }
    // The link's job, and the steps the window takes after it, to their end.
    void RunAll()
    {
        for (int round = 0; round < 4; ++round) {
            ASSERT_TRUE(RunLink());
            Tick();
        }
    }
    // The document with its first channel moved, saved as a customer's file.
    std::string CustomerFile()
    {
        datCh ch(main->Doc().Work());
        ch.Load(1, 0);
        ch.freqR = ch.freqT = 446093750;
        ch.flags |= 1;
        ch.Store(1, 0);
        main->CheckModified();
        const std::string path = (dir / "customer.qcl").string();
        EXPECT_EQ(main->SaveFile(path), 0);
        return path;
    }
    std::vector<indProgrammingRecord::Entry> Entries() const
    {
        return indProgrammingRecord().Read();
    }
    // The SHA-256 of the bytes the radio holds over the ranges a write of the document sends.
    std::string RadioHash()
    {
        cmcEeprom image;
        std::vector<int32_t> ranges;
        main->Doc().PrepareCloneWrite(image, ranges);
        cmcSha256 hash;
        for (size_t k = 0; k + 1 < ranges.size() && ranges[k] <= ranges[k + 1]; k += 2)
            hash.Add(sim.eeprom().data() + ranges[k],
                     static_cast<size_t>(ranges[k + 1] - ranges[k] + 1));
        return hash.Hex();
    }
    int Rows() const { return main->Record().Window()->Table()->rowCount(); }

    RadioSim sim;
    std::vector<uint8_t> start;
    std::unique_ptr<SimPort> port;
    std::vector<std::string> dialogs, texts, offered;
};

TEST_F(RecordJourneyTest, AWriteIsListedFilteredAndItsBackupComparedWithTheDocument)
{
    const std::string file = CustomerFile();
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Write to Radio...")));
    RunAll();
    ASSERT_EQ(sim.writesCompleted, 1);
    const std::vector<indProgrammingRecord::Entry> entries = Entries();
    ASSERT_EQ(entries.size(), 1u);
    const indProgrammingRecord::Entry& e = entries[0];
    EXPECT_EQ(e.serial, kSerial);
    EXPECT_EQ(e.file, file);
    EXPECT_EQ(e.source, "window");
    EXPECT_TRUE(e.verified);
    EXPECT_EQ(e.sha256, RadioHash());
    EXPECT_TRUE(fs::exists(e.backup)) << e.backup;

    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Programming Record...")));
    Tick();
    cuiRecordWindow* window = main->Record().Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    ASSERT_EQ(Rows(), 1);
    const QTableWidget* table = window->Table();
    EXPECT_EQ(table->item(0, 1)->text().toStdString(), kSerial);
    EXPECT_EQ(table->item(0, 5)->text().toStdString(), "Program window");
    EXPECT_EQ(table->item(0, 8)->text().toStdString(), "Yes");
    EXPECT_EQ(table->item(0, 9)->text().toStdString(), fs::path(e.backup).filename().string());
    Shot("record-window");

    // Filtered by serial number or file, as the dealer types.
    struct Filter {
        const char* text;
        int rows;
    };
    for (const Filter& f : {Filter{"0000123", 1}, Filter{"999", 0}, Filter{"customer", 1}}) {
        QTest::mouseClick(window->Filter(), Qt::LeftButton);
        window->Filter()->selectAll();
        QTest::keyClick(window->Filter(), Qt::Key_Delete);
        QTest::keyClicks(window->Filter(), QString::fromLatin1(f.text));
        EXPECT_EQ(Rows(), f.rows) << f.text;
        EXPECT_EQ(window->CompareButton()->isEnabled(), f.rows > 0) << f.text;
    }

    // The backup held the radio's old frequency: the document differs from it there.
    QTest::mouseClick(window->CompareButton(), Qt::LeftButton);
    Tick();
    cuiCompareWindow* compare = main->CompareWindow();
    ASSERT_NE(compare, nullptr);
    bool frequency = false;
    for (const indCompare::Difference& d : compare->Differences())
        frequency = frequency || (d.column == "Receive MHz" && d.valueA == "446.093750" &&
                                  d.valueB == "446.006250");
    EXPECT_TRUE(frequency) << compare->Differences().size();
    compare->close();
    QTest::keyClick(window, Qt::Key_Escape);
    Tick();
    EXPECT_EQ(main->Record().Window(), nullptr);
}

TEST_F(RecordJourneyTest, ARadioIsRestoredFromItsBackupByteForByte)
{
    CustomerFile();
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Write to Radio...")));
    RunAll();
    ASSERT_EQ(sim.writesCompleted, 1);
    const std::vector<uint8_t> written = sim.eeprom();
    ASSERT_NE(written, start);
    const std::string backup = Entries().at(0).backup;
    dialogs.clear();
    texts.clear();

    ASSERT_TRUE(
        ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Restore Radio from Backup...")));
    RunAll();
    // The radio's backups offered, the change list confirmed, and the radio written back.
    ASSERT_EQ(dialogs, (std::vector<std::string>{"RestorePick", "WriteConfirm"}));
    ASSERT_EQ(offered, std::vector<std::string>{fs::path(backup).filename().string()});
    EXPECT_NE(texts[0].find(kSerial), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("1 channel will change"), std::string::npos) << texts[1];
    EXPECT_EQ(sim.writesCompleted, 2);
    EXPECT_EQ(sim.eeprom(), start) << "the radio holds its backup again, byte for byte";
    EXPECT_EQ(main->Doc().Path(), backup);

    const std::vector<indProgrammingRecord::Entry> entries = Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].source, "restore");
    EXPECT_EQ(entries[1].file, backup);
    EXPECT_TRUE(entries[1].verified);
    // What the radio held before the restore was kept too.
    ASSERT_TRUE(fs::exists(entries[1].backup));
    EXPECT_EQ(indBackups().ListFor(kSerial).size(), 2u);
}

// A radio without a backup is told so and nothing is written; a dealer who cancels the
// choice of backup leaves radio and document as they were.
TEST_F(RecordJourneyTest, NoBackupOrACancelledChoiceWritesNothing)
{
    ASSERT_TRUE(
        ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Restore Radio from Backup...")));
    RunAll();
    std::vector<std::string> warnings;
    for (const auto& b : Boxes().Seen())
        if (b.icon == plat::BoxIcon::Warning)
            warnings.push_back(b.text);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("No backup of the radio with serial number " + kSerial, 0), 0u)
        << warnings[0];
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(sim.writesCompleted, 0);

    const std::string file = CustomerFile();
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Write to Radio...")));
    RunAll();
    ASSERT_EQ(sim.writesCompleted, 1);
    const std::vector<uint8_t> written = sim.eeprom();
    dialogs.clear();
    main->execDialog = [this](QDialog& d) {
        dialogs.push_back(d.objectName().toStdString());
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(
        ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Restore Radio from Backup...")));
    RunAll();
    EXPECT_EQ(dialogs, std::vector<std::string>{"RestorePick"});
    EXPECT_EQ(sim.writesCompleted, 1);
    EXPECT_EQ(sim.eeprom(), written);
    EXPECT_EQ(main->Doc().Path(), file);
    EXPECT_EQ(Entries().size(), 1u);
}

// A record that cannot keep the radio's line is said in a warning and on the status bar;
// the write, which happened, is reported as it went.
TEST_F(RecordJourneyTest, ARecordThatCannotBeWrittenIsSaidAndTheWriteStands)
{
    fs::create_directories(indProgrammingRecord::DefaultPath());  // a folder in its place
    CustomerFile();
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Write to Radio...")));
    RunAll();
    EXPECT_EQ(sim.writesCompleted, 1);
    std::vector<std::string> warnings, information;
    for (const auto& b : Boxes().Seen())
        (b.icon == plat::BoxIcon::Warning ? warnings : information).push_back(b.text);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(
        warnings[0].rfind(
            "The line of radio " + kSerial + " could not be added to the programming record", 0),
        0u)
        << warnings[0];
    EXPECT_NE(warnings[0].find(indProgrammingRecord::DefaultPath()), std::string::npos);
    const std::string status = form->statusBar()->currentMessage().toStdString();
    EXPECT_NE(status.find("could not be added to the programming record"), std::string::npos)
        << status;
    ASSERT_EQ(information.size(), 1u);
    EXPECT_NE(information[0].find(g_GTex->GetLine("GI_Mess_Write_Verified", 0)), std::string::npos)
        << information[0];
}

// Another radio plugged in while the dealer chose the backup (another serial number): the
// restore writes nothing into it, and the message says which radio to connect.
TEST_F(RecordJourneyTest, ARestoreRefusesARadioOfAnotherSerialNumber)
{
    CustomerFile();
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Write to Radio...")));
    RunAll();
    ASSERT_EQ(sim.writesCompleted, 1);
    const std::vector<uint8_t> written = sim.eeprom();
    Boxes().Clear();
    Boxes().AnswerAll(BoxResult::Ok);
    const auto accept = main->execDialog;
    main->execDialog = [&](QDialog& d) {
        if (d.objectName() == QStringLiteral("RestorePick"))
            sim.config().info.serial = "04D20C000900";
        return accept(d);
    };
    ASSERT_TRUE(
        ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Restore Radio from Backup...")));
    RunAll();
    EXPECT_EQ(sim.writesCompleted, 1) << "nothing was written";
    EXPECT_EQ(sim.eeprom(), written);
    ASSERT_FALSE(Boxes().Seen().empty());
    EXPECT_NE(Boxes().Seen().back().text.find(
                  "The radio on the port has serial number 1234120002304, not " + kSerial),
              std::string::npos)
        << Boxes().Seen().back().text;
    EXPECT_NE(Boxes().Seen().back().text.find("Connect the radio with serial number " + kSerial),
              std::string::npos)
        << Boxes().Seen().back().text;
    EXPECT_EQ(Entries().size(), 1u) << "a radio not written is not recorded";
}

}  // namespace
