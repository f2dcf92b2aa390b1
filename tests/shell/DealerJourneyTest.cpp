// The dealer's keyboard through the real window: list cells chosen by typing, in the cell
// and in its open list; F1's help beside the cell and the keyboard still in it; Escape
// from a menu back to the cell; the compare window showing its values whole; the keyboard
// back where it was after every dialog and window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "RadioSim.h"
#include "SimPort.h"
#include "cells/cmcCellIds.h"
#include "cells/cmcColors.h"
#include "common/EventIds.h"
#include "sheets/cuiFlector.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"
#include "shell/cuiCompareWindow.h"
#include "shell/cuiDiffTable.h"
#include "shell/cuiHtmlHelp.h"
#include "shell/cuiInformation.h"
#include "shell/cuiToolBar.h"
#include "shell/iuiTree.h"
#include "support/MainWindowFixture.h"

namespace {

class DealerJourney : public qvtest::MainWindowFixture {
protected:
    void OpenChannels()
    {
        QTreeWidgetItem* n = main->Tree()->FindByEntry("GI_Sheet_Mch_Lmr");
        if (n == nullptr)
            n = main->Tree()->FindBySheet("GI_Sheet_Mch_Lmr");
        ASSERT_NE(n, nullptr);
        ClickTreeNode(n);
        ASSERT_NE(Sheet(), nullptr);
    }
    // The cell of a channel row (the row of the first receive frequency cell, plus k).
    bool ChannelCell(int32_t id, int k, int* col, int* row)
    {
        int fc = 0, fr = 0;
        if (!FindCell(CL_Mch_FreqR, &fc, &fr))
            return false;
        *row = fr + k;
        for (int c = 0; c < Sheet()->ColCount(); ++c)
            if (Sheet()->CellAt(c, *row).id == id) {
                *col = c;
                return true;
            }
        return false;
    }
    // Brings channel k into use with a receive frequency.
    void UseChannel(int k, const char* mhz)
    {
        int c = 0, r = 0;
        ASSERT_TRUE(ChannelCell(CL_Mch_FreqR, k, &c, &r));
        TypeIntoCell(c, r, QString::fromLatin1(mhz));
        Tick();
    }
    std::string Shown(int c, int r)
    {
        std::string s = CellText(c, r);
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
    // The open choice list's sheet, or null.
    cuiSheet* OpenList()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != form.get())
                for (QObject* o : w->children())
                    if (auto* f = dynamic_cast<cuiFlector*>(o); f && f->Sheet())
                        return f->Sheet();
        return nullptr;
    }
    bool GridHasFocus() const { return Grid() != nullptr && FocusWidget() == Grid(); }
};

