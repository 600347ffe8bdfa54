/*
 * Checks that FindFirstSameProfile returns the same pair of positions with equal profiles as a
 * full scan over every ordered pair, or nothing, on random tables and one hand-made table.
 */
#include "founderlib/ProfileDuplicates.h"

#include "RandomTable.h"

#include <gtest/gtest.h>

namespace founderlib::test {
namespace {

std::optional<std::pair<int32_t, int32_t>> FirstInScanOrder(const StTable& table) {
    for (int32_t i = 0; i < table.Size(); ++i) {
        // j runs over every position, earlier ones too, so the first hit is the lowest position
        // having any duplicate, paired with its lowest twin.
        for (int32_t j = 0; j < table.Size(); ++j) {
            if (i != j && table.Differences(i, j) == 0) {
                return std::make_pair(i, j);
            }
        }
    }
    return std::nullopt;
}

TEST(ProfileDuplicates, FindsTheFirstPairOfTheFullScan) {
    std::mt19937 random(3);
    for (int k = 0; k < 2000; ++k) {
        const int32_t loci = std::uniform_int_distribution<int32_t>(1, 5)(random);
        const int32_t size = std::uniform_int_distribution<int32_t>(0, 30)(random);
        const StTable table = RandomTable(random, size, loci, 3);
        ASSERT_EQ(FindFirstSameProfile(table), FirstInScanOrder(table)) << "table " << k;
    }
}

TEST(ProfileDuplicates, LaterRepeatOfAnEarlierProfileWins) {
    StTable table(2);
    table.Append(5, std::vector<int32_t>{1, 1});
    table.Append(6, std::vector<int32_t>{2, 2});
    table.Append(7, std::vector<int32_t>{2, 2});
    table.Append(8, std::vector<int32_t>{1, 1});
    // Position 0 matches 3 before the scan reaches positions 1 and 2, so (0, 3) wins over the
    // adjacent pair.
    EXPECT_EQ(FindFirstSameProfile(table), std::make_pair(0, 3));
}

} // namespace
} // namespace founderlib::test
