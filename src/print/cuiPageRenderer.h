#pragma once
#include <memory>
#include <string>
#include <vector>

#include "print/PrintGeometry.h"

class QImage;
class QPainter;
class QPrinter;
class QString;
class QWidget;
class cmcGTex;
class cuiPrintHost;
class cuiSheet;

// Paints printed pages: a sheet built again for the printer's resolution or for the preview
// bitmap, the page frame (title, program name, maker, rules) and the cells of one page
// group. The printer and the preview both draw their pages here, so paper and preview come
// from one painting routine.
class cuiPageRenderer {
public:
    cuiPageRenderer(cuiPrintHost* host, cmcGTex* store, QPrinter& printer);

    // A sheet built for the printer (bitmap null) or for the preview bitmap, with a font
    // height (negative: character height). Deleting host frees the sheet.
    struct BuiltSheet {
        std::unique_ptr<QWidget> host;
        cuiSheet* sheet = nullptr;
    };
    BuiltSheet BuildSheet(const std::string& reference, QImage* bitmap, int fontHeight);
    // Draws (or only measures) the page frame; margins in printer pixels. On the preview
    // bitmap the frame is the printer's frame scaled to the bitmap, so the preview's rules
    // sit where the paper's do. Returns the content rectangle in the painter's pixels.
    // The footer names the page ("Page 3 of 12", the document, the date, the radio's serial
    // number) when page and pages are given (page counted from 1).
    prt::Rect DrawPageFrame(QPainter* painter, cuiSheet& sheet, const prt::Rect& margins,
                            bool toBitmap, int bitmapDpi = 0, int page = 0, int pages = 0,
                            const std::string& reference = std::string());
    // The footer's words for page of pages.
    std::string FooterText(int page, int pages) const;
    // The page's heading: the sheet's title, and the part of the document a page of several
    // of a kind stands for (a bank).
    std::string PageTitle(cuiSheet& sheet, const std::string& reference) const;
    // A sheet under another on a page: the room its title takes above its cells and the gap
    // above its title, printer pixels.
    int StackTitleHeight() const;
    int StackGap() const;
    // Draws the title of a sheet standing under another, in the room above its cells (whose
    // top is cellsTop) and across [left, right) (printer pixels; scaled on the preview bitmap).
    void DrawSheetTitle(QPainter* painter, cuiSheet& sheet, const std::string& reference, int left,
                        int cellsTop, int right, bool toBitmap, int bitmapDpi = 0);
    // The bands of a page, each under the last with gap pixels between them; the extent of
    // each is added to extents when given. Returns the extent of them all.
    static prt::Rect DrawBands(QPainter* painter, cuiSheet& sheet, const prt::Rect& content,
                               const std::vector<prt::Band>& bands, int gap,
                               std::vector<prt::Rect>* extents = nullptr);
    // The gap between the bands of a page: half a row of the sheet.
    static int BandGap(cuiSheet& sheet);
    // Lays the fixed rows and columns and the page's group out from content's top-left
    // corner and paints them unless painter is null; returns the extent.
    static prt::Rect DrawPageCells(QPainter* painter, cuiSheet& sheet, const prt::Rect& content,
                                   int firstCol, int firstRow, int colCount, int rowCount);
    // The sheet font height of the "FontSize Printer" setting at dpi.
    static int SettingFontHeight(int dpi);

    QPrinter& Printer() { return m_printer; }
    int PrinterDpi() const;
    cmcGTex* Store() const { return m_store; }

private:
    QString FrameFamily(cuiSheet& sheet) const;
    // Saves the painter and sets it up for the frame's texts (pop with restore()).
    void BeginFrameText(QPainter* painter, cuiSheet& sheet, int textHeight) const;
    int FramePoints() const;

    cuiPrintHost* m_host;
    cmcGTex* m_store;
    QPrinter& m_printer;
};