// Type to choose: letters pick the first choice they begin, typed on they narrow, the same
// letter again steps to the next; Enter then opens the list, where typing jumps the same way.
TEST_F(DealerJourney, TypingChoosesOnPowerInTheCellAndInItsList)
{
    OpenChannels();
    UseChannel(0, "150.1");
    int c = 0, r = 0;
    ASSERT_TRUE(ChannelCell(CL_Mch_RfPo, 0, &c, &r));
    ClickCell(c, r);
    struct Step {
        const char* typed;
        const char* shown;
    };
    // Each line is typed at once after a pause, so it starts afresh.
    const Step steps[] = {{"l", "Low"},    {"h", "High"},    {"lowe", "Lowest"},
                          {"m", "Medium"}, {"ll", "Lowest"}, {"x", "Lowest"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        QTest::qWait(1100);
        Type(QString::fromLatin1(s.typed));
        Tick();
        EXPECT_EQ(Shown(c, r), s.shown);
        EXPECT_TRUE(GridHasFocus());
    }
    // The open list jumps as the cell does; Enter takes the choice.
    QTest::qWait(1100);
    Key(Qt::Key_Return);
    Tick();
    cuiSheet* list = OpenList();
    ASSERT_NE(list, nullptr);
    Type(QStringLiteral("h"));
    Tick();
    EXPECT_EQ(list->ShownText(list->Grid()->Col(), list->Grid()->Row()), "High");
    Key(Qt::Key_Return);
    Tick();
    EXPECT_EQ(OpenList(), nullptr);
    EXPECT_EQ(Shown(c, r), "High");
    EXPECT_TRUE(GridHasFocus());
}

TEST_F(DealerJourney, TypedTonesInTheOpenToneList)
{
    OpenChannels();
    UseChannel(0, "150.1");
    int c = 0, r = 0;
    ASSERT_TRUE(ChannelCell(CL_Mch_CTone_R, 0, &c, &r));
    ClickCell(c, r);
    for (const auto& [typed, shown] :
         {std::pair{"100", "100.0"}, std::pair{"88", "88.5"}, std::pair{"123", "123.0"}}) {
        SCOPED_TRACE(typed);
        QTest::qWait(1100);
        Key(Qt::Key_Return);
        Tick();
        cuiSheet* list = OpenList();
        ASSERT_NE(list, nullptr);
        Type(QString::fromLatin1(typed));
        Tick();
        EXPECT_EQ(list->ShownText(list->Grid()->Col(), list->Grid()->Row()), shown);
        Key(Qt::Key_Return);
        Tick();
        EXPECT_EQ(Shown(c, r), shown);
    }
}

// F1 shows the cell's help beside it; what is typed next still lands in the cell.
TEST_F(DealerJourney, F1ThenTypingLandsInTheCell)
{
    OpenChannels();
    int c = 0, r = 0;
    ASSERT_TRUE(ChannelCell(CL_Mch_FreqR, 1, &c, &r));
    ClickCell(c, r);
    AllowWindow("HelpPopup");
    AllowWindow("HelpWindow");
    Key(Qt::Key_F1);
    Tick();
    QWidget* popup = main->Help().Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    const QRect cell(Grid()->viewport()->mapToGlobal(Grid()->CellRect(c, r).topLeft()),
                     Grid()->CellRect(c, r).size());
    EXPECT_FALSE(popup->frameGeometry().intersects(cell)) << "the help covers the cell it explains";
    Type(QStringLiteral("150.2"));
    Key(Qt::Key_Return);
    Tick();
    EXPECT_EQ(Shown(c, r), "150.200000");
    // Escape closes the help and leaves the keyboard in the sheet.
    ClickCell(c, r);
    Key(Qt::Key_F1);
    Tick();
    ASSERT_TRUE(popup->isVisible());
    Key(Qt::Key_Escape);
    Tick();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(GridHasFocus());
    Key(Qt::Key_Down);
    Type(QStringLiteral("150.3"));
    Key(Qt::Key_Return);
    Tick();
    EXPECT_EQ(Shown(c, r + 1), "150.300000");
}

// Escape from a menu of the menu bar gives the keyboard back to the cell.
TEST_F(DealerJourney, EscapeFromAMenuThenTyping)
{
    OpenChannels();
    int c = 0, r = 0;
    ASSERT_TRUE(ChannelCell(CL_Mch_FreqR, 2, &c, &r));
    for (const QString& title : {QStringLiteral("Edit"), QStringLiteral("File")}) {
        SCOPED_TRACE(title.toStdString());
        ClickCell(c, r);
        QMenu* menu = OpenMenu(title);
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, Qt::Key_Escape);
        Tick();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(GridHasFocus()) << "the keyboard stayed in the menu bar";
    }
    Type(QStringLiteral("150.4"));
    Key(Qt::Key_Return);
    Tick();
    EXPECT_EQ(Shown(c, r), "150.400000");
}

// The compare window opens over the main window with both value columns whole; Escape
// closes it and the keyboard is back in the sheet.
TEST_F(DealerJourney, CompareWindowShowsTheValuesWholeAndEscapeClosesIt)
{
    const std::string saved = (dir / "saved.qcl").string();
    ASSERT_EQ(main->Doc().SaveFile(saved), 0);
    OpenChannels();
    UseChannel(0, "150.1");
    UseChannel(1, "155.25");
    int c = 0, r = 0;
    ASSERT_TRUE(ChannelCell(CL_Mch_FreqR, 1, &c, &r));
    ClickCell(c, r);
    AllowWindow("CompareWindow");
    ASSERT_TRUE(ChooseMenu(QStringLiteral("File"), QStringLiteral("Compare With Saved File")));
    Tick();
    cuiCompareWindow* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* cw = dynamic_cast<cuiCompareWindow*>(w); cw && cw->isVisible())
            window = cw;
    ASSERT_NE(window, nullptr);
    Shot("compare-window");
    cuiDiffTable* list = window->List();
    ASSERT_GT(list->rowCount(), 0);
    // Both value columns lie inside the window, wide enough for every value they hold.
    for (int col = 3; col <= 4; ++col) {
        SCOPED_TRACE(col);
        const int left = list->horizontalHeader()->sectionViewportPosition(col);
        const int width = list->columnWidth(col);
        const QPoint from = list->viewport()->mapTo(window, QPoint(left, 0));
        EXPECT_GE(from.x(), 0);
        EXPECT_LE(from.x() + width, window->width());
        for (int row = 0; row < list->rowCount(); ++row)
            EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(row, col)->text()), width)
                << list->item(row, col)->text().toStdString();
    }
    // Centred on the main window, as far as the work area lets it.
    const QRect work = form->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(work.contains(frame)) << "off the work area";
    EXPECT_TRUE(std::abs(frame.center().x() - form->frameGeometry().center().x()) <= 2 ||
                frame.left() == work.left() || frame.right() == work.right())
        << "not centred on the main window";
    QPointer<QWidget> alive(window);
    QTest::keyClick(FocusWidget(), Qt::Key_Escape);
    Tick();
    EXPECT_TRUE(!alive || !alive->isVisible());
    QApplication::setActiveWindow(form.get());
    Tick();
    EXPECT_TRUE(GridHasFocus());
}

