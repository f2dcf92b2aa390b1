/*
 * Checks the page-geometry functions of prt that printing rests on: margin text and millimetre
 * conversion, the header and footer frame, splitting columns and rows into page groups, stacking
 * bands and short sheets on pages, shrinking content that does not fit, printer-to-bitmap scaling,
 * and the stretch passes that fit column widths and row heights. Each test walks a table of Case
 * structs and compares every result with numbers worked out by hand, so a change of rounding or
 * order shows as a failing row. No state passes between tests.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "print/PrintGeometry.h"

using prt::Rect;

// The cases give the rules of ParseMargins: exactly four comma-separated numbers, spaces or tabs
// around them allowed, a negative value kept as 0, and failure on three fields, an empty field, a
// non-number or an empty line.
TEST(PrintGeometry, MarginsInMillimetres)
{
    struct Case {
        const char* line;
        bool ok;
        double mm[4];
    };
    const Case cases[] = {
        {"10,10,10,10", true, {10, 10, 10, 10}},
        {" 12.5 ,\t8, 0 ,20 ", true, {12.5, 8, 0, 20}},
        {"-3,5,5,5", true, {0, 5, 5, 5}},
        {"10,10,10", false, {}},
        {"10,,10,10", false, {}},
        {"10,x,10,10", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        // Every slot starts at -1, so a field the parser leaves unwritten cannot pass for an
        // expected value; on failure the outputs are not checked.
        double mm[4] = {-1, -1, -1, -1};
        EXPECT_EQ(prt::ParseMargins(c.line, mm), c.ok) << c.line;
        if (c.ok) {
            for (int i = 0; i < 4; ++i)
                EXPECT_DOUBLE_EQ(mm[i], c.mm[i]) << c.line << " field " << i;
        }
    }
}

TEST(PrintGeometry, MarginRectTruncatesEachEdge)
{
    struct Case {
        double mm[4];
        int dpi, w, h;
        Rect want;
    };
    const Case cases[] = {
        // 10 mm at 600 dpi is 236.2 pixels: 236 from every edge.
        {{10, 10, 10, 10}, 600, 4960, 7016, {236, 236, 4960 - 236, 7016 - 236}},
        {{0, 0, 0, 0}, 1200, 9917, 14033, {0, 0, 9917, 14033}},
        {{25.4, 12.7, 5, 1}, 96, 794, 1123, {96, 48, 794 - 18, 1123 - 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(prt::MarginRect(c.mm, c.dpi, c.w, c.h), c.want) << c.dpi;
}

// The text height a is points * dpi / 72 (9 * 1200 / 72 = 150) and b is the rule thickness. The
// tables put the header rule from top + a + b to top + a + 2b, the footer rule from bottom - a -
// 2b to bottom - a - b, and the content 4b inside both rules: 472 + 150 + 16 = 638, 654 + 64 =
// 718, 13561 - 150 - 16 = 13395, 13379 - 64 = 13315.
TEST(PrintGeometry, FrameRulesAndContent)
{
    struct Case {
        int points, dpi;
        Rect margins;
        int a, b;
        Rect headerRule, footerRule, content;
    };
    const Case cases[] = {
        // 9 pt at 1200 dpi: a = 150, b = 16.
        {9,
         1200,
         {472, 472, 9445, 13561},
         150,
         16,
         {472, 638, 9445, 654},
         {472, 13379, 9445, 13395},
         {472, 718, 9445, 13315}},
        // 9 pt at 96 dpi: a = 12, b = 2.
        {9,
         96,
         {37, 37, 757, 1086},
         12,
         2,
         {37, 51, 757, 53},
         {37, 1070, 757, 1072},
         {37, 61, 757, 1062}},
        // A tiny font still has a rule one pixel thick.
        {1, 72, {0, 0, 100, 100}, 1, 1, {0, 2, 100, 3}, {0, 97, 100, 98}, {0, 7, 100, 93}},
    };
    for (const Case& c : cases) {
        const int a = prt::FrameTextHeight(c.points, c.dpi);
        EXPECT_EQ(a, c.a);
        const prt::Frame f = prt::PageFrame(c.margins, a);
        EXPECT_EQ(f.rule, c.b);
        EXPECT_EQ(f.headerRule, c.headerRule) << c.dpi;
        EXPECT_EQ(f.footerRule, c.footerRule) << c.dpi;
        EXPECT_EQ(f.content, c.content) << c.dpi;
        EXPECT_EQ(f.headerTextTop, c.margins.top);
        EXPECT_EQ(f.footerTextTop, c.margins.bottom - a - 1);
    }
}

// SplitColumns returns how many non-fixed columns each page takes; the fixed width counts again on
// every page, and a total equal to the content width still fits. A group may begin only where
// mayBegin is true: in the spanning case 10 + 30 + 30 + 40 is too wide but column 3 may not begin,
// so the break falls before column 2, giving {1, 2, 1}.
TEST(PrintGeometry, ColumnGroups)
{
    // Eight entries, more than any case has columns, so one vector serves every case that allows a
    // break everywhere.
    const std::vector<bool> any(8, true);
    struct Case {
        const char* what;
        std::vector<int> widths;
        int fixed;
        std::vector<bool> mayBegin;
        int content;
        std::vector<int> groups;
    };
    const Case cases[] = {
        {"all fit", {10, 20, 20, 20}, 1, any, 100, {3}},
        {"exactly fits", {10, 30, 30, 30}, 1, any, 100, {3}},
        {"one column too wide: two pages", {10, 30, 30, 31}, 1, any, 100, {2, 1}},
        {"every page repeats the fixed width", {40, 30, 30, 30, 30}, 1, any, 100, {2, 2}},
        {"a column wider than the page gets a page of its own",
         {10, 500, 20, 20},
         1,
         any,
         100,
         {1, 2}},
        {"spanning header keeps two columns together",
         {10, 30, 30, 40, 30},
         1,
         {true, true, true, false, true},
         100,
         {1, 2, 1}},
        {"no allowed break takes all", {10, 60, 60, 60}, 1, {true, true, false, false}, 100, {3}},
        {"no fixed columns", {50, 50, 50}, 0, any, 100, {2, 1}},
        {"zero-width columns", {0, 0, 0}, 1, any, 0, {2}},
    };
    for (const Case& c : cases) {
        const std::vector<int> g = prt::SplitColumns(c.widths, c.fixed, c.mayBegin, c.content);
        EXPECT_EQ(g, c.groups) << c.what;
        // The group sizes must add up to the non-fixed columns, so no column is dropped or printed
        // twice.
        EXPECT_EQ(std::accumulate(g.begin(), g.end(), 0),
                  static_cast<int>(c.widths.size()) - c.fixed)
            << c.what;
    }
}

// Rows split like columns: the fixed rows repeat on each page and a total equal to content fits.
// In the last case 25 + 39 * 25 = 1000 exactly, leaving one row for a second page; a row taller
// than the content, as 100 here, gets a group of its own.
TEST(PrintGeometry, RowGroups)
{
    struct Case {
        std::vector<int> heights;
        int fixed, content;
        std::vector<int> groups;
    };
    const Case cases[] = {
        {{20, 10, 10, 10}, 1, 50, {3}},
        {{20, 10, 10, 10, 10}, 1, 50, {3, 1}},
        {{20, 100, 10}, 1, 50, {1, 1}},
        {std::vector<int>(1 + 40, 25), 1, 1000, {39, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(prt::SplitRows(c.heights, c.fixed, c.content), c.groups);
}

// A wide sheet stacks its column groups down the page over the longest run of rows that
// fits, so that a few channels take one page instead of one page per column group.
TEST(PrintGeometry, PagesStackColumnGroupsOverRunsOfRows)
{
    using B = prt::Band;
    // As the cases show, a Band reads first column, column count, first row, row count and y
    // offset. A stacked band takes the fixed rows, its own rows and the gap: 20 + 4 * 10 + 5 = 65
    // puts the second group at 65 and the third at 130. With content 85 two rows stack (40 + 5 +
    // 40) but three do not (50 + 5 + 50 = 105); with content 40 not even one does, so each group
    // gets its own page.
    struct Case {
        const char* what;
        std::vector<int> heights;
        int fixedRows;
        std::vector<int> colGroups;
        int content, gap;
        std::vector<std::vector<B>> pages;
    };
    const Case cases[] = {
        {"one column group: a page per row group",
         {20, 10, 10, 10, 10},
         1,
         {5},
         50,
         5,
         {{{1, 5, 1, 3, 0}}, {{1, 5, 4, 1, 0}}}},
        {"three groups over four rows on one page",
         {20, 10, 10, 10, 10},
         1,
         {3, 4, 2},
         200,
         5,
         {{{1, 3, 1, 4, 0}, {1 + 3, 4, 1, 4, 65}, {1 + 7, 2, 1, 4, 130}}}},
        {"two groups, two rows a page",
         {20, 10, 10, 10},
         1,
         {2, 2},
         85,
         5,
         {{{1, 2, 1, 2, 0}, {3, 2, 1, 2, 45}}, {{1, 2, 3, 1, 0}, {3, 2, 3, 1, 35}}}},
        {"not one row fits stacked: a page per group, as before",
         {20, 10, 10},
         1,
         {2, 2},
         40,
         5,
         {{{1, 2, 1, 2, 0}}, {{3, 2, 1, 2, 0}}}},
        {"no rows below the headers: no pages", {20}, 1, {2, 2}, 100, 5, {}},
    };
    // Every expected first band begins at column 1, matching the 1 passed after the fixed row
    // count.
    for (const Case& c : cases)
        EXPECT_EQ(prt::LayOutPages(c.heights, c.fixedRows, 1, c.colGroups, c.content, c.gap),
                  c.pages)
            << c.what;
}

// Short sheets share a page: each goes under the one before, its title between, while it
// fits on paper of the same kind; a sheet taller than a page still splits over pages of its
// own, and the sheet after it may go under its last page.
TEST(PrintGeometry, ShortSheetsShareAPage)
{
    using L = prt::SheetLayout;
    using S = prt::Stacked;
    // A SheetLayout gives a paper kind, that paper's content height and the heights of the sheet's
    // own pages; StackSheets picks one layout per sheet and returns its index with a page, a y
    // offset and an under-flag for each page, or -1 and no pages.
    constexpr int kPortrait = 0, kLandscape = 1;
    // No page heights, so this layout yields no pages.
    const L none{kPortrait, 100, {}};
    // Content 100 high, titles 10 and gaps 5: a sheet under one of height h starts at h + 15.
    struct Case {
        const char* what;
        std::vector<std::vector<L>> sheets;
        std::vector<S> want;
    };
    // In the exact case 65 + 35 = 100 fits and the one-pixel sheet would start at 115, so it
    // begins page 1. Fewer own pages wins first: portrait {60, 30} has two, landscape {50} one, so
    // landscape takes page 1. With equal counts, landscape 30 fits under the landscape page at 25
    // (to 55 of 60); in the next sheet neither fits and the first layout is taken.
    const Case cases[] = {
        {"three short sheets on one page",
         {{{kPortrait, 100, {20}}}, {{kPortrait, 100, {30}}}, {{kPortrait, 100, {10}}}},
         {{0, {{0, 0, false}}}, {0, {{0, 35, true}}}, {0, {{0, 80, true}}}}},
        {"exactly filling the page fits; one pixel more begins a page",
         {{{kPortrait, 100, {50}}}, {{kPortrait, 100, {35}}}, {{kPortrait, 100, {1}}}},
         {{0, {{0, 0, false}}}, {0, {{0, 65, true}}}, {0, {{1, 0, false}}}}},
        {"other paper begins a page",
         {{{kPortrait, 100, {20}}}, {{kLandscape, 60, {10}}}},
         {{0, {{0, 0, false}}}, {0, {{1, 0, false}}}}},
        {"a tall sheet splits over pages of its own; the next goes under its last page",
         {{{kPortrait, 100, {20}}}, {{kPortrait, 100, {100, 100, 40}}}, {{kPortrait, 100, {30}}}},
         {{0, {{0, 0, false}}},
          {0, {{1, 0, false}, {2, 0, false}, {3, 0, false}}},
          {0, {{3, 55, true}}}}},
        {"a sheet without pages takes none and leaves the page as it was",
         {{{kPortrait, 100, {20}}}, {none}, {}, {{kPortrait, 100, {20}}}},
         {{0, {{0, 0, false}}}, {-1, {}}, {-1, {}}, {0, {{0, 35, true}}}}},
        {"of equal page counts, the paper that goes under the page before, else the first",
         {{{kLandscape, 60, {10}}},
          {{kPortrait, 100, {50}}, {kLandscape, 60, {30}}},
          {{kPortrait, 100, {90}}, {kLandscape, 60, {50}}}},
         {{0, {{0, 0, false}}}, {1, {{0, 25, true}}}, {0, {{1, 0, false}}}}},
        {"fewer pages of its own before going under the page before",
         {{{kPortrait, 100, {20}}}, {{kPortrait, 100, {60, 30}}, {kLandscape, 60, {50}}}},
         {{0, {{0, 0, false}}}, {1, {{1, 0, false}}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(prt::StackSheets(c.sheets, 10, 5), c.want) << c.what;
}

// ShrinkFactor is the smaller of the width and height ratios of content to extent, not capped at
// 1, an empty extent counting as one pixel (100 / 1 = 100). ShrunkFontHeight scales a height's
// magnitude and truncates: -50 * 100 / 105 = -47.6 gives 47, 40 / 3 gives 13, and -13 * 1e-4 gives
// the floor of 1.
TEST(PrintGeometry, FittingFactorIsReal)
{
    struct Case {
        Rect extent, content;
        bool fits;
        double k;
        int height, shrunk;
    };
    const Case cases[] = {
        {{0, 0, 100, 100}, {0, 0, 100, 100}, true, 1.0, -50, 50},
        // 5 % too wide: an integer factor would be 0.
        {{0, 0, 105, 50}, {0, 0, 100, 100}, false, 100.0 / 105, -50, 47},
        {{0, 0, 100, 300}, {0, 0, 100, 100}, false, 1.0 / 3, 40, 13},
        // An empty extent counts as one pixel.
        {{10, 10, 10, 10}, {0, 0, 100, 100}, true, 100.0, -5, 500},
        // The font never falls below one pixel.
        {{0, 0, 100000, 100}, {0, 0, 10, 100}, false, 1e-4, -13, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(prt::Fits(c.extent, c.content), c.fits);
        const double k = prt::ShrinkFactor(c.extent, c.content);
        // A tolerance, because the factor is a quotient of doubles such as 100.0 / 105.
        EXPECT_NEAR(k, c.k, 1e-9);
        EXPECT_EQ(prt::ShrunkFontHeight(c.height, k), c.shrunk);
    }
}

TEST(PrintGeometry, PrinterToBitmap)
{
    EXPECT_EQ(prt::ToBitmap(9917, 96, 1200), 793);
    EXPECT_EQ(prt::ToBitmap(Rect{236, 236, 4724, 6780}, 96, 600), (Rect{37, 37, 755, 1084}));
    EXPECT_EQ(prt::ToBitmap(2000000000, 96, 1200), 160000000);  // no overflow
    EXPECT_EQ(prt::ToBitmap(5, 96, 0), 5);
}

// The table checks only the total change and that column 0 never moves: recorded 270 against
// measured 250 widens the two columns by 20, a margin of 330 makes the narrowing 10 instead of 20,
// widths never fall below one pixel, zero widths stay zero and a range past the sheet changes
// nothing.
TEST(PrintGeometry, ColumnStretching)
{
    auto sum = [](const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); };
    struct Case {
        const char* what;
        std::vector<int> widths;
        int first, count, measured, recorded, margin;
        int change;  // of the total width; the fixed column never changes
        int minWidth;
    };
    const Case cases[] = {
        {"widen", {50, 100, 100}, 1, 2, 250, 270, 270, 20, 100},
        {"narrow", {50, 100, 100}, 1, 2, 250, 230, 230, -20, 80},
        {"margin slack lowers the narrowing", {50, 100, 100}, 1, 2, 250, 230, 330, -10, 90},
        {"never below one pixel and no hang", {50, 3, 2}, 1, 2, 55, 10, 10, -3, 1},
        {"zero widths are left alone", {50, 0, 0}, 1, 2, 50, 80, 80, 0, 0},
        {"nothing to do", {50, 10}, 1, 1, 60, 60, 60, 0, 10},
        {"a page outside the sheet is ignored", {50, 10}, 1, 5, 60, 90, 90, 0, 10},
    };
    for (const Case& c : cases) {
        std::vector<int> w = c.widths;
        const int passes =
            prt::StretchColumns(w, c.first, c.count, c.measured, c.recorded, c.margin);
        EXPECT_EQ(sum(w) - sum(c.widths), c.change) << c.what;
        EXPECT_EQ(w[0], c.widths[0]) << c.what;
        // The pass count stays within 10 even where the goal cannot be met, as with widths 3 and 2
        // asked to lose 45.
        EXPECT_LE(passes, 10) << c.what;
        for (size_t i = 1; i < w.size(); ++i)
            EXPECT_GE(w[i], c.minWidth) << c.what;
    }
}

// The expected heights show growth in equal steps: 59 - 50 = 9 adds 3 to each of three rows, while
// 10 adds the same and gives the pixel left to the first row, 14, 13, 13. Shrinking 40 to 30 turns
// two rows of 10 into 5, rows stop at one pixel and zero heights stay zero.
TEST(PrintGeometry, RowStretching)
{
    struct Case {
        const char* what;
        std::vector<int> heights;
        int first, count, measured, recorded;
        std::vector<int> want;
    };
    const Case cases[] = {
        {"grow by a fixed step", {20, 10, 10, 10}, 1, 3, 50, 59, {20, 13, 13, 13}},
        {"last step is cut to what is left", {20, 10, 10, 10}, 1, 3, 50, 60, {20, 14, 13, 13}},
        {"shrink", {20, 10, 10}, 1, 2, 40, 30, {20, 5, 5}},
        {"never below one pixel and no hang", {20, 2, 2}, 1, 2, 24, 0, {20, 1, 1}},
        {"rows of zero height cannot hang it", {20, 0, 0}, 1, 2, 20, 100, {20, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<int> h = c.heights;
        prt::StretchRows(h, c.first, c.count, c.measured, c.recorded);
        EXPECT_EQ(h, c.want) << c.what;
    }
}
