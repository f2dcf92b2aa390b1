/*
 * Prints sheets in three steps: printer set-up, pagination with a preview, then drawing into a
 * print document. PrintSheets runs set-up and preview and keeps what the preview showed last as
 * the plan. The current sheet is then printed at once. For all sheets, the task calls JobTick,
 * which prints one sheet per tick until the list ends, the user cancels or the document fails.
 * EndJob turns the document's state into an outcome and re-enables the owner form. PrintSheet
 * resumes the plan from a page and sheet cursor kept between ticks, so a printer page can take
 * parts of several sheets.
 */
#include "print/cuiPrinter.h"

#include <QApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QWidget>
#include <algorithm>

#include "cells/cmcCellObj.h"
#include "common/cmcTask.h"
#include "common/indEnviron.h"
#include "overlay/OverlayBox.h"
#include "overlay/cmcGTex.h"
#include "platform/IMessageBoxes.h"
#include "platform/Services.h"
#include "platform/qt/QtServices.h"
#include "print/cuiPreview.h"
#include "print/cuiPrintDialog.h"
#include "print/cuiPrintDocument.h"
#include "print/cuiPrintHost.h"
#include "print/cuiPrintProgress.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"

namespace {

// Margins used when the overlay's line cannot be read.
constexpr double kDefaultMarginMm = 10.0;

// Only the first "%s" is replaced; a text without one comes back unchanged.
std::string Replace(std::string text, const std::string& value)
{
    const size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

}  // namespace

cuiPrinter::cuiPrinter(cuiPrintHost* host, cmcGTex* store, const QList<QIcon>& toolBarImages)
    : m_host(host),
      m_store(store),
      m_toolBarImages(toolBarImages),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      m_renderer(host, store, *m_printer),
      m_ownSetup(std::make_unique<cuiPrintDialog>())
{
    // The printer's own set-up dialog is used until SetSetup hands in another.
    m_setup = m_ownSetup.get();
    // Coordinates start at the paper's corner: the margins are our own, and the preview's
    // bitmap is the whole sheet of paper.
    m_printer->setFullPage(true);
    // The task drives the all-sheets job; OnTask receives this printer as its context.
    m_task = new cmcTask;
    m_task->SetHandler(&cuiPrinter::OnTask, this);
}

cuiPrinter::~cuiPrinter()
{
    // A job still running ends as cancelled before the task goes away.
    FinishJob();
    cmcTask::Dispose(m_task);
}

void cuiPrinter::SetSetup(cuiPrintSetup* setup)
{
    // Passing null returns to the own dialog.
    m_setup = setup ? setup : m_ownSetup.get();
}

bool cuiPrinter::ReadMargins(prt::Rect* margins)
{
    // Four millimetre values come from the overlay line, or 10 mm each when it cannot be parsed.
    // They are turned into a rectangle in printer dots for the paper as it is now turned. The
    // result is false when the margins leave no area, e.g. paper narrower than its left and right
    // margins together.
    double mm[4];
    if (!prt::ParseMargins(m_store->GetLine("GI_Sys_Printer_Margins", 0), mm))
        std::fill(mm, mm + 4, kDefaultMarginMm);
    *margins =
        prt::MarginRect(mm, m_renderer.PrinterDpi(), m_printer->width(), m_printer->height());
    return margins->Width() > 0 && margins->Height() > 0;
}

std::string cuiPrinter::BoxTitle() const
{
    // Titled with what it is about, as every box of the program (an overlay without box
    // titles: the program's name).
    const std::string title =
        m_store->HasKey("GI_Sys_BoxTitle")
            ? m_store->GetLine("GI_Sys_BoxTitle", static_cast<int>(BoxAbout::Printing))
            : std::string();
    // An overlay without the key, or with an empty line there, falls back to the program's name.
    return title.empty() ? m_store->GetLine("GI_Sys_AppTitle", 0) : title;
}

void cuiPrinter::ShowError(const char* key)
{
    // The target name comes from the open document when there is one, otherwise from a temporary
    // document on the printer. It fills the message's "%s".
    std::string target;
    plat::FromQt(cuiPrintDocument(*m_printer).TargetName(), target);
    if (m_doc)
        plat::FromQt(m_doc->TargetName(), target);
    if (plat::IMessageBoxes* boxes = plat::Get().boxes)
        boxes->Show(BoxTitle(), Replace(m_store->GetLines(key), target), plat::BoxIcon::Error,
                    plat::BoxButtons::Ok);
}

void cuiPrinter::ReleaseOwner()
{
    // Closing the progress window first lets the owner take focus back.
    m_progress.reset();
    if (m_owner) {
        m_owner->setEnabled(true);
        m_owner->activateWindow();
        m_owner->setFocus();
    }
}

void cuiPrinter::TellNothingToPrint()
{
    if (plat::IMessageBoxes* boxes = plat::Get().boxes)
        boxes->Show(BoxTitle(), m_store->GetLines("GI_Sys_Printer_NoPages"),
                    plat::BoxIcon::Information, plat::BoxButtons::Ok);
    m_outcome = Outcome::NothingToPrint;
}

void cuiPrinter::PrintSheets(bool all, cuiSheet* current)
{
    // A second request while an all-sheets job is on the timer is ignored.
    if (m_jobRunning)
        return;
    // Outcome and counters are reset even when nothing follows. A call with neither all nor a
    // current sheet therefore leaves the outcome None.
    m_host->CommitEdits();
    m_outcome = Outcome::None;
    m_pagesPrinted = 0;
    m_docFailed = false;
    // Print all prints the tree's sheets whatever page is shown (a notice page too);
    // print current needs a sheet.
    if (!current && !all)
        return;
    // The printout uses the widths the user sees.
    if (current)
        current->SaveColumnWidths();
    const std::string currentName = current ? current->GetDisplayName() : std::string();
    const bool currentPrintable = current && current->IsPrintableCurrent();
    if (!all && !currentPrintable) {
        // Said at once: the printer dialog would only ask for a printer to print nothing.
        TellNothingToPrint();
        return;
    }
    // Only print all keeps a sheet list; print current uses the current sheet's display name as
    // its only reference.
    m_sheetList = all ? m_host->SheetReferences() : std::vector<std::string>{};

    m_owner = m_host->Owner();
    // The set-up shows the dealer's own orientation, not one a sheet was last turned to.
    m_printer->setPageOrientation(static_cast<QPageLayout::Orientation>(m_setupOrientation));
    if (!m_setup->Setup(*m_printer, m_owner)) {
        m_outcome = Outcome::SetupCancelled;
        m_sheetList.clear();
        return;
    }
    // The orientation counts as chosen when set-up returns one different from what it was shown,
    // or the set-up says so. m_orientationChosen is not cleared in this file, so once set, later
    // runs keep the orientation fixed.
    if (const int chosen = m_printer->pageLayout().orientation();
        chosen != m_setupOrientation || m_setup->ChoseOrientation()) {
        m_setupOrientation = chosen;
        m_orientationChosen = true;
    }
    m_autoOrientation = !m_orientationChosen;
    if (m_owner)
        m_owner->setEnabled(false);
    // The progress window's cancel button calls Cancel.
    m_progress = std::make_unique<cuiPrintProgress>(*m_store, m_owner, [this] { Cancel(); });
    m_cancel = false;

    prt::Rect margins;
    const std::vector<std::string> references =
        all ? m_sheetList : std::vector<std::string>{currentName};
    std::vector<dst_Preview> plan;
    // Margins that leave no area keep the plan empty, so the user hears there is nothing to print.
    if (ReadMargins(&margins))
        plan = Paginate(references, margins);
    if (plan.empty()) {
        // Nothing to show and nothing to print: no preview, no document, and the user is
        // told why.
        TellNothingToPrint();
        m_sheetList.clear();
        ReleaseOwner();
        return;
    }

    // m_preview points at the stack object only while it exists and is cleared before it is
    // destroyed. When set, runPreview replaces the modal Run.
    bool go = false;
    {
        // After a font size change the preview lays the pages out anew.
        cuiPreview preview(m_renderer, plat::ToQt(m_store->GetLine("GI_Sys_AppTitle", 0)),
                           m_toolBarImages,
                           [this, references, margins] { return Paginate(references, margins); });
        m_preview = &preview;
        preview.SetPages(std::move(plan));
        if (preview.PageCount() > 0)
            go = runPreview ? runPreview(preview) : preview.Run();
        // What prints is what the preview showed last, in its font size.
        m_plan = preview.Pages();
        m_pageTotal = preview.PageCount();
        m_preview = nullptr;
    }
    if (!go) {
        m_outcome = Outcome::PreviewCancelled;
        m_sheetList.clear();
        m_plan.clear();
        ReleaseOwner();
        return;
    }

    m_margins = margins;
    // The document exists only after the preview was accepted, so a cancelled preview never starts
    // a print.
    m_doc = std::make_unique<cuiPrintDocument>(*m_printer);
    m_planPage = 0;
    m_planSheet = 0;
    m_pageOpen = false;
    m_progress->show();
    // Gives the progress window a moment to paint before drawing blocks the loop.
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!all) {
        // A cancel or a failure already left the document unbegun or discarded.
        PrintSheet(0);
        EndJob();
        return;
    }
    // From here each task tick prints one sheet of m_sheetList.
    m_jobPosition = 0;
    m_jobRunning = true;
    m_task->SetInterval(kJobIntervalMs);
}

