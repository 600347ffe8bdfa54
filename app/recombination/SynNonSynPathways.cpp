/*
 * Counts synonymous sites and synonymous and nonsynonymous differences between codons under a
 * given genetic code. Bases are indices 1 to 4, and a codon is three of them. DetermineS walks a
 * sequence codon by codon and sums, for each complete codon, the share of single-base changes that
 * keep the amino acid. CodonDifferences compares two codons by walking every order in which their
 * differing positions can change. It drops orders that pass through a stop codon and averages the
 * synonymous steps of the rest. DifferenceTable stores this for all 64 by 64 codon pairs, using
 * the numbering CodonIndices gives codons.
 */
#include "core/GeneticCode.h"
#include "core/TextCase.h"
#include "recombination/SynNonSyn.h"

#include <algorithm>

namespace SynNonSyn {

namespace {

bool IsBase(int b) {
    return b >= 1 && b <= 4;
}

// Every position must be a base from 1 to 4; otherwise PositionSites would try four substitutes
// instead of three.
bool Complete(const Codon& c) {
    return IsBase(c[0]) && IsBase(c[1]) && IsBase(c[2]);
}

const std::string& AminoAcid(const GeneticCodeTable& code, const Codon& c) {
    return code(c[0], c[1], c[2]).Code1;
}

bool IsStop(const GeneticCodeTable& code, const Codon& c) {
    // Stop codons are recognised only by the one-letter code "*".
    return AminoAcid(code, c) == "*";
}

bool Synonymous(const GeneticCodeTable& code, const Codon& c1, const Codon& c2) {
    return SameText(AminoAcid(code, c1), AminoAcid(code, c2));
}

// The share of the three changes at position pos that keep the amino acid, changes to a stop
// codon left out.
float PositionSites(const GeneticCodeTable& code, const Codon& c, int pos) {
    int syn = 0, stop = 0;
    for (int x = 1; x <= 4; ++x) {
        // The codon's own base is skipped, so a complete codon tries exactly three substitutes at
        // the position.
        if (x == c[static_cast<std::size_t>(pos)])
            continue;
        Codon other = c;
        other[static_cast<std::size_t>(pos)] = x;
        // A stop substitute counts neither as synonymous nor in the denominator: one synonymous
        // and one stop among the three gives 1 / (3 - 1) = 0.5.
        if (IsStop(code, other))
            ++stop;
        else if (Synonymous(code, c, other))
            ++syn;
    }
    // Only a genetic code with three stop codons around one position gets here with 3.
    return stop == 3 ? 0.0f : static_cast<float>(static_cast<double>(syn) / (3 - stop));
}

// The synonymous steps of one pathway through the intermediate codons, or -1 when one of them
// is a stop codon.
int PathwaySteps(const GeneticCodeTable& code, const std::vector<Codon>& path) {
    // Only the intermediate codons are checked, so the two end codons may be stop codons without
    // rejecting the pathway.
    for (std::size_t i = 1; i + 1 < path.size(); ++i)
        if (IsStop(code, path[i]))
            return -1;
    int steps = 0;
    // Each step counts 1 when both neighbours code the same amino acid: a synonymous first step
    // followed by a nonsynonymous second step gives 1.
    for (std::size_t i = 1; i < path.size(); ++i)
        steps += Synonymous(code, path[i - 1], path[i]) ? 1 : 0;
    return steps;
}

// Sums the synonymous steps over the pathways that change the positions in each given order.
int SumPathways(const GeneticCodeTable& code, const Codon& c1, const Codon& c2,
                const std::vector<std::vector<int>>& orders, int& validPaths) {
    // validPaths is reset here, so it reports only the orders given to this call.
    validPaths = 0;
    int syn = 0;
    for (const auto& order : orders) {
        std::vector<Codon> path{c1};
        Codon step = c1;
        // Each order changes one position at a time towards c2, so the path ends at c2 only when
        // the order covers every differing position.
        for (const int pos : order) {
            step[static_cast<std::size_t>(pos)] = c2[static_cast<std::size_t>(pos)];
            path.push_back(step);
        }
        const int steps = PathwaySteps(code, path);
        if (steps >= 0) {
            ++validPaths;
            syn += steps;
        }
    }
    return syn;
}

std::vector<int> DifferingPositions(const Codon& c1, const Codon& c2) {
    std::vector<int> diff;
    for (int i = 0; i < 3; ++i)
        if (c1[static_cast<std::size_t>(i)] != c2[static_cast<std::size_t>(i)])
            diff.push_back(i);
    return diff;
}

Codon CodonOf(int index) {
    // This inverts CodonIndices' numbering, index = (b1 - 1) * 16 + (b2 - 1) * 4 + (b3 - 1): index
    // 27 gives {2, 3, 4}.
    return {index / 16 + 1, index / 4 % 4 + 1, index % 4 + 1};
}

} // namespace

float DetermineS(const GeneticCodeTable& code, std::string_view sequence) {
    float sites = 0.0f;
    for (std::size_t p = 0; p + 2 < sequence.size(); p += 3) {
        const Codon c{BaseIndex(sequence[p]), BaseIndex(sequence[p + 1]),
                      BaseIndex(sequence[p + 2])};
        if (!Complete(c))
            continue;
        // Sites are summed over the first and third positions of the codon.
        const float codonSites = PositionSites(code, c, 0) + PositionSites(code, c, 2);
        sites += codonSites;
    }
    return sites;
}

// This is the number of change orders, one per ordering of the differing positions, so three
// differing positions give 3! = 6.
int NumPaths(const Codon& c1, const Codon& c2) {
    switch (DifferingPositions(c1, c2).size()) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return 2;
    default:
        return 6;
    }
}

