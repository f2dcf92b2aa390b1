// The main window's small dialogs: the serial port, the clone and adjustment passwords, the
// About box (which passes typed characters on for the key sequences) and the debug compare.
#include <unistd.h>

#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "common/cmcEvMan.h"
#include "common/indEnviron.h"
#include "link/cmcPortTable.h"
#include "link/indCloneMan.h"
#include "overlay/OverlayBox.h"
#include "overlay/cmcGTex.h"
#include "platform/TextUtil.h"
#include "platform/qt/QtServices.h"
#include "shell/TForm1.h"
#include "shell/cuiMain.h"
#include "shell/cuiOptDialog.h"

namespace {

// The serial devices of the port list, as the port dialog shows them.
struct PortRow {
    // The port number shown in column 0, and matched against typed text and g_Environ->comPort.
    int number;
    std::string stableName;  // the /dev/serial/by-id name, when there is one
    std::string device;      // the device node it leads to
    // False only when access fails with EACCES on the resolved device; a node that is missing
    // still counts as openable.
    bool mayOpen;
};

// One row per table entry, in table order. stableName is set only for paths containing
// /serial/by-id/, and device becomes the realpath target when resolution succeeds, otherwise it
// stays the entry's path.
std::vector<PortRow> PortRows(const cmcPortTable& table)
{
    std::vector<PortRow> rows;
    for (const cmcPortTable::Entry& e : table.Entries()) {
        PortRow r{e.number, std::string(), e.device, true};
        if (e.device.find("/serial/by-id/") != std::string::npos)
            r.stableName = e.device;
        char resolved[4096];
        if (realpath(e.device.c_str(), resolved))
            r.device = resolved;
        // When access succeeds, errno is not consulted; otherwise permission denial is the only
        // failure that marks the row.
        r.mayOpen = access(r.device.c_str(), R_OK | W_OK) == 0 || errno != EACCES;
        rows.push_back(std::move(r));
    }
    return rows;
}

}  // namespace

