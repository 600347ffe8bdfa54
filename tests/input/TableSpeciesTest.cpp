/*
 * Checks TableSpecies, which reads a profile table's heading and compares its loci with the
 * species in the settings. Find gives a default Finding when there is nothing to do, Known with a
 * species' name when the loci are another species', and New when they belong to none, in both
 * cases with the table's own locus names in column order. Follow acts on a finding through the
 * frontend: it asks whether to switch or asks for a new species' name, changes the current species
 * on a yes or a name, logs that, and returns whether it did. RecordingFrontend supplies scripted
 * answers and records the questions, messages and log lines.
 */
#include "input/TableSpecies.h"

#include "RecordingFrontend.h"
#include "TempDir.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Settings.h"

#include <gtest/gtest.h>

namespace {

using TableSpecies::Finding;
using Kind = TableSpecies::Finding::Kind;
using Names = std::vector<std::string>;

// The heading's loci in column order; neither species of the fixture has them.
const Names kSaureus{"arcC", "aroE", "glpF", "gmk", "pta", "tpi", "yqiL"};
const std::string kSaureusList =
    "ST\tarcC\taroE\tglpF\tgmk\tpta\ttpi\tyqiL\n1\t1\t1\t1\t1\t1\t1\t1\n";

// The default settings (Neisseria, current) and a second species, Campylobacter.
struct TableSpeciesFixture : ::testing::Test {
    // Members are built in declaration order, so dir and ui exist before session is built from
    // them.
    TempDir dir;
    RecordingFrontend ui;
    Session session{ui, dir.Path(), dir.Path()};

