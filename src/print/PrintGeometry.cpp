/*
 * Computes print geometry in integer device pixels, without drawing. Margins from settings become
 * the printable rectangle, and PageFrame splits that rectangle into header, content and footer.
 * SplitColumns and LayOutPages cut a sheet into pages of bands that fit the content, and
 * StackSheets packs several sheets' pages onto shared paper. ToBitmap carries printer pixels to
 * the preview bitmap, and the Stretch functions adjust widths or heights in place until a measured
 * edge meets a recorded one.
 */
#include "print/PrintGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace prt {

// Fields are split at commas: the first three need a following comma, and the fourth runs to the
// next comma or the end, so text after a fourth comma is not read. On false, mm may already hold
// the fields read so far.
bool ParseMargins(const std::string& line, double mm[4])
{
    size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        const size_t comma = line.find(',', pos);
        if (i < 3 && comma == std::string::npos)
            return false;
        std::string field =
            line.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        const size_t b = field.find_first_not_of(" \t");
        const size_t e = field.find_last_not_of(" \t");
        field = b == std::string::npos ? std::string() : field.substr(b, e - b + 1);
        if (field.empty())
            return false;
        char* end = nullptr;
        // strtod must consume the whole trimmed field, so "10mm" fails, and infinities or NaN are
        // refused.
        const double v = std::strtod(field.c_str(), &end);
        if (end == field.c_str() || *end != '\0' || !std::isfinite(v))
            return false;
        mm[i] = std::max(0.0, v);
        pos = comma == std::string::npos ? line.size() : comma + 1;
    }
    return true;
}

// Each margin becomes v * dpi / 25.4 pixels, truncated, and right and bottom are taken off the
// page size. Example: 10 mm at 300 dpi is 118.1, so a 2480 x 3508 page gives {118, 118, 2362,
// 3390}.
Rect MarginRect(const double mm[4], int dpi, int pageWidth, int pageHeight)
{
    // The tiny addition keeps 25.4 mm at 96 dpi at 96 pixels despite rounding.
    auto px = [dpi](double v) { return static_cast<int>(v * dpi / 25.4 + 1e-9); };
    return {px(mm[0]), px(mm[1]), pageWidth - px(mm[2]), pageHeight - px(mm[3])};
}

// Integer division truncates toward zero, so the result equals points * dpi / 72: 9 points at 300
// dpi is 2700 / -72 = -37, returned as 37.
int FrameTextHeight(int points, int dpi)
{
    return std::abs(points * dpi / -72);
}

// The rule thickness b is a tenth of the text height plus one, truncated. With top 118, bottom
// 3390 and a = 37, b is 4: the header rule spans 159 to 163, the content 179 to 3329 and the
// footer rule 3345 to 3349, so 4b lies between each rule and the content.
Frame PageFrame(const Rect& m, int a)
{
    Frame f;
    f.textHeight = a;
    const int b = static_cast<int>(a * 0.1 + 1);
    f.rule = b;
    f.headerTextTop = m.top;
    int y = m.top + a + b;
    f.headerRule = {m.left, y, m.right, y + b};
    f.footerTextTop = m.bottom - a - 1;
    const int y2 = m.bottom - a - b;
    f.footerRule = {m.left, y2 - b, m.right, y2};
    f.content = {m.left, m.top + a + 6 * b, m.right, m.bottom - a - 6 * b};
    return f;
}

// Greedy split. A group starts at s and takes columns while the fixed columns plus the group fit.
// On overflow it ends before the latest later column that may begin a page, which can be the
// overflowing column itself. A group's first column is always taken, and a group with no later
// column that may begin runs to the end, so it can be wider than contentWidth. Example: widths
// {50, 40, 40, 40}, one fixed column and width 140 give {2, 1}.
std::vector<int> SplitColumns(const std::vector<int>& widths, int fixed,
                              const std::vector<bool>& mayBegin, int contentWidth)
{
    const int n = static_cast<int>(widths.size());
    fixed = std::clamp(fixed, 0, n);
    long long f = 0;
    for (int c = 0; c < fixed; ++c)
        f += widths[static_cast<size_t>(c)];
    std::vector<int> groups;
    int s = fixed;
    while (s < n) {
        long long acc = f;
        int last = -1;  // the latest column the next page may begin with
        int end = n;
        for (int j = s; j < n; ++j) {
            const bool begin =
                j < static_cast<int>(mayBegin.size()) ? mayBegin[static_cast<size_t>(j)] : true;
            if (j > s && begin)
                last = j;
            // last > s means a break point exists; without one the column is added even though it
            // overflows.
            if (j > s && last > s && acc + widths[static_cast<size_t>(j)] > contentWidth) {
                end = last;
                break;
            }
            acc += widths[static_cast<size_t>(j)];
        }
        groups.push_back(end - s);
        s = end;
    }
    return groups;
}