// A 4-byte option dialog with the device list and a note below it. The check accepts only 1 to
// 256, stores the number in g_Environ->comPort and lets the dialog close. Acceptance sends
// kRefreshUi, and the result says whether it was accepted.
bool cuiMain::PortDialog()
{
    cuiOptDialog::Shape shape;
    shape.prefix = "GI_AppInd_Opt_ComSel_";
    shape.maxBytes = 4;
    shape.widthSample = "255WWWW";
    cuiOptDialog dialog(m_form, shape);
    // Starts from the stored port, or 1 when there is no environment.
    dialog.SetText(std::to_string(g_Environ ? g_Environ->comPort : 1));

    // The devices found, to pick one instead of typing its number.
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* list = new QTreeWidget(box);
    list->setObjectName(QStringLiteral("PortList"));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({plat::ToQt(g_GTex->GetLine("GI_AppInd_Opt_ComSel_Columns", 0)),
                           plat::ToQt(g_GTex->GetLine("GI_AppInd_Opt_ComSel_Columns", 1)),
                           plat::ToQt(g_GTex->GetLine("GI_AppInd_Opt_ComSel_Columns", 2))});
    auto* state = new QLabel(box);
    state->setObjectName(QStringLiteral("PortState"));
    state->setWordWrap(true);
    state->setTextFormat(Qt::PlainText);
    // Uses the port table set on this object, else the system's table.
    const std::vector<PortRow> rows = PortRows(portTable ? *portTable : cmcPortTable::System());
    for (const PortRow& r : rows) {
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, QString::number(r.number));
        item->setText(1, plat::ToQt(r.stableName.empty() ? std::string("-") : r.stableName));
        item->setText(2, plat::ToQt(r.device));
        if (!r.mayOpen) {
            // Only column 0 is greyed, while the explanation goes into column 2's tooltip.
            item->setForeground(0, list->palette().color(QPalette::Disabled, QPalette::Text));
            item->setToolTip(
                2, plat::ToQt(txt::Format(g_GTex->GetLines("GI_AppInd_Opt_ComSel_NoAccess").c_str(),
                                          r.device.c_str())));
        }
        // Preselects the stored port before the list signals are connected, so this does not
        // rewrite the edit's text.
        if (g_Environ && r.number == g_Environ->comPort)
            list->setCurrentItem(item);
    }
    if (rows.empty())
        state->setText(plat::ToQt(g_GTex->GetLines("GI_AppInd_Opt_ComSel_NoDevices")));
    // Captures rows by value, so it stays valid after this function returns. It clears the note,
    // including any no-devices text, then shows the no-access text if the number's row cannot be
    // opened.
    auto describe = [rows, state](int number) {
        state->clear();
        for (const PortRow& r : rows)
            if (r.number == number && !r.mayOpen)
                state->setText(plat::ToQt(txt::Format(
                    g_GTex->GetLines("GI_AppInd_Opt_ComSel_NoAccess").c_str(), r.device.c_str())));
    };
    // Picking a row copies its number into the edit and updates the note. A null item, as when the
    // current row is cleared, is ignored.
    QObject::connect(list, &QTreeWidget::currentItemChanged, box,
                     [&dialog, describe](QTreeWidgetItem* item) {
                         if (!item)
                             return;
                         dialog.Edit()->setText(item->text(0));
                         describe(item->text(0).toInt());
                     });
    // A typed number selects its device in the list, and the note below follows it.
    QObject::connect(dialog.Edit(), &QLineEdit::textEdited, box,
                     [list, describe](const QString& text) {
                         // Text that is not a number gives 0.
                         const int number = text.trimmed().toInt();
                         QTreeWidgetItem* match = nullptr;
                         for (int i = 0; i < list->topLevelItemCount() && !match; ++i)
                             if (list->topLevelItem(i)->text(0).toInt() == number)
                                 match = list->topLevelItem(i);
                         // Without the blocker, setCurrentItem would fire the handler above and
                         // rewrite the text being typed, turning "03" into "3".
                         const QSignalBlocker quiet(list);
                         list->setCurrentItem(match);
                         // Setting a null current item leaves no current row; the selection is
                         // cleared too so nothing stays highlighted.
                         if (!match)
                             list->clearSelection();
                         describe(number);
                     });
    if (g_Environ)
        describe(g_Environ->comPort);
    list->resizeColumnToContents(0);
    list->resizeColumnToContents(1);
    list->resizeColumnToContents(2);
    // The columns' widths plus 24 pixels, clamped to 360 to 900: columns totalling 500 give 524,
    // and 100 gives 360.
    int width = 24;
    for (int c = 0; c < 3; ++c)
        width += list->columnWidth(c);
    list->setMinimumSize(std::clamp(width, 360, 900), 140);
    layout->addWidget(list);
    layout->addWidget(state);
    state->setMinimumHeight(QFontMetrics(state->font()).lineSpacing() * 3);
    // The list's 140 pixels, plus three lines of note, plus 6 pixels of spacing.
    box->setFixedSize(list->minimumWidth(), 140 + state->minimumHeight() + 6);
    dialog.SetExtra(box);

    // Accepts 1 to 4 decimal digits after trimming, with a value from 1 to 256: " 12 " gives 12,
    // "0300" gives 300 and is refused, and "-1" fails the digit test. The length limit keeps stoi
    // from overflowing. Returning false keeps the dialog open.
    dialog.check = [](cuiOptDialog& d) {
        std::string text;
        d.Text(text);
        const std::string trimmed = txt::Trim(text);
        const bool digits =
            !trimmed.empty() && trimmed.find_first_not_of("0123456789") == std::string::npos;
        const int number = digits && trimmed.size() <= 4 ? std::stoi(trimmed) : 0;
        if (number < 1 || number > 256) {
            OverlayBox(BoxAbout::SerialPort, "GI_AppInd_Opt_ComSel_OutofRange",
                       plat::BoxIcon::Error, plat::BoxButtons::Ok);
            d.Edit()->setFocus();
            return false;
        }
        if (g_Environ)
            g_Environ->comPort = number;
        return true;
    };
    const bool accepted = execDialog(dialog) == QDialog::Accepted;
    if (accepted && g_EvMan)
        g_EvMan->Send(ev::kRefreshUi);
    return accepted;
}

