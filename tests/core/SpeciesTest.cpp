/*
 * Tests SpeciesConfig as it keeps a Session's workspace and its settings file in step. Each test
 * gets a fresh temporary folder whose settings file holds the defaults. It loads the species with
 * EnsureLoaded or Load before using it, and most checks then read both the workspace fields and
 * the raw keys of the file. RecordingFrontend stands in for the user: it records message boxes and
 * confirmation questions, and answers each question with its answer field.
 */
#include "RecordingFrontend.h"
#include "TempDir.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "core/TextLines.h"

#include <gtest/gtest.h>

namespace {

using namespace IniFile;

// Copies the workspace's locus names into a plain vector so EXPECT_EQ can compare and print them.
std::vector<std::string> Loci(const Workspace& ws) {
    return {ws.LocusNames.begin(), ws.LocusNames.end()};
}

// Members are built in declaration order. The session needs dir and ui already built, ws and
// species are references into that session, and ini copies the path held by the session's
// workspace. Moving a member above the ones it uses would read objects not yet built.
struct SpeciesFixture : ::testing::Test {
    TempDir dir;
    RecordingFrontend ui;
    Session session{ui, dir.Path(), dir.Path()};
    Workspace& ws = session.ws;
    SpeciesConfig& species = session.species;
    std::string ini = ws.IniPath;

    // The defaults file is written here, after the session exists, so each test has to load the
    // species itself before using it.
    void SetUp() override { Settings::CreateWithDefaults(ini); }
    std::string Get(const char* section, const std::string& key) {
        // The "<absent>" fallback tells a missing key apart from one stored empty; an added
        // species with no loci stores Loci as "".
        return IniGetValue(ini, section, key, "<absent>");
    }
};

TEST_F(SpeciesFixture, FirstUseLoadsTheDefaultSpecies) {
    species.EnsureLoaded();
    // The default settings hold one species with seven loci; LociList joins their names with
    // commas in stored order.
    EXPECT_EQ(ws.CurrentSpecies, "Neisseria meningitidis");
    EXPECT_EQ(ws.NumLoci, 7);
    EXPECT_EQ(Loci(ws),
              (std::vector<std::string>{"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"}));
    EXPECT_EQ(species.SpeciesList(), std::vector<std::string>{"Neisseria meningitidis"});
    EXPECT_EQ(species.LociList(), "abcZ,adk,aroE,fumC,gdh,pdhC,pgm");
}

TEST_F(SpeciesFixture, SelectingASpeciesMakesLoadedDataUnavailable) {
    species.EnsureLoaded();
    // Selecting a species, even the current one, clears the loaded profile and sequence flags. It
    // leaves SingleLocusLoaded as it was and has the frontend update its menus at least once.
    ws.ProfilesLoaded = ws.SequencesLoaded = ws.SingleLocusLoaded = true;
    species.Select("Neisseria meningitidis");
    EXPECT_FALSE(ws.ProfilesLoaded);
    EXPECT_FALSE(ws.SequencesLoaded);
    EXPECT_TRUE(ws.SingleLocusLoaded);
    EXPECT_GT(ui.menuEnables, 0);
}

TEST_F(SpeciesFixture, AddSpeciesStartsWithoutLociAndBecomesTheDefault) {
    species.EnsureLoaded();
    ASSERT_TRUE(species.AddSpecies("Staphylococcus aureus"));
    EXPECT_EQ(ws.CurrentSpecies, "Staphylococcus aureus");
    EXPECT_EQ(ws.NumLoci, 0);
    // A species in the file: the count under NumSpecies, a "1" under Species, its locus count
    // under NumLoci, its comma list under Loci, and the default under User.
    EXPECT_EQ(Get("NumSpecies", "Species"), "2");
    EXPECT_EQ(Get("Species", "Staphylococcus aureus"), "1");
    EXPECT_EQ(Get("NumLoci", "Staphylococcus aureus"), "0");
    EXPECT_EQ(Get("Loci", "Staphylococcus aureus"), "");
    EXPECT_EQ(Get("User", "Default"), "Staphylococcus aureus");
    EXPECT_EQ(species.SpeciesList().size(), 2u);
}

// A name that is already a species selects it; its loci must survive.
TEST_F(SpeciesFixture, AddingAnExistingSpeciesKeepsItsLoci) {
    species.EnsureLoaded();
    species.AddSpecies("Other");
    // The name matches the stored one ignoring letter case. The stored spelling becomes current,
    // the seven loci stay, and no third species is stored.
    ASSERT_TRUE(species.AddSpecies("NEISSERIA MENINGITIDIS"));
    EXPECT_EQ(ws.CurrentSpecies, "Neisseria meningitidis");
    EXPECT_EQ(ws.NumLoci, 7);
    EXPECT_EQ(Get("NumLoci", "Neisseria meningitidis"), "7");
    EXPECT_EQ(species.SpeciesList().size(), 2u);
}

TEST_F(SpeciesFixture, NamesThatCannotBeKeysAreRefused) {
    species.EnsureLoaded();
    // Each name holds a character with a meaning in an INI line ("=", brackets, a leading ";") or
    // a leading or trailing space. Messages are cleared each round, so every refusal must show
    // exactly one box.
    for (const char* name : {"a=b", "[x]", ";x", " lead", "trail "}) {
        ui.messages.clear();
        EXPECT_FALSE(species.AddSpecies(name)) << name;
        EXPECT_EQ(ui.Titles(), std::vector<std::string>{"Invalid species name!"});
    }
    EXPECT_EQ(species.SpeciesList().size(), 1u);
}

TEST_F(SpeciesFixture, RemovingTheOnlySpeciesIsRefused) {
    species.EnsureLoaded();
    // With one species left, RemoveSpecies refuses with a message before asking anything.
    EXPECT_FALSE(species.RemoveSpecies());
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::CannotDeleteSpecies()});
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(SpeciesFixture, AnsweringNoLeavesTheFileUntouched) {
    species.EnsureLoaded();
    species.AddSpecies("Other");
    const std::string before = dir.Read("vext.ini");
    // A "no" to the confirmation must leave the settings file byte for byte as it was; the
    // question's second line names the species.
    ui.answer = false;
    EXPECT_FALSE(species.RemoveSpecies());
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].title, "Are you sure?");
    EXPECT_EQ(ui.questions[0].lines[1], "species Other from the initiation files. ");
    EXPECT_EQ(dir.Read("vext.ini"), before);
}

