/*
 * Checks that the undo-source strings made by Line(key, n) and Cell(reference, col, row) are
 * parsed back to the same parts by IsLine and IsCell, and that every malformed string is refused
 * by both. It then checks that indUndo::Redescribe rewrites the description of every step on both
 * the undo and the redo side from that step's recorded source. Steps recorded with an empty source
 * keep their descriptions.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/indUndo.h"
#include "model/indUndoSource.h"

namespace {

// A source is read back as it was written; anything else is neither kind.
TEST(indUndoSource, SourcesReadBackAndOthersAreRefused)
{
    std::string key, reference;
    int line = -1, col = -1, row = -1;
    ASSERT_TRUE(indUndoSource::IsLine(indUndoSource::Line("GI_AppInd_Import", 2), &key, &line));
    EXPECT_EQ(key, "GI_AppInd_Import");
    EXPECT_EQ(line, 2);
    ASSERT_TRUE(indUndoSource::IsCell(
        indUndoSource::Cell("[St_ChBank]GI_Sheet_Mch_Lmr,Bank 1", 3, 12), &reference, &col, &row));
    EXPECT_EQ(reference, "[St_ChBank]GI_Sheet_Mch_Lmr,Bank 1");
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 12);
    // Each string must fail both parsers: empty text, plain text, a "line" form with its number
    // missing or not numeric, a "cell" form with its row missing or an empty reference, and a
    // valid Line result with an extra field appended.
    for (const std::string& other :
         {std::string(), std::string("Channel 3 Receive MHz"), std::string("line\tKEY"),
          std::string("line\tKEY\tx"), std::string("cell\tref\t1"), std::string("cell\t\t1\t2"),
          indUndoSource::Line("K", 1) + "\t9"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(indUndoSource::IsCell(other, &reference, &col, &row));
        EXPECT_FALSE(indUndoSource::IsLine(other, &key, &line));
    }
}

// A change of language names every step again from its source, done and undone alike.
TEST(indUndo, RedescribeNamesEveryStepAgainFromItsSource)
{
    std::vector<uint8_t> image(16, 0);
    indUndo undo;
    // Three commits: steps 1 and 3 carry the sources "source 1" and "source 3", and step 2 has an
    // empty source. After the one Undo, step 3 sits on the redo side and steps 1 and 2 on the undo
    // side.
    for (uint8_t n = 1; n <= 3; ++n) {
        undo.Begin(image.data(), image.size());
        image[n] = n;
        ASSERT_TRUE(undo.Commit(image.data(), image.size(), "step " + std::to_string(n),
                                n == 2 ? std::string() : "source " + std::to_string(n)));
    }
    ASSERT_TRUE(undo.Undo(image.data(), image.size()));
    // The callback gets each step's old description and its source. Returning the old description
    // for an empty source is what keeps "step 2" unchanged.
    undo.Redescribe([](const std::string& description, const std::string& source) {
        return source.empty() ? description : "again from " + source;
    });
    EXPECT_EQ(undo.UndoDescription(), "step 2");  // no source: kept as it was
    EXPECT_EQ(undo.RedoDescription(), "again from source 3");
    // Undoing step 2 exposes step 1, which was renamed as well, so Redescribe also reached entries
    // below the top of the stack.
    ASSERT_TRUE(undo.Undo(image.data(), image.size()));
    EXPECT_EQ(undo.UndoDescription(), "again from source 1");
}

}  // namespace
