#pragma once
#include <string>

// Decimal marks as dealers type them. The program writes numbers with a decimal point; a
// dealer in a decimal-comma country types and saves them with a comma.
namespace txt {

// A number written with a decimal comma and no point ("146,52", "-1,5") with the comma made
// a point; any other text as it is ("A,B", "1,2,3", "5,").
std::string DecimalCommaAsPoint(const std::string& text);
// A plain number written with a decimal point ("146.520000") with the point made a comma;
// any other text as it is ("023N", "Off", "<-").
std::string PointAsDecimalComma(const std::string& text);
// A text typed into a cell as the cell reads it: in a cell that holds a number (it shows a
// number, with or without its unit, "<-", "Off", or nothing yet) a decimal comma is read as
// a point, also before a unit ("146,52", "0,1 s"); a text cell keeps its commas ("12,5").
std::string DecimalCommaForCell(const std::string& typed, const std::string& shownBefore);

}  // namespace txt
