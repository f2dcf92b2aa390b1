// Pictures of help and languages for a person to look at, written to the folder in
// QV_SHOT_DIR: run test_shell --gtest_also_run_disabled_tests --gtest_filter='*Shots*'.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <filesystem>
#include <memory>

#include "cells/cmcCellIds.h"
#include "common/cmcEvMan.h"
#include "common/indEnviron.h"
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
#include "shell/cuiSheetPage.h"
#include "shell/cuiToolBar.h"
#include "shell/indMain.h"
#include "shell/iuiTree.h"
#include "support/MainWindowFixture.h"
#include "support/QtTestApp.h"
#include "support/ShotDir.h"
#include "support/TestServices.h"

namespace {

// The folder the pictures go to; SetUp skips the test when it is empty.
QString g_dir;

void Save(const QImage& image, const char* name)
{
    image.save(g_dir + QLatin1Char('/') + QLatin1String(name));
}

// Events are processed first so pending layout and painting are done before the grab.
void Save(QWidget* w, const char* name)
{
    QCoreApplication::processEvents();
    Save(w->grab().toImage(), name);
}

// Windows as they stand on the desktop, painted together.
void SaveDesktop(const std::vector<QWidget*>& windows, const char* name)
{
    QCoreApplication::processEvents();
    // The picture covers the union of the windows' frames. Each window is drawn at its offset from
    // the union's top-left, and the fill shows where none covers. Example: a form at (40,40) and a
    // popup at (420,260) put the popup at (380,220) in the image.
    QRect all;
    for (QWidget* w : windows)
        all |= w->geometry();
    QImage image(all.size(), QImage::Format_RGB32);
    image.fill(QColor(90, 100, 120));
    QPainter p(&image);
    for (QWidget* w : windows)
        p.drawPixmap(w->geometry().topLeft() - all.topLeft(), w->grab());
    p.end();
    Save(image, name);
}

// Builds a visible message box from a text the test took from the recorded boxes, titled with the
// program's title line, so the picture shows what the user would see. It deletes itself on close.
QWidget* Box(const std::string& text, QMessageBox::Icon icon)
{
    auto* box =
        new QMessageBox(icon, plat::ToQt(g_GTex->GetLine("GI_Sys_AppTitle", 0)), plat::ToQt(text));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
    QCoreApplication::processEvents();
    return box;
}

// Gives the first visible top-level popup that is not a menu, or nullptr; here it is the open
// choice list.
QWidget* OpenPopupWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowFlags() & Qt::Popup) == Qt::Popup &&
            !qobject_cast<QMenu*>(w))
            return w;
    return nullptr;
}

// The program in English, every box answered: the pictures are of the windows and boxes
// the test opens on purpose.
class HelpShots : public qvtest::MainWindowFixture {
protected:
    void SetUp() override
    {
        // Start is deferred so the settings can be loaded and language 0 set before the window is
        // built.
        autoStart = false;
        MainWindowFixture::SetUp();
        g_dir = QString::fromStdString(qvtest::ShotDir());
        if (g_dir.isEmpty())
            GTEST_SKIP();
        Boxes().AnswerAll(plat::BoxResult::Ok);
        for (const char* window : {"HelpWindow", "HelpPopup", "LanguageWindow", "QMessageBox"})
            AllowWindow(window);
        LoadSettings();
        environ->language = 0;
        Start();
        form->setGeometry(40, 40, 900, 560);
        main->Periodic();
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        // The test switches the language, so the code page is put back to 1252 for the tests that
        // follow.
        txt::SetCodePage(1252);
    }
};

