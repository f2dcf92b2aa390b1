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
    m_setup = m_ownSetup.get();
    // Coordinates start at the paper's corner: the margins are our own, and the preview's
    // bitmap is the whole sheet of paper.
    m_printer->setFullPage(true);
    m_task = new cmcTask;
    m_task->SetHandler(&cuiPrinter::OnTask, this);
}

cuiPrinter::~cuiPrinter()
{
    FinishJob();
    cmcTask::Dispose(m_task);
}

void cuiPrinter::SetSetup(cuiPrintSetup* setup)
{
    m_setup = setup ? setup : m_ownSetup.get();
}

bool cuiPrinter::ReadMargins(prt::Rect* margins)
{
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
    return title.empty() ? m_store->GetLine("GI_Sys_AppTitle", 0) : title;
}

void cuiPrinter::ShowError(const char* key)
{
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
    if (m_jobRunning)
        return;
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
    m_sheetList = all ? m_host->SheetReferences() : std::vector<std::string>{};

    m_owner = m_host->Owner();
    // The set-up shows the dealer's own orientation, not one a sheet was last turned to.
    m_printer->setPageOrientation(static_cast<QPageLayout::Orientation>(m_setupOrientation));
    if (!m_setup->Setup(*m_printer, m_owner)) {
        m_outcome = Outcome::SetupCancelled;
        m_sheetList.clear();
        return;
    }
    if (const int chosen = m_printer->pageLayout().orientation();
        chosen != m_setupOrientation || m_setup->ChoseOrientation()) {
        m_setupOrientation = chosen;
        m_orientationChosen = true;
    }
    m_autoOrientation = !m_orientationChosen;
    if (m_owner)
        m_owner->setEnabled(false);
    m_progress = std::make_unique<cuiPrintProgress>(*m_store, m_owner, [this] { Cancel(); });
    m_cancel = false;

    prt::Rect margins;
    int count = 0;
    if (ReadMargins(&margins)) {
        if (!all)
            count = currentPrintable ? PrintReference(currentName, margins, true, false) : 0;
        else
            for (const std::string& ref : m_sheetList)
                count += PrintReference(ref, margins, true, false);
    }
    if (count <= 0) {
        // Nothing to show and nothing to print: no preview, no document, and the user is
        // told why.
        TellNothingToPrint();
        m_sheetList.clear();
        ReleaseOwner();
        return;
    }

    bool go = false;
    {
        // After a font size change the preview counts the pages of a sheet again and adds
        // them anew.
        cuiPreview preview(
            m_renderer, plat::ToQt(m_store->GetLine("GI_Sys_AppTitle", 0)), m_toolBarImages,
            [this](const std::string& reference, const prt::Rect& margins, bool countOnly) {
                return PrintReference(reference, margins, countOnly, !countOnly);
            });
        m_preview = &preview;
        preview.Prepare(count);
        if (!all)
            PrintReference(currentName, margins, false, true);
        else
            for (const std::string& ref : m_sheetList)
                PrintReference(ref, margins, false, true);
        if (preview.PageCount() > 0)
            go = runPreview ? runPreview(preview) : preview.Run();
        // The preview may have laid the pages out again in another font size.
        m_pageTotal = preview.PageCount();
        m_preview = nullptr;
    }
    if (!go) {
        m_outcome = Outcome::PreviewCancelled;
        m_sheetList.clear();
        ReleaseOwner();
        return;
    }

    m_margins = margins;
    m_doc = std::make_unique<cuiPrintDocument>(*m_printer);
    m_progress->show();
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!all) {
        // A cancel or a failure already left the document unbegun or discarded.
        if (current->IsPrintable())
            PrintReference(currentName, m_margins, false, false);
        EndJob();
        return;
    }
    m_jobPosition = 0;
    m_jobRunning = true;
    m_task->SetInterval(kJobIntervalMs);
}

void cuiPrinter::OnTask(void* context, cmcTask*)
{
    static_cast<cuiPrinter*>(context)->JobTick();
}

