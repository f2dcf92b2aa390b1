// A dealer's first session: start, walk the tree, change settings on three sheets, save,
// quit, start again and reopen the file from the recent list. With QV_SHOT_DIR set the
// window is saved as PNG pictures along the way.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QPixmap>
#include <QTreeWidget>
#include <filesystem>
#include <memory>

#include "cells/cmcCellIds.h"
#include "common/cmcEvMan.h"
#include "common/indEnviron.h"
#include "overlay/cmcGTex.h"
#include "overlay/cmcHelpGTex.h"
#include "sheets/cuiSheet.h"
#include "shell/TForm1.h"
#include "shell/cuiMenu.h"
#include "shell/cuiSheetPage.h"
#include "shell/indMain.h"
#include "shell/iuiTree.h"
#include "support/MainWindowFixture.h"
#include "support/QtTestApp.h"
#include "support/TestServices.h"

namespace fs = std::filesystem;

namespace {

// Fixture for one session that starts, quits and starts the main window again inside a single
// test, so settings written by one Quit are read back by the next Start.
class SessionTest : public qvtest::MainWindowFixture {
protected:
    void SetUp() override
    {
        // The fixture must not start the program on its own: Start runs LoadSettings first, which
        // is how the second start gets the recent list the first Quit wrote.
        autoStart = false;
        MainWindowFixture::SetUp();
    }
    void TearDown() override
    {
        // Quit checks form before closing, so teardown can still run when the window was never
        // started.
        Quit();
        MainWindowFixture::TearDown();
    }
    // Starts the program the way main() does; the settings live on in the test's store.
    void Start()
    {
        LoadSettings();
        // These values are set after the settings load, so each start gets the same window size
        // and splitter place in its pictures.
        environ->width = 1000;
        environ->height = 640;
        environ->splitterV = 220;
        MainWindowFixture::Start();
    }
    void Quit()
    {
        if (form) {
            form->close();
            // This confirms the close went through and the window hid, rather than being held
            // open.
            EXPECT_FALSE(form->isVisible());
        }
        MainWindowFixture::Quit();  // the settings are written, the recent list among them
    }
    // The dealer saves under one name.
    std::string FileDialogAnswer(bool, const std::string&) override
    {
        // Each save dialog gets this one path inside the test's directory, which the recent list
        // and Doc().Path() are later compared with.
        return (dir / "North depot.qcl").string();
    }
    void Select(const std::string& entry)
    {
        QTreeWidgetItem* n = main->Tree()->FindByEntry(entry);
        // An ASSERT in a void helper leaves only the helper, so the calling test carries on after
        // a failure here.
        ASSERT_NE(n, nullptr) << entry;
        main->Tree()->Control()->setCurrentItem(n);
        // Tick lets the selection change reach the sheet page before the sheet is checked.
        Tick();
        ASSERT_TRUE(main->Sheet() && main->Sheet()->Sheet()) << entry;
    }
    // The text a cell shows and the place of the cell with this identifier.
    std::string CellText(int32_t id, int* col = nullptr, int* row = nullptr)
    {
        cuiSheet* s = main->Sheet()->Sheet();
        // The scan runs row by row, so the first cell with the identifier wins; if none matches, a
        // failure is recorded and the text is empty.
        for (int r = 0; r < s->RowCount(); ++r)
            for (int c = 0; c < s->ColCount(); ++c)
                if (s->CellAt(c, r).id == id) {
                    cmcCellObj cell = s->CellAt(c, r);
                    cmcCellCapsule capsule;
                    // The capsule points at the local copy, which lives until the rules have
                    // filled in the text.
                    capsule.cell = &cell;
                    main->RunRules(capsule, 0);
                    if (col)
                        *col = c;
                    if (row)
                        *row = r;
                    return capsule.text;
                }
        ADD_FAILURE() << "no cell " << IdName(id);
        return {};
    }
    void Type(int32_t id, const std::string& text)
    {
        int c = -1, r = -1;
        // CellText is used only to find the cell; if it is missing, c and r stay -1 and the
        // failure is already recorded.
        CellText(id, &c, &r);
        main->Sheet()->Sheet()->MoveTo(c, r);
        main->Sheet()->Sheet()->SendAction(c, r, 0, 0, &text);
    }
    void Step(int32_t id)
    {
        int c = -1, r = -1;
        CellText(id, &c, &r);
        main->Sheet()->Sheet()->MoveTo(c, r);
        // The space key steps the setting on; the test only requires the shown text to change.
        main->Sheet()->Sheet()->SendAction(c, r, cmcCellCapsule::kKeySpace, 0);
    }
};

TEST_F(SessionTest, EditSaveQuitAndReopenFromTheRecentList)
{
    Start();
    Shot("01-start");
    // Walk the whole tree once.
    for (QTreeWidgetItem* n : main->Tree()->Nodes()) {
        main->Tree()->Control()->setCurrentItem(n);
        Tick();
        ASSERT_NE(main->Sheet(), nullptr);
    }
    Select("GI_Sheet_SetMode");
    // The text after each edit is kept so the reopened file can be checked against it.
    const std::string beep = CellText(CL_SetM_BeepOn);
    Step(CL_SetM_BeepOn);
    const std::string beepAfter = CellText(CL_SetM_BeepOn);
    EXPECT_NE(beepAfter, beep);
    Shot("02-set-mode-edited");

    Select("GI_Sheet_Common");
    Type(CL_Comm_CloneComment1, "North depot");
    // "North depot" is 11 characters, so only the typed part is compared and whatever the cell
    // shows after it is ignored.
    EXPECT_EQ(CellText(CL_Comm_CloneComment1).substr(0, 11), "North depot");
    Shot("03-common-edited");

    Select("GI_Sheet_Emergency");
    const std::string silent = CellText(CL_Emer_Setting_Silent);
    Step(CL_Emer_Setting_Silent);
    const std::string silentAfter = CellText(CL_Emer_Setting_Silent);
    EXPECT_NE(silentAfter, silent);
    Shot("04-emergency-edited");
    EXPECT_TRUE(main->Doc().Modified());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Untitled * - Quorvex"));

    Item(CL_Menu_File_Save, 0)->trigger();
    EXPECT_FALSE(main->Doc().Modified());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("North depot.qcl - Quorvex"));
    Shot("05-saved");
    Quit();

    Start();
    EXPECT_TRUE(main->Doc().Untitled());
    // Refresh rebuilds the menu, so the recent entries loaded at this start exist before Item
    // looks for them.
    main->Menu()->Refresh();
    QAction* recent = Item(CL_Menu_File_Recent, 0);
    ASSERT_NE(recent, nullptr);
    // The '&' makes 1 the entry's access key; the saved file must be first in the list.
    EXPECT_EQ(recent->text(), QStringLiteral("&1 North depot.qcl"));
    recent->trigger();
    EXPECT_EQ(main->Doc().Path(), (dir / "North depot.qcl").string());
    Select("GI_Sheet_SetMode");
    EXPECT_EQ(CellText(CL_SetM_BeepOn), beepAfter);
    Select("GI_Sheet_Emergency");
    EXPECT_EQ(CellText(CL_Emer_Setting_Silent), silentAfter);
    Select("GI_Sheet_Common");
    EXPECT_EQ(CellText(CL_Comm_CloneComment1).substr(0, 11), "North depot");
    Shot("06-reopened");
    // The whole session, save and reopen included, showed no message box.
    EXPECT_TRUE(qvtest::Services().boxes.Seen().empty());
}

}  // namespace