void cuiPrinter::OnTask(void* context, cmcTask*)
{
    static_cast<cuiPrinter*>(context)->JobTick();
}

// The position advances even when nothing was printed. With three sheets, ticks print sheets 0, 1
// and 2, and the third tick reaches 3 and ends the job.
void cuiPrinter::JobTick()
{
    if (!m_jobRunning)
        return;
    const int n = static_cast<int>(m_sheetList.size());
    // A cancelled or failed job prints nothing more; it ends at once.
    if (m_jobPosition < n && !m_cancel && !m_docFailed)
        PrintSheet(m_jobPosition);
    ++m_jobPosition;
    if (m_jobPosition >= n || m_cancel || m_docFailed)
        EndJob();
}

// Stops the timer first so no tick runs into a finished job. A failure discards the document. A
// document never started leaves no blank sheet or file. A failing End is reported. Any other case
// is Printed, or Cancelled when the user cancelled part-way.
void cuiPrinter::EndJob()
{
    m_task->SetInterval(-1);
    m_jobRunning = false;
    if (m_doc) {
        if (m_docFailed) {
            m_doc->Discard();
            m_outcome = Outcome::Failed;
        } else if (!m_doc->Started()) {
            // Nothing was drawn: no blank sheet, no file.
            m_outcome = m_cancel ? Outcome::Cancelled : Outcome::NothingToPrint;
        } else if (!m_doc->End()) {
            ShowError("GI_Sys_Printer_Failed");
            m_outcome = Outcome::Failed;
        } else {
            m_outcome = m_cancel ? Outcome::Cancelled : Outcome::Printed;
        }
        m_doc.reset();
    }
    m_sheetList.clear();
    m_plan.clear();
    ReleaseOwner();
}

