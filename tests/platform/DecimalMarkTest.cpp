// A number typed into a cell with a decimal comma: read with a point in a cell that holds a
// number (with its unit too), kept as typed in a text cell. The sheet and every import read
// typed values through this one function.

#include <gtest/gtest.h>

#include <string>

#include "platform/DecimalMark.h"

namespace {

TEST(DecimalMark, ACommaIsADecimalMarkOnlyInACellThatHoldsANumber)
{
    struct Case {
        const char* typed;
        const char* shownBefore;
        const char* read;
    };
    const Case cases[] = {
        {"146,52", "446.10000", "146.52"},  // a frequency
        {"0,1 s", "0.500 s", "0.1 s"},      // with the unit the cell shows
        {"0,1s", "0.500 s", "0.1s"},        // the unit written close
        {"2,5", "88.5 Hz", "2.5"},          // a number without its unit
        {"12,5", "", "12.5"},               // a cell that shows nothing yet
        {"12,5", "<-", "12.5"},             // the receive value's cell
        {"12,5", "Off", "12.5"},            // a timer that is off
        {"12,5", "NORTH", "12,5"},          // a text cell keeps its comma
        {"12,5", "Depot 2", "12,5"},        // letters and digits: a text
        {"1,2,3", "5", "1,2,3"},            // not one number
        {"5,", "5", "5,"},                  // no digit after the comma
        {"12.5", "5", "12.5"},              // a point stays a point
        {"A,B s", "0.500 s", "A,B s"},      // no number before the unit
    };
    for (const Case& c : cases)
        EXPECT_EQ(txt::DecimalCommaForCell(c.typed, c.shownBefore), c.read)
            << '"' << c.typed << "\" into a cell showing \"" << c.shownBefore << '"';
}

}  // namespace
