#include "input/Selection.h"

#include "TestData.h"
#include "core/Workspace.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// A single-locus file of twelve sequences of a locus whose name ends in a digit.
Workspace TwelveSequences(const std::string& locus) {
    Workspace ws;
    ws.SingleLocusName = locus;
    ws.SingleNumSeqs = 12;
    ws.SingleSeq.Resize(12, "GATC");
    ws.SingleAlleleSelected.Resize(12, true);
    return ws;
}

std::vector<int> Selected(const Vec1<bool>& flags) {
    std::vector<int> on;
    for (long i = 1; i <= flags.Size(); ++i)
        if (flags(i))
            on.push_back(static_cast<int>(i));
    return on;
}

TEST(Selection, SequenceNamesAreTheLocusAndTheNumber) {
    const Workspace ws = TwelveSequences("pgm1");
    const std::pair<const char*, int> cases[] = {
        {"pgm11", 1},  {"PGM112", 12}, {"Pgm19", 9}, {"pgm113", 0},          {"pgm10", 0},
        {"pgm101", 0}, {"pgm1", 0},    {"pgm", 0},   {"pgm1+1", 0},          {"pgm1 1", 0},
        {"pgm11x", 0}, {"abc1", 0},    {"", 0},      {"pgm199999999999", 0},
    };
    for (const auto& [name, number] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Selection::FindSingleSequence(ws, name), number);
    }
}

// As the allele selection dialog leaves them: a list to select leaves exactly those selected,
// a list to deselect then clears its names; an unknown name changes nothing.
TEST(Selection, SingleSequencesAsTheDialogSelectsThem) {
    struct Case {
        const char* name;
        std::vector<std::string> select;
        std::vector<std::string> deselect;
        std::optional<std::string> unknown;
        std::vector<int> selected;
    };
    const Case cases[] = {
        {"select", {"gdh2", "GDH11"}, {}, std::nullopt, {2, 11}},
        {"deselect", {}, {"gdh1", "gdh12"}, std::nullopt, {3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"both", {"gdh2", "gdh3"}, {"Gdh3"}, std::nullopt, {2}},
        {"unknown to select", {"gdh2", "gdh13"}, {}, "gdh13", {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"unknown to deselect", {"gdh2"}, {"adk1"}, "adk1", {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace ws = TwelveSequences("gdh");
        ws.SingleAlleleSelected(2) = false;
        EXPECT_EQ(Selection::SelectSingleSequences(ws, c.select, c.deselect), c.unknown);
        EXPECT_EQ(Selected(ws.SingleAlleleSelected), c.selected);
    }
}

TEST(Selection, IsolatesByNameWithLetterCaseIgnored) {
    Workspace ws;
    SetLoci(ws, {"abcZ"});
    SetProfiles(ws, {{"NM1", 0, {1}}, {"nm2", 0, {1}}, {"NM3", 0, {2}}}, false);
    EXPECT_EQ(Selection::SelectStrains(ws, {"nm1", "NM2"}, {"Nm1"}), std::nullopt);
    EXPECT_EQ(Selected(ws.StrainSelected), std::vector<int>{2});
    EXPECT_EQ(Selection::SelectStrains(ws, {}, {"NM2", "gdh2"}), "gdh2");
    EXPECT_EQ(Selected(ws.StrainSelected), std::vector<int>{2});
}

} // namespace
