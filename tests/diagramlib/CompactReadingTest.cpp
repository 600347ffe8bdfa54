// Finding and reading a group in the distance file, and every way that can go wrong.

#include "DiagramLibrary.h"
#include "TestGroups.h"
#include "diagramlib/diagramlib.h"

#include <gtest/gtest.h>

namespace DiagramTest {
namespace {

using namespace std::string_literals;

// Groups 1 to 3 are drawn from the fixture as it stands, then again with every line end turned
// into LF and into CR; the page text must not change.
TEST(CompactReading, EveryLineEndGivesTheSameDrawing) {
    const std::string engineText = ReadFile(EngineFixturePath());
    // Ensures the fixture really uses CRLF, so that both conversions alter the input.
    ASSERT_NE(engineText.find("\r\n"), std::string::npos);
    for (const std::int32_t group : {1, 2, 3}) {
        const Page expected = Draw(engineText, group);
        ASSERT_EQ(expected.status, DIAGRAMLIB_DRAWN);
        for (const std::string lineEnd : {"\n", "\r"}) {
            SCOPED_TRACE("group " + std::to_string(group) + ", line end " +
                         (lineEnd == "\n" ? "LF" : "CR"));
            const Page page = Draw(WithLineEnds(engineText, lineEnd), group);
            EXPECT_EQ(page.status, DIAGRAMLIB_DRAWN);
            EXPECT_EQ(page.text, expected.text);
        }
    }
}

TEST(CompactReading, FindsTheGroupOnlyByItsWholeHeaderLine) {
    const std::string star = ReadFile(EngineFixturePath());
    // Only group 1's block: the fixture text up to the header of group 2.
    const std::string starBlock = star.substr(0, star.find("group: 2"));
    const std::string expected = Draw(starBlock, 1).text;
    // An empty drawing would let every case below match trivially.
    ASSERT_FALSE(expected.empty());
    // A complete, well-formed group 1 whose founder is 11 instead of 10. If the reader took it for
    // the real header, the page would differ from expected.
    const std::string decoy =
        "group: 1\r\n10   \r\n11   1   \r\n12   1   2   \r\nAT   11\r\n//\r\n";
    // 100000 characters, long enough to outrun any fixed-size line buffer.
    const std::string longLine(100000, 'x');
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"a group whose number starts alike comes first", "group: 12\r\n90   \r\n91   1   \r\n"
                                                          "92   1   2   \r\nAT   90\r\n//\r\n" +
                                                              starBlock},
        // Read through a short fixed buffer, the second piece of this line would be the header.
        {"a long line ends in the header text", std::string(148, 'x') + decoy + starBlock},
        {"a very long line comes first", longLine + "\r\n" + starBlock},
        {"the last line has no line end", starBlock.substr(0, starBlock.size() - 6)},
    };
    // In every case group 1 must be found only at starBlock's own header line and drawn exactly as
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Page page = Draw(c.text, 1);
        EXPECT_EQ(page.status, DIAGRAMLIB_DRAWN);
        EXPECT_EQ(page.text, expected);
    }
}

