// Exact contents of the result and distance files of successful runs, through the loaded library.

#include "FounderLibrary.h"
#include "ReferenceBurst.h"

#include <gtest/gtest.h>

namespace founderlib::test {
namespace {

// A successful run with its exact expected result and distance file texts.
struct FilesCase {
    const char* name;
    std::string input;
    int32_t groupDefinition;
    int32_t locusCount;
    std::string result;
    std::string distance;
};

// Each case uses a new folder. The ASSERT stops the case before the distance text is dereferenced
// when the run left no distance file.
void ExpectFiles(const FilesCase& c) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    const BurstFiles files = RunLibrary(folder, c.input, c.groupDefinition, c.locusCount);
    EXPECT_EQ(files.status, 0);
    EXPECT_EQ(files.result, c.result);
    ASSERT_TRUE(files.distance.has_value());
    EXPECT_EQ(*files.distance, c.distance);
}

// ST 1 appears twice, so its FREQ is 2. STs 1–2 and 2–3 differ at one locus and 1–3 at two, so ST
// 2 has the most SLVs (2): it is starred and named on the AT line. ST 4 shares no locus with the
// others and stays a singleton. The distance rows form a lower triangle: row 3 holds 2 differences
// to ST 1 and 1 to ST 2.
TEST(BurstFiles, WorkedExampleOfThreeLoci) {
    ExpectFiles({"worked example",
                 "1\t1\t1\t1\r\n2\t1\t1\t2\r\n3\t1\t2\t2\r\n4\t5\t5\t5\r\n1\t1\t1\t1\r\n", 2, 3,
                 "group: 1\r\n"
                 "ST   FREQ  SLV   DLV   SAT\r\n"
                 "1  2 1 1 0\r\n"
                 "2* 1 2 0 0\r\n"
                 "3  1 1 1 0\r\n"
                 "Singletons\r\n"
                 "4\r\n",
                 "group: 1\r\n"
                 "1   \r\n"
                 "2   1   \r\n"
                 "3   2   1   \r\n"
                 "AT   2\r\n"
                 "//\r\n"});
}

// Edge cases of reading, grouping and numbering, each checked on both files.
TEST(BurstFiles, EdgeCases) {
    // Input holding no record gives only the Singletons line and an empty distance file. When a
    // group has no founder, its AT line reads 0 with "//" on the same line. With 2 loci and group
    // definition 1, STs 1 and 3 share nothing yet are joined through ST 2. A group definition
    // equal to the locus count links only identical profiles, so the two STs here stay singletons.
    const FilesCase cases[] = {
        {"empty input", "", 6, 7, "Singletons\r\n", ""},
        {"only blanks and line ends", " \t\r\n\r\n\v\f ", 6, 7, "Singletons\r\n", ""},
        {"repeated record counts as frequency; at most one SLV each means no founder",
         "7 1 2 3\n8 1 2 4\n7 1 2 3\n", 2, 3,
         "group: 1\r\nST   FREQ  SLV   DLV   SAT\r\n7  2 1 0 0\r\n8  1 1 0 0\r\nSingletons\r\n",
         "group: 1\r\n7   \r\n8   1   \r\nAT   0//\r\n"},
        {"incomplete last record is dropped", "1 1 1 1\n2 1 1 2\n3 1", 2, 3,
         "group: 1\r\nST   FREQ  SLV   DLV   SAT\r\n1  1 1 0 0\r\n2  1 1 0 0\r\nSingletons\r\n",
         "group: 1\r\n1   \r\n2   1   \r\nAT   0//\r\n"},
        {"seven loci chain: the middle ST has two SLVs and is the founder",
         "10 1 1 1 1 1 1 1\n20 1 1 1 1 1 1 2\n30 1 1 1 1 1 2 2\n", 6, 7,
         "group: 1\r\nST   FREQ  SLV   DLV   SAT\r\n10  1 1 1 0\r\n20* 1 2 0 0\r\n"
         "30  1 1 1 0\r\nSingletons\r\n",
         "group: 1\r\n10   \r\n20   1   \r\n30   2   1   \r\nAT   20\r\n//\r\n"},
        {"groups numbered by first member, members and singletons in table order",
         "5 1 1 1\n9 7 7 7\n3 1 1 2\n8 4 4 4\n6 9 9 9\n2 4 5 4\n", 2, 3,
         "group: 1\r\nST   FREQ  SLV   DLV   SAT\r\n5  1 1 0 0\r\n3  1 1 0 0\r\n"
         "group: 2\r\nST   FREQ  SLV   DLV   SAT\r\n8  1 1 0 0\r\n2  1 1 0 0\r\n"
         "Singletons\r\n9\r\n6\r\n",
         "group: 1\r\n5   \r\n3   1   \r\nAT   0//\r\n"
         "group: 2\r\n8   \r\n2   1   \r\nAT   0//\r\n"},
        {"signed, hexadecimal and octal numbers are read and written in decimal",
         "-1 0x10 010 +3\n-0X2 16 8 4\n", 2, 3,
         "group: 1\r\nST   FREQ  SLV   DLV   SAT\r\n-1  1 1 0 0\r\n-2  1 1 0 0\r\nSingletons\r\n",
         "group: 1\r\n-1   \r\n-2   1   \r\nAT   0//\r\n"},
        {"two loci: members sharing nothing are double locus variants", "1 1 1\n2 1 2\n3 2 2\n", 1,
         2,
         "group: 1\r\nST   FREQ  SLV   DLV   SAT\r\n1  1 1 1 0\r\n2* 1 2 0 0\r\n3  1 1 1 0\r\n"
         "Singletons\r\n",
         "group: 1\r\n1   \r\n2   1   \r\n3   2   1   \r\nAT   2\r\n//\r\n"},
        {"a group of five with satellites, linked through a chain",
         "1 1 1 1 1\n2 1 1 1 2\n3 1 1 2 2\n4 1 2 2 2\n5 2 2 2 2\n", 3, 4,
         "group: 1\r\nST   FREQ  SLV   DLV   SAT\r\n1  1 1 1 2\r\n2  1 2 1 1\r\n3  1 2 2 0\r\n"
         "4  1 2 1 1\r\n5  1 1 1 2\r\nSingletons\r\n",
         "group: 1\r\n1   \r\n2   1   \r\n3   2   1   \r\n4   3   2   1   \r\n"
         "5   4   3   2   1   \r\nAT   0//\r\n"},
        {"full group definition links nothing", "1 1 1 1\n2 1 1 2\n", 3, 3,
         "Singletons\r\n1\r\n2\r\n", ""},
    };
    for (const FilesCase& c : cases) {
        ExpectFiles(c);
    }
}

// Q and R both have the most SLVs (2) and one DLV each; P-Q-R-S is a chain of SLVs.
std::string TieInput(int qRecords, int rRecords) {
    // ST 1 is all ones; STs 2, 3 and 4 change one more locus each, giving the chain 1–2–3–4.
    // Repeating the record of ST 2 or ST 3 raises its FREQ, which decides the tie between them.
    std::string input = "1 1 1 1 1 1 1 1\n";
    for (int k = 0; k < qRecords; ++k) {
        input += "2 2 1 1 1 1 1 1\n";
    }
    for (int k = 0; k < rRecords; ++k) {
        input += "3 2 2 1 1 1 1 1\n";
    }
    return input + "4 2 2 2 1 1 1 1\n";
}

// STs 2 and 3 both have 2 SLVs and 1 DLV. With equal FREQ there is no founder. When ST 2 has more
// records it is the founder, and when ST 3 has more, ST 3 is.
TEST(BurstFiles, FounderTieSweep) {
    // Shared by all three cases: repeated records change FREQ but not the distances between STs.
    const std::string distanceRows =
        "group: 1\r\n1   \r\n2   1   \r\n3   2   1   \r\n4   3   2   1   \r\n";
    const FilesCase cases[] = {
        {"equal SLVs, DLVs and isolates: no founder", TieInput(1, 1), 6, 7,
         "group: 1\r\nST   FREQ  SLV   DLV   SAT\r\n1  1 1 1 1\r\n2  1 2 1 0\r\n3  1 2 1 0\r\n"
         "4  1 1 1 1\r\nSingletons\r\n",
         distanceRows + "AT   0//\r\n"},
        {"the earlier tied ST with more isolates stays founder", TieInput(2, 1), 6, 7,
         "group: 1\r\nST   FREQ  SLV   DLV   SAT\r\n1  1 1 1 1\r\n2* 2 2 1 0\r\n3  1 2 1 0\r\n"
         "4  1 1 1 1\r\nSingletons\r\n",
         distanceRows + "AT   2\r\n//\r\n"},
        {"the later tied ST with more isolates takes over", TieInput(1, 2), 6, 7,
         "group: 1\r\nST   FREQ  SLV   DLV   SAT\r\n1  1 1 1 1\r\n2  1 2 1 0\r\n3* 2 2 1 0\r\n"
         "4  1 1 1 1\r\nSingletons\r\n",
         distanceRows + "AT   3\r\n//\r\n"},
    };
    for (const FilesCase& c : cases) {
        ExpectFiles(c);
    }
}

// Each ST is a single locus variant of the one before and nothing else links, so the group is
// one long path that a search by recursion would follow to its end.
TEST(BurstFiles, LongChainGroupMatchesReference) {
    // A thousand STs of 7 loci; group definition 6 links only STs differing at one locus.
    constexpr int kLength = 1000;
    constexpr int kLoci = 7;
    std::string input;
    int profile[kLoci] = {};
    for (int st = 1; st <= kLength; ++st) {
        // Each ST changes one locus to its own ST number, a value that locus never held before. So
        // consecutive STs differ at exactly one locus, and STs two or more apart differ at two or
        // more.
        profile[st % kLoci] = st;
        input += std::to_string(st);
        for (const int allele : profile) {
            input += '\t' + std::to_string(allele);
        }
        input += "\r\n";
    }
    TempDir folder;
    const BurstFiles files = RunLibrary(folder, input, 6, kLoci);
    const ReferenceFiles expected = ReferenceBurst(input, 6, kLoci);
    EXPECT_EQ(files.status, 0);
    EXPECT_EQ(files.result, expected.result);
    // A group of a thousand members lists only its close pairs.
    ASSERT_TRUE(expected.distance.has_value());
    // With a thousand members the group is larger than the 500 of a full block, so the engine's
    // file is the reference written in sparse form.
    EXPECT_EQ(files.distance, WithSparseBlocks(*expected.distance, 500));
    EXPECT_NE(files.distance.value_or("").find("group: 1\r\nsparse\r\n1   \r\n2   1:1   \r\n"),
              std::string::npos);
    // All thousand STs form one group; a second group header would mean the chain was split.
    EXPECT_EQ(files.result.find("group: 2"), std::string::npos);
}

} // namespace
} // namespace founderlib::test
