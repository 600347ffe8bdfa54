#include "DrawingCalls.h"
#include "lineage/BURST.h"
#include "platform/Metafile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using BURST::BurstOptions;
using BURST::GroupDistances;

GroupDistances Block(const std::string& text, int group = 1) {
    std::istringstream in(text);
    BURST::DistanceFileReader reader(in);
    auto g = reader.Read(group);
    EXPECT_TRUE(g);
    return g ? *g : GroupDistances{};
}

// Founder ST 1 with two single locus variants that differ from each other at two loci.
const std::string kThreeMembers = "group: 1\n1   \n2   1   \n3   1   2   \nAT   1\n//\n";

TEST(BurstDrawing, AGroupOfThreeHasFourSlotsPerRing) {
    const auto g = Block(kThreeMembers);
    EXPECT_EQ(BURST::SlotsPerRing(2), 4);
    EXPECT_EQ(BURST::SlotsPerRing(3), 4);
    EXPECT_EQ(BURST::SlotsPerRing(4), 3);
    EXPECT_EQ(BURST::SlotsPerRing(5), 4);

    Gdi::Metafile mf;
    BURST::DrawGroup(mf, g, BurstOptions{});
    // Slot 1 of 4 lies at 2 * 3.141 / 4 = 1.5705, just short of a right angle: to the right of
    // the centre, its y a hair below 200 + 0.0148.
    const std::vector<std::string> expected = {
        "map mode 8",
        "origin 0 0",
        "extent 400 400",
        "select font Arial 12 400",
        "text colour #000000",
        "circle 175 175 225 225",
        // The founder.
        "select pen 0 1 #000000",
        "circle 198 198 202 202",
        "text 190 205 1",
        "select default pen",
        "delete pen 0 1 #000000",
        // ST 2 is the first hub: ring 1, slot 1.
        "select pen 0 1 #c80000",
        "text colour #c80000",
        "circle 125 125 275 275",
        "circle 248 198 252 202",
        "text 240 205 2",
        "select default pen",
        "delete pen 0 1 #c80000",
        // ST 3, two loci from the hub, takes the next free slot of ring 1: slot 2, at the top.
        "select pen 0 1 #c80000",
        "text colour #c80000",
        "circle 125 125 275 275",
        "circle 198 148 202 152",
        "text 190 155 3",
        "select default pen",
        "delete pen 0 1 #c80000",
        // No link: the two are single locus variants of the founder.
        "select pen 2 1 #c80000",
        "text colour #c80000",
        // The legend's lines 13 apart, so that their 12-unit character cells do not overlap.
        "text 350 335 SLV ST",
        "text colour #0000c8",
        "text 350 348 DLV ST",
        "text colour #00c800",
        "text 350 361 SAT ST",
        "text colour #c80000",
        "text 350 374 SLV Link",
        "move 300 379",
        "line 345 379",
        "text colour #0000c8",
        "text 350 387 DLV Link",
        "select pen 2 1 #0000c8",
        "move 300 392",
        "line 345 392",
        "select default pen",
        "delete pen 2 1 #c80000",
        "delete pen 2 1 #0000c8",
        "select system font",
        "delete font Arial 12 400",
    };
    EXPECT_EQ(Describe(mf), expected);
}

// Founder 1; ST 2 (an SLV with most close members) is the first hub; 3 is a DLV of the founder,
// 4 and 6 satellites, 5 and 7 SLVs. Differences of 3 and more are written as 3, 4 or 5.
const std::string kSevenMembers = "group: 1\n"
                                  "1   \n"
                                  "2   1   \n"
                                  "3   2   1   \n"
                                  "4   3   2   1   \n"
                                  "5   1   3   3   4   \n"
                                  "6   4   5   3   1   5   \n"
                                  "7   1   1   3   3   2   4   \n"
                                  "AT   1\n"
                                  "//\n";

TEST(BurstDrawing, MembersFollowTheirHubIntoTheNextSlots) {
    const auto layout = BURST::PlaceNodes(Block(kSevenMembers));
    ASSERT_EQ(layout.nodes.size(), 7u);
    EXPECT_EQ(layout.order, (std::vector<int>{1, 2, 3, 7, 4, 5, 6}));
    struct Expected {
        int ring, slot, x, y;
    };
    // Six slots per ring. The hub's variants try the hub's slot on their own ring first: 3 (a
    // DLV) shares slot 1 with its hub 2, 7 finds slot 1 of ring 1 taken and moves on to slot 2,
    // and 4 then shares slot 2 on ring 3. 5 and 6 are hubs of their own, taken in member order.
    const Expected expected[] = {
        {0, 0, 200, 200}, {1, 1, 243, 225}, {2, 1, 287, 250}, {3, 2, 330, 125},
        {1, 3, 200, 150}, {3, 4, 70, 125},  {1, 2, 243, 175},
    };
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE("member " + std::to_string(i + 1));
        const auto& n = layout.nodes[i];
        EXPECT_TRUE(n.placed);
        EXPECT_EQ(n.st, static_cast<long>(i + 1));
        EXPECT_EQ(n.ring, expected[i].ring);
        EXPECT_EQ(n.slot, expected[i].slot);
        EXPECT_EQ(n.x, expected[i].x);
        EXPECT_EQ(n.y, expected[i].y);
    }
}

