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
    EXPECT_EQ(MaxChi::ApplySettingKeys({{"test", "two"}, {"trials", "1000"}}, options), "");
    EXPECT_EQ(options.test, MaxChi::Test::TwoSequences);
    EXPECT_EQ(options.trials, 1000);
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
        {"AlleleZero", {{"a", "0"}}, "\"a=0\": expected a whole number from 1 to 32767"},
        {"AlleleTooHigh", {{"b", "32768"}}, "\"b=32768\": expected a whole number from 1 to 32767"},
        {"StartNotANumber",
         {{"start", "1.5"}},
         "\"start=1.5\": expected a whole number from 1 "
         "to 32767"},
        {"EndSigned", {{"end", "-4"}}, "\"end=-4\": expected a whole number from 1 to 32767"},
        {"TrialsNotOffered", {{"trials", "500"}}, "\"trials=500\": expected 100, 1000 or 10000"},
        {"UnknownKey", {{"a", "2"}, {"seed", "1"}}, "unknown setting \"seed\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MaxChiOptions options;
        EXPECT_EQ(MaxChi::ApplySettingKeys(c.keys, options), c.problem);
        EXPECT_EQ(options, MaxChiOptions{});
    }
}

} // namespace
