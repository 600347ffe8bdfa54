/*
 * Checks how Sawyer's Test options turn into text settings and back, and the checks made on them
 * before a run. The options start with no locus list, 10000 trials and both fragment kinds on.
 * ApplySettingKeys reads key/value pairs into the options and returns an empty string on success
 * or a problem text. SettingKeysFor writes options out as such pairs. CheckOptions then tests the
 * options against the loci of a workspace. Each case starts from fresh options so that nothing
 * carries over between cases.
 */
#include "TestData.h"
#include "core/Messages.h"
#include "core/Workspace.h"
#include "recombination/Sawyers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Sawyers::SawyersOptions;

TEST(SawyersKeys, DefaultsAreTheDialogsInitialChoices) {
    const SawyersOptions options;
    EXPECT_FALSE(options.loci.has_value());
    EXPECT_EQ(options.trials, 10000);
    EXPECT_TRUE(options.condensed);
    EXPECT_TRUE(options.uncondensed);
    // The order of the keys is checked as well as the set of keys.
    EXPECT_EQ(Sawyers::SettingKeys(),
              (std::vector<std::string>{"trials", "loci", "condensed", "uncondensed"}));
}

TEST(SawyersKeys, AppliesWellFormedValues) {
    struct Case {
        const char* name;
        Sawyers::KeyValues keys;
        // Aggregate order is loci, trials, condensed, uncondensed, so {std::nullopt, 1000, true,
        // true} means no locus list and 1000 trials.
        SawyersOptions expected;
    };
    // Keys apply in order, so a repeated key ends with its last value. A loci value is split on
    // ";". An empty value gives an empty list, which is a different result from the nullopt left
    // when there is no loci key.
    const Case cases[] = {
        {"Nothing", {}, {}},
        {"Trials1000", {{"trials", "1000"}}, {std::nullopt, 1000, true, true}},
        {"Trials5000", {{"trials", "5000"}}, {std::nullopt, 5000, true, true}},
        {"OneLocus", {{"loci", "abcZ"}}, {std::vector<std::string>{"abcZ"}, 10000, true, true}},
        {"TwoLoci",
         {{"loci", "abcZ;adk"}, {"condensed", "0"}},
         {std::vector<std::string>{"abcZ", "adk"}, 10000, false, true}},
        {"OnlyCondensed",
         {{"uncondensed", "0"}, {"condensed", "1"}},
         {std::nullopt, 10000, true, false}},
        {"LaterKeyWins",
         {{"trials", "1000"}, {"trials", "5000"}},
         {std::nullopt, 5000, true, true}},
        // Every locus box cleared.
        {"NoLocus", {{"loci", ""}}, {std::vector<std::string>{}, 10000, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SawyersOptions options;
        EXPECT_EQ(Sawyers::ApplySettingKeys(c.keys, options), "");
        EXPECT_EQ(options, c.expected);
    }
}

TEST(SawyersKeys, RefusesMalformedValuesAndKeepsTheOptions) {
    struct Case {
        const char* name;
        Sawyers::KeyValues keys;
        std::string problem;
    };
    // Trials must be exactly "1000", "5000" or "10000", so "+1000" and "1e3" are refused. Switches
    // must be exactly "0" or "1". A loci value may not start, end or double up on ";".
    const Case cases[] = {
        {"TrialsNotOffered", {{"trials", "2000"}}, "\"trials=2000\": expected 1000, 5000 or 10000"},
        {"TrialsNotANumber", {{"trials", "1e3"}}, "\"trials=1e3\": expected 1000, 5000 or 10000"},
        {"TrialsSigned", {{"trials", "+1000"}}, "\"trials=+1000\": expected 1000, 5000 or 10000"},
        {"LeadingSeparator",
         {{"loci", ";adk"}},
         "\"loci=;adk\": expected locus names separated by \";\""},
        {"EmptyLocusName",
         {{"loci", "abcZ;;adk"}},
         "\"loci=abcZ;;adk\": expected locus names "
         "separated by \";\""},
        {"TrailingSeparator",
         {{"loci", "abcZ;"}},
         "\"loci=abcZ;\": expected locus names "
         "separated by \";\""},
        {"SwitchNotBinary", {{"condensed", "2"}}, "\"condensed=2\": expected 0 or 1"},
        {"SwitchWord", {{"uncondensed", "yes"}}, "\"uncondensed=yes\": expected 0 or 1"},
        {"SwitchPadded", {{"uncondensed", "01"}}, "\"uncondensed=01\": expected 0 or 1"},
        {"UnknownKey", {{"trials", "1000"}, {"seed", "3"}}, "unknown setting \"seed\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SawyersOptions options;
        // Trials starts at 5000 rather than the default, so a refused call that still wrote 1000
        // or 10000 would show up. In UnknownKey the valid trials=1000 before "seed" must not be
        // kept either.
        options.trials = 5000;
        EXPECT_EQ(Sawyers::ApplySettingKeys(c.keys, options), c.problem);
        EXPECT_EQ(options.trials, 5000);
        EXPECT_FALSE(options.loci.has_value());
    }
}

// What the dialog hands to the run reads back as the dialog's choices.
TEST(SawyersKeys, DialogChoicesAsKeys) {
    const SawyersOptions cases[] = {
        {},
        {std::vector<std::string>{"abcZ"}, 1000, true, false},
        {std::vector<std::string>{"abcZ", "pgm"}, 5000, false, true},
        {std::vector<std::string>{}, 10000, true, true},
    };
    for (const auto& options : cases) {
        SawyersOptions read;
        // Read starts at 5000 trials with condensed off, so in the default case both values must
        // come from the keys.
        read.trials = 5000;
        read.condensed = false;
        // The empty-list case checks that an empty locus list is written out and read back as
        // empty rather than as no list.
        EXPECT_EQ(Sawyers::ApplySettingKeys(Sawyers::SettingKeysFor(options), read), "");
        EXPECT_EQ(read.trials, options.trials);
        EXPECT_EQ(read.condensed, options.condensed);
        EXPECT_EQ(read.uncondensed, options.uncondensed);
        EXPECT_EQ(read.loci, options.loci);
    }
}

TEST(SawyersKeys, LocusNamesAreCheckedAgainstTheSpecies) {
    Workspace ws;
    SetLoci(ws, {"abcZ", "adk"});
    SawyersOptions options;
    // With no locus list, the default options pass.
    EXPECT_EQ(Sawyers::CheckOptions(ws, options), std::nullopt);
    options.loci = std::vector<std::string>{"ABCZ", "adk"};
    // Locus names match without regard to case, so "ABCZ" is accepted for "abcZ".
    EXPECT_EQ(Sawyers::CheckOptions(ws, options), std::nullopt);
    options.loci = std::vector<std::string>{"adk", "pgm"};
    // The name reported is the unknown one, "pgm", not the known "adk" before it.
    EXPECT_EQ(Sawyers::CheckOptions(ws, options), Messages::UnknownLocus("pgm"));
    EXPECT_EQ(Messages::UnknownLocus("pgm").Text(), "The species has no locus named pgm.");
}

// A test of nothing is refused with a message that says what to tick.
TEST(SawyersKeys, NothingTickedIsRefused) {
    Workspace ws;
    SetLoci(ws, {"abcZ", "adk"});
    SawyersOptions options;
    options.loci = std::vector<std::string>{};
    // An empty locus list gives the message built with true. No list with both fragment kinds off
    // gives the one built with false.
    EXPECT_EQ(Sawyers::CheckOptions(ws, options), Messages::NothingTickedForSawyers(true));
    EXPECT_EQ(Messages::NothingTickedForSawyers(true).Text(),
              "No locus is ticked.\r\nTick the loci to test with Sawyer's Test.");
    options.loci = std::nullopt;
    options.condensed = false;
    options.uncondensed = false;
    EXPECT_EQ(Sawyers::CheckOptions(ws, options), Messages::NothingTickedForSawyers(false));
    EXPECT_EQ(Messages::NothingTickedForSawyers(false).Text(),
              "Neither kind of fragments is ticked.\r\nTick Condensed, Uncondensed or both for "
              "Sawyer's Test.");
}

} // namespace
