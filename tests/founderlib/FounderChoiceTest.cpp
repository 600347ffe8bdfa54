/*
 * Checks ChooseFounder against SweepFounder, a direct quadratic sweep over a group's members in
 * their given order. First a table of named tie cases runs through both, then 20000 random small
 * groups must agree. Each candidate carries SLV, DLV and frequency counts, and the result is the
 * chosen member's index or -1.
 */
#include "founderlib/FounderChoice.h"

#include <gtest/gtest.h>
#include <random>

namespace founderlib {
namespace {

// The sweep exactly as it runs member by member: quadratic, the judge of the fast one.
int32_t SweepFounder(const std::vector<FounderCandidate>& members) {
    // Strict greater-than keeps the earliest of the members with the most SLVs as the first
    // founder.
    int32_t maxSlv = -1;
    int32_t founder = -1;
    for (std::size_t k = 0; k < members.size(); ++k) {
        if (members[k].slv > maxSlv) {
            maxSlv = members[k].slv;
            founder = static_cast<int32_t>(k);
        }
    }
    // If even the best member has fewer than two SLVs there is no founder, e.g. {1,0,5},{1,1,1}
    // gives -1.
    if (maxSlv < 2) {
        return -1;
    }
    // Once set, noFounder stays set even when later comparisons move the founder.
    bool noFounder = false;
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Only members tied on the most SLVs are compared, and the current founder is skipped;
        // founder can change inside the inner loop, so a member that became founder earlier is not
        // itself compared later.
        if (members[i].slv != maxSlv || static_cast<int32_t>(i) == founder) {
            continue;
        }
        for (std::size_t j = 0; j < members.size(); ++j) {
            if (members[j].slv != maxSlv) {
                continue;
            }
            // Each member is weighed against every tied member, j == i included, which changes
            // nothing. With {2,0,1},{2,1,1}: founder 0 is skipped, and i = 1 finds no j with more
            // DLVs, so 0 stays although 1 has more DLVs.
            if (members[j].dlv > members[i].dlv) {
                founder = static_cast<int32_t>(j);
            } else if (j != i && members[j].dlv == members[i].dlv) {
                if (members[j].frequency > members[i].frequency) {
                    founder = static_cast<int32_t>(j);
                } else if (members[j].frequency == members[i].frequency) {
                    // An exact tie on DLVs and frequency between any two tied members removes the
                    // founder.
                    noFounder = true;
                } else {
                    founder = static_cast<int32_t>(i);
                }
            }
        }
    }
    return noFounder ? -1 : founder;
}

TEST(FounderChoice, TieSweepCases) {
    struct Case {
        const char* name;
        std::vector<FounderCandidate> members; // {slv, dlv, frequency}
        int32_t founder;
    };
    const Case cases[] = {
        {"single member with the most SLVs", {{1, 0, 1}, {3, 0, 1}, {2, 5, 9}}, 1},
        {"most SLVs below two: no founder", {{1, 0, 5}, {1, 1, 1}}, -1},
        {"exactly two SLVs suffice", {{2, 0, 1}, {1, 1, 1}, {1, 1, 1}}, 0},
        {"equal DLVs and isolates: no founder", {{2, 1, 1}, {2, 1, 1}}, -1},
        {"equal DLVs, the earlier has more isolates", {{2, 1, 3}, {2, 1, 2}}, 0},
        {"equal DLVs, the later has more isolates", {{2, 1, 2}, {2, 1, 3}}, 1},
        {"the later has more DLVs but is only compared with richer members",
         {{2, 0, 1}, {2, 1, 1}},
         0},
        {"the later has fewer DLVs: the earlier stays", {{2, 3, 1}, {2, 1, 1}}, 0},
        {"a third candidate with more DLVs than the second takes over",
         {{2, 0, 1}, {2, 1, 1}, {2, 2, 1}},
         2},
        {"the founder moves twice in one comparison and is then skipped",
         {{2, 0, 1}, {2, 2, 5}, {2, 1, 1}, {2, 2, 1}},
         3},
        {"a complete tie far from the founder still removes it",
         {{3, 5, 1}, {3, 0, 2}, {3, 0, 2}},
         -1},
        {"members below the most SLVs are ignored",
         {{1, 9, 9}, {2, 0, 1}, {1, 9, 9}, {2, 0, 2}},
         3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SweepFounder(c.members), c.founder) << c.name << " (judge)";
        EXPECT_EQ(ChooseFounder(c.members), c.founder) << c.name;
    }
}

TEST(FounderChoice, MatchesTheMemberByMemberSweepOnRandomGroups) {
    std::mt19937 random(99);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int k = 0; k < 20000; ++k) {
        std::vector<FounderCandidate> members(static_cast<std::size_t>(pick(2, 12)));
        // Small ranges make ties on SLVs, DLVs and frequency common, and frequencies start at 1 as
        // isolate counts do.
        const int slvRange = pick(1, 4);
        const int dlvRange = pick(0, 3);
        const int frequencyRange = pick(1, 3);
        for (FounderCandidate& member : members) {
            member = {pick(0, slvRange), pick(0, dlvRange), pick(1, frequencyRange)};
        }
        ASSERT_EQ(ChooseFounder(members), SweepFounder(members)) << "group " << k;
    }
}

} // namespace
} // namespace founderlib
