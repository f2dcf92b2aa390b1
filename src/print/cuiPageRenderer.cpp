/*
 * Draws printed pages for both the printer and the preview bitmap. BuildSheet makes an off-screen
 * sheet bound to one of these two targets. DrawPageFrame, DrawSheetTitle, DrawBands and
 * DrawPageCells then paint through a QPainter or, given a null painter, only measure. Frame
 * geometry comes from prt functions in printer pixels and is scaled with prt::ToBitmap on the
 * bitmap, while cell sizes come from the sheet's grid. BeginFrameText saves the painter, so each
 * caller must restore it.
 */
#include "print/cuiPageRenderer.h"

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "common/indEnviron.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtServices.h"
#include "print/cuiPrintHost.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"

// The printer is held by reference, so it must outlive the renderer.
cuiPageRenderer::cuiPageRenderer(cuiPrintHost* host, cmcGTex* store, QPrinter& printer)
    : m_host(host), m_store(store), m_printer(printer)
{
}

// At least 1, even on a device that reports 0.
int cuiPageRenderer::PrinterDpi() const
{
    return std::max(1, m_printer.logicalDpiY());
}

// Negative, so the sheet reads it as a character height. Without g_Environ the size is 10.
// Example: 10 at 600 dpi gives -83.
int cuiPageRenderer::SettingFontHeight(int dpi)
{
    const int points = g_Environ ? g_Environ->fontSizePrinter : 10;
    return -(points * dpi / 72);
}

// A stored value that is unreadable, zero or negative falls back to 9 points.
int cuiPageRenderer::FramePoints() const
{
    const std::string line = m_store->GetLine("GI_Sys_Printer_FrameFont", 0);
    const int points = std::atoi(line.c_str());
    return points > 0 ? points : 9;
}

// findChild searches all descendants, so the first label anywhere in the panel supplies the
// family. With no panel or no label, the application font's family is used.
QString cuiPageRenderer::FrameFamily(cuiSheet& sheet) const
{
    // The frame is written in the sheet's title font.
    if (QWidget* panel = sheet.Panel())
        if (auto* title = panel->findChild<QLabel*>())
            return title->font().family();
    return QApplication::font().family();
}

// The off-screen 800 x 600 host owns the sheet. When CreatePrintSheet fails, the result holds the
// host with a null sheet, which ShowPage checks. The target and font are set before Show().
cuiPageRenderer::BuiltSheet cuiPageRenderer::BuildSheet(const std::string& reference,
                                                        QImage* bitmap, int fontHeight)
{
    BuiltSheet b;
    b.host = std::make_unique<QWidget>();
    b.host->setAttribute(Qt::WA_DontShowOnScreen);
    b.host->resize(800, 600);
    b.sheet = m_host->CreatePrintSheet(b.host.get(), reference);
    if (!b.sheet)
        return b;
    if (bitmap) {
        b.sheet->SetPreview(true);
        b.sheet->SetPreviewTarget(&m_printer, bitmap);
    } else {
        b.sheet->SetPrinter(&m_printer);
    }
    b.sheet->SetFontSize(fontHeight);
    b.sheet->Show();
    return b;
}

// Fields are joined by four spaces: the formatted page line, the document name if there is one,
// today's date in ISO form, and the formatted serial line if there is a serial. Without a host,
// the name and serial are left out.
std::string cuiPageRenderer::FooterText(int page, int pages) const
{
    std::string text = OvlFormat(m_store->GetLine("GI_Print_Footer", 0), {page, pages});
    const std::string name = m_host ? m_host->DocumentName() : std::string();
    if (!name.empty())
        text += "    " + name;
    std::string date;
    plat::FromQt(QDate::currentDate().toString(Qt::ISODate), date);
    text += "    " + date;
    const std::string serial = m_host ? m_host->RadioSerial() : std::string();
    if (!serial.empty())
        text += "    " + OvlFormat(m_store->GetLine("GI_Print_Footer", 1), {serial});
    return text;
}