void cuiPrinter::JobTick()
{
    if (!m_jobRunning)
        return;
    const int n = static_cast<int>(m_sheetList.size());
    // A cancelled or failed job prints nothing more; it ends at once.
    if (m_jobPosition < n && !m_cancel && !m_docFailed)
        PrintReference(m_sheetList[static_cast<size_t>(m_jobPosition)], m_margins, false, false);
    ++m_jobPosition;
    if (m_jobPosition >= n || m_cancel || m_docFailed)
        EndJob();
}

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
    ReleaseOwner();
}

void cuiPrinter::FinishJob()
{
    if (!m_jobRunning)
        return;
    m_cancel = true;
    EndJob();
}

void cuiPrinter::ChooseOrientation(const std::string& reference, prt::Rect* margins)
{
    m_choosing = true;
    QPageLayout::Orientation best = QPageLayout::Portrait;
    int bestPages = -1;
    for (const QPageLayout::Orientation o : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        m_printer->setPageOrientation(o);
        prt::Rect m;
        if (!ReadMargins(&m))
            continue;
        const int pages = PrintReference(reference, m, true, false);
        if (pages > 0 && (bestPages < 0 || pages < bestPages)) {
            best = o;
            bestPages = pages;
        }
    }
    m_printer->setPageOrientation(best);
    ReadMargins(margins);
    m_choosing = false;
}

int cuiPrinter::PrintReference(const std::string& reference, const prt::Rect& setupMargins,
                               bool countOnly, bool toPreview)
{
    const bool print = !countOnly && !toPreview;
    if (print && (!m_doc || m_cancel || m_docFailed))
        return 0;
    prt::Rect margins = setupMargins;
    if (m_autoOrientation && !m_choosing)
        ChooseOrientation(reference, &margins);
    int height = cuiPageRenderer::SettingFontHeight(m_renderer.PrinterDpi());
    cuiPageRenderer::BuiltSheet b = m_renderer.BuildSheet(reference, nullptr, height);
    if (!b.sheet)
        return 0;
    const prt::Rect content = m_renderer.DrawPageFrame(nullptr, *b.sheet, margins, false);

    // The page split, once per sheet.
    cuiGrid* grid = b.sheet->Grid();
    const int cols = b.sheet->ColCount();
    const int rows = b.sheet->RowCount();
    const int fixedCols = grid->FixedCols();
    const int fixedRows = grid->FixedRows();
    std::vector<int> widths(static_cast<size_t>(cols));
    std::vector<int> heights(static_cast<size_t>(rows));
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

    int pages = 0;
    for (const std::vector<prt::Band>& bands : layout) {
        prt::Rect extent;
        std::vector<prt::Rect> extents;
        for (int step = 0;; ++step) {
            if (!b.sheet->IsPrintable() || m_cancel)
                return pages;
            extents.clear();
            extent = cuiPageRenderer::DrawBands(nullptr, *b.sheet, content, bands,
                                                cuiPageRenderer::BandGap(*b.sheet), &extents);
            if (prt::Fits(extent, content) || step == prt::kMaxShrinkSteps)
                break;
            height = prt::ShrunkFontHeight(height, prt::ShrinkFactor(extent, content));
            b = m_renderer.BuildSheet(reference, nullptr, height);
            if (!b.sheet)
                return pages;
        }
        if (print) {
            const bool first = !m_doc->Started();
            if (!m_doc->StartPage()) {
                m_docFailed = true;
                ShowError(first ? "GI_Sys_Printer_CannotBegin" : "GI_Sys_Printer_Failed");
                return pages;
            }
            QPainter& p = m_doc->Painter();
            const prt::Rect area = m_renderer.DrawPageFrame(
                &p, *b.sheet, margins, false, 0, m_pagesPrinted + 1, m_pageTotal, reference);
            cuiPageRenderer::DrawBands(&p, *b.sheet, area, bands,
                                       cuiPageRenderer::BandGap(*b.sheet));
            ++m_pagesPrinted;
        } else if (toPreview && m_preview) {
            m_preview->AddPage(reference, margins, bands, extents, extent, height);
        }
        ++pages;
    }
    return pages;
}
