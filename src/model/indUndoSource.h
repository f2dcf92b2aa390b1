#pragma once
#include <string>

// The source of an edit step's description (see indUndo), in words a change of language
// leaves alone: a line of an overlay entry ("Import") or a cell of a sheet, by the sheet's
// reference and the cell's column and row (its caption is made from the sheet's headers).
namespace indUndoSource {

std::string Line(const std::string& key, int line);
std::string Cell(const std::string& sheetReference, int col, int row);

// The parts of a source; false when it is not of that kind.
bool IsLine(const std::string& source, std::string* key, int* line);
bool IsCell(const std::string& source, std::string* sheetReference, int* col, int* row);

}  // namespace indUndoSource
