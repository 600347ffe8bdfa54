#include "LineageTestSupport.h"
#include "MlstData.h"
#include "PythonRunner.h"
#include "RecordingFrontend.h"
#include "ReferenceUpgma.h"
#include "TempDir.h"
#include "lineage/DisMat.h"
#include "lineage/SelectedProfiles.h"
#include "lineage/UPGMA.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

using UPGMA::Join;

// The joins with the nodes named as the classic loops name them: the isolate's label or
// "Node#k".
std::vector<ReferenceUpgma::Join> Named(const std::vector<Join>& joins,
                                        const std::vector<std::string>& labels) {
    const int n = static_cast<int>(labels.size());
    auto name = [&](int node) {
        return node <= n ? labels[static_cast<std::size_t>(node - 1)]
                         : "Node#" + std::to_string(node - n);
    };
    std::vector<ReferenceUpgma::Join> named;
    for (const Join& j : joins)
        named.push_back({name(j.nodeA), name(j.nodeB), j.nodeDist});
    return named;
}

std::vector<std::string> Labels(int n) {
    std::vector<std::string> labels;
    for (int i = 1; i <= n; ++i)
        labels.push_back("S" + std::to_string(i));
    return labels;
}

// Data too long for a command line go to the script in a file.
std::string DataFile(const std::string& text) {
    static TempDir folder;
    folder.Write("data.txt", text);
    return folder.File("data.txt");
}

std::vector<Join> ClusterFull(const std::vector<std::vector<float>>& full) {
    RecordingFrontend ui;
    UPGMA::DistanceTriangle d = Triangle(full);
    return UPGMA::Cluster(d, ui);
}

// Both clusterings, the leaf orders and the drawing tables of one table of distances.
void ExpectSameAsReference(const std::vector<std::vector<float>>& full) {
    const int n = static_cast<int>(full.size());
    const auto labels = Labels(n);
    const auto joins = ClusterFull(full);
    const auto expected = ReferenceUpgma::Cluster(full, labels);
    ASSERT_EQ(Named(joins, labels), expected);
    if (n < 2)
        return;
    const auto referenceOrder = ReferenceUpgma::OrderOTUs(expected, n);
    const UPGMA::TreeLayout layout = UPGMA::LayoutTree(n, joins);
    std::vector<std::string> order;
    for (int leaf : layout.leafOrder)
        order.push_back(labels[static_cast<std::size_t>(leaf - 1)]);
    ASSERT_EQ(order, referenceOrder);
    const auto table = ReferenceUpgma::DrawingTable(expected, referenceOrder);
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The table lists the isolates in leaf order, then the clusters in step order.
        const int node =
            i < static_cast<std::size_t>(n) ? layout.leafOrder[i] : static_cast<int>(i) + 1;
        const auto at = static_cast<std::size_t>(node);
        ASSERT_EQ(layout.x[at], table[i].x) << table[i].label;
        ASSERT_EQ(layout.y[at], table[i].y) << table[i].label;
    }
}

TEST(UpgmaCluster, IdenticalProfilesAreJoinedFirstAtDistanceZero) {
    // Seven loci: A and C share every allele, B differs from A at 3 loci.
    std::vector<ProfileRow> rows = {{"A", 1, {1, 1, 1, 1, 1, 1, 1}},
                                    {"B", 2, {2, 2, 2, 1, 1, 1, 1}},
                                    {"C", 1, {1, 1, 1, 1, 1, 1, 1}}};
    Workspace ws;
    SetLoci(ws, {"a", "b", "c", "d", "e", "f", "g"});
    SetProfiles(ws, rows, true);
    RecordingFrontend ui;
    UPGMA::DistanceTriangle d = UPGMA::DisMat(ws, SelectProfiles(ws), ui);
    EXPECT_EQ(d(2, 1), 0.429f);
    EXPECT_EQ(d(3, 1), 0.0f);
    EXPECT_EQ(d(3, 2), 0.429f);
    const auto joins = UPGMA::Cluster(d, ui);
    ASSERT_EQ(joins.size(), 2u);
    EXPECT_EQ(joins[0], (Join{3, 1, 0.0f}));
    EXPECT_EQ(joins[1], (Join{4, 2, 0.429f}));
}

