// Journeys of the programming station: the dealer opens Program Radios as They Are Plugged
// In from the Radio menu, picks the clone file, types the ports and clicks Start; each port
// then takes the radios plugged into it one after another, and its panel says where it is.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RadioSim.h"
#include "SimProcess.h"
#include "jobs/indStationJob.h"
#include "jobs/indWriteJob.h"
#include "model/datCh.h"
#include "model/indDocument.h"
#include "shell/cuiDiffTable.h"
#include "shell/cuiHelpWindow.h"
#include "shell/cuiHtmlHelp.h"
#include "shell/cuiOptDialog.h"
#include "shell/cuiStationDialog.h"
#include "shell/indCloneWrite.h"
#include "shell/indMain.h"
#include "support/MainWindowFixture.h"
#include "support/TestServices.h"

namespace {

namespace fs = std::filesystem;

class StationJourney : public qvtest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        Boxes().AnswerAll(plat::BoxResult::Ok);
        // Every radio the station writes reaches the write job's record.
        main->CloneWrite().Job().SetRecorder(
            [this](const indWriteJob::Record& r) { records.push_back(r); });
    }
    // The document with one channel saved as the file the station writes; the radios hold
    // what a radio programmed from the document without it holds.
    // A radio on each port for each serial number, replaced by the next (a new serial
    // number) once written and verified; locked with the clone password when one is given.
    bool ReplugRadios(const std::vector<std::string>& serials, const std::string& password,
                      std::vector<std::unique_ptr<SimProcess>>& radios,
                      std::vector<std::string>& ports)
    {
        for (size_t i = 0; i < serials.size(); ++i) {
            RadioSim::Config config;
            config.info.serial = serials[i];
            if (!password.empty()) {
                config.infoByte15 = 0x08;
                config.clonePassword = password;
            }
            config.replugAfterWrites = 1;
            config.unpluggedForMs = 300;
            radios.push_back(std::make_unique<SimProcess>(
                config, false, (dir / ("r" + std::to_string(i) + ".clone")).string(), start));
            if (!radios.back()->ok())
                return false;
            ports.push_back(radios.back()->path());
        }
        return true;
    }
    void MakeFile()
    {
        RadioSim model;
        GiveRadioOneChannel(model);
        start = model.eeprom();
        datCh ch(main->Doc().Work());
        ch.Load(1, 1);
        ch.freqR = ch.freqT = 446093750;
        ch.flags |= 1;
        ch.Store(1, 1);
        file = (dir / "station.qcl").string();
        ASSERT_EQ(main->Doc().SaveFile(file), 0);
    }
    // The dealer picks the file through Browse..., types the ports, one a line, and clicks
    // Start.
    void StartOn(cuiStationDialog* dialog, const std::vector<std::string>& ports)
    {
        AnswerFileDialog(file);
        QTest::mouseClick(dialog->BrowseButton(), Qt::LeftButton);
        dialog->PortsEdit()->setFocus();
        dialog->PortsEdit()->selectAll();
        for (size_t i = 0; i < ports.size(); ++i) {
            if (i)
                QTest::keyClick(dialog->PortsEdit(), Qt::Key_Return);
            QTest::keyClicks(dialog->PortsEdit(), QString::fromStdString(ports[i]));
        }
        QTest::mouseClick(dialog->StartButton(), Qt::LeftButton);
    }
    // The dealer clicks Close.
    static void CloseDialog(cuiStationDialog* dialog)
    {
        if (auto* box = dialog->findChild<QDialogButtonBox*>())
            QTest::mouseClick(box->button(QDialogButtonBox::Close), Qt::LeftButton);
    }
    // Runs the program's timers and events in real time until done answers true (or the
    // time is up).
    bool RunUntil(const std::function<bool()>& done, uint32_t limitMs = 80000)
    {
        return qvtest::RunInRealTime(done, limitMs);
    }
    std::vector<indWriteJob::Record> records;
    std::vector<uint8_t> start;
    std::string file;
};

