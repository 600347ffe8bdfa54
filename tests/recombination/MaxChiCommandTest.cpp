/*
 * Runs MaxChi::Run end to end on a RecombinationFixture workspace and checks what it leaves
 * behind: the report section, the log, the status lines, the progress values and the yields
 * recorded by ui. The constructor fills two loci, Options builds the choices a test varies, and
 * Run hands them to MaxChi::Run with the fixture's session. Each report's P line is compared with
 * ReferenceMaxChi run with the same trial count and kSeed, so the run's trials must draw the same
 * random values as that separate computation. Refused choices go through CheckOptions and Run, and
 * must show exactly one message and write neither report nor log.
 */
#include "RecombinationFixture.h"
#include "ReferenceMaxChi.h"
#include "core/Launch.h"
#include "core/Messages.h"
#include "platform/AppError.h"
#include "recombination/MaxChi.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using MaxChi::MaxChiOptions;

// Locus "abc" of 4 nucleotides with the worked example's alleles, and locus "xy<z>" of 12.
class MaxChiCommand : public RecombinationFixture {
protected:
    MaxChiCommand() {
        SetLoci(ws, {"abc", "xy<z>"});
        // Allele 3 of abc is allele 1 in lower case, so the pair 1 and 3 has no differing site
        // once letter case is ignored.
        SetSequences(ws, {{"ACGT", "ACTA", "acgt", "TTTT"},
                          {"AAAAAACCCCCC", "AAAAAAAAAAAA", "CCCCCCCCCCCC", "AAAAAAAAAAAC"}});
    }

    // Only locus, alleles and trials are set; start keeps its default of 1 and end stays unset,
    // which the run takes as the locus' end, so abc is reported over 1 - 4.
    static MaxChiOptions Options(const std::string& locus, int a, int b, int trials = 100) {
        MaxChiOptions o;
        o.locus = locus;
        o.a = a;
        o.b = b;
        o.trials = trials;
        return o;
    }

    bool Run(const MaxChiOptions& options) { return MaxChi::Run(session, options); }
};

TEST_F(MaxChiCommand, WorkedExampleReport) {
    // ACGT and ACTA differ at positions 3 and 4; the split after 2 gives the table 0, 2 / 2, 0,
    // whose statistic is 4 × (0·0 − 2·2)² / (2·2·2·2) = 4.
    ASSERT_TRUE(Run(Options("abc", 1, 2)));
    const auto reference = ReferenceMaxChi::TwoSequences("ACGT", "ACTA", 1, 4, 100, kSeed);
    EXPECT_EQ(
        Section(),
        (Lines{"<a name=\"500000\"></a><h3>Maximum Chi-Squared Test</h3>",
               "Locus <i>abc</i>, nucleotide range 1 - 4<br>", "Alleles abc1 and abc2<br>",
               "Possible recombination site after nucleotide 2<br>", "Max Chi Squared: 4.0000<br>",
               "Significance value, <i>P</i> = " + MaxChi::PValueText(reference.above, 100) +
                   "<br><hr>"}));
    EXPECT_EQ(ui.log, Lines{"Max Chi Squared Test performed on alleles abc1 and abc2."});
    EXPECT_EQ(ui.reportsShown.size(), 2u);
    EXPECT_EQ(ui.progressMax, 100);
    EXPECT_EQ(ui.progress, 0);
    // One "Performing trial" status per trial, counted from 1; the last status is emptied once the
    // run ends.
    Lines trials;
    for (const auto& status : ui.statuses)
        if (status.rfind("Performing", 0) == 0)
            trials.push_back(status);
    ASSERT_EQ(trials.size(), 100u);
    EXPECT_EQ(trials.front(), "Performing trial 1 out of 100 ...");
    EXPECT_EQ(trials.back(), "Performing trial 100 out of 100 ...");
    EXPECT_EQ(ui.statuses.back(), "");
    // Each of the 100 trials yields once, plus one further yield.
    EXPECT_EQ(ui.yields, 1 + 100);
}

