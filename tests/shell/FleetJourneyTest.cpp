// Journeys of the write job on several radios: the dealer opens Write to Several Radios from
// the Radio menu, types the ports and clicks Write to All; the file is checked once before
// any port opens, one confirmation names the file and the radios, and each radio is backed
// up by its serial number, written and read back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RadioSim.h"
#include "SimFile.h"
#include "SimPort.h"
#include "SimProcess.h"
#include "model/datCh.h"
#include "model/indDocument.h"
#include "shell/cuiFleetDialog.h"
#include "shell/indMain.h"
#include "support/MainWindowFixture.h"
#include "support/TestServices.h"

namespace {

namespace fs = std::filesystem;

class FleetJourney : public qvtest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        AllowWindow("cuiCloneProgress");
        Boxes().AnswerAll(plat::BoxResult::Ok);
    }
    // Types the ports into the dialog, one a line, and clicks Write to All.
    static void WriteTo(cuiFleetDialog* dialog, const std::vector<std::string>& ports)
    {
        dialog->PortsEdit()->setFocus();
        dialog->PortsEdit()->selectAll();
        for (size_t i = 0; i < ports.size(); ++i) {
            if (i)
                QTest::keyClick(dialog->PortsEdit(), Qt::Key_Return);
            QTest::keyClicks(dialog->PortsEdit(), QString::fromStdString(ports[i]));
        }
        QTest::mouseClick(dialog->WriteButton(), Qt::LeftButton);
    }
    static void RunFleet(cuiFleetDialog* dialog)
    {
        qvtest::RunInRealTime([dialog] { return !dialog->Fleet().Running(); });
    }
    std::vector<std::string> BackupNames() const
    {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir / "data/Tavo/Quorvex/backups", ec))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(FleetJourney, FourRadiosAreBackedUpByTheirSerialNumbersWrittenAndVerified)
{
    // The radios hold the program of the document with one channel; the document then gets
    // a second channel, which the write brings to every radio.
    RadioSim model;
    GiveRadioOneChannel(model);
    main->Doc().MarkSaved();
    main->CheckModified();
    const std::vector<uint8_t> start = model.eeprom();
    {
        datCh ch(main->Doc().Work());
        ch.Load(1, 1);
        ch.freqR = ch.freqT = 446093750;
        ch.flags |= 1;
        ch.Store(1, 1);
    }
    cmcEeprom sent;
    std::vector<int32_t> ranges;
    main->Doc().PrepareCloneWrite(sent, ranges);
    std::vector<std::unique_ptr<SimProcess>> radios;
    std::vector<std::string> ports;
    for (int i = 0; i < 4; ++i) {
        RadioSim::Config config;
        config.info.serial = "04D20C0000B" + std::to_string(i);  // 1234 12 0000176 + i
        radios.push_back(std::make_unique<SimProcess>(
            config, false, (dir / ("r" + std::to_string(i) + ".clone")).string(), start));
        ASSERT_TRUE(radios.back()->ok());
        ports.push_back(radios.back()->path());
    }
    std::vector<std::string> rows;
    std::vector<std::string> changes;
    bool handled = false;
    ExpectWindow("cuiFleetDialog", [&](QWidget* w) {
        handled = true;
        auto* dialog = qobject_cast<cuiFleetDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        WriteTo(dialog, ports);
        RunFleet(dialog);
        ASSERT_FALSE(dialog->Fleet().Running());
        using D = cuiFleetDialog;
        QTableWidget* table = dialog->Table();
        for (int r = 0; r < table->rowCount(); ++r) {
            std::string row;
            for (int col : {D::ColStep, D::ColResult, D::ColVerify, D::ColBackup})
                row += table->item(r, col)->text().toStdString() + "|";
            rows.push_back(row);
        }
        Shot("fleet-four-radios");
        // A radio's change list opens from its row, with a double-click.
        ExpectWindow("FleetChanges", [&](QWidget* list) {
            if (auto* t = list->findChild<QTableWidget*>())
                for (int r = 0; r < t->rowCount(); ++r) {
                    std::string row;
                    for (int c = 0; c < t->columnCount(); ++c)
                        row += (t->item(r, c) ? t->item(r, c)->text().toStdString() : "") + "|";
                    changes.push_back(row);
                }
            if (auto* box = list->findChild<QDialogButtonBox*>())
                QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
        });
        dialog->show();
        QCoreApplication::processEvents();
        const QRect cell = table->visualItemRect(table->item(1, D::ColPort));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_FALSE(changes.empty()) << "the row's change list did not open";
        if (auto* box = dialog->findChild<QDialogButtonBox*>())
            QTest::mouseClick(box->button(QDialogButtonBox::Close), Qt::LeftButton);
    });
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Write to Several Radios...")));
    Tick();
    ASSERT_TRUE(handled);

    // One confirmation, naming the file and every radio.
    ASSERT_EQ(Boxes().Seen().size(), 1u);
    EXPECT_EQ(Boxes().Seen()[0].buttons, plat::BoxButtons::OkCancel);
    for (const std::string& p : ports)
        EXPECT_NE(Boxes().Seen()[0].text.find(p), std::string::npos) << Boxes().Seen()[0].text;
    const std::vector<std::string> kept = BackupNames();
    ASSERT_EQ(kept.size(), 4u);
    ASSERT_EQ(rows.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const std::string serial = "123412000017" + std::to_string(6 + i);
        EXPECT_EQ(kept[static_cast<size_t>(i)].rfind("Lmr_" + serial + "_", 0), 0u)
            << kept[static_cast<size_t>(i)];
        EXPECT_EQ(rows[static_cast<size_t>(i)],
                  "done|written|verified|" + kept[static_cast<size_t>(i)] + "|");
        std::vector<uint8_t> held;
        ASSERT_EQ(
            SimFile::Load(
                (dir / "data/Tavo/Quorvex/backups" / kept[static_cast<size_t>(i)]).string(), held),
            0);
        EXPECT_EQ(held, start) << "each backup holds what its radio held before";
        radios[static_cast<size_t>(i)]->Stop();
        const std::vector<uint8_t> written = radios[static_cast<size_t>(i)]->Written();
        ASSERT_EQ(written.size(), 0x780u);
        EXPECT_TRUE(std::equal(written.begin() + 0x100, written.end(), sent.Data() + 0x100)) << i;
    }
    // The second radio's change list: the channel that came into use, with its values.
    ASSERT_FALSE(changes.empty());
    std::string all;
    for (const std::string& c : changes)
        all += c + "\n";
    EXPECT_NE(all.find("not in use|in use"), std::string::npos) << all;
    EXPECT_NE(all.find("446.093750"), std::string::npos) << all;
    EXPECT_TRUE(form->isEnabled());
}

