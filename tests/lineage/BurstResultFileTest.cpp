/*
 * Tests ReadResult, the parser for the engine's result text. Groups are headed by "group: N"
 * lines, followed by member rows and an optional "Singletons" list. Each test either feeds literal
 * text through Read or reads a stored fuzz case. The tests cover line-end conventions,
 * case-insensitive line tests, words that are not numbers, engine failure texts, and the limits on
 * the summed isolate counts.
 */
#include "lineage/BURST.h"
#include "lineage/BurstText.h"

#include <climits>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using BURST::BurstResult;
using BURST::ReadResult;

// Wraps literal text in a string stream so that each test can hand ReadResult a whole file as one
// string.
BurstResult Read(const std::string& text) {
    std::istringstream in(text);
    return ReadResult(in);
}

// Replaces each '\n' with end, so "a\nb" with "\r\n" becomes "a\r\nb", and one example is parsed
// under all three conventions.
std::string WithLineEnds(std::string text, const std::string& end) {
    std::string out;
    for (char c : text)
        out += c == '\n' ? end : std::string(1, c);
    return out;
}

// The engine's result for three STs of one group (founder 2) and one singleton.
const std::string kWorkedExample = "group: 1\n"
                                   "ST   FREQ  SLV   DLV   SAT\n"
                                   "1  2 1 1 0\n"
                                   "2* 1 2 0 0\n"
                                   "3  1 1 1 0\n"
                                   "Singletons\n"
                                   "4\n";

// isolates is the sum of the member frequencies, 2+1+1 = 4; the '*' is kept in the ST text and
// marks the founder.
TEST(BurstResultFile, ReadsGroupsAndSingletonsWhateverTheLineEnds) {
    for (const std::string end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(end));
        const auto r = Read(WithLineEnds(kWorkedExample, end));
        ASSERT_EQ(r.groups.size(), 1u);
        const auto& g = r.groups[0];
        ASSERT_EQ(g.members.size(), 3u);
        EXPECT_EQ(g.members[1].st, "2*");
        EXPECT_EQ(g.members[0].frequency, 2);
        EXPECT_EQ(g.members[0].slv, 1);
        EXPECT_EQ(g.members[0].dlv, 1);
        EXPECT_EQ(g.members[2].sat, 0);
        EXPECT_EQ(g.isolates, 4);
        EXPECT_TRUE(g.hasFounder);
        EXPECT_EQ(r.singletons, (std::vector<long>{4}));
    }
}

// The block labelled 2 comes first in the text, yet groups[1] holds it, with isolates 3+1 = 4;
// group 1 has no starred ST. The blank singleton line is skipped, and "  10  " still reads as 10.
TEST(BurstResultFile, GroupsAreFoundByTheirNumberAndLineTestsIgnoreCase) {
    const auto r = Read("GROUP: 2\nst freq\n7 3 0 0 0\n8 1 0 0 0\n"
                        "Group: 1\nST\n5 1 1 0 0\n6 1 1 0 0\n"
                        "SINGLETONS\n\n9\n  10  \n");
    ASSERT_EQ(r.groups.size(), 2u);
    EXPECT_EQ(r.groups[0].members[0].st, "5");
    EXPECT_EQ(r.groups[1].members[0].st, "7");
    EXPECT_EQ(r.groups[1].isolates, 4);
    EXPECT_FALSE(r.groups[0].hasFounder);
    EXPECT_EQ(r.singletons, (std::vector<long>{9, 10}));
}

// "x" gives frequency 0, while "2abc" keeps its leading digits and gives slv 2.
TEST(BurstResultFile, WordsThatAreNotNumbersCountAsZero) {
    const auto r = Read("group: 1\nheader\n12* x 2abc -1 1.5\n\n");
    ASSERT_EQ(r.groups.size(), 1u);
    ASSERT_EQ(r.groups[0].members.size(), 2u); // the empty line is a record with no ST
    const auto& m = r.groups[0].members[0];
    EXPECT_EQ(m.frequency, 0);
    EXPECT_EQ(m.slv, 2);
    EXPECT_EQ(m.dlv, -1);
    EXPECT_EQ(m.sat, 2); // rounded, halves to even
    EXPECT_EQ(r.groups[0].members[1].st, "");
    EXPECT_TRUE(r.groups[0].hasFounder);
}

// None of these texts yields a group: engine error messages, a run of singletons only, and a
// "group:" that does not start its line.
TEST(BurstResultFile, EngineFailuresAndSingletonRunsHoldNoGroup) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"bad input", "Error in input\nProgram exited"},
        {"inconsistent ST", "Inconsistency in ST 5\nProgram exited"},
        {"same profile", "STs 3 ,4 have the same profileProgram exited"},
        {"singletons only", "Singletons\n1\n2\n"},
        {"a group word later in a line", "no group: 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Read(c.text).groups.empty());
    }
}

TEST(BurstResultFile, AGroupWithoutItsNumberedLineIsEmpty) {
    // Two blocks both labelled 1: the first is group 1, and no block is labelled 2.
    const auto r = Read("group: 1\nST\n1* 1 2 0 0\ngroup: 1\nST\n5 1 0 0 0\nSingletons\n");
    ASSERT_EQ(r.groups.size(), 2u);
    EXPECT_EQ(r.groups[0].members.size(), 1u);
    EXPECT_TRUE(r.groups[1].members.empty());
    EXPECT_EQ(r.groups[1].isolates, 0);
}

} // namespace

// Found by fuzzing (tests/data/fuzz/burst_result/, option byte first): frequencies at the limits
// of a long overflowed the group's sum of isolates.
TEST(BurstResultFile, SumsOfFrequenciesBeyondALongAreHeldAtItsLimits) {
    std::ifstream in(TAVRIN_TEST_DATA "/fuzz/burst_result/frequencies-beyond-long",
                     std::ios::binary);
    ASSERT_TRUE(in);
    in.get(); // the fuzzer's option byte
    const auto r = ReadResult(in);
    ASSERT_EQ(r.groups.size(), 2u);
    // The sums stop at the limits of a long instead of wrapping past them.
    EXPECT_EQ(r.groups[0].isolates, LONG_MAX);
    EXPECT_EQ(r.groups[1].isolates, LONG_MIN);
    EXPECT_EQ(BURST::AddHeld(LONG_MAX, 5), LONG_MAX);
    EXPECT_EQ(BURST::AddHeld(LONG_MIN, -7), LONG_MIN);
    // AddHeld clamps only when the sum would overflow: LONG_MAX plus LONG_MIN fits, so it gives
    // -1.
    EXPECT_EQ(BURST::AddHeld(LONG_MAX, LONG_MIN), -1);
}
