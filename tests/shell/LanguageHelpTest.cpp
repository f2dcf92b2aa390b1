// Help and languages as the dealer meets them: the help window with its links, pop-up
// topics of cells, the language window's six ways out, and a language change that rebuilds
// every text the window shows while the document stays as it was.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include "cells/ChoiceCodec.h"
#include "cells/cmcCellIds.h"
#include "cells/cmcFCache.h"
#include "common/cmcEvMan.h"
#include "common/indEnviron.h"
#include "overlay/OverlayLanguages.h"
#include "overlay/cmcGTex.h"
#include "overlay/cmcHelpGTex.h"
#include "platform/TextUtil.h"
#include "platform/qt/QtServices.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"
#include "shell/TForm1.h"
#include "shell/cuiHelpWindow.h"
#include "shell/cuiHtmlHelp.h"
#include "shell/cuiLanguage.h"
#include "shell/cuiMenu.h"
#include "shell/cuiSheetPage.h"
#include "shell/cuiToolBar.h"
#include "shell/indMain.h"
#include "shell/iuiTree.h"
#include "support/MainWindowFixture.h"
#include "support/QtTestApp.h"
#include "support/ShotDir.h"
#include "support/TestServices.h"

namespace fs = std::filesystem;

namespace {

// Japanese texts as the overlay stores them (code page 932).
QString Ja(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The settings stay over the main objects and forms a test starts one after another.
class LanguageHelpTest : public qvtest::MainWindowFixture {
protected:
    void SetUp() override
    {
        // Cleared before the base SetUp so the fixture does not start the main objects by itself;
        // each test sets environ->language first and then calls Start, and some tests call Start
        // several times in a loop.
        autoStart = false;
        MainWindowFixture::SetUp();
        LoadSettings();
        // The windows these tests are about.
        for (const char* window : {"LanguageWindow", "HelpWindow", "HelpPopup"})
            AllowWindow(window);
    }
    // Starts the main objects through the fixture and then runs one periodic pass, so a sheet is
    // open before a test looks at main->Sheet().
    void Start()
    {
        MainWindowFixture::Start();
        main->Periodic();  // opens the first sheet
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        // Code page 1252 is put back after the base teardown, since a test that switched to
        // Japanese leaves 932 active and the next test expects 1252.
        txt::SetCodePage(1252);
    }
    qvtest::TestMessageBoxes& boxes() { return Boxes(); }
    // The n-th action of the menu bar, or null when n is out of range, because QList::value
    // returns a default-constructed value there; index 0 is the File menu in the checks below.
    QAction* TopItem(int n) { return form->menuBar()->actions().value(n); }
    // Delivers the pending deleteLater calls and then the remaining events, so windows closed by a
    // button are really destroyed and a QPointer to a rebuilt action reads null.
    static void FlushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // A language picked in the window's list: the list hands it to the language cell.
    void Choose(cuiLanguage* window, int language)
    {
        QListWidget* list = window->List();
        // An ASSERT in a void helper only returns from the helper, so the calling test goes on;
        // this stops the click on a row that does not exist.
        ASSERT_GT(list->count(), language);
        // Each language in its own words ("日本語"), whatever the language of the window.
        EXPECT_EQ(list->item(language)->text(),
                  QString::fromUtf8(ovlLang::OwnName(baseGTex, language)));
        // The click lands at the centre of the item's rectangle in viewport coordinates, as a
        // mouse would, so the list's own selection handling carries the choice to the language
        // cell.
        const QRect r = list->visualItemRect(list->item(language));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        EXPECT_EQ(list->currentRow(), language);
    }
    std::string WriteFile(const std::string& name, const std::string& text)
    {
        // The file goes under the fixture's dir; the full path is returned for opening it.
        const std::string path = (dir / name).string();
        // Binary mode keeps the "\n" line ends as written; the stream is a temporary, so it is
        // flushed and closed at the end of this statement.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(LanguageHelpTest, TheLanguageWindowsSixWaysOut)
{
    // Three ways of leaving combined with two choices of language give the six cases.
    enum Way { Ok, Cancel, TitleBarClose };
    struct Case {
        const char* what;
        int choose;  // -1: choose the same language again
        Way way;
        // The language in environ once the window is gone.
        int stored;
        // Whether the main window's texts were rebuilt, seen through the File action being
        // deleted.
        bool rebuilt;
    };
    const Case cases[] = {
        {"another language, OK", 1, Ok, 1, true},
        {"another language, Cancel", 1, Cancel, 0, false},
        {"another language, title bar", 1, TitleBarClose, 1, false},  // takes effect next start
        {"the same language, OK", 0, Ok, 0, false},
        {"the same language, Cancel", 0, Cancel, 0, false},
        {"the same language, title bar", 0, TitleBarClose, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from English with freshly built main objects.
        environ->language = 0;
        Start();
        // A QPointer turns null when its action is deleted, so it shows afterwards whether the
        // menu bar was rebuilt.
        const QPointer<QAction> file = TopItem(0);
        ASSERT_TRUE(file);
        cuiLanguage* window = main->OpenLanguageWindow();
        // While the language window is open the main form is disabled and only the window takes
        // input.
        EXPECT_FALSE(form->isEnabled());
        EXPECT_TRUE(window->isEnabled());
        Choose(window, c.choose);
        EXPECT_EQ(environ->language, c.choose);  // stored at once
        switch (c.way) {
            case Ok:
                window->OkButton()->click();
                break;
            case Cancel:
                window->CancelButton()->click();
                break;
            case TitleBarClose:
                window->close();
                break;
        }
        // Lets the closed window and any replaced menus be deleted before they are checked.
        FlushDeletes();
        EXPECT_EQ(environ->language, c.stored);
        // Only OK with a different language rebuilds: case "another language, title bar" keeps the
        // stored 1 but leaves the File action alive and the code page at 1252.
        EXPECT_EQ(file.isNull(), c.rebuilt);
        EXPECT_EQ(txt::CodePage(), c.rebuilt ? 932 : 1252);
        EXPECT_TRUE(form->isEnabled());
        // Form and main are destroyed so the next case's Start builds them anew; the code page is
        // reset because a rebuilding case left 932.
        form.reset();
        main.reset();
        txt::SetCodePage(1252);
    }
}

// Every language is in view at once and named whole, in either language of the program:
// no scrolling, no clipped name, and the current one chosen.
TEST_F(LanguageHelpTest, TheLanguageWindowShowsEveryLanguageWhole)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        // Set before Start, so the window opens in that language.
        environ->language = language;
        Start();
        cuiLanguage* window = main->OpenLanguageWindow();
        QListWidget* list = window->List();
        ASSERT_EQ(list->count(), ovlLang::Count(baseGTex));
        EXPECT_EQ(list->currentRow(), language);
        // Each language in its own words, in either language of the window.
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("English"));
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("日本語"));
        EXPECT_FALSE(window->Heading()->text().isEmpty());
        // ShotPath gives an empty path when no screenshots are wanted, and then nothing is saved.
        if (const std::string shot =
                qvtest::ShotPath("language-window-" + std::to_string(language) + ".png");
            !shot.empty())
            window->grab().save(QString::fromStdString(shot));
        // A scroll-bar maximum of 0 means every row fits in the viewport without scrolling.
        EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
        const QRect view = list->viewport()->rect();
        for (int i = 0; i < list->count(); ++i) {
            const QRect r = list->visualItemRect(list->item(i));
            EXPECT_TRUE(view.contains(r)) << "row " << i << " is out of view";
            // A row at least as wide as its text in the list's font leaves no part of the name cut
            // off.
            EXPECT_GE(r.width(), list->fontMetrics().horizontalAdvance(list->item(i)->text()))
                << list->item(i)->text().toStdString() << " is clipped";
        }
        // The list, mapped into the window's coordinates, lies wholly inside the window.
        EXPECT_TRUE(
            window->rect().contains(QRect(list->mapTo(window, QPoint(0, 0)), list->size())));
        // Cancel without a new choice leaves the stored language as it was.
        window->CancelButton()->click();
        FlushDeletes();
        EXPECT_EQ(environ->language, language);
        form.reset();
        main.reset();
        txt::SetCodePage(1252);
    }
}

TEST_F(LanguageHelpTest, AStoredLanguageOpensAtTheNextStartWithItsCodePage)
{
    // Language 1 stored before the start picks the Japanese main overlay and its code page
    // straight away, with no language change.
    environ->language = 1;
    Start();
    EXPECT_EQ(fs::path(mainGTex.FileName()).filename(), "TM5150QJ.OVL");
    EXPECT_EQ(txt::CodePage(), 932);
    EXPECT_EQ(TopItem(0)->text(), Ja("ファイル(&F)"));
}

// No menu has two entries with the same accelerator, in either language: every menu of the
// menu bar, with the entries other parts of the program place into them.
TEST_F(LanguageHelpTest, NoMenuHasTwoEntriesWithTheSameAccelerator)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        environ->language = language;
        Start();
        // The entries shown on opening a menu are placed by then.
        int menus = 0;
        // Held in a std::function so the lambda can call itself for submenus; it counts every menu
        // it visits.
        std::function<void(QMenu*)> check = [&](QMenu* menu) {
            ++menus;
            emit menu->aboutToShow();
            std::map<QChar, QString> taken;
            for (QAction* a : menu->actions()) {
                // Separators and hidden entries take no accelerator.
                if (a->isSeparator() || !a->isVisible())
                    continue;
                const QString text = a->text();
                // Looks for the first '&' that marks a mnemonic; the bound i + 1 < size keeps a
                // trailing '&' from reading past the end.
                for (int i = 0; i + 1 < text.size(); ++i) {
                    if (text[i] != QLatin1Char('&'))
                        continue;
                    // "&&" is a literal ampersand: both characters are skipped and the scan goes
                    // on, so "A && &B" yields 'B'.
                    if (text[i + 1] == QLatin1Char('&')) {
                        ++i;
                        continue;
                    }
                    // Upper-cased because Alt+v and Alt+V are one key; the break below means only
                    // the first mnemonic of a text is taken.
                    const QChar key = text[i + 1].toUpper();
                    EXPECT_FALSE(taken.count(key))
                        << menu->title().toStdString() << ": " << taken[key].toStdString()
                        << " and " << text.toStdString();
                    taken[key] = text;
                    break;
                }
                // A submenu gets its own map in the recursive call, since accelerators clash only
                // within one menu.
                if (a->menu())
                    check(a->menu());
            }
        };
        for (QAction* top : form->menuBar()->actions())
            if (top->menu())
                check(top->menu());
        // At least six menus must have been visited, so an empty or short menu bar cannot pass.
        EXPECT_GE(menus, 6);
        form.reset();
        main.reset();
        txt::SetCodePage(1252);
    }
}

