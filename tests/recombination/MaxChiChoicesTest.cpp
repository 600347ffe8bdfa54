#include "TestData.h"
#include "core/Workspace.h"
#include "recombination/MaxChi.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using MaxChi::BarRange;
using MaxChi::RangeBox;
using MaxChi::RangeControls;

TEST(MaxChiChoices, AlleleEntriesOfEachLocus) {
    Workspace ws;
    SetLoci(ws, {"abcZ", "adk"});
    SetSequences(ws, {{"ACGT", "ACGA", "ACGC"}, {"AC"}});
    EXPECT_EQ(MaxChi::AlleleEntries(ws, 1),
              (std::vector<std::string>{"abcZ-1", "abcZ-2", "abcZ-3"}));
    EXPECT_EQ(MaxChi::AlleleEntries(ws, 2), (std::vector<std::string>{"adk-1"}));
    EXPECT_TRUE(MaxChi::AlleleEntries(ws, 3).empty());
}

TEST(MaxChiChoices, RangeValue) {
    EXPECT_EQ(MaxChi::RangeValue(""), 0);
    EXPECT_EQ(MaxChi::RangeValue("433"), 433);
    EXPECT_EQ(MaxChi::RangeValue("4a3"), 43);
    EXPECT_EQ(MaxChi::RangeValue("99999999999999999999"), 32768);
}

// What a box shows after a change, with the other box's text and a locus of 433 nucleotides.
TEST(MaxChiChoices, RangeBoxRules) {
    struct Case {
        const char* name;
        RangeBox box;
        std::string typed;
        std::string other;
        std::string shown;
    };
    const Case cases[] = {
        {"DigitsOnly", RangeBox::Start, "1x2", "433", "12"},
        {"ZeroBecomesEmpty", RangeBox::Start, "0", "433", ""},
        {"NoDigits", RangeBox::End, "abc", "1", ""},
        {"LeadingZeroKept", RangeBox::Start, "07", "433", "07"},
        {"EndWithinTheLocus", RangeBox::End, "433", "1", "433"},
        {"EndOneDigitTooMany", RangeBox::End, "4330", "1", "433"},
        // Each shown text changes the box again, until it fits.
        {"EndPastedFarBeyond", RangeBox::End, "99999", "1", "99"},
        {"EndBelowTheStartStays", RangeBox::End, "5", "100", "5"},
        {"EndEqualToTheStartStays", RangeBox::End, "100", "100", "100"},
        {"StartBelowTheEnd", RangeBox::Start, "432", "433", "432"},
        // The start typed beyond the end: the last digit goes, or the start becomes end - 1.
        {"StartDigitTooMany", RangeBox::Start, "1000", "433", "100"},
        {"StartAtTheEnd", RangeBox::Start, "433", "433", "43"},
        {"StartPastedBeyond", RangeBox::Start, "5000", "433", "432"},
        {"StartOneDigitBeyondAShortEnd", RangeBox::Start, "9", "5", ""},
        {"StartBeyondAShortEnd", RangeBox::Start, "95", "5", "4"},
        {"StartBecomesEmptyAtEndOne", RangeBox::Start, "7", "1", ""},
        {"OtherBoxEmpty", RangeBox::Start, "5000", "", "5000"},
        {"OtherBoxEmptyEnd", RangeBox::End, "5000", "", "5000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MaxChi::FilterRangeText(c.box, c.typed, c.other, 433), c.shown);
    }
}

TEST(MaxChiChoices, BoxesAndBarsOfALocus) {
    RangeControls controls(433);
    EXPECT_EQ(controls.Text(RangeBox::Start), "1");
    EXPECT_EQ(controls.Text(RangeBox::End), "433");
    EXPECT_EQ(controls.Bar(RangeBox::Start), (BarRange{1, 432}));
    EXPECT_EQ(controls.Bar(RangeBox::End), (BarRange{2, 433}));

    // A typed value within the bar's range moves the bar, and the other bar's limit follows.
    controls.Type(RangeBox::Start, "100");
    EXPECT_EQ(controls.Text(RangeBox::Start), "100");
    EXPECT_EQ(controls.BarValue(RangeBox::Start), 100);
    EXPECT_EQ(controls.Bar(RangeBox::End), (BarRange{101, 433}));

    // An end below the start stays in its box, but its bar cannot follow.
    controls.Type(RangeBox::End, "50");
    EXPECT_EQ(controls.Text(RangeBox::End), "50");
    EXPECT_EQ(controls.BarValue(RangeBox::End), 433);
    EXPECT_EQ(MaxChi::RangeValue(controls.Text(RangeBox::End)), 50);

    // Moving a bar writes its value into its box; it never passes the other bar.
    controls.MoveBar(RangeBox::End, 300);
    EXPECT_EQ(controls.Text(RangeBox::End), "300");
    EXPECT_EQ(controls.Bar(RangeBox::Start), (BarRange{1, 299}));
    controls.MoveBar(RangeBox::Start, 350);
    EXPECT_EQ(controls.BarValue(RangeBox::Start), 299);
    EXPECT_EQ(controls.Text(RangeBox::Start), "299");
    controls.MoveBar(RangeBox::End, 1);
    EXPECT_EQ(controls.BarValue(RangeBox::End), 300);
    EXPECT_EQ(controls.Text(RangeBox::End), "300");

    // Emptied boxes leave the bars where they are.
    controls.Type(RangeBox::Start, "");
    EXPECT_EQ(controls.Text(RangeBox::Start), "");
    EXPECT_EQ(controls.BarValue(RangeBox::Start), 299);

    // A locus of one nucleotide leaves no range to choose.
    RangeControls tiny(1);
    EXPECT_EQ(tiny.Bar(RangeBox::Start), (BarRange{1, 0}));
    tiny.MoveBar(RangeBox::Start, 5);
    EXPECT_EQ(tiny.Text(RangeBox::Start), "1");
}

} // namespace
