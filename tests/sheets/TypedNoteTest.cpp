/*
 * Tests the typed helpers that rewrite, classify and report a value typed into a sheet cell.
 * DecimalPoint is checked on its own. Judge takes the typed text, the cell's text before and
 * after, and a fourth text, and returns an Outcome. Note turns an Outcome into a message from four
 * templates that the caller passes in.
 */
#include <gtest/gtest.h>

#include "sheets/TypedNote.h"

namespace {

using typed::Outcome;

// Only a number with one comma and digits on both sides changes, and surrounding spaces are kept:
// "146,52" becomes "146.52". A second separator, letters, a unit or a comma at either end leaves
// the text as typed.
TEST(TypedNoteTest, DecimalCommaReadsAsAPointOnlyInANumber)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"146,52", "146.52"},
                 {" 90,5 ", " 90.5 "},
                 {"-1,5", "-1.5"},
                 {"146.52", "146.52"},
                 {"1,5.2", "1,5.2"},
                 {"1,2,3", "1,2,3"},
                 {"A,B", "A,B"},
                 {"5,", "5,"},
                 {",5", ",5"},
                 {"CH 1,2", "CH 1,2"},
                 {"146,52 MHz", "146,52 MHz"}};
    for (const auto& c : cases)
        EXPECT_EQ(typed::DecimalPoint(c.in), c.out) << c.in;
}

// Taken covers a value stored as typed apart from its format, such as "2" shown as "Code 2".
// Changed means the stored value differs, as 146.52187 stored as 146.521875 or 99999 held at
// 255.000 s.
TEST(TypedNoteTest, WhatBecameOfATypedText)
{
    const struct {
        const char* typed;
        const char* before;
        const char* after;
        const char* same;
        Outcome outcome;
    } cases[] = {
        {"146.52", "", "146.520000", "", Outcome::Taken},
        {"88.5", "Off", "88.5", "", Outcome::Taken},
        {"023n", "Off", "023N", "", Outcome::Taken},
        {"lo", "High", "Low", "", Outcome::Taken},
        {"2", "Off", "Code 2", "", Outcome::Taken},
        {"90", "0 s", "90.000 s", "", Outcome::Taken},
        {"146.52", "<-", "<-", "146.520000", Outcome::Taken},
        {"", "146.520000", "146.520000", "", Outcome::Taken},
        {"abc", "", "", "", Outcome::Refused},
        {"999.5", "146.520000", "146.520000", "", Outcome::Refused},
        {"abc", "<-", "<-", "146.520000", Outcome::Refused},
        {"FLEET 7 NORTH DEPOT", "", "FLEET 7 NORTH DE", "", Outcome::Cut},
        {"hello world", "", "HELLO WO", "", Outcome::Cut},
        {"90.5", "0.000 s", "90.000 s", "", Outcome::Changed},
        {"90.5", "90.000 s", "90.000 s", "", Outcome::Changed},  // rounded to what it was
        {"146.5213", "146.520000", "146.520000", "", Outcome::Changed},
        {"99999", "0.000 s", "255.000 s", "", Outcome::Changed},
        {"146.52187", "", "146.521875", "", Outcome::Changed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(typed::Judge(c.typed, c.before, c.after, c.same), c.outcome) << c.typed;
}

TEST(TypedNoteTest, NotesFillTheOverlayTextsInOrder)
{
    const std::string r = "%s: \"%s\" refused, stays %s.";
    const std::string e = "%s: \"%s\" refused, stays empty.";
    const std::string cut = "%s: cut to \"%s\".";
    const std::string ch = "%s: \"%s\" stored as %s.";
    EXPECT_EQ(typed::Note(Outcome::Taken, "A", "1", "1", r, e, cut, ch), "");
    EXPECT_EQ(typed::Note(Outcome::Refused, "Receive MHz", "abc", "", r, e, cut, ch),
              "Receive MHz: \"abc\" refused, stays empty.");
    // A "%s" typed by the user comes out as written, so the typed text is never read as a
    // template.
    EXPECT_EQ(typed::Note(Outcome::Refused, "Receive MHz", "%s", "1.000000", r, e, cut, ch),
              "Receive MHz: \"%s\" refused, stays 1.000000.");
    EXPECT_EQ(typed::Note(Outcome::Cut, "Comment", "ABCDEFGH", "ABCD", r, e, cut, ch),
              "Comment: cut to \"ABCD\".");
    EXPECT_EQ(typed::Note(Outcome::Changed, "Timer", "90.5", "90.000 s", r, e, cut, ch),
              "Timer: \"90.5\" stored as 90.000 s.");
}

}  // namespace