TEST_F(LanguageHelpTest, TheFirstStartSpeaksTheDesktopsLanguage)
{
    struct Case {
        const char* lang;
        bool firstStart;
        int expected;
    };
    // Only a Japanese locale on the first start gives Japanese (1); a later start keeps the stored
    // 0, and French or English locales give 0.
    const Case cases[] = {{"ja_JP.UTF-8", true, 1},
                          {"ja_JP.UTF-8", false, 0},
                          {"fr_FR.UTF-8", true, 0},
                          {"en_GB.UTF-8", true, 0}};
    // The locale variables are saved so they can be put back after the loop.
    const QByteArray lcAll = qgetenv("LC_ALL"), lcMessages = qgetenv("LC_MESSAGES"),
                     lang = qgetenv("LANG");
    // LC_ALL and LC_MESSAGES take precedence over LANG, so they are removed and LANG alone
    // decides.
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        qputenv("LANG", c.lang);
        environ->language = 0;
        environ->firstStart = c.firstStart;
        // Constructing indMain is enough to pick the language; no window is started here.
        main = std::make_unique<indMain>("TM5150Q", 7424);
        EXPECT_EQ(environ->language, c.expected);
        main.reset();
        txt::SetCodePage(1252);
    }
    qputenv("LC_ALL", lcAll);
    qputenv("LC_MESSAGES", lcMessages);
    qputenv("LANG", lang);
    // Variables that were empty before are removed again instead of being left set to an empty
    // value.
    if (lcAll.isEmpty())
        qunsetenv("LC_ALL");
    if (lcMessages.isEmpty())
        qunsetenv("LC_MESSAGES");
}