// AddSpecies leaves Other current and default, so RemoveSpecies removes it. The ORF key is written
// by hand to check that removal clears that section too, and the remaining species becomes both
// current and default.
TEST_F(SpeciesFixture, RemovingTheDefaultSpeciesMakesTheReplacementTheDefault) {
    species.EnsureLoaded();
    species.AddSpecies("Other");
    species.AddLocus("x");
    IniFile::INISetValue(ini, "ORF", "Other", "1");
    ui.answer = true;
    ASSERT_TRUE(species.RemoveSpecies());
    EXPECT_EQ(Get("User", "Default"), "Neisseria meningitidis");
    EXPECT_EQ(ws.CurrentSpecies, "Neisseria meningitidis");
    EXPECT_EQ(Get("NumSpecies", "Species"), "1");
    for (const char* section : {"Species", "NumLoci", "Loci", "Files", "ORF"})
        EXPECT_EQ(Get(section, "Other"), "<absent>") << section;
}

// Locus names of eight characters pass and nine are refused. A name already present, matched
// ignoring case, changes nothing. A real addition replaces the Files list with an empty one sized
// for the new count.
TEST_F(SpeciesFixture, AddLocusChecksLengthAndCaseAndResetsTheFiles) {
    species.EnsureLoaded();
    IniFile::INISetValue(ini, "Files", "Neisseria meningitidis", "a,b,c,d,e,f,g");
    EXPECT_FALSE(species.AddLocus("ninechars"));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::LocusNameTooLong()});
    EXPECT_TRUE(species.AddLocus("ABCZ")); // already there: nothing happens
    EXPECT_EQ(ws.NumLoci, 7);
    EXPECT_EQ(Get("Files", "Neisseria meningitidis"), "a,b,c,d,e,f,g");
    EXPECT_TRUE(species.AddLocus("eightchr"));
    EXPECT_EQ(ws.NumLoci, 8);
    EXPECT_EQ(Get("NumLoci", "Neisseria meningitidis"), "8");
    EXPECT_EQ(Get("Loci", "Neisseria meningitidis"), "abcZ,adk,aroE,fumC,gdh,pdhC,pgm,eightchr");
    EXPECT_EQ(Get("Files", "Neisseria meningitidis"), Settings::EmptyFileList(8));
}