// After Radio Information, the port dialog and the help window, the keyboard is where it
// was: the next arrow moves in the sheet.
TEST_F(DealerJourney, FocusComesBackAfterEveryDialogAndWindow)
{
    RadioSim sim;
    GiveRadioOneChannel(sim);
    SimPort port(sim);
    main->UseLinkPort(&port);
    AllowWindow("cuiCloneProgress");
    AllowWindow("Information");
    AllowWindow("HelpWindow");
    AllowWindowIf([](QWidget* w) { return qobject_cast<QDialog*>(w) != nullptr; });
    OpenChannels();
    int c = 0, r = 0;
    ASSERT_TRUE(ChannelCell(CL_Mch_FreqR, 0, &c, &r));
    const auto expectHome = [&](const char* after) {
        SCOPED_TRACE(after);
        Tick();

        EXPECT_TRUE(GridHasFocus());
        const int row = Grid()->Row();
        Key(Qt::Key_Down);
        EXPECT_EQ(Grid()->Row(), row + 1) << "the arrow went nowhere";
        Key(Qt::Key_Up);
    };

    ClickCell(c, r);
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Radio Information...")));
    ASSERT_TRUE(RunLink());
    Tick();
    ASSERT_NE(main->Information(), nullptr);
    QTest::mouseClick(main->Information()->OkButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    expectHome("Radio Information");

    // The port dialog, closed by its Cancel button from within its own event loop.
    main->execDialog = [](QDialog& d) {
        QTimer::singleShot(50, &d, [&d] { d.reject(); });
        return d.exec();
    };
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Other Serial Port...")));
    expectHome("the port dialog");

    ASSERT_TRUE(ChooseMenu(QStringLiteral("Help"), QStringLiteral("Contents")));
    Tick();
    ASSERT_NE(main->Help().Window(), nullptr);
    QApplication::setActiveWindow(main->Help().Window());
    Tick();
    QTest::keyClick(main->Help().Window(), Qt::Key_Escape);
    Tick();
    EXPECT_TRUE(main->Help().Window() == nullptr || !main->Help().Window()->isVisible())
        << "Escape did not close the help";
    expectHome("the help window");
    main->UseLinkPort(nullptr);
}

// Every key these changes reach is shipped, in English and in Japanese, and says its own
// words in each.
TEST(DealerOverlay, EveryNewKeyIsShippedInBothLanguages)
{
    cmcGTex english, japanese;
    english.Open(QV_BIN_DIR "/TM5150QE.OVL");
    japanese.Open(QV_BIN_DIR "/TM5150QJ.OVL");
    struct Key {
        const char* key;
        int line;
    };
    for (const Key& k :
         {Key{"GI_Sys_Untitled", 0}, Key{"GI_Sheet_Flags_None", 0}, Key{"GI_Print_Footer", 0},
          Key{"GI_Print_Footer", 1}, Key{"GI_AppInd_Dtmf_Memory", 3}}) {
        SCOPED_TRACE(k.key);
        ASSERT_TRUE(english.HasKey(k.key));
        ASSERT_TRUE(japanese.HasKey(k.key));
        EXPECT_FALSE(english.GetLine(k.key, k.line).empty());
        EXPECT_NE(english.GetLine(k.key, k.line), japanese.GetLine(k.key, k.line))
            << "not translated";
    }
}

// A status message comes in the colours its sender gives (event 4: text, background).
TEST_F(DealerJourney, StatusMessagesShowInTheirSendersColours)
{
    auto* panel = form->findChild<QLabel*>(QStringLiteral("MessagePanel"));
    ASSERT_NE(panel, nullptr);
    g_EvMan->SendText(ev::kStatusMessage, static_cast<intptr_t>(clRed),
                      static_cast<intptr_t>(clYellow), "Look here");
    EXPECT_EQ(panel->text(), QStringLiteral("Look here"));
    EXPECT_EQ(panel->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_TRUE(panel->autoFillBackground());
    // The sheets clear it in the system colours.
    g_EvMan->SendText(ev::kStatusMessage, static_cast<intptr_t>(clWindowText),
                      static_cast<intptr_t>(clBtnFace), "");
    EXPECT_EQ(panel->palette().color(QPalette::WindowText),
              form->palette().color(QPalette::WindowText));
}

// The dealer's everyday job, counted: Radio Information, read, three channels changed
// (frequencies, tones, power), a write with its backup, change list and verification. Every
// click and key counts, except the characters of the values typed and the Tab that ends
// each value.
TEST_F(DealerJourney, TheEverydayJobTakesAtMostTwelveActions)
{
    RadioSim sim;
    GiveRadioOneChannel(sim);
    main->Doc().NewDocument();
    SimPort port(sim);
    main->UseLinkPort(&port);
    environ->backupBeforeWrite = environ->confirmBeforeWrite = environ->verifyAfterWrite = 1;
    AllowWindow("cuiCloneProgress");
    AllowWindow("Information");
    AllowWindowIf([](QWidget* w) { return qobject_cast<QDialog*>(w) != nullptr; });
    int actions = 0;
    // Boxes are answered by their default button: one key each.
    Boxes().AnswerAll(plat::BoxResult::Ok);
    const auto boxesSeen = [this] { return static_cast<int>(Boxes().Seen().size()); };
    // The write's dialogs (the change list) are answered by a click on their first button.
    int dialogs = 0;
    main->execDialog = [&dialogs](QDialog& d) {
        ++dialogs;
        QTimer::singleShot(20, &d, [&d] {
            if (auto* go = d.findChild<QPushButton*>(QStringLiteral("Go")))
                QTest::mouseClick(go, Qt::LeftButton);
            else
                d.accept();
        });
        return d.exec();
    };
    const auto toolButton = [&](int32_t id) {
        for (QAction* a : main->ToolBar()->Buttons())
            if (cmcCellObj* cell = cuiToolBar::CellOf(a); cell && cell->id == id) {
                QWidget* button = main->ToolBar()->Control()->widgetForAction(a);
                ASSERT_NE(button, nullptr);
                QTest::mouseClick(button, Qt::LeftButton);
                ++actions;
                return;
            }
        FAIL() << "no tool bar button " << id;
    };
    const auto value = [&](const char* typed) {
        Type(QString::fromLatin1(typed));
        Key(Qt::Key_Tab);  // ends the value: not counted
    };

    toolButton(CL_Menu_Clone_Info);
    ASSERT_TRUE(RunLink());
    Tick();
    ASSERT_NE(main->Information(), nullptr);
    Key(Qt::Key_Return);  // OK
    ++actions;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Tick();

    toolButton(CL_Menu_Clone_Read);
    ASSERT_TRUE(RunLink());
    Tick();

    OpenChannels();
    ++actions;
    struct Channel {
        const char* mhz;
        const char* tone;
        const char* power;
    };
    const Channel channels[] = {
        {"150.1", "100.0", "l"}, {"150.2", "88.5", "m"}, {"150.3", "123.0", "l"}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        int c = 0, r = 0;
        ASSERT_TRUE(ChannelCell(CL_Mch_FreqR, k, &c, &r));
        ClickCell(c, r);
        ++actions;
        value(channels[k].mhz);   // receive
        value(channels[k].mhz);   // transmit
        value(channels[k].tone);  // receive tone
        value(channels[k].tone);  // transmit tone
        value("w");               // bandwidth
        value(channels[k].power);
        int pc = 0, pr = 0;
        ASSERT_TRUE(ChannelCell(CL_Mch_RfPo, k, &pc, &pr));
        EXPECT_EQ(Shown(pc, pr), k == 1 ? "Medium" : "Low");
    }

    const int boxesBefore = boxesSeen();
    toolButton(CL_Menu_Clone_Write);
    ASSERT_TRUE(RunLink());
    Tick();
    actions += dialogs + (boxesSeen() - boxesBefore);
    EXPECT_GE(dialogs, 1) << "no change list";

    // Written and verified: no box said otherwise.
    for (const auto& b : Boxes().Seen())
        EXPECT_NE(b.icon, plat::BoxIcon::Error) << b.text;
    EXPECT_EQ(sim.writesCompleted, 1);
    RecordProperty("actions", actions);
    std::printf("the everyday job took %d clicks and keys besides the values\n", actions);
    EXPECT_LE(actions, 12);
    main->UseLinkPort(nullptr);
}

}  // namespace
