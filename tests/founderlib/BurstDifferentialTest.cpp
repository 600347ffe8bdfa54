// The engine against the plain reference engine on many random inputs, both output files compared
// byte for byte: through the loaded library, and with each pair search forced.

#include "FounderLibrary.h"
#include "ReferenceBurst.h"
#include "founderlib/BurstRun.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <set>
#include <vector>

namespace founderlib::test {
namespace {

struct RandomCase {
    std::string input;
    int groupDefinition;
    int locusCount;
};

class CaseMaker {
public:
    explicit CaseMaker(uint32_t seed) : m_random(seed) {}

    // Small allele ranges make links, variants and founder ties common; now and then a record is
    // repeated (frequencies), contradicts its ST, duplicates a profile, is cut short or carries a
    // bad token, so that every failure and the order in which failures are found get compared too.
    RandomCase Small() {
        const int loci = Pick(1, 8);
        return Make(loci, Pick(1, loci), Pick(0, 24), Pick(2, 4), 0.05);
    }

    // Larger tables of seven loci with dense links.
    RandomCase Dense() {
        const int loci = 7;
        return Make(loci, Pick(3, loci), Pick(80, 250), Pick(3, 5), 0.0);
    }

    // Tables whose groups grow beyond the size of a full distance block.
    RandomCase Large() {
        const int loci = 7;
        return Make(loci, Pick(3, 6), Pick(560, 700), 3, 0.0);
    }

    // Many loci, where groups are found from every link rather than from choices of loci.
    RandomCase ManyLoci() {
        const int loci = Pick(11, 14);
        return Make(loci, Pick(loci / 2, loci - 1), Pick(20, 120), Pick(2, 3), 0.02);
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(m_random); }

    std::vector<int> NewProfile(int loci, int alleleRange,
                                const std::vector<std::vector<int>>& earlier) {
        std::vector<int> profile(static_cast<std::size_t>(loci));
        if (!earlier.empty() && Chance(0.7)) {
            // A variant of an earlier profile, so that groups form.
            profile =
                earlier[static_cast<std::size_t>(Pick(0, static_cast<int>(earlier.size()) - 1))];
            const int changes = Pick(1, 2);
            for (int k = 0; k < changes; ++k) {
                profile[static_cast<std::size_t>(Pick(0, loci - 1))] = Pick(1, alleleRange);
            }
        } else {
            for (int& allele : profile) {
                allele = Pick(1, alleleRange);
            }
        }
        return profile;
    }

    // Non-negative numbers are written now and then with a sign or in another base.
    std::string Number(int value) {
        const int style = value < 0 ? 9 : Pick(0, 9);
        if (style > 2) {
            return std::to_string(value);
        }
        static const char* const kPrefixes[] = {"0x", "0", "+"};
        static const int kBases[] = {16, 8, 10};
        std::string text = kPrefixes[style];
        text += ToBase(value, kBases[style]);
        return text;
    }

    static std::string ToBase(int value, int base) {
        std::string digits;
        do {
            digits.insert(digits.begin(), "0123456789abcdef"[value % base]);
            value /= base;
        } while (value > 0);
        return digits;
    }

    std::string Separator() {
        static const char* const kSeparators[] = {"\t", " ", "  ", "\t ", "\r\n", "\n", "\r"};
        return kSeparators[Pick(0, Chance(0.9) ? 1 : 6)];
    }

    RandomCase Make(int loci, int groupDefinition, int stCount, int alleleRange, double faults) {
        std::vector<std::vector<int>> profiles;
        std::set<std::vector<int>> seen;
        for (int attempt = 0; attempt < stCount * 4 && static_cast<int>(profiles.size()) < stCount;
             ++attempt) {
            std::vector<int> profile = NewProfile(loci, alleleRange, profiles);
            if (seen.insert(profile).second || Chance(faults)) {
                profiles.push_back(profile);
            }
        }
        std::vector<int> sts(profiles.size());
        for (std::size_t k = 0; k < sts.size(); ++k) {
            sts[k] = static_cast<int>(k) * 3 - 20 + Pick(0, 2);
        }
        std::shuffle(sts.begin(), sts.end(), m_random);

        // Records: every ST once or more, in shuffled order.
        std::vector<std::size_t> records;
        for (std::size_t k = 0; k < profiles.size(); ++k) {
            const int copies = Chance(0.3) ? Pick(2, 3) : 1;
            records.insert(records.end(), static_cast<std::size_t>(copies), k);
        }
        std::shuffle(records.begin(), records.end(), m_random);

        std::string input;
        for (const std::size_t k : records) {
            std::vector<int> profile = profiles[k];
            if (Chance(faults / 4)) {
                profile[static_cast<std::size_t>(Pick(0, loci - 1))] += 1;
            }
            input += Number(sts[k]);
            for (const int allele : profile) {
                input += Separator() + Number(allele);
            }
            input += Chance(0.1) ? "\n" : "\r\n";
            if (Chance(faults / 8)) {
                input += "x7 ";
            }
        }
        if (Chance(faults * 4)) {
            input.resize(input.size() - static_cast<std::size_t>(Pick(
                                            0, std::min<int>(4, static_cast<int>(input.size())))));
        }
        return {input, groupDefinition, loci};
    }

