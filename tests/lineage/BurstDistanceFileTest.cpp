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

// A group too large for a full block: after "sparse", each row lists only "k:d" for its earlier
// members at one or two differences. Words that name no earlier member are passed over.
TEST(BurstDistanceFile, ReadsSparseBlocks) {
    std::istringstream in("group: 1\r\n"
                          "sparse\r\n"
                          "10   \r\n"
                          "11   1:1   \r\n"
                          "12   1:2   2:1   3:1   0:1   x   4:3   \r\n"
                          "13   \r\n"
                          "AT   11\r\n"
                          "//\r\n");
    DistanceFileReader reader(in);
    const auto g = reader.Read(1);
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->sparse);
    EXPECT_EQ(g->sts, (std::vector<long>{10, 11, 12, 13}));
    EXPECT_EQ(g->founder, 2);
    EXPECT_EQ(g->fromFounder, (std::vector<int>{1, 0, 1, 3}));
    EXPECT_EQ(Pairs(g->close[0]), (std::vector<std::pair<int, int>>{{2, 1}, {3, 2}}));
    EXPECT_EQ(Pairs(g->close[2]), (std::vector<std::pair<int, int>>{{1, 2}, {2, 1}}));
    EXPECT_TRUE(g->close[3].empty());
    ASSERT_TRUE(reader.LastSpan());
    EXPECT_EQ(reader.LastSpan()->begin, 0);

    std::istringstream full(kFile);
    DistanceFileReader fullReader(full);
    EXPECT_FALSE(fullReader.Read(1)->sparse);
}

// The file is read in pieces of a megabyte: a CR LF split between two pieces is one line end,
// and the spans of the blocks are where the blocks lie.
TEST(BurstDistanceFile, LineEndAcrossPiecesOfTheFile) {
    const std::string head = "group: 1\r\n";
    const std::size_t piece = std::size_t{1} << 20;
    std::string text = head + "1";
    text.append(piece - 1 - text.size(), ' ');
    text += "\r\n2   1   \r\nAT   1\r\n//\r\ngroup: 2\r\n5   \r\n6   2   \r\nAT   0//\r\n";
    ASSERT_EQ(text[piece - 1], '\r');
    std::istringstream in(text);
    DistanceFileReader reader(in);
    const auto first = reader.Read(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->sts, (std::vector<long>{1, 2}));
    EXPECT_EQ(Pairs(first->close[1]), (std::vector<std::pair<int, int>>{{1, 1}}));
    ASSERT_TRUE(reader.LastSpan());
    EXPECT_EQ(text.substr(static_cast<std::size_t>(reader.LastSpan()->end), 4), "//\r\n");
    const auto second = reader.Read(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->sts, (std::vector<long>{5, 6}));
    EXPECT_EQ(text.substr(static_cast<std::size_t>(reader.LastSpan()->begin), 8), "group: 2");
}

} // namespace
