// Radio jobs that fail, through the real window: a command chosen from the Radio menu, the
// simulated radio misbehaving. Each failure gives exactly one box, shown after the progress
// window has closed, and leaves the window usable and the document as it was. The write to
// several radios runs through its dialog, every radio at once, with one radio failing: no
// box at all, each row follows its radio, the summary names the radio and why.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "RadioSim.h"
#include "SimPort.h"
#include "SimProcess.h"
#include "link/indCloneMan.h"
#include "model/datCh.h"
#include "shell/cuiCloneProgress.h"
#include "shell/cuiFleetDialog.h"
#include "support/MainWindowFixture.h"
#include "support/ShotDir.h"
#include "support/TestServices.h"

namespace {

using plat::BoxResult;

// The dialog as the dealer sees it, saved when pictures are asked for (QV_SHOT_DIR).
void DialogShot(QWidget* dialog, const char* name)
{
    if (const std::string shot = qvtest::ShotPath(std::string(name) + ".png"); !shot.empty())
        dialog->grab().save(QString::fromStdString(shot));
}

// A progress window is on screen.
bool ProgressShown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<cuiCloneProgress*>(w) && w->isVisible())
            return true;
    return false;
}

class RadioJobJourney : public qvtest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The radio holds a program of the LMR model; the document has a channel in use.
        GiveRadioOneChannel(sim);
        main->Doc().MarkSaved();
        main->CheckModified();
        port = std::make_unique<SimPort>(sim);
        main->UseLinkPort(port.get());
        AllowWindow("cuiCloneProgress");
        // Every box is answered, and what stood on screen with it is written down.
        Boxes().AnswerAll(BoxResult::Ok);
        Boxes().onShow = [this](const qvtest::TestMessageBoxes::Shown& b) {
            shown.push_back({b.icon, ProgressShown(), form->isEnabled()});
        };
    }
    void TearDown() override
    {
        Boxes().onShow = nullptr;
        if (main)
            main->UseLinkPort(nullptr);
        MainWindowFixture::TearDown();
        port.reset();
    }
    struct Box {
        plat::BoxIcon icon;
        bool progressShown;
        bool formEnabled;
    };
    std::vector<const qvtest::TestMessageBoxes::Shown*> Errors()
    {
        std::vector<const qvtest::TestMessageBoxes::Shown*> out;
        for (const auto& b : Boxes().Seen())
            if (b.icon == plat::BoxIcon::Error)
                out.push_back(&b);
        return out;
    }

    RadioSim sim;
    std::unique_ptr<SimPort> port;
    std::vector<Box> shown;
};

struct FailCase {
    const char* name;
    RadioSim::Fault fault;
    const char* item;  // of the Radio menu
    bool safety;       // backup, change list and read-back on
    int head;          // the head line of the one box (-2: the radio stopped mid-transfer)
    const char* also;  // a message its box carries too ("" none)
};

const FailCase kFails[] = {
    {"ReadSilence", RadioSim::Fault::Silence, "Read from Radio...", true, 5, ""},
    {"InformationSilence", RadioSim::Fault::Silence, "Radio Information...", true, 5, ""},
    {"CompareRefused", RadioSim::Fault::Refuse, "Compare With Radio", true, 18, ""},
    {"ReadDropped", RadioSim::Fault::DropAfter, "Read from Radio...", true, -2, ""},
    {"BackupReadFails", RadioSim::Fault::LowerHex, "Write to Radio...", true, 6,
     "GI_Mess_Write_BackupReadFailed"},
    {"WriteDropped", RadioSim::Fault::DropAfter, "Write to Radio...", false, -2,
     "GI_Mess_CloneErr_WriteIncomplete"},
    {"ReadBackDiffers", RadioSim::Fault::FlipStored, "Write to Radio...", true, -1,
     "GI_Mess_Write_VerifyFailed"},
};

class RadioJobFailure : public RadioJobJourney, public ::testing::WithParamInterface<FailCase> {};

