/*
 * Checks every PairSearch mode of FindVariantPairs against a brute-force scan of all position
 * pairs within a difference limit. The tables are random, with repeated profiles and up to 70
 * loci. It also pins the arguments each mode refuses.
 */
#include "founderlib/VariantPairs.h"

#include "RandomTable.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

namespace founderlib::test {
namespace {

using PairList = std::vector<std::tuple<int32_t, int32_t, int32_t>>;

// Sorting makes the comparison independent of the order a search reports pairs in, while a pair
// reported twice would still show.
PairList Sorted(const std::vector<VariantPair>& pairs) {
    PairList list;
    for (const VariantPair& p : pairs) {
        list.emplace_back(p.first, p.second, p.differences);
    }
    std::sort(list.begin(), list.end());
    return list;
}

PairList AllPairsWithin(const StTable& table, int32_t maxDifferences) {
    PairList list;
    for (int32_t a = 0; a < table.Size(); ++a) {
        // Starting b after a lists each unordered pair once, with first < second.
        for (int32_t b = a + 1; b < table.Size(); ++b) {
            const int32_t d = table.Differences(a, b);
            if (d <= maxDifferences) {
                list.emplace_back(a, b, d);
            }
        }
    }
    return list;
}

TEST(VariantPairs, EverySearchFindsEveryPairOnce) {
    std::mt19937 random(11);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int k = 0; k < 250; ++k) {
        // Up to 70 loci, beyond what the masked search handles, and repeated profiles included.
        const int32_t loci = k % 10 == 0 ? pick(60, 70) : pick(1, 12);
        const StTable table = RandomTable(random, pick(0, 60), loci, pick(1, 4));
        // Limits run from 0, which finds only repeated profiles, up to one below the locus count.
        const int32_t maxDifferences = pick(0, loci - 1);
        const PairList expected = AllPairsWithin(table, maxDifferences);
        SCOPED_TRACE("table " + std::to_string(k) + ": " + std::to_string(loci) +
                     " loci, at most " + std::to_string(maxDifferences) + " differences");
        ASSERT_EQ(Sorted(FindVariantPairs(table, maxDifferences, PairSearch::SharedAlleles)),
                  expected);
        ASSERT_EQ(Sorted(FindVariantPairs(table, maxDifferences, PairSearch::Automatic)), expected);
        // Above 12 loci only the other two searches are checked.
        if (loci <= 12) {
            ASSERT_EQ(Sorted(FindVariantPairs(table, maxDifferences, PairSearch::MaskedProfiles)),
                      expected);
        }
    }
}

TEST(VariantPairs, RefusesWhatItCannotSearch) {
    const StTable table(3);
    // A limit equal to the locus count, or below zero, is refused by the default search; Automatic
    // accepts 20 of 40 loci where MaskedProfiles refuses.
    EXPECT_THROW(FindVariantPairs(table, 3), std::invalid_argument);
    EXPECT_THROW(FindVariantPairs(table, -1), std::invalid_argument);
    const StTable wide(40);
    EXPECT_THROW(FindVariantPairs(wide, 20, PairSearch::MaskedProfiles), std::invalid_argument);
    EXPECT_NO_THROW(FindVariantPairs(wide, 20, PairSearch::Automatic));
}

} // namespace
} // namespace founderlib::test