std::vector<std::string> Links(const std::vector<std::string>& calls) {
    // From the first link pen to the legend.
    std::vector<std::string> links;
    bool inLinks = false;
    for (const auto& c : calls) {
        if (c == "text 350 335 SLV ST")
            break;
        if (c.rfind("select pen 2 1", 0) == 0 || c.rfind("select pen 3 1", 0) == 0)
            inLinks = true;
        if (inLinks && c.rfind("text colour", 0) != 0)
            links.push_back(c);
    }
    return links;
}

TEST(BurstDrawing, LinksLeaveOutTheFounderAndDlvPairsOfItsSlvs) {
    const auto g = Block(kSevenMembers);
    struct Case {
        const char* name;
        bool slv, dlv;
        std::vector<std::string> links;
    } cases[] = {
        {"both",
         true,
         true,
         {"select pen 2 1 #c80000", "move 243 225", "line 287 250", // 2-3 SLV
          "select pen 3 1 #0000c8", "move 243 225", "line 330 125", // 2-4 DLV, 4 a satellite
          "select pen 2 1 #c80000", "move 243 225", "line 243 175", // 2-7 SLV
          "move 287 250", "line 330 125",                           // 3-4
          "move 330 125", "line 70 125"}},                          // 4-6; 5-7 (DLV) left out
        {"single locus only",
         true,
         false,
         {"select pen 2 1 #c80000", "move 243 225", "line 287 250", "move 243 225", "line 243 175",
          "move 287 250", "line 330 125", "move 330 125", "line 70 125"}},
        {"double locus only",
         false,
         true,
         {"select pen 2 1 #c80000", "select pen 3 1 #0000c8", "move 243 225", "line 330 125"}},
        {"none", false, false, {"select pen 2 1 #c80000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BurstOptions o;
        o.dlvStyle = 3;
        o.displaySlv = c.slv;
        o.displayDlv = c.dlv;
        Gdi::Metafile mf;
        BURST::DrawGroup(mf, g, o);
        const auto calls = Describe(mf);
        EXPECT_EQ(Links(calls), c.links);
        // The legend shows a link only when such links are drawn.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "text 350 374 SLV Link"), c.slv ? 1 : 0);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "text 350 387 DLV Link"), c.dlv ? 1 : 0);
    }
}

TEST(BurstDrawing, ColoursAndStylesComeFromTheOptions) {
    BurstOptions o;
    o.slvSt = 0x000001;
    o.dlvSt = 0x000002;
    o.satSt = 0x000003;
    o.slvLink = 0x000004;
    o.slvStyle = 0;
    Gdi::Metafile mf;
    BURST::DrawGroup(mf, Block(kSevenMembers), o);
    const auto calls = Describe(mf);
    for (const char* line : {"select pen 0 1 #010000", "select pen 0 1 #020000",
                             "select pen 0 1 #030000", "select pen 0 1 #040000"})
        EXPECT_NE(std::find(calls.begin(), calls.end(), line), calls.end()) << line;
    // Ring 2's boundary circle is drawn with the DLV colour.
    const auto dlvRing = std::find(calls.begin(), calls.end(), "circle 75 75 325 325");
    ASSERT_NE(dlvRing, calls.end());
    EXPECT_EQ(*(dlvRing - 1), "text colour #020000");
}

TEST(BurstDrawing, NothingIsDrawnWithoutTheFounderAmongTheMembers) {
    const auto g = Block("group: 1\n1   \n2   1   \nAT   9\n//\n");
    EXPECT_EQ(g.founder, 0);
    EXPECT_TRUE(BURST::PlaceNodes(g).nodes.empty());
    Gdi::Metafile mf;
    BURST::DrawGroup(mf, g, BurstOptions{});
    EXPECT_TRUE(mf.Calls().empty());
}

// A founder with 49 single locus variants: in the classic layout they crowd one ring at 49 slots,
// so they are spread over the ring's band with a smaller font for the labels, the legend keeping
// its own; the founder stays at the centre.
TEST(BurstDrawing, CrowdedRingIsSpreadWithSmallerLabels) {
    std::string text = "group: 1\n1   \n";
    for (int k = 2; k <= 50; ++k) {
        text += std::to_string(10000 + k) + "   1   ";
        for (int j = 2; j < k; ++j)
            text += (j % 7 == k % 7 ? "1   " : "2   ");
        text += "\n";
    }
    text += "AT   1\n//\n";
    const auto g = Block(text);
    ASSERT_EQ(g.Size(), 50);
    const auto classic = BURST::PlaceNodes(g);
    const auto spread = BURST::SummaryLayout(g);
    EXPECT_LT(spread.labelHeight, 12);
    EXPECT_EQ(spread.nodes[0].x, classic.nodes[0].x);
    EXPECT_EQ(spread.nodes[0].y, classic.nodes[0].y);
    for (const auto& node : spread.nodes) {
        EXPECT_EQ(node.ring, node.st == 1 ? 0 : 1);
        const double r = std::hypot(node.x - 200.0, node.y - 200.0);
        // Ring 1 lies between the boundary circles of radius 25 and 75.
        if (node.ring == 1) {
            EXPECT_TRUE(r > 25 && r < 75) << node.st << " at " << r;
        }
    }
    Gdi::Metafile mf;
    BURST::DrawGroup(mf, g, BurstOptions{});
    const auto calls = Describe(mf);
    const std::string labelFont =
        "select font Arial " + std::to_string(spread.labelHeight) + " 400";
    const auto first = std::find(calls.begin(), calls.end(), labelFont);
    ASSERT_NE(first, calls.end());
    const auto back = std::find(first, calls.end(), "select font Arial 12 400");
    ASSERT_NE(back, calls.end());
    EXPECT_NE(std::find(back, calls.end(), "text 350 335 SLV ST"), calls.end());
}

// Small groups whose labels do not touch keep the classic layout.
TEST(BurstDrawing, UncrowdedGroupsKeepTheClassicLayout) {
    for (const std::string& text : {kThreeMembers, kSevenMembers}) {
        const auto g = Block(text);
        const auto classic = BURST::PlaceNodes(g);
        const auto layout = BURST::SummaryLayout(g);
        EXPECT_EQ(layout.labelHeight, 12);
        for (std::size_t i = 0; i < classic.nodes.size(); ++i) {
            EXPECT_EQ(layout.nodes[i].x, classic.nodes[i].x);
            EXPECT_EQ(layout.nodes[i].y, classic.nodes[i].y);
            EXPECT_EQ(layout.nodes[i].labelX, classic.nodes[i].labelX);
            EXPECT_EQ(layout.nodes[i].labelY, classic.nodes[i].labelY);
        }
    }
}

} // namespace

namespace {

// A chain of 501 members, each one locus from the one before it and two from the one before
// that; the founder is the first.
std::string ChainBlock(int members) {
    std::string text = "group: 1\n";
    for (int k = 1; k <= members; ++k) {
        text += std::to_string(k) + "   ";
        for (int j = 1; j < k; ++j)
            text += std::to_string(std::min(k - j, 3)) + "   ";
        text += "\n";
    }
    return text + "AT   1\n//\n";
}

// Pens selected between the first link and the legend.
int LinkPenChanges(const std::vector<std::string>& calls) {
    int changes = 0;
    bool inLinks = false;
    for (const auto& c : calls) {
        if (c == "text 350 335 SLV ST")
            break;
        if (c.rfind("select pen 2 1", 0) == 0) {
            inLinks = true;
            ++changes;
        }
    }
    return inLinks ? changes : -1;
}

// Small groups draw their links pair by pair, changing pens as the pairs go; a group of hundreds
// draws all of one kind, then all of the other.
TEST(BurstDrawing, LinksOfALargeGroupAreDrawnAKindAtATime) {
    for (const auto& [members, atMost] : {std::pair{500, 1000}, std::pair{501, 2}}) {
        SCOPED_TRACE(members);
        const auto g = Block(ChainBlock(members));
        Gdi::Metafile mf;
        BURST::DrawGroup(mf, g, BurstOptions{});
        const auto calls = Describe(mf);
        const int changes = LinkPenChanges(calls);
        if (members == 500)
            EXPECT_GT(changes, 400);
        else
            EXPECT_EQ(changes, atMost);
        // Every link is drawn either way: 498 + 497 of them, the founder's two left out.
        const auto lines = std::count_if(calls.begin(), calls.end(), [](const std::string& c) {
            return c.rfind("line ", 0) == 0;
        });
        EXPECT_EQ(lines, (members - 2) + (members - 3) + 2);
    }
}

} // namespace
