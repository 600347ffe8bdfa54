/*
 * Tests of the Index of Association. They cover the report section for a worked example, the
 * clonal cases where Ve is zero, and the refusal of fewer than three selected isolates. Three
 * tests check the pair sums: against a pair-by-pair definition, against single-precision loops
 * while those stay exact, and on a large selection where they do not. PairwiseSums and
 * SinglePrecisionLoops are the reference computations, and both walk every pair b < a of 1-based
 * selected rows.
 */
#include "LineageTestSupport.h"
#include "RecordingFrontend.h"
#include "TempDir.h"
#include "TestData.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "lineage/IndAs.h"
#include "lineage/SelectedProfiles.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The fixed paragraph expected as the third line of every section.
const char* const kExplanation =
    "V<sub>e</sub> is the expected variance if the alleles present at different loci in an "
    "individual are independent, ie. if there is no linkage disequilibrium.<p>";

class IndexOfAssociation : public ::testing::Test {
protected:
    IndexOfAssociation() : session(ui, temp.Path(), temp.Path(), [] { return 43200L; }) {}

    void Load(const std::vector<ProfileRow>& rows, int numLoci) {
        std::vector<std::string> loci;
        for (int l = 1; l <= numLoci; ++l)
            loci.push_back("l" + std::to_string(l));
        SetLoci(ws, loci);
        SetProfiles(ws, rows, false);
    }

    // The lines of the report section anchored "500000", which the report names as its Index of
    // Association anchor.
    std::vector<std::string> Section() const {
        return SectionLines(session.report.Path(), "500000");
    }

    TempDir temp;
    RecordingFrontend ui;
    Session session;
    Workspace& ws = session.ws;
};