// A masked edit of up to 16 bytes. Once the text passes the check, it becomes the clone password
// and sending it is switched on. A failed Text conversion, empty text or more than 16 bytes shows
// the error and keeps the dialog open.
bool cuiMain::ClonePasswordDialog()
{
    cuiOptDialog::Shape shape;
    shape.prefix = "GI_AppInd_Opt_ClonePwd_";
    shape.maxBytes = 16;
    shape.masked = true;
    shape.widthSample = "****************WWWW";
    shape.widenForEdit = true;
    cuiOptDialog dialog(m_form, shape);
    dialog.check = [this](cuiOptDialog& d) {
        std::string text;
        if (!d.Text(text) || text.empty() || text.size() > 16) {
            OverlayBox(BoxAbout::SerialPort, "GI_AppInd_Opt_ClonePwd_OutofRange",
                       plat::BoxIcon::Error, plat::BoxButtons::Ok);
            d.Edit()->setFocus();
            return false;
        }
        m_doc.CloneMan().SetPassword(text);
        m_doc.CloneMan().SetSendPassword(true);
        return true;
    };
    return execDialog(dialog) == QDialog::Accepted;
}

bool cuiMain::AdjustPasswordDialog()
{
    // No environment, or an empty stored value, unlocks without asking.
    const std::string stored = g_Environ ? g_Environ->adjustMode : std::string();
    if (stored.empty())
        m_adjustUnlocked = true;
    // The only assignments to m_adjustUnlocked here set true, so an unlock lasts for the rest of
    // this object's life.
    if (m_adjustUnlocked)
        return true;
    cuiOptDialog::Shape shape;
    shape.prefix = "GI_AppInd_Opt_AdjReadPwd_";
    shape.maxBytes = 8;
    shape.masked = true;
    shape.widthSample = "WWWWWWWWWWWW";
    shape.heightSample = shape.widthSample;
    shape.widenForEdit = true;
    cuiOptDialog dialog(m_form, shape);
    // Always returns true, so the dialog closes after a single attempt, right or wrong; the
    // outcome is read from m_adjustUnlocked.
    dialog.check = [this, stored](cuiOptDialog& d) {
        std::string text;
        const bool encoded = d.Text(text);
        // Eight bytes, padded with zero bytes, decide.
        auto padded = [](std::string t) {
            t.resize(8, '\0');
            return t;
        };
        if (encoded && !text.empty() && text.size() <= 8 && padded(text) == padded(stored)) {
            m_adjustUnlocked = true;
            if (g_EvMan)
                g_EvMan->Post(ev::kRedrawAll);
        } else {
            OverlayBox(BoxAbout::Maker, "GI_AppInd_Opt_AdjReadPwd_Error", plat::BoxIcon::Error,
                       plat::BoxButtons::Ok);
        }
        return true;
    };
    execDialog(dialog);
    return m_adjustUnlocked;
}

