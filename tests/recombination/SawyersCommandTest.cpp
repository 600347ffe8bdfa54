/*
 * Drives the Sawyer's runs test command through a fixture session and holds the report section it
 * writes against expected HTML built line by line. The fixture's two loci and four isolates, one
 * deselected, make a data set small enough to trace by hand. The static helpers assemble the
 * heading, cell rows, silent-site table and fragment tables in the order the section lists them.
 * Further tests cover refusals, status and yield counts, a user stop, an exception at a yield
 * point, and, on real alleles, agreement with ReferenceSawyers::Run under the same seed.
 */
#include "MlstData.h"
#include "RealAlleles.h"
#include "RecombinationFixture.h"
#include "ReferenceSawyers.h"
#include "core/CommandRunner.h"
#include "core/Launch.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "input/ORFs.h"
#include "platform/AppError.h"
#include "recombination/Sawyers.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Sawyers::SawyersOptions;

// Every table in the section opens with this tag, so each expected table starts with it.
const char* const kTable = "<table border=\"2\" cellspacing=\"0\" cellpadding=\"4\">";

// Locus abc: silent sites at positions 3 (Gly, fourfold), 6 (Phe, twofold), 9 (Ile, threefold)
// and 10 (Leu, mixed), each the only site of its class, so that every shuffle swaps a column
// with itself and every trial equals the real data. Locus xyz: one replacement difference, at
// the last position.
class SawyersCommand : public RecombinationFixture {
protected:
    // The selected isolates i1, i2 and i3 carry abc alleles 1, 2, 3 and xyz alleles 1, 2, 1; i4
    // repeats i2's alleles.
    SawyersCommand() {
        SetLoci(ws, {"abc", "xyz"});
        SetProfiles(ws,
                    {{"i1", 1, {1, 1}}, {"i2", 2, {2, 2}}, {"i3", 3, {3, 1}}, {"i4", 4, {2, 2}}},
                    false);
        // Deselecting i4 removes no allele but makes the heading read 3/4.
        ws.StrainSelected(4) = false;
        SetSequences(ws, {{"GGGTTTATTCTG", "GGATTCATTTTG", "GGGTTCATCCTG"}, {"ATGAAA", "ATAAAT"}});
    }

    // Returns false when the command refuses; the written section is read back with Section().
    bool Run(const SawyersOptions& options) { return Sawyers::RunSawyersTest(session, options); }

    // The other options keep their defaults, which ReportOfBothKinds shows to run both kinds over
    // all loci.
    static SawyersOptions Trials(int trials) {
        SawyersOptions options;
        options.trials = trials;
        return options;
    }

    // Any kind other than "condensed" is headed Uncondensed; each record row is length, range and
    // pair label, one line each.
    static Lines FragmentTable(const std::string& locus, const std::string& kind,
                               const std::vector<std::array<std::string, 3>>& rows) {
        Lines lines = {"<h4><i>" + locus + "</i> largest " + kind + " fragments</h4>", kTable,
                       "<tr><td><b><center>Length</center></b></td>",
                       "<td><b><center>" +
                           std::string(kind == "condensed" ? "Condensed" : "Uncondensed") +
                           " Fragment</center></b></td>",
                       "<td><b><center>Sequences</center></b></td></tr>"};
        for (const auto& r : rows) {
            lines.push_back("<tr><td><center>" + r[0] + "</center></td>");
            lines.push_back("<td><center>" + r[1] + "</center></td>");
            lines.push_back("<td><center>" + r[2] + "</center></td></tr>");
        }
        lines.push_back("</table>");
        return lines;
    }

    // The anchor 500000 is the one the last shown report names.
    static Lines Heading(const std::string& selected) {
        return {"<a name=\"500000\"></a><h3>Sawyer's Test</h3>",
                "<h4>" + selected + "</h4>",
                kTable,
                "<tr><td><b><center>Locus</center></b></td>",
                "<td><b><center>SSCF</center></b></td>",
                "<td><b><center>SSCF <i>P</i> value</center></b></td>",
                "<td><b><center>MCF</center></b></td>",
                "<td><b><center>MCF <i>P</i> value</center></b></td>",
                "<td><b><center>SSUF</center></b></td>",
                "<td><b><center>SSUF <i>P</i> value</center></b></td>",
                "<td><b><center>MUF</center></b></td>",
                "<td><b><center>MUF <i>P</i> value</center></b></td></tr>"};
    }