// Two ports, each with a radio that is taken away once written and verified and replaced
// by the next (a new serial number), three times: six radios, each written, verified and
// recorded once with its serial number, then Stop ends both ports.
TEST_F(StationJourney, SixRadiosOnTwoPortsAreEachWrittenVerifiedAndRecordedOnce)
{
    MakeFile();
    std::vector<std::unique_ptr<SimProcess>> radios;
    std::vector<std::string> ports;
    ASSERT_TRUE(ReplugRadios({"04D20C000100", "04D20C000200"}, "", radios, ports));
    std::vector<std::string> panels;
    bool handled = false;
    ExpectWindow("cuiStationDialog", [&](QWidget* w) {
        handled = true;
        auto* dialog = qobject_cast<cuiStationDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        StartOn(dialog, ports);
        ASSERT_NE(dialog->Station(), nullptr);
        ASSERT_TRUE(dialog->Station()->Running());
        ASSERT_EQ(dialog->PanelCount(), 2);
        // The window is not held by the station: it closes only after Stop.
        EXPECT_FALSE(dialog->StartButton()->isEnabled());
        EXPECT_TRUE(dialog->StopButton()->isEnabled());
        EXPECT_TRUE(RunUntil([&] { return dialog->Station()->Verified() == 6; }))
            << dialog->Station()->Verified() << " verified, " << dialog->Station()->Failed()
            << " failed";
        Shot("station-six-radios");
        for (int i = 0; i < 2; ++i)
            panels.push_back(dialog->StateLabel(i)->text().toStdString() + "|" +
                             dialog->TallyLabel(i)->text().toStdString());
        QTest::mouseClick(dialog->StopButton(), Qt::LeftButton);
        EXPECT_TRUE(RunUntil([&] { return !dialog->Station()->Running(); }));
        EXPECT_TRUE(dialog->StartButton()->isEnabled());
        EXPECT_NE(dialog->Summary()->text().toStdString().find("6 radios were written"),
                  std::string::npos)
            << dialog->Summary()->text().toStdString();
        CloseDialog(dialog);
    });
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"),
                           QStringLiteral("Program Radios as They Are Plugged In...")));
    Tick();
    ASSERT_TRUE(handled);
    CheckSeamsUsed();

    // One confirmation, naming the file and both ports.
    ASSERT_EQ(Boxes().Seen().size(), 1u);
    EXPECT_NE(Boxes().Seen()[0].text.find("station.qcl"), std::string::npos);
    for (const std::string& p : ports)
        EXPECT_NE(Boxes().Seen()[0].text.find(p), std::string::npos) << Boxes().Seen()[0].text;
    // Six radios recorded, each once, by serial number, from the station.
    std::map<std::string, int> seen;
    for (const indWriteJob::Record& r : records) {
        EXPECT_EQ(r.result, cmcResult::Ok) << r.serialNumber;
        EXPECT_EQ(r.source, "station");
        EXPECT_FALSE(r.backup.empty()) << r.serialNumber;
        ++seen[r.serialNumber];
    }
    EXPECT_EQ(records.size(), 6u);
    for (const char* serial : {"1234120000256", "1234120000257", "1234120000258", "1234120000512",
                               "1234120000513", "1234120000514"})
        EXPECT_EQ(seen[serial], 1) << serial;
    // Each panel ends on its third radio, verified.
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[0],
              "1234120000258 written and verified: take it away|"
              "Written and verified: 3; failed: 0");
    EXPECT_EQ(panels[1],
              "1234120000514 written and verified: take it away|"
              "Written and verified: 3; failed: 0");
    EXPECT_TRUE(form->isEnabled());
}

