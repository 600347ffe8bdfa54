#pragma once

#include <array>
#include <string_view>
#include <vector>

class GeneticCodeTable;
struct Session;

// Synonymous and non-synonymous substitutions (dS/dN) by the pathway method: sites and
// differences are counted codon by codon, a codon pair differing at several positions is averaged
// over the orders in which the changes can happen, and orders through a stop codon are left out.
// Sums and means are single precision, as the printed values depend on it; logarithms and square
// roots are taken in double precision.
namespace SynNonSyn {

// Three base codes, G 1, A 2, T 3, C 4.
using Codon = std::array<int, 3>;

// Synonymous sites of a coding sequence: per complete codon, the share of the changes at the
// first and at the third position that keep the amino acid, changes to a stop codon left out of
// the share (the second position is never synonymous). A codon holding anything but G, A, T, C
// adds nothing, nor does a position whose three changes all give stop codons.
float DetermineS(const GeneticCodeTable& code, std::string_view sequence);

// 0 for identical codons, 1, 2 or 6 for one, two or three differing positions.
int NumPaths(const Codon& c1, const Codon& c2);
// 1 when the two codons code for the same amino acid, else 0.
int NumSyn1Path(const GeneticCodeTable& code, const Codon& c1, const Codon& c2);
// Synonymous steps summed over the pathways that pass no stop codon, and how many those are.
int NumSyn2Path(const GeneticCodeTable& code, const Codon& c1, const Codon& c2, int& validPaths);
int NumSyn6Path(const GeneticCodeTable& code, const Codon& c1, const Codon& c2, int& validPaths);

// The synonymous (sd) and non-synonymous (nd) differences of one codon pair: the synonymous steps
// averaged over the valid pathways, the rest of the differing positions non-synonymous. A pair
// with no valid pathway (every order passes a stop codon) counts all its differences as
// non-synonymous.
struct Differences {
    float sd = 0.0f;
    float nd = 0.0f;
};
Differences CodonDifferences(const GeneticCodeTable& code, const Codon& c1, const Codon& c2);

// CodonDifferences of all 64 x 64 codon pairs, looked up by codon index
// (b1 - 1) x 16 + (b2 - 1) x 4 + (b3 - 1).
class DifferenceTable {
public:
    explicit DifferenceTable(const GeneticCodeTable& code);
    const Differences& operator()(int i, int j) const {
        return m_table[static_cast<std::size_t>(i * 64 + j)];
    }

private:
    std::vector<Differences> m_table;
};

// The codon indices of a coding sequence (complete codons only); kNoCodon where a codon holds
// anything but G, A, T, C.
inline constexpr unsigned char kNoCodon = 255;
std::vector<unsigned char> CodonIndices(std::string_view sequence);

// dS and dN of a pair of alleles, against allele a's sites (sitesS, sitesN): the differences are
// summed over allele a's complete codons that allele b also has, then corrected by Jukes and
// Cantor; a proportion of 0.75 or more gives 0, as does a proportion over zero sites.
struct PairDistance {
    float dS = 0.0f;
    float dN = 0.0f;
};
PairDistance CompareAlleles(const DifferenceTable& table, const std::vector<unsigned char>& a,
                            const std::vector<unsigned char>& b, float sitesS, float sitesN);

// Means, standard deviations and 95% confidence intervals over the pairs of one locus.
struct LocusStatistics {
    long pairs = 0;
    float meanDS = 0.0f, meanDN = 0.0f;
    float sdDS = 0.0f, sdDN = 0.0f;
    double lowDS = 0.0, highDS = 0.0, lowDN = 0.0, highDN = 0.0;
};
LocusStatistics Summarise(const std::vector<float>& dS, const std::vector<float>& dN);

// The analysis (menu command and batch "dnds"): the sequence check, the reading-frame warning,
// then per locus the mean synonymous and non-synonymous sites of the alleles present among the
// selected isolates and the mean dS and dN over every pair of them. False (nothing written) when
// a profile allele has no sequence or the genetic code cannot be read.
bool dNdS(Session& session);

} // namespace SynNonSyn