TEST_F(LanguageHelpTest, ALanguageChangeRebuildsEveryTextAndKeepsTheDocument)
{
    Start();
    // An edit in progress and a changed image.
    main->Doc().Work().SetByte(indDocument::kComment1, 'E');
    // CheckModified notices the changed byte and marks the document modified.
    main->CheckModified();
    ASSERT_TRUE(main->Doc().Modified());
    // A copy of the whole work image, compared byte for byte after the change.
    const std::vector<uint8_t> image(main->Doc().Work().Data(),
                                     main->Doc().Work().Data() + main->Doc().Work().GetSize());
    // The old cache's address; after the change a different cache object must be in place.
    cmcFCache* oldCache = &main->Cache();
    // English name of entry 0 of this choice list, kept to show the name changes with the
    // language.
    const std::string englishOff = main->Cache().NameOf("GI_Sheet_Sel_UserSetEnable", Flex0, 0);

    // The toolkit's own texts go back to English for the tests after this one.
    struct EnglishAfter {
        // The destructor runs at the end of the test, even when an ASSERT returns early, so the
        // toolkit's texts go back to English.
        ~EnglishAfter() { plat::UseToolkitTexts(""); }
    } englishAfter;
    const QString englishCancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    // Confirms the toolkit starts in English, so the later inequality shows a real switch.
    ASSERT_EQ(englishCancel, QStringLiteral("Cancel"));

    environ->language = 1;
    // The language is stored first; ChangeLanguage loads that language's overlay and returns true
    // when the rebuild succeeded.
    ASSERT_TRUE(main->ChangeLanguage(0));
    // The buttons of message boxes and dialogs speak the overlay's language too.
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), englishCancel);
    // Menu, with the caption whose first character ends in a backslash byte whole.
    EXPECT_EQ(TopItem(0)->text(), Ja("ファイル(&F)"));
    EXPECT_EQ(TopItem(2)->text(), Ja("表示(&V)"));
    QMenu* radio = TopItem(3)->menu();
    ASSERT_NE(radio, nullptr);
    bool port = false;
    // Stays true once any entry of the radio menu matches the port caption.
    for (QAction* a : radio->actions())
        port = port || a->text() == Ja("シリアルポート 1(&1)");
    EXPECT_TRUE(port) << "a caption whose second byte is \"|\" shows whole";
    // Tool bar hints.
    ASSERT_FALSE(main->ToolBar()->Buttons().empty());
    EXPECT_EQ(main->ToolBar()->Buttons().front()->toolTip(), Ja("新規作成"));
    // Tree, choice lists (the cache was parsed anew), status bar, title.
    EXPECT_TRUE(main->Tree()->Control()->topLevelItem(0)->text(0).startsWith(Ja("無線機:")));
    EXPECT_NE(&main->Cache(), oldCache);
    // The codecs reach the new lists through the rules' host.
    EXPECT_EQ(plat::ToQt(ChoiceCodec::NameOf(static_cast<indRulesHost*>(main.get()),
                                             "GI_Sheet_Sel_UserSetEnable", Flex0, 0)),
              Ja("無効"));
    EXPECT_NE(main->Cache().NameOf("GI_Sheet_Sel_UserSetEnable", Flex0, 0), englishOff);
    EXPECT_EQ(plat::ToQt(main->Cache().NameOf("GI_Sheet_Sel_UserSetEnable", Flex0, 0)), Ja("無効"));
    // The rebuild leaves the message panel empty.
    EXPECT_TRUE(main->MessagePanel()->text().isEmpty());
    // The sheet reopens from the new overlay.
    EXPECT_EQ(main->Sheet(), nullptr);
    // No sheet is open right after the change; the next periodic pass reopens one.
    main->Periodic();
    ASSERT_NE(main->Sheet(), nullptr);
    EXPECT_TRUE(main->Sheet()->TitleText().contains(Ja("無線機")));
    // The document is untouched.
    EXPECT_TRUE(main->Doc().Modified());
    // Only the saved length is compared, which is the whole image taken before the change.
    EXPECT_TRUE(std::equal(image.begin(), image.end(), main->Doc().Work().Data()));
    // The "*" in the title still marks unsaved changes.
    EXPECT_TRUE(form->windowTitle().contains(QStringLiteral("*")));
    // Messages come from the new overlay.
    boxes().Answer(plat::BoxResult::Cancel);
    main->NewDocument();
    ASSERT_EQ(boxes().Seen().size(), 1u);
    EXPECT_TRUE(plat::ToQt(boxes().Seen()[0].text).contains(Ja("保存されていません")));
    EXPECT_TRUE(main->Doc().Modified());
}