TEST_F(SpeciesFixture, RemoveAndMoveLoci) {
    species.EnsureLoaded();
    // Indices here count from 0, so 1 is the second locus, and removal resets Files for six loci.
    // Afterwards -1 and 6 fall outside 0..5 and change nothing.
    species.RemoveLocus(1); // adk
    EXPECT_EQ(Get("Loci", "Neisseria meningitidis"), "abcZ,aroE,fumC,gdh,pdhC,pgm");
    EXPECT_EQ(Get("NumLoci", "Neisseria meningitidis"), "6");
    EXPECT_EQ(Get("Files", "Neisseria meningitidis"), Settings::EmptyFileList(6));
    species.RemoveLocus(-1);
    species.RemoveLocus(6);
    EXPECT_EQ(ws.NumLoci, 6);

    IniFile::INISetValue(ini, "Files", "Neisseria meningitidis", "1,2,3,4,5,6");
    // Each move returns the locus's new index, or the same index at either end. Trace:
    // abcZ,aroE,fumC,... becomes abcZ,fumC,aroE,... and then fumC,abcZ,aroE,...; the Files list is
    // not reordered with them.
    EXPECT_EQ(species.MoveLocusUp(0), 0);   // already first
    EXPECT_EQ(species.MoveLocusDown(5), 5); // already last
    EXPECT_EQ(species.MoveLocusUp(2), 1);   // fumC before aroE
    EXPECT_EQ(species.MoveLocusDown(0), 1); // abcZ after fumC
    EXPECT_EQ(species.LociList(), "fumC,abcZ,aroE,gdh,pdhC,pgm");
    EXPECT_EQ(Get("Loci", "Neisseria meningitidis"), "fumC,abcZ,aroE,gdh,pdhC,pgm");
    EXPECT_EQ(Get("Files", "Neisseria meningitidis"), "1,2,3,4,5,6"); // moves keep the files
}

TEST_F(SpeciesFixture, ChangingTheLociMakesLoadedDataUnavailable) {
    species.EnsureLoaded();
    ws.ProfilesLoaded = ws.SequencesLoaded = true;
    // A move changes the locus order, so, like a species change, it clears the loaded profile and
    // sequence flags.
    species.MoveLocusDown(0);
    EXPECT_FALSE(ws.ProfilesLoaded);
    EXPECT_FALSE(ws.SequencesLoaded);
}

// Done refuses a species without loci with NoLociEntered and, once accepted, drops the loaded
// state. The next EnsureLoaded reads the file again, so the species added last is current and the
// profile flag starts false.
TEST_F(SpeciesFixture, DoneNeedsALocusAndDiscardsTheState) {
    species.EnsureLoaded();
    species.AddSpecies("Empty");
    EXPECT_FALSE(species.Done());
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::NoLociEntered()});
    species.AddLocus("x");
    ws.ProfilesLoaded = true;
    EXPECT_TRUE(species.Done());
    EXPECT_FALSE(species.IsLoaded());
    species.EnsureLoaded(); // reloaded at its next use: profiles must be loaded again
    EXPECT_FALSE(ws.ProfilesLoaded);
    EXPECT_EQ(ws.CurrentSpecies, "Empty");
}