    std::mt19937 m_random;
};

// Runs share one folder: every run rewrites the input and the earlier distance file first.
void ExpectSameAsReference(const TempDir& folder, const RandomCase& c, const BurstCall& call,
                           int caseNumber) {
    SCOPED_TRACE("case " + std::to_string(caseNumber) + ", group definition " +
                 std::to_string(c.groupDefinition) + " of " + std::to_string(c.locusCount) +
                 " loci, input:\n" + c.input);
    const std::string earlier = "earlier distance file";
    std::filesystem::remove(folder.File(kDistanceName));
    folder.Write(kDistanceName, earlier);
    const BurstFiles files = RunOnFiles(folder, c.input, call);
    const ReferenceFiles expected = ReferenceBurst(c.input, c.groupDefinition, c.locusCount);
    ASSERT_EQ(files.result, expected.result);
    // Groups beyond the size of a full block are written in sparse form.
    ASSERT_EQ(files.distance,
              expected.distance ? WithSparseBlocks(*expected.distance, 500) : earlier);
    ASSERT_EQ(files.status, expected.distance ? 0 : 1);
}

BurstCall LibraryCall(const RandomCase& c) {
    const auto burst = LoadFounderLibrary().burst;
    return [&c, burst](const char* input, const char* distance, const char* result) {
        return burst(input, distance, result, c.groupDefinition, c.locusCount);
    };
}

BurstCall EngineCall(const RandomCase& c, PairSearch search) {
    return [&c, search](const char* input, const char* distance, const char* result) {
        return RunBurst(input, distance, result, c.groupDefinition, c.locusCount, search);
    };
}

TEST(BurstDifferential, SmallRandomInputsThroughTheLibrary) {
    TempDir folder;
    CaseMaker maker(20240611);
    for (int k = 0; k < 1500; ++k) {
        const RandomCase c = maker.Small();
        ASSERT_NO_FATAL_FAILURE(ExpectSameAsReference(folder, c, LibraryCall(c), k));
    }
}

TEST(BurstDifferential, SmallRandomInputsWithEachPairSearch) {
    TempDir folder;
    CaseMaker maker(777);
    for (int k = 0; k < 400; ++k) {
        const RandomCase c = maker.Small();
        ASSERT_NO_FATAL_FAILURE(
            ExpectSameAsReference(folder, c, EngineCall(c, PairSearch::MaskedProfiles), k));
        ASSERT_NO_FATAL_FAILURE(
            ExpectSameAsReference(folder, c, EngineCall(c, PairSearch::SharedAlleles), k));
    }
}

TEST(BurstDifferential, DenseRandomTables) {
    TempDir folder;
    CaseMaker maker(4242);
    for (int k = 0; k < 8; ++k) {
        const RandomCase c = maker.Dense();
        ASSERT_NO_FATAL_FAILURE(ExpectSameAsReference(folder, c, LibraryCall(c), k));
        ASSERT_NO_FATAL_FAILURE(
            ExpectSameAsReference(folder, c, EngineCall(c, PairSearch::MaskedProfiles), k));
        ASSERT_NO_FATAL_FAILURE(
            ExpectSameAsReference(folder, c, EngineCall(c, PairSearch::SharedAlleles), k));
    }
}

TEST(BurstDifferential, LargeGroupsInSparseForm) {
    TempDir folder;
    CaseMaker maker(5150);
    int sparse = 0;
    for (int k = 0; k < 3; ++k) {
        const RandomCase c = maker.Large();
        ASSERT_NO_FATAL_FAILURE(ExpectSameAsReference(folder, c, LibraryCall(c), k));
        sparse += folder.Read(kDistanceName).find("\r\nsparse\r\n") != std::string::npos ? 1 : 0;
    }
    EXPECT_GT(sparse, 0);
}

TEST(BurstDifferential, ManyLociThroughEveryLink) {
    TempDir folder;
    CaseMaker maker(1312);
    for (int k = 0; k < 60; ++k) {
        const RandomCase c = maker.ManyLoci();
        ASSERT_NO_FATAL_FAILURE(ExpectSameAsReference(folder, c, LibraryCall(c), k));
    }
}

// Found by fuzzing (tests/data/fuzz/burst_engine/, two option bytes first): a token with a NUL
// byte after its digits ("3\0...") is no number for the engine, but the reference read it with
// strtol, which stops at the NUL, and so took it for 3 and went on to a later failure.
TEST(BurstDifferential, NulByteInsideANumberIsAnErrorInInputForBoth) {
    std::ifstream in(TAVRIN_TEST_DATA "/fuzz/burst_engine/nul-byte-inside-a-number",
                     std::ios::binary);
    ASSERT_TRUE(in);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 2u);
    // The fuzzer's option bytes: the number of loci, then the group definition.
    const int loci = static_cast<unsigned char>(bytes[0]) % 17 - 1;
    const int groupDefinition = static_cast<unsigned char>(bytes[1]) % (loci + 3) - 1;
    const RandomCase c{bytes.substr(2), groupDefinition, loci};
    ASSERT_EQ(loci, 7);
    ASSERT_EQ(groupDefinition, 5);
    ASSERT_NE(c.input.find('\0'), std::string::npos);

    EXPECT_EQ(ReferenceBurst(c.input, groupDefinition, loci).result,
              "Error in input\r\nProgram exited");
    TempDir folder;
    ASSERT_NO_FATAL_FAILURE(ExpectSameAsReference(folder, c, LibraryCall(c), 0));
}

} // namespace
} // namespace founderlib::test