TEST_F(LanguageHelpTest, AMissingOrDamagedOverlayKeepsTheCurrentLanguage)
{
    Start();
    // A base overlay of four languages: English and Japanese as usual, row 2 naming a file that
    // does not exist, and row 3 naming a file the test treats as damaged.
    const std::string base =
        WriteFile("base.OVL",
                  "b\n#GI_Sys_Language\nEnglish\tTM5150QE.OVL\t1252\ten\n"
                  "Japanese\tTM5150QJ.OVL\t932\tja\nMissing\tNOPE_QX.OVL\t1252\tqx\n"
                  "Damaged\tTM5150Q.OVL\t1252\tqy\n#End_Of_Ovl\n");
    baseGTex.Open(base);
    const QPointer<QAction> file = TopItem(0);
    // 2 and 3 are the bad rows above; 7 has no row at all.
    for (int language : {2, 3, 7}) {
        SCOPED_TRACE(language);
        boxes().Clear();
        boxes().Answer(plat::BoxResult::Ok);
        environ->language = language;
        // Each failure returns false, falls back to language 0 and shows exactly one error box.
        EXPECT_FALSE(main->ChangeLanguage(0));
        EXPECT_EQ(environ->language, 0);
        ASSERT_EQ(boxes().Seen().size(), 1u);
        EXPECT_EQ(boxes().Seen()[0].icon, plat::BoxIcon::Error);
        if (language == 2) {
            // Only the missing file's case checks for its name in the message.
            EXPECT_NE(boxes().Seen()[0].text.find("NOPE_QX.OVL"), std::string::npos);
        }
        EXPECT_TRUE(file);  // nothing was rebuilt
        EXPECT_EQ(txt::CodePage(), 1252);
    }
}

