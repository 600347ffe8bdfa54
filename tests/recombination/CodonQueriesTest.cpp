#include "recombination/CodonQueries.h"

#include "TestData.h"
#include "core/GeneticCode.h"
#include "core/TextLines.h"
#include "core/Workspace.h"
#include "summary/CodonUsage.h"
#include "summary/Summary.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Sawyers::AAVary;
using Sawyers::DegenerateClass;

GeneticCodeTable ShippedCode() {
    std::string text;
    ReadWholeFile(GeneticCodeSource(), text);
    GeneticCodeTable table;
    EXPECT_EQ(CodonUsage::ParseCodonTable(text, table), "");
    return table;
}

// Base codes of a codon written in letters.
struct Codon {
    int b1, b2, b3;
    explicit Codon(const char* text)
        : b1(BaseIndex(text[0])), b2(BaseIndex(text[1])), b3(BaseIndex(text[2])) {}
};

// One locus "abc" with five alleles:
//   1 GGG TTT ATG   Gly Phe Met
//   2 GGA TTC ATA   Gly Phe Ile
//   3 NGG TTT ATG   the first codon cannot be read
//   4 GGG TT        ends inside the second codon
//   5 ggc ttc atg   lowercase
const std::vector<std::string> kAlleles = {"GGGTTTATG", "GGATTCATA", "NGGTTTATG", "GGGTT",
                                           "ggcttcatg"};

// Isolates carrying the given alleles, selected unless listed in deselected (1-based).
Workspace Locus(const std::vector<int>& carried, const std::vector<int>& deselected = {}) {
    Workspace ws;
    SetLoci(ws, {"abc"});
    std::vector<ProfileRow> rows;
    for (std::size_t i = 0; i < carried.size(); ++i)
        rows.push_back({"i" + std::to_string(i + 1), int(i + 1), {carried[i]}});
    SetProfiles(ws, rows, false);
    SetSequences(ws, {kAlleles});
    for (const int s : deselected)
        ws.StrainSelected(s) = false;
    ws.GeneticCode = ShippedCode();
    Summary::CalcAlleleFreq(ws);
    return ws;
}

TEST(SameAAatCodon, ComparesTheSelectedIsolatesWithTheFirstSelected) {
    struct Case {
        const char* name;
        std::vector<int> carried;
        std::vector<int> deselected;
        int codon;
        bool same;
    };
    const Case cases[] = {
        {"SynonymousThirdPosition", {1, 2}, {}, 1, true},
        {"SynonymousSecondCodon", {1, 2}, {}, 4, true},
        {"ReplacementChange", {1, 2}, {}, 7, false},
        {"SameCodonEverywhere", {1, 1, 1}, {}, 7, true},
        {"ReferenceCodonNotReadable", {3, 1}, {}, 1, false},
        {"ReferenceCodonNotReadableAlone", {3}, {}, 1, false},
        {"OtherIsolateCodonNotReadable", {1, 3}, {}, 1, false},
        {"ShortSequenceIgnored", {1, 4}, {}, 4, true},
        {"ShortReferenceHasNoCodon", {4, 1}, {}, 4, false},
        {"UnselectedIsolateIgnored", {2, 1, 1}, {1}, 7, true},
        {"UnselectedIsolateAfterReferenceIgnored", {1, 2}, {2}, 7, true},
        {"NoneSelectedUsesIsolateOne", {1, 2}, {1, 2}, 7, true},
        {"NoneSelectedReferenceNotReadable", {3, 1}, {1, 2}, 1, false},
        {"LowercaseSynonym", {1, 5}, {}, 1, true},
        {"LowercaseSameCodon", {1, 5}, {}, 7, true},
        {"BeyondTheSequences", {1, 2}, {}, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Workspace ws = Locus(c.carried, c.deselected);
        EXPECT_EQ(Sawyers::SameAAatCodon(ws, 1, c.codon), c.same);
    }
}

TEST(SameAAatCodon, NoIsolatesNoCodon) {
    Workspace ws = Locus({1});
    SetProfiles(ws, {}, false);
    EXPECT_FALSE(Sawyers::SameAAatCodon(ws, 1, 1));
}

TEST(AAVary, ComparesOneLetterCodes) {
    const GeneticCodeTable code = ShippedCode();
    struct Case {
        const char* x;
        const char* y;
        bool vary;
    };
    const Case cases[] = {{"TTT", "TTC", false}, {"TTT", "TTA", true},  {"TAA", "TGA", false},
                          {"TAA", "TAT", true},  {"CTG", "TTA", false}, {"AGA", "CGC", false},
                          {"ATG", "ATG", false}, {"ATG", "ATA", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " " + c.y);
        const Codon x(c.x), y(c.y);
        EXPECT_EQ(AAVary(code, x.b1, x.b2, x.b3, y.b1, y.b2, y.b3), c.vary);
        EXPECT_EQ(AAVary(code, y.b1, y.b2, y.b3, x.b1, x.b2, x.b3), c.vary);
    }
    // Letter case of the codes does not matter.
    GeneticCodeTable lower = code;
    lower(3, 3, 4).Code1 = "f"; // TTC
    EXPECT_FALSE(AAVary(lower, 3, 3, 3, 3, 3, 4));
    // A codon that is not one differs from every codon.
    EXPECT_TRUE(AAVary(code, 0, 3, 3, 0, 3, 3));
    EXPECT_TRUE(AAVary(code, 3, 3, 3, 3, 3, 5));
}

TEST(DegenerateClass, ClassesOfTheStandardCode) {
    const GeneticCodeTable code = ShippedCode();
    struct Case {
        const char* codon;
        int cls;
    };
    const Case cases[] = {
        {"GGG", 3}, // Gly: any third base; no other first base gives Gly
        {"TCT", 3}, // Ser TCN
        {"GCA", 3}, // Ala
        {"TTT", 1}, // Phe: TTC
        {"AGT", 1}, // Ser AGY
        {"ATT", 2}, // Ile: ATC, ATA
        {"ATG", 0}, // Met
        {"TGG", 0}, // Trp
        {"TAA", 1}, // stop: TAG
        {"TGA", 0}, // stop: TGG is Trp, TGT and TGC Cys
        {"CTG", 4}, // Leu
        {"TTA", 4}, // Leu
        {"CGA", 4}, // Arg
        {"AGG", 4}, // Arg
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codon);
        const Codon x(c.codon);
        EXPECT_EQ(DegenerateClass(code, x.b1, x.b2, x.b3), c.cls);
    }
}