// Each case either lacks a line exactly equal to "group: 1" (not found) or has one followed by a
// block that cannot be read (unreadable). Both give a page with one line of text and no console
// output.
TEST(CompactReading, BadBlocksGiveAPageSayingWhy) {
    const std::string notFound = "group 1 not found";
    const std::string unreadable = "group 1: distance data unreadable";
    struct Case {
        const char* name;
        std::string text;
        std::int32_t status;
        std::string shown;
    };
    // 99999999999 is larger than the 2147483647 an std::int32_t can hold, so it counts as
    // unreadable. The binary case uses an s literal so the NUL byte stays in the string rather
    // than ending it.
    const Case cases[] = {
        {"empty file", "", DIAGRAMLIB_GROUP_NOT_FOUND, notFound},
        {"other groups only", "group: 2\r\n10   \r\nAT   0//\r\n", DIAGRAMLIB_GROUP_NOT_FOUND,
         notFound},
        {"header with a trailing blank", "group: 1 \r\n10   \r\nAT   0//\r\n",
         DIAGRAMLIB_GROUP_NOT_FOUND, notFound},
        {"ends after the header", "group: 1\r\n", DIAGRAMLIB_GROUP_UNREADABLE, unreadable},
        {"ends inside a row", "group: 1\r\n10   \r\n11   ", DIAGRAMLIB_GROUP_UNREADABLE,
         unreadable},
        {"ST not a number", "group: 1\r\nST10   \r\nAT   0//\r\n", DIAGRAMLIB_GROUP_UNREADABLE,
         unreadable},
        {"ST too large", "group: 1\r\n99999999999   \r\nAT   0//\r\n", DIAGRAMLIB_GROUP_UNREADABLE,
         unreadable},
        {"difference not a number", "group: 1\r\n10   \r\n11   one   \r\nAT   0//\r\n",
         DIAGRAMLIB_GROUP_UNREADABLE, unreadable},
        {"negative difference", "group: 1\r\n10   \r\n11   -1   \r\nAT   0//\r\n",
         DIAGRAMLIB_GROUP_UNREADABLE, unreadable},
        {"row without its difference", "group: 1\r\n10   \r\n11   \r\nAT   10\r\n//\r\n",
         DIAGRAMLIB_GROUP_UNREADABLE, unreadable},
        {"next group before the founder line",
         "group: 1\r\n10   \r\n11   1   \r\ngroup: 2\r\n20   \r\nAT   0//\r\n",
         DIAGRAMLIB_GROUP_UNREADABLE, unreadable},
        {"founder missing", "group: 1\r\n10   \r\n11   1   \r\nAT", DIAGRAMLIB_GROUP_UNREADABLE,
         unreadable},
        {"founder not a number", "group: 1\r\n10   \r\n11   1   \r\nAT   //\r\n",
         DIAGRAMLIB_GROUP_UNREADABLE, unreadable},
        {"founder too large", "group: 1\r\n10   \r\n11   1   \r\nAT   99999999999\r\n//\r\n",
         DIAGRAMLIB_GROUP_UNREADABLE, unreadable},
        {"founder not a member", "group: 1\r\n10   \r\n11   1   \r\nAT   12\r\n//\r\n",
         DIAGRAMLIB_GROUP_UNREADABLE, unreadable},
        {"binary junk", "group: 1\r\n\0\x01\xff   \r\nAT   0//"s, DIAGRAMLIB_GROUP_UNREADABLE,
         unreadable},
        {"very long word", "group: 1\r\n" + std::string(100000, '7') + "\r\nAT   0//\r\n",
         DIAGRAMLIB_GROUP_UNREADABLE, unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Page page = Draw(c.text, 1);
        EXPECT_EQ(page.status, c.status);
        EXPECT_EQ(page.lines, TextPageLines(c.shown));
        EXPECT_EQ(page.console, "");
    }
}

// Inputs the reader must accept: slashes glued to the founder, tabs, LF-only line ends and blank
// lines, an over-long difference, and negative ST numbers.
TEST(CompactReading, OddButReadableBlocksAreDrawn) {
    struct Case {
        const char* name;
        std::string text;
        std::string founderLabel;
    };
    const Case cases[] = {
        {"founder line followed directly by slashes",
         "group: 1\r\n10   \r\n11   1   \r\n12   1   2   \r\nAT   10//\r\n", "(10) show"},
        {"tabs and blank lines between words", "group: 1\n\n10\t\n11\t1\n\n12\t1\t2\nAT\t10\n//\n",
         "(10) show"},
        {"difference with many digits counts as three or more",
         "group: 1\r\n10   \r\n11   1   \r\n12   1   123456789012345678901234567890   \r\n"
         "AT   11\r\n//\r\n",
         "(11) show"},
        {"negative ST numbers", "group: 1\r\n-5   \r\n-6   1   \r\nAT   -5\r\n//\r\n", "(-5) show"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Page page = Draw(c.text, 1);
        EXPECT_EQ(page.status, DIAGRAMLIB_DRAWN);
        // Index HeaderLines().size() + 1 is the founder's label line, right after its moveto; the
        // assert keeps that index in range.
        ASSERT_GT(page.lines.size(), HeaderLines().size() + 1);
        EXPECT_EQ(page.lines[HeaderLines().size() + 1], c.founderLabel);
        EXPECT_EQ(page.lines.back(), "showpage");
    }
}

// A missing file, a folder and a null path must each return DIAGRAMLIB_FILE_UNREADABLE and still
// write a page saying so.
TEST(CompactReading, UnreadableDistanceFileGivesAPageSayingSo) {
    ScratchDir scratch;
    const std::filesystem::path psPath = scratch.Path("group.ps");
    const std::string missing = scratch.Path("missing.tmp").string();
    const std::string folder = scratch.Path("folder").string();
    std::filesystem::create_directory(folder);
    for (const char* distancePath :
         {missing.c_str(), folder.c_str(), static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(distancePath == nullptr ? "no path" : distancePath);
        // The page is removed first, so the page read back is the one this call wrote.
        std::filesystem::remove(psPath);
        EXPECT_EQ(CompactRaw(1, distancePath, psPath.c_str()), DIAGRAMLIB_FILE_UNREADABLE);
        EXPECT_EQ(SplitCrLf(ReadFile(psPath)), TextPageLines("distance file could not be read"));
    }
}

// The page path lies in a folder that does not exist, is itself a folder, or is null; each must
// return DIAGRAMLIB_PAGE_NOT_WRITTEN.
TEST(CompactReading, UnwritablePageIsReportedWithoutACrash) {
    ScratchDir scratch;
    const std::filesystem::path distancePath = scratch.Path("distance.tmp");
    WriteFile(distancePath, ReadFile(EngineFixturePath()));
    const std::string inMissingFolder = scratch.Path("missing/group.ps").string();
    const std::string folder = scratch.Path("folder").string();
    std::filesystem::create_directory(folder);
    for (const char* psPath :
         {inMissingFolder.c_str(), folder.c_str(), static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(psPath == nullptr ? "no path" : psPath);
        EXPECT_EQ(CompactRaw(1, distancePath.c_str(), psPath), DIAGRAMLIB_PAGE_NOT_WRITTEN);
    }
    // The missing folder must not be created along the way.
    EXPECT_FALSE(std::filesystem::exists(inMissingFolder));
}

// TreeGroup(1, 2500) is drawn whole despite the AT warning; the first, middle and last members are
// looked for.
TEST(CompactReading, ThousandsOfMembersAreDrawn) {
    const Page page = Draw(TreeGroup(1, 2500), 1);
    EXPECT_EQ(page.status, DIAGRAMLIB_DRAWN);
    EXPECT_EQ(page.console, "warning: maximum number of ATs reached\nSAT\n");
    EXPECT_EQ(page.lines.back(), "showpage");
    for (const std::int32_t st : {2, 1000, 2500}) {
        const std::string number = std::to_string(st);
        // A member counts as drawn if its label appears as a whole line, with or without the
        // leading semicolon.
        const bool labelled =
            page.text.find("\r\n(" + number + ") show\r\n") != std::string::npos ||
            page.text.find("\r\n(;" + number + ") show\r\n") != std::string::npos;
        EXPECT_TRUE(labelled) << st;
    }
}

// 5001 members, one over the 5000 limit named on the page.
TEST(CompactReading, TooLargeGroupGivesAPageSayingSo) {
    const Page page = Draw(DistantGroup(1, 5001), 1);
    EXPECT_EQ(page.status, DIAGRAMLIB_GROUP_TOO_LARGE);
    EXPECT_EQ(page.lines, TextPageLines("group 1 too large to draw (more than 5000 members)"));
}

} // namespace
} // namespace DiagramTest