TEST_P(RadioJobFailure, OneBoxAfterTheProgressWindowHasClosed)
{
    const FailCase& c = GetParam();
    sim.config().fault = c.fault;
    environ->backupBeforeWrite = environ->confirmBeforeWrite = environ->verifyAfterWrite =
        c.safety ? 1 : 0;
    // The change list, when it comes, is answered with its Go button.
    if (c.safety && std::string(c.item) == "Write to Radio..." && c.head < 0)
        ExpectWindow("WriteConfirm", [](QWidget* w) {
            if (auto* go = w->findChild<QPushButton*>(QStringLiteral("Go")))
                QTest::mouseClick(go, Qt::LeftButton);
        });
    if (std::string(c.item) == "Compare With Radio")
        AllowWindow("cuiCompareWindow");
    cmcEeprom before;
    before.Assign(main->Doc().Work());
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QString::fromLatin1(c.item)));
    ASSERT_TRUE(RunLink());
    Tick();

    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u) << "one failure, one box";
    const std::string& text = errors[0]->text;
    if (c.head >= 0) {
        EXPECT_EQ(text.substr(0, text.find('\n')),
                  mainGTex.GetLine("GI_Mess_CloneErr_Head", c.head))
            << text;
    }
    if (c.head == -2) {
        EXPECT_EQ(text.substr(0, text.find('\n')), mainGTex.GetLine("GI_Mess_CloneErr_Dropped", 0))
            << text;
    }
    if (*c.also) {
        EXPECT_NE(text.find(mainGTex.GetLine(c.also, 0)), std::string::npos) << text;
    }
    // Every box came after the progress window had closed.
    for (const Box& b : shown)
        EXPECT_FALSE(b.progressShown);
    EXPECT_FALSE(ProgressShown());
    EXPECT_TRUE(form->isEnabled());
    EXPECT_FALSE(port->IsOpen());
    for (int32_t a = 0; a < before.GetSize(); ++a)
        if (before.GetByte(a) != main->Doc().Work().GetByte(a)) {
            ADD_FAILURE() << "the document changed at " << std::hex << a;
            break;
        }
}

INSTANTIATE_TEST_SUITE_P(Faults, RadioJobFailure, ::testing::ValuesIn(kFails),
                         [](const auto& info) { return std::string(info.param.name); });

// A write with the safety steps off asks its one question and says it is done, after the
// progress window has closed.
TEST_F(RadioJobJourney, AWriteWithoutTheSafetyStepsAsksOnceAndEndsWithOneBox)
{
    environ->backupBeforeWrite = environ->confirmBeforeWrite = environ->verifyAfterWrite = 0;
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Write to Radio...")));
    ASSERT_TRUE(RunLink());
    Tick();
    EXPECT_EQ(sim.writesCompleted, 1);
    ASSERT_EQ(Boxes().Seen().size(), 2u);
    EXPECT_EQ(Boxes().Seen()[0].buttons, plat::BoxButtons::OkCancel);  // write now?
    EXPECT_EQ(Boxes().Seen()[1].text, mainGTex.GetLines("GI_Mess_CloneWrite_Succeeded"));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[1].progressShown);
    EXPECT_TRUE(form->isEnabled());
}

