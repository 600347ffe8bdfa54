/*
 * Checks how ProfileHeading reads the first line of a profile table. Read matches the heading's
 * fields against a scheme's loci and returns a Plan of where each column goes, or nothing when the
 * line is no heading. ListLoci takes the loci from a whole table's text when no scheme is given,
 * and NameFromST names isolates that have no name column. The cases are tables, each run under
 * SCOPED_TRACE so that a failure names its case.
 */
#include "input/ProfileHeading.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::string>;
using ProfileHeading::Plan;

// Three loci; the cases also spell them in other letter cases ("abcz", "ADK"), and those still
// match.
const Fields kLoci = {"abcZ", "adk", "aroE"};

// As the cases show, a Plan holds the name column, the ST column, the column of each locus in the
// order of kLoci, the metadata columns with their names, and the field count; for "aroE, st, ADK,
// abcz" the loci sit at columns 3, 2 and 0, and the count is 4.
TEST(ProfileHeading, ColumnsAreFoundByName) {
    struct Case {
        const char* name;
        Fields fields;
        // No plan means the fields are not taken as a heading.
        std::optional<Plan> plan;
    };
    // When both "id" and "isolate" stand in the line, isolate names the isolates and id becomes
    // metadata. Any other field is metadata, and so is a repeated name after its first use or an
    // empty field, each kept under its own name.
    const Case cases[] = {
        {"database profile list: ST, loci, clonal complex",
         {"ST", "abcZ", "adk", "aroE", "clonal_complex"},
         Plan{std::nullopt, 0, {1, 2, 3}, {4}, {"clonal_complex"}, 5}},
        {"loci in another order, ST in lower case",
         {"aroE", "st", "ADK", "abcz"},
         Plan{std::nullopt, 1, {3, 2, 0}, {}, {}, 4}},
        {"the program's own columns",
         {"Isolate", "ST", "abcZ", "adk", "aroE"},
         Plan{0, 1, {2, 3, 4}, {}, {}, 5}},
        {"isolate export: id and isolate, metadata around the loci",
         {"id", "isolate", "country", "abcZ", "adk", "aroE", "ST", "year"},
         Plan{1, 6, {3, 4, 5}, {0, 2, 7}, {"id", "country", "year"}, 8}},
        {"name column, no ST",
         {"Name", "abcZ", "adk", "aroE"},
         Plan{0, std::nullopt, {1, 2, 3}, {}, {}, 4}},
        {"id alone names the isolates",
         {"id", "abcZ", "adk", "aroE"},
         Plan{0, std::nullopt, {1, 2, 3}, {}, {}, 4}},
        {"a name given twice: the first counts",
         {"ST", "abcZ", "adk", "aroE", "ST", "abcZ"},
         Plan{std::nullopt, 0, {1, 2, 3}, {4, 5}, {"ST", "abcZ"}, 6}},
        {"empty fields are metadata without name",
         {"ST", "abcZ", "", "adk", "aroE", ""},
         Plan{std::nullopt, 0, {1, 3, 4}, {2, 5}, {"", ""}, 6}},
        {"a data line is not a heading", {"x", "11", "1", "2", "3"}, std::nullopt},
        {"a locus missing", {"ST", "abcZ", "adk", "clonal_complex"}, std::nullopt},
        {"loci of another species",
         {"ST", "arcC", "aroE", "glpF", "gmk", "pta", "tpi", "yqiL"},
         std::nullopt},
        {"a locus name inside a field does not count", {"abcZ1", "adk", "aroE"}, std::nullopt},
        {"empty line", {""}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProfileHeading::Read(c.fields, kLoci), c.plan);
    }
}

// A heading needs at least one locus, and a locus with an empty name makes none, even when the
// line holds an empty field to match it.
TEST(ProfileHeading, NoLociOrUnnamedLociReadNoHeading) {
    EXPECT_EQ(ProfileHeading::Read({"ST", "abcZ"}, {}), std::nullopt);
    EXPECT_EQ(ProfileHeading::Read({"ST", "abcZ", ""}, {"abcZ", ""}), std::nullopt);
}

// The loci of a list of a scheme the program does not know: after ST (and name columns right
// after it), the columns of whole numbers and missing-allele codes, up to the first that is not.
TEST(ProfileHeading, ListLociTakesTheColumnsOfAlleleNumbersAfterST) {
    // The expected loci are in column order, and the list is empty when the text yields none.
    struct Case {
        const char* name;
        std::string text;
        Fields loci;
    };
    // For example, in "a column of missing codes only", column a holds 1 and 3 and so is a locus,
    // while b holds only N and an empty cell, so the loci end before b and c is never looked at.
    const Case cases[] = {
        {"database list without metadata",
         "ST\tarcC\taroE\tglpF\n1\t1\t1\t1\n2\t2\t2\t2\n",
         {"arcC", "aroE", "glpF"}},
        {"clonal_complex ends the loci, even empty",
         "ST\taspA\tglnA\tclonal_complex\n1\t2\t1\t\n2\t4\t7\t\n",
         {"aspA", "glnA"}},
        {"species ends the loci, st in lower case, CR LF",
         "st\tx1\tx2\tspecies\r\n5\t1\t2\t3\r\n",
         {"x1", "x2"}},
        {"a column of words ends the loci",
         "ST\ta\tb\tcountry\n1\t1\t2\tUK\n2\t3\t4\t\n",
         {"a", "b"}},
        {"a column of numbers after them is taken (no way to tell)",
         "ST\ta\tb\tyear\n1\t1\t2\t1999\n",
         {"a", "b", "year"}},
        {"missing-allele codes keep a column a locus",
         "ST\ta\tb\tc\n1\t1\tN\t-\n2\t?\tna\t\n3\t0\t2\t3\n",
         {"a", "b", "c"}},
        {"a column of missing codes only is not a locus",
         "ST\ta\tb\tc\n1\t1\tN\t2\n2\t3\t\t4\n",
         {"a"}},
        {"a value of another kind in one line ends the loci there",
         "ST\ta\tb\tc\n1\t1\t2\t3\n2\t1\t2x\t3\n",
         {"a"}},
        {"name columns after ST are passed", "ST\tisolate\tid\ta\tb\n1\tx\t7\t1\t2\n", {"a", "b"}},
        {"columns before ST are not loci", "id\tST\ta\n7\t1\t2\n", {"a"}},
        {"an empty name ends the loci", "ST\ta\t\tb\n1\t1\t2\t3\n", {"a"}},
        {"short lines leave cells empty", "ST\ta\tb\n1\t1\t2\n2\t3\n", {"a", "b"}},
        {"no ST column", "Isolate\ta\tb\nx\t1\t2\n", {}},
        {"a data line first", "1\t1\t2\n", {}},
        {"heading without data", "ST\ta\tb\n", {}},
        {"empty text", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProfileHeading::ListLoci(c.text), c.loci);
    }
}

// A name is "ST" followed by the number, while an empty ST gives an empty name rather than "ST"
// alone.
TEST(ProfileHeading, IsolatesWithoutNameColumnAreNamedAfterTheirST) {
    EXPECT_EQ(ProfileHeading::NameFromST("11"), "ST11");
    EXPECT_EQ(ProfileHeading::NameFromST(""), "");
}

} // namespace