// Only a running all-sheets job needs ending; it ends as cancelled.
void cuiPrinter::FinishJob()
{
    if (!m_jobRunning)
        return;
    m_cancel = true;
    EndJob();
}

std::vector<dst_Preview> cuiPrinter::Paginate(const std::vector<std::string>& references,
                                              const prt::Rect& margins)
{
    // Where the dealer chose no orientation, each sheet is laid out on both and the stacking
    // takes the one that adds fewer pages.
    std::vector<QPageLayout::Orientation> papers = {m_printer->pageLayout().orientation()};
    if (m_autoOrientation)
        papers = {QPageLayout::Portrait, QPageLayout::Landscape};
    // laid and layouts are filled in the same orientation order, so stacked[i].layout indexes
    // both.
    std::vector<std::vector<SheetPages>> laid(references.size());
    std::vector<std::vector<prt::SheetLayout>> layouts(references.size());
    for (size_t i = 0; i < references.size(); ++i) {
        for (const QPageLayout::Orientation o : papers) {
            prt::Rect m = margins;
            SheetPages l;
            if (m_autoOrientation) {
                m_printer->setPageOrientation(o);
                // Margins are read again on the turned paper, because its width and height swap.
                // Paper with no room gives an empty layout.
                if (ReadMargins(&m))
                    l = LayOutSheet(static_cast<int>(i), references[i], m);
            } else {
                l = LayOutSheet(static_cast<int>(i), references[i], m);
            }
            // Each page's height is measured from the content top to the bottom of that page's
            // extent, which is what the stacking needs.
            prt::SheetLayout g{static_cast<int>(o), l.content.Height(), {}};
            for (const dst_PreviewSheet& p : l.pages)
                g.heights.push_back(p.extent.bottom - l.content.top);
            laid[i].push_back(std::move(l));
            layouts[i].push_back(std::move(g));
        }
    }
    const std::vector<prt::Stacked> stacked =
        prt::StackSheets(layouts, m_renderer.StackTitleHeight(), m_renderer.StackGap());
    std::vector<dst_Preview> pages;
    for (size_t i = 0; i < stacked.size(); ++i) {
        // A negative layout means the sheet adds no pages.
        if (stacked[i].layout < 0)
            continue;
        SheetPages& l = laid[i][static_cast<size_t>(stacked[i].layout)];
        for (size_t k = 0; k < stacked[i].places.size() && k < l.pages.size(); ++k) {
            const prt::Slot& slot = stacked[i].places[k];
            // A page is created the first time a slot names one beyond those made so far. Its
            // orientation and margins come from the sheet that opens it.
            if (slot.page >= static_cast<int>(pages.size())) {
                dst_Preview page;
                page.landscape = l.landscape;
                page.printerMargins = l.margins;
                pages.push_back(std::move(page));
            }
            dst_PreviewSheet p = std::move(l.pages[k]);
            p.top = slot.top;
            p.titled = slot.titled;
            // Moves a measured rectangle down to the sheet's place on the shared page.
            const auto down = [&slot](prt::Rect& r) {
                r.top += slot.top;
                r.bottom += slot.top;
            };
            down(p.extent);
            for (prt::Rect& r : p.bandExtents)
                down(r);
            pages[static_cast<size_t>(slot.page)].sheets.push_back(std::move(p));
        }
    }
    return pages;
}