TEST_F(LanguageHelpTest, TheHelpWindowFollowsLinksAndGoesBack)
{
    Start();
    main->ShowHelpContents();
    cuiHelpWindow* w = main->Help().Window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    QTextBrowser* b = w->Browser();
    // Contents opens the English index page under help/en.
    EXPECT_TRUE(b->source().path().endsWith(QStringLiteral("/help/en/index.html")));
    EXPECT_TRUE(b->toPlainText().contains(QStringLiteral("Scan")));
    // There is no history yet, so Back is disabled.
    EXPECT_FALSE(w->BackButton()->isEnabled());
    // Emitting anchorClicked stands for a click on a link; the relative link resolves against the
    // current page's folder.
    emit b->anchorClicked(QUrl(QStringLiteral("scan.html")));
    EXPECT_TRUE(b->source().path().endsWith(QStringLiteral("/help/en/scan.html")));
    EXPECT_TRUE(b->toPlainText().contains(QStringLiteral("Stop Time")));
    EXPECT_TRUE(w->BackButton()->isEnabled());
    w->BackButton()->click();
    EXPECT_TRUE(b->source().path().endsWith(QStringLiteral("/help/en/index.html")));
    // After going back, the page just left is ahead, so Forward is enabled.
    EXPECT_TRUE(w->ForwardButton()->isEnabled());
    // Find returns true only when the words are on the shown page.
    EXPECT_TRUE(w->Find(QStringLiteral("Memory Channels")));
    EXPECT_FALSE(w->Find(QStringLiteral("no such words here")));
    // A web link goes to the desktop's browser; the window stays where it is.
    emit b->anchorClicked(QUrl(QStringLiteral("https://www.example.org/quorvex/")));
    // The link goes to the test desktop's list of opened URLs, and the browser keeps its page.
    EXPECT_EQ(qvtest::Services().desktop.openedUrls.size(), 1u);
    EXPECT_TRUE(b->source().path().endsWith(QStringLiteral("/help/en/index.html")));
    // Its size is remembered.
    w->resize(640, 480);
    // Closing the window stores its size in the environment under its place name.
    w->close();
    const indEnviron::WindowEntry* e = environ->GetWindowEntry(cuiHelpWindow::kPlaceName);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->width, 640);
    EXPECT_EQ(e->height, 480);
}

TEST_F(LanguageHelpTest, AMissingHelpFileIsReportedWithItsPath)
{
    Start();
    boxes().Answer(plat::BoxResult::Ok);
    // A help path under the test directory, where no help file was written.
    const std::string path = (dir / "help" / "en" / "index.html").string();
    // The missing file yields kFileMissing and an error box naming the path, and no help window is
    // made.
    EXPECT_EQ(main->Help().ShowContents(path), cuiHtmlHelp::kFileMissing);
    ASSERT_EQ(boxes().Seen().size(), 1u);
    EXPECT_EQ(boxes().Seen()[0].icon, plat::BoxIcon::Error);
    EXPECT_NE(boxes().Seen()[0].text.find(path), std::string::npos);
    EXPECT_EQ(main->Help().Window(), nullptr);
}

