/*
 * Supplies the shared setup of the sheet tests: one offscreen Qt application, a rules function
 * that keeps values in maps by index, and a fixture that writes an overlay file, builds sheets
 * over it and sends keys to them. SetUp seeds the rules and points g_EvMan at the fixture's event
 * manager. UseOverlay opens the store and sets g_GTex, and it is called before Make in the tests
 * shown. The rules answer mode 0 by filling the text a cell shows, and they log every other call
 * before acting on it. TearDown flushes deferred deletions around the window's destruction and
 * clears both globals.
 */
#include "SheetFixture.h"

#include <QFile>
#include <QTest>
#include <cstdlib>

#include "platform/TextUtil.h"
#include "support/TestServices.h"

QApplication& SheetsApp()
{
    // argc and argv are static because QApplication keeps references to them for its whole life.
    static int argc = 1;
    static char name[] = "test_sheets";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // The last argument 0 lets an existing QT_QPA_PLATFORM setting win over offscreen.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

namespace {
// Indexed by a choice value from 0 to 3, matching the order of the list entries TL_Cells.
const char* const kChoiceNames[] = {"Off", "Low", "Medium", "High"};
}  // namespace

int TestRules::Run(cmcCellCapsule* cap, int mode)
{
    cmcCellObj* cell = cap->cell;
    const int32_t idx = cell->index;
    // Mode 0 only fills the shown text and returns 0. It logs nothing, so rules.log holds user
    // events alone.
    if (mode == 0) {
        switch (cell->id) {
            case kIdText:
                cap->text = texts[idx];
                if (idx == warnIndex)
                    cap->flags |= cmcCellCapsule::kFlagWarning;
                break;
            case kIdChoice: {
                const int32_t v = choices[idx];
                // A value outside 0..3, such as -1, shows "error".
                cap->text = v >= 0 && v < 4 ? kChoiceNames[v] : "error";
                break;
            }
            case kIdListItem:
                // List items show their alternative text when one is set, and otherwise their own
                // text.
                cap->text = cell->altText ? *cell->altText : cell->Text();
                break;
            case kIdRowNo:
                // Shown as index + 1, so index 0 shows "1".
                cap->text = std::to_string(idx + 1);
                break;
            case kIdRepeat:
                cap->text = "R" + std::to_string(idx);
                break;
            case CL_PMenu_Paste:
                // The Paste menu item's disabled flag follows pasteDisabled each time it is drawn.
                cell->SetUserFlag(cmcCellObj::kFlagDisabled, pasteDisabled);
                break;
            default:
                break;
        }
        return 0;
    }
    log.push_back(txt::Format("id=%d idx=%d key=%d cmd=%d mode=%d text=%s", cell->id, idx, cap->key,
                              cap->command, cap->inputMode, cap->inputText.c_str()));
    // Copy records the range and returns before the input-mode checks below, so it never changes a
    // value.
    if (cap->command == CL_PMenu_Copy) {
        copyFirst = cap->rangeFirst;
        copyLast = cap->rangeLast;
        copySel = cap->selectionFlags;
        return 0;
    }
    if (cap->inputMode == cmcCellCapsule::kInputChoice) {
        // A choice counts only when it comes from a list item. The value stored is that item's
        // index, so picking the third item of TL stores 2.
        if (cap->context && cap->context->cell && cap->context->cell->id == kIdListItem) {
            choices[idx] = cap->context->cell->index;
            choiceRectLeft = cap->rect ? cap->rect->left : -1;
            choiceBank = cap->context->bank;
            cap->Repaint(cmcCellCapsule::kRepaintSame);
        }
        return 0;
    }
    switch (cell->id) {
        case kIdText:
            if (cap->inputMode == cmcCellCapsule::kInputText) {
                texts[idx] = cap->inputText;
                cap->Repaint(cmcCellCapsule::kRepaintSame);
                return 0;
            }
            // A printable ASCII key other than space opens the editor holding that one character,
            // with the cursor after it.
            if (cap->key > 32 && cap->key < 127) {
                cap->text = std::string(1, static_cast<char>(cap->key));
                cap->selStart = 1;
                return cmcCellCapsule::kResultEditor;
            }
            // Key code 13 or 256 opens the editor with the stored text, fully selected.
            if (cap->key == 13 || cap->key == 256) {
                cap->text = texts[idx];
                cap->selStart = 0;
                cap->selLength = static_cast<int32_t>(texts[idx].size());
                return cmcCellCapsule::kResultEditor;
            }
            return 0;
        case kIdChoice:
            // The list opens only when a popups object is set. modelListParameter chooses the
            // model's list "CL" over "TL".
            if ((cap->key == 13 || cap->key == 256) && popups) {
                if (!modelListParameter.empty())
                    popups->OpenModelChoiceList(*cap, kIdListItem, choices[idx], store, "CL",
                                                modelListParameter);
                else
                    popups->OpenChoiceList(*cap, kIdListItem, choices[idx], store, "TL");
                return cmcCellCapsule::kResultPopup;
            }
            return 0;
        case kIdRepeat:
            ++repeatCalls;
            cap->repeatKey = 13;
            // Mode 1 only asks for the repeat. Mode 2 jumps to index 999, and mode 3 jumps to the
            // next index, for example from 4 to 5.
            if (repeatMode >= 2) {
                cap->jump = 1;
                cap->jumpCategory = cell->category;
                cap->jumpId = kIdRepeat;
                cap->jumpIndex = repeatMode == 2 ? 999 : idx + 1;
            }
            return 0;
        default:
            return 0;
    }
}

std::vector<std::string> SheetTest::TestSheetLines()
{
    // "\\_" is a backslash followed by an underscore in the written overlay text. The level column
    // uses indexes from 100 up, so they do not overlap the name column's 0 to 5.
    return {
        "#TS_Style",
        "(TitleString=Test channels)(FixedCols=1)(FixedRows=1)(MultiSelect=Cell)(ColSizing)",
        "#TS_BasicCell",
        "{($Basic)}",
        "#TS_Cells",
        "{($Hdr)}Ch|{($Hdr)}Name\\_\\_\\_\\_\\_\\_\\_\\_|{($Hdr)}Mode\\_\\_\\_\\_\\_\\_|{($Hdr)}"
        "Level\\_\\_\\_\\_",
        ":(LoopFrom 6)",
        "{($Hdr)(%CT_Mch.FlexMark[0])}|{($Val)(%CT_Mch.Flex0[0])}|{($Val)(%CT_Mch.Flex1[0])}|{("
        "$Num)(%CT_Mch.Flex0[100])}",
        ":(LoopTo)",
        "#",
    };
}

void SheetTest::SetUp()
{
    // The application must exist before any widget or icon is created below.
    SheetsApp();
    ASSERT_TRUE(dir.isValid());
    evman = std::make_unique<cmcEvMan>();
    g_EvMan = evman.get();
    rules.popups = &popups;
    rules.store = &store;
    // Eight empty icons come first, so the two warning icons are entries 8 and 9. Each icon is 16
    // pixels.
    images = std::make_unique<cuiImageList>(
        QList<QIcon>{QIcon(), QIcon(), QIcon(), QIcon(), QIcon(), QIcon(), QIcon(), QIcon(),
                     QIcon(QStringLiteral(QV_DATA_DIR "/icons/imgIcon_Tree_WarnW_RB.svg")),
                     QIcon(QStringLiteral(QV_DATA_DIR "/icons/imgIcon_Tree_WarnE_RB.svg"))},
        16);
    links.rules = &TestRules::Call;
    links.rulesContext = &rules;
    // Sleep requests do nothing, so tests never pause.
    links.sleep = [](int) {};
    // Seeds channels 0 to 5 with "Ch 1" to "Ch 6", levels "0" to "50" at indexes 100 to 105, and
    // choices 0,1,2,3,0,1.
    for (int i = 0; i < 6; ++i) {
        rules.texts[i] = "Ch " + std::to_string(i + 1);
        rules.texts[100 + i] = std::to_string(10 * i);
        rules.choices[i] = i % 4;
    }
}

void SheetTest::TearDown()
{
    // Deferred deletions run before and after the window goes, so popups queued for deletion are
    // gone before the globals that point at fixture members are cleared.
    ProcessDeferred();
    window.reset();
    ProcessDeferred();
    g_EvMan = nullptr;
    g_GTex = nullptr;
}

void SheetTest::UseOverlay(const std::vector<std::string>& extra)
{
    std::vector<std::string> lines = {
        "Quorvex sheet test overlay",
        "#CellModel_Basic",
        "<-(Color=clWindow)(Font=DEFAULT_CHARSET,,clWindowText,-13,,,)(PopupMenu=TS_PMenu)",
        "#CellModel_Hdr",
        "^-WH(Color=clBtnFace)",
        "#CellModel_Val",
        "S<-WHBX",
        "#CellModel_Num",
        "S>-WHBX",
        "#CellModel_Lst",
        "S<-WH",
        "#TS_PMenu_BasicCell",
        "{($Basic)(%CT_PopupMenu.)}",
        "#TS_PMenu_Body",
        "+Copy\t{(%CT_PopupMenu.CL_PMenu_Copy:Ctrl+C)}",
        "+Paste\t{(%CT_PopupMenu.CL_PMenu_Paste:Ctrl+V)}",
        "#GI_CellWidthRegList",
        "TestSheet:TS",
        "Wide:WIDE",
        "#TL_Style",
        "",
        "#TL_BasicCell",
        "{($Basic)}",
        "#TL_Cells",
        "{($Lst)(%CT_Null.Flex2[0])}Off",
        "{($Lst)(%CT_Null.Flex2[1])}Low",
        "{($Lst)(%CT_Null.Flex2[2])}Medium",
        "{($Lst)(%CT_Null.Flex2[3])}High",
        "#",
    };
    // Each call truncates and rewrites the same file. A second call in a test therefore replaces
    // the first overlay, and sheets built afterwards read the new one.
    lines.insert(lines.end(), extra.begin(), extra.end());
    lines.push_back("#End_Of_Ovl");
    const QString path = dir.filePath(QStringLiteral("TEST.OVL"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const std::string& l : lines) {
        f.write(l.data(), static_cast<qint64>(l.size()));
        // Every line, the last one included, ends in CR LF.
        f.write("\r\n");
    }
    f.close();
    store.Open(path.toStdString());
    g_GTex = &store;
}

std::unique_ptr<cuiSheet> SheetTest::Make(const std::string& entry, const std::string& display,
                                          bool show)
{
    // The window is made once and kept until a test resets it. Resetting it gives the next sheet a
    // fresh 640x400 parent.
    if (!window) {
        window = std::make_unique<QWidget>();
        window->resize(640, 400);
    }
    auto sheet =
        std::make_unique<cuiSheet>(window.get(), nullptr, 0, 0, &store, entry, images.get(), links);
    sheet->SetDisplayName(display);
    if (show) {
        sheet->Show();
        window->show();
        window->activateWindow();
        QApplication::processEvents();
        // Focus goes to the grid only after the window is active and events have run, so Key finds
        // the grid as the focus widget.
        sheet->Grid()->setFocus();
        QApplication::processEvents();
    }
    // Key falls back to this sheet's grid when no widget has focus.
    current = sheet.get();
    return sheet;
}

void SheetTest::Key(int key, Qt::KeyboardModifiers mods, const QString& text)
{
    // The press and the release are delivered synchronously, so the effects can be checked as soon
    // as Key returns.
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = current->Grid();
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &release);
}

void SheetTest::Type(const QString& text)
{
    // Key code 0 with the character as text makes each character arrive as typed text rather than
    // as a key code.
    for (QChar ch : text)
        Key(0, Qt::NoModifier, QString(ch));
}

void SheetTest::ProcessDeferred()
{
    // Deletions queued with deleteLater are sent explicitly before and after the event pass, so
    // objects queued while events run are also deleted by the time this returns.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
