// A dealer types into the sheets with the keyboard: what a cell could not store as typed
// (refused, cut, rounded or limited) is said in the status bar, a decimal comma reads as
// a point, new channels carry no tone, and Tab from the tree lands where typing works.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "cells/cmcCellIds.h"
#include "common/cmcEvMan.h"
#include "common/indEnviron.h"
#include "model/datCh.h"
#include "overlay/cmcGTex.h"
#include "overlay/cmcHelpGTex.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"
#include "shell/TForm1.h"
#include "shell/cuiSheetPage.h"
#include "shell/indMain.h"
#include "shell/iuiTree.h"
#include "support/MainWindowFixture.h"
#include "support/TestServices.h"

namespace fs = std::filesystem;

namespace {

class TypingNotesTest : public qvtest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        form->resize(1100, 600);
        QApplication::processEvents();
        Boxes().Clear();
    }
    void Open(const std::string& reference)
    {
        QTreeWidgetItem* n = main->Tree()->FindBySheet(reference);
        ASSERT_NE(n, nullptr) << reference;
        main->Tree()->Control()->setCurrentItem(n);
        ASSERT_NE(main->Sheet(), nullptr);
        ASSERT_NE(main->Sheet()->Sheet(), nullptr);
    }
    cuiSheet& Sheet() { return *main->Sheet()->Sheet(); }
    // The first cell of the sheet with the identifier, on the given row or any row.
    bool Find(int32_t id, int* col, int* row, int onRow = -1)
    {
        for (int r = 0; r < Sheet().RowCount(); ++r)
            for (int c = 0; c < Sheet().ColCount(); ++c)
                if (Sheet().CellAt(c, r).id == id && (onRow < 0 || r == onRow)) {
                    *col = c;
                    *row = r;
                    return true;
                }
        return false;
    }
    // Clicks nothing: puts the cursor on the cell, gives the grid the focus and types the
    // text key by key into whatever widget has the focus (the grid, then the editor the
    // first key opened), then Enter; the status bar's words come back.
    std::string Type(int col, int row, const std::string& text, bool viaEnter = false)
    {
        Sheet().MoveTo(col, row);
        Sheet().Grid()->setFocus();
        if (viaEnter) {
            // Enter opens the editor with the cell's text, which the typing replaces.
            QTest::keyClick(Sheet().Grid(), Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        }
        for (char ch : text) {
            QWidget* w = QApplication::focusWidget();
            if (!w)
                return "(no focus)";
            QTest::keyClick(w, ch);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        return main->MessagePanel()->text().toStdString();
    }
    datCh Channel(int slot)
    {
        datCh ch(main->Doc().Work());
        ch.Load(1, slot);
        return ch;
    }
};

TEST_F(TypingNotesTest, FrequenciesTypedWithACommaOrRefusedSayWhy)
{
    Open("[St_ChBank]GI_Sheet_Mch_Lmr,Bank 0");
    int col = 0;
    int row = 0;
    ASSERT_TRUE(Find(CL_Mch_FreqR, &col, &row));

    const struct {
        const char* typed;
        const char* note;  // the status bar's words; "" for none
        uint32_t hz;       // the receive frequency afterwards (0: not in use)
    } cases[] = {
        // Letters: the note says the cell takes a frequency, and which.
        {"abc",
         "Receive MHz takes a frequency in MHz, 136.000 to 174.000 MHz and 400.000 to 480.000 "
         "MHz: \"abc\" holds no digits, so the channel stays as it was.",
         0},
        // Digits that begin no channel frequency: the note says which the radio takes.
        {"999.5",
         "\"999.5\" is no channel frequency, so the channel stays as it was: this radio takes "
         "136.000 to 174.000 MHz and 400.000 to 480.000 MHz, in steps of 2.5 or 3.125 kHz.",
         0},
        {"146,52", "", 146520000},  // a decimal comma reads as a point
        {"146.5213",
         "\"146.5213\" is no channel frequency, so the channel stays as it was: this radio "
         "takes 136.000 to 174.000 MHz and 400.000 to 480.000 MHz, in steps of 2.5 or 3.125 kHz.",
         146520000},
        {"88.5",
         "88.5 MHz is outside this radio's band, 136.000 to 174.000 MHz and 400.000 to "
         "480.000 MHz.",
         146520000},
        {"146.52187",
         "Receive MHz: \"146.52187\" was stored as 146.521875, the nearest value this setting can "
         "hold.",
         146521875},
    };
    for (const auto& c : cases) {
        // A letter opens no editor on a frequency: the dealer opens it with Enter first.
        const bool letters = c.typed[0] < '0' || c.typed[0] > '9';
        EXPECT_EQ(Type(col, row, c.typed, letters), c.note) << c.typed;
        const datCh ch = Channel(0);
        EXPECT_EQ(ch.InUse() ? ch.freqR : 0u, c.hz) << c.typed;
    }
    Shot("typing-frequency");

    // A new channel carries no tone until the dealer sets one.
    const datCh ch = Channel(0);
    EXPECT_FALSE(ch.tone[0].flags & datTone::kOn);
    EXPECT_FALSE(ch.tone[1].flags & datTone::kOn);
    int toneCol = 0;
    int toneRow = 0;
    ASSERT_TRUE(Find(CL_Mch_CTone_R, &toneCol, &toneRow, row));
    EXPECT_EQ(Sheet().ShownText(toneCol, toneRow), "Off");
    // A tone typed as a dealer writes it needs no note.
    EXPECT_EQ(Type(toneCol, toneRow, "88.5"), "");
    EXPECT_EQ(Sheet().ShownText(toneCol, toneRow), "88.5");
    EXPECT_EQ(Type(toneCol, toneRow, "67"), "");
    EXPECT_EQ(Sheet().ShownText(toneCol, toneRow), "67.0");
    EXPECT_EQ(Type(toneCol, toneRow, "023n"), "");
    EXPECT_EQ(Sheet().ShownText(toneCol, toneRow), "023N");
}

TEST_F(TypingNotesTest, ADecimalCommaReadsAsAPointUnderAGermanLocale)
{
    // The desktop's locale as Qt takes it; the program's own numbers stay as they are.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale installed";
    Open("[St_ChBank]GI_Sheet_Mch_Lmr,Bank 0");
    int col = 0;
    int row = 0;
    ASSERT_TRUE(Find(CL_Mch_FreqR, &col, &row));
    EXPECT_EQ(Type(col, row, "446,00625"), "");
    EXPECT_EQ(Channel(0).freqR, 446006250u);
    EXPECT_EQ(Sheet().ShownText(col, row), "446.006250");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST_F(TypingNotesTest, TextsCutAndTimersRoundedOrLimitedSaySo)
{
    Open("GI_Sheet_Radio");
    int col = 0;
    int row = 0;
    ASSERT_TRUE(Find(CL_Comm_CloneComment1, &col, &row));
    EXPECT_EQ(Type(col, row, "FLEET 7 NORTH DEPOT"),
              "Clone Comment 1: the text is longer than the radio holds; it was cut to "
              "\"FLEET 7 NORTH DE\".");
    EXPECT_EQ(Type(col, row, "FLEET 7"), "");

    Open("[St_Common]GI_Sheet_Common");
    ASSERT_TRUE(Find(CL_Comm_Tot_Timer, &col, &row));
    // A timer shows its unit; typed without it, it needs no note.
    EXPECT_EQ(Type(col, row, "90"), "");
    EXPECT_EQ(Sheet().ShownText(col, row).substr(Sheet().ShownText(col, row).size() - 2), " s");
    const std::string rounded = Type(col, row, "90.5");
    EXPECT_EQ(rounded.rfind("Time-Out Time: \"90.5\" was stored as 9", 0), 0u) << rounded;
    // Outside the range, or letters: the note names the range the timer takes.
    EXPECT_EQ(Type(col, row, "99999"),
              "Time-Out Time takes 0 s to 255 s: \"99999\" was stored as 255 s.");
    EXPECT_EQ(Type(col, row, "lots", true),
              "Time-Out Time takes a number from 0 s to 255 s: \"lots\" holds no digits, so it "
              "stays 255 s.");
    Shot("typing-timer");
}

TEST_F(TypingNotesTest, TabFromTheTreeLandsOnTheFirstCellThatTakesTyping)
{
    Open("[St_ChBank]GI_Sheet_Mch_Lmr,Bank 0");
    main->Tree()->Control()->setFocus();
    QTest::keyClick(main->Tree()->Control(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Sheet().Grid());
    EXPECT_EQ(Sheet().CellAt(Sheet().Grid()->Col(), Sheet().Grid()->Row()).id, CL_Mch_FreqR);
    // Digits typed now go into the frequency.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("46.5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Channel(0).freqR, 146500000u);
}

TEST_F(TypingNotesTest, TheChannelTimeOutTimerShowsAndTakesItsSetting)
{
    Open("[St_ChBank]GI_Sheet_Mch_Lmr,Bank 0");
    int col = 0;
    int row = 0;
    ASSERT_TRUE(Find(CL_Mch_FreqR, &col, &row));
    EXPECT_EQ(Type(col, row, "146.52"), "");
    int tot = 0;
    int totRow = 0;
    ASSERT_TRUE(Find(CL_Mch_Tot, &tot, &totRow, row));
    const std::string before = Sheet().ShownText(tot, totRow);
    const int32_t stored = Channel(0).tot;
    EXPECT_FALSE(before.empty());
    Sheet().MoveTo(tot, totRow);
    Sheet().Grid()->setFocus();
    QTest::keyClick(Sheet().Grid(), Qt::Key_Space);
    const std::string after = Sheet().ShownText(tot, totRow);
    EXPECT_FALSE(after.empty());
    EXPECT_NE(after, before);
    EXPECT_NE(Channel(0).tot, stored);
}

TEST_F(TypingNotesTest, TheCommonTimeOutTimerRowShowsOnlyWhereItActs)
{
    // Without the radio's extended-mode access the switch takes nothing: no blank row.
    Open("[St_Common]GI_Sheet_Common");
    int col = 0;
    int row = 0;
    EXPECT_FALSE(Find(CL_Comm_Tot, &col, &row));
    ASSERT_TRUE(Find(CL_Comm_Tot_Timer, &col, &row));
    Shot("common-without-extended-access");
    // With it, the row is there and shows its setting.
    main->Doc().Work().Data()[0x000B] |= 0x10;
    main->OpenSheet("[St_Common]GI_Sheet_Common");
    ASSERT_TRUE(main->Sheet() && main->Sheet()->Sheet());
    ASSERT_TRUE(Find(CL_Comm_Tot, &col, &row));
    EXPECT_FALSE(Sheet().ShownText(col, row).empty());
}

}  // namespace
