/*
 * Checks the workspace's counts and allele extremes over a small profile table built by the test
 * helpers. It also checks that Vec1 and Mat1 index from 1 and throw AppError outside their bounds.
 */
#include "core/Workspace.h"

#include "TestData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class WorkspaceQueries : public ::testing::Test {
protected:
    Workspace ws;
    void SetUp() override {
        SetLoci(ws, {"a", "b"});
        // Two loci and three isolates with allele pairs {3,9}, {5,1} and {2,4}; after the load
        // every isolate counts as selected.
        SetProfiles(ws, {{"x", 1, {3, 9}}, {"y", 2, {5, 1}}, {"z", 3, {2, 4}}}, false);
    }
};

TEST_F(WorkspaceQueries, EmptyTableGivesZeroes) {
    Workspace empty;
    EXPECT_EQ(empty.CountStrainSelect(), 0);
    EXPECT_EQ(empty.HighProfSeqNum(), 0);
}

TEST_F(WorkspaceQueries, AfterALoadEveryIsolateIsSelected) {
    EXPECT_EQ(ws.CountStrainSelect(), 3);
    ws.StrainSelected(2) = false;
    EXPECT_EQ(ws.CountStrainSelect(), 2);
}

TEST_F(WorkspaceQueries, HighestAllelesLookAtUnselectedIsolatesToo) {
    ws.StrainSelected.Fill(false);
    EXPECT_EQ(ws.HighProfSeqNum(), 9);
    EXPECT_EQ(ws.HighestProfileAllele(1), 5);
    EXPECT_EQ(ws.HighestProfileAllele(2), 9);
}

// LowestAllele starts at MaxNumSeqs and keeps the lowest allele among selected isolates. Locus 1
// gives 2, or 3 without isolate 3. Locus 2 gives 1, then 4 once only 9 is left.
TEST_F(WorkspaceQueries, LowestAlleleLooksAtSelectedIsolatesAndStartsAtMaxNumSeqs) {
    ws.MaxNumSeqs = 4;
    EXPECT_EQ(ws.LowestAllele(1), 2);
    ws.StrainSelected(3) = false;
    EXPECT_EQ(ws.LowestAllele(1), 3);
    EXPECT_EQ(ws.LowestAllele(2), 1);
    ws.StrainSelected(2) = false;
    EXPECT_EQ(ws.LowestAllele(2), 4); // 9 is above MaxNumSeqs
}

TEST_F(WorkspaceQueries, HighestSeqAlleleSkipsEmptyEntries) {
    // Entries 6 and 8 of locus 1 are empty, so its highest allele is 7; locus 2 has no entries and
    // gives 0.
    SetSequences(ws, {{"A", "A", "A", "A", "A", "", "A", ""}, {}});
    EXPECT_EQ(ws.HighestSeqAllele(1), 7);
    EXPECT_EQ(ws.HighestSeqAllele(2), 0);
}

TEST(Vec1, IndexOutsideTheBoundsIsAnError) {
    // Vec1(3, 7) holds three 7s at indices 1 to 3; Mat1(2, 3) has rows 1 to 2 and columns 1 to 3.
    Vec1<int> v(3, 7);
    EXPECT_EQ(v(1), 7);
    EXPECT_THROW(v(0), AppError);
    EXPECT_THROW(v(4), AppError);
    Mat1<int> m(2, 3);
    EXPECT_NO_THROW(m(2, 3));
    EXPECT_THROW(m(3, 1), AppError);
    EXPECT_THROW(m(1, 0), AppError);
    EXPECT_THAT([&] { v(5); }, testing::Throws<AppError>(testing::Property(
                                   &AppError::Number, AppError::kSubscriptOutOfRange)));
}

} // namespace