TEST_F(LanguageHelpTest, HelpOnACellShowsItsTopicAndACellWithoutOneBringsBackTheLastPopup)
{
    Start();
    // Builds a cell from its definition text and runs the rules with the pop-up menu's help
    // command on it, as choosing Help on that cell would.
    auto help = [&](const char* definition) {
        cmcCellObj cell;
        cell.ParseCell(definition, nullptr, nullptr);
        cmcCellCapsule c;
        c.cell = &cell;
        c.command = CL_PMenu_Help;
        indMain::Rules(main.get(), &c, 1);
    };
    QCursor::setPos(600, 400);
    help("{(%CT_Null.CL_Comm_DealerPasscode)}");
    QWidget* popup = main->Help().Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(main->Help().PopupBrowser()->toPlainText().contains(QStringLiteral("six digits"),
                                                                    Qt::CaseInsensitive));
    // The pop-up's place, which the next request must leave unchanged.
    const QRect shown = popup->geometry();

    boxes().Answer(plat::BoxResult::Ok);
    help("{(%CT_Null.CL_Mch_BankText)}");  // no topic
    ASSERT_EQ(boxes().Seen().size(), 1u);
    EXPECT_EQ(boxes().Seen()[0].icon, plat::BoxIcon::Warning);
    EXPECT_EQ(boxes().Seen()[0].text, mainGTex.GetLine("GI_Sys_HtmlHelp_Error", 1));
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->geometry(), shown);
    EXPECT_TRUE(main->Help().PopupBrowser()->toPlainText().contains(QStringLiteral("six digits"),
                                                                    Qt::CaseInsensitive));
}

TEST_F(LanguageHelpTest, F1InASheetShowsTheCurrentCellsTopicAtTheCell)
{
    Start();
    ASSERT_NE(main->Sheet(), nullptr);
    QWidget* grid = main->Sheet()->Grid();
    ASSERT_NE(grid, nullptr);
    // The sheet keeps F1 from the menu's contents shortcut ...
    QKeyEvent over(QEvent::ShortcutOverride, Qt::Key_F1, Qt::NoModifier);
    // Ignored first, so an accepted event afterwards shows that the grid claimed F1 for itself.
    over.ignore();
    QApplication::sendEvent(grid, &over);
    EXPECT_TRUE(over.isAccepted());
    // ... and shows the current cell's topic below it.
    QCursor::setPos(5, 5);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(grid, &press);
    QWidget* popup = main->Help().Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_FALSE(main->Help().PopupBrowser()->toPlainText().isEmpty());
    EXPECT_GT(popup->geometry().top(), grid->mapToGlobal(QPoint(0, 0)).y());
    // Only the pop-up opens, never the help window.
    EXPECT_EQ(main->Help().Window(), nullptr);
}

