/*
 * Checks the codon-aware alignment of alleles: translation in a reading frame, the choice of
 * frame, threading codons onto an aligned protein, the most common length, and the whole Align run
 * through MAFFT. Align takes numbered alleles, a frame and Options whose tempFolder comes from a
 * TempDir. It returns a result whose status, kept alleles, left-out numbers, removed columns or
 * positions and messages the tests compare, and Summary turns that result into one line. Tests
 * that run MAFFT skip when ChildProcess::FindProgram cannot find it; the missing-program and
 * one-length tests run without it.
 */
#include "input/AlleleAlignment.h"

#include "platform/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using AlleleAlignment::Allele;
using AlleleAlignment::Status;

// Ten codons, M A K E W R H F D P, each amino acid once, so that MAFFT has one best alignment.
const std::string kReference = "ATGGCTAAAGAATGGCGTCATTTCGACCCG";
// A synonymous change in codon 2 (GCT -> GCC).
const std::string kSynonymous = "ATGGCCAAAGAATGGCGTCATTTCGACCCG";
// TAC (Y) inserted after codon 5.
const std::string kInsertion = "ATGGCTAAAGAATGGTACCGTCATTTCGACCCG";
// Codon 3 (K) deleted.
const std::string kDeletion = "ATGGCTGAATGGCGTCATTTCGACCCG";
// One base more: no whole codons after it.
const std::string kFrameShift = "ATGGCTAAAGAATGGCCGTCATTTCGACCCG";

// Points Align's temporary files at the test's own folder, so a test can check afterwards that the
// folder is empty again.
AlleleAlignment::Options Options(const TempDir& dir) {
    AlleleAlignment::Options o;
    o.tempFolder = dir.Path();
    return o;
}

// True when FindProgram cannot find mafft; the tests that really align skip on it instead of
// failing.
bool MafftMissing() {
    return !ChildProcess::FindProgram("mafft");
}

} // namespace

