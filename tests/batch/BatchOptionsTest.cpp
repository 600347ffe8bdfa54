#include "batch/BatchOptions.h"

#include <gtest/gtest.h>

namespace {

ParsedCommandLine Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "tavrin-batch");
    return ParseBatchCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(BatchOptions, RunsKeepTheirOrderAndSettings) {
    const auto parsed = Parse({"--run", "profile-freq", "--no-st", "--run", "allele-freq"});
    ASSERT_TRUE(parsed.options);
    const auto& o = *parsed.options;
    ASSERT_EQ(o.runs.size(), 2u);
    EXPECT_EQ(o.runs[0].name, "profile-freq");
    EXPECT_EQ(o.runs[1].name, "allele-freq");
    EXPECT_EQ(o.includeST, false);
}

TEST(BatchOptions, RunRequestsSplitIntoKeysAndValues) {
    const auto r = RunRequest::Parse("sawyers:trials=1000,loci=abcZ;adk,condensed=1");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name, "sawyers");
    ASSERT_EQ(r->keys.size(), 3u);
    EXPECT_EQ(*r->Find("loci"), "abcZ;adk");
    EXPECT_EQ(r->Find("missing"), nullptr);
    EXPECT_FALSE(RunRequest::Parse(":a=1"));
    EXPECT_FALSE(RunRequest::Parse("x:novalue"));
    EXPECT_FALSE(RunRequest::Parse("x:=1"));
}

TEST(BatchOptions, BadUsageEndsWithStatusTwo) {
    struct Case {
        const char* name;
        std::vector<const char*> args;
    };
    const Case cases[] = {
        {"unknown analysis", {"--run", "nonsense"}},
        {"unknown key", {"--run", "allele-freq:x=1"}},
        {"st and no-st", {"--st", "--no-st"}},
        {"max isolates too small", {"--max-isolates", "1"}},
        {"max isolates not a number", {"--max-isolates", "many"}},
        {"missing profile file", {"--profiles", "/nonexistent/file.txt"}},
        {"unknown option", {"--frobnicate"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const auto parsed = Parse(c.args);
        testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.exitStatus, 2);
    }
}

TEST(BatchOptions, HelpEndsWithStatusZero) {
    testing::internal::CaptureStdout();
    const auto parsed = Parse({"--help"});
    const std::string help = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitStatus, 0);
    EXPECT_NE(help.find("--profiles"), std::string::npos);
}

} // namespace
