/*
 * Checks that VariantCounter counts SLVs, DLVs and SATs only between members of the same group,
 * with group sizes passed to Finish.
 */
#include "founderlib/VariantCounts.h"

#include <gtest/gtest.h>

namespace founderlib {
namespace {

TEST(VariantCounts, CountsInsideGroupsOnly) {
    // Positions 0, 1, 2 form group 1; 3 is alone; the pair (2, 3) crosses groups.
    const std::vector<int32_t> labels = {1, 1, 1, 2};
    VariantCounter counter(labels);
    for (const VariantPair& pair :
         {VariantPair{0, 1, 1}, VariantPair{1, 2, 2}, VariantPair{0, 2, 3}, VariantPair{2, 3, 1}}) {
        counter.Add(pair);
    }
    // Each expected SAT is group size minus one minus SLVs minus DLVs, e.g. position 0: 3 - 1 - 1
    // - 0 = 1; the lone position 3 gets zeros despite its link to 2.
    const std::vector<MemberCounts> counts = counter.Finish(7, {3, 3, 3, 1});
    ASSERT_EQ(counts.size(), 4u);
    const int32_t expected[4][3] = {{1, 0, 1}, {1, 1, 0}, {0, 1, 1}, {0, 0, 0}};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(counts[k].slv, expected[k][0]) << k;
        EXPECT_EQ(counts[k].dlv, expected[k][1]) << k;
        EXPECT_EQ(counts[k].sat, expected[k][2]) << k;
    }
}

TEST(VariantCounts, WithTwoLociEveryOtherMemberIsSingleOrDoubleVariant) {
    const std::vector<int32_t> labels = {1, 1, 1};
    VariantCounter counter(labels);
    counter.Add({0, 1, 1});
    counter.Add({1, 2, 1});
    // Pair (0, 2) is never added, yet position 0 is expected to get one DLV: with two loci, every
    // other group member counts as an SLV or a DLV.
    const std::vector<MemberCounts> counts = counter.Finish(2, {3, 3, 3});
    EXPECT_EQ(counts[0].slv, 1);
    EXPECT_EQ(counts[0].dlv, 1);
    EXPECT_EQ(counts[0].sat, 0);
    EXPECT_EQ(counts[1].slv, 2);
    EXPECT_EQ(counts[1].dlv, 0);
}

} // namespace
} // namespace founderlib
