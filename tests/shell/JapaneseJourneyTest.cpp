// The window in Japanese as a Japanese dealer walks it: every menu of the menu bar, every
// tree entry of every model type and every sheet's captions carry no English word but the
// names of models, signalling systems and units; the message boxes are titled with what
// they are about; the Undo entry made before a change of language speaks the new one.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <map>
#include <set>
#include <string>

#include "cells/cmcCellIds.h"
#include "cells/cmcSheetEntry.h"
#include "common/indEnviron.h"
#include "overlay/OverlayBox.h"
#include "platform/TextUtil.h"
#include "platform/qt/QtServices.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"
#include "shell/cuiEditHistory.h"
#include "shell/cuiMenu.h"
#include "shell/cuiToolBar.h"
#include "shell/iuiTree.h"
#include "support/MainWindowFixture.h"

namespace {

// Words a Japanese dealer reads in English too: the models, the signalling systems, the
// program and the units.
const std::set<QString> kNames = {
    QStringLiteral("Quorvex"), QStringLiteral("TM"),        QStringLiteral("LMR"),
    QStringLiteral("PMR"),     QStringLiteral("Dalo"),      QStringLiteral("CTCSS"),
    QStringLiteral("DTCS"),    QStringLiteral("DTMF"),      QStringLiteral("MSK"),
    QStringLiteral("MDC"),     QStringLiteral("SmarTrunk"), QStringLiteral("MHz"),
    QStringLiteral("kHz"),     QStringLiteral("Hz"),        QStringLiteral("dB"),
    QStringLiteral("ms"),      QStringLiteral("ID"),        QStringLiteral("GPS"),
    QStringLiteral("EEPROM"),  QStringLiteral("CSV"),       QStringLiteral("OK"),
    QStringLiteral("PTT"),     QStringLiteral("VOX"),       QStringLiteral("LED"),
    QStringLiteral("LCD"),     QStringLiteral("ANI"),       QStringLiteral("PC"),
    QStringLiteral("USB"),     QStringLiteral("RSSI"),      QStringLiteral("CW"),
    QStringLiteral("AF"),      QStringLiteral("RF"),        QStringLiteral("FM"),
    QStringLiteral("SQL"),     QStringLiteral("DCS"),       QStringLiteral("BCL"),
    QStringLiteral("ALT"),     QStringLiteral("Ctrl"),      QStringLiteral("Shift"),
    QStringLiteral("Del"),     QStringLiteral("Ins"),       QStringLiteral("Enter"),
    QStringLiteral("Tab"),     QStringLiteral("Esc"),       QStringLiteral("F1"),
};

// Every caption of the tree whole ("PMR446 デジタル", not "PMR446 デジ").
void ExpectTreeWhole(indMain& main)
{
    QTreeWidget* tree = main.Tree()->Control();
    const QFontMetrics fm(tree->font());
    for (QTreeWidgetItem* n : main.Tree()->Nodes())
        EXPECT_LE(tree->visualItemRect(n).left() + fm.horizontalAdvance(n->text(0)),
                  tree->viewport()->width())
            << n->text(0).toStdString() << " is clipped";
}

class JapaneseJourney : public qvtest::MainWindowFixture {
protected:
    void SetUp() override
    {
        autoStart = false;
        MainWindowFixture::SetUp();
        LoadSettings();
        environ->language = 1;
        Start();
        main->Periodic();  // opens the first sheet
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        txt::SetCodePage(1252);
    }
    // Each English word of a text the window shows, with where it was seen. A word is
    // written in small letters, or begins with a capital and goes on in small ones; codes
    // and abbreviations in capitals ("MSK", "TOF", "RS-232C") are names, and so is a
    // device's path.
    void Look(const QString& text, const std::string& where)
    {
        static const QRegularExpression word(
            QStringLiteral("(?<![A-Za-z])([A-Z]?[a-z]+)(?![A-Za-z])"));
        static const QRegularExpression path(QStringLiteral("/\\S*"));
        QString plain = text;
        plain.remove(QLatin1Char('&'));
        plain.remove(path);
        for (auto it = word.globalMatch(plain); it.hasNext();) {
            const QString w = it.next().captured(1);
            if (w.size() >= 2 && kNames.count(w) == 0)
                english[w.toStdString()] = where + ": " + plain.toStdString();
        }
    }
    void LookAtMenu(QMenu* menu, const std::string& where)
    {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            Look(a->text(), where);
            if (a->menu())
                LookAtMenu(a->menu(), where + " > " + a->text().toStdString());
        }
    }
    void LookAtSheet(const std::string& where)
    {
        cuiSheet* sheet = Sheet();
        if (sheet == nullptr)
            return;
        for (QLabel* l : sheet->findChildren<QLabel*>())
            Look(l->text(), where + " title");
        for (int r = 0; r < sheet->RowCount(); ++r)
            for (int c = 0; c < sheet->ColCount(); ++c)
                if (sheet->IsHidden(c, r))
                    continue;
                else if (sheet->CellAt(c, r).id == kNoId)
                    Look(plat::ToQt(SheetCaption(sheet->CellAt(c, r).Text())), where);
    }
    void ChooseModelHere(int type)
    {
        if (main->Doc().ModelType() == type)
            return;
        QAction* item = Item(CL_Model_Lmr + type);
        ASSERT_NE(item, nullptr);
        const QList<QAction*> titles = form->menuBar()->actions();
        for (int i = 0; i < titles.size(); ++i)
            if (titles[i]->menu() && titles[i]->menu()->actions().contains(item)) {
                Boxes().Answer(plat::BoxResult::Ok);
                ASSERT_TRUE(ClickMenuItem(OpenMenuAt(i), item));
                Tick();
            }
        ASSERT_EQ(main->Doc().ModelType(), type);
    }
    std::map<std::string, std::string> english;
};