    // Settings are written and loaded before Campylobacter is created, and Neisseria meningitidis
    // is selected last so that each test starts with it current.
    void SetUp() override {
        Settings::CreateWithDefaults(session.ws.IniPath);
        session.species.EnsureLoaded();
        ASSERT_TRUE(session.species.CreateSpecies(
            "Campylobacter", {"aspA", "glnA", "gltA", "glyA", "pgm", "tkt", "uncA"}));
        session.species.Select("Neisseria meningitidis");
    }
    Finding Find(const std::string& text) {
        return TableSpecies::Find(text, session.ws, session.species);
    }
    // Copies the workspace's locus names into a vector to compare with Names.
    Names Loci() const { return {session.ws.LocusNames.begin(), session.ws.LocusNames.end()}; }
};

TEST_F(TableSpeciesFixture, TheHeadingSaysWhoseTableItIs) {
    struct Case {
        const char* name;
        std::string text;
        Finding finding;
    };
    const Names campylobacterFileOrder{"aspA", "glnA", "gltA", "glyA", "pgm", "tkt", "uncA"};
    // Matching ignores letter case and order: "ASPA" and the reversed list both give
    // Campylobacter, with the loci as the table spells and orders them. The current species' list,
    // a table with no heading and one with no ST column give the default Finding. A subset of a
    // species' loci is New.
    const Case cases[] = {
        {"the current species' list",
         "ST\tabcZ\tadk\taroE\tfumC\tgdh\tpdhC\tpgm\tclonal_complex\n1\t1\t3\t1\t1\t1\t1\t3\tST-"
         "1\n",
         {}},
        {"a table without heading", "NM1\t1\t2\t3\t4\t5\t6\t7\n", {}},
        {"a heading without ST column", "Isolate\tarcC\taroE\nx\t1\t2\n", {}},
        {"another species' list, in its order and letter case of its own",
         "ST\tASPA\tglnA\tgltA\tglyA\tpgm\ttkt\tuncA\tclonal_complex\n1\t2\t1\t54\t3\t4\t1\t5\tST-"
         "21"
         " complex\n",
         {Kind::Known, "Campylobacter", {"ASPA", "glnA", "gltA", "glyA", "pgm", "tkt", "uncA"}}},
        {"another species' loci in another order",
         "ST\tuncA\ttkt\tpgm\tglyA\tgltA\tglnA\taspA\n1\t1\t1\t1\t1\t1\t1\t1\n",
         {Kind::Known, "Campylobacter",
          Names(campylobacterFileOrder.rbegin(), campylobacterFileOrder.rend())}},
        {"loci of no species", kSaureusList, {Kind::New, "", kSaureus}},
        {"a subset of a species' loci is no match",
         "ST\taspA\tglnA\n1\t1\t1\n",
         {Kind::New, "", {"aspA", "glnA"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Find(c.text), c.finding);
    }
}

// The question names the species from the finding; the second argument, a proposed name, does not
// appear in it. The No leaves the species unchanged and logs nothing, so the one log line comes
// from the Yes, and a switch asks no text question.
TEST_F(TableSpeciesFixture, SwitchingIsAskedAndLogged) {
    const Finding finding{Kind::Known, "Campylobacter", {}};
    ui.answer = false;
    EXPECT_FALSE(TableSpecies::Follow(finding, "campylobacter", session.species, ui));
    EXPECT_EQ(session.ws.CurrentSpecies, "Neisseria meningitidis");
    ui.answer = true;
    EXPECT_TRUE(TableSpecies::Follow(finding, "campylobacter", session.species, ui));
    EXPECT_EQ(session.ws.CurrentSpecies, "Campylobacter");
    EXPECT_EQ(ui.questions,
              (std::vector<MessageBox>(2, Messages::SwitchToTableSpecies("Campylobacter"))));
    EXPECT_EQ(ui.questions[0].lines,
              (Names{"The table's loci are those of Campylobacter.", "Switch to Campylobacter?"}));
    EXPECT_EQ(ui.log,
              Names{"Species Campylobacter selected: the profile table's loci are its loci."});
    EXPECT_TRUE(ui.textQuestions.empty());
}

// Both the cancelled question and the answered one are recorded, hence two text questions, each
// proposing "saureus". The new species takes the table's loci in the table's order and becomes
// current.
TEST_F(TableSpeciesFixture, ANewSpeciesIsNamedByTheUser) {
    const Finding finding = Find(kSaureusList);
    ui.textAnswer = std::nullopt; // Cancel
    EXPECT_FALSE(TableSpecies::Follow(finding, "saureus", session.species, ui));
    EXPECT_EQ(session.species.SpeciesList().size(), 2u);

    ui.textAnswer = "Staphylococcus aureus";
    EXPECT_TRUE(TableSpecies::Follow(finding, "saureus", session.species, ui));
    EXPECT_EQ(session.ws.CurrentSpecies, "Staphylococcus aureus");
    EXPECT_EQ(Loci(), kSaureus);
    ASSERT_EQ(ui.textQuestions.size(), 2u);
    EXPECT_EQ(ui.textQuestions[0].first, Messages::NewSpeciesForTable(kSaureus));
    EXPECT_EQ(ui.textQuestions[0].first.lines,
              (Names{"The table's 7 loci (arcC, aroE, glpF, gmk, pta, tpi, yqiL) are not those "
                     "of any species.",
                     "Create a species with these loci, in this order? Its name:"}));
    EXPECT_EQ(ui.textQuestions[0].second, "saureus");
    EXPECT_EQ(ui.log,
              Names{"Species Staphylococcus aureus created with the profile table's 7 loci."});
    EXPECT_TRUE(ui.messages.empty());

    // The next such table is of a known species.
    session.species.Select("Neisseria meningitidis");
    // Once the species exists, the same list is Known, not New.
    EXPECT_EQ(Find(kSaureusList).kind, Kind::Known);
}

// A name equal to an existing one but for letter case is refused, with a message that uses the
// stored spelling; nothing is created, selected or logged.
TEST_F(TableSpeciesFixture, ARefusedNameLoadsNothing) {
    ui.textAnswer = "campylobacter";
    EXPECT_FALSE(TableSpecies::Follow(Find(kSaureusList), "", session.species, ui));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::SpeciesExists("Campylobacter")});
    EXPECT_EQ(session.ws.CurrentSpecies, "Neisseria meningitidis");
    EXPECT_TRUE(ui.log.empty());
}

// Past twenty loci the message names the first twenty and counts the rest, so 25 loci give "and 5
// more".
TEST_F(TableSpeciesFixture, ManyLociAreNamedInPart) {
    Names loci;
    for (int l = 1; l <= 25; ++l)
        loci.push_back("L" + std::to_string(l));
    const MessageBox box = Messages::NewSpeciesForTable(loci);
    EXPECT_EQ(box.lines[0], "The table's 25 loci (L1, L2, L3, L4, L5, L6, L7, L8, L9, L10, L11, "
                            "L12, L13, L14, L15, L16, L17, L18, L19, L20 and 5 more) are not those "
                            "of any species.");
}

// The proposal is the name of the folder holding the file; a file in the root gives an empty name.
TEST(TableSpecies, TheProposedNameIsTheTablesFolder) {
    EXPECT_EQ(TableSpecies::ProposedName("/data/mlst/saureus/profiles.txt"), "saureus");
    EXPECT_EQ(TableSpecies::ProposedName("/profiles.txt"), "");
}

} // namespace
