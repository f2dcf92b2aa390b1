// The typed key sequences: what each typed text completes, on which model type.
#include <gtest/gtest.h>

#include <string>

#include "shell/indKeySequences.h"

namespace {

struct Case {
    const char* name;
    std::string typed;
    bool makerActive;
    int modelType;
    unsigned last;  // what the last character completes
    int makerPos;   // the maker sequence's position afterwards
};

TEST(KeySequences, EachSequenceIsFoundWhereItApplies)
{
    const std::string maker = "vultane";
    const Case cases[] = {
        {"maker", "vultane", false, 0, indKeySequences::kMaker, 7},
        {"maker in capitals", "VULTANE", false, 0, indKeySequences::kMaker, 7},
        // A wrong character that begins the sequence starts it again.
        {"maker restarted", "vulvultane", false, 0, indKeySequences::kMaker, 7},
        {"maker broken", "vulxtane", false, 0, indKeySequences::kNone, 0},
        {"maker while active", "vultane", true, 0, indKeySequences::kNone, 0},
        {"extended on PMR446 digital", "xxzunkelah", false, 3, indKeySequences::kExtended, 0},
        {"extended on another model", "zunkelah", false, 0, indKeySequences::kNone, 0},
        {"credit", "tavocrew42", false, 1, indKeySequences::kCredit, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        indKeySequences keys;
        unsigned found = 0;
        for (char ch : c.typed)
            found = keys.Type(ch, maker, c.makerActive, c.modelType);
        EXPECT_EQ(found, c.last);
        EXPECT_EQ(keys.MakerPosition(), c.makerPos);
    }
}

// A reset (the About box opens, the caution was declined) starts the sequence afresh.
TEST(KeySequences, AResetStartsTheMakerSequenceAfresh)
{
    indKeySequences keys;
    keys.Type('v', "vultane", false, 0);
    keys.Type('u', "vultane", false, 0);
    EXPECT_EQ(keys.MakerPosition(), 2);
    keys.Reset();
    EXPECT_EQ(keys.MakerPosition(), 0);
    EXPECT_FALSE(indKeySequences::CreditText().empty());
}

}  // namespace
