#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Frontend;
struct Workspace;

// The arrays Sawyer's runs test works on, one locus at a time, and the statistics of the real
// data. Sequence k of a locus is its k-th present allele (carried by a selected isolate) in
// increasing allele number; base codes are G 1, A 2, T 3, C 4, anything else (or nothing, beyond
// the end of a sequence) 0.
namespace Sawyers {

// Degeneracy classes of a silent site (DegenerateClass): 1 twofold .. 4 mixed.
enum DegeneracyClass { kNoClass = 0, kTwofold = 1, kThreefold = 2, kFourfold = 3, kMixed = 4 };

// The silent polymorphic sites of one locus (CondensedSites, SiteClass, SeqAllele): the base
// codes of every sequence at each site, site after site in increasing position.
struct CondensedArray {
    std::vector<int> alleles;   // allele number of sequence k at [k - 1]
    int sites = 0;              // sites stored
    std::vector<uint8_t> codes; // sequence k, site s at [(k - 1) * sites + s - 1]
    std::vector<int> siteClass; // class of site s at [s - 1]

    int Sequences() const { return static_cast<int>(alleles.size()); }
    int Code(int k, int s) const {
        return codes[static_cast<std::size_t>((k - 1) * sites + s - 1)];
    }
    // S: the sites up to the first at which sequence 1 has code 0.
    int SiteCount() const;
};

// Every position of one locus from the first nucleotide of its reading frame on
// (UncondensedSites, IsSilentSite, SilentPositions, PositionClass, SeqAllele).
struct UncondensedArray {
    std::vector<int> alleles;         // allele number of sequence k at [k - 1]
    int positions = 0;                // positions stored
    std::vector<uint8_t> codes;       // sequence k, position p at [(k - 1) * positions + p - 1]
    std::vector<bool> isSilent;       // position p at [p - 1]
    std::vector<int> silentPositions; // increasing
    std::vector<int> positionClass;   // class of the codon holding position p at [p - 1]

    int Sequences() const { return static_cast<int>(alleles.size()); }
    int Code(int k, int p) const {
        return codes[static_cast<std::size_t>((k - 1) * positions + p - 1)];
    }
    // L: the positions up to the first at which sequence 1 has code 0.
    int Length() const;
    // U: the number of silent polymorphic positions.
    int SilentCount() const { return static_cast<int>(silentPositions.size()); }
};

// One of the four longest fragments of the real data. A record never filled reads 0, 0, 0 and
// an empty label.
struct FragmentRecord {
    int Length = 0;
    int FirstSite = 0;
    int LastSite = 0;
    std::string Sequences; // "abc3 / abc17": locus name and allele number of each sequence

    bool operator==(const FragmentRecord&) const = default;
};
// Rank 1 (the most recent record-setting fragment) at index 0.
using TopFragments = std::array<FragmentRecord, 4>;

// The sum of squared fragment lengths and the longest fragment, over every pair of sequences.
// The sum is 64-bit: a locus with a thousand alleles has half a million pairs.
struct FragmentStats {
    int64_t sum = 0;
    int max = 0;
    TopFragments top{};

    bool operator==(const FragmentStats&) const = default;
};

// Builds the arrays of every locus (index l - 1), with a status text, the progress per locus and
// pending events after each locus. Codons are read from the locus' reading frame on, up to
// MaxSeqLength.
std::vector<CondensedArray> CondensedFragArray(const Workspace& ws, Frontend& ui);
std::vector<UncondensedArray> UncondensedFragArray(const Workspace& ws, Frontend& ui);
CondensedArray CondensedLocusArray(const Workspace& ws, int l);
UncondensedArray UncondensedLocusArray(const Workspace& ws, int l);

// The statistics of the real data, pair by pair, with the four longest fragments when record is
// set. A condensed fragment is a run of sites at which the two sequences agree, closed by a
// difference or by the last site S. An uncondensed fragment is a run of positions closed by a
// difference at a silent polymorphic position or by the last position L, which it includes only
// when the two sequences agree there. Ties: a fragment as long as rank 1 takes rank 1, and a
// fragment of length 0 is recorded while rank 1 is still empty.
FragmentStats CondensedFragStats(const CondensedArray& array, int siteCount,
                                 const std::string& locusName, bool record);
FragmentStats UncondensedFragStats(const UncondensedArray& array, int length,
                                   const std::string& locusName, bool record);

// The four class counts of a locus.
struct ClassCounts {
    int twofold = 0;
    int threefold = 0;
    int fourfold = 0;
    int mixed = 0;

    void Add(int siteClass);
    bool operator==(const ClassCounts&) const = default;
};

} // namespace Sawyers