TEST_F(JapaneseJourney, NoEnglishWordButNamesOfModelsAndUnits)
{
    Shot("japanese-window");
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        ChooseModelHere(type);
        Shot("japanese-model-" + std::to_string(type));
        ExpectTreeWhole(*main);
        const QList<QAction*> titles = form->menuBar()->actions();
        for (int i = 0; i < titles.size(); ++i) {
            Look(titles[i]->text(), "menu bar");
            if (QMenu* menu = OpenMenuAt(i))
                LookAtMenu(menu, titles[i]->text().toStdString());
            CloseMenus();
        }
        for (QAction* a : main->ToolBar()->Buttons()) {
            Look(a->text(), "tool bar");
            Look(a->toolTip(), "tool bar tip");
        }
        for (QTreeWidgetItem* node : main->Tree()->Nodes()) {
            Look(node->text(0), "tree");
        }
        const size_t count = main->Tree()->Nodes().size();
        for (size_t i = 0; i < count; ++i) {
            const std::vector<QTreeWidgetItem*> now = main->Tree()->Nodes();
            if (i >= now.size())
                break;
            ClickTreeNode(now[i]);
            LookAtSheet(now[i]->text(0).toStdString());
        }
    }
    for (const auto& [w, where] : english)
        ADD_FAILURE() << "\"" << w << "\" in " << where;
}

// A message box says what it is about, in Japanese.
TEST_F(JapaneseJourney, MessageBoxesAreTitledWithWhatTheyAreAbout)
{
    Boxes().Answer(plat::BoxResult::Cancel);
    ConfirmBox(BoxAbout::Write, "GI_Mess_Confirm_CloneWrite");
    ASSERT_EQ(Boxes().Seen().size(), 1u);
    EXPECT_EQ(plat::ToQt(Boxes().Seen()[0].caption),
              QStringLiteral("無線機への書き込み - Quorvex"));
}

// Started in English, edited, then switched to Japanese: the Undo entry names the step in
// Japanese, for a typed cell and for an import alike.
class LanguageSwitchJourney : public qvtest::MainWindowFixture {
protected:
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        txt::SetCodePage(1252);
    }
};

TEST_F(LanguageSwitchJourney, TheUndoEntryMadeBeforeASwitchSpeaksTheNewLanguage)
{
    QTreeWidgetItem* node = main->Tree()->FindByEntry("GI_Sheet_Mch_Lmr");
    if (node == nullptr)
        node = main->Tree()->FindBySheet("GI_Sheet_Mch_Lmr");
    ASSERT_NE(node, nullptr);
    ClickTreeNode(node);
    int c = 0, r = 0;
    ASSERT_TRUE(FindCell(CL_Mch_FreqR, &c, &r));
    TypeIntoCell(c, r, QStringLiteral("150.1"));
    Tick();
    const std::string english = main->EditHistory().UndoText();
    ASSERT_NE(english.find("Receive"), std::string::npos) << english;

    // The tree as wide as the English captions need, no wider.
    auto* splitter = form->findChild<QSplitter*>(QStringLiteral("MainSplitter"));
    ASSERT_NE(splitter, nullptr);
    const QList<int> sizes = splitter->sizes();
    const int fit = main->TreeWidthNeeded();
    splitter->setSizes({fit, sizes[0] + sizes[1] - fit});
    Tick();

    environ->language = 1;
    ASSERT_TRUE(main->ChangeLanguage(0));
    Tick();
    ExpectTreeWhole(*main);
    const QString japanese = plat::ToQt(main->EditHistory().UndoText());
    EXPECT_TRUE(japanese.endsWith(QStringLiteral("を元に戻す(&U)"))) << japanese.toStdString();
    EXPECT_FALSE(japanese.contains(QStringLiteral("Receive"))) << japanese.toStdString();
    // Undone in Japanese, the step is named there for Redo too.
    ASSERT_TRUE(main->EditHistory().Undo());
    const QString redo = plat::ToQt(main->EditHistory().RedoText());
    EXPECT_FALSE(redo.contains(QStringLiteral("Receive"))) << redo.toStdString();
    EXPECT_NE(redo, plat::ToQt(main->EditHistory().UndoText()));

    // The tree as wide as the Japanese captions of this model type need; then the longest
    // model name in the tree's root: still whole.
    const QList<int> now = splitter->sizes();
    const int japaneseFit = main->TreeWidthNeeded();
    splitter->setSizes({japaneseFit, now[0] + now[1] - japaneseFit});
    Tick();
    // The change is confirmed, the unsaved edit discarded.
    Boxes().Answer(plat::BoxResult::Ok);
    Boxes().Answer(plat::BoxResult::No);
    QAction* model = Item(CL_Model_DPmr446);
    ASSERT_NE(model, nullptr);
    model->trigger();
    Tick();
    ASSERT_EQ(main->Doc().ModelType(), 3);
    ExpectTreeWhole(*main);
}

}  // namespace