// A radio that comes back with the same serial number is passed over, and a radio pulled
// out in the middle of its write is recorded as failed; its port goes on with the next.
TEST_F(StationJourney, ARadioBackAgainIsPassedOverAndOnePulledMidWriteFails)
{
    MakeFile();
    RadioSim::Config same;
    same.info.serial = "04D20C000300";
    same.replugAfterWrites = 1;
    same.unpluggedForMs = 200;
    same.sameRadio = true;
    RadioSim::Config pulled;
    pulled.info.serial = "04D20C000400";
    pulled.replugAfterWrites = 1;
    pulled.unpluggedForMs = 300;
    pulled.unplugMidWriteOf = 1;
    pulled.dropAfter = 20;
    SimProcess a(same, false, (dir / "a.clone").string(), start);
    SimProcess b(pulled, false, (dir / "b.clone").string(), start);
    ASSERT_TRUE(a.ok() && b.ok());
    std::string passedOver, failedPanel;
    ExpectWindow("cuiStationDialog", [&](QWidget* w) {
        auto* dialog = qobject_cast<cuiStationDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        StartOn(dialog, {a.path(), b.path()});
        ASSERT_NE(dialog->Station(), nullptr);
        const indStationJob& station = *dialog->Station();
        using S = indStationJob::State;
        // Port 2: its first radio fails mid-write, and its panel says so.
        EXPECT_TRUE(RunUntil([&] { return station.StateOf(1).failed == 1; }));
        failedPanel = dialog->StateLabel(1)->text().toStdString();
        // Port 1 passes its radio over when it comes back; port 2 writes its next radio.
        EXPECT_TRUE(RunUntil([&] {
            return station.StateOf(0).state == S::AlreadyWritten &&
                   station.StateOf(1).verified == 1;
        })) << static_cast<int>(station.StateOf(0).state);
        passedOver = dialog->StateLabel(0)->text().toStdString();
        QTest::mouseClick(dialog->StopButton(), Qt::LeftButton);
        EXPECT_TRUE(RunUntil([&] { return !station.Running(); }));
        EXPECT_EQ(station.StateOf(0).verified, 1);
        // The station's outcome is the failed radio's.
        EXPECT_NE(station.Status(), cmcResult::Ok);
        CloseDialog(dialog);
    });
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"),
                           QStringLiteral("Program Radios as They Are Plugged In...")));
    Tick();
    CheckSeamsUsed();

    EXPECT_EQ(passedOver, "1234120000768 was written already: take it away");
    EXPECT_EQ(failedPanel, "1234120001024 failed: take it away");
    // Recorded: the same radio once, the pulled radio as failed, its successor as written.
    ASSERT_EQ(records.size(), 3u);
    std::map<std::string, cmcResult> outcome;
    for (const indWriteJob::Record& r : records)
        outcome[r.serialNumber] = r.result;
    EXPECT_EQ(outcome.count("1234120000768"), 1u);
    EXPECT_EQ(outcome["1234120000768"], cmcResult::Ok);
    ASSERT_EQ(outcome.count("1234120001024"), 1u);
    EXPECT_NE(outcome["1234120001024"], cmcResult::Ok);
    EXPECT_EQ(outcome["1234120001025"], cmcResult::Ok);
}

// Radios locked with a clone password, and none typed: the first locked radio makes the
// station ask for it, once; the dealer types it and the port goes on with that radio, and
// every locked radio after it, on either port, gets the same password without a question.
// A panel's Backup and Changes... shows its last radio's backup and what its write changed.
TEST_F(StationJourney, ALockedRadioAsksForThePasswordOnceAndThePortsGoOn)
{
    MakeFile();
    std::vector<std::unique_ptr<SimProcess>> radios;
    std::vector<std::string> ports;
    ASSERT_TRUE(ReplugRadios({"04D20C000700", "04D20C000800"}, "secret", radios, ports));
    int asked = 0;
    std::string changesText;
    std::vector<std::string> changed;
    ExpectWindow("cuiStationDialog", [&](QWidget* w) {
        auto* dialog = qobject_cast<cuiStationDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // The one question: the dealer types the password and presses Enter.
        // (The password dialog has no class name of its own: it shows as a QDialog.)
        ExpectWindow("QDialog", [&](QWidget* d) {
            ++asked;
            auto* ask = dynamic_cast<cuiOptDialog*>(d);
            ASSERT_NE(ask, nullptr);
            QTest::keyClicks(ask->Edit(), QStringLiteral("secret"));
            QTest::keyClick(ask->Edit(), Qt::Key_Return);
        });
        StartOn(dialog, ports);
        ASSERT_NE(dialog->Station(), nullptr);
        const indStationJob& station = *dialog->Station();
        EXPECT_FALSE(dialog->ChangesButton(0)->isEnabled());
        EXPECT_TRUE(RunUntil([&] { return station.Verified() == 4; }))
            << station.Verified() << " verified, " << station.Failed()
            << " failed: " << indStationJob::Why(station.StateOf(0));
        EXPECT_EQ(station.Failed(), 0);
        QTest::mouseClick(dialog->StopButton(), Qt::LeftButton);
        EXPECT_TRUE(RunUntil([&] { return !station.Running(); }));
        // The last radio of port 1: its backup and its change list, from its panel.
        ASSERT_TRUE(dialog->ChangesButton(0)->isEnabled());
        ExpectWindow("FleetChanges", [&](QWidget* d) {
            if (auto* text = d->findChild<QLabel*>(QStringLiteral("Text")))
                changesText = text->text().toStdString();
            if (auto* table = d->findChild<cuiDiffTable*>())
                for (const indCompare::Difference& diff : table->Differences())
                    changed.push_back(diff.column + ": " + diff.valueA + " > " + diff.valueB);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::mouseClick(dialog->ChangesButton(0), Qt::LeftButton);
        CloseDialog(dialog);
    });
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"),
                           QStringLiteral("Program Radios as They Are Plugged In...")));
    Tick();
    CheckSeamsUsed();
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(records.size(), 4u);
    for (const indWriteJob::Record& r : records)
        EXPECT_EQ(r.result, cmcResult::Ok) << r.serialNumber;
    // The backup named is the last radio's of port 1, and the change list has the channel.
    EXPECT_NE(changesText.find(ports[0]), std::string::npos) << changesText;
    EXPECT_NE(changesText.find("1234120001793"), std::string::npos) << changesText;
    EXPECT_NE(changesText.find("backups/Lmr_1234120001793_"), std::string::npos) << changesText;
    EXPECT_FALSE(changed.empty());
}