int NumSyn1Path(const GeneticCodeTable& code, const Codon& c1, const Codon& c2) {
    return Synonymous(code, c1, c2) ? 1 : 0;
}

int NumSyn2Path(const GeneticCodeTable& code, const Codon& c1, const Codon& c2, int& validPaths) {
    const std::vector<int> d = DifferingPositions(c1, c2);
    // This needs exactly two differing positions, which a NumPaths result of 2 guarantees.
    return SumPathways(code, c1, c2, {{d[0], d[1]}, {d[1], d[0]}}, validPaths);
}

int NumSyn6Path(const GeneticCodeTable& code, const Codon& c1, const Codon& c2, int& validPaths) {
    std::vector<std::vector<int>> orders;
    // Starting from the sorted order makes next_permutation produce all six orders before it
    // returns false.
    std::vector<int> order{0, 1, 2};
    do
        orders.push_back(order);
    while (std::next_permutation(order.begin(), order.end()));
    return SumPathways(code, c1, c2, orders, validPaths);
}

Differences CodonDifferences(const GeneticCodeTable& code, const Codon& c1, const Codon& c2) {
    Differences d;
    int valid = 0;
    switch (NumPaths(c1, c2)) {
    case 1:
        d.sd = static_cast<float>(NumSyn1Path(code, c1, c2));
        // With one differing position, the single step is either wholly synonymous or wholly not.
        d.nd = 1.0f - d.sd;
        break;
    case 2: {
        const int syn = NumSyn2Path(code, c1, c2, valid);
        // sd is the mean number of synonymous steps over pathways free of inner stops, and nd is
        // the rest of the two differences; when every pathway passes a stop, sd is 0 and nd is 2.
        d.sd = valid > 0 ? static_cast<float>(static_cast<double>(syn) / valid) : 0.0f;
        d.nd = 2.0f - d.sd;
        break;
    }
    case 6: {
        const int syn = NumSyn6Path(code, c1, c2, valid);
        d.sd = valid > 0 ? static_cast<float>(static_cast<double>(syn) / valid) : 0.0f;
        d.nd = 3.0f - d.sd;
        break;
    }
    // Identical codons leave d exactly as it was constructed.
    default:
        break;
    }
    return d;
}

// Entry i * 64 + j holds the differences from codon i to codon j, numbered as CodonIndices numbers
// codons.
DifferenceTable::DifferenceTable(const GeneticCodeTable& code) : m_table(64 * 64) {
    for (int i = 0; i < 64; ++i)
        for (int j = 0; j < 64; ++j)
            m_table[static_cast<std::size_t>(i * 64 + j)] =
                CodonDifferences(code, CodonOf(i), CodonOf(j));
}

std::vector<unsigned char> CodonIndices(std::string_view sequence) {
    std::vector<unsigned char> codons;
    codons.reserve(sequence.size() / 3);
    // Trailing bases that don't fill a whole codon are dropped.
    for (std::size_t p = 0; p + 2 < sequence.size(); p += 3) {
        const int b1 = BaseIndex(sequence[p]), b2 = BaseIndex(sequence[p + 1]),
                  b3 = BaseIndex(sequence[p + 2]);
        // A codon with any base whose index is 0 becomes kNoCodon.
        codons.push_back(b1 != 0 && b2 != 0 && b3 != 0
                             ? static_cast<unsigned char>((b1 - 1) * 16 + (b2 - 1) * 4 + b3 - 1)
                             : kNoCodon);
    }
    return codons;
}

} // namespace SynNonSyn
