#include "lineage/BURST.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using BURST::CloseMember;
using BURST::DistanceFileReader;

// Two groups as the engine writes them: every number followed by three blanks, the second group
// without founder ("AT   0" directly followed by "//").
const std::string kFile = "group: 1\r\n"
                          "7   \r\n"
                          "8   1   \r\n"
                          "9   2   1   \r\n"
                          "10   4   3   5   \r\n"
                          "AT   8\r\n"
                          "//\r\n"
                          "group: 2\r\n"
                          "20   \r\n"
                          "21   1   \r\n"
                          "AT   0//\r\n";

std::vector<std::pair<int, int>> Pairs(const std::vector<CloseMember>& close) {
    std::vector<std::pair<int, int>> pairs;
    for (const auto& m : close)
        pairs.emplace_back(m.member, m.difference);
    return pairs;
}

TEST(BurstDistanceFile, ReadsMembersFounderAndClosePairs) {
    std::istringstream in(kFile);
    DistanceFileReader reader(in);
    const auto g = reader.Read(1);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->sts, (std::vector<long>{7, 8, 9, 10}));
    EXPECT_EQ(g->founderSt, 8);
    EXPECT_EQ(g->founder, 2);
    // Differences of 3 and more are kept as 3.
    EXPECT_EQ(g->fromFounder, (std::vector<int>{1, 0, 1, 3}));
    EXPECT_EQ(Pairs(g->close[0]), (std::vector<std::pair<int, int>>{{2, 1}, {3, 2}}));
    EXPECT_EQ(Pairs(g->close[1]), (std::vector<std::pair<int, int>>{{1, 1}, {3, 1}}));
    EXPECT_EQ(Pairs(g->close[2]), (std::vector<std::pair<int, int>>{{1, 2}, {2, 1}}));
    EXPECT_TRUE(g->close[3].empty());
}

TEST(BurstDistanceFile, ReadsGroupsInAnyOrderAndWithAnyLineEnds) {
    for (const std::string end : {"\n", "\r"}) {
        std::string text;
        for (char c : kFile)
            if (c != '\r')
                text += c == '\n' ? end : std::string(1, c);
        std::istringstream in(text);
        DistanceFileReader reader(in);
        const auto second = reader.Read(2);
        ASSERT_TRUE(second);
        EXPECT_EQ(second->sts, (std::vector<long>{20, 21}));
        EXPECT_EQ(second->founderSt, 0);
        EXPECT_EQ(second->founder, 0);
        const auto first = reader.Read(1);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->Size(), 4);
        EXPECT_FALSE(reader.Read(3));
    }
}

TEST(BurstDistanceFile, MissingDifferencesReadAsZero) {
    // A cut row reads its absent words as 0; a block without founder line runs to the end.
    std::istringstream in("Group: 1\n5\n6\n");
    DistanceFileReader reader(in);
    const auto g = reader.Read(1);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->sts, (std::vector<long>{5, 6}));
    EXPECT_EQ(g->founderSt, 0);
    EXPECT_EQ(Pairs(g->close[1]), (std::vector<std::pair<int, int>>{{1, 0}}));
}

} // namespace