TEST_F(LanguageHelpTest, F1HelpStandsBesideItsCellAndEscapeClosesIt)
{
    Start();
    ASSERT_NE(main->Sheet(), nullptr);
    ASSERT_NE(main->Sheet()->Sheet(), nullptr);
    cuiGrid* grid = main->Sheet()->Sheet()->Grid();
    ASSERT_NE(grid, nullptr);
    // The current cell's rectangle in viewport coordinates, mapped to the screen to compare with
    // the pop-up's global geometry.
    const QRect local = grid->CellRect(grid->Col(), grid->Row());
    const QRect cell(grid->viewport()->mapToGlobal(local.topLeft()), local.size());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(grid, &press);
    QWidget* popup = main->Help().Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    // The pop-up leaves the cell it explains free.
    EXPECT_FALSE(popup->geometry().intersects(cell)) << "cell at " << cell.x() << "," << cell.y();
    // Escape closes it, with the focus still in the sheet.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape goes to the grid, not to the pop-up, and still closes it.
    QApplication::sendEvent(grid, &escape);
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(LanguageHelpTest, TheTopicOfAChannelFrequencyLeadsToItsText)
{
    Start();
    // A context of 0 means no topic, so the frequency cell must have one.
    const int context = main->HelpContextOf(CL_Mch_FreqR);
    ASSERT_NE(context, 0);
    // The PMR frequency cell shares that context.
    EXPECT_EQ(main->HelpContextOf(CL_Mch_FreqR_Pmr), context);
    EXPECT_EQ(main->Help().ShowPopupTopic(main->HelpFilePath(), context, QPoint(100, 100)),
              cuiHtmlHelp::kShown);
    EXPECT_TRUE(main->Help().PopupBrowser()->toPlainText().contains(QStringLiteral("MHz")));
}

TEST_F(LanguageHelpTest, TopicHtmlTakesTheWholeElementOfTheAnchor)
{
    // The div nested in topic "a" makes sure the matching closing tag of the outer div ends the
    // topic, not the first "</div>".
    const std::string page =
        "<body><div class=\"topic\" id=\"a\"><p>A <div>inner</div> end</p></div>"
        "<div class=\"topic\" id=\"b\">B</div></body>";
    EXPECT_EQ(cuiHtmlHelp::TopicHtml(page, "a"),
              "<div class=\"topic\" id=\"a\"><p>A <div>inner</div> end</p></div>");
    EXPECT_EQ(cuiHtmlHelp::TopicHtml(page, "b"), "<div class=\"topic\" id=\"b\">B</div>");
    // An unknown id gives an empty string; an empty id gives the whole page.
    EXPECT_EQ(cuiHtmlHelp::TopicHtml(page, "c"), "");
    EXPECT_EQ(cuiHtmlHelp::TopicHtml(page, ""), page);
}

TEST_F(LanguageHelpTest, ALanguageChangeCommitsTheOpenEditorFirst)
{
    Start();
    cuiSheet* sheet = main->Sheet() ? main->Sheet()->Sheet() : nullptr;
    ASSERT_NE(sheet, nullptr);
    int col = -1;
    int row = -1;
    // Finds the first clone-comment cell; the outer loop stops once col is set and the break
    // leaves the inner one.
    for (int r = 0; r < sheet->RowCount() && col < 0; ++r)
        for (int c = 0; c < sheet->ColCount(); ++c)
            if (sheet->CellAt(c, r).id == CL_Comm_CloneComment1) {
                col = c;
                row = r;
                break;
            }
    ASSERT_GE(col, 0);
    sheet->MoveTo(col, row);
    sheet->OpenEditor(col, row);
    ASSERT_TRUE(sheet->EditorVisible());
    // Typed into the open editor but not yet committed to the document.
    sheet->Editor()->setPlainText(QStringLiteral("FLEET 7"));
    environ->language = 1;
    // The change must write the editor's text into the document before the rebuild.
    ASSERT_TRUE(main->ChangeLanguage(0));
    const uint8_t* image = main->Doc().Work().Data();
    // The seven bytes at kComment1 now hold "FLEET 7".
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image + indDocument::kComment1), 7),
              "FLEET 7");
    EXPECT_TRUE(main->Doc().Modified());
}

// The channel sheet of the first bank with its first receive frequency current.
cuiSheet* OpenFirstFrequency(indMain& main)
{
    // Indexed by the model type, 0 to 3: type 3, for example, gives "GI_Sheet_Mch_DPmr446" for
    // bank 0.
    static const char* kTypes[] = {"Lmr", "Pmr", "PmrD", "DPmr446"};
    main.OpenSheet(txt::Format("[St_ChBank]GI_Sheet_Mch_%s,Bank 0", kTypes[main.ModelType()]));
    cuiSheet* sheet = main.Sheet() ? main.Sheet()->Sheet() : nullptr;
    // The first cell with either frequency id becomes current and its sheet is returned; null
    // comes back when no sheet opened or no such cell exists.
    for (int r = 0; sheet && r < sheet->RowCount(); ++r)
        for (int c = 0; c < sheet->ColCount(); ++c)
            if (sheet->CellAt(c, r).id == CL_Mch_FreqR ||
                sheet->CellAt(c, r).id == CL_Mch_FreqR_Pmr) {
                sheet->MoveTo(c, r);
                return sheet;
            }
    return nullptr;
}

QAction* LastItem(QMenu* menu)
{
    // Null when the menu is null or has no actions.
    return menu && !menu->actions().isEmpty() ? menu->actions().back() : nullptr;
}

TEST_F(LanguageHelpTest, ThePopupMenusHelpOnAChannelFrequencyShowsItsTopicInEitherLanguage)
{
    Start();
    struct Case {
        int language;
        const char* caption;
        const char* text;
    };
    // English first, then Japanese; the language is changed only when it differs from the current
    // one.
    for (const Case& k : {Case{0, "Help", "MHz"}, Case{1, "ヘルプ", "受信周波数"}}) {
        if (k.language != environ->language) {
            environ->language = k.language;
            ASSERT_TRUE(main->ChangeLanguage(0));
        }
        cuiSheet* sheet = OpenFirstFrequency(*main);
        ASSERT_NE(sheet, nullptr) << k.language;
        sheet->PopupMenuAt(QPoint(2, 2));
        QAction* help = LastItem(sheet->PopupMenu());
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->text(), Ja(k.caption));
        EXPECT_TRUE(help->isEnabled());
        // The menu is hidden and its Help action triggered directly, as a click on it would.
        sheet->PopupMenu()->hide();
        help->trigger();
        QWidget* popup = main->Help().Popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isVisible());
        EXPECT_TRUE(main->Help().PopupBrowser()->toPlainText().contains(Ja(k.text)))
            << main->Help().PopupBrowser()->toPlainText().toStdString();
        EXPECT_EQ(main->Help().Window(), nullptr);
        popup->hide();
    }
}