TEST(UpgmaCluster, TiesGoToTheSmallestLaterEntryThenTheSmallestEarlierOne) {
    // 0.2 between 3-1, 3-2, 4-1 and 4-2: the pair 3-1 comes first, then 4-2.
    const std::vector<std::vector<float>> full = {{0.0f, 0.5f, 0.2f, 0.2f},
                                                  {0.5f, 0.0f, 0.2f, 0.2f},
                                                  {0.2f, 0.2f, 0.0f, 0.9f},
                                                  {0.2f, 0.2f, 0.9f, 0.0f}};
    const float d32 = (0.2f + 0.5f) / 2.0f; // Node#1 to entry 2
    const float d43 = (0.9f + 0.2f) / 2.0f; // entry 4 to Node#1
    const std::vector<Join> expected = {{3, 1, 0.2f}, {4, 2, 0.2f}, {6, 5, (d43 + d32) / 2.0f}};
    EXPECT_EQ(ClusterFull(full), expected);
    ExpectSameAsReference(full);
}

TEST(UpgmaCluster, EachClusterWeighsTheSameHoweverManyIsolatesItHolds) {
    // Five identical isolates (1..5), B (6) at 0.2 from them and 0.4 from C (7), C at 0.8 from
    // them. B joins the cluster of five at 0.2; C then joins at (0.8 + 0.4) / 2 = 0.6, not at
    // the isolate-weighted (5 x 0.8 + 0.4) / 6.
    std::vector<std::vector<float>> full(7, std::vector<float>(7, 0.0f));
    for (int i = 0; i < 5; ++i) {
        full[5][i] = full[i][5] = 0.2f;
        full[6][i] = full[i][6] = 0.8f;
    }
    full[6][5] = full[5][6] = 0.4f;
    const std::vector<Join> expected = {{2, 1, 0.0f},  {3, 8, 0.0f},  {4, 9, 0.0f},
                                        {5, 10, 0.0f}, {6, 11, 0.2f}, {7, 12, 0.6f}};
    EXPECT_EQ(ClusterFull(full), expected);
    ExpectSameAsReference(full);
}

TEST(UpgmaCluster, OneOrNoEntryHasNothingToJoin) {
    EXPECT_TRUE(ClusterFull({}).empty());
    EXPECT_TRUE(ClusterFull({{0.0f}}).empty());
    EXPECT_EQ(UPGMA::OrderOTUs(1, {}), std::vector<int>{1});
    EXPECT_TRUE(UPGMA::OrderOTUs(0, {}).empty());
}

TEST(UpgmaCluster, StatusAndProgressOfTheSteps) {
    RecordingFrontend ui;
    UPGMA::DistanceTriangle d = Triangle({{0, 1, 1}, {1, 0, 1}, {1, 1, 0}});
    UPGMA::Cluster(d, ui);
    EXPECT_EQ(ui.statuses, (std::vector<std::string>{"Clustering profiles ...", ""}));
    EXPECT_EQ(ui.progressMax, 3);
    EXPECT_EQ(ui.progress, 0);
}

// Random tables of few distinct values, so that equal distances (also after averaging) are the
// rule: dyadic values average to values already present.
TEST(UpgmaCluster, SameJoinsAsThePairScanOnRandomTablesWithTies) {
    Random random;
    random.Reseed(20240611);
    const float values[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.125f};
    for (int t = 0; t < 400; ++t) {
        const int n = static_cast<int>(random.Index(40)) + 1;
        const int kinds = static_cast<int>(random.Index(6));
        std::vector<std::vector<float>> full(static_cast<std::size_t>(n),
                                             std::vector<float>(static_cast<std::size_t>(n), 0));
        for (int a = 1; a < n; ++a)
            for (int b = 0; b < a; ++b)
                full[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] =
                    full[static_cast<std::size_t>(b)][static_cast<std::size_t>(a)] =
                        values[random.Index(kinds) - 1];
        SCOPED_TRACE("table " + std::to_string(t) + ", " + std::to_string(n) + " entries");
        ExpectSameAsReference(full);
    }
}