TEST_F(MaxChiCommand, DerivedReportWithARangeAndEscapedName) {
    // The locus is named in upper case yet finds "xy<z>"; the report escapes < and > while the log
    // keeps the name as stored.
    MaxChiOptions options = Options("XY<Z>", 2, 3, 1000);
    options.test = MaxChi::Test::Derived;
    options.d = 1;
    options.start = 3;
    options.end = 11;
    ASSERT_TRUE(Run(options));
    // Offset 2 and 9 characters cover nucleotides 3 to 11 of each allele.
    const std::string a = std::string("AAAAAACCCCCC").substr(2, 9);
    const std::string b = std::string("AAAAAAAAAAAA").substr(2, 9);
    const std::string c = std::string("CCCCCCCCCCCC").substr(2, 9);
    // Allele 2 and allele 3 are the parents and allele 1 the derived allele, in the order the
    // reference takes them.
    const auto reference = ReferenceMaxChi::Derived(b, c, a, 3, 9, 1000, kSeed);
    // Over 3 - 11 allele 1 reads AAAACCCCC: it matches allele 2 for four sites and allele 3 for
    // five, so the table 4, 0 / 0, 5 gives 9 × (4·5)² / (4·5·4·5) = 9, and the break falls after
    // nucleotide 3 + 4 − 1 = 6.
    EXPECT_EQ(reference.site, 6);
    EXPECT_EQ(Section(), (Lines{"<a name=\"500000\"></a><h3>Maximum Chi-Squared Test</h3>",
                                "Locus <i>xy&lt;z&gt;</i>, nucleotide range 3 - 11<br>",
                                "Parental alleles: xy&lt;z&gt;2 and xy&lt;z&gt;3<br>",
                                "Potential derived allele: xy&lt;z&gt;1<br>",
                                "Possible recombination site after nucleotide 6<br>",
                                "Max Chi Squared: 9.0000<br>",
                                "Significance value, <i>P</i> = " +
                                    MaxChi::PValueText(reference.above, 1000) + "<br><hr>"}));
    EXPECT_EQ(ui.log, Lines{"Max Chi Squared Test performed on parental alleles xy<z>2 and "
                            "xy<z>3 with potential derived allele xy<z>1."});
}

// With no differing site the run still reports, with site 0 and a P of 0 shown to two decimals for
// 100 trials.
TEST_F(MaxChiCommand, IdenticalSequencesOverTheRange) {
    MaxChiOptions options = Options("abc", 1, 3);
    ASSERT_TRUE(Run(options));
    const Lines section = Section();
    ASSERT_EQ(section.size(), 6u);
    EXPECT_EQ(section[3], "Possible recombination site after nucleotide 0<br>");
    EXPECT_EQ(section[4], "Max Chi Squared: 0.0000<br>");
    EXPECT_EQ(section[5], "Significance value, <i>P</i> = 0.00<br><hr>");
}

TEST_F(MaxChiCommand, DerivedEqualToAParentEverywhere) {
    MaxChiOptions options = Options("xy<z>", 1, 2, 10000);
    options.test = MaxChi::Test::Derived;
    options.d = 4;
    options.start = 1;
    // Both alleles read AAAAAA over nucleotides 1 to 6, so no breakpoint separates them; the
    // derived report has one line more than the two-sequence one.
    options.end = 6; // allele 4 equals allele 1 here
    ASSERT_TRUE(Run(options));
    const Lines section = Section();
    ASSERT_EQ(section.size(), 7u);
    EXPECT_EQ(section[4], "Possible recombination site after nucleotide 0<br>");
    EXPECT_EQ(section[5], "Max Chi Squared: 0.0000<br>");
    EXPECT_EQ(section[6], "Significance value, <i>P</i> = 0.0000<br><hr>");
}

// A second run with the same options repeats the whole section, so each run starts its draws from
// the same seed.
TEST_F(MaxChiCommand, SeededRunsRepeat) {
    MaxChiOptions options = Options("xy<z>", 1, 2, 1000);
    ASSERT_TRUE(Run(options));
    const Lines first = Section();
    ASSERT_TRUE(Run(options));
    EXPECT_EQ(Section(), first);
}

TEST_F(MaxChiCommand, RunWithSettingKeys) {
    // Allele a keeps its default of 1, so this is the worked example with its statistic of 4.
    ASSERT_TRUE(MaxChi::RunWithSettingKeys(session, {{"locus", "abc"}, {"b", "2"}}));
    EXPECT_EQ(Section().at(4), "Max Chi Squared: 4.0000<br>");
    // The dialog's initial choices alone: the same allele twice.
    EXPECT_FALSE(MaxChi::RunWithSettingKeys(session, {}));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::InvalidSequenceSelection()});
    // A malformed key value throws rather than showing a message box; trials only accept 100, 1000
    // or 10000.
    EXPECT_THROW(MaxChi::RunWithSettingKeys(session, {{"trials", "7"}}), AppError);
}

