#include "lineage/IaSignificance.h"

#include "LineageTestSupport.h"
#include "MlstData.h"
#include "PythonRunner.h"
#include "RecordingFrontend.h"
#include "TempDir.h"
#include "TestData.h"
#include "core/Session.h"
#include "lineage/SelectedProfiles.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

class IaSignificanceTest : public ::testing::Test {
protected:
    IaSignificanceTest() : session(ui, temp.Path(), temp.Path(), [] { return 43200L; }) {}

    void Load(const std::vector<ProfileRow>& rows, int numLoci, bool st = false) {
        std::vector<std::string> loci;
        for (int l = 1; l <= numLoci; ++l)
            loci.push_back("l" + std::to_string(l));
        SetLoci(ws, loci);
        SetProfiles(ws, rows, st);
    }

    TempDir temp;
    RecordingFrontend ui;
    Session session;
    Workspace& ws = session.ws;
};

// Worked by hand. Two loci, four isolates. Unlinked, (1,1) (1,2) (2,1) (2,2): each locus differs
// in 4 of the 6 pairs (variance 4/15), both in 2; d = 1,1,2,2,1,1, Vo = 4/15, so r̄d = (4/15 -
// 8/15) / (2 * 4/15) = -0.5 and I_A = (4/15) / (8/15) - 1 = -0.5. Linked, (1,1) (1,1) (2,2) (2,2):
// both loci differ in the same 4 pairs, Vo = 16/15, r̄d = I_A = 1. One allele at a locus leaves
// r̄d undefined, and d is the other locus's alone (I_A = 0); one allele at both, I_A too.
TEST_F(IaSignificanceTest, WorkedExamples) {
    struct Case {
        const char* name;
        std::vector<ProfileRow> rows;
        std::optional<double> rbarD;
        std::optional<double> ia;
    };
    const Case cases[] = {
        {"unlinked",
         {{"a", 0, {1, 1}}, {"b", 0, {1, 2}}, {"c", 0, {2, 1}}, {"d", 0, {2, 2}}},
         -0.5,
         -0.5},
        {"linked",
         {{"a", 0, {1, 1}}, {"b", 0, {1, 1}}, {"c", 0, {2, 2}}, {"d", 0, {2, 2}}},
         1.0,
         1.0},
        {"clonal locus",
         {{"a", 0, {1, 1}}, {"b", 0, {1, 2}}, {"c", 0, {1, 3}}, {"d", 0, {1, 3}}},
         std::nullopt,
         0.0},
        {"clonal",
         {{"a", 0, {1, 1}}, {"b", 0, {1, 1}}, {"c", 0, {1, 1}}},
         std::nullopt,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.rows, 2);
        const auto counts = IaSignificance::CountPairs(SelectProfiles(ws));
        const auto rbarD = IaSignificance::RBarD(counts);
        const auto ia = IaSignificance::IndexFromLoci(counts);
        ASSERT_EQ(rbarD.has_value(), c.rbarD.has_value());
        ASSERT_EQ(ia.has_value(), c.ia.has_value());
        if (rbarD) {
            EXPECT_NEAR(*rbarD, *c.rbarD, 1e-12);
        }
        if (ia) {
            EXPECT_NEAR(*ia, *c.ia, 1e-12);
        }
    }
}

// In the linked example, shuffling the second locus keeps or mirrors the pairing in 2 of the 6
// arrangements of its alleles: P tends to 1/3. The same seed gives the same count, another seed
// another (the trials do not depend on how they are shared among the cores).
TEST_F(IaSignificanceTest, PermutationTestOfTheLinkedExample) {
    Load({{"a", 0, {1, 1}}, {"b", 0, {1, 1}}, {"c", 0, {2, 2}}, {"d", 0, {2, 2}}}, 2);
    const auto profiles = SelectProfiles(ws);
    const auto p = IaSignificance::PermutationTest(profiles, 3000, 7);
    ASSERT_TRUE(p);
    EXPECT_NEAR(static_cast<double>(p->atLeast) / 3000.0, 1.0 / 3.0, 0.03);
    EXPECT_EQ(IaSignificance::PermutationTest(profiles, 3000, 7)->atLeast, p->atLeast);
    EXPECT_NE(IaSignificance::PermutationTest(profiles, 3000, 8)->atLeast, p->atLeast);
    EXPECT_DOUBLE_EQ(p->P(), (p->atLeast + 1.0) / 3001.0);
    // Stopped before the first block: nothing.
    EXPECT_FALSE(IaSignificance::PermutationTest(profiles, 3000, 7, [] { return true; }));
}

