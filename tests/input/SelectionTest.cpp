/*
 * Checks Selection on a Workspace. Single-locus sequences are found by the locus name followed by
 * their 1-based number, lists of names select and deselect sequences or isolates, and isolates are
 * selected by the value of a field, which is the ST, a locus or a metadata column. The calls that
 * take names return the first unknown one, or nothing, and SelectWhere returns how many isolates
 * changed their flag.
 */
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
    // Count, sequences and selection flags are set together, so all twelve sequences exist and
    // start selected.
    Workspace ws;
    ws.SingleLocusName = locus;
    ws.SingleNumSeqs = 12;
    ws.SingleSeq.Resize(12, "GATC");
    ws.SingleAlleleSelected.Resize(12, true);
    return ws;
}

// Flags are indexed from 1 to Size(); the result lists the numbers of the set ones, e.g. flags
// true, false, true give {1, 3}.
std::vector<int> Selected(const Vec1<bool>& flags) {
    std::vector<int> on;
    for (long i = 1; i <= flags.Size(); ++i)
        if (flags(i))
            on.push_back(static_cast<int>(i));
    return on;
}

TEST(Selection, SequenceNamesAreTheLocusAndTheNumber) {
    const Workspace ws = TwelveSequences("pgm1");
    // The locus "pgm1" ends in a digit, so only the text after the whole locus name is the number:
    // "pgm11" is sequence 1 and "PGM112" is sequence 12, with letter case ignored. A result of 0
    // means no match, as for 13 and 0 (out of range), the suffix "01", a sign, a space, a trailing
    // letter, another locus and a number too long to fit.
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
    // unknown is the name the call reports, and when it is set no flag changes; selected lists the
    // sequence numbers left on.
    struct Case {
        const char* name;
        std::vector<std::string> select;
        std::vector<std::string> deselect;
        std::optional<std::string> unknown;
        std::vector<int> selected;
    };
    // Before each case sequence 2 is off. "select" leaves exactly 2 and 11, turning 2 on and every
    // other sequence but 11 off. "both" selects 2 and 3, and then its deselect list clears 3
    // again.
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
        // Starting with one sequence off shows that an unknown name leaves the starting state as
        // it was, including sequence 2 still off.
        ws.SingleAlleleSelected(2) = false;
        EXPECT_EQ(Selection::SelectSingleSequences(ws, c.select, c.deselect), c.unknown);
        EXPECT_EQ(Selected(ws.SingleAlleleSelected), c.selected);
    }
}

// Isolate names match without regard to case: nm1 and NM2 are selected, then Nm1 deselects NM1,
// leaving isolate 2. In the second call the unknown gdh2 is reported and NM2 is not deselected, so
// isolate 2 stays on.
TEST(Selection, IsolatesByNameWithLetterCaseIgnored) {
    Workspace ws;
    SetLoci(ws, {"abcZ"});
    SetProfiles(ws, {{"NM1", 0, {1}}, {"nm2", 0, {1}}, {"NM3", 0, {2}}}, false);
    EXPECT_EQ(Selection::SelectStrains(ws, {"nm1", "NM2"}, {"Nm1"}), std::nullopt);
    EXPECT_EQ(Selected(ws.StrainSelected), std::vector<int>{2});
    EXPECT_EQ(Selection::SelectStrains(ws, {}, {"NM2", "gdh2"}), "gdh2");
    EXPECT_EQ(Selected(ws.StrainSelected), std::vector<int>{2});
}

// Six isolates with STs, two loci and two metadata columns; isolates 2 and 5 deselected.
Workspace Countries() {
    Workspace ws;
    SetLoci(ws, {"abcZ", "adk"});
    SetProfiles(ws,
                {{"i1", 11, {1, 4}},
                 {"i2", 11, {1, 4}},
                 {"i3", 12, {2, 4}},
                 {"i4", 13, {3, 5}},
                 {"i5", 13, {3, 5}},
                 {"i6", 14, {1, 6}}},
                true);
    // Metadata rows follow the isolates' order. The country values differ in letter case and form
    // ("UK", "uk", "United Kingdom", empty), so exact and partial matching give different sets,
    // and "Year" has a capital to show that field names match without case.
    SetMetadata(ws, {"country", "Year"},
                {{"UK", "1999"},
                 {"France", "2001"},
                 {"uk", "1999"},
                 {"", "2003"},
                 {"United Kingdom", ""},
                 {"UK", "2001"}});
    // Isolates 1, 3, 4 and 6 stay selected, which is the starting point of the SelectWhere cases.
    ws.StrainSelected(2) = ws.StrainSelected(5) = false;
    return ws;
}

// FieldNames lists ST first, then the loci, then the metadata names as stored. FindField ignores
// case; as the cases show, a locus carries its 1-based number (adk is 2), a metadata column its
// 0-based place, and ST the index 0.
TEST(SelectionByField, FieldsAreTheStTheLociAndTheMetadataColumns) {
    Workspace ws = Countries();
    EXPECT_EQ(Selection::FieldNames(ws),
              (std::vector<std::string>{"ST", "abcZ", "adk", "country", "Year"}));
    using Kind = Selection::Field::Kind;
    const std::pair<const char*, std::optional<Selection::Field>> cases[] = {
        {"ST", Selection::Field{Kind::St, 0}},
        {"st", Selection::Field{Kind::St, 0}},
        {"ADK", Selection::Field{Kind::Locus, 2}},
        {"country", Selection::Field{Kind::Metadata, 0}},
        {"year", Selection::Field{Kind::Metadata, 1}},
        {"countries", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, field] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Selection::FindField(ws, name), field);
    }
    // Without ST and metadata, those names leave the list and are no longer found.
    ws.IncludeST = false;
    ws.MetadataNames.clear();
    ws.StrainMetadata = {};
    EXPECT_EQ(Selection::FieldNames(ws), (std::vector<std::string>{"abcZ", "adk"}));
    EXPECT_EQ(Selection::FindField(ws, "ST"), std::nullopt);
    EXPECT_EQ(Selection::FindField(ws, "country"), std::nullopt);
}