// A species made at once with its loci is stored as one added and then given each locus in the
// dialog: the same settings file, key for key.
TEST_F(SpeciesFixture, CreateSpeciesStoresWhatTheDialogStores) {
    // The reference file is built the dialog's way in a separate folder and session: AddSpecies,
    // then AddLocus for each name in order.
    const std::vector<std::string> loci{"arcC", "aroE", "glpF", "gmk", "pta", "tpi", "yqiL"};
    TempDir dialogDir;
    RecordingFrontend dialogUi;
    Session viaDialog{dialogUi, dialogDir.Path(), dialogDir.Path()};
    Settings::CreateWithDefaults(viaDialog.ws.IniPath);
    viaDialog.species.EnsureLoaded();
    ASSERT_TRUE(viaDialog.species.AddSpecies("saureus"));
    for (const auto& locus : loci)
        ASSERT_TRUE(viaDialog.species.AddLocus(locus));

    species.EnsureLoaded();
    ws.ProfilesLoaded = true;
    // ProfilesLoaded was set just above, so the call can be seen clearing it.
    ASSERT_TRUE(species.CreateSpecies("saureus", loci));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ws.CurrentSpecies, "saureus");
    EXPECT_EQ(Loci(ws), loci);
    EXPECT_FALSE(ws.ProfilesLoaded);
    EXPECT_EQ(species.SpeciesList(),
              (std::vector<std::string>{"Neisseria meningitidis", "saureus"}));
    // Keys are compared section by section first, then the values that matter, so an extra or
    // missing key shows up with its section's name.
    for (const char* section : {"NumSpecies", "Species", "NumLoci", "Loci", "Files", "User"})
        EXPECT_EQ(IniFile::INIGetKeys(ini, section),
                  IniFile::INIGetKeys(viaDialog.ws.IniPath, section))
            << section;
    for (const auto& [section, key] :
         std::vector<std::pair<const char*, std::string>>{{"NumSpecies", "Species"},
                                                          {"Species", "saureus"},
                                                          {"NumLoci", "saureus"},
                                                          {"Loci", "saureus"},
                                                          {"Files", "saureus"},
                                                          {"User", "Default"}})
        EXPECT_EQ(Get(section, key), IniGetValue(viaDialog.ws.IniPath, section, key, "<absent>"))
            << section;
    EXPECT_EQ(Get("Loci", "saureus"), "arcC,aroE,glpF,gmk,pta,tpi,yqiL");
    // StoredLoci reads the list straight from the file, without a loaded session.
    EXPECT_EQ(SpeciesConfig::StoredLoci(ini, "saureus"), loci);
}

// Refused as a whole, with the dialog's message where the dialog has one: nothing is written.
TEST_F(SpeciesFixture, CreateSpeciesRefusesWhatCannotBeStored) {
    // A message given without lines is compared by title only; otherwise the whole box must match.
    struct Case {
        const char* name;
        std::string species;
        std::vector<std::string> loci;
        MessageBox message;
    };
    const std::string nineChars = "ninechars";
    const Case cases[] = {
        {"a name that cannot be a key", "a=b", {"x"}, MessageBox{"Invalid species name!", {}}},
        {"a species that exists, letter case ignored",
         "NEISSERIA meningitidis",
         {"x"},
         Messages::SpeciesExists("Neisseria meningitidis")},
        {"no locus", "New", {}, Messages::NoLociEntered()},
        {"a locus name too long",
         "New",
         {"x", nineChars},
         [&] {
             // The too-long message carries the offending name in parentheses as an extra line.
             MessageBox box = Messages::LocusNameTooLong();
             box.lines.push_back("(ninechars)");
             return box;
         }()},
        {"a locus with the list separator", "New", {"a,b"}, Messages::InvalidLocusName("a,b")},
        {"a locus given twice", "New", {"gmk", "pta", "GMK"}, Messages::LocusGivenTwice("GMK")},
    };
    species.EnsureLoaded();
    const std::string before = dir.Read("vext.ini");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        // Every case must show one box, leave the file byte for byte unchanged and keep the
        // current species.
        EXPECT_FALSE(species.CreateSpecies(c.species, c.loci));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].title, c.message.title);
        if (!c.message.lines.empty()) {
            EXPECT_EQ(ui.messages[0], c.message);
        }
        EXPECT_EQ(dir.Read("vext.ini"), before);
        EXPECT_EQ(ws.CurrentSpecies, "Neisseria meningitidis");
    }
    // One name more than kMaxLoci, all distinct (L0, L1, ...), so the count is the only reason to
    // refuse.
    std::vector<std::string> tooMany(SpeciesConfig::kMaxLoci + 1);
    for (std::size_t i = 0; i < tooMany.size(); ++i)
        tooMany[i] = "L" + std::to_string(i);
    ui.messages.clear();
    EXPECT_FALSE(species.CreateSpecies("Large", tooMany));
    EXPECT_EQ(ui.Titles(), std::vector<std::string>{"Too many loci!"});
    EXPECT_EQ(dir.Read("vext.ini"), before);
}

