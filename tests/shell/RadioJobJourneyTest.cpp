// Radio jobs that fail, through the real window: a command chosen from the Radio menu, the
// simulated radio misbehaving. Each failure gives exactly one box, shown after the progress
// window has closed, and leaves the window usable and the document as it was. The write to
// several radios runs through its dialog with one radio failing: no box at all, the
// summary names the radio and why.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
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
#include "shell/MainWindowFixture.h"
#include "shell/cuiCloneProgress.h"
#include "shell/cuiFleetDialog.h"
#include "support/TestServices.h"

namespace {

using plat::BoxResult;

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
        cmcEeprom radio;
        std::vector<int32_t> ranges;
        datCh ch(main->Doc().Work());
        ch.Load(1, 0);
        ch.freqR = ch.freqT = 446006250;
        ch.flags |= 1;
        ch.Store(1, 0);
        main->Doc().PrepareCloneWrite(radio, ranges);
        std::copy(radio.Data(), radio.Data() + RadioSim::kEepromSize, sim.eeprom().begin());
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
    int head;          // the head line of the one box
    const char* also;  // a message its box carries too ("" none)
};

const FailCase kFails[] = {
    {"ReadSilence", RadioSim::Fault::Silence, "Read from Radio...", true, 5, ""},
    {"InformationSilence", RadioSim::Fault::Silence, "Radio Information...", true, 5, ""},
    {"CompareRefused", RadioSim::Fault::Refuse, "Compare With Radio", true, 18, ""},
    {"ReadDropped", RadioSim::Fault::DropAfter, "Read from Radio...", true, 5, ""},
    {"BackupReadFails", RadioSim::Fault::LowerHex, "Write to Radio...", true, 6,
     "GI_Mess_Write_BackupReadFailed"},
    {"WriteDropped", RadioSim::Fault::DropAfter, "Write to Radio...", false, 5,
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
        for (int i = 0; i < 30000 && dialog->Fleet().Running(); ++i) {
            qvtest::Services().timers.Advance(5);
            QCoreApplication::processEvents();
            usleep(1000);
        }
        EXPECT_FALSE(dialog->Fleet().Running());
        for (int r = 0; r < dialog->Table()->rowCount(); ++r) {
            std::string row;
            for (int col = 0; col < 4; ++col)
                row += dialog->Table()->item(r, col)->text().toStdString() + "|";
            rows.push_back(row);
        }
        summary = dialog->Summary()->text().toStdString();
        Shot("fleet-summary");
        // Closed as the dealer closes it.
        if (auto* box = dialog->findChild<QDialogButtonBox*>())
            QTest::mouseClick(box->button(QDialogButtonBox::Close), Qt::LeftButton);
    });
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Write to Several Radios...")));
    Tick();
    EXPECT_TRUE(handled);
    EXPECT_TRUE(Boxes().Seen().empty()) << Boxes().Seen()[0].text;
    const std::string model =
        mainGTex.GetLine("GI_AppInd_Model", RadioSim::DefaultInfo().ModelLine());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], good.path() + "|" + model + "|written|verified|");
    EXPECT_EQ(rows[1], bad.path() + "|" + model +
                           "|failed: The radio did not answer in time.|not verified|");
    // The flipped bit brings an unused channel into use: the setting is named, not an address.
    EXPECT_EQ(rows[2].rfind(flips.path() + "|" + model +
                                "|written|differs: Memory Channels, No. 10, "
                                "Receive MHz",
                            0),
              0u)
        << rows[2];
    EXPECT_EQ(summary, "1 of 3 radios were written and verified.\n" +
                           mainGTex.GetLine("GI_Fleet_Dialog", 18) + "\n" + bad.path() + " (" +
                           model + "): The radio did not answer in time.\n" + flips.path() + " (" +
                           model + "): " + mainGTex.GetLine("GI_Fleet_Dialog", 22));
    EXPECT_TRUE(form->isEnabled());
    good.Stop();
    bad.Stop();
    flips.Stop();
    EXPECT_TRUE(bad.Written().empty());
}

}  // namespace