// Each field's distinct values come with the number of isolates holding them, deselected ones
// included, so ST 11 counts both i1 and i2. Values are ordered without regard to case yet kept
// apart by case: "UK" and "uk" are separate entries, and both come before "United Kingdom".
TEST(SelectionByField, ValuesWithTheirIsolates) {
    const Workspace ws = Countries();
    using V = std::vector<Selection::ValueCount>;
    const std::pair<const char*, V> cases[] = {
        {"ST", V{{"11", 2}, {"12", 1}, {"13", 2}, {"14", 1}}},
        {"abcZ", V{{"1", 3}, {"2", 1}, {"3", 2}}},
        {"country", V{{"", 1}, {"France", 1}, {"UK", 2}, {"uk", 1}, {"United Kingdom", 1}}},
        {"Year", V{{"", 1}, {"1999", 2}, {"2001", 2}, {"2003", 1}}},
    };
    for (const auto& [name, values] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Selection::FieldValues(ws, *Selection::FindField(ws, name)), values);
    }
}

// Starting from isolates 1, 3, 4 and 6 selected.
TEST(SelectionByField, SelectDeselectOrSelectOnlyTheMatches) {
    using Selection::Action;
    using Selection::Match;
    // changed is the number of isolates whose flag flipped, and selected is the flags afterwards.
    struct Case {
        const char* name;
        const char* field;
        const char* value;
        Action action;
        Match match;
        int changed;
        std::vector<int> selected;
    };
    // Exact compares with letter case, so "uk" deselects only isolate 3, while Contains ignores
    // it, so "king" finds "United Kingdom". SelectOnly also deselects the rest: for adk 4 it turns
    // on isolate 2 and turns off 4 and 6, so 3 change. An empty Contains value is in every value,
    // so Select turns on 2 and 5.
    const Case cases[] = {
        {"select exact", "country", "UK", Action::Select, Match::Exact, 0, {1, 3, 4, 6}},
        {"select only exact", "country", "UK", Action::SelectOnly, Match::Exact, 2, {1, 6}},
        {"deselect exact", "country", "uk", Action::Deselect, Match::Exact, 1, {1, 4, 6}},
        {"select contains", "country", "uK", Action::Select, Match::Contains, 0, {1, 3, 4, 6}},
        {"select only contains", "COUNTRY", "king", Action::SelectOnly, Match::Contains, 5, {5}},
        {"empty value", "country", "", Action::SelectOnly, Match::Exact, 3, {4}},
        {"empty contains all",
         "country",
         "",
         Action::Select,
         Match::Contains,
         2,
         {1, 2, 3, 4, 5, 6}},
        {"ST", "ST", "13", Action::Select, Match::Exact, 1, {1, 3, 4, 5, 6}},
        {"ST is not a part", "ST", "1", Action::Select, Match::Exact, 0, {1, 3, 4, 6}},
        {"locus", "adk", "4", Action::SelectOnly, Match::Exact, 3, {1, 2, 3}},
        {"year", "year", "2001", Action::Deselect, Match::Exact, 1, {1, 3, 4}},
        {"no match", "country", "Spain", Action::SelectOnly, Match::Exact, 4, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace ws = Countries();
        const auto field = Selection::FindField(ws, c.field);
        // The ASSERT ends the case before *field is read if the field is not found.
        ASSERT_TRUE(field);
        EXPECT_EQ(Selection::SelectWhere(ws, *field, c.value, c.action, c.match), c.changed);
        EXPECT_EQ(Selected(ws.StrainSelected), c.selected);
    }
}

// The batch tool's conditions: the isolates matching any are selected, the others not; an
// unknown field changes nothing.
TEST(SelectionByField, AnyOfSeveralConditions) {
    using C = std::vector<Selection::FieldCondition>;
    // Conditions compare values exactly, since "UK" leaves out isolate 3's "uk", and they match
    // field names without case.
    struct Case {
        const char* name;
        C conditions;
        std::optional<std::string> unknown;
        std::vector<int> selected;
    };
    // "same field twice" selects 1 and 3 (1999) and 4 (2003), so conditions on one field are
    // alternatives too. With "region" unknown, even the known country condition is not applied.
    const Case cases[] = {
        {"one", C{{"country", "UK"}}, std::nullopt, {1, 6}},
        {"two fields", C{{"country", "UK"}, {"ST", "12"}}, std::nullopt, {1, 3, 6}},
        {"same field twice", C{{"year", "1999"}, {"Year", "2003"}}, std::nullopt, {1, 3, 4}},
        {"none match", C{{"abcZ", "9"}}, std::nullopt, {}},
        {"unknown", C{{"country", "UK"}, {"region", "EU"}}, "region", {1, 3, 4, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace ws = Countries();
        EXPECT_EQ(Selection::SelectWhereAny(ws, c.conditions), c.unknown);
        EXPECT_EQ(Selected(ws.StrainSelected), c.selected);
    }
}

} // namespace