namespace {

// The About box: passes every typed character to the main object.
class AboutWindow : public QDialog {
public:
    // A top-level window with no Qt parent. The owner is disabled while it is open and is enabled
    // again by the destructor, which runs because the window deletes itself on close.
    AboutWindow(cuiMain& main, QWidget* owner) : QDialog(nullptr), m_main(main), m_owner(owner)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setObjectName(QStringLiteral("About"));
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        setWindowTitle(plat::ToQt(g_GTex->GetLine("GI_App_About_Caption", 0)));
        const QIcon icon = owner ? owner->windowIcon() : QIcon();
        // Everything is laid out from the 32-pixel icon. The image sits at (16,16), the text at x
        // 48, and the button 64 pixels right of the text, 80 wide and 8 down. The window reaches 8
        // pixels past the button and 16 below the text.
        const int iw = 32, ih = 32;
        auto* image = new QLabel(this);
        image->setPixmap(icon.pixmap(iw, ih));
        image->setGeometry(iw / 2, ih / 2, iw, ih);
        const indEnviron* env = g_Environ;
        // The registration lines ("Licensed to: %s", ...) appear only with a value.
        const std::string values[] = {env ? env->userName : std::string(),
                                      env ? env->companyName : std::string(),
                                      env ? env->serialNumber : std::string()};
        std::string text;
        // Counts %s lines in order: the first three take the user, company and serial values, and
        // any later %s line gets an empty value and is dropped.
        size_t next = 0;
        for (const std::string& line :
             txt::Split(g_GTex->GetLines("GI_App_About_Label_Reg"), '\n')) {
            std::string shown = line;
            // Only the first %s in a line is replaced.
            if (const size_t at = line.find("%s"); at != std::string::npos) {
                const std::string& value = next < std::size(values) ? values[next] : std::string();
                ++next;
                if (value.empty())
                    continue;
                shown = line.substr(0, at) + value + line.substr(at + 2);
            }
            // Lines are joined with newlines; lines without %s are kept, even empty ones.
            text += (text.empty() ? "" : "\n") + shown;
        }
        // No blank line left at the end when no registration line is shown.
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        m_label = new QLabel(plat::ToQt(text), this);
        m_label->setObjectName(QStringLiteral("AboutText"));
        m_label->setTextFormat(Qt::PlainText);
        // Sized to its text first, because the button and window geometry are taken from the
        // label's geometry.
        m_label->adjustSize();
        m_label->move(iw * 3 / 2, 0);
        auto* button = new QPushButton(plat::ToQt(g_GTex->GetLine("GI_App_About_Button", 0)), this);
        button->setDefault(true);
        button->setGeometry(m_label->geometry().right() + 1 + 2 * iw, ih / 4, iw * 5 / 2,
                            button->sizeHint().height());
        QObject::connect(button, &QPushButton::clicked, this, &QDialog::close);
        setFixedSize(button->geometry().right() + 1 + ih / 4,
                     m_label->geometry().bottom() + 1 + ih / 2);
        if (m_owner) {
            m_owner->setEnabled(false);
            QRect r(QPoint(0, 0), size());
            r.moveCenter(m_owner->frameGeometry().center());
            move(r.topLeft());
        }
    }
    // If the owner was destroyed first, the guarded pointer is null and nothing is touched.
    ~AboutWindow() override
    {
        if (m_owner) {
            m_owner->setEnabled(true);
            m_owner->activateWindow();
            m_owner->setFocus();
        }
    }

protected:
    // Forwards a single printable ASCII character (0x20 to 0x7E), so 'a' is passed while Enter,
    // Tab and arrows are not. The base handler still runs, so Escape and Enter keep working.
    void keyPressEvent(QKeyEvent* event) override
    {
        const QString t = event->text();
        if (t.size() == 1 && t.at(0).unicode() >= 0x20 && t.at(0).unicode() < 0x7F)
            m_main.OnKeyChar(static_cast<char>(t.at(0).unicode()));
        QDialog::keyPressEvent(event);
    }

private:
    cuiMain& m_main;
    // Guarded: becomes null if the owner is destroyed, which the destructor checks.
    QPointer<QWidget> m_owner;
    QLabel* m_label = nullptr;
};

}  // namespace

// Opens at most one About box while m_about is set. The typed-key history is reset first, so a key
// sequence starts fresh inside the box. The box is not modal.
void cuiMain::ShowAbout()
{
    if (m_about)
        return;
    ResetTypedKeys();
    m_about = new AboutWindow(*this, m_form);
    m_about->show();
}

// A modal window listing every offset where the compare snapshot differs from the working image,
// such as "001A : 3F -> 40". The snapshot is then set to the work image, so the next call shows
// only changes made after this one.
void cuiMain::ShowDebugCompare()
{
    QDialog form(m_form);
    form.setWindowTitle(QStringLiteral("Debug compare"));
    // Covers the left panel, at its global position and size.
    if (m_leftPanel) {
        const QPoint at = m_leftPanel->mapToGlobal(QPoint(0, 0));
        form.setGeometry(QRect(at, m_leftPanel->size()));
    }
    auto* layout = new QVBoxLayout(&form);
    auto* memo = new QPlainTextEdit(&form);
    memo->setObjectName(QStringLiteral("Memo"));
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(memo);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Close"), &form);
    close->setDefault(true);
    QObject::connect(close, &QPushButton::clicked, &form, &QDialog::accept);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    const cmcEeprom& snap = m_doc.Compare();
    const cmcEeprom& work = m_doc.Work();
    QString text;
    if (snap.GetSize() != work.GetSize()) {
        text = QStringLiteral("Not match size !");
    } else {
        for (int32_t a = 0; a < work.GetSize(); ++a)
            if (snap.GetByte(a) != work.GetByte(a))
                text += plat::ToQt(
                    txt::Format("%04X : %02X -> %02X\n", a, snap.GetByte(a), work.GetByte(a)));
    }
    memo->setPlainText(text);
    // Runs before the dialog opens and even after a size mismatch, so the snapshot always becomes
    // the current image.
    m_doc.Compare().Assign(work);
    execDialog(form);
}
