/*
 * Tests LoadProfiles, which checks a ProfileGrid of strain names, optional STs, allele numbers and
 * metadata and copies it into a Workspace, or refuses it with one message and leaves the Workspace
 * unchanged. The fixture gives the workspace three loci. Its Grid helper builds a grid with
 * headings for that workspace and loads text into it through a separate frontend, so a test's
 * frontend records only what Confirm reports. The tests cover the refusal messages and where the
 * grid's attention lands, the hint about the ST check box, metadata columns, and isolates with
 * missing alleles under each policy. The last tests cover CheckProfSeqs, which compares loaded
 * profiles against the allele sequences.
 */
#include "input/LoadProfiles.h"

#include "MlstData.h"
#include "RecordingFrontend.h"
#include "TestData.h"
#include "core/Messages.h"
#include "input/ProfileGrid.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The bundled example tables sit two levels above the test data directory. Only the test of the
// bundled examples reads them.
const std::string kExamples = std::string(TAVRIN_TEST_DATA) + "/../../examples/neisseria/";

// The workspace ws and the frontend ui are shared by the steps of one test. Tests with a case
// table build a fresh frontend for each case so messages do not pile up.
struct LoadFixture : ::testing::Test {
    RecordingFrontend ui;
    Workspace ws;
    // The locus order sets the columns: without a heading, the first value column is abcZ, the
    // second adk and the third aroE.
    void SetUp() override { SetLoci(ws, {"abcZ", "adk", "aroE"}); }

    // rows is the grid's row count. The large-table test passes 3001 so that all its rows fit.
    // Load-time messages go to loadUi and are dropped, so refusals here can only come from
    // Confirm.
    ProfileGrid Grid(const std::string& text, bool includeST, int rows = 20) {
        ProfileGrid g(rows, ProfileGrid::HeadingsFor(ws, includeST));
        RecordingFrontend loadUi;
        g.LoadText(text, loadUi);
        return g;
    }
};

