// Failed runs through the loaded library: the result file holds only the failure text, and the
// distance file of an earlier run stays as it was.

#include "FounderLibrary.h"

#include <climits>
#include <filesystem>
#include <gtest/gtest.h>

namespace founderlib::test {
namespace {

// Written into the distance file before each failing run. After the run the file must still hold
// exactly these bytes, which shows that a failed run leaves an earlier distance file alone.
const std::string kEarlierDistance = "group: 1\r\nearlier run\r\n";

// One failing input: the name labels the case in failure output, and result is the exact text the
// result file must hold, line ends included.
struct FailureCase {
    const char* name;
    std::string input;
    std::string result;
};

// Runs the cases from begin up to end with the same arguments. Each one gets status 1, the
// expected result text and an unchanged distance file.
void ExpectFailures(const FailureCase* begin, const FailureCase* end, int32_t groupDefinition,
                    int32_t locusCount) {
    for (const FailureCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->name);
        // A new folder for each case, so no result or distance file from an earlier case can
        // satisfy this one.
        TempDir folder;
        folder.Write(kDistanceName, kEarlierDistance);
        const BurstFiles files = RunLibrary(folder, c->input, groupDefinition, locusCount);
        EXPECT_EQ(files.status, 1);
        EXPECT_EQ(files.result, c->result);
        EXPECT_EQ(files.distance, kEarlierDistance);
    }
}

// All cases run with group definition 2 of 3 loci, so a complete record is an ST and three
// alleles. Where one input holds more than one fault, the expected text shows which failure the
// engine reports first.
TEST(BurstFailures, MalformedInput) {
    const std::string error = "Error in input\r\nProgram exited";
    // The NUL case passes its length explicitly, because building from a plain C string would stop
    // at the NUL and lose the bytes after it. In the last case, 6 and 7 share a profile and are
    // met first in reading order. The expected pair is still 5 and 8, because the pair is chosen
    // by the table position of its first member.
    const FailureCase cases[] = {
        {"letters", "1 2 3 x\n", error},
        {"digits followed by letters", "1 2 3 4abc\n", error},
        {"decimal point", "1 2 3 1.5\n", error},
        {"octal number with digit 8", "1 2 3 08\n", error},
        {"hexadecimal prefix without digits", "1 2 3 0x\n", error},
        {"sign alone", "1 - 2 3\n", error},
        {"two signs", "1 --2 2 3\n", error},
        {"sign joining two numbers", "1 2-3 4\n", error},
        {"just above the largest 32-bit number", "1 2 3 2147483648\n", error},
        {"just below the smallest 32-bit number", "1 2 3 -2147483649\n", error},
        {"hexadecimal overflow", "1 0x100000000 2 3\n", error},
        {"very long number", "1 2 3 99999999999999999999999999999\n", error},
        {"NUL byte", std::string("1 2 3 4\n5 6\0 7 8\n", 16), error},
        {"bad token inside an incomplete last record", "1 2 3 4\n5 6 y", error},
        {"bad token before a repeated ST", "1 2 3 4\nz\n1 2 3 5\n", error},
        {"inconsistent ST", "1 2 3 4\n1 2 3 5\n", "Inconsistency in ST 1\r\nProgram exited"},
        {"inconsistency is reported before a later bad token", "1 2 3 4\n1 2 9 4\nq\n",
         "Inconsistency in ST 1\r\nProgram exited"},
        {"same profile", "5 1 1 1\n6 2 2 2\n7 1 1 1\n",
         "STs 5 ,7 have the same profileProgram exited"},
        {"first pair in table order, not the first repeat met",
         "5 1 1 1\n6 2 2 2\n7 2 2 2\n8 1 1 1\n", "STs 5 ,8 have the same profileProgram exited"},
    };
    // Group definition 2 and 3 loci, matching the four numbers per record in every input above.
    ExpectFailures(std::begin(cases), std::end(cases), 2, 3);
}

// With 3 loci the four numbers form one record, with ST -2147483648. Its alleles are both 32-bit
// limits, written once in decimal and once in hexadecimal. A lone ST has no links, so the run
// succeeds and lists it as the only singleton.
TEST(BurstFailures, LimitsOfThirtyTwoBitNumbersAreAccepted) {
    TempDir folder;
    const BurstFiles files =
        RunLibrary(folder, "-2147483648 2147483647 0x7fffffff -0x80000000\n", 1, 3);
    EXPECT_EQ(files.status, 0);
    EXPECT_EQ(files.result, "Singletons\r\n-2147483648\r\n");
}

// Bad arguments fail before any input is read. The messages show a locus count of 0 or below
// rejected, and a group definition of 0 or above the locus count rejected.
TEST(BurstFailures, InvalidArguments) {
    struct Case {
        const char* name;
        int32_t groupDefinition;
        int32_t locusCount;
        std::string result;
    };
    // The INT_MIN case checks that the smallest value is printed in full in the message.
    const Case cases[] = {
        {"no loci", 1, 0, "Invalid locus count 0\r\nProgram exited"},
        {"negative locus count", 1, -3, "Invalid locus count -3\r\nProgram exited"},
        {"group definition 0", 0, 7, "Invalid group definition 0 for 7 loci\r\nProgram exited"},
        {"group definition above the loci", 8, 7,
         "Invalid group definition 8 for 7 loci\r\nProgram exited"},
        {"smallest group definition", INT_MIN, 7,
         "Invalid group definition -2147483648 for 7 loci\r\nProgram exited"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        folder.Write(kDistanceName, kEarlierDistance);
        // Eight numbers form one complete record for 7 loci, so only the arguments can make these
        // runs fail.
        const BurstFiles files =
            RunLibrary(folder, "1 1 1 1 1 1 1 1\n", c.groupDefinition, c.locusCount);
        EXPECT_EQ(files.status, 1);
        EXPECT_EQ(files.result, c.result);
        EXPECT_EQ(files.distance, kEarlierDistance);
    }
}

// With INT_MAX loci the five numbers never complete a record. The incomplete record is dropped,
// and the run succeeds with an empty singleton list.
TEST(BurstFailures, HugeLocusCountReadsNoCompleteRecord) {
    TempDir folder;
    const BurstFiles files = RunLibrary(folder, "1 2 3 4 5\n", 1, INT_MAX);
    EXPECT_EQ(files.status, 0);
    EXPECT_EQ(files.result, "Singletons\r\n");
}

// A null input or distance path gets status 1, and the message goes into the result file. A null
// result path gets status 2, leaving nowhere to write a message; with all three paths null the
// status is also 2.
TEST(BurstFailures, MissingPaths) {
    const auto burst = LoadFounderLibrary().burst;
    TempDir folder;
    folder.Write(kInputName, "1 1 1\n");
    const std::string input = folder.File(kInputName);
    const std::string distance = folder.File(kDistanceName);
    const std::string result = folder.File(kResultName);

    EXPECT_EQ(burst(nullptr, distance.c_str(), result.c_str(), 1, 2), 1);
    EXPECT_EQ(folder.Read(kResultName), "No input file given\r\nProgram exited");
    EXPECT_EQ(burst(input.c_str(), nullptr, result.c_str(), 1, 2), 1);
    EXPECT_EQ(folder.Read(kResultName), "No distance file given\r\nProgram exited");
    EXPECT_EQ(burst(input.c_str(), distance.c_str(), nullptr, 1, 2), 2);
    EXPECT_EQ(burst(nullptr, nullptr, nullptr, 0, 0), 2);
    // None of these calls created the distance file.
    EXPECT_FALSE(folder.Exists(kDistanceName));
}

// Opening and reading are separate failures: a missing path cannot be opened, while a directory
// opens but cannot be read as input.
TEST(BurstFailures, FilesThatCannotBeOpened) {
    const auto burst = LoadFounderLibrary().burst;
    TempDir folder;
    folder.Write(kInputName, "1 1 1\n2 1 2\n");
    const std::string input = folder.File(kInputName);
    const std::string distance = folder.File(kDistanceName);
    const std::string result = folder.File(kResultName);
    // Lies in a subfolder that does not exist, so the file can be neither opened nor created.
    const std::string missing = folder.File("missing/file.tmp");

    EXPECT_EQ(burst(missing.c_str(), distance.c_str(), result.c_str(), 1, 2), 1);
    EXPECT_EQ(folder.Read(kResultName), "Cannot open input file " + missing + "\r\nProgram exited");

    std::filesystem::create_directory(folder.File("folder"));
    const std::string directory = folder.File("folder");
    EXPECT_EQ(burst(directory.c_str(), distance.c_str(), result.c_str(), 1, 2), 1);
    EXPECT_EQ(folder.Read(kResultName),
              "Cannot read input file " + directory + "\r\nProgram exited");

    EXPECT_EQ(burst(input.c_str(), missing.c_str(), result.c_str(), 1, 2), 1);
    EXPECT_EQ(folder.Read(kResultName),
              "Cannot open distance file " + missing + "\r\nProgram exited");

    // An unopenable result path gives status 2, as a null one does. The distance file is not
    // written either.
    EXPECT_EQ(burst(input.c_str(), distance.c_str(), missing.c_str(), 1, 2), 2);
    EXPECT_FALSE(folder.Exists(kDistanceName));
}

TEST(BurstFailures, DistanceFileThatCannotBeWrittenFailsTheRun) {
    // Writes to /dev/full fail for lack of space, so the distance file opens but cannot be
    // written. The test is skipped on systems without it.
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full to fail writes";
    }
    const auto burst = LoadFounderLibrary().burst;
    TempDir folder;
    folder.Write(kInputName, "1 1 1\n2 1 2\n");
    const std::string input = folder.File(kInputName);
    const std::string result = folder.File(kResultName);
    EXPECT_EQ(burst(input.c_str(), "/dev/full", result.c_str(), 1, 2), 1);
    EXPECT_EQ(folder.Read(kResultName), "Cannot write distance file /dev/full\r\nProgram exited");
}

// Ten thousand 'x' bytes are far longer than the new result. The exact comparison shows the old
// file is replaced, not overwritten in place with its tail left behind.
TEST(BurstFailures, ResultFileOfAnEarlierRunIsReplaced) {
    TempDir folder;
    folder.Write(kResultName, std::string(10000, 'x'));
    const BurstFiles files = RunLibrary(folder, "1 1 1\n", 1, 2);
    EXPECT_EQ(files.result, "Singletons\r\n1\r\n");
}

// The same path is both input and result. The expected contents, the full result of two linked
// STs, show that the input was read completely before the result was written over it.
TEST(BurstFailures, ResultPathNamingTheInputReadsTheInputFirst) {
    const auto burst = LoadFounderLibrary().burst;
    TempDir folder;
    folder.Write(kInputName, "1 1 1\n2 1 2\n");
    const std::string input = folder.File(kInputName);
    const std::string distance = folder.File(kDistanceName);
    EXPECT_EQ(burst(input.c_str(), distance.c_str(), input.c_str(), 1, 2), 0);
    EXPECT_EQ(
        folder.Read(kInputName),
        "group: 1\r\nST   FREQ  SLV   DLV   SAT\r\n1  1 1 0 0\r\n2  1 1 0 0\r\nSingletons\r\n");
}

// Outside a run, dfs returns -1 for every position tried, including the extremes. After a run has
// finished it again returns -1.
TEST(BurstFailures, DfsOutsideARunDoesNothing) {
    const auto& library = LoadFounderLibrary();
    for (const int32_t position : {INT_MIN, -1, 0, 1, 2, INT_MAX}) {
        EXPECT_EQ(library.dfs(position), -1) << position;
    }
    TempDir folder;
    RunLibrary(folder, "1 1 1\n2 1 2\n", 1, 2);
    EXPECT_EQ(library.dfs(1), -1);
}

} // namespace
} // namespace founderlib::test
