#pragma once
#include <string>
#include <vector>

#include "print/PrintGeometry.h"

// One page of the print preview: the sheet it shows, where, and how it measured on paper.
// Margins and extent are preview bitmap pixels.
struct dst_Preview {
    std::string reference;
    prt::Rect margins;
    prt::Rect extent;
    int firstCol = 0;
    int firstRow = 0;
    int colCount = 0;
    int rowCount = 0;
    // The sheet font height the page was printed with, printer pixels (negative: a
    // character height; positive: shrunk while fitting).
    int fontHeight = 0;
    // The paper as the page was laid out: turned or not, and the margins in printer pixels.
    bool landscape = false;
    prt::Rect printerMargins;
    // The bands the page stacks (the first is firstCol .. rowCount above) and the extent
    // each measured on paper, preview bitmap pixels.
    std::vector<prt::Band> bands;
    std::vector<prt::Rect> bandExtents;
};
