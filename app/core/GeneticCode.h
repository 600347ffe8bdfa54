#pragma once

#include <array>
#include <string>

// One codon of the genetic code: its amino acid as a three-letter and a one-letter code ("*" for
// a stop codon) and the number of times the codon was counted by the last codon usage run.
struct CodonRecord {
    std::string Code3 = "   ";
    std::string Code1 = " ";
    float Count = 0.0f;
};

// Base indices used for codons and base counts throughout the program: G = 1, A = 2, T = 3,
// C = 4. Returns 0 for any other character; letter case is ignored.
constexpr int BaseIndex(char c) {
    switch (c) {
    case 'G':
    case 'g':
        return 1;
    case 'A':
    case 'a':
        return 2;
    case 'T':
    case 't':
        return 3;
    case 'C':
    case 'c':
        return 4;
    default:
        return 0;
    }
}

inline constexpr char kBaseLetters[5] = {'?', 'G', 'A', 'T', 'C'};

// The 4 x 4 x 4 codon table, indexed by the base indices (1..4) of the three codon positions.
class GeneticCodeTable {
public:
    CodonRecord& operator()(int i1, int i2, int i3) { return m_codons.at(Slot(i1, i2, i3)); }
    const CodonRecord& operator()(int i1, int i2, int i3) const {
        return m_codons.at(Slot(i1, i2, i3));
    }

private:
    static std::size_t Slot(int i1, int i2, int i3);
    std::array<CodonRecord, 64> m_codons{};
};