TEST(UpgmaCluster, SameJoinsAsThePairScanOnRandomProfiles) {
    Random random;
    random.Reseed(7);
    for (int t = 0; t < 200; ++t) {
        const int numLoci = static_cast<int>(random.Index(7));
        const int alleles = static_cast<int>(random.Index(4));
        const int n = static_cast<int>(random.Index(60));
        Workspace ws;
        std::vector<std::string> loci;
        for (int l = 1; l <= numLoci; ++l)
            loci.push_back("l" + std::to_string(l));
        SetLoci(ws, loci);
        SetProfiles(ws, RandomIsolates(random, n, numLoci, alleles), false);
        RecordingFrontend ui;
        SCOPED_TRACE("table " + std::to_string(t));
        ExpectSameAsReference(FullTable(UPGMA::DisMat(ws, SelectProfiles(ws), ui)));
    }
}

TEST(UpgmaCluster, SameJoinsAsThePairScanOnRealProfiles) {
    for (const char* scheme : {"neisseria", "saureus", "campylobacter"}) {
        const auto rows = RealIsolates(scheme, 150, 3);
        if (rows.empty())
            GTEST_SKIP() << MlstDataMissing(RealDataPath(scheme));
        Workspace ws;
        SetLoci(ws, {"l1", "l2", "l3", "l4", "l5", "l6", "l7"});
        SetProfiles(ws, rows, true);
        RecordingFrontend ui;
        SCOPED_TRACE(scheme);
        ExpectSameAsReference(FullTable(UPGMA::DisMat(ws, SelectProfiles(ws), ui)));
    }
}

// The weighted average clustering of scipy on real profiles. With equal distances the order of
// joins decides later distances, and scipy orders equal joins its own way, so every pair first
// gets a small offset of its own: then there is one right answer, and both must find it.
TEST(UpgmaCluster, SameTreeAsScipyWeightedLinkageWithoutTies) {
    if (!PythonHas({"scipy", "numpy"}))
        GTEST_SKIP() << "Debian's python3-scipy is not installed";
    const auto rows = RealIsolates("neisseria", 120, 11);
    if (rows.empty())
        GTEST_SKIP() << MlstDataMissing(RealDataPath("neisseria"));
    Workspace ws;
    SetLoci(ws, {"l1", "l2", "l3", "l4", "l5", "l6", "l7"});
    SetProfiles(ws, rows, true);
    RecordingFrontend ui;
    UPGMA::DistanceTriangle d = UPGMA::DisMat(ws, SelectProfiles(ws), ui);
    const int n = d.Size();
    Random random;
    random.Reseed(99);
    std::ostringstream condensed; // scipy's order: (0,1), (0,2), ..., (1,2), ...
    for (int b = 1; b <= n; ++b)
        for (int a = b + 1; a <= n; ++a) {
            d(a, b) += random.Next() * 0.01f;
            char text[32];
            std::snprintf(text, sizeof text, "%.17g ", static_cast<double>(d(a, b)));
            condensed << text;
        }
    const auto joins = UPGMA::Cluster(d, ui);

    const auto result = RunPython(R"(
import sys
import numpy as np
from scipy.cluster.hierarchy import linkage
y = np.array([float(v) for v in open(sys.argv[1]).read().split()])
for a, b, h, _ in linkage(y, method="weighted"):
    print(int(a), int(b), repr(h))
)",
                                  {DataFile(condensed.str())});
    ASSERT_EQ(result.status, 0) << result.out;
    std::istringstream in(result.out);
    for (std::size_t k = 0; k < joins.size(); ++k) {
        int a = 0;
        int b = 0;
        double h = 0;
        ASSERT_TRUE(in >> a >> b >> h) << "join " << k + 1;
        // scipy numbers isolates from 0 and the cluster of step k as n + k - 1.
        const std::set<int> theirs = {a + 1, b + 1};
        const std::set<int> ours = {joins[k].nodeA, joins[k].nodeB};
        EXPECT_EQ(ours, theirs) << "join " << k + 1;
        EXPECT_NEAR(joins[k].nodeDist, h, 1e-6) << "join " << k + 1;
    }
}

} // namespace
