// The Edit menu's undo and redo entries over the history the rules record.

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "common/cmcEeprom.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtServices.h"
#include "shell/cuiEditHistory.h"
#include "support/QtTestApp.h"
#include "support/ScopedGlobal.h"

namespace {

// A title line, then a "#"-key line with its lines for Undo and for Redo, ending at "#End_Of_Ovl".
// Each has a bare caption and one with %s for the step's name.
const char* const kOverlay[] = {
    "Test overlay",    "#GI_AppInd_Undo", "&Undo",    "&Undo %s",
    "#GI_AppInd_Redo", "&Redo",           "&Redo %s", "#End_Of_Ovl",
};

TEST(cuiEditHistory, EntriesNameTheStepAndPutTheBytesBack)
{
    QtTestApp();
    cmcGTex texts;
    texts.UseLines(kOverlay);
    // The history reads its captions through g_GTex, so this overlay must be in place before any
    // text is asked for.
    qvtest::ScopedGlobal<cmcGTex> global{g_GTex, &texts};
    cmcEeprom work;
    work.SetSize(16);
    int changes = 0;
    // changes counts each time the history puts bytes back: the trigger, one successful Undo and
    // two Redos make 4. The Undo that returns false adds nothing.
    cuiEditHistory history(work, [&changes]() { ++changes; });
    QMainWindow form;
    QMenu* edit = form.menuBar()->addMenu(QStringLiteral("Edit"));
    edit->addAction(QStringLiteral("Copy"));
    // As the checks below show, the entries go ahead of the menu's own Copy, with a separator
    // between.
    history.Install(&form, edit);
    EXPECT_EQ(history.UndoText(), "&Undo");

    // Each Begin and Commit pair brackets one change and records it under the given step name.
    history.History().Begin(work.Data(), work.size());
    work.SetByte(2, 0x44);
    history.History().Commit(work.Data(), work.size(), "Channel 3 Receive Frequency");
    history.History().Begin(work.Data(), work.size());
    work.SetByte(3, 0x55);
    history.History().Commit(work.Data(), work.size(), "Fleet & Depot Comment");
    // Showing the menu refreshes the captions. The "&" in the step name comes out as "&&", so Qt
    // shows a literal ampersand and not a mnemonic.
    emit edit->aboutToShow();
    const QList<QAction*> items = edit->actions();
    ASSERT_GE(items.size(), 4);
    EXPECT_EQ(items[0]->text(), QStringLiteral("&Undo Fleet && Depot Comment"));
    EXPECT_TRUE(items[0]->isEnabled());
    // Redo is disabled because nothing has been undone yet.
    EXPECT_FALSE(items[1]->isEnabled());
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[3]->text(), QStringLiteral("Copy"));

    // Undoing the last step sets byte 3 back to 0, and that step moves to Redo.
    items[0]->trigger();  // Ctrl+Z
    EXPECT_EQ(work.GetByte(3), 0);
    EXPECT_EQ(history.UndoText(), "&Undo Channel 3 Receive Frequency");
    EXPECT_EQ(history.RedoText(), "&Redo Fleet && Depot Comment");
    EXPECT_TRUE(history.Undo());
    // The second step back restores byte 2. With the history at its start, a further Undo returns
    // false.
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(work.GetByte(2), 0);
    EXPECT_TRUE(history.Redo());
    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(work.GetByte(3), 0x55);
    EXPECT_EQ(changes, 4);
    // Clear empties both lists, so the caption falls back to the bare "&Undo".
    history.Clear();
    EXPECT_EQ(history.UndoText(), "&Undo");
    // The shortcuts the form carries.
    bool undo = false, redoY = false;
    // Install also adds actions to the form, so the standard Undo key and Ctrl+Y act without the
    // menu open.
    for (QAction* a : form.actions()) {
        undo |= a->shortcuts().contains(QKeySequence(QKeySequence::Undo));
        redoY |= a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y));
    }
    EXPECT_TRUE(undo);
    EXPECT_TRUE(redoY);
}

}  // namespace
