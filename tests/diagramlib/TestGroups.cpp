/*
 * Builds distance-block text for groups used by the tests. Most groups are given as allelic
 * profiles and go through DistanceBlock, so each difference is a count of differing loci.
 * TreeGroup computes differences as tree distances, and DistantGroup writes its text directly,
 * without computing differences. EngineFixturePath points into the test data folder supplied at
 * build time.
 */
#include "TestGroups.h"

#include "DiagramLibrary.h"

#include <vector>

namespace DiagramTest {

std::string EngineFixturePath() {
    return std::string(TAVRIN_TEST_DATA) + "/diagramlib/distance-groups.txt";
}

std::string TwoLocusSatellitesGroup() {
    return DistanceBlock(
        1, {{30, "1111111"}, {31, "2111111"}, {32, "1211111"}, {33, "2122111"}, {34, "2111221"}},
        30);
}

std::string EightFoundersGroup() {
    std::vector<Isolate> members = {{100, "11111111111111"}};
    // SLV i (ST 100 + i) has '2' at locus i - 1, one locus from the founder.
    for (int i = 1; i <= 8; ++i) {
        std::string slv = members[0].profile;
        slv[i - 1] = '2';
        members.push_back({100 + i, slv});
    }
    // The two children of SLV i set locus 8 or locus 9 to '1' + i ('2' for i = 1, '9' for i = 8).
    // Each child is one locus from its parent and two from the founder.
    for (int i = 1; i <= 8; ++i) {
        std::string first = members[static_cast<std::size_t>(i)].profile;
        std::string second = first;
        first[8] = static_cast<char>('1' + i);
        second[9] = static_cast<char>('1' + i);
        members.push_back({110 + i, first});
        members.push_back({120 + i, second});
    }
    // 131 differs from the founder at loci 10 and 11. 132 and 133 each add one more change, one
    // locus from 131 and three from the founder.
    members.push_back({131, "11111111112211"});
    members.push_back({132, "11111111112221"});
    members.push_back({133, "11111111112212"});
    return DistanceBlock(1, members, 100);
}

std::string SecondaryFoundersGroup() {
    return DistanceBlock(1,
                         {{1, "1111111111"},
                          {2, "2111111111"},
                          {3, "1211111111"},
                          {4, "2111211111"},
                          {5, "1131111113"},
                          {6, "2121111111"},
                          {7, "2112111111"},
                          {8, "1211111211"},
                          {9, "1211111121"},
                          {10, "2111221111"},
                          {11, "2111212111"},
                          {12, "1133111113"},
                          {13, "1131311113"}},
                         1);
}

std::string FarOuterFounderGroup() {
    return DistanceBlock(1,
                         {{1, "111111111111"},
                          {2, "211111111111"},
                          {3, "121111111111"},
                          {4, "112111111111"},
                          {5, "111211111111"},
                          {6, "111121111111"},
                          {7, "111121121111"},
                          {8, "211112111111"},
                          {9, "211111211111"},
                          {10, "121113111111"},
                          {11, "121111311111"},
                          {12, "112114111111"},
                          {13, "112111411111"},
                          {14, "111215111111"},
                          {15, "111211511111"},
                          {16, "111126111111"},
                          {17, "111121122111"},
                          {18, "111121121211"}},
                         1);
}

std::string CrowdedFoundersGroup() {
    return DistanceBlock(
        1, {{1, "1111111111"},  {2, "2111111111"},  {3, "1211111111"},  {4, "2211111111"},
            {5, "1133111111"},  {6, "1144111111"},  {7, "1155111111"},  {8, "1166111111"},
            {9, "2111112111"},  {10, "2111111211"}, {11, "1211113111"}, {12, "1211111311"},
            {13, "2211111121"}, {14, "2211111112"}, {15, "1133311111"}, {16, "1133131111"},
            {17, "1144411111"}, {18, "1144141111"}, {19, "1155511111"}, {20, "1155151111"},
            {21, "1166611111"}, {22, "1166161111"}},
        1);
}

std::string UnreachableMemberGroup() {
    return DistanceBlock(1, {{1, "1111111"}, {2, "2111111"}, {3, "1211111"}, {4, "1112222"}}, 1);
}

std::string TreeGroup(std::int32_t group, std::size_t count) {
    std::vector<std::int32_t> sts;
    // Member i's parent is (i - 1) / 4, so members 1 to 4 hang from 0 and members 5 to 8 from 1. A
    // parent always has a lower index, so its depth is already known.
    std::vector<int> depth(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        sts.push_back(static_cast<std::int32_t>(i + 1));
        if (i > 0)
            depth[i] = depth[(i - 1) / 4] + 1;
    }
    const auto distance = [&depth](std::size_t a, std::size_t b) {
        int steps = 0;
        // The deeper member climbs, with a climbing first on a tie, until both members meet. For a
        // = 5 and b = 2: 5 climbs to 1, 1 to 0, then 2 to 0, giving 3 steps.
        while (a != b) {
            if (depth[a] >= depth[b])
                a = (a - 1) / 4;
            else
                b = (b - 1) / 4;
            ++steps;
        }
        return steps;
    };
    // DistanceBlock calls distance once per pair, about 80,000 times for 400 members.
    return DistanceBlock(group, sts, distance, 1);
}

std::string DistantGroup(std::int32_t group, std::size_t count) {
    std::string differences;
    // Row i takes the first 4 * i characters, which is i entries of "3   ". For count 3 the rows
    // are "1   ", "2   3   " and "3   3   3   ". Text size grows with the square of count.
    for (std::size_t i = 0; i < count; ++i)
        differences += "3   ";
    std::string text = "group: " + std::to_string(group) + "\r\n";
    for (std::size_t i = 0; i < count; ++i) {
        text += std::to_string(i + 1) + "   ";
        text.append(differences, 0, 4 * i);
        text += "\r\n";
    }
    return text + "AT   1\r\n//\r\n";
}

} // namespace DiagramTest