// The result is "title - part", or either one alone when the other is empty. There is no part
// without a host and a reference.
std::string cuiPageRenderer::PageTitle(cuiSheet& sheet, const std::string& reference) const
{
    std::string title = sheet.GetPrintTitle();
    const std::string part =
        m_host && !reference.empty() ? m_host->PartName(reference) : std::string();
    if (!part.empty())
        title = title.empty() ? part : title + " - " + part;
    return title;
}

// One frame text line plus two rule thicknesses; the empty rectangle is passed only to learn the
// rule. Example: a = 37 gives b = 4, so the result is 45.
int cuiPageRenderer::StackTitleHeight() const
{
    const int a = prt::FrameTextHeight(FramePoints(), PrinterDpi());
    return a + 2 * prt::PageFrame({}, a).rule;
}

int cuiPageRenderer::StackGap() const
{
    return prt::FrameTextHeight(FramePoints(), PrinterDpi());
}

// The box is placed in printer pixels, StackTitleHeight above the cells, and only then scaled, so
// it lands where it does on paper. It is two text lines tall.
void cuiPageRenderer::DrawSheetTitle(QPainter* painter, cuiSheet& sheet,
                                     const std::string& reference, int left, int cellsTop,
                                     int right, bool toBitmap, int bitmapDpi)
{
    if (!painter)
        return;
    const int dpi = PrinterDpi();
    int top = cellsTop - StackTitleHeight();
    int a = prt::FrameTextHeight(FramePoints(), dpi);
    if (toBitmap) {
        left = prt::ToBitmap(left, bitmapDpi, dpi);
        top = prt::ToBitmap(top, bitmapDpi, dpi);
        right = prt::ToBitmap(right, bitmapDpi, dpi);
        a = std::max(1, prt::ToBitmap(a, bitmapDpi, dpi));
    }
    BeginFrameText(painter, sheet, a);
    painter->drawText(QRect(left, top, std::max(0, right - left - 1), 2 * a),
                      Qt::AlignTop | Qt::AlignLeft | Qt::TextSingleLine,
                      plat::ToQt(PageTitle(sheet, reference)));
    painter->restore();
}

// The pixel size is at least 1 because a scaled height can truncate to 0.
void cuiPageRenderer::BeginFrameText(QPainter* painter, cuiSheet& sheet, int textHeight) const
{
    painter->save();
    QFont font(FrameFamily(sheet));
    font.setPixelSize(std::max(1, textHeight));
    painter->setFont(font);
    painter->setPen(Qt::black);
    painter->setBrush(Qt::NoBrush);
}

// Half the height of row 0, at least 1, and 1 with no grid or no rows. Example: a 25-pixel row 0
// gives 12.
int cuiPageRenderer::BandGap(cuiSheet& sheet)
{
    cuiGrid* grid = sheet.Grid();
    return grid && sheet.RowCount() > 0 ? std::max(1, grid->RowHeight(0) / 2) : 1;
}

// Bands are placed by their measured extents, not by their top fields: each one starts gap pixels
// below the previous one's bottom. With no bands the result is an empty rectangle at the content's
// top-left corner.
prt::Rect cuiPageRenderer::DrawBands(QPainter* painter, cuiSheet& sheet, const prt::Rect& content,
                                     const std::vector<prt::Band>& bands, int gap,
                                     std::vector<prt::Rect>* extents)
{
    prt::Rect all{content.left, content.top, content.left, content.top};
    int top = content.top;
    for (const prt::Band& b : bands) {
        const prt::Rect at{content.left, top, content.right, content.bottom};
        const prt::Rect e =
            DrawPageCells(painter, sheet, at, b.firstCol, b.firstRow, b.colCount, b.rowCount);
        if (extents)
            extents->push_back(e);
        all.right = std::max(all.right, e.right);
        all.bottom = std::max(all.bottom, e.bottom);
        top = e.bottom + gap;
    }
    return all;
}

