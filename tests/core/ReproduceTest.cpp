// The command under each section's heading that gets the section again: the words as a shell
// reads them, the command made from the data set and the analysis' row, and its place in the
// report (with the seed the clock chose).
#include "core/Reproduce.h"

#include "AnalysisFixture.h"

#include <stdexcept>

namespace {

// ShellQuote leaves a word with no special characters bare and wraps any other word in single
// quotes. Each inner quote becomes '\'' (close, escaped quote, reopen), and the empty word becomes
// '' so it still counts as a word.
TEST(Reproduce, ShellWordsGoThereAndBack) {
    struct Case {
        const char* name;
        std::string word;
        std::string quoted;
    };
    const Case cases[] = {
        {"plain", "--profiles", "--profiles"},
        {"path", "/data/nm/abcZ.fas,/data/nm/adk.fas", "/data/nm/abcZ.fas,/data/nm/adk.fas"},
        {"space", "Neisseria meningitidis", "'Neisseria meningitidis'"},
        {"quote", "O'Neill's table.txt", "'O'\\''Neill'\\''s table.txt'"},
        {"shell characters", "a;b$c`d&e", "'a;b$c`d&e'"},
        {"empty", "", "''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Reproduce::ShellQuote(c.word), c.quoted);
        // The words "x" and "y" on each side check that the quoted word splits back on its own,
        // without joining either neighbour.
        const auto back = Reproduce::ShellSplit("x " + c.quoted + " y");
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, (std::vector<std::string>{"x", c.word, "y"}));
    }
    // ShellSplit also reads double quotes with backslash escapes inside them, and a backslash
    // before a blank outside quotes, as a shell does.
    EXPECT_EQ(Reproduce::ShellSplit("a \"b \\\"c\\\"\" d\\ e"),
              (std::vector<std::string>{"a", "b \"c\"", "d e"}));
    // A quote of either kind left open gives no words at all, not a partial split.
    EXPECT_FALSE(Reproduce::ShellSplit("a 'b").has_value());
    EXPECT_FALSE(Reproduce::ShellSplit("a \"b").has_value());
}

class ReproduceCommand : public AnalysisFixture {
protected:
    ReproduceCommand() {
        SetLoci(ws, {"abcZ", "adk"});
        // "NM 2" holds a blank, so naming it in a command needs quoting.
        SetProfiles(ws, {{"NM1", 11, {1, 2}}, {"NM 2", 12, {2, 1}}, {"NM3", 13, {1, 1}}}, true);
        SetSequences(ws, {{"ATGAAA", "ATGAAC"}, {"ATGCCC", "ATGCCA"}});
        // The second locus gets frame 3 and the first keeps 1, which gives "--frames 1,3".
        ws.ReadingFrame(2) = 3;
        session.inputs.profiles = "/data/isolates.txt";
        session.inputs.sequences = {"/data/abcZ.fas", "/data/adk.fas"};
    }

