/*
 * Checks ParseFasta, which splits FASTA text into sequences and headers and flags text that ends
 * on a header, and NumberAlleles, which gives each record its allele number from its header or its
 * position. Table-driven cases cover line endings, trimming, byte order marks and odd bytes, and
 * each case also checks Count and FirstLength against the expected sequences. NumberAlleles takes
 * the parsed FastaContent, so the parse always comes first.
 */
#include "input/FastaReader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// One parse case: the text, the sequences expected in file order, and whether the text ends on a
// header line.
struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> sequences;
    bool endsOnHeader;
};

TEST(FastaReader, ReadsHeadersAndSequenceLines) {
    // \r\n, \n and a lone \r each end a line, so \n\r in MixedLineEnds is two line ends. Only
    // spaces at either end of a line are trimmed, and > marks a header only in the first column,
    // so the trimmed " >b" joins the sequence. A byte order mark is dropped only at the very start
    // of the text. endsOnHeader holds only when no line, not even an empty one, follows the last
    // header.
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
        // FirstLength is 0 when the text has no records.
        EXPECT_EQ(content.FirstLength(),
                  c.sequences.empty() ? 0 : static_cast<long>(c.sequences[0].size()));
    }
}

TEST(FastaReader, KeepsEachHeaderWithoutItsMark) {
    // The > and the line end go, but the trailing space in "abcZ_1 " and the leading one in " 12"
    // stay; text before the first header gives no header.
    const FastaContent content = ParseFasta("x\n>abcZ_1 \r\nGA\n>\nTC\n> 12\nAA\n");
    EXPECT_EQ(content.headers, (std::vector<std::string>{"abcZ_1 ", "", " 12"}));
}

// Header numbers decide only when every header ends in one; the first problem in file order is
// named as its header writes it, leading zeros left out.
TEST(FastaReader, NumbersAllelesByHeaderOrByPosition) {
    using Problem = AlleleNumbers::Problem;
    struct NumberCase {
        const char* name;
        std::string text;
        std::vector<long> numbers; // empty: by position
        Problem problem;
        std::string badNumber;
    };
    // A number counts only at the very end of the header, after trailing spaces and tabs ("abcZ_3
    // \t" is 3, "abcZ_1 allele" has none); 1 to 32767 is the accepted range; "abcZ_002" repeats 2
    // and is reported as 2; in the last case 0 comes first and is named, although 1 is also
    // repeated.
    const NumberCase cases[] = {
        {"Underscore", ">abcZ_1\nA\n>abcZ_2\nA\n", {1, 2}, Problem::None, ""},
        {"GapsAndOrder", ">abcZ_4\nA\n>abcZ_1\nA\n>abcZ_9\nA\n", {4, 1, 9}, Problem::None, ""},
        {"EveryStyle",
         ">abcZ12\nA\n>7\nA\n>abcZ_3  \t\nA\n>x 0040\nA\n",
         {12, 7, 3, 40},
         Problem::None,
         ""},
        {"Highest", ">a32767\nA\n", {32767}, Problem::None, ""},
        {"OneWithoutNumber", ">abcZ_1\nA\n>abcZ\nA\n>abcZ_3\nA\n", {}, Problem::None, ""},
        {"NoNumbers", ">a\nA\n>b\nA\n", {}, Problem::None, ""},
        {"EmptyHeaders", ">\nA\n>\nA\n", {}, Problem::None, ""},
        {"NumberInsideOnly", ">abcZ_1 allele\nA\n", {}, Problem::None, ""},
        {"NoRecords", "", {}, Problem::None, ""},
        {"Duplicate", ">abcZ_1\nA\n>abcZ_2\nA\n>abcZ_002\nA\n", {}, Problem::Duplicate, "2"},
        {"Zero", ">abcZ_1\nA\n>abcZ_000\nA\n", {}, Problem::OutOfRange, "0"},
        {"AboveRange", ">abcZ_32768\nA\n", {}, Problem::OutOfRange, "32768"},
        {"Huge",
         ">abcZ_1\nA\n>abcZ_99999999999999999999\nA\n",
         {},
         Problem::OutOfRange,
         "99999999999999999999"},
        {"FirstProblemInFileOrder", ">0\nA\n>1\nA\n>1\nA\n", {}, Problem::OutOfRange, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FastaContent content = ParseFasta(c.text);
        const AlleleNumbers numbers = NumberAlleles(content);
        EXPECT_EQ(numbers.numbers, c.numbers);
        EXPECT_EQ(numbers.problem, c.problem);
        EXPECT_EQ(numbers.badNumber, c.badNumber);
        if (c.problem == Problem::None) {
            // Of takes a 0-based record index: its header number, or i + 1 when numbering is by
            // position.
            for (std::size_t i = 0; i < content.sequences.size(); ++i)
                EXPECT_EQ(numbers.Of(i), c.numbers.empty() ? long(i) + 1 : c.numbers[i]);
        }
    }
}

TEST(FastaReader, SurvivesArbitraryBytes) {
    std::string junk;
    // A fixed, repeatable byte sequence; the test checks only that parsing finishes and the
    // sequences hold no more bytes than the input.
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>((i * 7919 + 13) % 256);
    const FastaContent content = ParseFasta(junk);
    std::size_t total = 0;
    for (const auto& s : content.sequences)
        total += s.size();
    EXPECT_LE(total, junk.size());
}

} // namespace
