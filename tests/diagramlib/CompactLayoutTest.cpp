// The drawing of a group, checked line for line on the page file.

#include "DiagramLibrary.h"
#include "TestGroups.h"
#include "diagramlib/diagramlib.h"

#include <gtest/gtest.h>

namespace DiagramTest {
namespace {

using Lines = std::vector<std::string>;

// Appends more to the end of lines, keeping both in order; the tests use it to build an expected
// page from blocks.
void Append(Lines& lines, const Lines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

// The founder drawn at the centre before anything else, with the grey 2.5-unit circle.
Lines MainFounder(const std::string& st) {
    // Uses whole-number coordinates ("4 inch 5 inch"), while the later block for the same founder
    // uses the six-decimal kCentre, so the two forms must not be swapped.
    return {"4 inch 5 inch moveto",
            "(" + st + ") show",
            "newpath",
            "4 inch 5 inch 0.5 unit 0 360 arc closepath stroke",
            "4 inch 5 inch 1.5 unit 0 360 arc closepath stroke",
            "0.67 setgray",
            "4 inch 5 inch 2.5 unit 0 360 arc closepath stroke",
            "0.0 setgray"};
}

// A founder with its two circles; place is "X inch Y inch".
Lines Founder(const std::string& place, const std::string& st) {
    // Unlike MainFounder, this has no grey 2.5-unit circle. place is inserted verbatim, so it must
    // match the library's six-decimal text exactly.
    return {place + " moveto", "(" + st + ") show", "newpath",
            place + " 0.5 unit 0 360 arc closepath stroke",
            place + " 1.5 unit 0 360 arc closepath stroke"};
}

Lines Opening(const std::string& place) {
    // The three lines that begin each satellite pass around one founder place; a pass that places
    // nothing leaves just these.
    return {"newpath", "gsave", place + " moveto"};
}

Lines Label(const std::string& angle, const std::string& ring, const std::string& show) {
    // angle and ring are inserted as text: angle in six-decimal degrees, ring as a whole number of
    // units outward. For example, Label("72.000000", "1", "(11) show") puts ST 11 one unit out at
    // 72 degrees. The gsave/grestore pair keeps each rotation from carrying over to the next
    // label.
    return {"gsave", angle + " rotate", "0 unit " + ring + " unit rmoveto", show, "grestore"};
}

// Five satellite passes that find nothing, for each founder place in turn.
Lines EmptyPasses(const Lines& places) {
    // Openings are produced pass by pass: with places {A, B} they run A, B, A, B and so on, ten in
    // all.
    Lines lines;
    for (int pass = 0; pass < 5; ++pass) {
        for (const std::string& place : places)
            Append(lines, Opening(place));
    }
    return lines;
}

// Centre of the page, in the six-decimal form the library writes for founder places and link ends.
const std::string kCentre = "4.000000 inch 5.000000 inch";

// A line from the centre to a secondary founder, with white discs over both ends.
Lines CentreLink(const std::string& to) {
    // The fill at the centre end uses the whole-number form, unlike the six-decimal start of the
    // line.
    return {kCentre + " moveto",
            to + " lineto stroke",
            "1.00 setgray",
            "4 inch 5 inch 0.5 unit 0 360 arc closepath fill",
            to + " 0.5 unit 0 360 arc closepath fill",
            "0 setgray"};
}

// The same between two secondary founders.
Lines Link(const std::string& from, const std::string& to) {
    return {from + " moveto",
            to + " lineto stroke",
            "1.00 setgray",
            from + " 0.5 unit 0 360 arc closepath fill",
            to + " 0.5 unit 0 360 arc closepath fill",
            "0 setgray"};
}

// Group 1 of the engine fixture is a founder with five SLVs on ring 1, spaced 360 / 5 = 72 degrees
// apart, from 72 up to 360.
TEST(CompactLayout, StarGroupPutsFiveSlvsAtSeventyTwoDegreeSteps) {
    const Page page = DrawFile(EngineFixturePath(), 1);
    Lines expected = HeaderLines();
    Append(expected, MainFounder("10"));
    // The founder's own block, its opening and its five labels, written out in full rather than
    // built with Founder, Opening and Label.
    Append(expected, {
                         "4.000000 inch 5.000000 inch moveto",
                         "(10) show",
                         "newpath",
                         "4.000000 inch 5.000000 inch 0.5 unit 0 360 arc closepath stroke",
                         "4.000000 inch 5.000000 inch 1.5 unit 0 360 arc closepath stroke",
                         "newpath",
                         "gsave",
                         "4.000000 inch 5.000000 inch moveto",
                         "gsave",
                         "72.000000 rotate",
                         "0 unit 1 unit rmoveto",
                         "(11) show",
                         "grestore",
                         "gsave",
                         "144.000000 rotate",
                         "0 unit 1 unit rmoveto",
                         "(12) show",
                         "grestore",
                         "gsave",
                         "216.000000 rotate",
                         "0 unit 1 unit rmoveto",
                         "(13) show",
                         "grestore",
                         "gsave",
                         "288.000000 rotate",
                         "0 unit 1 unit rmoveto",
                         "(14) show",
                         "grestore",
                         "gsave",
                         "360.000000 rotate",
                         "0 unit 1 unit rmoveto",
                         "(15) show",
                         "grestore",
                     });
    // The centre is the only founder place, so each of the five passes opens there and finds
    // nothing.
    Append(expected, EmptyPasses({kCentre}));
    expected.push_back("showpage");
    EXPECT_EQ(page.status, DIAGRAMLIB_DRAWN);
    EXPECT_EQ(page.lines, expected);
    // The console output for this group is the single line SAT.
    EXPECT_EQ(page.console, "SAT\n");
}

// Group 2 has SLVs 21 and 22 on ring 1 at 180 and 360 degrees, then DLVs 23 and 24 on ring 2 at
// 190 and 380. Each angle is the step times the member's position, so the second DLV goes past 360
// as written.
TEST(CompactLayout, TwoDlvsGetTheGreyCircleAgainAndStepByOneHundredNinetyDegrees) {
    const Page page = DrawFile(EngineFixturePath(), 2);
    Lines expected = HeaderLines();
    Append(expected, MainFounder("20"));
    Append(expected, Founder(kCentre, "20"));
    Append(expected, Opening(kCentre));
    Append(expected, Label("180.000000", "1", "(21) show"));
    Append(expected, Label("360.000000", "1", "(22) show"));
    // The grey 2.5-unit circle is drawn again just before the DLV ring; the trailing newpath
    // belongs to that block.
    Append(expected, {"newpath", "0.67 setgray",
                      "4.000000 inch 5.000000 inch 2.5 unit 0 360 arc closepath stroke",
                      "0.0 setgray", "newpath"});
    Append(expected, Opening(kCentre));
    Append(expected, Label("190.000000", "2", "(23) show"));
    Append(expected, Label("380.000000", "2", "(24) show"));
    // The DLV ring is not one of the five passes; those passes follow it and find nothing.
    Append(expected, EmptyPasses({kCentre}));
    expected.push_back("showpage");
    EXPECT_EQ(page.status, DIAGRAMLIB_DRAWN);
    EXPECT_EQ(page.lines, expected);
}

// Two SLVs sit on ring 1. Members 33 and 34, two loci out, hang on ring 3 from the same ring-1
// parent at 180 degrees. No console output is checked here.
TEST(CompactLayout, SatellitesOfOneParentAreSpreadSixDegreesBack) {
    const Page page = Draw(TwoLocusSatellitesGroup(), 1);
    Lines expected = HeaderLines();
    Append(expected, MainFounder("30"));
    Append(expected, Founder(kCentre, "30"));
    Append(expected, Opening(kCentre));
    Append(expected, Label("180.000000", "1", "(31) show"));
    Append(expected, Label("360.000000", "1", "(32) show"));
    // Passes: DLV parents one locus out (none), then SLV parents two loci out.
    Append(expected, Opening(kCentre));
    Append(expected, Opening(kCentre));
    // Each connector rotates to the parent's 180 degrees, moves to ring 1, steps one point left
    // and draws a grey line two units up to ring 3. Both satellites get the same connector.
    const Lines greyConnector = {
        "gsave",        "180.000000 rotate", "0 unit 1 unit rmoveto",
        "-1 0 rmoveto", "0.67 setgray",      "0 unit 2 unit rlineto stroke",
        "grestore"};
    Append(expected, greyConnector);
    Append(expected, Label("180.000000", "3", "(33) show"));
    Append(expected, greyConnector);
    // The second satellite sits 6 degrees back, at 180 - 6 = 174, and its label text starts with a
    // semicolon.
    Append(expected, Label("174.000000", "3", "(;34) show"));
    // The remaining three of the five passes find nothing.
    Append(expected, Opening(kCentre));
    Append(expected, Opening(kCentre));
    Append(expected, Opening(kCentre));
    expected.push_back("showpage");
    EXPECT_EQ(page.status, DIAGRAMLIB_DRAWN);
    EXPECT_EQ(page.lines, expected);
}

TEST(CompactLayout, SatellitesOneLocusFromADlvHangAtRingThree) {
    // Only once eight secondary founders are taken can a DLV keep two SLVs of its own.
    const Page page = Draw(EightFoundersGroup(), 1);
    ASSERT_EQ(page.status, DIAGRAMLIB_DRAWN);
    // DLV 131 sits on ring 2 at 370 degrees, straight after the redrawn grey circle.
    Lines dlvRing = {"newpath", "0.67 setgray",
                     "4.000000 inch 5.000000 inch 2.5 unit 0 360 arc closepath stroke",
                     "0.0 setgray", "newpath"};
    Append(dlvRing, Opening(kCentre));
    Append(dlvRing, Label("370.000000", "2", "(131) show"));
    EXPECT_TRUE(ContainsBlock(page.lines, dlvRing));
    // Unlike the grey connector for satellites two loci out, this one is black, is not shifted,
    // and spans one unit from ring 2 to ring 3.
    const Lines connector = {"gsave", "370.000000 rotate", "0 unit 2 unit rmoveto",
                             "0 unit 1 unit rlineto stroke", "grestore"};
    Lines firstPass = Opening(kCentre);
    Append(firstPass, connector);
    Append(firstPass, Label("370.000000", "3", "(132) show"));
    Append(firstPass, connector);
    // 133 sits 6 degrees back from its parent's 370, at 364, and takes the semicolon label.
    Append(firstPass, Label("364.000000", "3", "(;133) show"));
    // The centre's part of the pass ends there; the next opening belongs to the founder at place
    // 1.
    Append(firstPass, Opening("2.500000 inch 7.500000 inch"));
    EXPECT_TRUE(ContainsBlock(page.lines, firstPass));
    // The warning comes before SAT.
    EXPECT_EQ(page.console, "warning: maximum number of ATs reached\nSAT\n");
}

// The places seen in these tests are: 1 at (2.5, 7.5), 2 at (5.5, 7.5), 3 at (5.5, 2.5) and 5 at
// (1.5, 9.0) inches.
TEST(CompactLayout, SecondaryFoundersTakeTheirPlaces) {
    const Page page = Draw(SecondaryFoundersGroup(), 1);
    const std::string place1 = "2.500000 inch 7.500000 inch";
    const std::string place2 = "5.500000 inch 7.500000 inch";
    const std::string place3 = "5.500000 inch 2.500000 inch";
    const std::string place5 = "1.500000 inch 9.000000 inch";
    Lines expected = HeaderLines();
    Append(expected, MainFounder("1"));
    // 2 and 3 are SLVs of the founder: linked to the centre at places 1 and 2.
    Append(expected, CentreLink(place1));
    Append(expected, CentreLink(place2));
    // 4 is an SLV of 2 only: outward beyond it, at place 5.
    Append(expected, Link(place1, place5));
    // 5 is linked to no founder: the first free place, 3.
    Append(expected, Founder(kCentre, "1"));
    // Founders are drawn in ST order 2, 3, 4, 5, not in place order, each with two SLVs on ring 1
    // at 180 and 360 degrees.
    const std::vector<std::pair<std::string, int>> founders = {
        {place1, 2}, {place2, 3}, {place5, 4}, {place3, 5}};
    // SLV numbers run on across founders: 2 gets 6 and 7, 3 gets 8 and 9, 4 gets 10 and 11, and 5
    // gets 12 and 13.
    int slv = 6;
    for (const auto& [place, st] : founders) {
        Append(expected, Founder(place, std::to_string(st)));
        Append(expected, Opening(place));
        Append(expected, Label("180.000000", "1", "(" + std::to_string(slv++) + ") show"));
        Append(expected, Label("360.000000", "1", "(" + std::to_string(slv++) + ") show"));
    }
    // The empty passes visit the places in the order the founders were drawn.
    Append(expected, EmptyPasses({kCentre, place1, place2, place5, place3}));
    expected.push_back("showpage");
    EXPECT_EQ(page.status, DIAGRAMLIB_DRAWN);
    EXPECT_EQ(page.lines, expected);
    EXPECT_EQ(page.console, "SAT\n");
}

TEST(CompactLayout, FounderBeyondTheFifthPlaceTakesTheFirstFreePlace) {
    // Founder 7 hangs from the one at place 5, which has no place outward beyond it.
    const Page page = Draw(FarOuterFounderGroup(), 1);
    ASSERT_EQ(page.status, DIAGRAMLIB_DRAWN);
    // Place 6 is at (6.5, 9.0) inches. Only the link, the founder block there and the closing
    // showpage are checked.
    const std::string place5 = "1.500000 inch 9.000000 inch";
    const std::string place6 = "6.500000 inch 9.000000 inch";
    // The link into place 6 must come directly before the main founder's block, so it is the last
    // link drawn.
    Lines placement = Link(place5, place6);
    Append(placement, Founder(kCentre, "1"));
    EXPECT_TRUE(ContainsBlock(page.lines, placement));
    EXPECT_TRUE(ContainsBlock(page.lines, Founder(place6, "7")));
    EXPECT_EQ(page.lines.back(), "showpage");
}

TEST(CompactLayout, EveryFounderHasAPlaceOfItsOwnAndItsLinksEndThere) {
    // 4 is an SLV of both founders next to the centre: it goes beyond the last of them (place
    // 6), both links end at it, and the four unlinked founders fill places 3, 4, 5 and 7.
    const Page page = Draw(CrowdedFoundersGroup(), 1);
    ASSERT_EQ(page.status, DIAGRAMLIB_DRAWN);
    const std::string place1 = "2.500000 inch 7.500000 inch";
    const std::string place2 = "5.500000 inch 7.500000 inch";
    const std::string place6 = "6.500000 inch 9.000000 inch";
    // Both links into place 6 follow the two centre links and come just before the main founder's
    // block.
    Lines placement = CentreLink(place1);
    Append(placement, CentreLink(place2));
    Append(placement, Link(place1, place6));
    Append(placement, Link(place2, place6));
    Append(placement, Founder(kCentre, "1"));
    EXPECT_TRUE(ContainsBlock(page.lines, placement));
    // The unlinked founders 5 to 8 land at places 3, 4, 5 and 7: (5.5, 2.5), (2.5, 2.5), (1.5,
    // 9.0) and (6.5, 1.0) inches.
    const std::vector<std::pair<std::string, std::string>> founders = {
        {place1, "2"},
        {place2, "3"},
        {place6, "4"},
        {"5.500000 inch 2.500000 inch", "5"},
        {"2.500000 inch 2.500000 inch", "6"},
        {"1.500000 inch 9.000000 inch", "7"},
        {"6.500000 inch 1.000000 inch", "8"}};
    for (const auto& [place, st] : founders) {
        // Names the founder in any failure message.
        SCOPED_TRACE(st);
        EXPECT_TRUE(ContainsBlock(page.lines, Founder(place, st)));
    }
}

// Member 4 cannot be reached, so it is reported on the console and left out of the drawing, while
// the status stays DIAGRAMLIB_DRAWN.
TEST(CompactLayout, UnreachableMemberIsReportedOnTheConsoleOnly) {
    const Page page = Draw(UnreachableMemberGroup(), 1);
    EXPECT_EQ(page.status, DIAGRAMLIB_DRAWN);
    EXPECT_EQ(page.console, "SAT\nNot all satellites assigned\n");
    // No page line may hold the plain label (4).
    for (const std::string& line : page.lines)
        EXPECT_EQ(line.find("(4)"), std::string::npos) << line;
    EXPECT_EQ(page.lines.back(), "showpage");
}

// Group 3 of the fixture has no founder, so the page holds only the text "no ancestral type". The
// status is still DIAGRAMLIB_DRAWN and nothing reaches the console.
TEST(CompactLayout, GroupWithoutFounderSaysSo) {
    const Page page = DrawFile(EngineFixturePath(), 3);
    EXPECT_EQ(page.status, DIAGRAMLIB_DRAWN);
    EXPECT_EQ(page.lines, TextPageLines("no ancestral type"));
    EXPECT_EQ(page.console, "");
}

} // namespace
} // namespace DiagramTest
