// The engine on real Neisseria STs, judged by groups computed the obvious way: connected sets of
// the "shares at least g loci" relation, found by comparing every pair.

#include "FounderLibrary.h"
#include "MlstData.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <numeric>
#include <sstream>

namespace founderlib::test {
namespace {

// Every real profile is read with exactly this many alleles.
constexpr int kLoci = 7;

// One ST and its alleles, in the order the data file gives them.
struct Profile {
    int st;
    int alleles[kLoci];
};

// isolates_all_sts.txt: name, ST, seven alleles, TAB separated, one ST per line.
std::vector<Profile> ReadSchemeSts(const std::string& path, std::size_t limit) {
    // Reading stops once limit profiles have been kept or the file ends.
    std::vector<Profile> profiles;
    std::ifstream in(path);
    std::string line;
    while (profiles.size() < limit && std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        Profile p{};
        fields >> name >> p.st;
        for (int& allele : p.alleles) {
            fields >> allele;
        }
        // The stream is false if any of the nine fields failed to parse, so a header or short line
        // is skipped rather than kept with zero alleles.
        if (fields) {
            profiles.push_back(p);
        }
    }
    return profiles;
}

// The number of loci at which two profiles differ; kLoci minus this is the number of shared loci
// compared with the group definition.
int Differences(const Profile& a, const Profile& b) {
    int d = 0;
    for (int l = 0; l < kLoci; ++l) {
        d += a.alleles[l] != b.alleles[l] ? 1 : 0;
    }
    return d;
}

struct ExpectedGroups {
    std::vector<std::vector<int>> groups; // member indices in table order, groups by first member
    std::vector<int> singletons;
};

// Union–find over every pair: STs sharing at least groupDefinition loci are merged. Components are
// then collected in table order, so groups are ordered by their first member and members stay in
// ascending index order.
ExpectedGroups NaiveGroups(const std::vector<Profile>& profiles, int groupDefinition) {
    const std::size_t n = profiles.size();
    std::vector<std::size_t> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    // Path halving: each step points x at its grandparent, shortening later searches.
    const auto root = [&](std::size_t x) {
        while (parent[x] != x) {
            x = parent[x] = parent[parent[x]];
        }
        return x;
    };
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = a + 1; b < n; ++b) {
            if (kLoci - Differences(profiles[a], profiles[b]) >= groupDefinition) {
                parent[root(b)] = root(a);
            }
        }
    }
    // The component index is set when the first member of a root is met, which numbers groups by
    // first member.
    std::vector<int> groupOfRoot(n, -1);
    std::vector<std::vector<int>> components;
    for (std::size_t i = 0; i < n; ++i) {
        int& g = groupOfRoot[root(i)];
        if (g < 0) {
            g = static_cast<int>(components.size());
            components.emplace_back();
        }
        components[static_cast<std::size_t>(g)].push_back(static_cast<int>(i));
    }
    ExpectedGroups expected;
    for (const auto& c : components) {
        // A component of one ST has no link and is reported as a singleton.
        if (c.size() >= 2) {
            expected.groups.push_back(c);
        } else {
            expected.singletons.push_back(c.front());
        }
    }
    return expected;
}

// Builds the result file the engine should write, apart from the founder marker. FREQ is always 1
// because the input built from the data file holds each ST once. SAT counts members differing at
// three or more loci; for a group of 5 with 2 SLVs and 1 DLV it is 5-1-2-1 = 1. The member's own
// distance of 0 adds to neither count.
std::string ExpectedResult(const std::vector<Profile>& profiles, const ExpectedGroups& expected,
                           const std::string& actual) {
    std::string text;
    std::size_t number = 0;
    for (const auto& group : expected.groups) {
        text += "group: " + std::to_string(++number) + "\r\nST   FREQ  SLV   DLV   SAT\r\n";
        for (const int i : group) {
            int slv = 0;
            int dlv = 0;
            for (const int j : group) {
                const int d = Differences(profiles[static_cast<std::size_t>(i)],
                                          profiles[static_cast<std::size_t>(j)]);
                slv += d == 1 ? 1 : 0;
                dlv += d == 2 ? 1 : 0;
            }
            const std::string st = std::to_string(profiles[static_cast<std::size_t>(i)].st);
            // The founder marker is the engine's choice; take it from the actual file.
            const bool founder = actual.find("\n" + st + "* ") != std::string::npos;
            text += st + (founder ? "*" : " ") + " 1 " + std::to_string(slv) + " " +
                    std::to_string(dlv) + " " +
                    std::to_string(static_cast<int>(group.size()) - 1 - slv - dlv) + "\r\n";
        }
    }
    text += "Singletons\r\n";
    for (const int i : expected.singletons) {
        text += std::to_string(profiles[static_cast<std::size_t>(i)].st) + "\r\n";
    }
    return text;
}

TEST(BurstRealData, GroupsAreTheConnectedSetsOfNeisseriaSts) {
    // Skipped when the MLST data has not been fetched; the message says where it was looked for.
    const std::string path = std::string(TAVRIN_MLST_DATA) + "/neisseria/isolates_all_sts.txt";
    if (!std::filesystem::exists(path)) {
        GTEST_SKIP() << MlstDataMissing(path);
    }
    const std::vector<Profile> profiles = ReadSchemeSts(path, 2000);
    // The first 2000 parseable STs must all be present, so the expected groups are computed on the
    // full set.
    ASSERT_EQ(profiles.size(), 2000u);
    std::string input;
    for (const Profile& p : profiles) {
        input += std::to_string(p.st);
        for (const int allele : p.alleles) {
            input += '\t' + std::to_string(allele);
        }
        input += "\r\n";
    }
    // Two group definitions give different groupings of the same table.
    for (const int groupDefinition : {6, 4}) {
        SCOPED_TRACE("group definition " + std::to_string(groupDefinition));
        TempDir folder;
        const BurstFiles files = RunLibrary(folder, input, groupDefinition, kLoci);
        ASSERT_EQ(files.status, 0);
        const ExpectedGroups expected = NaiveGroups(profiles, groupDefinition);
        // Guards against data that would make the comparison trivial.
        ASSERT_GT(expected.groups.size(), 10u);
        EXPECT_EQ(files.result, ExpectedResult(profiles, expected, files.result));

        // One distance block per group, each with one row per member (after the line that marks
        // the sparse block of a large group).
        std::istringstream distance(files.distance.value_or(""));
        // The text is split on "\n" only, so each line keeps its "\r".
        std::string line;
        std::size_t group = 0;
        std::size_t rows = 0;
        // A group header resets the row count, and the AT line checks it. Lines after AT, such as
        // "//", are counted too but reset at the next header.
        while (std::getline(distance, line)) {
            if (line.rfind("group: ", 0) == 0) {
                ASSERT_EQ(line, "group: " + std::to_string(++group) + "\r");
                rows = 0;
            } else if (line.rfind("AT   ", 0) == 0) {
                EXPECT_EQ(rows, expected.groups[group - 1].size());
            } else if (line == "sparse\r") {
                EXPECT_EQ(rows, 0u);
                EXPECT_GT(expected.groups[group - 1].size(), 500u);
            } else {
                ++rows;
            }
        }
        // There must be exactly one distance block for each expected group, in order.
        EXPECT_EQ(group, expected.groups.size());
    }
}

} // namespace
} // namespace founderlib::test