// Each malformed table ends in its message and leaves the data set as it was.
TEST_F(LoadFixture, EachProblemGetsItsMessageAndChangesNothing) {
    // attention holds the expected row, column, whether the row is scrolled to the top, and
    // whether the grid takes focus. The column is nullopt when the whole row is at fault rather
    // than one cell.
    struct Case {
        const char* name;
        std::string text;
        bool includeST;
        MessageBox message;
        ProfileGrid::Attention attention;
    };
    // Blank lines still count as grid rows, so in "name missing" the nameless row is row 3. Worked
    // example for "halves": 2.5 is stored as 2, so a's profile becomes 2,1,1, the same as b's, and
    // STs 5 and 6 clash. In "first conflicting row wins", c matches a's profile under another ST
    // and b's ST with another profile. a comes first, so the profile rule's message is shown.
    const Case cases[] = {
        // A heading that names every locus is read as such (ProfileGridTest); one that does
        // not is data.
        {"heading line without every locus",
         "Isolate\tabcZ\tadk\tpgm\r\nx\t1\t2\t3\r\n",
         false,
         Messages::InvalidProfile("Isolate"),
         {1, 1, false, true}},
        {"name missing",
         "x\t1\t2\t3\r\n\r\n\t4\t5\t6\r\n",
         false,
         Messages::StrainNameMissing(3),
         {3, std::nullopt, true, false}},
        {"duplicate name in other case",
         "abc\t1\t2\t3\r\nx\t1\t2\t3\r\nABC\t1\t2\t3\r\n",
         false,
         Messages::DuplicateStrainName("ABC"),
         {1, std::nullopt, false, true}},
        {"zero", "x\t1\t0\t3\r\n", false, Messages::InvalidProfile("x"), {1, 2, false, true}},
        {"negative", "x\t-1\t2\t3\r\n", false, Messages::InvalidProfile("x"), {1, 1, false, true}},
        {"too big",
         "x\t1\t2\t32768\r\n",
         false,
         Messages::InvalidProfile("x"),
         {1, 3, false, true}},
        {"letters", "x\t12a\t2\t3\r\n", false, Messages::InvalidProfile("x"), {1, 1, false, true}},
        {"empty cell", "x\t1\t\t3\r\n", false, Messages::InvalidProfile("x"), {1, 2, false, true}},
        {"name only", "x\r\n", false, Messages::InvalidProfile("x"), {1, 1, false, true}},
        {"bad ST", "x\tST1\t1\t2\t3\r\n", true, Messages::InvalidProfile("x"), {1, 1, false, true}},
        {"ST with two profiles",
         "a\t5\t1\t2\t3\r\nb\t6\t1\t1\t1\r\nc\t5\t1\t2\t4\r\n",
         true,
         Messages::StWithMultipleProfiles(5),
         {1, std::nullopt, false, true}},
        {"profile with two STs",
         "a\t5\t1\t2\t3\r\nb\t6\t3\t3\t3\r\nc\t7\t3\t3\t3\r\n",
         true,
         Messages::ProfileWithMultipleSts(7, 6),
         {2, 1, false, true}},
        // The first earlier row in order wins when both rules apply.
        {"first conflicting row wins",
         "a\t9\t1\t1\t1\r\nb\t5\t2\t2\t2\r\nc\t5\t1\t1\t1\r\n",
         true,
         Messages::ProfileWithMultipleSts(5, 9),
         {1, 1, false, true}},
        {"halves compare as stored",
         "a\t5\t2.5\t1\t1\r\nb\t6\t2\t1\t1\r\n",
         true,
         Messages::ProfileWithMultipleSts(6, 5),
         {1, 1, false, true}},
        {"no strains", "\r\n\r\n", false, Messages::NoStrainsEntered(), {}},
    };
    // Each case starts from a workspace that already holds one loaded strain with metadata, so
    // "changes nothing" is checked against real prior data.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFrontend caseUi;
        // The snapshot is taken before the old strain is added. It is restored at the end of each
        // case, so every case starts from the fixture's three loci.
        Workspace before = ws;
        SetProfiles(ws, {{"old", 1, {4, 4, 4}}}, false);
        ws.MetadataNames = {"cc"};
        ws.StrainMetadata = Vec1<std::vector<std::string>>(1, {"old cc"});
        auto g = Grid(c.text, c.includeST);
        // Confirm returns false on any refusal, and the workspace must then still show the old
        // strain and its metadata.
        EXPECT_FALSE(LoadProfiles::Confirm(g, ws, c.includeST, caseUi));
        EXPECT_EQ(ws.MetadataNames, std::vector<std::string>{"cc"});
        EXPECT_EQ(ws.StrainMetadata(1), std::vector<std::string>{"old cc"});
        EXPECT_EQ(caseUi.messages, std::vector<MessageBox>{c.message});
        EXPECT_TRUE(ws.ProfilesLoaded);
        EXPECT_EQ(ws.NumStrains, 1);
        EXPECT_EQ(ws.StrainName(1), "old");
        // The old profiles were set without ST, so IncludeST must stay false even in cases
        // confirmed with the ST option.
        EXPECT_FALSE(ws.IncludeST);
        // No strains entered has no row or cell to point at, so its expected attention is empty
        // and is not compared.
        if (c.message.title != "No strains entered!") {
            ASSERT_TRUE(g.attention.has_value());
            EXPECT_EQ(g.attention->row, c.attention.row);
            EXPECT_EQ(g.attention->col, c.attention.col);
            EXPECT_EQ(g.attention->rowOnTop, c.attention.rowOnTop);
            EXPECT_EQ(g.attention->focus, c.attention.focus);
        }
        // Even a refused load clears the status line and resets progress to 0.
        EXPECT_EQ(caseUi.statuses.back(), "");
        EXPECT_EQ(caseUi.progress, 0);
        ws = before;
    }
}