// Three isolates (1,1), (1,2), (2,2): distances 1, 2, 1; Vo = 1/3, Ve = 4/9, I_A = -0.25. A
// fourth isolate, not selected, changes nothing but the heading.
TEST_F(IndexOfAssociation, WorkedExampleLineByLine) {
    Load({{"a", 0, {1, 1}}, {"b", 0, {1, 2}}, {"x", 0, {5, 7}}, {"c", 0, {2, 2}}}, 2);
    ws.StrainSelected(3) = false;
    ASSERT_TRUE(IndAs::Ia(session));
    // The heading gives selected over all isolates (3/4). Values are printed with three decimals:
    // Vo = 1/3 as 0.333, Ve = 4/9 as 0.444, I_A as -0.250.
    EXPECT_EQ(Section(),
              (std::vector<std::string>{
                  "<a name=\"500000\"></a><h3>Index of Association</h3>",
                  "<h4>3/4 strains selected </h4>",
                  kExplanation,
                  "Observed variance, V<sub>o</sub> = 0.333<br>",
                  "Expected variance, V<sub>e</sub> = 0.444<br>",
                  "<b>Index of Association, I<sub>A</sub> = (V<sub>o</sub>/V<sub>e</sub>) - 1 = "
                  "-0.250</b><p>",
                  "<hr>",
              }));
    EXPECT_EQ(ui.log, std::vector<std::string>{"Index of Association calculated (3 isolates)."});
    EXPECT_EQ(ui.reportsShown.back().second, "500000");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(IndexOfAssociation, ClonalDataSetsCannotBeIndexed) {
    const char* clonal =
        "<b>The Index of Association, I<sub>A</sub> cannot be calculated as it would involve "
        "dividing by zero.  The dataset is clonal.</b>";
    struct Case {
        const char* name;
        std::vector<ProfileRow> rows;
        const char* vo;
    };
    // With one profile, every distance is 0, so Vo = 0, and h = 0 at every locus, so Ve = 0. In
    // both cases the clonal sentence replaces the I_A line, and the section keeps seven lines.
    const std::vector<Case> cases = {
        {"one profile", {{"a", 0, {4, 5, 6}}, {"b", 0, {4, 5, 6}}, {"c", 0, {4, 5, 6}}}, "0.000"},
        // Every locus different in every isolate: h = 1 at each locus, so Ve = 0 too.
        {"all different", {{"a", 0, {1, 1, 1}}, {"b", 0, {2, 2, 2}}, {"c", 0, {3, 3, 3}}}, "0.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.rows, 3);
        ASSERT_TRUE(IndAs::Ia(session));
        const auto lines = Section();
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[3], std::string("Observed variance, V<sub>o</sub> = ") + c.vo + "<br>");
        EXPECT_EQ(lines[4], "Expected variance, V<sub>e</sub> = 0.000<br>");
        EXPECT_EQ(lines[5], clonal);
        EXPECT_EQ(lines[6], "<hr>");
    }
}

TEST_F(IndexOfAssociation, FewerThanThreeSelectedIsolatesAreRefused) {
    Load({{"a", 0, {1, 1}}, {"b", 0, {1, 2}}, {"c", 0, {2, 2}}}, 2);
    // With none selected the message is NoStrainsSelected, and with one or two it is
    // TooFewStrainsForIndexOfAssociation. In either case no report file is created and nothing is
    // logged.
    for (int selected : {2, 1, 0}) {
        SCOPED_TRACE(selected);
        ws.StrainSelected.Fill(false);
        for (int s = 1; s <= selected; ++s)
            ws.StrainSelected(s) = true;
        ui.messages.clear();
        EXPECT_FALSE(IndAs::Ia(session));
        EXPECT_EQ(ui.messages, std::vector<MessageBox>{
                                   selected == 0 ? Messages::NoStrainsSelected()
                                                 : Messages::TooFewStrainsForIndexOfAssociation()});
    }
    EXPECT_FALSE(std::filesystem::exists(session.report.Path()));
    EXPECT_TRUE(ui.log.empty());
}

// The sums by their definition: every pair of isolates, one by one.
IndAs::PairSums PairwiseSums(const SelectedProfiles& p) {
    IndAs::PairSums s;
    const int n = p.Size();
    s.isolates = n;
    // The pair count is taken in 64 bits so that n(n-1) cannot overflow int for large selections.
    s.pairs = static_cast<int64_t>(n) * (n - 1) / 2;
    s.sameAllelePairs.assign(static_cast<std::size_t>(p.numLoci), 0);
    for (int a = 2; a <= n; ++a)
        for (int b = 1; b < a; ++b) {
            int64_t d = 0;
            for (int l = 0; l < p.numLoci; ++l) {
                if (p.Row(a)[l] != p.Row(b)[l])
                    ++d;
                else
                    s.sameAllelePairs[static_cast<std::size_t>(l)] += 2;
            }
            s.sumD += d;
            s.sumD2 += d * d;
        }
    return s;
}

TEST(IndexOfAssociationSums, CountsEqualThePairwiseDefinition) {
    Random random;
    random.Reseed(4242);
    for (int t = 0; t < 300; ++t) {
        const int numLoci = static_cast<int>(random.Index(8));
        // Odd tables draw from few alleles and even ones from many, so both mostly shared and
        // mostly differing loci are exercised.
        const int alleles = static_cast<int>(random.Index(t % 2 ? 3 : 40));
        const int n = static_cast<int>(random.Index(120));
        Workspace ws;
        std::vector<std::string> loci;
        for (int l = 1; l <= numLoci; ++l)
            loci.push_back("l" + std::to_string(l));
        SetLoci(ws, loci);
        auto rows = RandomIsolates(random, n, numLoci, alleles);
        // Allele numbers across the whole 16-bit range.
        for (auto& r : rows)
            for (auto& a : r.alleles)
                a = a * 8000 % 32767 + 1;
        SetProfiles(ws, rows, false);
        SCOPED_TRACE("table " + std::to_string(t));
        const SelectedProfiles p = SelectProfiles(ws);
        EXPECT_EQ(IndAs::CountPairSums(p), PairwiseSums(p));
    }
}

// The statistics as the classic loops compute them: every sum run in single precision, pair by
// pair and locus by locus.
IndAs::Statistics SinglePrecisionLoops(const SelectedProfiles& p) {
    const int n = p.Size();
    const int pairs = n * (n - 1) / 2;
    float sumD = 0;
    float sumD2 = 0;
    for (int a = 2; a <= n; ++a)
        for (int b = 1; b < a; ++b) {
            int d = 0;
            for (int l = 0; l < p.numLoci; ++l)
                d += p.Row(a)[l] != p.Row(b)[l];
            sumD += static_cast<float>(d);
            sumD2 += static_cast<float>(d * d);
        }
    const float m = sumD / static_cast<float>(pairs);
    const float mm = m * m;
    // pmm is pairs times the mean squared, so Vo = (ΣD² − pairs·mean²)/(pairs − 1), the sample
    // variance of the pair distances.
    const float pmm = static_cast<float>(pairs) * mm;
    IndAs::Statistics s;
    s.vo = (sumD2 - pmm) / static_cast<float>(pairs - 1);
    float sumH = 0;
    float sumH2 = 0;
    for (int l = 0; l < p.numLoci; ++l) {
        // One slot for each allele number up to 32767. h = 1 − Σc(c−1)/(n(n−1)) is the chance that
        // two isolates differ at the locus; for example, alleles 1,1,2 give same = 2 and h = 1 −
        // 2/6 ≈ 0.667.
        std::vector<int> x(32768, 0);
        for (int a = 1; a <= n; ++a)
            ++x[static_cast<std::size_t>(p.Row(a)[l])];
        int same = 0;
        for (int c : x)
            same += c * (c - 1);
        const float h = 1.0f - static_cast<float>(same) / static_cast<float>(n * (n - 1));
        sumH += h;
        sumH2 += h * h;
    }
    // Ve = Σh − Σh². When Σh equals Σh², Ve is zero and ia keeps its default.
    s.ve = sumH - sumH2;
    if (sumH != sumH2)
        s.ia = s.vo / s.ve - 1.0f;
    return s;
}

TEST(IndexOfAssociationSums, SameValuesAsSinglePrecisionSumsWhileTheyAreExact) {
    Random random;
    random.Reseed(77);
    for (int t = 0; t < 200; ++t) {
        const int numLoci = static_cast<int>(random.Index(7));
        const int n = static_cast<int>(random.Index(150)) + 2;
        Workspace ws;
        std::vector<std::string> loci;
        for (int l = 1; l <= numLoci; ++l)
            loci.push_back("l" + std::to_string(l));
        SetLoci(ws, loci);
        SetProfiles(ws, RandomIsolates(random, n, numLoci, static_cast<int>(random.Index(5))),
                    false);
        const SelectedProfiles p = SelectProfiles(ws);
        SCOPED_TRACE("table " + std::to_string(t));
        // Float counts whole numbers exactly only below 2^24 (16,777,216). Under that bound the
        // single-precision sums are exact, so the results must match bit for bit.
        ASSERT_LT(PairwiseSums(p).sumD2, 1 << 24);
        const auto ours = IndAs::ComputeStatistics(IndAs::CountPairSums(p));
        const auto classic = SinglePrecisionLoops(p);
        EXPECT_EQ(ours.vo, classic.vo);
        EXPECT_EQ(ours.ve, classic.ve);
        EXPECT_EQ(ours.ia, classic.ia);
    }
}

// Far beyond 2^24 the single-precision running sums stop counting; the exact sums keep the
// statistics right.
TEST(IndexOfAssociationSums, LargeSelectionsKeepExactSums) {
    Random random;
    random.Reseed(5);
    // 2000 isolates give 1,999,000 pairs. With 7 loci each d² is at most 49, so ΣD² can pass 2^24,
    // where adding small whole numbers to a float sum starts to lose them.
    const int n = 2000;
    Workspace ws;
    SetLoci(ws, {"l1", "l2", "l3", "l4", "l5", "l6", "l7"});
    SetProfiles(ws, RandomIsolates(random, n, 7, 3), false);
    const SelectedProfiles p = SelectProfiles(ws);
    const IndAs::PairSums sums = IndAs::CountPairSums(p);
    ASSERT_EQ(sums, PairwiseSums(p));
    ASSERT_GT(sums.sumD2, int64_t{1} << 24);
    const double pairs = static_cast<double>(sums.pairs);
    const double mean = static_cast<double>(sums.sumD) / pairs;
    // The reference Vo is computed in double from the exact integer sums.
    const double vo = (static_cast<double>(sums.sumD2) - pairs * mean * mean) / (pairs - 1);
    const float ours = IndAs::ComputeStatistics(sums).vo;
    const float classic = SinglePrecisionLoops(p).vo;
    EXPECT_NEAR(ours, vo, 1e-4 * vo);
    // Running single-precision sums lose whole pairs here.
    EXPECT_GT(std::fabs(classic - vo), 100 * std::fabs(ours - vo));
}

} // namespace