// While radios are written the window does not close: not by its Close button, not by
// Escape, not by the title bar's close. Every transfer runs to its end; then it closes.
TEST_F(FleetJourney, ClosingTheWindowWhileRadiosAreWrittenNeverCutsATransfer)
{
    RadioSim model;
    GiveRadioOneChannel(model);
    const std::vector<uint8_t> start = model.eeprom();
    SimProcess one({}, false, (dir / "one.clone").string(), start);
    SimProcess two({}, false, (dir / "two.clone").string(), start);
    ASSERT_TRUE(one.ok() && two.ok());
    std::vector<std::string> attempts;
    bool closedAtEnd = false;
    ExpectWindow("cuiFleetDialog", [&](QWidget* w) {
        auto* dialog = qobject_cast<cuiFleetDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        WriteTo(dialog, {one.path(), two.path()});
        ASSERT_TRUE(dialog->Fleet().Running());
        auto* box = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        const std::vector<std::pair<std::string, std::function<void()>>> ways = {
            {"Close",
             [&] { QTest::mouseClick(box->button(QDialogButtonBox::Close), Qt::LeftButton); }},
            {"Escape", [&] { QTest::keyClick(dialog, Qt::Key_Escape); }},
            {"title bar", [&] { dialog->close(); }},
        };
        for (const auto& [name, closeIt] : ways) {
            // Each while a radio is in the middle of its transfer.
            int turns = 0;
            qvtest::RunInRealTime([&] { return !dialog->Fleet().Running() || ++turns > 20; });
            if (!dialog->Fleet().Running())
                break;
            closeIt();
            QCoreApplication::processEvents();
            if (dialog->isVisible() && dialog->Fleet().Running())
                attempts.push_back(name);
        }
        RunFleet(dialog);
        EXPECT_EQ(dialog->Fleet().Status(), cmcResult::Ok);
        QTest::mouseClick(box->button(QDialogButtonBox::Close), Qt::LeftButton);
        closedAtEnd = !dialog->isVisible();
    });
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Write to Several Radios...")));
    Tick();
    EXPECT_EQ(attempts, (std::vector<std::string>{"Close", "Escape", "title bar"}));
    EXPECT_TRUE(closedAtEnd);
    one.Stop();
    two.Stop();
    EXPECT_EQ(one.Written().size(), 0x780u);
    EXPECT_EQ(two.Written().size(), 0x780u);
}

// A file the checks refuse is refused before any port opens: for one radio from Write to
// Radio, and for a fleet from Write to Several Radios (its ports do not even exist).
TEST_F(FleetJourney, AFileTheChecksRefuseIsRefusedBeforeAnyPortOpens)
{
    RadioSim sim;
    SimPort port(sim);
    main->UseLinkPort(&port);
    ASSERT_EQ(main->Doc().UsedChannels(), 0);
    const std::string refusal = mainGTex.GetLine("GI_AppMess_CloneErr_NoActualCh", 0);

    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Write to Radio...")));
    Tick();
    ASSERT_EQ(Boxes().Seen().size(), 1u);
    EXPECT_EQ(Boxes().Seen()[0].icon, plat::BoxIcon::Error);
    EXPECT_EQ(Boxes().Seen()[0].text.rfind(refusal, 0), 0u) << Boxes().Seen()[0].text;
    EXPECT_EQ(port.opens, 0) << "the port was opened";

    Boxes().Clear();
    Boxes().AnswerAll(plat::BoxResult::Ok);
    bool handled = false;
    ExpectWindow("cuiFleetDialog", [&](QWidget* w) {
        handled = true;
        auto* dialog = qobject_cast<cuiFleetDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        WriteTo(dialog, {(dir / "none-1").string(), (dir / "none-2").string()});
        EXPECT_FALSE(dialog->Fleet().Running());
        EXPECT_EQ(dialog->Table()->rowCount(), 0);
        EXPECT_TRUE(dialog->WriteButton()->isEnabled());
        if (auto* box = dialog->findChild<QDialogButtonBox*>())
            QTest::mouseClick(box->button(QDialogButtonBox::Close), Qt::LeftButton);
    });
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Write to Several Radios...")));
    Tick();
    ASSERT_TRUE(handled);
    ASSERT_EQ(Boxes().Seen().size(), 1u) << "the refusal, and no confirmation";
    EXPECT_EQ(Boxes().Seen()[0].text.rfind(refusal, 0), 0u) << Boxes().Seen()[0].text;
    main->UseLinkPort(nullptr);
}

}  // namespace