// Under the ST option, a table whose last column is empty in every row is most likely one
// without ST column: "Invalid Profile" keeps its own lines and adds one pointing to the option.
// Unticking it (the cells keep their columns, the empty last column goes) then loads the table.
TEST_F(LoadFixture, ATableWithoutStColumnUnderTheStOptionPointsToIt) {
    // This is the exact line Confirm appends to the Invalid Profile message when the hint applies.
    const std::string untick = "The table seems to have no ST column (its last column is empty "
                               "in every row): untick \"Include Sequence Types\" and press OK "
                               "again.";
    struct Case {
        const char* name;
        std::string text;
        bool includeST;
        bool hint;
    };
    // The hint needs every non-blank row to be one column short, and blank rows in between do not
    // block it. One full-width row cancels it, and without the ST option there is none. A bad cell
    // earlier in a short row still gets the hint added to its message.
    const Case cases[] = {
        {"every row one column short", "x\t1\t2\t3\r\ny\t4\t5\t6\r\n", true, true},
        {"with empty rows between", "x\t1\t2\t3\r\n\r\ny\t4\t5\t6\r\n", true, true},
        {"one row short only", "x\t1\t2\t3\r\ny\t4\t5\t6\t7\r\n", true, false},
        {"without the ST option", "x\t1\t2\r\n", false, false},
        {"short but another problem first", "x\ta\t2\t3\r\n", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFrontend caseUi;
        auto g = Grid(c.text, c.includeST);
        EXPECT_FALSE(LoadProfiles::Confirm(g, ws, c.includeST, caseUi));
        ASSERT_EQ(caseUi.messages.size(), 1u);
        MessageBox expected = Messages::InvalidProfile("x");
        if (c.hint)
            expected.lines.push_back(untick);
        EXPECT_EQ(caseUi.messages[0], expected);
        EXPECT_EQ(g.stColumnHint, c.hint ? ProfileGrid::StColumnHint::UntickIncludeST
                                         : ProfileGrid::StColumnHint::None);
    }

    // After the refusal, only the headings change and the cell texts stay in their columns. y's
    // values 4 and 6 then land on abcZ and aroE, showing the first value is read as a locus and
    // not as an ST.
    auto g = Grid("x\t1\t2\t3\r\ny\t4\t5\t6\r\n", true);
    EXPECT_FALSE(LoadProfiles::Confirm(g, ws, true, ui));
    g.SetHeadings(ProfileGrid::HeadingsFor(ws, false));
    ASSERT_TRUE(LoadProfiles::Confirm(g, ws, false, ui));
    EXPECT_EQ(ws.Profile(2, 1), 4);
    EXPECT_EQ(ws.Profile(2, 3), 6);
}

// The bundled example has an ST column, and the option is off by default: the message says
// which check box to tick. Its copy without the ST column, loaded under the option, is told the
// other way round.
TEST_F(LoadFixture, TheBundledExamplesPointToTheStOption) {
    // The example files carry seven loci, so the workspace is given all seven before the grids are
    // built.
    SetLoci(ws, {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"});
    // The headings leave out ST, but the file has an ST column. LoadFile itself refuses with the
    // Invalid Data File lines plus one extra line asking to tick the option.
    ProfileGrid withSt(500, ProfileGrid::HeadingsFor(ws, false));
    EXPECT_FALSE(withSt.LoadFile(kExamples + "isolates_small.txt", ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    const MessageBox part = Messages::InvalidDataFile();
    ASSERT_EQ(ui.messages[0].lines.size(), part.lines.size() + 1);
    EXPECT_TRUE(std::equal(part.lines.begin(), part.lines.end(), ui.messages[0].lines.begin()));
    EXPECT_EQ(ui.messages[0].lines.back(), ProfileGrid::kTickIncludeSTLine);
    EXPECT_EQ(ui.messages[0].title, part.title);

    RecordingFrontend noStUi;
    // The copy without ST loads into the grid fine. Only Confirm, under the ST option, refuses it,
    // and its last line asks to untick.
    ProfileGrid noSt(500, ProfileGrid::HeadingsFor(ws, true));
    ASSERT_TRUE(noSt.LoadFile(kExamples + "isolates_small_nost.txt", noStUi));
    EXPECT_FALSE(LoadProfiles::Confirm(noSt, ws, true, noStUi));
    ASSERT_EQ(noStUi.Titles(), std::vector<std::string>{"Invalid Profile"});
    EXPECT_EQ(noStUi.messages[0].lines.back(), ProfileGrid::kUntickIncludeSTLine);
}

TEST_F(LoadFixture, AGoodTableIsLoadedWithEveryIsolateSelected) {
    // The blank second line is skipped, so y is strain 2 and z strain 3. z's cells show halves and
    // a value padded with spaces, all accepted.
    auto g = Grid("x\t11\t1\t2\t3\r\n\r\ny\t11\t1\t2\t3\r\nz\t12\t2.5\t3.5\t 7 \r\n", true);
    ASSERT_TRUE(LoadProfiles::Confirm(g, ws, true, ui));
    EXPECT_TRUE(ws.ProfilesLoaded);
    EXPECT_TRUE(ws.IncludeST);
    EXPECT_EQ(ws.NumStrains, 3);
    EXPECT_EQ(ws.CountStrainSelect(), 3);
    EXPECT_EQ(ws.StrainName(3), "z");
    EXPECT_EQ(ws.StrainST(1), 11);
    EXPECT_EQ(ws.StrainST(2), 11);  // the same ST with the same profile is no conflict
    EXPECT_EQ(ws.Profile(3, 1), 2); // 2.5 is stored as 2
    EXPECT_EQ(ws.Profile(3, 2), 4); // 3.5 as 4
    EXPECT_EQ(ws.Profile(3, 3), 7);
    // The log counts the loaded strains and the workspace's loci.
    EXPECT_EQ(ui.log, std::vector<std::string>{"3 strain profiles (3 loci) successfully loaded."});
    EXPECT_TRUE(ui.messages.empty());
}

// A table with a heading reaches the checks in the grid's own order; its metadata goes into the
// data set with the isolates, and a later table without metadata leaves none behind.
TEST_F(LoadFixture, TheMetadataOfATableWithHeadingIsKeptInTheDataSet) {
    // The heading names the loci in another order and adds a clonal_complex column. There is no
    // name column, so names are built from the ST, as in "ST8". abcZ is read from the fourth
    // column, hence Profile(1,1) is 2 and aroE's value 4 is Profile(1,3).
    auto g = Grid("ST\taroE\tadk\tabcZ\tclonal_complex\n11\t4\t3\t2\tST-11 complex\n"
                  "\n8\t5\t3\t2\t\n",
                  false);
    // The grid was built without ST headings, yet its own heading line has an ST column, and
    // Confirm is told so.
    ASSERT_TRUE(g.HasStColumn());
    ASSERT_TRUE(LoadProfiles::Confirm(g, ws, g.HasStColumn(), ui));
    EXPECT_TRUE(ws.IncludeST);
    ASSERT_EQ(ws.NumStrains, 2);
    EXPECT_EQ(ws.StrainName(2), "ST8");
    EXPECT_EQ(ws.StrainST(2), 8);
    EXPECT_EQ(ws.Profile(1, 1), 2);
    EXPECT_EQ(ws.Profile(1, 3), 4);
    EXPECT_EQ(ws.MetadataNames, std::vector<std::string>{"clonal_complex"});
    ASSERT_EQ(ws.StrainMetadata.Size(), 2);
    EXPECT_EQ(ws.StrainMetadata(1), std::vector<std::string>{"ST-11 complex"});
    // An empty metadata cell is kept as an empty string, so every strain has one entry per
    // metadata column.
    EXPECT_EQ(ws.StrainMetadata(2), std::vector<std::string>{""});

    // Loading a table without metadata replaces the earlier metadata rather than keeping it.
    auto plain = Grid("x\t1\t2\t3\r\n", false);
    ASSERT_TRUE(LoadProfiles::Confirm(plain, ws, false, ui));
    EXPECT_TRUE(ws.MetadataNames.empty());
    EXPECT_EQ(ws.StrainMetadata.Size(), 0);
}

TEST_F(LoadFixture, WithoutTheStColumnEveryColumnIsALocus) {
    // 32767 is accepted while 32768 is refused in the first test, so it is the largest allele
    // number. HighProfSeqNum reports it.
    auto g = Grid("x\t32767\t1\t1\r\ny\t1\t1\t1\r\n", false);
    ASSERT_TRUE(LoadProfiles::Confirm(g, ws, false, ui));
    EXPECT_FALSE(ws.IncludeST);
    EXPECT_EQ(ws.StrainST.Size(), 0);
    EXPECT_EQ(ws.Profile(1, 1), 32767);
    EXPECT_EQ(ws.HighProfSeqNum(), 32767);
}

TEST_F(LoadFixture, LargeTablesAreCheckedRowAgainstEarlierRows) {
    // The conflict is between the last row and the first: a check that only compared
    // neighbours would miss it.
    std::string text;
    // Row i has ST i and profile i,1,1, so no two of the 3000 rows clash. The last row reuses ST 1
    // with profile 9,9,9, which clashes only with row 1.
    for (int i = 1; i <= 3000; ++i)
        text += "i" + std::to_string(i) + "\t" + std::to_string(i) + "\t" + std::to_string(i) +
                "\t1\t1\r\n";
    text += "last\t1\t9\t9\t9\r\n";
    // The grid is sized to hold exactly the 3001 rows.
    auto g = Grid(text, true, 3001);
    EXPECT_FALSE(LoadProfiles::Confirm(g, ws, true, ui));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::StWithMultipleProfiles(1)});
    // Attention goes to the earlier row of the pair, row 1.
    EXPECT_EQ(g.attention->row, 1);
}

TEST(MissingAlleles, SpellingsOfAMissingAllele) {
    struct Case {
        const char* cell;
        bool missing;
    };
    // Empty or blank cells, zero written either way, N and NA in any case, "-", "?" and anything
    // that is not a number count as missing. Numbers that parse, even negative or above 32767, are
    // not missing; the load refuses them as invalid profiles instead.
    const Case cases[] = {
        {"", true},     {" ", true},      {"0", true},   {"0.0", true},    {"N", true},
        {"n", true},    {"-", true},      {"?", true},   {"NA", true},     {"na", true},
        {"nA", true},   {"x", true},      {"12a", true}, {"1", false},     {" 7 ", false},
        {"2.5", false}, {"32767", false}, {"-1", false}, {"40000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.cell + "\"");
        EXPECT_EQ(LoadProfiles::IsMissingAllele(c.cell), c.missing);
    }
}

// Only the locus columns are read: an ST or a name that is not valid is no missing allele.
TEST_F(LoadFixture, FindMissingAllelesListsTheRowsAndLoci) {
    using Row = LoadProfiles::IsolateWithMissingAlleles;
    // Only locus columns count: b's NA and d's "?" sit in the ST column and are ignored. b is
    // missing abcZ (0) and aroE (n). The blank line counts as a row, so c, missing adk, is row 4.
    auto withSt =
        Grid("a\t5\t1\t2\t3\r\nb\tNA\t0\t2\tn\r\n\r\nc\t6\t1\t-\t3\r\nd\t?\t1\t2\t3\r\n", true);
    EXPECT_EQ(LoadProfiles::FindMissingAlleles(withSt, true),
              (std::vector<Row>{{2, "b", {"abcZ", "aroE"}}, {4, "c", {"adk"}}}));
    auto noSt = Grid("a\t1\t\t3\r\nb\t1\t2\t3\r\n", false);
    EXPECT_EQ(LoadProfiles::FindMissingAlleles(noSt, false), (std::vector<Row>{{1, "a", {"adk"}}}));
}

TEST(MissingAlleles, TheQuestionNamesTheFirstIsolates) {
    // With one isolate the sentences are singular and end with "leave it out".
    EXPECT_EQ(Messages::IsolatesWithMissingAlleles({{"NM1", {"abcZ"}}}),
              (MessageBox{"Missing alleles!",
                          {"1 isolate has missing alleles (empty, 0 or not a number):",
                           "NM1 (abcZ)", "Load the other isolates and leave it out?"}}));
    std::vector<Messages::IsolateMissingAlleles> many;
    // Seven isolates, one of them missing two loci. Only the first five are named, then "and 2
    // more".
    for (int i = 1; i <= 7; ++i)
        many.push_back({"NM" + std::to_string(i), i == 2 ? std::vector<std::string>{"adk", "pgm"}
                                                         : std::vector<std::string>{"gdh"}});
    EXPECT_EQ(Messages::IsolatesWithMissingAlleles(many),
              (MessageBox{"Missing alleles!",
                          {"7 isolates have missing alleles (empty, 0 or not a number):",
                           "NM1 (gdh), NM2 (adk, pgm), NM3 (gdh), NM4 (gdh), NM5 (gdh) and 2 more",
                           "Load the other isolates and leave these out?"}}));
}

// Yes loads the others (their names, STs, profiles and metadata as in the table) and logs how
// many were left out; No is the refusal of any invalid profile, and changes nothing.
TEST_F(LoadFixture, MissingAllelesAskWhetherToLoadTheRest) {
    // The heading has an ST column but no name column, so isolates are named from their ST. ST6
    // lacks abcZ, and ST8 lacks adk ("-") and aroE (0).
    const std::string text = "ST\tabcZ\tadk\taroE\tcc\n5\t1\t2\t3\tcc5\n6\tNA\t2\t3\tcc6\n"
                             "7\t4\t5\t6\tcc7\n8\t1\t-\t0\tcc8\n";
    const MessageBox question =
        Messages::IsolatesWithMissingAlleles({{"ST6", {"abcZ"}}, {"ST8", {"adk", "aroE"}}});
    // An existing strain shows that refusing the question leaves the workspace as it was.
    SetProfiles(ws, {{"old", 1, {4, 4, 4}}}, false);

    RecordingFrontend no;
    auto refused = Grid(text, false);
    // This frontend's answer is not set to yes, and the question is refused. The load then fails
    // with the Invalid Profile message for the first row left out, ST6.
    EXPECT_FALSE(LoadProfiles::Confirm(refused, ws, true, no));
    EXPECT_EQ(no.questions, std::vector<MessageBox>{question});
    EXPECT_EQ(no.messages, std::vector<MessageBox>{Messages::InvalidProfile("ST6")});
    EXPECT_EQ(ws.NumStrains, 1);
    EXPECT_EQ(ws.StrainName(1), "old");
    EXPECT_TRUE(ws.ProfilesLoaded);

    RecordingFrontend yes;
    yes.answer = true;
    auto g = Grid(text, false);
    // Answering yes replaces the old strain with the two complete isolates, ST5 and ST7, keeping
    // their STs, profiles and metadata.
    ASSERT_TRUE(LoadProfiles::Confirm(g, ws, true, yes));
    EXPECT_EQ(yes.questions, std::vector<MessageBox>{question});
    EXPECT_TRUE(yes.messages.empty());
    EXPECT_EQ(yes.log, (std::vector<std::string>{"2 strain profiles (3 loci) successfully loaded.",
                                                 "2 isolates with missing alleles left out."}));
    ASSERT_EQ(ws.NumStrains, 2);
    EXPECT_EQ(ws.StrainName(1), "ST5");
    EXPECT_EQ(ws.StrainName(2), "ST7");
    EXPECT_EQ(ws.StrainST(2), 7);
    EXPECT_EQ(ws.Profile(2, 1), 4);
    EXPECT_EQ(ws.Profile(2, 3), 6);
    EXPECT_EQ(ws.StrainMetadata(2), std::vector<std::string>{"cc7"});
    EXPECT_EQ(ws.CountStrainSelect(), 2);
    // The grid keeps every row: the isolates are left out of the data set only.
    EXPECT_EQ(g.At(2, 2), "NA");
}

// The batch tool's choices: refuse as today without asking, or load the rest without asking.
TEST_F(LoadFixture, MissingAllelePolicies) {
    using Policy = LoadProfiles::MissingAllelePolicy;
    // b has N in adk, so it is the only row with a missing allele.
    const std::string text = "a\t1\t2\t3\r\nb\t1\tN\t3\r\n";
    RecordingFrontend refuse;
    auto g = Grid(text, false);
    // The fixture workspace has no profiles yet, so a refusal leaves ProfilesLoaded false.
    EXPECT_FALSE(LoadProfiles::Confirm(g, ws, false, refuse, Policy::Refuse));
    EXPECT_TRUE(refuse.questions.empty());
    EXPECT_EQ(refuse.messages, std::vector<MessageBox>{Messages::InvalidProfile("b")});
    EXPECT_FALSE(ws.ProfilesLoaded);

    RecordingFrontend skip;
    // The same grid is confirmed again; Skip leaves b out without asking and logs one left-out
    // isolate.
    ASSERT_TRUE(LoadProfiles::Confirm(g, ws, false, skip, Policy::Skip));
    EXPECT_TRUE(skip.questions.empty());
    EXPECT_EQ(skip.log.back(), "1 isolate with missing alleles left out.");
    EXPECT_EQ(ws.NumStrains, 1);
}

// Missing alleles are only offered to be left out when nothing else is wrong: any other problem
// gets its message as before, without a question.
TEST_F(LoadFixture, OtherProblemsAreRefusedWithoutAQuestion) {
    struct Case {
        const char* name;
        std::string text;
        bool includeST;
        MessageBox message;
    };
    // Every case has a missing allele plus some other problem, sometimes in the very row that
    // would be left out. The message is the one a plain load would give, so the missing row b
    // often comes first as an invalid profile. A table where every row has a missing allele is
    // refused too, naming a.
    const Case cases[] = {
        {"another row out of range", "a\t1\t2\t3\r\nb\t1\tN\t3\r\nc\t1\t2\t40000\r\n", false,
         Messages::InvalidProfile("b")},
        {"bad value beside the missing one", "a\t1\t2\t3\r\nb\t-1\tN\t3\r\n", false,
         Messages::InvalidProfile("b")},
        {"bad ST of the row left out", "a\t5\t1\t2\t3\r\nb\tx\t1\tN\t3\r\n", true,
         Messages::InvalidProfile("b")},
        {"duplicate name of the row left out", "a\t1\t2\t3\r\nA\t1\tN\t3\r\n", false,
         Messages::DuplicateStrainName("A")},
        {"name missing", "a\t1\t2\t3\r\n\t1\tN\t3\r\n", false, Messages::StrainNameMissing(2)},
        {"ST conflict among the rest", "a\t5\t1\t2\t3\r\nb\t5\t1\tN\t3\r\nc\t5\t2\t2\t3\r\n", true,
         Messages::InvalidProfile("b")},
        {"every row missing", "a\t1\t\t3\r\nb\t1\tN\t3\r\n", false, Messages::InvalidProfile("a")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFrontend caseUi;
        // The answer is set to yes, so any load could only come from the question being skipped;
        // the test asserts that no question is asked.
        caseUi.answer = true;
        auto g = Grid(c.text, c.includeST);
        EXPECT_FALSE(LoadProfiles::Confirm(g, ws, c.includeST, caseUi));
        EXPECT_TRUE(caseUi.questions.empty());
        EXPECT_EQ(caseUi.messages, std::vector<MessageBox>{c.message});
        EXPECT_FALSE(ws.ProfilesLoaded);
    }
}

// The published Neisseria profile list has no missing allele: it loads whole, without a question.
TEST_F(LoadFixture, ThePublishedNeisseriaListLoadsWithoutAQuestion) {
    // The profile list comes from an external MLST data directory, and the test is skipped when
    // the file is absent.
    const std::string mlst = std::string(TAVRIN_MLST_DATA) + "/";
    const std::string path = mlst + "neisseria/profiles.txt";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << MlstDataMissing(mlst);
    SetLoci(ws, {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"});
    // The grid has 32766 rows, enough for the 19242 profiles the list is expected to hold.
    ProfileGrid g(32766, ProfileGrid::HeadingsFor(ws, false));
    ASSERT_TRUE(g.LoadFile(path, ui));
    ASSERT_TRUE(LoadProfiles::Confirm(g, ws, g.HasStColumn(), ui));
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ws.NumStrains, 19242);
    EXPECT_TRUE(LoadProfiles::FindMissingAlleles(g, true).empty());
}

TEST_F(LoadFixture, CheckProfSeqsNamesTheFirstLocusWithoutSequences) {
    // adk allele 3 has no sequence, since adk has only two, so the message names adk. Lowering it
    // to 2 passes.
    SetProfiles(ws, {{"x", 1, {2, 3, 1}}}, false);
    SetSequences(ws, {{"A", "A"}, {"A", "A"}, {"A"}});
    EXPECT_FALSE(LoadProfiles::CheckProfSeqs(ws, ui));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::SequenceMissing("adk")});
    ws.Profile(1, 2) = 2;
    EXPECT_TRUE(LoadProfiles::CheckProfSeqs(ws, ui));
}

// Alleles beyond the file refuse the analysis whoever carries them, as always; alleles the load
// left out of the alignment refuse it only when an isolate carrying one is selected, naming it.
TEST_F(LoadFixture, CheckProfSeqsAndAllelesLeftOutOfTheAlignment) {
    // For abcZ, x carries allele 3, shifted carries 4 (beyond the three sequences) and absent
    // carries 2, whose sequence is empty.
    SetProfiles(ws, {{"x", 1, {3, 1, 1}}, {"shifted", 2, {4, 1, 1}}, {"absent", 3, {2, 1, 1}}},
                false);
    SetSequences(ws, {{"A", "", "A"}, {"A"}, {"A"}});
    ws.StrainSelected(2) = false;
    ws.StrainSelected(3) = false;
    // Only x is selected, yet shifted's allele 4 beyond the file still refuses the analysis.
    EXPECT_FALSE(LoadProfiles::CheckProfSeqs(ws, ui));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::SequenceMissing("abcZ")});
    // One entry per locus. Marking abcZ allele 4 as left out lets the check pass while shifted is
    // unselected.
    ws.LeftOutAlleles.Resize(3);
    ws.LeftOutAlleles(1) = {4};
    RecordingFrontend second;
    // absent's allele 2 has an empty sequence, but it is accepted because absent is not selected.
    EXPECT_TRUE(LoadProfiles::CheckProfSeqs(ws, second));
    ws.StrainSelected(2) = true;
    RecordingFrontend third;
    EXPECT_FALSE(LoadProfiles::CheckProfSeqs(ws, third));
    EXPECT_EQ(third.messages,
              std::vector<MessageBox>{Messages::AlleleSequenceMissing("shifted", "abcZ", 4)});
    ws.StrainSelected(2) = false;
    ws.StrainSelected(3) = true;
    RecordingFrontend fourth;
    // Selecting absent makes its empty allele 2 refuse the check, naming the isolate, the locus
    // and the allele.
    EXPECT_FALSE(LoadProfiles::CheckProfSeqs(ws, fourth));
    EXPECT_EQ(fourth.messages,
              std::vector<MessageBox>{Messages::AlleleSequenceMissing("absent", "abcZ", 2)});
}

} // namespace