TEST_F(HelpShots, DISABLED_Shots)
{
    auto& boxes = Boxes();

    // Help > Contents, a link, Back.
    main->ShowHelpContents();
    cuiHelpWindow* help = main->Help().Window();
    help->setGeometry(80, 80, 640, 460);
    Save(help, "help_contents.png");
    // Emitting anchorClicked stands in for clicking the link in the browser.
    emit help->Browser()->anchorClicked(QUrl(QStringLiteral("scan.html")));
    Save(help, "help_link_scan.png");
    help->BackButton()->click();
    Save(help, "help_back.png");
    help->close();

    // The help folder gone: the error box quotes the path.
    boxes.Clear();
    boxes.AnswerAll(plat::BoxResult::Ok);
    // The path does not exist, so Help reports an error; Box then shows that recorded text for the
    // picture.
    main->Help().ShowContents("/tmp/quorvex-moved/help/en/index.html");
    QWidget* box = Box(boxes.Seen().back().text, QMessageBox::Critical);
    Save(box, "help_missing.png");
    box->close();

    // Pop-up help on a channel frequency cell (through the popup menu's Help command),
    // then on a cell without a topic.
    auto help1 = [&](const char* definition) {
        // Parses a cell definition and sends the popup menu's Help command through the rules, as
        // choosing Help on that cell would.
        cmcCellObj cell;
        cell.ParseCell(definition, nullptr, nullptr);
        cmcCellCapsule c;
        c.cell = &cell;
        c.command = CL_PMenu_Help;
        indMain::Rules(main.get(), &c, 1);
    };
    QCursor::setPos(420, 260);
    help1("{(%CT_Mch.CL_Mch_FreqR)}");
    SaveDesktop({form.get(), main->Help().Popup()}, "popup_channel_frequency.png");
    boxes.Clear();
    boxes.AnswerAll(plat::BoxResult::Ok);
    help1("{(%CT_Mch.CL_Mch_BankText)}");
    // The bank text cell has no topic, so a warning is recorded and rebuilt as a box.
    box = Box(boxes.Seen().back().text, QMessageBox::Warning);
    box->move(300, 420);
    SaveDesktop({form.get(), main->Help().Popup(), box}, "popup_missing_topic.png");
    box->close();
    main->Help().CloseAll();

    Save(form.get(), "en_main.png");

    // The language window: every language in view.
    cuiLanguage* lang = main->OpenLanguageWindow();
    Save(lang, "language_window.png");
    // Row 1 is chosen; the pictures after it carry the "ja" prefix. Flushing deferred deletes
    // removes the closed window before the next one opens.
    lang->List()->setCurrentRow(1);
    lang->OkButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main->Periodic();
    Save(form.get(), "ja_main_first_sheet.png");
    lang = main->OpenLanguageWindow();
    Save(lang, "ja_language_window.png");
    lang->CancelButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Set Mode in Japanese, with a choice list open.
    QTreeWidget* tree = main->Tree()->Control();
    // When the tree has no Set Mode entry, the current sheet stays and the picture shows it.
    if (QTreeWidgetItem* n = main->Tree()->FindByEntry("GI_Sheet_SetMode"))
        tree->setCurrentItem(n);
    main->Periodic();
    Save(form.get(), "ja_main_setmode.png");
    if (main->Sheet() && main->Sheet()->Sheet()) {
        cuiSheet* s = main->Sheet()->Sheet();
        // Enter on cell (1,1) opens its choice list, which OpenPopupWindow then finds.
        s->SendAction(1, 1, cmcCellCapsule::kKeyEnter, 0);
        if (QWidget* list = OpenPopupWindow()) {
            SaveDesktop({form.get(), list}, "ja_choice_list.png");
            list->close();
        }
    }
    // Menus with the captions whose second byte is "\" (View) and "|" (serial port).
    // The File menu, with its settings text entries.
    for (int n : {0, 2, 3}) {
        // Menus 0, 2 and 3 are File, View and Radio. aboutToShow is emitted first so the entries
        // are filled before the menu pops up.
        QMenu* m = form->menuBar()->actions().value(n)->menu();
        if (!m)
            continue;
        emit m->aboutToShow();
        m->popup(form->mapToGlobal(QPoint(10 + 60 * n, 20)));
        SaveDesktop({form.get(), m}, n == 0   ? "ja_menu_file.png"
                                     : n == 2 ? "ja_menu_view.png"
                                              : "ja_menu_radio.png");
        m->hide();
    }
    // A tool bar hint.
    QAction* port = main->ToolBar()->Buttons().size() > 6 ? main->ToolBar()->Buttons()[6] : nullptr;
    if (port) {
        QWidget* button = main->ToolBar()->Control()->widgetForAction(port);
        QToolTip::showText(button->mapToGlobal(QPoint(8, 24)), port->toolTip(), button);
        QCoreApplication::processEvents();
        std::vector<QWidget*> shown{form.get()};
        // The tooltip is its own top-level window, found by its class name, so it is added to the
        // picture.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits("QTipLabel"))
                shown.push_back(w);
        SaveDesktop(shown, "ja_toolbar_hint.png");
    }
    // A message box of the new language.
    main->Doc().Work().SetByte(indDocument::kComment1, 'E');
    main->CheckModified();
    boxes.Clear();
    boxes.AnswerAll(plat::BoxResult::Cancel);
    main->NewDocument();
    box = Box(boxes.Seen().back().text, QMessageBox::Warning);
    Save(box, "ja_message_box.png");
    box->close();
    // The popup menu of a channel frequency cell, with its Help item, and the pop-up topic
    // that Help shows, in Japanese.
    static const char* kTypes[] = {"Lmr", "Pmr", "PmrD", "DPmr446"};
    // kTypes is indexed by the model type to name that model's channel sheet for bank 0.
    main->OpenSheet(txt::Format("[St_ChBank]GI_Sheet_Mch_%s,Bank 0", kTypes[main->ModelType()]));
    if (cuiSheet* s = main->Sheet() ? main->Sheet()->Sheet() : nullptr) {
        // Column 2 is searched for either frequency cell id; the cursor moves to the first one
        // found.
        for (int r = 0; r < s->RowCount(); ++r)
            if (s->CellAt(2, r).id == CL_Mch_FreqR || s->CellAt(2, r).id == CL_Mch_FreqR_Pmr) {
                s->MoveTo(2, r);
                break;
            }
        s->PopupMenuAt(QPoint(300, 40));
        SaveDesktop({form.get(), s->PopupMenu()}, "ja_channel_popup_menu.png");
        // The last action of the cell's popup menu is taken as its Help item.
        QAction* help = s->PopupMenu()->actions().back();
        s->PopupMenu()->hide();
        QCursor::setPos(420, 200);
        help->trigger();
        SaveDesktop({form.get(), main->Help().Popup()}, "ja_popup_channel_frequency.png");
        main->Help().CloseAll();
    }
    // Japanese help.
    main->ShowHelpContents();
    main->Help().Window()->setGeometry(80, 80, 640, 460);
    emit main->Help().Window()->Browser()->anchorClicked(QUrl(QStringLiteral("radio.html")));
    Save(main->Help().Window(), "ja_help_radio.png");
}

}  // namespace
