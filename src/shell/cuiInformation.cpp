/*
 * Shows one sheet of an overlay entry at its full size inside a beveled panel, with an OK button
 * below that closes the window. The constructor lays out the sheet and fixes the host widget to
 * the size the sheet reports. FitPanel then sizes the window around the panel and the button. Once
 * the window is shown, showEvent measures again and grows the host when the grid's rows no longer
 * fit. The owner stays disabled until the destructor, reached through delete-on-close, frees the
 * sheet and gives the owner back its input and focus.
 */
#include "shell/cuiInformation.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "overlay/cmcGTex.h"
#include "platform/qt/QtServices.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"
#include "sheets/cuiSheetClipboard.h"

cuiInformation::cuiInformation(QWidget* owner, const std::string& caption, cmcGTex* store,
                               const std::string& entryName, cuiImageList* images,
                               const cuiSheetLinks& links)
    : QDialog(nullptr), m_owner(owner)
{
    // Every close deletes the window, so the destructor's hand-back to the owner runs on every
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(plat::ToQt(caption));
    setObjectName(QStringLiteral("Information"));

    // A raised outer and lowered inner bevel around the sheet, 8 pixels of border.
    m_panel = new QFrame(this);
    m_panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_panel->setLineWidth(2);
    auto* outer = new QVBoxLayout(m_panel);
    outer->setContentsMargins(8, 8, 8, 8);
    auto* inner = new QFrame(m_panel);
    inner->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    inner->setLineWidth(2);
    outer->addWidget(inner);
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(2, 2, 2, 2);
    auto* host = new QWidget(inner);
    innerLayout->addWidget(host);
    auto* hostLayout = new QVBoxLayout(host);
    hostLayout->setContentsMargins(0, 0, 0, 0);

    m_sheet = std::make_unique<cuiSheet>(host, nullptr, 0, 0, store, entryName, images, links);
    m_sheet->Show();
    // Blocks of its cells copy to and paste from spreadsheets with the usual keys.
    cuiSheetClipboard::AddActions(this, [this] { return m_sheet.get(); });
    // With no scroll bars, the whole grid must fit, which the fixed host size below provides.
    if (m_sheet->Grid())
        m_sheet->Grid()->SetScrollBars(false);
    // The host layout and the sheet are laid out before NeededWidth and NeededHeight are read, so
    // both measure the final layout.
    hostLayout->activate();
    m_sheet->LayoutNow();
    m_host = host;
    host->setFixedSize(m_sheet->NeededWidth(), m_sheet->NeededHeight());
    m_sheet->ScrollHome();

    m_ok = new QPushButton(plat::ToQt(store->GetLine("GI_AppInd_Button_OkCancel", 0)), this);
    m_ok->setObjectName(QStringLiteral("Ok"));
    m_ok->setDefault(true);
    QObject::connect(m_ok, &QPushButton::clicked, this, &QDialog::close);

    FitPanel();

    // Centred on the owner's frame, then clamped into the screen's work area. The max keeps the
    // upper bound at least the lower one, so a window wider than the area sits at its left edge:
    // work 0..1919 and a width of 2000 give max(0, -81) = 0.
    if (m_owner) {
        m_owner->setEnabled(false);
        const QRect o = m_owner->frameGeometry();
        QRect r(QPoint(0, 0), size());
        r.moveCenter(o.center());
        if (const QScreen* s = m_owner->screen()) {
            const QRect work = s->availableGeometry();
            r.moveLeft(
                std::clamp(r.left(), work.left(), std::max(work.left(), work.right() - r.width())));
            r.moveTop(
                std::clamp(r.top(), work.top(), std::max(work.top(), work.bottom() - r.height())));
        }
        move(r.topLeft());
    }
}

cuiInformation::~cuiInformation()
{
    m_sheet.reset();
    if (m_owner) {
        m_owner->setEnabled(true);
        m_owner->activateWindow();
        m_owner->setFocus();
    }
}

void cuiInformation::FitPanel()
{
    const QSize panel = m_panel->sizeHint();
    m_panel->setGeometry(0, 0, panel.width(), panel.height());
    const QSize button = m_ok->sizeHint();
    // For a 300x200 panel and an 80x24 button, the window is 300x234 and the button sits at
    // 215,205, 5 pixels in from the bottom-right corner.
    const int width = std::max(panel.width(), button.width() + 10);
    const int height = panel.height() + button.height() + 10;
    m_ok->setGeometry(width - 5 - button.width(), height - 5 - button.height(), button.width(),
                      button.height());
    m_panel->setFixedWidth(width);
    setFixedSize(width, height);
}

void cuiInformation::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Shown, the sheet's title may take more room than it was measured with: the window
    // grows by what the grid lacks, so that the last row is not cut off.
    cuiGrid* grid = m_sheet ? m_sheet->Grid() : nullptr;
    if (!grid || !m_host)
        return;
    if (QLayout* l = m_host->layout())
        l->activate();
    m_sheet->LayoutNow();
    // A grid of 420 in a 400-pixel viewport lacks 20; the host grows by 20 and FitPanel resizes
    // the window around it.
    const int lacking = grid->TotalHeight() - grid->viewport()->height();
    if (lacking > 0) {
        m_host->setFixedSize(m_host->width(), m_host->height() + lacking);
        FitPanel();
    }
}
