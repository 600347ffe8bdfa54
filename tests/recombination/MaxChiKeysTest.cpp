/*
 * Checks how named string settings become MaxChiOptions. ApplySettingKeys returns an empty string
 * on success, or the problem text for the first bad key, and in that case leaves the options
 * exactly as they were. SettingKeysFor writes options out as keys that read back to equal options,
 * including an end left unset. A default MaxChiOptions holds the dialog's initial choices.
 */
#include "recombination/MaxChi.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using MaxChi::MaxChiOptions;

TEST(MaxChiKeys, DefaultsAreTheDialogsInitialChoices) {
    const MaxChiOptions options;
    EXPECT_EQ(options.locus, "");
    EXPECT_EQ(options.test, MaxChi::Test::TwoSequences);
    EXPECT_EQ(options.a, 1);
    EXPECT_EQ(options.b, 1);
    EXPECT_EQ(options.start, 1);
    EXPECT_FALSE(options.end.has_value());
    EXPECT_EQ(options.trials, 100);
    // The keys and their order as SettingKeys lists them.
    EXPECT_EQ(MaxChi::SettingKeys(),
              (std::vector<std::string>{"locus", "test", "a", "b", "d", "start", "end", "trials"}));
}

TEST(MaxChiKeys, AppliesWellFormedValues) {
    MaxChiOptions options;
    EXPECT_EQ(MaxChi::ApplySettingKeys({{"locus", "abcZ"},
                                        {"test", "derived"},
                                        {"a", "3"},
                                        {"b", "12"},
                                        {"d", "7"},
                                        {"start", "10"},
                                        {"end", "400"},
                                        {"trials", "10000"}},
                                       options),
              "");
    MaxChiOptions expected;
    expected.locus = "abcZ";
    expected.test = MaxChi::Test::Derived;
    expected.a = 3;
    expected.b = 12;
    expected.d = 7;
    expected.start = 10;
    expected.end = 400;
    expected.trials = 10000;
    EXPECT_EQ(options, expected);
    // A later call changes only the keys it names; locus, alleles and range keep the values set
    // above.
    EXPECT_EQ(MaxChi::ApplySettingKeys({{"test", "two"}, {"trials", "1000"}}, options), "");
    EXPECT_EQ(options.test, MaxChi::Test::TwoSequences);
    EXPECT_EQ(options.trials, 1000);
}

// 0 is what an empty box or list hands on: the run's checks give it the dialog's message.
TEST(MaxChiKeys, ZeroIsLeftToTheChecks) {
    MaxChiOptions options;
    // Zero passes here unchanged; refusing it is left to CheckOptions at run time.
    EXPECT_EQ(MaxChi::ApplySettingKeys({{"a", "0"}, {"start", "0"}, {"end", "0"}}, options), "");
    EXPECT_EQ(options.a, 0);
    EXPECT_EQ(options.start, 0);
    EXPECT_EQ(options.end, 0);
}

// What the dialog hands to the run reads back as the dialog's choices.
TEST(MaxChiKeys, DialogChoicesAsKeys) {
    MaxChiOptions derived;
    derived.locus = "pgm";
    derived.test = MaxChi::Test::Derived;
    derived.a = 4;
    derived.b = 9;
    derived.d = 2;
    derived.start = 30;
    derived.end = 300;
    derived.trials = 1000;
    // The defaults are included so that an unset end and an unset d also survive the round trip.
    for (const MaxChiOptions& options : {MaxChiOptions{}, derived}) {
        MaxChiOptions read;
        EXPECT_EQ(MaxChi::ApplySettingKeys(MaxChi::SettingKeysFor(options), read), "");
        EXPECT_EQ(read, options);
    }
}

TEST(MaxChiKeys, RefusesMalformedValuesAndKeepsTheOptions) {
    struct Case {
        const char* name;
        MaxChi::KeyValues keys;
        std::string problem;
    };
    const Case cases[] = {
        {"EmptyLocus", {{"locus", ""}}, "\"locus=\": expected a locus name"},
        {"UnknownTest", {{"test", "Two"}}, "\"test=Two\": expected two or derived"},
        {"DerivedEmpty", {{"d", ""}}, "\"d=\": expected a whole number from 0 to 32767"},
        {"AlleleTooHigh", {{"b", "32768"}}, "\"b=32768\": expected a whole number from 0 to 32767"},
        {"StartNotANumber",
         {{"start", "1.5"}},
         "\"start=1.5\": expected a whole number from 0 "
         "to 32767"},
        {"EndSigned", {{"end", "-4"}}, "\"end=-4\": expected a whole number from 0 to 32767"},
        {"TrialsNotOffered", {{"trials", "500"}}, "\"trials=500\": expected 100, 1000 or 10000"},
        {"UnknownKey", {{"a", "2"}, {"seed", "1"}}, "unknown setting \"seed\""},
    };
    // Each case starts from defaults; in UnknownKey the valid "a=2" precedes the bad key, yet the
    // options stay unchanged, so nothing is applied when any key fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MaxChiOptions options;
        EXPECT_EQ(MaxChi::ApplySettingKeys(c.keys, options), c.problem);
        EXPECT_EQ(options, MaxChiOptions{});
    }
}

} // namespace
