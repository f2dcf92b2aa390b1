#pragma once
#include <QIcon>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "print/PrintGeometry.h"
#include "print/cuiPageRenderer.h"
#include "print/dst_Preview.h"

class QImage;
class QPainter;
class QPaintDevice;
class QPrinter;
class QWidget;
class cmcGTex;
class cmcTask;
class cuiPreview;
class cuiPrintDocument;
class cuiPrintHost;
class cuiPrintProgress;
class cuiPrintSetup;
class cuiSheet;

// Prints sheets: the current sheet or every sheet of the navigation tree. A printed sheet
// is the sheet of the screen built again for the printer's resolution and painted by its
// own cell painting. A sheet too large for a page is split into column and row groups,
// the fixed rows and columns repeat on every page, every page has a frame, and a page whose
// cells still do not fit is printed with a smaller font. Short sheets share a page, each
// under the one before with its title above its cells. The pages are laid out once, shown in
// the preview, and printed as the preview showed them; printing all sheets runs one sheet per
// 50 ms so the window and the progress dialog's button stay responsive.
class cuiPrinter {
public:
    static constexpr int kJobIntervalMs = 50;

    // How the last print command ended.
    enum class Outcome {
        None,
        NothingToPrint,
        SetupCancelled,
        PreviewCancelled,
        Cancelled,
        Printed,
        Failed
    };

    cuiPrinter(cuiPrintHost* host, cmcGTex* store, const QList<QIcon>& toolBarImages);
    // Ends a running job cleanly first.
    ~cuiPrinter();
    cuiPrinter(const cuiPrinter&) = delete;
    cuiPrinter& operator=(const cuiPrinter&) = delete;

    // The print commands: the current sheet, or every sheet of the tree (all). current is
    // the sheet shown, null on a page without one (print all still prints the tree).
    void PrintSheets(bool all, cuiSheet* current);

    // The pages of the sheet references, in order, with the margins in printer pixels; a
    // sheet that is not printable has none.
    std::vector<dst_Preview> Paginate(const std::vector<std::string>& references,
                                      const prt::Rect& margins);
    // The page painting that the preview shares.
    cuiPageRenderer& Renderer() { return m_renderer; }

    // A print-all job is being printed.
    bool JobRunning() const { return m_jobRunning; }
    // Ends a running print-all job now: the pages printed so far are the document. The
    // main window calls it before its close query.
    void FinishJob();
    // The progress dialog's button.
    void Cancel() { m_cancel = true; }
    bool Cancelled() const { return m_cancel; }

    QPrinter& Printer() { return *m_printer; }
    cmcGTex* Store() const { return m_store; }
    cuiPrintHost* Host() const { return m_host; }
    const QList<QIcon>& ToolBarImages() const { return m_toolBarImages; }
    const prt::Rect& Margins() const { return m_margins; }
    cuiPreview* Preview() const { return m_preview; }
    cuiPrintProgress* Progress() const { return m_progress.get(); }
    const std::vector<std::string>& SheetList() const { return m_sheetList; }
    int JobPosition() const { return m_jobPosition; }
    Outcome LastOutcome() const { return m_outcome; }
    int PagesPrinted() const { return m_pagesPrinted; }

    // The printer set-up dialog (the toolkit's print dialog unless replaced).
    void SetSetup(cuiPrintSetup* setup);
    // Runs the preview modally and answers whether to print; tests replace it.
    std::function<bool(cuiPreview&)> runPreview;

private:
    static void OnTask(void* context, cmcTask* task);
    void JobTick();
    void EndJob();
    void ReleaseOwner();
    bool ReadMargins(prt::Rect* margins);
    // One sheet laid out on the paper as it is turned now, with its margins: its pages, each
    // at the top of the content.
    struct SheetPages {
        bool landscape = false;
        prt::Rect margins;
        prt::Rect content;
        std::vector<dst_PreviewSheet> pages;
    };
    SheetPages LayOutSheet(int sheet, const std::string& reference, const prt::Rect& margins);
    // Prints the cells the pages hold of the sheet at this position of the list printed,
    // beginning a page where they begin one.
    void PrintSheet(int sheet);
    // The title of the printer's message boxes.
    std::string BoxTitle() const;
    void ShowError(const char* key);
    // The "nothing to print" box; the outcome says so.
    void TellNothingToPrint();

    cuiPrintHost* m_host;
    cmcGTex* m_store;
    QList<QIcon> m_toolBarImages;
    std::unique_ptr<QPrinter> m_printer;
    cuiPageRenderer m_renderer;  // paints on m_printer
    std::unique_ptr<cuiPrintSetup> m_ownSetup;
    cuiPrintSetup* m_setup = nullptr;
    QPointer<QWidget> m_owner;
    bool m_cancel = false;
    bool m_jobRunning = false;
    prt::Rect m_margins;
    int m_jobPosition = 0;
    std::unique_ptr<cuiPrintProgress> m_progress;
    std::unique_ptr<cuiPrintDocument> m_doc;
    std::vector<std::string> m_sheetList;
    cmcTask* m_task = nullptr;
    cuiPreview* m_preview = nullptr;
    Outcome m_outcome = Outcome::None;
    int m_pagesPrinted = 0;
    int m_pageTotal = 0;              // the pages of the document being printed, for the footers
    std::vector<dst_Preview> m_plan;  // the pages being printed, as the preview showed them
    size_t m_planPage = 0;            // the next sheet's cells to print: page
    size_t m_planSheet = 0;           // and sheet on that page
    size_t m_openPage = 0;            // the page being drawn, when m_pageOpen
    bool m_pageOpen = false;
    bool m_docFailed = false;
    int m_setupOrientation = 0;        // the set-up's orientation (QPageLayout's numbers)
    bool m_orientationChosen = false;  // the dealer changed it in the set-up dialog
    bool m_autoOrientation = false;    // each sheet on the paper that adds fewer pages
};