std::vector<int> SplitRows(const std::vector<int>& heights, int fixed, int contentHeight)
{
    return SplitColumns(heights, fixed, std::vector<bool>(heights.size(), true), contentHeight);
}

std::vector<std::vector<Band>> LayOutPages(const std::vector<int>& heights, int fixedRows,
                                           int fixedCols, const std::vector<int>& colGroups,
                                           int contentHeight, int gap)
{
    std::vector<std::vector<Band>> pages;
    const int rows = static_cast<int>(heights.size());
    fixedRows = std::clamp(fixedRows, 0, rows);
    int head = 0;
    for (int r = 0; r < fixedRows; ++r)
        head += heights[static_cast<size_t>(r)];
    const int groups = static_cast<int>(colGroups.size());
    // Each column group's band over rows [first, first + count).
    const auto stack = [&](int first, int count) {
        std::vector<Band> page;
        int c = fixedCols;
        int top = 0;
        int body = 0;
        for (int r = first; r < first + count; ++r)
            body += heights[static_cast<size_t>(r)];
        for (int nc : colGroups) {
            page.push_back({c, nc, first, count, top});
            c += nc;
            top += head + body + gap;
        }
        return page;
    };
    if (groups > 1) {
        // The longest run from each row on whose stacked bands fit.
        std::vector<std::vector<Band>> stacked;
        bool fits = true;
        for (int r = fixedRows; r < rows && fits;) {
            int count = 0;
            int body = 0;
            // A run grows while every group's band (fixed rows plus the run) and the gaps fit.
            // Example: two groups, head 20, gap 10, content 200 and rows of 30 need 110 for one
            // row, 170 for two and 230 for three, so each page takes two rows.
            while (r + count < rows) {
                const int next = body + heights[static_cast<size_t>(r + count)];
                if (groups * (head + next) + (groups - 1) * gap > contentHeight)
                    break;
                body = next;
                ++count;
            }
            // One row too tall to stack alone discards all stacked pages, so the whole sheet uses
            // the grid below.
            if (count == 0) {
                fits = false;
                break;
            }
            stacked.push_back(stack(r, count));
            r += count;
        }
        if (fits)
            return stacked;
    }
    // Grid layout: every column group of a row group gets a page before the next row group starts,
    // and each page has one band at top 0.
    const std::vector<int> rowGroups = SplitRows(heights, fixedRows, contentHeight);
    int r = fixedRows;
    for (int nr : rowGroups) {
        int c = fixedCols;
        for (int nc : colGroups) {
            pages.push_back({{c, nc, r, nr, 0}});
            c += nc;
        }
        r += nr;
    }
    return pages;
}

std::vector<Stacked> StackSheets(const std::vector<std::vector<SheetLayout>>& sheets, int title,
                                 int gap)
{
    std::vector<Stacked> out;
    out.reserve(sheets.size());
    int pages = 0;  // pages of paper begun
    int paper = 0;  // the kind of the last page
    int used = 0;   // the height of the cells on the last page
    // Where a layout's first page would go on the last page; -1 when it does not fit there.
    const auto under = [&](const SheetLayout& l) {
        if (pages == 0 || l.paper != paper || l.heights.empty())
            return -1;
        // top is where the cells would start, after the previous cells, the gap and the title.
        // Example: used 500, gap 10 and title 30 give 540, which fits a 400-pixel first page in a
        // content height of 1000.
        const long long top = static_cast<long long>(used) + gap + title;
        return top + l.heights.front() <= l.contentHeight ? static_cast<int>(top) : -1;
    };
    for (const std::vector<SheetLayout>& layouts : sheets) {
        Stacked s;
        int bestAdded = 0;
        int bestOwn = 0;
        // Strict comparisons keep the earliest layout on a full tie. Example: one portrait page
        // that fits under the last portrait page adds 0, so it beats one landscape page, which
        // adds 1.
        for (size_t i = 0; i < layouts.size(); ++i) {
            const int own = static_cast<int>(layouts[i].heights.size());
            if (own == 0)
                continue;
            const int added = own - (under(layouts[i]) >= 0 ? 1 : 0);
            if (s.layout < 0 || added < bestAdded || (added == bestAdded && own < bestOwn)) {
                s.layout = static_cast<int>(i);
                bestAdded = added;
                bestOwn = own;
            }
        }
        if (s.layout >= 0) {
            const SheetLayout& l = layouts[static_cast<size_t>(s.layout)];
            const int top = under(l);
            for (size_t k = 0; k < l.heights.size(); ++k) {
                if (k == 0 && top >= 0) {
                    s.places.push_back({pages - 1, top, true});
                    used = top + l.heights[k];
                } else {
                    s.places.push_back({pages++, 0, false});
                    used = l.heights[k];
                }
            }
            // Only a sheet that took a layout updates paper, so a sheet without pages leaves the
            // last page open to the next sheet.
            paper = l.paper;
        }
        out.push_back(std::move(s));
    }
    return out;
}

