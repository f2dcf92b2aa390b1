/*
 * Shows one printed page at a time in a modal window, as a bitmap at the screen's resolution.
 * SetPages or Adopt takes page records kept from the paper layout. ShowPage builds the page's
 * sheets again for the bitmap and paints the frame, titles and bands, and UpdateControls then
 * syncs the toolbar and status bar. The window filters every child's events, so HandleKey sees
 * keys first and the wheel turns pages. Run reports whether printing was chosen. Accepting the
 * settings dialog repaginates through the paginate callback and shows the first page.
 */
#include "print/cuiPreview.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "common/indEnviron.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtServices.h"
#include "print/cuiPageRenderer.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"

// The page image: fitted into the scroll box, centred and proportional, or at its own
// size when zoomed.
class cuiPreview::PageView : public QWidget {
public:
    // m_image points at the window's bitmap, so each repaint shows whatever ShowPage last drew
    // there.
    explicit PageView(const QImage* image) : m_image(image) {}
    bool zoomed = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (m_image->isNull())
            return;
        if (zoomed) {
            p.drawImage(0, 0, *m_image);
            return;
        }
        // When fitted, the image is scaled to the widget with its aspect kept and then centred.
        // Example: 794 x 1123 in a 600 x 600 view becomes 424 x 600 at x 88.
        QSize s = m_image->size();
        s.scale(size(), Qt::KeepAspectRatio);
        const QRect target((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(),
                           s.height());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, *m_image);
    }

private:
    const QImage* m_image;
};

namespace {

// An index outside the list gives an empty icon.
QIcon ImageAt(const QList<QIcon>& images, int i)
{
    return i >= 0 && i < images.size() ? images[i] : QIcon();
}

// The primary screen's vertical logical dpi, at least 1, or 96 without a screen; it sets the
// bitmap's resolution.
int ScreenDpi()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? std::max(1, static_cast<int>(s->logicalDotsPerInchY())) : 96;
}

QRect WorkArea()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1280, 984);
}

}  // namespace