// Builds the sheet at the setting font height and measures everything without a painter. Columns
// are split into groups that fit the content width, and rows into bands per page. Each page's
// bands are drawn for size; if they overflow, the font shrinks by the overflow factor and the
// sheet is rebuilt, up to kMaxShrinkSteps times.
cuiPrinter::SheetPages cuiPrinter::LayOutSheet(int sheet, const std::string& reference,
                                               const prt::Rect& margins)
{
    SheetPages l;
    l.landscape = m_printer->pageLayout().orientation() == QPageLayout::Landscape;
    l.margins = margins;
    int height = cuiPageRenderer::SettingFontHeight(m_renderer.PrinterDpi());
    cuiPageRenderer::BuiltSheet b = m_renderer.BuildSheet(reference, nullptr, height);
    if (!b.sheet)
        return l;
    const prt::Rect content = m_renderer.DrawPageFrame(nullptr, *b.sheet, margins, false);
    l.content = content;

    // The page split, once per sheet.
    cuiGrid* grid = b.sheet->Grid();
    const int cols = b.sheet->ColCount();
    const int rows = b.sheet->RowCount();
    const int fixedCols = grid->FixedCols();
    const int fixedRows = grid->FixedRows();
    std::vector<int> widths(static_cast<size_t>(cols));
    std::vector<int> heights(static_cast<size_t>(rows));
    // A column may not open a page's column group when a fixed-row cell in it joins to its left
    // neighbour.
    std::vector<bool> mayBegin(static_cast<size_t>(cols), true);
    for (int c = 0; c < cols; ++c) {
        widths[static_cast<size_t>(c)] = grid->ColWidth(c);
        for (int r = 0; r < fixedRows; ++r)
            if (b.sheet->CellAt(c, r).layout & cmcCellObj::kLayoutJoinLeft)
                mayBegin[static_cast<size_t>(c)] = false;
    }
    for (int r = 0; r < rows; ++r)
        heights[static_cast<size_t>(r)] = grid->RowHeight(r);
    const std::vector<int> colGroups =
        prt::SplitColumns(widths, fixedCols, mayBegin, content.Width());
    const int gap = cuiPageRenderer::BandGap(*b.sheet);
    const std::vector<std::vector<prt::Band>> layout =
        prt::LayOutPages(heights, fixedRows, fixedCols, colGroups, content.Height(), gap);

    for (const std::vector<prt::Band>& bands : layout) {
        dst_PreviewSheet p;
        for (int step = 0;; ++step) {
            // A sheet that turns unprintable keeps only the pages laid out so far.
            if (!b.sheet->IsPrintable())
                return l;
            p.bandExtents.clear();
            p.extent =
                cuiPageRenderer::DrawBands(nullptr, *b.sheet, content, bands,
                                           cuiPageRenderer::BandGap(*b.sheet), &p.bandExtents);
            if (prt::Fits(p.extent, content) || step == prt::kMaxShrinkSteps)
                break;
            height = prt::ShrunkFontHeight(height, prt::ShrinkFactor(p.extent, content));
            // The rebuilt, smaller sheet and its height carry over to the following pages too.
            b = m_renderer.BuildSheet(reference, nullptr, height);
            if (!b.sheet)
                return l;
        }
        p.sheet = sheet;
        p.reference = reference;
        if (!bands.empty()) {
            p.firstCol = bands.front().firstCol;
            p.firstRow = bands.front().firstRow;
            p.colCount = bands.front().colCount;
            p.rowCount = bands.front().rowCount;
        }
        p.bands = bands;
        // The font height is kept so PrintSheet rebuilds the sheet at exactly the size measured
        // here.
        p.fontHeight = height;
        l.pages.push_back(std::move(p));
    }
    return l;
}