// The write to several radios through its dialog: one radio stops answering part-way, one
// stores a byte wrongly. No box stops the batch; the table says each outcome in words, the
// wrong byte by the setting it changed, and the summary names the failures.
TEST_F(RadioJobJourney, SeveralRadiosWithFailuresEndInASummary)
{
    RadioSim::Config faulty;
    faulty.fault = RadioSim::Fault::DropAfter;
    faulty.dropAfter = 3;
    RadioSim::Config flipping;
    flipping.fault = RadioSim::Fault::FlipStored;
    SimProcess good({}, false, (dir / "good.clone").string());
    SimProcess bad(faulty, false, (dir / "bad.clone").string());
    SimProcess flips(flipping, false, (dir / "flips.clone").string());
    ASSERT_TRUE(good.ok() && bad.ok() && flips.ok());
    bool handled = false;
    std::string summary;
    std::vector<std::string> rows;
    ExpectWindow("cuiFleetDialog", [&](QWidget* w) {
        handled = true;
        auto* dialog = qobject_cast<cuiFleetDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // The dealer types the two ports, one per line, and clicks Write to All.
        dialog->PortsEdit()->setFocus();
        dialog->PortsEdit()->selectAll();
        QTest::keyClicks(dialog->PortsEdit(), QString::fromStdString(good.path()));
        QTest::keyClick(dialog->PortsEdit(), Qt::Key_Return);
        QTest::keyClicks(dialog->PortsEdit(), QString::fromStdString(bad.path()));
        QTest::keyClick(dialog->PortsEdit(), Qt::Key_Return);
        QTest::keyClicks(dialog->PortsEdit(), QString::fromStdString(flips.path()));
        QTest::mouseClick(dialog->WriteButton(), Qt::LeftButton);
        qvtest::RunInRealTime([&] { return !dialog->Fleet().Running(); });
        EXPECT_FALSE(dialog->Fleet().Running());
        using D = cuiFleetDialog;
        for (int r = 0; r < dialog->Table()->rowCount(); ++r) {
            std::string row;
            for (int col : {D::ColPort, D::ColModel, D::ColStep, D::ColResult, D::ColVerify})
                row += dialog->Table()->item(r, col)->text().toStdString() + "|";
            rows.push_back(row);
        }
        summary = dialog->Summary()->text().toStdString();
        DialogShot(dialog, "fleet-summary");
        // Closed as the dealer closes it.
        if (auto* box = dialog->findChild<QDialogButtonBox*>())
            QTest::mouseClick(box->button(QDialogButtonBox::Close), Qt::LeftButton);
    });
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Write to Several Radios...")));
    Tick();
    EXPECT_TRUE(handled);
    // One confirmation named the file and the three radios; nothing else asked.
    ASSERT_EQ(Boxes().Seen().size(), 1u);
    EXPECT_EQ(Boxes().Seen()[0].buttons, plat::BoxButtons::OkCancel);
    for (const SimProcess* p : {&good, &bad, &flips})
        EXPECT_NE(Boxes().Seen()[0].text.find(p->path()), std::string::npos);
    const std::string model =
        mainGTex.GetLine("GI_AppInd_Model", RadioSim::DefaultInfo().ModelLine());
    const std::string dropped = mainGTex.GetLine("GI_Mess_CloneErr_Dropped", 0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], good.path() + "|" + model + "|done|written|verified|");
    // Backed up first: the radio that falls silent does so while its backup is read.
    EXPECT_EQ(rows[1], bad.path() + "|" + model + "|stopped while backing up|failed: " + dropped +
                           "|not verified|");
    // The flipped bit brings an unused channel into use: the setting is named, not an address.
    EXPECT_EQ(rows[2].rfind(flips.path() + "|" + model +
                                "|done|written|differs: Memory Channels, No. 10, "
                                "Receive MHz",
                            0),
              0u)
        << rows[2];
    EXPECT_EQ(summary, "1 of 3 radios were written and verified.\n" +
                           mainGTex.GetLine("GI_Fleet_Dialog", 18) + "\n" + bad.path() + " (" +
                           model + "): " + dropped + "\n" + flips.path() + " (" + model +
                           "): " + mainGTex.GetLine("GI_Fleet_Dialog", 22));
    EXPECT_TRUE(form->isEnabled());
    good.Stop();
    bad.Stop();
    flips.Stop();
    EXPECT_TRUE(bad.Written().empty());
}