TEST(DegenerateClass, SynonymousFirstPositionGivesNoClass) {
    GeneticCodeTable code = ShippedCode();
    // Make ACT (Thr) read as Ala, as GCT does: the first position of GCT is no longer unique.
    code(2, 4, 3).Code1 = "A";
    EXPECT_EQ(DegenerateClass(code, 1, 4, 3), 0);
    EXPECT_EQ(DegenerateClass(code, 1, 4, 2), 3); // GCA: ACA is still Thr
    // Leu and Arg are mixed whatever their neighbours, and case does not matter.
    code(4, 3, 1).Code3 = "LEU";
    EXPECT_EQ(DegenerateClass(code, 4, 3, 1), 4);
}

TEST(DegenerateClass, CodonsThatAreNotCodonsHaveNoClass) {
    const GeneticCodeTable code = ShippedCode();
    EXPECT_EQ(DegenerateClass(code, 0, 1, 1), 0);
    EXPECT_EQ(DegenerateClass(code, 1, 0, 1), 0);
    EXPECT_EQ(DegenerateClass(code, 1, 1, 0), 0);
    EXPECT_EQ(DegenerateClass(code, 1, 1, 7), 0);
}

TEST(SitePolymorphic, ComparesThePresentAlleles) {
    struct Case {
        const char* name;
        std::vector<int> carried;
        std::vector<int> deselected;
        int position;
        bool polymorphic;
    };
    const Case cases[] = {
        {"ThirdBaseDiffers", {1, 2}, {}, 3, true},
        {"FirstBaseAgrees", {1, 2}, {}, 1, false},
        {"OneAlleleOnly", {1, 1}, {}, 3, false},
        {"LetterCaseIgnored", {1, 5}, {}, 1, false},
        {"LowercaseDiffers", {1, 5}, {}, 3, true},
        {"ShorterSequenceDiffers", {1, 4}, {}, 6, true},
        {"ShorterSequenceAgreesBefore", {1, 4}, {}, 5, false},
        {"UnselectedAlleleIgnored", {2, 1}, {1}, 3, false},
        {"NonNucleotideDiffers", {1, 3}, {}, 1, true},
        {"BeyondEverySequence", {1, 2}, {}, 12, false},
        {"NoAllelePresent", {1, 2}, {1, 2}, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Workspace ws = Locus(c.carried, c.deselected);
        EXPECT_EQ(Sawyers::SitePolymorphic(ws, 1, c.position), c.polymorphic);
    }
}

TEST(PresentAlleles, AllelesOfSelectedIsolatesInIncreasingNumber) {
    const Workspace ws = Locus({5, 1, 2, 1, 4}, {5});
    EXPECT_EQ(Sawyers::PresentAlleles(ws, 1), (std::vector<int>{1, 2, 5}));
    EXPECT_TRUE(Sawyers::PresentAlleles(ws, 2).empty());
    EXPECT_EQ(Sawyers::AlleleSequence(ws, 1, 2), "GGATTCATA");
    EXPECT_EQ(Sawyers::AlleleSequence(ws, 1, 6), "");
    EXPECT_EQ(Sawyers::AlleleSequence(ws, 2, 1), "");
}

} // namespace