// Stop clicked while a radio is written ends its port only once that radio is written and
// verified: no radio is left half written, and no next radio is taken.
TEST_F(StationJourney, StopWhileARadioIsWrittenEndsThePortAfterThatRadio)
{
    MakeFile();
    RadioSim::Config config;
    config.replugAfterWrites = 1;
    config.unpluggedForMs = 0;
    SimProcess radio(config, false, (dir / "r.clone").string(), start);
    ASSERT_TRUE(radio.ok());
    ExpectWindow("cuiStationDialog", [&](QWidget* w) {
        auto* dialog = qobject_cast<cuiStationDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        StartOn(dialog, {radio.path()});
        ASSERT_NE(dialog->Station(), nullptr);
        const indStationJob& station = *dialog->Station();
        ASSERT_TRUE(
            RunUntil([&] { return station.StateOf(0).state == indStationJob::State::Writing; }));
        QTest::mouseClick(dialog->StopButton(), Qt::LeftButton);
        EXPECT_TRUE(station.Running());
        EXPECT_TRUE(RunUntil([&] { return !station.Running(); }));
        EXPECT_EQ(station.StateOf(0).verified, 1);
        EXPECT_EQ(station.StateOf(0).state, indStationJob::State::Verified);
        EXPECT_TRUE(station.StateOf(0).ended);
        CloseDialog(dialog);
    });
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"),
                           QStringLiteral("Program Radios as They Are Plugged In...")));
    Tick();
    CheckSeamsUsed();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].result, cmcResult::Ok);
    radio.Stop();
    EXPECT_FALSE(radio.Written().empty()) << "the radio's write ran to its end";
}

// A file the checks refuse never starts a station: no panel, no port opened.
TEST_F(StationJourney, AFileTheChecksRefuseNeverStartsAStation)
{
    file = (dir / "empty.qcl").string();
    ASSERT_EQ(main->Doc().SaveFile(file), 0);  // the initial image: no channel in use
    ExpectWindow("cuiStationDialog", [&](QWidget* w) {
        auto* dialog = qobject_cast<cuiStationDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        StartOn(dialog, {(dir / "no-such-device").string()});
        EXPECT_TRUE(dialog->Station() == nullptr || !dialog->Station()->Running());
        EXPECT_EQ(dialog->PanelCount(), 0);
        EXPECT_TRUE(dialog->StartButton()->isEnabled());
        CloseDialog(dialog);
    });
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"),
                           QStringLiteral("Program Radios as They Are Plugged In...")));
    Tick();
    CheckSeamsUsed();
    ASSERT_EQ(Boxes().Seen().size(), 1u);
    EXPECT_NE(Boxes().Seen()[0].text.find("No memory channel is in use"), std::string::npos)
        << Boxes().Seen()[0].text;
    EXPECT_TRUE(records.empty());
}

// F1 in the station window opens its help page, over the window and usable while it is
// open; the Help button does the same.
TEST_F(StationJourney, F1AndHelpOpenTheStationsPage)
{
    AllowWindow("HelpWindow");
    std::vector<std::string> pages;
    ExpectWindow("cuiStationDialog", [&](QWidget* w) {
        auto* dialog = qobject_cast<cuiStationDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->PortsEdit()->setFocus();
        QTest::keyClick(dialog, Qt::Key_F1);
        ASSERT_NE(dialog->Help(), nullptr);
        ASSERT_NE(dialog->Help()->Window(), nullptr);
        EXPECT_TRUE(dialog->Help()->Window()->isVisible());
        pages.push_back(dialog->Help()->Window()->Browser()->source().fileName().toStdString());
        dialog->Help()->Window()->close();
        QTest::mouseClick(dialog->HelpButton(), Qt::LeftButton);
        pages.push_back(dialog->Help()->Window()->Browser()->source().fileName().toStdString());
        CloseDialog(dialog);
    });
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"),
                           QStringLiteral("Program Radios as They Are Plugged In...")));
    Tick();
    CheckSeamsUsed();
    EXPECT_EQ(pages, (std::vector<std::string>{"task-station.html", "task-station.html"}));
}

}  // namespace