    Analysis sawyers{.batchName = "sawyers"};
};

// The deselected strain appears quoted because of its blank. Settings are joined by commas after
// the batch name and a colon. The whole --run word is quoted because "loci=abcZ;adk" holds a
// semicolon.
TEST_F(ReproduceCommand, NamesFilesSelectionFramesSeedAndSettings) {
    ws.StrainSelected(2) = false;
    EXPECT_EQ(Reproduce::Command(session, sawyers, {{"trials", "1000"}, {"loci", "abcZ;adk"}}, 42),
              "tavrin-batch --species 'Test species' --profiles /data/isolates.txt --st "
              "--max-isolates 500 --sequences /data/abcZ.fas,/data/adk.fas --deselect 'NM 2' "
              "--frames 1,3 --seed 42 --run 'sawyers:trials=1000,loci=abcZ;adk'");
}

// With every strain selected, neither select option appears, and a missing seed leaves out --seed.
// Deselecting two of the three strains makes "--select NM3" the shorter form.
TEST_F(ReproduceCommand, SaysTheShorterOfSelectAndDeselectAndNothingWhenAllAreSelected) {
    const std::string all = Reproduce::Command(session, sawyers, {}, std::nullopt);
    EXPECT_EQ(all.find("select"), std::string::npos);
    EXPECT_EQ(all.find("--seed"), std::string::npos);
    ws.StrainSelected(1) = false;
    ws.StrainSelected(2) = false;
    EXPECT_NE(Reproduce::Command(session, sawyers, {}, std::nullopt).find(" --select NM3 "),
              std::string::npos);
}

TEST_F(ReproduceCommand, GoesUnderTheHeadingWithTheSeedTheClockChose) {
    const Analysis randomised{.batchName = "sawyers", .run = [](Session& s, const KeyValues&) {
                                  const std::string anchor = s.report.NewAnchor();
                                  s.report.AddHTML("<h3>Test</h3>", anchor);
                                  s.ReseedRandom();
                                  s.report.AddHTML("<p>body</p>");
                                  s.report.UpdateWeb(anchor);
                                  return true;
                              }};
    ASSERT_TRUE(RunAnalysis(session, randomised, {{"trials", "1000"}}));
    const std::string command =
        Reproduce::Command(session, randomised, {{"trials", "1000"}}, 43200);
    // The note line sits right under the heading and ahead of the body. Seed 43200 and anchor
    // 500000 match, since 43200 seconds is half a day.
    EXPECT_EQ(Section(), (std::vector<std::string>{"<a name=\"500000\"></a><h3>Test</h3>",
                                                   Reproduce::NoteLine(command), "<p>body</p>"}));
    // The page gives the command back.
    const auto notes = Reproduce::FindNotes(dir.Read("~vextout.htm"));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].command, command);
}

// The note is already under the heading when the run throws, so the section keeps both lines. With
// no seed given, the command has no --seed.
TEST_F(ReproduceCommand, AnAnalysisThatFailsAfterItsHeadingKeepsItsNote) {
    const Analysis failing{.batchName = "upgma", .run = [](Session& s, const KeyValues&) -> bool {
                               s.report.AddHTML("<h3>Test</h3>", s.report.NewAnchor());
                               throw std::runtime_error("broken");
                           }};
    EXPECT_THROW(RunAnalysis(session, failing, {}), std::runtime_error);
    const auto lines = Section();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], Reproduce::NoteLine(Reproduce::Command(session, failing, {}, {})));
}

// Series reseeded from a clock that moved during the run: the line names the first seed and says
// that one seed may not give them all.
TEST(Reproduce, SaysWhenTheClockGaveSeveralSeeds) {
    TempDir dir;
    RecordingFrontend ui;
    long seconds = 3600;
    // Each clock reading adds a second, so the two reseeds get 3601 and 3602, and the command
    // names the first of them.
    Session session(ui, dir.Path(), dir.Path(), [&] { return seconds++; });
    const Analysis homoplasy{.batchName = "homoplasy", .run = [](Session& s, const KeyValues&) {
                                 const std::string anchor = s.report.NewAnchor();
                                 s.report.AddHTML("<h3>Homoplasy Test</h3>", anchor);
                                 s.ReseedRandom();
                                 s.ReseedRandom();
                                 s.report.UpdateWeb(anchor);
                                 return true;
                             }};
    ASSERT_TRUE(RunAnalysis(session, homoplasy, {}));
    const auto lines = FileLines(session.report.Path());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(session.seedsUsed, (std::vector<uint64_t>{3601, 3602}));
    EXPECT_EQ(lines[2], Reproduce::NoteLine(Reproduce::Command(session, homoplasy, {}, 3601),
                                            "the clock gave its random series seeds 3601 to 3602; "
                                            "with one seed the numbers may differ"));
    // The clock remark opens the note's summary, so a reader sees it before opening the command.
    EXPECT_NE(lines[2].find("<summary>Reproduce (the clock gave"), std::string::npos);
}

// InputFiles takes the values of --profiles, --sequences (split at commas) and --single-locus (the
// part after "="), in the order they appear. Other options' values, such as --run, are left out.
TEST(Reproduce, InputFilesOfACommand) {
    EXPECT_EQ(
        Reproduce::InputFiles({"tavrin-batch", "--profiles", "p.txt", "--sequences", "a.fas,b.fas",
                               "--single-locus", "gdh=g.fas", "--run", "upgma"}),
        (std::vector<std::string>{"p.txt", "a.fas", "b.fas", "g.fas"}));
}

} // namespace
