#include "input/FastaReader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> sequences;
    bool endsOnHeader;
};

TEST(FastaReader, ReadsHeadersAndSequenceLines) {
    const Case cases[] = {
        {"CrLf", ">a\r\nGATC\r\nGG\r\n>b\r\nTTAA\r\n", {"GATCGG", "TTAA"}, false},
        {"Lf", ">a\nGATC\nGG\n>b\nTTAA\n", {"GATCGG", "TTAA"}, false},
        {"LoneCr", ">a\rGATC\rGG\r>b\rTTAA\r", {"GATCGG", "TTAA"}, false},
        {"NoFinalLineEnd", ">a\nGATC\n>b\nTTAA", {"GATC", "TTAA"}, false},
        {"MixedLineEnds", ">a\r\nGA\nTC\r>b\n\rTT", {"GATC", "TT"}, false},
        {"TextBeforeFirstHeaderIgnored", "comment\n\nGGGG\n>a\nAC\n", {"AC"}, false},
        {"SpacesAroundLinesTrimmed", ">a\n  GA  \n TC\n", {"GATC"}, false},
        {"SpaceInsideKept", ">a\nGA TC\n", {"GA TC"}, false},
        {"TabsNotTrimmed", ">a\n\tGATC\t\n", {"\tGATC\t"}, false},
        {"CaseKept", ">a\ngAtC\n", {"gAtC"}, false},
        {"IndentedHeaderIsSequence", ">a\nGA\n >b\nTC\n", {"GA>bTC"}, false},
        {"EmptyAndRepeatedHeaders", ">\n>\nGA\n>x\n", {"", "GA", ""}, true},
        {"EndsOnHeader", ">a\nGATC\n>b\n", {"GATC", ""}, true},
        {"EndsOnHeaderWithoutLineEnd", ">a\nGATC\n>b", {"GATC", ""}, true},
        {"EmptyLineAfterLastHeader", ">a\nGATC\n>b\n\n", {"GATC", ""}, false},
        {"EmptyText", "", {}, false},
        {"NoHeader", "GATC\nGATC\n", {}, false},
        {"NulBytesKept", ">a\n\0GA\0\n"s, {"\0GA\0"s}, false},
        {"ByteOrderMarkBeforeFirstHeader",
         "\xEF\xBB\xBF>a\r\nGA\r\n>b\r\nTC\r\n",
         {"GA", "TC"},
         false},
        {"ByteOrderMarkElsewhereKept", ">a\n\xEF\xBB\xBFGA\n", {"\xEF\xBB\xBFGA"}, false},
        {"ByteOrderMarkBeforeText", "\xEF\xBB\xBF; comment\n>a\nGA\n", {"GA"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FastaContent content = ParseFasta(c.text);
        EXPECT_EQ(content.sequences, c.sequences);
        EXPECT_EQ(content.endsOnHeader, c.endsOnHeader);
        EXPECT_EQ(content.Count(), static_cast<long>(c.sequences.size()));
        EXPECT_EQ(content.FirstLength(),
                  c.sequences.empty() ? 0 : static_cast<long>(c.sequences[0].size()));
    }
}

TEST(FastaReader, SurvivesArbitraryBytes) {
    std::string junk;
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>((i * 7919 + 13) % 256);
    const FastaContent content = ParseFasta(junk);
    std::size_t total = 0;
    for (const auto& s : content.sequences)
        total += s.size();
    EXPECT_LE(total, junk.size());
}

} // namespace