    static Lines SilentHeading() {
        return {"</table>",
                "<h4>Silent polymorphic sites</h4>",
                kTable,
                "<tr><td><b><center>Locus</center></b></td>",
                "<td><b><center>Silent polymorphic sites</center></b></td>",
                "<td><b><center>Twofold degenerate sites</center></b></td>",
                "<td><b><center>Threefold degenerate sites</center></b></td>",
                "<td><b><center>Fourfold degenerate sites</center></b></td>",
                "<td><b><center>Mixed degenerate sites</center></b></td></tr>"};
    }

    // Values follow SilentHeading's order: all silent sites, then twofold, threefold, fourfold and
    // mixed; the last cell closes the row.
    static Lines SilentRow(const std::string& locus, const std::vector<int>& values) {
        Lines lines = {"<tr><td><b><center><i>" + locus + "</i></center></b></td>"};
        for (std::size_t i = 0; i < values.size(); ++i)
            lines.push_back("<td><center>" + std::to_string(values[i]) + "</center></td>" +
                            (i + 1 == values.size() ? "</tr>" : ""));
        return lines;
    }

    // closesRow is false for the condensed cells, since the uncondensed ones follow in the same
    // row.
    static Lines Cells(const std::vector<std::string>& values, bool closesRow) {
        Lines lines;
        for (std::size_t i = 0; i < values.size(); ++i)
            lines.push_back("<td><center>" + values[i] + "</center></td>" +
                            (closesRow && i + 1 == values.size() ? "</tr>" : ""));
        return lines;
    }

    static void Append(Lines& lines, const Lines& more) {
        lines.insert(lines.end(), more.begin(), more.end());
    }

    // Four dash cells stand for a kind that was not run; callers add the row end when it is the
    // last kind.
    static const inline std::string kDash = "<td><center>-</center></td><td><center>-</center>"
                                            "</td><td><center>-</center></td><td><center>-"
                                            "</center></td>";
    // Four empty ranks as printed: length 0, range 0 - 0 and no pair.
    static const inline std::vector<std::array<std::string, 3>> kEmptyRecords = {
        {"0", "0 - 0", ""}, {"0", "0 - 0", ""}, {"0", "0 - 0", ""}, {"0", "0 - 0", ""}};
};

TEST_F(SawyersCommand, ReportOfBothKinds) {
    ASSERT_TRUE(Run(Trials(100)));
    Lines expected = Heading("3/4 strains selected (100 trials).");
    expected.push_back("<tr><td><b><center><i>abc</i></center></b></td>");
    // abc's condensed rows over sites 3, 6, 9 and 10 are GTTC, ACTT and GCCC. Pairs 1/2, 1/3 and
    // 2/3 have runs of 1, 1 + 1 and 1, so SSCF is 4 and MCF 1. Every trial equals the data, so all
    // 100 trials reach it and P is 1.0000.
    Append(expected, Cells({"4", "1.0000", "1", "1.0000"}, false));
    // Uncondensed runs close only at silent differences: pair 1/2 has runs 2, 2, 3, 2 (21), pair
    // 1/3 has 5, 2, 3 (38) and pair 2/3 has 2, 5, 0, 2 (33), so SSUF is 92 and MUF 5.
    Append(expected, Cells({"92", "1.0000", "5", "1.0000"}, true));
    expected.push_back("<tr><td><b><center><i>xyz</i></center></b></td>");
    // xyz has no silent site, so there are no condensed runs; its one pair runs 1 - 5 up to the
    // differing last position, 25 = 5 squared.
    Append(expected, Cells({"0", "1.0000", "0", "1.0000"}, false));
    Append(expected, Cells({"25", "1.0000", "5", "1.0000"}, true));
    Append(expected, SilentHeading());
    Append(expected, SilentRow("abc", {4, 1, 1, 1, 1}));
    Append(expected, SilentRow("xyz", {0, 0, 0, 0, 0}));
    expected.push_back("</table>");
    // The four runs of length 1, newest first: 2 - 2 of pair 2/3, then 4 - 4 and 1 - 1 of 1/3,
    // then 3 - 3 of 1/2.
    Append(expected, FragmentTable("abc", "condensed",
                                   {{"1", "2 - 2", "abc2 / abc3"},
                                    {"1", "4 - 4", "abc1 / abc3"},
                                    {"1", "1 - 1", "abc1 / abc3"},
                                    {"1", "3 - 3", "abc1 / abc2"}}));
    // A run is recorded only when it is at least as long as the longest so far: 1 - 2, 4 - 5 and 7
    // - 9 of 1/2, then 1 - 5 of 1/3, then 4 - 8 of 2/3. The four newest are kept, so 1 - 2 has
    // fallen off.
    Append(expected, FragmentTable("abc", "uncondensed",
                                   {{"5", "4 - 8", "abc2 / abc3"},
                                    {"5", "1 - 5", "abc1 / abc3"},
                                    {"3", "7 - 9", "abc1 / abc2"},
                                    {"2", "4 - 5", "abc1 / abc2"}}));
    Append(expected, FragmentTable("xyz", "condensed", kEmptyRecords));
    Append(expected, FragmentTable("xyz", "uncondensed",
                                   {{"5", "1 - 5", "xyz1 / xyz2"},
                                    {"0", "0 - 0", ""},
                                    {"0", "0 - 0", ""},
                                    {"0", "0 - 0", ""}}));
    EXPECT_EQ(Section(), expected);

    // The log counts only the selected isolates.
    EXPECT_EQ(ui.log, Lines{"Sawyer's Test performed (3 isolates)."});
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.codonWarnings, 1);
    // The view is brought up to date after each series and at the end.
    EXPECT_EQ(ui.reportsShown.size(), 5u);
    EXPECT_EQ(ui.reportsShown.back().second, "500000");
    EXPECT_EQ(ui.progress, 0);
    // Progress and status are cleared when the run ends.
    EXPECT_EQ(ui.statuses.back(), "");
}