TEST_F(LanguageHelpTest, EverySettingsSheetsPopupMenuEndsInHelp)
{
    Start();
    // Three settings sheets; each pop-up menu must end in an English "Help".
    for (const char* reference : {"GI_Sheet_Radio", "GI_Sheet_KeyDisp", "GI_Sheet_Memory_CH_Top"}) {
        main->OpenSheet(reference);
        cuiSheet* sheet = main->Sheet() ? main->Sheet()->Sheet() : nullptr;
        ASSERT_NE(sheet, nullptr) << reference;
        sheet->PopupMenuAt(QPoint(2, 2));
        QAction* help = LastItem(sheet->PopupMenu());
        ASSERT_NE(help, nullptr) << reference;
        EXPECT_EQ(help->text(), QStringLiteral("Help")) << reference;
        sheet->PopupMenu()->hide();
    }
}

TEST_F(LanguageHelpTest, AKeyOrPortHasTheHelpOfTheFunctionItIsGiven)
{
    Start();
    cmcEeprom& work = main->Doc().Work();
    // Contexts looked up by the function's name in the help overlay.
    const int monitor = helpGTex.ContextOf("Fn_monitor");
    const int scan = helpGTex.ContextOf("Fn_scan");
    const int ptt = helpGTex.ContextOf("Fn_ptt");
    const int busy = helpGTex.ContextOf("Fn_busy");
    ASSERT_NE(monitor, 0);
    ASSERT_NE(scan, 0);
    work.SetByte(0x0864, 1);     // key P0: monitor
    work.SetByte(0x1CB6, 0x80);  // port 1: an input ...
    work.SetByte(0x1CB7, 1);     // ... for PTT
    work.SetByte(0x1CB8, 0x00);  // port 2: an output ...
    work.SetByte(0x1CB9, 1);     // ... while busy
    EXPECT_EQ(main->HelpContextOf(CL_KDisp_Key_Conv_P0), monitor);
    EXPECT_EQ(main->HelpContextOf(CL_ExtPort_InOut_1), ptt);
    EXPECT_EQ(main->HelpContextOf(CL_ExtPort_InOut_2), busy);
    // The context follows the function stored for the key: the value 3 gives the scan topic.
    work.SetByte(0x0864, 3);
    EXPECT_EQ(main->HelpContextOf(CL_KDisp_Key_Conv_P0), scan);
    // In Japanese the names differ; the function is still found.
    environ->language = 1;
    ASSERT_TRUE(main->ChangeLanguage(0));
    EXPECT_EQ(main->HelpContextOf(CL_KDisp_Key_Conv_P0), scan);
    EXPECT_EQ(main->HelpContextOf(CL_ExtPort_InOut_1), ptt);
    // The port's direction has the help of the setting itself.
    EXPECT_EQ(main->HelpContextOf(CL_ExtPort_InOut_1_Dir),
              helpGTex.CellContext("CL_ExtPort_InOut_1_Dir", CL_ExtPort_InOut_1_Dir));
    EXPECT_NE(main->HelpContextOf(CL_ExtPort_InOut_1_Dir), 0);
}

TEST_F(LanguageHelpTest, TheLanguageCellsPopupMenuGivesItsHelp)
{
    Start();
    cuiLanguage* window = main->OpenLanguageWindow();
    ASSERT_NE(window, nullptr);
    window->PopupMenuAt(QPoint(2, 2));
    QAction* help = LastItem(window->PopupMenu());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text(), QStringLiteral("Help"));
    window->PopupMenu()->hide();
    help->trigger();
    ASSERT_NE(main->Help().Popup(), nullptr);
    EXPECT_TRUE(main->Help().Popup()->isVisible());
    EXPECT_TRUE(main->Help().PopupBrowser()->toPlainText().contains(QStringLiteral("language")));
    // Asking for help in the language window leaves the stored language as it was.
    EXPECT_EQ(environ->language, 0);
    window->close();
    // The window is closed and deleted before the fixture tears down.
    FlushDeletes();
}

}  // namespace
