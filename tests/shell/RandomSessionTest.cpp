// A long session of random dealer actions through the real window: clicks into the tree and
// the cells, typing, keys, menus from the menu bar, popup menus and their commands, imports
// from the File menu, undo and redo. The seed is printed; QV_SEED replays a session, QV_ACTIONS
// sets its length. After every action no window is left open that the session did not expect; at
// the end, undoing every step gives back the starting image byte for byte.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTreeWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "cells/cmcCellIds.h"
#include "overlay/cmcGTex.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"
#include "shell/cuiEditHistory.h"
#include "shell/cuiMenu.h"
#include "shell/iuiTree.h"
#include "support/MainWindowFixture.h"
#include "support/TestServices.h"

namespace {

uint32_t EnvNumber(const char* name, uint32_t fallback)
{
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? static_cast<uint32_t>(std::strtoul(v, nullptr, 10))
                                      : fallback;
}

class RandomSessionTest : public qvtest::MainWindowFixture {
protected:
    std::mt19937 rng;
    std::vector<std::string> log;
    int imports = 0;       // imports drawn
    int importsTaken = 0;  // of them, those that changed the image

    int Pick(int n) { return n <= 1 ? 0 : static_cast<int>(rng() % static_cast<uint32_t>(n)); }

    // A value cell of the shown sheet, or false.
    bool AnyCell(int* col, int* row)
    {
        cuiGrid* g = Grid();
        if (g == nullptr || g->ColCount() <= g->FixedCols() || g->RowCount() <= g->FixedRows())
            return false;
        // Mostly cells that take input, as a dealer's clicks are.
        for (int tries = 0; tries < 20; ++tries) {
            *col = g->FixedCols() + Pick(g->ColCount() - g->FixedCols());
            *row = g->FixedRows() + Pick(std::min(g->RowCount() - g->FixedRows(), 24));
            const cmcCellObj& cell = Sheet()->CellAt(*col, *row);
            if (cell.id != CL_Null && Sheet()->IsSelectable(*col, *row))
                return true;
        }
        return true;
    }
    void Act(int what)
    {
        static const QStringList texts = {QStringLiteral("146.52"),
                                          QStringLiteral("146,52"),
                                          QStringLiteral("abc"),
                                          QStringLiteral("999.5"),
                                          QStringLiteral("5"),
                                          QStringLiteral("0"),
                                          QStringLiteral("88.5"),
                                          QStringLiteral("D023N"),
                                          QStringLiteral("12345678901234567"),
                                          QStringLiteral("446.00625"),
                                          QStringLiteral("-"),
                                          QStringLiteral("OF"),
                                          QStringLiteral("1"),
                                          QStringLiteral("2"),
                                          QStringLiteral("10"),
                                          QStringLiteral("151.8"),
                                          QStringLiteral("0.5"),
                                          QStringLiteral("NORTH")};
        static const QStringList menus = {QStringLiteral("File"),  QStringLiteral("Edit"),
                                          QStringLiteral("View"),  QStringLiteral("Radio"),
                                          QStringLiteral("Model"), QStringLiteral("Help")};
        static const QStringList safeItems = {QStringLiteral("Copy"),
                                              QStringLiteral("Paste"),
                                              QStringLiteral("Insert a Channel"),
                                              QStringLiteral("Delete"),
                                              QStringLiteral("Clear"),
                                              QStringLiteral("Move Up"),
                                              QStringLiteral("Move Down"),
                                              QStringLiteral("Move Bank Up"),
                                              QStringLiteral("Move Bank Down")};
        static const int keys[] = {Qt::Key_Up,    Qt::Key_Down,     Qt::Key_Left,   Qt::Key_Right,
                                   Qt::Key_Tab,   Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Escape,
                                   Qt::Key_Space, Qt::Key_Return};
        int c = 0, r = 0;
        switch (what) {
            case 0: {  // a tree node
                const std::vector<QTreeWidgetItem*> nodes = main->Tree()->Nodes();
                QTreeWidgetItem* n =
                    nodes[static_cast<size_t>(Pick(static_cast<int>(nodes.size())))];
                log.push_back("tree " + n->text(0).toStdString());
                ClickTreeNode(n);
                break;
            }
            case 1:  // a click into a cell
                if (AnyCell(&c, &r)) {
                    log.push_back("click " + std::to_string(c) + "," + std::to_string(r));
                    ClickCell(c, r, Pick(4) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
                }
                break;
            case 2:  // typing into a cell
                if (AnyCell(&c, &r)) {
                    const QString t = texts[Pick(static_cast<int>(texts.size()))];
                    log.push_back("type " + t.toStdString() + " at " + std::to_string(c) + "," +
                                  std::to_string(r));
                    TypeIntoCell(c, r, t);
                }
                break;
            case 3: {  // a key
                const int k = keys[Pick(static_cast<int>(std::size(keys)))];
                log.push_back("key " + std::to_string(k));
                Key(k);
                break;
            }
            case 4: {  // a menu opened and closed
                const QString m = menus[Pick(static_cast<int>(menus.size()))];
                log.push_back("menu " + m.toStdString());
                OpenMenu(m);
                CloseMenus();
                break;
            }
            case 5:  // a popup menu command
                if (AnyCell(&c, &r)) {
                    QMenu* menu = RightClickCell(c, r);
                    if (menu != nullptr) {
                        const QString item = safeItems[Pick(static_cast<int>(safeItems.size()))];
                        bool found = false;
                        for (QAction* a : menu->actions())
                            if (a->text().remove(QLatin1Char('&')) == item && a->isEnabled() &&
                                a->isVisible()) {
                                log.push_back("popup " + item.toStdString() + " at " +
                                              std::to_string(c) + "," + std::to_string(r));
                                ClickMenuItem(menu, a);
                                found = true;
                                break;
                            }
                        if (!found)
                            CloseMenus();
                    }
                }
                break;
            case 6:
                log.push_back("undo");
                Key(Qt::Key_Z, Qt::ControlModifier);
                break;
            case 7:
                log.push_back("redo");
                Key(Qt::Key_Y, Qt::ControlModifier);
                break;
            case 8:  // the Edit menu's own commands
                if (QMenu* edit = OpenMenu(QStringLiteral("Edit"))) {
                    QList<QAction*> usable;
                    for (QAction* a : edit->actions())
                        if (a->isEnabled() && a->isVisible() && !a->isSeparator() &&
                            !a->text().contains(QStringLiteral("Help")) &&
                            !a->text().contains(QStringLiteral("Edit...")))
                            usable << a;
                    if (usable.isEmpty()) {
                        CloseMenus();
                    } else {
                        QAction* a = usable[Pick(static_cast<int>(usable.size()))];
                        log.push_back("edit menu " + a->text().toStdString());
                        ClickMenuItem(edit, a);
                    }
                }
                break;
            case 9:  // Space steps a choice
                if (AnyCell(&c, &r)) {
                    log.push_back("space at " + std::to_string(c) + "," + std::to_string(r));
                    ClickCell(c, r);
                    Key(Qt::Key_Space);
                }
                break;
            case 10:  // an import from the File menu
                Import();
                break;
            default:
                break;
        }
        Tick(20);
        CloseMenus();
        // A dialog the menu did not open (its item disabled) leaves no answer behind.
        fileAnswers.clear();
    }
    // A channel table, a common-layout table or a settings text, with values drawn like
    // the typed ones (some refused), imported from the File menu.
    void Import()
    {
        static const char* const freqs[] = {"446.00625", "446.1", "146,52", "999.5", "", "abc"};
        const std::string freq = freqs[Pick(static_cast<int>(std::size(freqs)))];
        const int channel = 1 + Pick(18);
        std::string file, contents;
        QString item = QStringLiteral("Import Channels from CSV...");
        switch (Pick(3)) {
            case 0:
                file = "channels.csv";
                contents = "Bank,Channel,Receive MHz\r\n1," + std::to_string(channel) + ",\"" +
                           freq + "\"\r\n";
                break;
            case 1:
                file = "common.csv";
                contents = "Location,Name,Frequency,Mode\r\n" + std::to_string(channel) + ",," +
                           (freq.find(',') != std::string::npos ? "146.52" : freq) +
                           (Pick(2) ? ",NFM" : ",FM") + "\r\n";
                break;
            default:
                file = "settings.txt";
                item = QStringLiteral("Import Settings from Text...");
                contents = "Memory Channels / No. " + std::to_string(channel) +
                           " / Receive MHz = " + freq +
                           "\nRadio / Clone Comment 1 / Value = " + (Pick(2) ? "NORTH" : "12,5") +
                           "\n";
                break;
        }
        const std::string path = (dir / file).string();
        std::ofstream(path, std::ios::binary) << contents;
        log.push_back("import " + file + ": " + contents);
        AnswerFileDialog(path);
        const cmcEeprom& work = main->Doc().Work();
        const std::vector<uint8_t> before(work.Data(), work.Data() + work.size());
        ChooseMenu(QStringLiteral("File"), item);
        ++imports;
        importsTaken += !std::equal(before.begin(), before.end(), work.Data());
    }
};

TEST_F(RandomSessionTest, ThousandsOfRandomActionsThenUndoEverything)
{
    const uint32_t seed = EnvNumber("QV_SEED", 20261213);
    const uint32_t actions = EnvNumber("QV_ACTIONS", 2000);
    std::cout << "random session: " << actions << " actions, seed " << seed
              << " (replay with QV_SEED=" << seed << ")" << std::endl;
    rng.seed(seed);
    // Boxes the actions bring (a full bank, a paste over channels in use) are answered
    // with their first button; windows that cells open are closed by the session.
    Boxes().AnswerAll(plat::BoxResult::Ok);
    for (const char* w : {"HelpWindow", "HelpPopup", "cuiFBitsR", "cuiFSegText", "cuiPopupForm"})
        AllowWindow(w);
    // The character editor that Enter opens on a user character.
    AllowWindowIf([](QWidget* w) {
        return w->windowTitle() ==
               QString::fromStdString(g_GTex->GetLine("GI_AppInd_CharacterEditorCaption", 0));
    });
    const cmcEeprom& work = main->Doc().Work();
    const std::vector<uint8_t> start(work.Data(), work.Data() + work.size());
    int changes = 0;
    for (uint32_t i = 0; i < actions; ++i) {
        const std::vector<uint8_t> before(work.Data(), work.Data() + work.size());
        Act(Pick(11));
        if (!std::equal(before.begin(), before.end(), work.Data()))
            ++changes;
        // Nothing but the main window is left open after an action.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != form.get() && w->isVisible() && !qobject_cast<QMenu*>(w) &&
                w->windowType() != Qt::ToolTip) {
                w->close();
            }
        if (HasFatalFailure() || HasFailure()) {
            std::cout << "failed at action " << i << ": " << log.back() << std::endl;
            break;
        }
    }
    // Every step undone: the image the session started with.
    cuiEditHistory& history = main->EditHistory();
    CloseMenus();
    Key(Qt::Key_Escape);
    int undone = 0;
    for (; undone < 100000 && history.History().CanUndo(); ++undone)
        Key(Qt::Key_Z, Qt::ControlModifier);
    std::cout << "random session: " << changes << " actions changed the image (" << imports
              << " imports, " << importsTaken << " of them taken); " << undone
              << " steps undone at the end" << std::endl;
    // A long session takes some of its imports: the undo above went back over them.
    if (actions >= 500) {
        EXPECT_GT(importsTaken, 0);
    }
    EXPECT_FALSE(history.History().CanUndo());
    const std::vector<uint8_t> end(work.Data(), work.Data() + work.size());
    size_t firstDiff = start.size();
    for (size_t a = 0; a < start.size(); ++a)
        if (start[a] != end[a]) {
            firstDiff = a;
            break;
        }
    EXPECT_EQ(firstDiff, start.size()) << "first difference at " << std::hex << firstDiff;
    if (HasFailure())
        for (size_t k = log.size() > 40 ? log.size() - 40 : 0; k < log.size(); ++k)
            std::cout << "  " << log[k] << std::endl;
}

}  // namespace