TEST(AlleleAlignmentTest, TranslatesInTheFrame) {
    struct Case {
        const char* name;
        std::string sequence;
        int frame;
        std::string amino;
    };
    // Frame 2 skips one leading base and drops the trailing GG, which is no whole codon. In the
    // stop case TAA, TAG, TGA and NNN each become X, while lowercase tgg still reads as W.
    const Case cases[] = {
        {"Frame1", kReference, 1, "MAKEWRHFDP"},
        {"Frame2SkipsOneBase", "C" + kReference + "GG", 2, "MAKEWRHFDP"},
        {"Frame3SkipsTwoBases", "CC" + kReference, 3, "MAKEWRHFDP"},
        {"StopsAndOtherCharactersAreX", "TAATAGTGANNNtggTTA", 1, "XXXXWL"},
        {"EveryAminoAcid", "GGGGAGGACGTGGCCAGAAGCAAGAACACTATGATCTGGTGCTACTTGTTCTCGCGCCAGCACCTCCCC",
         1, "GEDVARSKNTMIWCYLFSRQHLP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AlleleAlignment::Translate(c.sequence, c.frame), c.amino);
    }
}

TEST(AlleleAlignmentTest, FrameWithFewestStopsOfTheCommonLength) {
    // TAA TAG in frame 1; frame 2 reads AAT AGA; the longer allele does not count.
    EXPECT_EQ(AlleleAlignment::FewestStopsFrame({{1, "TAATAGA"}, {2, "TAATAGA"}, {3, "GTAAGTAA"}}),
              2);
    // With a single allele a frame is still chosen; kReference reads MAKEWRHFDP in frame 1 without
    // a stop.
    EXPECT_EQ(AlleleAlignment::FewestStopsFrame({{1, kReference}}), 1);
}

TEST(AlleleAlignmentTest, ThreadsCodonsOntoTheAlignment) {
    // Frame 2 keeps the leading C, puts ATG and AAA under M and K, writes --- for the gap column
    // between them and keeps the leftover G at the end, giving CATG---AAAG.
    EXPECT_EQ(AlleleAlignment::ThreadCodons("M-K", "CATGAAAG", 2), "CATG---AAAG");
    EXPECT_EQ(AlleleAlignment::ThreadCodons("MK-", "ATGAAA", 1), "ATGAAA---");
    // Residues and codons that do not match one for one.
    EXPECT_EQ(AlleleAlignment::ThreadCodons("MKK", "ATGAAA", 1), std::nullopt);
    EXPECT_EQ(AlleleAlignment::ThreadCodons("M", "ATGAAA", 1), std::nullopt);
}

TEST(AlleleAlignmentTest, CommonLengthIsTheMostFrequent) {
    // {4,3,3} gives 3 by count; in {4,3} each length occurs once and the shorter 3 is expected; no
    // alleles give 0.
    EXPECT_EQ(AlleleAlignment::CommonLength({{1, "AAAA"}, {2, "AAA"}, {3, "AAA"}}), 3u);
    EXPECT_EQ(AlleleAlignment::CommonLength({{1, "AAAA"}, {2, "AAA"}}), 3u);
    EXPECT_EQ(AlleleAlignment::CommonLength({}), 0u);
}

// With 30 the common length, allele 3 (33 bases) differs by one whole codon and is aligned, while
// allele 9 (31 bases) is a frame shift and is left out.
TEST(AlleleAlignmentTest, InsertedCodonIsRemovedAndFrameShiftLeftOut) {
    if (MafftMissing())
        GTEST_SKIP() << "mafft (Debian package mafft) is not installed";
    TempDir dir;
    const std::vector<Allele> alleles = {
        {1, kReference}, {2, kSynonymous}, {3, kInsertion}, {7, kReference}, {9, kFrameShift}};
    const auto r = AlleleAlignment::Align(alleles, 1, Options(dir));
    // Streaming message and log shows what MAFFT reported whenever the status is not Aligned.
    ASSERT_EQ(r.status, Status::Aligned) << r.message << r.log;
    const std::vector<std::pair<long, std::string>> expected = {
        {1, kReference}, {2, kSynonymous}, {3, kReference}, {7, kReference}};
    // The output keeps input order and drops only allele 9; allele 3 comes back equal to
    // kReference because its TAC column is a gap in every other allele and is removed.
    ASSERT_EQ(r.alleles.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(r.alleles[i].number, expected[i].first);
        EXPECT_EQ(r.alleles[i].sequence, expected[i].second);
    }
    // One allele (3) was aligned and one codon column removed; removedPositions stays empty
    // because that column lies only in the allele of the other length, so the 30-base alleles lose
    // nothing.
    EXPECT_EQ(r.aligned, 1);
    EXPECT_EQ(r.removedColumns, 1);
    EXPECT_TRUE(r.removedPositions.empty());
    EXPECT_EQ(r.leftOut, std::vector<long>{9});
    EXPECT_EQ(r.leftOutMessage, "1 allele left out, as its length differs from 30 by other than "
                                "a multiple of three (a frame shift): 9");
    EXPECT_EQ(AlleleAlignment::Summary("abcZ", r),
              "abcZ: 1 allele of other lengths aligned with MAFFT; columns with a gap removed: 1 "
              "codon that other alleles insert; alleles stay 30 bases");
    // The temporary files are gone.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(AlleleAlignmentTest, DeletedCodonRemovesItsColumnEverywhereInTheFrame) {
    if (MafftMissing())
        GTEST_SKIP() << "mafft (Debian package mafft) is not installed";
    TempDir dir;
    // Frame 2: one base before the codons and two after them, kept as they are.
    const auto r = AlleleAlignment::Align(
        {{1, "G" + kReference + "TT"}, {2, "G" + kReference + "TT"}, {3, "C" + kDeletion + "AA"}},
        2, Options(dir));
    ASSERT_EQ(r.status, Status::Aligned) << r.message << r.log;
    const std::string withoutK = "ATGGCTGAATGGCGTCATTTCGACCCG";
    ASSERT_EQ(r.alleles.size(), 3u);
    EXPECT_EQ(r.alleles[0].sequence, "G" + withoutK + "TT");
    EXPECT_EQ(r.alleles[2].sequence, "C" + withoutK + "AA");
    // kDeletion lacks codon 3 (bases 7-9 of kReference); the leading G moves it to bases 8-10 of
    // the 33-base alleles, which are removed, leaving 30 bases.
    EXPECT_EQ(r.removedPositions, (std::vector<long>{8, 9, 10}));
    EXPECT_EQ(AlleleAlignment::Summary("adk", r),
              "adk: 1 allele of other lengths aligned with MAFFT; columns with a gap removed: "
              "positions 8-10 of the alleles of length 33; alleles now 30 bases");
}

// Both option sets lead to MafftMissing: a search path holding only the empty temp folder, and a
// program name found nowhere; neither result carries alleles.
TEST(AlleleAlignmentTest, MissingMafftSaysHowToInstallIt) {
    TempDir dir;
    auto noSearchPath = Options(dir);
    noSearchPath.searchPath = dir.Path();
    auto otherName = Options(dir);
    otherName.program = "tavrin-no-such-mafft";
    for (const auto& options : {noSearchPath, otherName}) {
        const auto r = AlleleAlignment::Align({{1, kReference}, {2, kInsertion}}, 1, options);
        EXPECT_EQ(r.status, Status::MafftMissing);
        EXPECT_EQ(r.message, "MAFFT is not installed. Install it with: sudo apt-get install mafft");
        EXPECT_TRUE(r.alleles.empty());
    }
}

TEST(AlleleAlignmentTest, OneLengthNeedsNoMafft) {
    TempDir dir;
    // A program that does not exist: any call would fail.
    auto options = Options(dir);
    options.program = "tavrin-no-such-mafft";
    // Alleles that already share one length come back Unchanged, so the unreachable program is
    // never started.
    const auto same = AlleleAlignment::Align({{1, kReference}, {2, kSynonymous}}, 1, options);
    EXPECT_EQ(same.status, Status::Unchanged);
    EXPECT_EQ(same.alleles.size(), 2u);
    // Only a frame shift differs: it is left out, and the rest has one length.
    const auto shifted =
        AlleleAlignment::Align({{1, kReference}, {2, kFrameShift}, {3, kReference}}, 1, options);
    EXPECT_EQ(shifted.status, Status::Unchanged);
    EXPECT_EQ(shifted.leftOut, std::vector<long>{2});
    ASSERT_EQ(shifted.alleles.size(), 2u);
    // Allele 2 (31 bases) is left out, and allele 3 keeps its own number as the second entry.
    EXPECT_EQ(shifted.alleles[1].number, 3);
}
