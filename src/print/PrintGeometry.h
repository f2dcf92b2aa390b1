#pragma once
#include <string>
#include <vector>

// Page geometry of sheet printing and the preview, as plain numbers: margins, the page
// frame, the split of a sheet into column and row groups, fitting and the preview's
// stretching. Coordinates are device pixels; right and bottom edges are exclusive.
namespace prt {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

// Margins in millimetres from "left, top, right, bottom" (each trimmed); false when the
// line does not hold four numbers. Negative numbers read as 0.
bool ParseMargins(const std::string& line, double mm[4]);
// The printable area of a page of pageWidth by pageHeight pixels at dpi (vertical pixels
// per inch, used across and down the page), each edge truncated.
Rect MarginRect(const double mm[4], int dpi, int pageWidth, int pageHeight);

// The page frame: title and program title over a rule at the top, the maker line under a
// rule at the bottom, the cells between.
struct Frame {
    int textHeight = 0;  // a
    int rule = 0;        // b, the rules' thickness
    int headerTextTop = 0;
    Rect headerRule;
    int footerTextTop = 0;
    Rect footerRule;
    Rect content;
};
// Text height of the frame font of points size at dpi.
int FrameTextHeight(int points, int dpi);
Frame PageFrame(const Rect& margins, int textHeight);

// Column groups: widths of every column, the number of fixed columns, which columns a page
// may begin with (a column whose header cells continue the one on their left may not),
// and the content width. Each group holds at least one column; together they hold every
// column right of the fixed ones.
std::vector<int> SplitColumns(const std::vector<int>& widths, int fixed,
                              const std::vector<bool>& mayBegin, int contentWidth);
// Row groups likewise; a page may begin with any row.
std::vector<int> SplitRows(const std::vector<int>& heights, int fixed, int contentHeight);

// A band of a page: a column group over a run of rows, drawn under the fixed rows and
// beside the fixed columns, its top this far below the content's top.
struct Band {
    int firstCol = 0;
    int colCount = 0;
    int firstRow = 0;
    int rowCount = 0;
    int top = 0;
    bool operator==(const Band&) const = default;
};
// The pages of a sheet, each a list of bands down the page. A sheet one column group wide
// gets a page per row group. A wider one stacks its column groups down the page over one
// run of rows, the longest run whose bands (each with the fixed rows, gap pixels apart)
// fit the content height, so that a page holds as many rows as fit; when not even one row
// fits that way, every row group and column group has a page of its own.
std::vector<std::vector<Band>> LayOutPages(const std::vector<int>& heights, int fixedRows,
                                           int fixedCols, const std::vector<int>& colGroups,
                                           int contentHeight, int gap);

// Sheets sharing pages. A sheet comes laid out on one or more kinds of paper (portrait,
// landscape), each its own pages: the height of each page's cells. A sheet's first page goes
// under the cells already on the page before it when that page is of the same kind and the
// gap, the sheet's title and its cells fit in the content height below them; every other page
// begins a new page of paper. Of its layouts a sheet takes the one that adds the fewest pages,
// then the one with fewest pages of its own, then the first. A sheet without pages takes none.
struct SheetLayout {
    int paper = 0;
    int contentHeight = 0;
    std::vector<int> heights;
};
// Where a page of a sheet went: the page of paper (from 0) and the top of its cells below the
// content's top. A titled page stands under another sheet, its title title pixels above its
// cells; an untitled one begins its page, the page's header naming it.
struct Slot {
    int page = 0;
    int top = 0;
    bool titled = false;
    bool operator==(const Slot&) const = default;
};
struct Stacked {
    int layout = -1;  // the layout taken, -1 for a sheet without pages
    std::vector<Slot> places;
    bool operator==(const Stacked&) const = default;
};
std::vector<Stacked> StackSheets(const std::vector<std::vector<SheetLayout>>& sheets, int title,
                                 int gap);

// Fitting: whether a page's extent lies inside the content rectangle, the factor that
// brings it inside (a real number; an empty extent counts as one pixel), and the font
// height after shrinking (a cell height, at least 1 pixel).
bool Fits(const Rect& extent, const Rect& content);
double ShrinkFactor(const Rect& extent, const Rect& content);
int ShrunkFontHeight(int height, double factor);
constexpr int kMaxShrinkSteps = 3;

// Printer pixels to preview bitmap pixels: v x P / D.
int ToBitmap(int v, int bitmapDpi, int printerDpi);
Rect ToBitmap(const Rect& r, int bitmapDpi, int printerDpi);

// The preview's stretching of a page's columns (first, count) so that the measured right
// edge meets the recorded one. Widths never fall below 1 pixel, the run stops after a
// pass that changes nothing, and the result is the number of passes made.
int StretchColumns(std::vector<int>& widths, int first, int count, int measuredRight,
                   int recordedRight, int marginRight);
// The same for rows, with a step fixed for the whole adjustment.
int StretchRows(std::vector<int>& heights, int first, int count, int measuredBottom,
                int recordedBottom);

}  // namespace prt