// Walks the plan from the saved cursor and prints every entry whose sheet index is at most the
// given one. It stops at the first entry of a later sheet, so the next tick resumes there. A sheet
// is rebuilt only when its reference or font height changes from the last entry.
void cuiPrinter::PrintSheet(int sheet)
{
    cuiPageRenderer::BuiltSheet b;
    std::string builtReference;
    int builtHeight = 0;
    for (; m_planPage < m_plan.size(); ++m_planPage, m_planSheet = 0) {
        const dst_Preview& page = m_plan[m_planPage];
        for (; m_planSheet < page.sheets.size(); ++m_planSheet) {
            const dst_PreviewSheet& s = page.sheets[m_planSheet];
            // The next sheet's cells wait for its turn; a cancelled or failed document takes
            // no more.
            if (s.sheet > sheet || !m_doc || m_cancel || m_docFailed)
                return;
            if (!b.sheet || s.reference != builtReference || s.fontHeight != builtHeight) {
                b = m_renderer.BuildSheet(s.reference, nullptr, s.fontHeight);
                builtReference = s.reference;
                builtHeight = s.fontHeight;
            }
            if (!b.sheet || !b.sheet->IsPrintable())
                continue;
            const prt::Rect content =
                m_renderer.DrawPageFrame(nullptr, *b.sheet, page.printerMargins, false);
            // A new printer page opens only when the plan moves to another page. The orientation
            // is set before StartPage, since each page carries its own.
            if (!m_pageOpen || m_openPage != m_planPage) {
                const bool first = !m_doc->Started();
                m_printer->setPageOrientation(page.landscape ? QPageLayout::Landscape
                                                             : QPageLayout::Portrait);
                if (!m_doc->StartPage()) {
                    m_docFailed = true;
                    // A failure before anything was printed is reported as the printer not
                    // beginning.
                    ShowError(first ? "GI_Sys_Printer_CannotBegin" : "GI_Sys_Printer_Failed");
                    return;
                }
                ++m_pagesPrinted;
                m_openPage = m_planPage;
                m_pageOpen = true;
                m_renderer.DrawPageFrame(&m_doc->Painter(), *b.sheet, page.printerMargins, false, 0,
                                         m_pagesPrinted, m_pageTotal, s.reference);
            }
            QPainter& p = m_doc->Painter();
            prt::Rect at = content;
            // The sheet is drawn at its stacked offset below the content top.
            at.top += s.top;
            if (s.titled)
                m_renderer.DrawSheetTitle(&p, *b.sheet, s.reference, content.left, at.top,
                                          content.right, false);
            cuiPageRenderer::DrawBands(&p, *b.sheet, at, s.bands,
                                       cuiPageRenderer::BandGap(*b.sheet));
        }
    }
}