cuiPreview::cuiPreview(cuiPageRenderer& renderer, const QString& caption,
                       const QList<QIcon>& images, Paginate paginate)
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_renderer(renderer),
      m_paginate(std::move(paginate))
{
    setWindowTitle(caption);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* bar = new QToolBar(this);
    bar->setFixedHeight(25);
    bar->setContentsMargins(4, 0, 0, 0);
    bar->setStyleSheet(QStringLiteral("QToolBar { border-top: 1px solid palette(mid); }"));
    // Icon buttons show a tooltip and take no focus. Text buttons are 70 pixels wide and reachable
    // by Tab, matching the tab order set below.
    auto button = [&](const QString& text, int image, const QString& hint) {
        auto* b = new QToolButton(bar);
        b->setAutoRaise(true);
        if (image >= 0) {
            b->setIcon(ImageAt(images, image));
            b->setToolTip(hint);
        } else {
            b->setText(text);
            b->setFixedWidth(70);
        }
        b->setFocusPolicy(image >= 0 ? Qt::NoFocus : Qt::TabFocus);
        bar->addWidget(b);
        return b;
    };
    m_print = button(QStringLiteral("&Print"), -1, {});
    bar->addSeparator();
    m_setting = button(QStringLiteral("&Setting"), -1, {});
    bar->addSeparator();
    m_top = button({}, 13, QStringLiteral("Top Page"));
    m_prev = button({}, 14, QStringLiteral("Previous Page"));
    m_pageField = new QLineEdit(QStringLiteral("1"), bar);
    // Three characters allow numbers up to 999; GoToTyped clamps any number to the page range.
    m_pageField->setMaxLength(3);
    m_pageField->setFixedWidth(30);
    bar->addWidget(m_pageField);
    m_countLabel = new QLabel(QStringLiteral(" / 1"), bar);
    bar->addWidget(m_countLabel);
    m_next = button({}, 15, QStringLiteral("Next Page"));
    m_last = button({}, 16, QStringLiteral("Last Page"));
    bar->addSeparator();
    m_zoom = button({}, 17, QStringLiteral("Zoom"));
    m_zoom->setCheckable(true);
    outer->addWidget(bar);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: rgb(85, 85, 85); }"));
    // The view paints m_bitmap directly. Resizable mode makes it fill the viewport while fitted,
    // and SetZoom switches that off.
    m_view = new PageView(&m_bitmap);
    m_view->setAutoFillBackground(false);
    m_scroll->setWidget(m_view);
    m_scroll->setWidgetResizable(true);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    auto* client = new QFrame(this);
    client->setFrameShape(QFrame::Box);
    client->setLineWidth(1);
    client->setAutoFillBackground(true);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, QColor(85, 85, 85));
    client->setPalette(pal);
    m_scroll->viewport()->setPalette(pal);
    m_scroll->viewport()->setAutoFillBackground(true);
    auto* cl = new QVBoxLayout(client);
    cl->setContentsMargins(1, 1, 1, 1);
    cl->addWidget(m_scroll);
    outer->addWidget(client, 1);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    m_status1 = new QLabel(QStringLiteral(" 1 / 1"), status);
    m_status1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_status1->setFixedWidth(80);
    m_status2 = new QLabel(status);
    m_status2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status->addWidget(m_status1);
    status->addWidget(m_status2, 1);
    outer->addWidget(status);

    connect(m_print, &QToolButton::clicked, this, [this] { PrintNow(); });
    connect(m_setting, &QToolButton::clicked, this, [this] { OpenSettings(); });
    connect(m_top, &QToolButton::clicked, this, [this] { GoTo(0); });
    connect(m_prev, &QToolButton::clicked, this, [this] { GoTo(m_current - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { GoTo(m_current + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { GoTo(m_lastIndex); });
    connect(m_zoom, &QToolButton::toggled, this, [this](bool on) { SetZoom(on); });

    // Tab order: page field, "&Print", "&Setting".
    setTabOrder(m_pageField, m_print);
    setTabOrder(m_print, m_setting);
    // Called last because findChildren only finds widgets that already exist; widgets created
    // later get no filter.
    FilterChildren();
}

cuiPreview::~cuiPreview() = default;

void cuiPreview::FilterChildren()
{
    // Keys reach the window first, whatever control has the focus.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Each page's printer margins are scaled to screen pixels, and the view returns to the first page.
// Example: 118 printer pixels at 300 dpi onto a 96-dpi screen is 37. The bitmap is left as it is;
// ShowPage reallocates it when the size differs.
void cuiPreview::Adopt(std::vector<dst_Preview> pages)
{
    const int d = m_renderer.PrinterDpi();
    m_dpi = ScreenDpi();
    m_pages = std::move(pages);
    for (dst_Preview& p : m_pages)
        p.margins = prt::ToBitmap(p.printerMargins, m_dpi, d);
    m_lastIndex = std::max(0, PageCount() - 1);
    m_current = 0;
}

// The printer takes the first page's orientation before its size is read, so the bitmap matches
// that page.
void cuiPreview::SetPages(std::vector<dst_Preview> pages)
{
    Adopt(std::move(pages));
    QPrinter& printer = m_renderer.Printer();
    if (!m_pages.empty())
        printer.setPageOrientation(m_pages.front().landscape ? QPageLayout::Landscape
                                                             : QPageLayout::Portrait);
    const int d = m_renderer.PrinterDpi();
    const int w = std::max(1, prt::ToBitmap(printer.width(), m_dpi, d));
    const int h = std::max(1, prt::ToBitmap(printer.height(), m_dpi, d));
    m_bitmap = QImage(w, h, QImage::Format_RGB32);
    // QImage derives its logical dpi from dots per metre, so point sizes drawn on the bitmap
    // follow m_dpi. At 96 dpi the value is 3779.5, rounded to 3780.
    const int dpm = static_cast<int>(m_dpi / 0.0254 + 0.5);
    m_bitmap.setDotsPerMeterX(dpm);
    m_bitmap.setDotsPerMeterY(dpm);
    m_bitmap.fill(Qt::white);
    const QRect area = WorkArea();
    // Example: a 794 x 1123 bitmap asks for 844 x 1223, each dimension cut to the work area.
    resize(std::min(w + 50, area.width()), std::min(h + 25 + 25 + 50, area.height()));
}

// With no pages nothing is shown. m_answer changes only in PrintNow, so closing by Escape or the
// title bar leaves it as it was.
bool cuiPreview::Run()
{
    if (m_pages.empty())
        return false;
    m_lastIndex = PageCount() - 1;
    m_current = 0;
    ShowPage(0);
    const QRect area = WorkArea();
    // Centred in the work area and never left of it or above it.
    move(area.left() + std::max(0, (area.width() - width()) / 2),
         area.top() + std::max(0, (area.height() - height()) / 2));
    m_pageField->setFocus();
    exec();
    return m_answer;
}

void cuiPreview::PrintNow()
{
    m_answer = true;
    accept();
}

void cuiPreview::ShowPage(int i)
{
    m_lastIndex = std::max(0, PageCount() - 1);
    // Any index is accepted and clamped. With no pages only a blank bordered bitmap is shown.
    m_current = std::clamp(i, 0, m_lastIndex);
    if (m_current < PageCount()) {
        // A sheet printed on turned paper shows on turned paper.
        const dst_Preview& page = m_pages[static_cast<size_t>(m_current)];
        QPrinter& printer = m_renderer.Printer();
        const QPageLayout::Orientation o =
            page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
        // The shared printer is switched to this page's orientation and stays that way, because
        // its width and height size the bitmap. The bitmap is reallocated only when that size
        // changes.
        if (printer.pageLayout().orientation() != o)
            printer.setPageOrientation(o);
        const int d = m_renderer.PrinterDpi();
        const int w = std::max(1, prt::ToBitmap(printer.width(), m_dpi, d));
        const int h = std::max(1, prt::ToBitmap(printer.height(), m_dpi, d));
        if (m_bitmap.width() != w || m_bitmap.height() != h) {
            const int dpm = static_cast<int>(m_dpi / 0.0254 + 0.5);
            m_bitmap = QImage(w, h, QImage::Format_RGB32);
            m_bitmap.setDotsPerMeterX(dpm);
            m_bitmap.setDotsPerMeterY(dpm);
        }
    }
    m_bitmap.fill(Qt::white);
    if (m_current < PageCount()) {
        const dst_Preview& page = m_pages[static_cast<size_t>(m_current)];
        const int d = m_renderer.PrinterDpi();
        // The sheets are built before the bitmap is painted on: each measures on it.
        std::vector<cuiPageRenderer::BuiltSheet> built;
        for (const dst_PreviewSheet& rec : page.sheets) {
            // The sheet's own font, shrunk pages included, at the bitmap's resolution.
            const int mag = std::max(1, prt::ToBitmap(std::abs(rec.fontHeight), m_dpi, d));
            const int height = rec.fontHeight < 0 ? -mag : mag;
            built.push_back(m_renderer.BuildSheet(rec.reference, &m_bitmap, height));
        }
        // p is declared after built, so the painter ends before the sheets' hosts are freed at the
        // end of the block.
        QPainter p(&m_bitmap);
        bool framed = false;
        for (size_t i = 0; i < page.sheets.size(); ++i) {
            const dst_PreviewSheet& rec = page.sheets[i];
            cuiPageRenderer::BuiltSheet& b = built[i];
            if (!b.sheet)
                continue;
            // The frame is drawn once, with the first sheet that was built, and numbers the page
            // m_current + 1 of PageCount().
            if (!framed) {
                m_renderer.DrawPageFrame(&p, *b.sheet, page.printerMargins, true, m_dpi,
                                         m_current + 1, PageCount(), rec.reference);
                framed = true;
            }
            // The content rectangle is taken in printer pixels with a null painter, because
            // rec.top and the recorded extents are in printer pixels; DrawSheetTitle does its own
            // scaling.
            const prt::Rect content =
                m_renderer.DrawPageFrame(nullptr, *b.sheet, page.printerMargins, false);
            if (rec.titled)
                m_renderer.DrawSheetTitle(&p, *b.sheet, rec.reference, content.left,
                                          content.top + rec.top, content.right, true, m_dpi);
            cuiGrid* grid = b.sheet->Grid();
            // Each band where it lay on paper, its columns and rows stretched to the widths
            // and heights they measured there.
            for (size_t k = 0; k < rec.bands.size(); ++k) {
                const prt::Band& band = rec.bands[k];
                // A band without its own recorded extent uses the sheet's whole extent. at keeps
                // the content's left and right but takes the recorded top, so the band starts
                // where it did on paper.
                const prt::Rect recorded = prt::ToBitmap(
                    k < rec.bandExtents.size() ? rec.bandExtents[k] : rec.extent, m_dpi, d);
                prt::Rect at = prt::ToBitmap(content, m_dpi, d);
                at.top = recorded.top;
                // The band is laid out without painting to learn where the bitmap's font metrics
                // put its edges.
                const prt::Rect measured =
                    cuiPageRenderer::DrawPageCells(nullptr, *b.sheet, at, band.firstCol,
                                                   band.firstRow, band.colCount, band.rowCount);
                // These copies cover every column and row, but only the band's range is stretched.
                // The fixed columns and rows keep their sizes, so the group's columns and rows
                // absorb the whole difference.
                std::vector<int> widths(static_cast<size_t>(b.sheet->ColCount()));
                std::vector<int> heights(static_cast<size_t>(b.sheet->RowCount()));
                for (size_t c = 0; c < widths.size(); ++c)
                    widths[c] = grid->ColWidth(static_cast<int>(c));
                for (size_t r = 0; r < heights.size(); ++r)
                    heights[r] = grid->RowHeight(static_cast<int>(r));
                prt::StretchColumns(widths, band.firstCol, band.colCount, measured.right,
                                    recorded.right, page.margins.right);
                prt::StretchRows(heights, band.firstRow, band.rowCount, measured.bottom,
                                 recorded.bottom);
                // Only the sizes that changed are written back, and only within the sheet's column
                // and row counts.
                for (int c = band.firstCol;
                     c < band.firstCol + band.colCount && c < b.sheet->ColCount(); ++c)
                    if (grid->ColWidth(c) != widths[static_cast<size_t>(c)])
                        grid->SetColWidth(c, widths[static_cast<size_t>(c)]);
                for (int r = band.firstRow;
                     r < band.firstRow + band.rowCount && r < b.sheet->RowCount(); ++r)
                    if (grid->RowHeight(r) != heights[static_cast<size_t>(r)])
                        grid->SetRowHeight(r, heights[static_cast<size_t>(r)]);
                cuiPageRenderer::DrawPageCells(&p, *b.sheet, at, band.firstCol, band.firstRow,
                                               band.colCount, band.rowCount);
            }
            b.sheet->SetPreview(false);
        }
    }
    {
        // A second painter, opened after the first has ended, draws a one-pixel black border just
        // inside the bitmap's edges.
        QPainter p(&m_bitmap);
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, m_bitmap.width() - 1, m_bitmap.height() - 1);
    }
    UpdateControls();
}

void cuiPreview::UpdateControls()
{
    const int total = PageCount();
    for (QToolButton* b : {m_top, m_prev, m_next, m_last})
        b->setEnabled(true);
    if (m_current <= 0) {
        m_top->setEnabled(false);
        m_prev->setEnabled(false);
    }
    if (m_current >= m_lastIndex) {
        m_next->setEnabled(false);
        m_last->setEnabled(false);
    }
    m_pageField->setText(QString::number(m_current + 1));
    m_pageField->setCursorPosition(m_pageField->text().size());
    m_countLabel->setText(QStringLiteral(" / %1").arg(total));
    m_status1->setText(QStringLiteral(" %1 / %2").arg(m_current + 1).arg(total));
    if (m_zoomed)
        m_view->resize(m_bitmap.size());
    m_view->update();
    update();
}

void cuiPreview::GoTo(int page)
{
    ShowPage(std::clamp(page, 0, m_lastIndex));
}

// toInt returns 0 for text that is not a number, and GoTo clamps that to the first page. Example:
// "999" with 12 pages shows the last page.
void cuiPreview::GoToTyped()
{
    const int n = m_pageField->text().trimmed().toInt();
    GoTo(n - 1);
}

// setChecked emits toggled, which calls SetZoom again; comparing first stops the repeat. Without
// resizable mode the view keeps the bitmap's size and the scroll area shows scroll bars.
void cuiPreview::SetZoom(bool on)
{
    m_zoomed = on;
    if (m_zoom->isChecked() != on)
        m_zoom->setChecked(on);
    m_view->zoomed = on;
    m_scroll->setWidgetResizable(!on);
    if (on)
        m_view->resize(m_bitmap.size());
    m_view->update();
}

// The new pages come from the callback and the view returns to the first page. The bitmap is
// resized at the next ShowPage.
void cuiPreview::Repaginate()
{
    Adopt(m_paginate());
}

// Item index i stands for setting value i + 8, so the list covers 8 to 12, and an out-of-range
// setting selects the nearest end. Example: a setting of 10 selects index 2, and choosing the last
// item stores 12.
void cuiPreview::OpenSettings()
{
    cmcGTex& store = *m_renderer.Store();
    QDialog dialog(this, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    dialog.setWindowTitle(QStringLiteral("Setting"));
    auto* label = new QLabel(QStringLiteral("Font Size: "), &dialog);
    auto* list = new QComboBox(&dialog);
    for (int i = 1; i <= 5; ++i)
        list->addItem(QString::number(i));
    const QFontMetrics fm(dialog.font());
    list->setFixedWidth(
        std::max(2 * fm.horizontalAdvance(QStringLiteral("WWW")), list->minimumSizeHint().width()));
    const int size = g_Environ ? g_Environ->fontSizePrinter : 10;
    list->setCurrentIndex(std::clamp(size - 8, 0, 4));
    const int lh = list->sizeHint().height();
    // Controls are placed by hand: the label and list on one row 10 pixels in, and the buttons
    // below with a width measured from a stored sample string. The dialog is fixed to their extent
    // plus 10.
    label->setGeometry(10, 10, fm.horizontalAdvance(label->text()), lh);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list->move(10 + fm.horizontalAdvance(label->text()) + 10, 10);
    list->resize(list->width(), lh);
    auto* ok = new QPushButton(plat::ToQt(store.GetLine("GI_AppInd_Button_OkCancel", 0)), &dialog);
    auto* cancel =
        new QPushButton(plat::ToQt(store.GetLine("GI_AppInd_Button_OkCancel", 1)), &dialog);
    const int bw =
        fm.horizontalAdvance(plat::ToQt(store.GetLine("GI_AppInd_Opt_ComSel_SizeOfButtons", 0)));
    const int bh = 2 * fm.height();
    const int by = 10 + lh + 10;
    ok->setGeometry(10, by, bw, bh);
    cancel->setGeometry(10 + bw + 10, by, bw, bh);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    const int right =
        std::max(cancel->geometry().right() + 1 + 10, list->geometry().right() + 1 + 10);
    dialog.setFixedSize(right, by + bh + 10);
    // Centred over the preview, inside the work area.
    const QRect area = WorkArea();
    const QRect o = frameGeometry();
    // The dialog is centred on the preview's frame, then pushed inside the work area.
    int x = o.left() + (o.width() - dialog.width()) / 2;
    int y = o.top() + (o.height() - dialog.height()) / 2;
    x = std::max(area.left(), std::min(x, area.right() + 1 - dialog.width()));
    y = std::max(area.top(), std::min(y, area.bottom() + 1 - dialog.height()));
    dialog.move(x, y);
    // While the dialog runs, these let eventFilter pass its keys through. The chosen index is read
    // before they are cleared, while the dialog still exists.
    m_settings = &dialog;
    m_sizeList = list;
    const int result = dialog.exec();
    const int item = list->currentIndex();
    m_settings = nullptr;
    m_sizeList = nullptr;
    // OK changes the global setting, lays the pages out again at the new size and shows the first
    // page.
    if (result == QDialog::Accepted) {
        if (g_Environ)
            g_Environ->fontSizePrinter = item + 8;
        Repaginate();
        ShowPage(0);
    }
    m_pageField->setFocus();
}

// Returns true to swallow the key. Ctrl+P prints, with a keypad flag ignored; any other Ctrl, Alt
// or Meta combination is passed on.
bool cuiPreview::HandleKey(QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const int key = e->key();
    if (key == Qt::Key_P && mods == Qt::ControlModifier) {
        PrintNow();
        return true;
    }
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key) {
        case Qt::Key_Escape:
            reject();
            return true;
        case Qt::Key_PageUp:
            GoTo(m_current - 1);
            return true;
        case Qt::Key_PageDown:
            GoTo(m_current + 1);
            return true;
        case Qt::Key_Up:
        // Up and down scroll one step when zoomed and turn pages when fitted. Left and right only
        // scroll; when fitted they pass to the focused control.
        case Qt::Key_Down: {
            const bool down = key == Qt::Key_Down;
            if (m_zoomed) {
                QScrollBar* bar = m_scroll->verticalScrollBar();
                bar->setValue(bar->value() + (down ? 1 : -1) * bar->singleStep());
            } else {
                GoTo(m_current + (down ? 1 : -1));
            }
            return true;
        }
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (!m_zoomed)
                return false;
            {
                QScrollBar* bar = m_scroll->horizontalScrollBar();
                bar->setValue(bar->value() + (key == Qt::Key_Right ? 1 : -1) * bar->singleStep());
            }
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            GoToTyped();
            return true;
        // These are passed on so that the page field can be edited and focus can move.
        case Qt::Key_Backspace:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
        default:
            break;
    }
    // Keys without text, and control characters, pass. Of the printable characters only digits,
    // '.' and code points 33 to 40 pass, so letters never reach the page field.
    const QString text = e->text();
    if (text.isEmpty())
        return false;
    const char16_t ch = text.at(0).unicode();
    if (ch < 32)
        return false;
    const bool passes = (ch >= u'0' && ch <= u'9') || ch == u'.' || (ch >= 33 && ch <= 40);
    return !passes;
}

bool cuiPreview::eventFilter(QObject* watched, QEvent* event)
{
    // Key presses from every filtered widget go to HandleKey, except from widgets inside the
    // settings dialog while it is open.
    if (event->type() == QEvent::KeyPress) {
        // Keys of the settings dialog stay there.
        if (m_settings && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_settings)
            return false;
        return HandleKey(static_cast<QKeyEvent*>(event));
    }
    // When fitted, any wheel event over the page is swallowed. A turn with negative y shows the
    // next page, one page per event; when zoomed, the event reaches the scroll area as usual.
    if (event->type() == QEvent::Wheel && !m_zoomed &&
        (watched == m_view || watched == m_scroll->viewport())) {
        // Fitted, the wheel turns the pages; zoomed, it scrolls the page.
        const int dy = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (dy != 0)
            GoTo(m_current + (dy < 0 ? 1 : -1));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
