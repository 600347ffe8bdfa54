/*
 * Checks, on real Neisseria alleles, that the fast tree search and matrix shuffle in ExphMod give
 * the same results as the literal reference loops. SetUpScheme loads the first alleles of each
 * locus and has isolate i carry allele i at every locus, so every allele is present. The test then
 * runs FirstPass, builds each locus's informative-site matrix, and compares tree results, branch
 * lengths, shuffled states and generator state for two seeds. If the allele files cannot be read,
 * the test is skipped rather than failed.
 */
#include "HomoplasyTestData.h"
#include "MlstData.h"
#include "ReferenceHomoplasy.h"
#include "recombination/Homoplasy.h"
#include "summary/SummaryFixture.h"

#include <gtest/gtest.h>

namespace {

const std::vector<std::string> kLoci = {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"};

// The first alleles of every Neisseria locus, each carried by one isolate.
class HomoplasyRealData : public SummaryFixture {
protected:
    // Returns false when any locus yields fewer than the requested alleles, because SchemeAlleles
    // gives an empty list when its files are absent and a short list when a file holds fewer
    // records.
    bool SetUpScheme(std::size_t alleles) {
        std::vector<std::vector<std::string>> seqs;
        for (const auto& locus : kLoci) {
            seqs.push_back(SchemeAlleles("neisseria", locus, alleles));
            if (seqs.back().size() != alleles)
                return false;
        }
        SetLoci(ws, kLoci);
        std::vector<ProfileRow> rows;
        // Isolate i carries allele i at all seven loci, so with 24 alleles every locus has exactly
        // 24 alleles carried by a selected isolate.
        for (int i = 1; i <= static_cast<int>(alleles); ++i)
            rows.push_back({"iso" + std::to_string(i), 0, std::vector<int>(kLoci.size(), i)});
        SetProfiles(ws, rows, false);
        SetSequences(ws, seqs);
        return true;
    }
};

TEST_F(HomoplasyRealData, SearchAndShufflesMatchTheLiteralLoopsOnEveryLocus) {
    if (!SetUpScheme(24))
        GTEST_SKIP() << MlstDataMissing("the Neisseria alleles, in the scheme and in the example");
    const auto first = Homoplasy::FirstPass(session);
    ASSERT_TRUE(first);
    int eligible = 0;
    for (const auto& locus : first->loci) {
        SCOPED_TRACE(locus.name);
        EXPECT_EQ(locus.alleles, 24);
        eligible += Homoplasy::Eligible(locus) ? 1 : 0;
        const ExphMod::CharacterMatrix leaves{locus.alleles, locus.informative, locus.info};
        for (uint64_t seed : {1u, 2u}) {
            // Both generators start from the same seed, so any difference in how many numbers the
            // two implementations draw shows up in later results.
            Random fast, literal;
            fast.Reseed(seed);
            literal.Reseed(seed);
            std::vector<long> fastLengths, literalLengths;
            EXPECT_EQ(ExphMod::Tree(leaves, fast, 24, {}, &fastLengths),
                      reference::Tree(leaves, literal, 24, {}, &literalLengths));
            EXPECT_EQ(fastLengths, literalLengths);
            const auto shuffledFast = ExphMod::Fillsh(leaves, fast);
            const auto shuffledLiteral = reference::Fillsh(leaves, literal);
            ASSERT_EQ(shuffledFast.states, shuffledLiteral.states);
            EXPECT_EQ(ExphMod::Tree(shuffledFast, fast, 10),
                      reference::Tree(shuffledLiteral, literal, 10));
            // Comparing the next draw checks that both paths used the same number of random
            // values, not only that they reached the same answer.
            EXPECT_EQ(fast.Next(), literal.Next());
        }
    }
    // At least four of the seven loci must pass Eligible, so the comparison covers loci that a
    // second pass would really analyse.
    EXPECT_GT(eligible, 3);
}

} // namespace