// The section: the values with four decimals, P with its trials and the seed, clone correction
// beside when STs are loaded (here two isolates share ST 1).
TEST_F(IaSignificanceTest, SectionSideBySideWithCloneCorrection) {
    Load(
        {{"a", 1, {1, 1}}, {"a2", 1, {1, 1}}, {"b", 2, {1, 2}}, {"c", 3, {2, 1}}, {"d", 4, {2, 2}}},
        2, true);
    session.seeding = {true, 99};
    IaSignificance::Options options;
    options.trials = 200;
    ASSERT_TRUE(IaSignificance::Run(session, options));
    const auto lines = SectionLines(session.report.Path(), "500000");
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    EXPECT_NE(text.find("<td><b><center>One isolate per ST</center></b></td></tr>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<td><center>-0.5000</center></td>"), std::string::npos) << text;
    EXPECT_NE(text.find(" (200 trials)</center></td>"), std::string::npos) << text;
    EXPECT_NE(text.find("Seed 99.</p>"), std::string::npos) << text;
    EXPECT_EQ(lines.back(), "<hr>");
    IaSignificance::Options bad;
    EXPECT_EQ(IaSignificance::ApplySettingKeys({{"trials", "x"}}, bad).empty(), false);
    EXPECT_EQ(IaSignificance::ApplySettingKeys({{"clone-correct", "0"}, {"trials", "10"}}, bad),
              "");
    EXPECT_FALSE(bad.cloneCorrect);
    EXPECT_EQ(bad.trials, 10);
}

// r̄d and I_A against numpy on the first 600 STs of the real Neisseria list, pair by pair.
TEST_F(IaSignificanceTest, AgreesWithNumpyOnRealProfiles) {
    const std::string file = std::string(TAVRIN_MLST_DATA) + "/neisseria/isolates_all_sts.txt";
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << MlstDataMissing(file);
    if (!PythonHas({"numpy"}))
        GTEST_SKIP() << "numpy (Debian package python3-numpy) is missing";
    const auto lines = FileLines(file);
    std::vector<ProfileRow> rows;
    std::string table;
    for (std::size_t i = 0; i < lines.size() && rows.size() < 600; ++i) {
        std::istringstream fields(lines[i]);
        ProfileRow row;
        fields >> row.name >> row.st;
        for (int l = 0; l < 7; ++l) {
            int a = 0;
            fields >> a;
            row.alleles.push_back(a);
            table += std::to_string(a) + (l < 6 ? " " : "\n");
        }
        rows.push_back(row);
    }
    temp.Write("profiles.txt", table);
    Load(rows, 7);
    const auto counts = IaSignificance::CountPairs(SelectProfiles(ws));
    const auto result = RunPython(R"(
import sys, numpy as np
p = np.loadtxt(sys.argv[1], dtype=int)
i, j = np.triu_indices(len(p), 1)
d = (p[i] != p[j]).astype(float)        # pairs x loci: differs at the locus
vo = d.sum(axis=1).var(ddof=1)
v = d.var(axis=0, ddof=1)
cross = sum(np.sqrt(v[a] * v[b]) for a in range(len(v)) for b in range(a + 1, len(v)))
print(repr((vo - v.sum()) / (2 * cross)), repr(vo / v.sum() - 1))
)",
                                  {temp.File("profiles.txt")});
    ASSERT_EQ(result.status, 0) << result.out;
    std::istringstream numbers(result.out);
    double rbarD = 0, ia = 0;
    numbers >> rbarD >> ia;
    EXPECT_NEAR(*IaSignificance::RBarD(counts), rbarD, 1e-9);
    EXPECT_NEAR(*IaSignificance::IndexFromLoci(counts), ia, 1e-9);
}

} // namespace
