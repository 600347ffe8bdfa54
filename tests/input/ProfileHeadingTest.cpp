#include "input/ProfileHeading.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::string>;
using ProfileHeading::Plan;

const Fields kLoci = {"abcZ", "adk", "aroE"};

TEST(ProfileHeading, ColumnsAreFoundByName) {
    struct Case {
        const char* name;
        Fields fields;
        std::optional<Plan> plan;
    };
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

TEST(ProfileHeading, NoLociOrUnnamedLociReadNoHeading) {
    EXPECT_EQ(ProfileHeading::Read({"ST", "abcZ"}, {}), std::nullopt);
    EXPECT_EQ(ProfileHeading::Read({"ST", "abcZ", ""}, {"abcZ", ""}), std::nullopt);
}

TEST(ProfileHeading, IsolatesWithoutNameColumnAreNamedAfterTheirST) {
    EXPECT_EQ(ProfileHeading::NameFromST("11"), "ST11");
    EXPECT_EQ(ProfileHeading::NameFromST(""), "");
}

} // namespace