// With a null painter nothing is drawn, but the content rectangle is still returned, in bitmap
// pixels when toBitmap is set.
prt::Rect cuiPageRenderer::DrawPageFrame(QPainter* painter, cuiSheet& sheet,
                                         const prt::Rect& margins, bool toBitmap, int bitmapDpi,
                                         int page, int pages, const std::string& reference)
{
    const int dpi = PrinterDpi();
    const int a = prt::FrameTextHeight(FramePoints(), dpi);
    prt::Frame f = prt::PageFrame(margins, a);
    prt::Rect m = margins;
    int textHeight = a;
    if (toBitmap) {
        auto scale = [&](const prt::Rect& r) { return prt::ToBitmap(r, bitmapDpi, dpi); };
        m = scale(m);
        f.headerRule = scale(f.headerRule);
        f.footerRule = scale(f.footerRule);
        f.content = scale(f.content);
        f.headerTextTop = prt::ToBitmap(f.headerTextTop, bitmapDpi, dpi);
        f.footerTextTop = prt::ToBitmap(f.footerTextTop, bitmapDpi, dpi);
        textHeight = std::max(1, prt::ToBitmap(a, bitmapDpi, dpi));
    }
    if (painter) {
        BeginFrameText(painter, sheet, textHeight);
        const int flags = Qt::AlignTop | Qt::TextSingleLine;
        const QRect header(m.left, f.headerTextTop, std::max(0, m.Width() - 1), 2 * textHeight);
        painter->drawText(header, flags | Qt::AlignLeft, plat::ToQt(PageTitle(sheet, reference)));
        painter->drawText(header, flags | Qt::AlignRight,
                          plat::ToQt(m_store->GetLine("GI_Sys_AppTitleRev", 0)));
        auto bar = [painter](const prt::Rect& r) {
            painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), Qt::black);
        };
        bar(f.headerRule);
        const QRect footer(m.left, f.footerTextTop, std::max(0, m.Width() - 1), 2 * textHeight);
        painter->drawText(footer, flags | Qt::AlignRight,
                          plat::ToQt(m_store->GetLine("GI_Sys_Maker", 0)));
        // The numbered footer appears only when page is at least 1; the maker line is always
        // drawn.
        if (page > 0)
            painter->drawText(footer, flags | Qt::AlignLeft, plat::ToQt(FooterText(page, pages)));
        bar(f.footerRule);
        painter->restore();
    }
    return f.content;
}

// The fixed columns and rows come first in every band, and indices past the sheet's counts are
// dropped. Cells are laid out row by row from the content's top-left corner with the grid's
// current sizes. Example: one fixed column of 40, two group columns of 60 and two rows of 20 give
// an extent 160 wide and 40 tall.
prt::Rect cuiPageRenderer::DrawPageCells(QPainter* painter, cuiSheet& sheet,
                                         const prt::Rect& content, int firstCol, int firstRow,
                                         int colCount, int rowCount)
{
    cuiGrid* grid = sheet.Grid();
    std::vector<int> cols;
    std::vector<int> rows;
    for (int c = 0; c < grid->FixedCols(); ++c)
        cols.push_back(c);
    for (int c = firstCol; c < firstCol + colCount && c < sheet.ColCount(); ++c)
        cols.push_back(c);
    for (int r = 0; r < grid->FixedRows(); ++r)
        rows.push_back(r);
    for (int r = firstRow; r < firstRow + rowCount && r < sheet.RowCount(); ++r)
        rows.push_back(r);
    int y = content.top;
    int right = content.left;
    for (int r : rows) {
        const int h = grid->RowHeight(r);
        int x = content.left;
        for (int c : cols) {
            const int w = grid->ColWidth(c);
            if (painter)
                sheet.DrawCell(*painter, c, r, QRect(x, y, w, h));
            x += w;
        }
        right = x;
        y += h;
    }
    // With no rows the widths are still summed, so the extent keeps the columns' width with zero
    // height.
    if (rows.empty())
        for (int c : cols)
            right += grid->ColWidth(c);
    return {content.left, content.top, right, y};
}