TEST_F(SawyersCommand, StatusAndProgressAtEveryTwentiethTrial) {
    // With 1000 trials the status is written at every twentieth trial, so trials 20 and 1000
    // appear and trial 19 does not.
    ASSERT_TRUE(Run(Trials(1000)));
    const auto has = [&](const std::string& status) {
        return std::find(ui.statuses.begin(), ui.statuses.end(), status) != ui.statuses.end();
    };
    EXPECT_TRUE(has("Calculating SSCF and MCF values ..."));
    EXPECT_TRUE(has("Creating array of silent polymorphic sites ..."));
    EXPECT_TRUE(has("Creating uncondensed fragment array ..."));
    EXPECT_TRUE(has("Performing trial 20 out of 1000 on locus abc (condensed fragments) ..."));
    EXPECT_TRUE(has("Performing trial 1000 out of 1000 on locus xyz (condensed fragments) ..."));
    EXPECT_FALSE(has("Performing trial 19 out of 1000 on locus abc (condensed fragments) ..."));
    EXPECT_EQ(ui.progressMax, 1000);
    // Both kinds of a locus share their trials (one seed, the same columns): 50 yields per locus,
    // one after each kind's cells, one per locus of each array.
    EXPECT_EQ(ui.yields, 2 * 50 + 4 + 2 * 2);

    // One kind alone names its own fragments.
    SawyersOptions uncondensed = Trials(1000);
    uncondensed.condensed = false;
    // Both are cleared so that has and the yield count see only the second run.
    ui.statuses.clear();
    ui.yields = 0;
    ASSERT_TRUE(Run(uncondensed));
    EXPECT_TRUE(has("Performing trial 1000 out of 1000 on locus xyz (uncondensed fragments) ..."));
    // With the condensed kind off, there are the trials' 2 * 50 yields, one cells yield per locus,
    // and only the uncondensed builder's one per locus.
    EXPECT_EQ(ui.yields, 2 * 50 + 2 + 2);
}

