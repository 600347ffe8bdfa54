/*
 * Checks the synonymous-site and distance computations of SynNonSyn on real Neisseria MLST alleles
 * against two references. One is a plain counting written alongside the tests. The other is
 * Biopython's NG86 codon-pair count, run as a script through /usr/bin/python3. Load reads the
 * codon table into the fixture's workspace and takes kAlleles alleles for each locus from the
 * neisseria scheme. Each test skips rather than fails when the allele data or Biopython is
 * missing.
 */
#include "HomoplasyTestData.h"
#include "MlstData.h"
#include "ReferenceSynNonSyn.h"
#include "core/TextCase.h"
#include "recombination/SynNonSyn.h"
#include "summary/CodonUsage.h"
#include "summary/SummaryFixture.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <sys/wait.h>

namespace {

const std::vector<std::string> kLoci = {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"};
constexpr std::size_t kAlleles = 20;

class SynNonSynRealData : public SummaryFixture {
protected:
    // Stops at the first locus that does not yield exactly kAlleles alleles and returns false, so
    // callers skip instead of testing a partial set.
    bool Load() {
        if (!CodonUsage::ReadCodonTable(ws, ui))
            return false;
        for (const auto& locus : kLoci) {
            alleles.push_back(SchemeAlleles("neisseria", locus, kAlleles));
            if (alleles.back().size() != kAlleles)
                return false;
        }
        return true;
    }
    // Holds one allele list per locus, in kLoci order.
    std::vector<std::vector<std::string>> alleles;
};

TEST_F(SynNonSynRealData, SitesAndDistancesMatchAPlainReading) {
    if (!Load())
        GTEST_SKIP() << MlstDataMissing("the Neisseria alleles, in the scheme and in the example");
    const reference::PlainCounting plain(ws.GeneticCode);
    const SynNonSyn::DifferenceTable table(ws.GeneticCode);
    // Counts pairs with any non-zero distance. At the end it must pass 1000, so the comparison
    // cannot pass only on identical alleles.
    int differing = 0;
    for (const auto& locus : alleles)
        for (std::size_t a = 0; a < locus.size(); ++a) {
            const float sa = SynNonSyn::DetermineS(ws.GeneticCode, locus[a]);
            ASSERT_EQ(sa, plain.Sites(locus[a]));
            // Integer division drops a trailing partial codon. For example, a 433-base allele
            // gives 432 coding sites, and N is 432 minus S.
            const float na = static_cast<float>(3 * (locus[a].size() / 3)) - sa;
            for (std::size_t b = a + 1; b < locus.size(); ++b) {
                // The table-driven path works on precomputed codon indices. The plain reference
                // reads the strings, so the two are computed independently and must agree exactly.
                const auto fast =
                    SynNonSyn::CompareAlleles(table, SynNonSyn::CodonIndices(locus[a]),
                                              SynNonSyn::CodonIndices(locus[b]), sa, na);
                const auto expected = plain.Pair(locus[a], locus[b]);
                ASSERT_EQ(fast.dS, expected.dS) << a << " " << b;
                ASSERT_EQ(fast.dN, expected.dN) << a << " " << b;
                differing += fast.dS != 0.0f || fast.dN != 0.0f ? 1 : 0;
            }
        }
    EXPECT_GT(differing, 1000);
}

// Biopython's NG86 counting of one codon pair (Bio.codonalign.codonseq._count_diff_NG86, the
// standard code) for every distinct differing codon pair of the real allele pairs whose every
// pathway avoids stop codons.
TEST_F(SynNonSynRealData, CodonPairDifferencesMatchBiopython) {
    if (!Load())
        GTEST_SKIP() << MlstDataMissing("the Neisseria alleles, in the scheme and in the example");
    const reference::PlainCounting plain(ws.GeneticCode);
    std::set<std::pair<std::string, std::string>> pairs;
    for (const auto& locus : alleles)
        for (std::size_t a = 0; a < locus.size(); ++a)
            for (std::size_t b = a + 1; b < locus.size(); ++b)
                for (std::size_t p = 0; p + 3 <= locus[a].size(); p += 3) {
                    // Takes the codons at the same offset in both alleles. The bound comes from
                    // allele a only.
                    const std::string x = locus[a].substr(p, 3), y = locus[b].substr(p, 3);
                    int syn = 0, valid = 0, k = 0;
                    // A k of 3 means six pathway orders, and other values of k mean k pathways. A
                    // codon pair is kept only if some position differs, every pathway is valid and
                    // neither codon is a stop. The set removes duplicates.
                    plain.Paths(x, y, syn, valid, k);
                    const int paths = k == 3 ? 6 : k;
                    if (k > 0 && valid == paths && !plain.Stop(x) && !plain.Stop(y))
                        pairs.insert({x, y});
                }
    ASSERT_GT(pairs.size(), 100u);

    const std::string input = dir.File("codon_pairs.txt");
    const std::string script = dir.File("ng86.py");
    {
        // The inner scope closes both streams, so the pair list and the script are flushed before
        // python runs.
        std::ofstream in(input);
        for (const auto& [x, y] : pairs)
            in << x << ' ' << y << '\n';
        std::ofstream py(script);
        // Status 77 when Biopython is missing; any other failure of the script fails the test.
        py << "import sys, warnings\n"
              "warnings.simplefilter('ignore')\n"
              "try:\n"
              "    from Bio.codonalign.codonseq import _count_diff_NG86\n"
              "    from Bio.Data import CodonTable\n"
              "except ImportError:\n"
              "    sys.exit(77)\n"
              "table = CodonTable.unambiguous_dna_by_id[1]\n"
              "for line in open(sys.argv[1]):\n"
              "    a, b = line.split()\n"
              "    s, n = _count_diff_NG86(a, b, table)\n"
              "    print(a, b, repr(float(s)), repr(float(n)))\n";
    }
    FILE* pipe = popen(("/usr/bin/python3 " + script + " " + input).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        out += buffer;
    const int status = pclose(pipe);
    // Status 77 is the script's own exit when the import fails, and 127 is the shell's status for
    // a command it cannot find. Either of these, or an abnormal end, skips the test.
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 77 || WEXITSTATUS(status) == 127)
        GTEST_SKIP() << "Biopython is not installed for /usr/bin/python3";
    // Any other non-zero status fails the test and shows the script's output.
    ASSERT_EQ(WEXITSTATUS(status), 0) << out;

    std::istringstream lines(out);
    std::string x, y;
    double s = 0.0, n = 0.0;
    std::size_t compared = 0;
    // Each output line is "a b s n", and reading stops at the first line that does not parse.
    while (lines >> x >> y >> s >> n) {
        SCOPED_TRACE(x + " " + y);
        const SynNonSyn::Codon cx{BaseIndex(x[0]), BaseIndex(x[1]), BaseIndex(x[2])};
        const SynNonSyn::Codon cy{BaseIndex(y[0]), BaseIndex(y[1]), BaseIndex(y[2])};
        const auto d = SynNonSyn::CodonDifferences(ws.GeneticCode, cx, cy);
        // Compared within 1e-6 rather than exactly, because the reference prints doubles.
        EXPECT_NEAR(d.sd, s, 1e-6);
        EXPECT_NEAR(d.nd, n, 1e-6);
        ++compared;
    }
    // Every pair written must come back, so a script that stops early fails the test.
    EXPECT_EQ(compared, pairs.size());
}

} // namespace
