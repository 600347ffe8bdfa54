/*
 * Checks GroupLabeller, which labels the connected groups of a LinkGraph, against a plain
 * recursive search. On random graphs the labels, the order positions were labelled in and the
 * label count must all match. A million-long path must label without deep calls, and Spread and
 * GroupMembers are pinned on small hand-made cases.
 */
#include "founderlib/GroupLabels.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace founderlib {
namespace {

// The labelling as a recursive search scanning every position, the judge of the explicit stack.
struct RecursiveLabels {
    const std::vector<std::vector<bool>>& linked;
    std::vector<int32_t> labels;
    std::vector<int32_t> order;
    int32_t current = 0;

    // Scans positions in index order and descends into each unlabelled one that is a itself or
    // linked to a, so labelling is depth-first with lower positions first. The a == b case only
    // fires for a fresh root, which is labelled inside its own visit and then visited once more
    // from there.
    void Visit(int32_t a) {
        for (int32_t b = 0; b < static_cast<int32_t>(labels.size()); ++b) {
            if (labels[static_cast<std::size_t>(b)] == 0 &&
                (a == b || linked[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)])) {
                labels[static_cast<std::size_t>(b)] = current;
                order.push_back(b);
                Visit(b);
            }
        }
    }
};

// Turns the symmetric matrix into one pair per link with first < second, each carrying a
// difference count of 1.
std::vector<VariantPair> Links(const std::vector<std::vector<bool>>& linked) {
    std::vector<VariantPair> pairs;
    for (std::size_t a = 0; a < linked.size(); ++a) {
        for (std::size_t b = a + 1; b < linked.size(); ++b) {
            if (linked[a][b]) {
                pairs.push_back({static_cast<int32_t>(a), static_cast<int32_t>(b), 1});
            }
        }
    }
    return pairs;
}

TEST(GroupLabels, LabelsInTheOrderOfARecursiveSearch) {
    std::mt19937 random(5);
    for (int k = 0; k < 500; ++k) {
        // Up to 30 positions, empty graphs included, with link density up to 0.3, so both lone
        // positions and larger groups occur.
        const int n = std::uniform_int_distribution<int>(0, 30)(random);
        const double density = std::uniform_real_distribution<double>(0.0, 0.3)(random);
        std::vector<std::vector<bool>> linked(static_cast<std::size_t>(n),
                                              std::vector<bool>(static_cast<std::size_t>(n)));
        for (int a = 0; a < n; ++a) {
            for (int b = a + 1; b < n; ++b) {
                const bool link = std::bernoulli_distribution(density)(random);
                linked[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] = link;
                linked[static_cast<std::size_t>(b)][static_cast<std::size_t>(a)] = link;
            }
        }
        std::vector<VariantPair> pairs = Links(linked);
        // Shuffling checks that the labeller's result does not depend on the order the links
        // arrive in.
        std::shuffle(pairs.begin(), pairs.end(), random);

        RecursiveLabels expected{linked, std::vector<int32_t>(static_cast<std::size_t>(n), 0), {}};
        // Label 0 means unlabelled; each unlabelled position in index order opens the next label,
        // counting from 1.
        for (int32_t i = 0; i < n; ++i) {
            if (expected.labels[static_cast<std::size_t>(i)] == 0) {
                ++expected.current;
                expected.Visit(i);
            }
        }
        const LinkGraph graph(n, pairs);
        GroupLabeller labeller(graph);
        labeller.LabelAll();
        ASSERT_EQ(labeller.Labels(), expected.labels) << "graph " << k;
        ASSERT_EQ(labeller.LabelOrder(), expected.order) << "graph " << k;
        ASSERT_EQ(labeller.LabelCount(), expected.current) << "graph " << k;
    }
}

// A recursive search would go a million calls deep here and overflow any usual stack.
TEST(GroupLabels, MillionLongPathNeedsNoCallDepth) {
    constexpr int32_t kLength = 1'000'000;
    std::vector<VariantPair> pairs;
    pairs.reserve(kLength);
    // Links k to k+1 for k up to kLength-2, so positions 0 to kLength-1 form one path and position
    // kLength, with no link, gets label 2.
    for (int32_t k = 0; k + 1 < kLength; ++k) {
        pairs.push_back({k, k + 1, 1});
    }
    const LinkGraph graph(kLength + 1, pairs);
    GroupLabeller labeller(graph);
    labeller.LabelAll();
    EXPECT_EQ(labeller.LabelCount(), 2);
    EXPECT_EQ(labeller.Labels().front(), 1);
    EXPECT_EQ(labeller.Labels()[kLength - 1], 1);
    EXPECT_EQ(labeller.Labels().back(), 2);
    // Position kLength-1 being labelled at step kLength-1 shows the path was walked from 0
    // straight to its end.
    EXPECT_EQ(labeller.LabelOrder()[kLength - 1], kLength - 1);

    const GroupMembers groups(labeller.Labels(), labeller.LabelCount());
    EXPECT_EQ(groups.Members(1).size(), static_cast<std::size_t>(kLength));
    EXPECT_EQ(groups.Members(2).size(), 1u);
}

TEST(GroupLabels, SpreadGivesTheCurrentLabelOnly) {
    // 0-1 linked, 2-3 linked, 4 alone.
    const LinkGraph graph(5, {{0, 1, 1}, {2, 3, 1}});
    GroupLabeller labeller(graph);
    EXPECT_FALSE(labeller.Spread(0)); // no label opened yet
    labeller.LabelAll();
    EXPECT_EQ(labeller.Labels(), (std::vector<int32_t>{1, 1, 2, 2, 3}));
    EXPECT_TRUE(labeller.Spread(3)); // everything is labelled: nothing changes
    EXPECT_EQ(labeller.Labels(), (std::vector<int32_t>{1, 1, 2, 2, 3}));
    EXPECT_FALSE(labeller.Spread(-1));
    EXPECT_FALSE(labeller.Spread(5));
}

TEST(GroupLabels, MembersOfEachLabelInTableOrder) {
    // Positions 1 and 4 carry label 1 and come back ascending; GroupSizes gives each position its
    // group's size, 1 for the lone position 3.
    const GroupMembers groups({2, 1, 2, 3, 1}, 3);
    EXPECT_EQ(std::vector<int32_t>(groups.Members(1).begin(), groups.Members(1).end()),
              (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(std::vector<int32_t>(groups.Members(2).begin(), groups.Members(2).end()),
              (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(groups.GroupSizes({2, 1, 2, 3, 1}), (std::vector<int32_t>{2, 2, 2, 1, 2}));
}

} // namespace
} // namespace founderlib