// Load reads the file again on each call. Ten stored names with a count of 7 give seven loci, the
// seventh being "g" since LocusNames counts from 1.
TEST_F(SpeciesFixture, HandEditedNonsenseDoesNotBreakTheSpecies) {
    IniFile::INISetValue(ini, "Loci", "Neisseria meningitidis", "a,b,c,d,e,f,g,h,i,j");
    species.Load();
    EXPECT_EQ(ws.NumLoci, 7); // the stored count decides
    EXPECT_EQ(ws.LocusNames(7), "g");

    // A count of 3 with a single stored name pads the rest with empty names.
    IniFile::INISetValue(ini, "NumLoci", "Neisseria meningitidis", "3");
    IniFile::INISetValue(ini, "Loci", "Neisseria meningitidis", "a");
    species.Load();
    EXPECT_EQ(Loci(ws), (std::vector<std::string>{"a", "", ""}));

    // A negative count gives no loci.
    IniFile::INISetValue(ini, "NumLoci", "Neisseria meningitidis", "-4");
    species.Load();
    EXPECT_EQ(ws.NumLoci, 0);

    // A default that is not a stored species leaves the stored species current, and a count that
    // is not a number reads as 0.
    IniFile::INISetValue(ini, "User", "Default", "Nobody");
    IniFile::INISetValue(ini, "NumLoci", "Neisseria meningitidis", "rubbish");
    species.Load();
    EXPECT_EQ(ws.CurrentSpecies, "Neisseria meningitidis");
    EXPECT_EQ(ws.NumLoci, 0);

    // With its Species entry deleted, no species is left: the current name is empty and
    // RemoveSpecies refuses.
    IniFile::INIDeleteValue(ini, "Species", "Neisseria meningitidis");
    species.Load();
    EXPECT_EQ(ws.CurrentSpecies, "");
    EXPECT_TRUE(species.SpeciesList().empty());
    EXPECT_FALSE(species.RemoveSpecies());
}

} // namespace

// Found by fuzzing the settings file (tests/data/fuzz/settings/): a species stored with the most
// loci a data set can count took one more locus and its 16-bit count turned negative.
TEST_F(SpeciesFixture, AddingALocusBeyondTheLargestCountIsRefused) {
    std::string text;
    // The settings come from a file under the TAVRIN_TEST_DATA folder and are copied over the
    // session's settings file before loading.
    ASSERT_TRUE(ReadWholeFile(TAVRIN_TEST_DATA "/fuzz/settings/add-locus-beyond-32767-loci", text));
    dir.Write(Settings::kFileName, text);
    species.Load();
    ASSERT_EQ(ws.CurrentSpecies, "Fuzz species");
    // The file holds a species at exactly kMaxLoci loci, stored as 32767.
    ASSERT_EQ(ws.NumLoci, SpeciesConfig::kMaxLoci);

    // At the limit, the new locus is refused with "Too many loci!" and neither the counts nor the
    // file change.
    EXPECT_FALSE(species.AddLocus("fz1"));
    EXPECT_EQ(ui.Titles(), std::vector<std::string>{"Too many loci!"});
    EXPECT_EQ(ws.NumLoci, SpeciesConfig::kMaxLoci);
    EXPECT_EQ(ws.LocusNames.Size(), SpeciesConfig::kMaxLoci);
    EXPECT_EQ(Get("NumLoci", "Fuzz species"), "32767");

    // One locus fewer makes room again.
    species.RemoveLocus(0);
    // After one removal the addition fits, bringing the count back to kMaxLoci with the new name
    // last, at index NumLoci.
    EXPECT_TRUE(species.AddLocus("fz1"));
    EXPECT_EQ(ws.NumLoci, SpeciesConfig::kMaxLoci);
    EXPECT_EQ(ws.LocusNames(ws.NumLoci), "fz1");
}