// Two radios written at once through the dialog: the dealer sees each row follow its radio
// (its step and its progress bar) while both are being written, and both end written and
// verified. The same port typed twice, or a link to it, is refused with a box before any
// radio is talked to; one radio at a time, the second row waits for the first.
TEST_F(RadioJobJourney, SeveralRadiosAreWrittenAtOnceRowByRow)
{
    SimProcess one({}, false, (dir / "one.clone").string());
    SimProcess two({}, false, (dir / "two.clone").string());
    ASSERT_TRUE(one.ok() && two.ok());
    const std::string link = (dir / "usb-Tavo_Cable_0002-if00-port0").string();
    ASSERT_EQ(symlink(one.path().c_str(), link.c_str()), 0);
    bool handled = false;
    int bothWriting = 0;         // samples with both rows in the middle of a write
    bool sawBothMoving = false;  // both bars a quarter full or more at once
    bool secondWaited = false;   // one at a time: the second row waited while the first ran
    std::vector<std::string> refusals;
    std::vector<std::string> steps;
    std::vector<int> bars;
    ExpectWindow("cuiFleetDialog", [&](QWidget* w) {
        handled = true;
        auto* dialog = qobject_cast<cuiFleetDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // However the checks below end, the dialog closes, so a failure cannot hang the test.
        struct Closer {
            cuiFleetDialog* d;
            ~Closer() { d->done(QDialog::Rejected); }
        } closer{dialog};
        using D = cuiFleetDialog;
        QTableWidget* table = dialog->Table();
        const auto type = [&](const std::vector<std::string>& ports) {
            dialog->PortsEdit()->setFocus();
            dialog->PortsEdit()->selectAll();
            for (size_t i = 0; i < ports.size(); ++i) {
                if (i)
                    QTest::keyClick(dialog->PortsEdit(), Qt::Key_Return);
                QTest::keyClicks(dialog->PortsEdit(), QString::fromStdString(ports[i]));
            }
        };
        const auto step = [&](int row) {
            return table->item(row, D::ColStep)->text().toStdString();
        };
        const auto run = [&](const std::function<void()>& sample) {
            qvtest::RunInRealTime([&] { return !dialog->Fleet().Running(); }, 120000, sample);
        };
        // The same device twice: a box, and nothing starts.
        for (const std::vector<std::string>& twice :
             {std::vector<std::string>{one.path(), two.path(), one.path()},
              std::vector<std::string>{link, one.path()}}) {
            type(twice);
            const size_t boxes = Boxes().Seen().size();
            QTest::mouseClick(dialog->WriteButton(), Qt::LeftButton);
            EXPECT_FALSE(dialog->Fleet().Running());
            ASSERT_EQ(Boxes().Seen().size(), boxes + 1);
            refusals.push_back(Boxes().Seen().back().text);
            EXPECT_TRUE(dialog->WriteButton()->isEnabled());
        }

        // Both at once.
        type({one.path(), two.path()});
        QTest::mouseClick(dialog->WriteButton(), Qt::LeftButton);
        ASSERT_TRUE(dialog->Fleet().Running());
        EXPECT_FALSE(dialog->WriteButton()->isEnabled());
        EXPECT_TRUE(dialog->PortsEdit()->isReadOnly());
        DialogShot(dialog, "fleet-started");
        bool shot = false;
        run([&] {
            if (step(0) != "writing" || step(1) != "writing")
                return;
            ++bothWriting;
            // Both named while they are written, as soon as they answered.
            EXPECT_FALSE(table->item(0, D::ColModel)->text().isEmpty());
            EXPECT_FALSE(table->item(1, D::ColModel)->text().isEmpty());
            const auto* bar0 = qobject_cast<QProgressBar*>(table->cellWidget(0, D::ColProgress));
            const auto* bar1 = qobject_cast<QProgressBar*>(table->cellWidget(1, D::ColProgress));
            if (!shot && bar0 && bar1 && bar0->value() > bar0->maximum() / 4 &&
                bar1->value() > bar1->maximum() / 4) {
                shot = true;
                sawBothMoving = true;
                DialogShot(dialog, "fleet-rows-live");
            }
        });
        ASSERT_FALSE(dialog->Fleet().Running());
        for (int r = 0; r < 2; ++r) {
            steps.push_back(step(r) + "|" + table->item(r, D::ColResult)->text().toStdString() +
                            "|" + table->item(r, D::ColVerify)->text().toStdString());
            auto* bar = qobject_cast<QProgressBar*>(table->cellWidget(r, D::ColProgress));
            bars.push_back(bar ? (bar->value() == bar->maximum() ? 100 : 0) : -1);
        }
        EXPECT_TRUE(dialog->WriteButton()->isEnabled());
        EXPECT_FALSE(dialog->PortsEdit()->isReadOnly());

        // One at a time: the second row waits for the first.
        QCheckBox* oneAtATime = dialog->OneAtATimeBox();
        QTest::mouseClick(oneAtATime, Qt::LeftButton, {},
                          QPoint(oneAtATime->height() / 2, oneAtATime->height() / 2));
        ASSERT_TRUE(dialog->OneAtATimeBox()->isChecked());
        QTest::mouseClick(dialog->WriteButton(), Qt::LeftButton);
        run([&] {
            if (step(0) == "writing" && step(1) == "waiting to start")
                secondWaited = true;
            EXPECT_FALSE(step(0) != "done" && step(0) != "waiting to start" &&
                         step(1) != "waiting to start" && step(1) != "done")
                << step(0) << " / " << step(1);
        });
        EXPECT_EQ(dialog->Fleet().Status(), cmcResult::Ok);
        DialogShot(dialog, "fleet-one-at-a-time");
        if (auto* box = dialog->findChild<QDialogButtonBox*>())
            QTest::mouseClick(box->button(QDialogButtonBox::Close), Qt::LeftButton);
    });
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Write to Several Radios...")));
    Tick();
    EXPECT_TRUE(handled);
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[0], "The port " + one.path() +
                               " is named twice. Each radio needs a port of its own; nothing "
                               "was written.");
    EXPECT_EQ(refusals[1], "The ports " + link + " and " + one.path() +
                               " are one and the same device. Each radio needs a port of its "
                               "own; nothing was written.");
    EXPECT_GT(bothWriting, 0) << "the two radios were never written at the same time";
    EXPECT_TRUE(sawBothMoving) << "the rows' progress did not follow the radios";
    EXPECT_TRUE(secondWaited);
    EXPECT_EQ(steps, std::vector<std::string>(2, "done|written|verified"));
    EXPECT_EQ(bars, std::vector<int>(2, 100));
    EXPECT_TRUE(form->isEnabled());
    one.Stop();
    two.Stop();
    EXPECT_FALSE(one.Written().empty());
    EXPECT_FALSE(two.Written().empty());
}

}  // namespace
