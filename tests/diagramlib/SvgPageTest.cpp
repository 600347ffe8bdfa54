// The SVG picture that the library writes beside each page: the same drawing, readable by any
// browser.

#include "DiagramLibrary.h"
#include "TestGroups.h"
#include "diagramlib/diagramlib.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <numbers>
#include <sys/wait.h>

namespace DiagramTest {
namespace {

std::vector<std::string> Elements(const std::string& svg, const std::string& tag) {
    std::vector<std::string> found;
    for (auto at = svg.find("<" + tag + " "); at != std::string::npos;
         at = svg.find("<" + tag + " ", at + 1))
        found.push_back(svg.substr(at, svg.find('\n', at) - at));
    return found;
}

// Decimal text as the picture writes it: at most three decimals, no trailing zeros.
std::string Num(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    return s;
}

TEST(SvgPage, StarGroupShowsItsLabelsWhereThePageDoes) {
    const Page page = Draw(ReadFile(EngineFixturePath()), 1);
    ASSERT_EQ(page.status, DIAGRAMLIB_DRAWN);
    ASSERT_FALSE(page.picture.empty());
    EXPECT_EQ(page.picture.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    EXPECT_NE(page.picture.find("width=\"1224\" height=\"1584\" viewBox=\"0 0 612 792\""),
              std::string::npos);
    EXPECT_TRUE(page.picture.ends_with("</svg>\n"));
    const auto texts = Elements(page.picture, "text");
    // The footer, the founder twice (drawn first, then again with the founders) and five SLVs.
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_NE(texts[0].find(">Tavrin - BURST expanded view</text>"), std::string::npos);
    EXPECT_NE(texts[1].find("x=\"288\" y=\"432\""), std::string::npos) << texts[1];
    // SLV k one unit (25 points) from the founder at 72 k degrees, the label turned with it; the
    // page's y axis points up, the picture's down.
    for (int k = 1; k <= 5; ++k) {
        const double a = 72.0 * k * std::numbers::pi / 180;
        const std::string x = Num(288 - 25 * std::sin(a));
        const std::string y = Num(792 - (360 + 25 * std::cos(a)));
        const std::string& t = texts[static_cast<std::size_t>(k) + 2];
        EXPECT_NE(t.find("x=\"" + x + "\" y=\"" + y + "\" transform=\"rotate(" + Num(-72.0 * k) +
                         " " + x + " " + y + ")\""),
                  std::string::npos)
            << t;
    }
    // The founder's circles of half and one and a half units, and the grey one of two and a half.
    const auto circles = Elements(page.picture, "circle");
    ASSERT_GE(circles.size(), 3u);
    EXPECT_NE(circles[0].find("cx=\"288\" cy=\"432\" r=\"12.5\" fill=\"none\" stroke=\"#000000\""),
              std::string::npos)
        << circles[0];
    EXPECT_NE(circles[2].find("r=\"62.5\" fill=\"none\" stroke=\"#ababab\""), std::string::npos)
        << circles[2];
}

TEST(SvgPage, SatelliteConnectorsAreLinesFromTheirParents) {
    const Page page = Draw(TwoLocusSatellitesGroup(), 1);
    ASSERT_EQ(page.status, DIAGRAMLIB_DRAWN);
    // Two-locus steps are grey, as on the page.
    const auto paths = Elements(page.picture, "path");
    ASSERT_FALSE(paths.empty());
    EXPECT_NE(paths.back().find("stroke=\"#ababab\""), std::string::npos) << paths.back();
    for (const char* label : {">33</text>", ">;34</text>"})
        EXPECT_NE(page.picture.find(label), std::string::npos) << label;
}

TEST(SvgPage, MembersWithoutAPlaceAreListedAtTheFoot) {
    const Page page = Draw(UnreachableMemberGroup(), 1);
    ASSERT_EQ(page.status, DIAGRAMLIB_DRAWN);
    EXPECT_NE(page.picture.find(">Not placed: 4</text>"), std::string::npos) << page.picture;
    EXPECT_EQ(page.text.find("(4) show"), std::string::npos);
}

TEST(SvgPage, TextPagesHaveTheirPictureToo) {
    for (const auto& [text, group, shown] : std::vector<std::tuple<std::string, int, std::string>>{
             {ReadFile(EngineFixturePath()), 3, "no ancestral type"},
             {ReadFile(EngineFixturePath()), 9, "group 9 not found"},
             {"group: 1\r\nsparse\r\n1   \r\n2   1:1   \r\nAT   1\r\n//\r\n", 1,
              "group 1 too large to draw (only its close pairs are listed)"}}) {
        SCOPED_TRACE(shown);
        const Page page = Draw(text, group);
        EXPECT_EQ(page.lines, TextPageLines(shown));
        EXPECT_NE(page.picture.find(">" + shown + "</text>"), std::string::npos);
    }
}

TEST(SvgPage, PictureGoesBesideThePage) {
    ScratchDir scratch;
    const auto distance = scratch.Path("distance.tmp");
    WriteFile(distance, ReadFile(EngineFixturePath()));
    for (const auto& [page, picture] : std::vector<std::pair<std::string, std::string>>{
             {"~vext12AB.ps", "~vext12AB.svg"}, {"page", "page.svg"}, {"page.PS", "page.PS.svg"}}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(Compact(1, distance.string(), scratch.Path(page).string()), DIAGRAMLIB_DRAWN);
        EXPECT_TRUE(std::filesystem::exists(scratch.Path(picture)));
    }
}

} // namespace
} // namespace DiagramTest
