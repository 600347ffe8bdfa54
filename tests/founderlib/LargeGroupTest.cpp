// A group of 100,000 STs through every stage of a run except the distance file, whose size grows
// with the square of the group (about 20 GB here) and is covered on smaller groups elsewhere.
// Neither the call depth nor the founder sweep may grow with the group.

#include "founderlib/FounderChoice.h"
#include "founderlib/GroupLabels.h"
#include "founderlib/VariantCounts.h"
#include "founderlib/VariantPairs.h"

#include <gtest/gtest.h>

namespace founderlib {
namespace {

TEST(LargeGroup, ChainOfHundredThousandSingleLocusVariants) {
    constexpr int32_t kLength = 100'000;
    constexpr int32_t kLoci = 7;
    // ST k changes locus k mod 7 of ST k-1 to a new allele, so each ST is a single locus variant
    // of its neighbours in the chain and of nothing else; the table order follows the chain.
    StTable table(kLoci);
    std::vector<int32_t> profile(kLoci, 0);
    for (int32_t st = 1; st <= kLength; ++st) {
        profile[static_cast<std::size_t>(st % kLoci)] = st;
        table.Append(st, profile);
    }
    const std::vector<VariantPair> links = FindVariantPairs(table, 1);
    const LinkGraph graph(table.Size(), links);
    GroupLabeller labeller(graph);
    labeller.LabelAll();
    ASSERT_EQ(labeller.LabelCount(), 1);

    const GroupMembers groups(labeller.Labels(), 1);
    VariantCounter counter(labeller.Labels());
    for (const VariantPair& link : links) {
        counter.Add(link);
    }
    ForEachVariantPair(table, 2, PairSearch::Automatic, [&counter](const VariantPair& pair) {
        if (pair.differences == 2) {
            counter.Add(pair);
        }
    });
    const std::vector<MemberCounts> counts =
        counter.Finish(kLoci, groups.GroupSizes(labeller.Labels()));
    EXPECT_EQ(counts.front().slv, 1);
    EXPECT_EQ(counts.front().dlv, 1);
    EXPECT_EQ(counts[kLength / 2].slv, 2);
    EXPECT_EQ(counts[kLength / 2].dlv, 2);
    EXPECT_EQ(counts[kLength / 2].sat, kLength - 5);

    // Every inner ST ties on SLVs, DLVs and isolates: no founder.
    std::vector<FounderCandidate> members;
    for (const int32_t position : groups.Members(1)) {
        const MemberCounts& c = counts[static_cast<std::size_t>(position)];
        members.push_back({c.slv, c.dlv, table.Frequency(position)});
    }
    EXPECT_EQ(ChooseFounder(members), -1);
}

} // namespace
} // namespace founderlib
