/*
 * Tests ParseBatchCommandLine and RunRequest::Parse on their own, without running any analysis.
 * The cases cover the order and settings of runs, the defaults for missing alleles and
 * select-where, and --new-species needing a table. They also cover the exit status and stderr
 * message for bad usage and for --help. Parse prepends the program name, so each case lists only
 * its options.
 */
#include "batch/BatchOptions.h"

#include <gtest/gtest.h>

namespace {

ParsedCommandLine Parse(std::vector<const char*> args) {
    // argv[0] is the program name, so it goes in first, as on a real command line.
    args.insert(args.begin(), "tavrin-batch");
    return ParseBatchCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(BatchOptions, RunsKeepTheirOrderAndSettings) {
    // An option placed between two runs does not split them: both stay in order, and includeST
    // comes out false.
    const auto parsed = Parse({"--run", "profile-freq", "--no-st", "--run", "allele-freq"});
    ASSERT_TRUE(parsed.options);
    const auto& o = *parsed.options;
    ASSERT_EQ(o.runs.size(), 2u);
    EXPECT_EQ(o.runs[0].name, "profile-freq");
    EXPECT_EQ(o.runs[1].name, "allele-freq");
    EXPECT_EQ(o.includeST, false);
}

TEST(BatchOptions, MissingAllelesAreRefusedUnlessSkipped) {
    using Policy = LoadProfiles::MissingAllelePolicy;
    // With no --missing, the policy is Refuse.
    EXPECT_EQ(Parse({}).options->missingAlleles, Policy::Refuse);
    EXPECT_EQ(Parse({"--missing", "refuse"}).options->missingAlleles, Policy::Refuse);
    EXPECT_EQ(Parse({"--missing", "skip"}).options->missingAlleles, Policy::Skip);
}

// Each --select-where takes one FIELD=VALUE, split at its first "="; the value may be empty.
TEST(BatchOptions, SelectWhereConditionsKeepTheirOrder) {
    const auto parsed = Parse({"--select-where", "country=UK", "--run", "allele-freq",
                               "--select-where", "formula=a=b", "--select-where", "year="});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->selectWhere,
              (std::vector<Selection::FieldCondition>{
                  {"country", "UK"}, {"formula", "a=b"}, {"year", ""}}));
    ASSERT_EQ(parsed.options->runs.size(), 1u);
    EXPECT_TRUE(Parse({}).options->selectWhere.empty());
}

TEST(BatchOptions, NewSpeciesNamesTheSpeciesOfAProfileTable) {
    const char* table = TAVRIN_TEST_DATA "/../../examples/neisseria/isolates_small.txt";
    // The profile table is a real file, because a missing one is bad usage of its own.
    const auto parsed = Parse({"--profiles", table, "--new-species", "saureus"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->newSpecies, "saureus");
    EXPECT_EQ(Parse({"--profiles", table}).options->newSpecies, std::nullopt);
    // Without a table there is nothing to make it for.
    EXPECT_EQ(Parse({"--new-species", "saureus"}).exitStatus, 2);
}

TEST(BatchOptions, RunRequestsSplitIntoKeysAndValues) {
    // loci=abcZ;adk shows that ';' stays inside a value while ',' separates keys, which gives 3
    // keys.
    const auto r = RunRequest::Parse("sawyers:trials=1000,loci=abcZ;adk,condensed=1");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name, "sawyers");
    ASSERT_EQ(r->keys.size(), 3u);
    EXPECT_EQ(*r->Find("loci"), "abcZ;adk");
    EXPECT_EQ(r->Find("missing"), nullptr);
    // Refused: an empty name, a key without '=', and an empty key.
    EXPECT_FALSE(RunRequest::Parse(":a=1"));
    EXPECT_FALSE(RunRequest::Parse("x:novalue"));
    EXPECT_FALSE(RunRequest::Parse("x:=1"));
}

TEST(BatchOptions, BadUsageEndsWithStatusTwo) {
    struct Case {
        const char* name;
        std::vector<const char*> args;
        const char* says; // what stderr must hold
    };
    // Each message is matched as a substring, so only its leading part needs to be given, such as
    // the start of the list of known analyses.
    const Case cases[] = {
        {"unknown analysis",
         {"--run", "nonsense"},
         "--run nonsense: unknown analysis \"nonsense\" (known: allele-freq,"},
        {"unknown key",
         {"--run", "allele-freq:x=1"},
         "--run allele-freq:x=1: unknown setting \"x\" for allele-freq (it takes none)"},
        {"bad value", {"--run", "burst:slvstyle=9"}, "expected a whole number from 0 to 4"},
        {"st and no-st", {"--st", "--no-st"}, "--st excludes --no-st"},
        {"max isolates too small", {"--max-isolates", "1"}, "Value 1 not in range 2 to 32766"},
        {"max isolates not a number",
         {"--max-isolates", "many"},
         "Value many not in range 2 to 32766"},
        {"missing profile file",
         {"--profiles", "/nonexistent/file.txt"},
         "File does not exist: /nonexistent/file.txt"},
        {"missing neither refuse nor skip", {"--missing", "ask"}, "--missing: ask not in"},
        {"select-where without a value",
         {"--select-where", "country"},
         "--select-where country: expected FIELD=VALUE"},
        {"select-where without a field",
         {"--select-where", "=UK"},
         "--select-where =UK: expected FIELD=VALUE"},
        {"unknown option",
         {"--frobnicate"},
         "The following argument was not expected: --frobnicate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both streams are captured so the parser's messages stay out of the test output; only
        // stderr is checked.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const auto parsed = Parse(c.args);
        const std::string err = testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.exitStatus, 2);
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

TEST(BatchOptions, HelpEndsWithStatusZero) {
    testing::internal::CaptureStdout();
    const auto parsed = Parse({"--help"});
    const std::string help = testing::internal::GetCapturedStdout();
    // --help yields no options yet exits with 0, and the usage it writes to stdout names
    // --profiles.
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitStatus, 0);
    EXPECT_NE(help.find("--profiles"), std::string::npos);
}

} // namespace