// The decimals shown are one fewer than the digits of the trial count: 23 of 1000 gives 0.023, and
// 100 of 100 gives 1.00.
TEST(MaxChiPValue, DecimalsFollowTheTrials) {
    EXPECT_EQ(MaxChi::PValueText(23, 1000), "0.023");
    EXPECT_EQ(MaxChi::PValueText(0, 100), "0.00");
    EXPECT_EQ(MaxChi::PValueText(100, 100), "1.00");
    EXPECT_EQ(MaxChi::PValueText(5, 100), "0.05");
    EXPECT_EQ(MaxChi::PValueText(37, 10000), "0.0037");
    EXPECT_EQ(MaxChi::PValueText(10000, 10000), "1.0000");
}

// The dialog's checks in their order, with ours after them; nothing is written on a refusal.
TEST_F(MaxChiCommand, InvalidChoicesGetTheDialogsMessages) {
    struct Case {
        const char* name;
        MaxChiOptions options;
        MessageBox message;
    };
    // Copies the options and applies one change, so each case starts from its own copy.
    const auto with = [](MaxChiOptions o, auto change) {
        change(o);
        return o;
    };
    const MaxChiOptions good = Options("abc", 1, 2);
    // The order matters: equal alleles are reported before a bad range, and a bad range before a
    // derived allele equal to a parent.
    const Case cases[] = {
        {"SameSequences", Options("abc", 2, 2), Messages::InvalidSequenceSelection()},
        {"SameSequencesBeforeBadRange",
         with(Options("abc", 2, 2), [](MaxChiOptions& o) { o.start = 0; }),
         Messages::InvalidSequenceSelection()},
        {"EmptyStartBox", with(good, [](MaxChiOptions& o) { o.start = 0; }),
         Messages::InvalidRange()},
        {"EmptyEndBox", with(good, [](MaxChiOptions& o) { o.end = 0; }), Messages::InvalidRange()},
        {"StartAtEnd",
         with(good,
              [](MaxChiOptions& o) {
                  o.start = 2;
                  o.end = 2;
              }),
         Messages::InvalidRange()},
        {"StartAfterEnd",
         with(good,
              [](MaxChiOptions& o) {
                  o.start = 3;
                  o.end = 2;
              }),
         Messages::InvalidRange()},
        {"EndBeyondTheLocus", with(good, [](MaxChiOptions& o) { o.end = 5; }),
         Messages::InvalidRange()},
        {"DerivedSameAsA",
         with(good,
              [](MaxChiOptions& o) {
                  o.test = MaxChi::Test::Derived;
                  o.d = 1;
              }),
         Messages::InvalidSequenceSelection()},
        {"DerivedSameAsB",
         with(good,
              [](MaxChiOptions& o) {
                  o.test = MaxChi::Test::Derived;
                  o.d = 2;
              }),
         Messages::InvalidSequenceSelection()},
        {"BadRangeBeforeDerivedCheck",
         with(good,
              [](MaxChiOptions& o) {
                  o.test = MaxChi::Test::Derived;
                  o.d = 1;
                  o.end = 1;
              }),
         Messages::InvalidRange()},
        {"AlleleBeyondTheLocus", Options("abc", 1, 5), Messages::InvalidSequenceSelection()},
        {"AlleleZero", Options("abc", 0, 1), Messages::InvalidSequenceSelection()},
        {"DerivedBeyondTheLocus",
         with(good,
              [](MaxChiOptions& o) {
                  o.test = MaxChi::Test::Derived;
                  o.d = 9;
              }),
         Messages::InvalidSequenceSelection()},
        {"UnknownLocus", Options("pgm", 1, 2), Messages::UnknownLocus("pgm")},
    };
    // Messages are cleared for each case so that exactly the one message of this run is compared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        EXPECT_EQ(MaxChi::CheckOptions(ws, c.options), c.message);
        EXPECT_FALSE(Run(c.options));
        EXPECT_EQ(ui.messages, std::vector<MessageBox>{c.message});
    }
    // After all the refusals no report file exists and nothing is logged.
    EXPECT_FALSE(std::filesystem::exists(session.report.Path()));
    EXPECT_TRUE(ui.log.empty());
    EXPECT_EQ(Messages::InvalidRange().Text(),
              "The selected nucleotide range\r\nis invalid.  Please re-select.");
    EXPECT_EQ(Messages::InvalidSequenceSelection().Text(),
              "The selected sequences must all\r\nbe different.  Please re-select.");

    // The dialog's first locus and a range to the locus' end when none is given.
    EXPECT_EQ(MaxChi::CheckOptions(ws, Options("", 1, 2)), std::nullopt);
}

} // namespace