bool Fits(const Rect& extent, const Rect& content)
{
    return extent.right <= content.right && extent.bottom <= content.bottom;
}

// Takes the smaller ratio so that both dimensions fit; the factor is above 1 when the extent is
// smaller. Example: extent 2000 x 3000 into 1800 x 3200 gives min(1.07, 0.9) = 0.9.
double ShrinkFactor(const Rect& extent, const Rect& content)
{
    const double ew = std::max(1, extent.Width());
    const double eh = std::max(1, extent.Height());
    return std::min(content.Height() / eh, content.Width() / ew);
}

int ShrunkFontHeight(int height, double factor)
{
    const double h = std::abs(static_cast<double>(height)) * std::max(0.0, factor);
    return std::max(1, static_cast<int>(std::min(h, 1e6)));
}

int ToBitmap(int v, int bitmapDpi, int printerDpi)
{
    if (printerDpi <= 0)
        return v;
    return static_cast<int>(static_cast<long long>(v) * bitmapDpi / printerDpi);
}

Rect ToBitmap(const Rect& r, int bitmapDpi, int printerDpi)
{
    return {ToBitmap(r.left, bitmapDpi, printerDpi), ToBitmap(r.top, bitmapDpi, printerDpi),
            ToBitmap(r.right, bitmapDpi, printerDpi), ToBitmap(r.bottom, bitmapDpi, printerDpi)};
}

namespace {

bool InRange(const std::vector<int>& v, int first, int count)
{
    return first >= 0 && count > 0 && first + count <= static_cast<int>(v.size());
}

}  // namespace

// narrow means the measured edge overshoots, so the widths shrink. When narrowing, a tenth of the
// room between the recorded edge and marginRight is left unremoved, which can leave nothing to do
// and return 0.
int StretchColumns(std::vector<int>& widths, int first, int count, int measuredRight,
                   int recordedRight, int marginRight)
{
    if (!InRange(widths, first, count))
        return 0;
    const bool narrow = measuredRight > recordedRight;
    long long d = std::llabs(static_cast<long long>(recordedRight) - measuredRight);
    if (narrow)
        d -= (marginRight - recordedRight) / 10;
    int passes = 0;
    // Each pass shares the remaining d in proportion to width, at least 1 pixel per column, and
    // counts only the change actually made. Example: widening {100, 300} by 40 gives 110 (d 30),
    // then 300 * 30 / 400 = 22 gives 322 (d 8); two more passes spend the rest, returning 3.
    while (d > 0) {
        long long s = 0;
        for (int c = first; c < first + count; ++c)
            s += widths[static_cast<size_t>(c)];
        bool changed = false;
        for (int c = first; c < first + count && d > 0; ++c) {
            int& w = widths[static_cast<size_t>(c)];
            if (w <= 0)
                continue;
            const long long step = std::min(d, std::max(1LL, s > 0 ? w * d / s : 1LL));
            const int before = w;
            w = narrow ? static_cast<int>(std::max(1LL, w - step)) : static_cast<int>(w + step);
            d -= std::llabs(static_cast<long long>(w) - before);
            changed = changed || w != before;
        }
        ++passes;
        if (!changed)
            break;
    }
    return passes;
}

// Every row moves by the same step, d / count but at least 1. Example: three rows 10 pixels short
// take 3 each in the first pass and 1 in a second pass, returning 2.
int StretchRows(std::vector<int>& heights, int first, int count, int measuredBottom,
                int recordedBottom)
{
    if (!InRange(heights, first, count))
        return 0;
    const bool shrink = measuredBottom > recordedBottom;
    long long d = std::llabs(static_cast<long long>(recordedBottom) - measuredBottom);
    const long long step = std::max(1LL, d / count);
    int passes = 0;
    while (d > 0) {
        bool changed = false;
        for (int r = first; r < first + count && d > 0; ++r) {
            int& h = heights[static_cast<size_t>(r)];
            if (h <= 0)
                continue;
            const long long by = std::min(step, d);
            const int before = h;
            h = shrink ? static_cast<int>(std::max(1LL, h - by)) : static_cast<int>(h + by);
            d -= std::llabs(static_cast<long long>(h) - before);
            changed = changed || h != before;
        }
        ++passes;
        if (!changed)
            break;
    }
    return passes;
}

}  // namespace prt