TEST_F(SawyersCommand, OnlyUncondensedFragments) {
    SawyersOptions options = Trials(100);
    options.condensed = false;
    ASSERT_TRUE(Run(options));
    Lines expected = Heading("3/4 strains selected (100 trials).");
    expected.push_back("<tr><td><b><center><i>abc</i></center></b></td>");
    // The kind that was not run shows dashes and its fragment tables are left out; the silent-site
    // table is still written.
    expected.push_back(kDash);
    Append(expected, Cells({"92", "1.0000", "5", "1.0000"}, true));
    expected.push_back("<tr><td><b><center><i>xyz</i></center></b></td>");
    expected.push_back(kDash);
    Append(expected, Cells({"25", "1.0000", "5", "1.0000"}, true));
    Append(expected, SilentHeading());
    Append(expected, SilentRow("abc", {4, 1, 1, 1, 1}));
    Append(expected, SilentRow("xyz", {0, 0, 0, 0, 0}));
    expected.push_back("</table>");
    Append(expected, FragmentTable("abc", "uncondensed",
                                   {{"5", "4 - 8", "abc2 / abc3"},
                                    {"5", "1 - 5", "abc1 / abc3"},
                                    {"3", "7 - 9", "abc1 / abc2"},
                                    {"2", "4 - 5", "abc1 / abc2"}}));
    Append(expected, FragmentTable("xyz", "uncondensed",
                                   {{"5", "1 - 5", "xyz1 / xyz2"},
                                    {"0", "0 - 0", ""},
                                    {"0", "0 - 0", ""},
                                    {"0", "0 - 0", ""}}));
    EXPECT_EQ(Section(), expected);
}

TEST_F(SawyersCommand, OnlyCondensedFragmentsOfOneLocus) {
    SawyersOptions options = Trials(1000);
    options.uncondensed = false;
    // The locus is given in capitals and still matches abc, which is then the only row written.
    options.loci = std::vector<std::string>{"ABC"};
    ASSERT_TRUE(Run(options));
    Lines expected = Heading("3/4 strains selected (1000 trials).");
    expected.push_back("<tr><td><b><center><i>abc</i></center></b></td>");
    Append(expected, Cells({"4", "1.0000", "1", "1.0000"}, false));
    // Uncondensed is the last kind, so its dashes end the row.
    expected.push_back(kDash + "</tr>");
    Append(expected, SilentHeading());
    Append(expected, SilentRow("abc", {4, 1, 1, 1, 1}));
    expected.push_back("</table>");
    Append(expected, FragmentTable("abc", "condensed",
                                   {{"1", "2 - 2", "abc2 / abc3"},
                                    {"1", "4 - 4", "abc1 / abc3"},
                                    {"1", "1 - 1", "abc1 / abc3"},
                                    {"1", "3 - 3", "abc1 / abc2"}}));
    EXPECT_EQ(Section(), expected);
}

