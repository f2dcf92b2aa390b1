#pragma once
#include <string>
#include <vector>

#include "print/PrintGeometry.h"

// One sheet's cells on a printed page, printer pixels.
struct dst_PreviewSheet {
    // The sheet's position in the list printed, and its reference.
    int sheet = 0;
    std::string reference;
    // The first band's column and row groups.
    int firstCol = 0;
    int firstRow = 0;
    int colCount = 0;
    int rowCount = 0;
    // The bands stacked down the page and the extent each measured, where it is drawn, and
    // the extent of them all.
    std::vector<prt::Band> bands;
    std::vector<prt::Rect> bandExtents;
    prt::Rect extent;
    // The sheet font height the page was printed with (negative: a character height;
    // positive: shrunk while fitting).
    int fontHeight = 0;
    // The top of the cells below the content's top; a titled sheet stands under another on
    // the page with its title above its cells, an untitled one is named by the page's header.
    int top = 0;
    bool titled = false;
};

// One page of the print preview and of the printout: the sheets on it, down the page, and the
// paper as the page was laid out (turned or not, margins in printer pixels and, for the
// preview, bitmap pixels).
struct dst_Preview {
    std::vector<dst_PreviewSheet> sheets;
    bool landscape = false;
    prt::Rect printerMargins;
    prt::Rect margins;
};