TEST_F(SawyersCommand, RefusalsWriteNothing) {
    struct Case {
        const char* name;
        std::function<void(Workspace&, TempDir&)> spoil;
        SawyersOptions options;
        MessageBox message;
        int codonWarnings;
    };
    // Options are brace-initialised as loci, trials, condensed, uncondensed. The first case sets
    // isolate 2's xyz allele to 3, which has no sequence. The first two refusals come with no
    // codon warning and the rest with one.
    const Case cases[] = {
        {"AlleleWithoutSequence",
         [](Workspace& w, TempDir&) { w.Profile(2, 2) = 3; },
         {},
         Messages::SequenceMissing("xyz"),
         0},
        {"NoStrainSelected",
         [](Workspace& w, TempDir&) { w.StrainSelected.Fill(false); },
         {},
         Messages::NoStrainsSelected(),
         0},
        {"UnknownLocus",
         [](Workspace&, TempDir&) {},
         {std::vector<std::string>{"abc", "pgm"}, 1000, true, true},
         Messages::UnknownLocus("pgm"),
         1},
        {"NoLocusTicked",
         [](Workspace&, TempDir&) {},
         {std::vector<std::string>{}, 1000, true, true},
         Messages::NothingTickedForSawyers(true),
         1},
        {"NoFragmentKindTicked",
         [](Workspace&, TempDir&) {},
         {std::nullopt, 1000, false, false},
         Messages::NothingTickedForSawyers(false),
         1},
        {"NoGeneticCode",
         [](Workspace&, TempDir& d) { std::filesystem::remove(d.File(kGeneticCodeFileName)); },
         {},
         Messages::ApplicationFileMissing(),
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFrontend recorder;
        // Each case gets its own folder holding a copy of the genetic code file, so deleting that
        // copy leaves the fixture's folder intact.
        TempDir folder;
        std::filesystem::copy_file(dir.File(kGeneticCodeFileName),
                                   folder.File(kGeneticCodeFileName));
        Session fresh(recorder, folder.Path(), folder.Path());
        // The fixture's data is given the fresh session's paths, so every file the case touches is
        // in its own folder.
        Workspace data = ws;
        data.AppPath = fresh.ws.AppPath;
        data.TempPath = fresh.ws.TempPath;
        data.IniPath = fresh.ws.IniPath;
        fresh.ws = data;
        c.spoil(fresh.ws, folder);
        EXPECT_FALSE(Sawyers::RunSawyersTest(fresh, c.options));
        EXPECT_EQ(recorder.messages, std::vector<MessageBox>{c.message});
        EXPECT_EQ(recorder.codonWarnings, c.codonWarnings);
        // A refusal does not even create the report file.
        EXPECT_FALSE(std::filesystem::exists(fresh.report.Path()));
        EXPECT_TRUE(recorder.log.empty());
    }
}

// The run as the analysis table calls it: the preparation, then the keys on top of the dialog's
// initial choices. Keys that were not checked are a programming error.
TEST_F(SawyersCommand, RunWithSettingKeys) {
    // Preparation must come first; the keys then override the dialog's initial choices.
    ASSERT_TRUE(Sawyers::PrepareSawyers(session));
    ASSERT_TRUE(Sawyers::RunWithSettingKeys(
        session, {{"trials", "1000"}, {"loci", "abc"}, {"uncondensed", "0"}}));
    const Lines section = Section();
    ASSERT_GE(section.size(), 2u);
    EXPECT_EQ(section[1], "<h4>3/4 strains selected (1000 trials).</h4>");
    // abc appears twice, in the statistics row and the silent-site row; xyz is not among the
    // chosen loci and never appears.
    EXPECT_EQ(std::count(section.begin(), section.end(),
                         "<tr><td><b><center><i>abc</i></center></b></td>"),
              2);
    EXPECT_EQ(std::count(section.begin(), section.end(),
                         "<tr><td><b><center><i>xyz</i></center></b></td>"),
              0);
    // A trial count the keys do not accept throws AppError instead of returning false.
    EXPECT_THROW(Sawyers::RunWithSettingKeys(session, {{"trials", "7"}}), AppError);
}

// An unexpected error out of a progress point ends the run there, a runtime error; the table
// under way is closed all the same, so that the report stays readable (the batch tool keeps it).
TEST_F(SawyersCommand, AnErrorAtAYieldPointEndsTheRunWithTheTableClosed) {
    struct FailingFrontend : RecordingFrontend {
        // The first four yields belong to the array builders, so the seventh is the third in abc's
        // trials and the run fails with abc's row begun.
        void Yield() override {
            if (++yields == 7)
                throw std::runtime_error("failed");
        }
    } failing;
    Session failed(failing, dir.Path(), dir.Path(), [] { return 43200L; });
    failed.ws = ws;
    EXPECT_FALSE(RunCommandBody(failed, "frmSawyers.cmdOK_Click",
                                [&] { return Sawyers::RunSawyersTest(failed, Trials(1000)); }));
    // RunCommandBody reports the exception once as a runtime error and returns false; nothing is
    // logged.
    EXPECT_EQ(failing.runtimeErrors.size(), 1u);
    EXPECT_TRUE(failing.log.empty());
    const Lines section = SectionLines(failed.report.Path(), "500000");
    ASSERT_GE(section.size(), 2u);
    EXPECT_EQ(Lines(section.end() - 2, section.end()),
              (Lines{"<tr><td><b><center><i>abc</i></center></b></td>", "</tr></table>"}));
}

// Stopped during the second locus: the table keeps the first locus' row and the begun one,
// closed, and the note says how far the test went; the log names the analysis.
TEST_F(SawyersCommand, AStopClosesTheTableAndSaysHowFarItWent) {
    // The yields: two per fragment array, then per locus 50 in its trials and one after each
    // kind's cells; the 60th is in the second locus' trials.
    ui.stopAtYield = 4 + 52 + 4;
    ASSERT_TRUE(Sawyers::PrepareSawyers(session));
    // PerformSawyersTest follows PrepareSawyers, as the analysis table calls it; the last argument
    // is the name used in the stop log line.
    EXPECT_FALSE(RunCommandBody(
        session, "frmSawyers.cmdOK_Click",
        [&] { return Sawyers::PerformSawyersTest(session, Trials(1000)); }, "Sawyer's Runs Tests"));
    const Lines section = Section();
    ASSERT_GE(section.size(), 3u);
    EXPECT_EQ(Lines(section.end() - 3, section.end()),
              (Lines{"<tr><td><b><center><i>xyz</i></center></b></td>", "</tr></table>",
                     "<p><b>Stopped by the user after 1 of 2 loci.</b></p><hr>"}));
    EXPECT_EQ(std::count(section.begin(), section.end(),
                         "<tr><td><b><center><i>abc</i></center></b></td>"),
              1);
    EXPECT_EQ(ui.log, Lines{"Sawyer's Runs Tests stopped by the user."});
}

// Real alleles with shuffles that move: the P values of the report are those of the literal test
// with the same seed, and a second run with that seed writes the same section.
class SawyersRealData : public RecombinationFixture {};

TEST_F(SawyersRealData, PValuesOfTheLiteralTestAndRepeatable) {
    const std::string mlst = TAVRIN_MLST_DATA;
    if (!std::filesystem::exists(RealAlleles::Folder(mlst)))
        GTEST_SKIP() << MlstDataMissing(RealAlleles::Folder(mlst));
    ASSERT_TRUE(RealAlleles::Load(ws, mlst, 20));
    SawyersOptions options;
    options.trials = 100;
    options.loci = std::vector<std::string>{"abcZ", "aroE", "pgm"};
    // The test reads the frames stored for the species.
    ORFs::SetOrfIni(ws);
    ASSERT_TRUE(Sawyers::RunSawyersTest(session, options));
    const Lines first = Section();

    std::vector<bool> tested(8, false);
    // tested marks the same three loci by zero-based index among the eight.
    tested[1] = tested[3] = tested[7] = true;
    // The reference runs with kSeed, so its P values match only if the command shuffles from the
    // same seed.
    const auto expected = ReferenceSawyers::Run(ws, tested, 100, true, true, kSeed);
    ASSERT_EQ(expected.size(), 3u);
    bool shuffled = false;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& out = expected[i];
        SCOPED_TRACE(RealAlleles::kLoci[std::size_t(out.locus - 1)]);
        const std::string row = "<tr><td><b><center><i>" +
                                RealAlleles::kLoci[std::size_t(out.locus - 1)] +
                                "</i></center></b></td>";
        const auto at = std::find(first.begin(), first.end(), row);
        ASSERT_NE(at, first.end());
        // P is the number of trials reached over 100, to four decimals: 37 gives 0.3700.
        const auto p = [](int reached) { return FormatNumber(reached / 100.0, "0.0000"); };
        // These are the eight cells after the locus header, condensed kind first.
        const Lines cells(at + 1, at + 9);
        EXPECT_EQ(cells,
                  (Lines{"<td><center>" + std::to_string(out.condensed.sum) + "</center></td>",
                         "<td><center>" + p(out.condensed.sumReached) + "</center></td>",
                         "<td><center>" + std::to_string(out.condensed.max) + "</center></td>",
                         "<td><center>" + p(out.condensed.maxReached) + "</center></td>",
                         "<td><center>" + std::to_string(out.uncondensed.sum) + "</center></td>",
                         "<td><center>" + p(out.uncondensed.sumReached) + "</center></td>",
                         "<td><center>" + std::to_string(out.uncondensed.max) + "</center></td>",
                         "<td><center>" + p(out.uncondensed.maxReached) + "</center></td></tr>"}));
        // At least one P strictly between 0 and 1 shows that the shuffles changed the statistics,
        // unlike with the fixture data.
        for (const int reached : {out.condensed.sumReached, out.condensed.maxReached,
                                  out.uncondensed.sumReached, out.uncondensed.maxReached})
            shuffled = shuffled || (reached > 0 && reached < 100);
    }
    EXPECT_TRUE(shuffled) << "no P value strictly between 0 and 1";

    // A second run with the same options must write the same section, so the shuffles depend on
    // the seed alone.
    ASSERT_TRUE(Sawyers::RunSawyersTest(session, options));
    EXPECT_EQ(Section(), first);
}

} // namespace
