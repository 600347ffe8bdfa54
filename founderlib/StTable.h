#pragma once

// The distinct STs of one run, in order of first appearance in the engine input file.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace founderlib {

// Positions are 0-based here; the C entry point dfs counts them from 1.
class StTable {
public:
    explicit StTable(int32_t locusCount) : m_locusCount(locusCount) {}

    int32_t LocusCount() const { return m_locusCount; }
    int32_t Size() const { return static_cast<int32_t>(m_st.size()); }

    int32_t St(int32_t position) const { return m_st[Index(position)]; }
    int32_t Frequency(int32_t position) const { return m_frequency[Index(position)]; }
    std::span<const int32_t> Profile(int32_t position) const {
        return {m_alleles.data() + Index(position) * Width(), Width()};
    }
    int32_t Allele(int32_t position, int32_t locus) const {
        return m_alleles[Index(position) * Width() + Index(locus)];
    }

    // Number of loci at which the two STs carry different alleles.
    int32_t Differences(int32_t a, int32_t b) const;

    // Appends an ST with frequency 1; `profile` holds one allele per locus.
    void Append(int32_t st, std::span<const int32_t> profile);
    // Counts one more input record of the ST at `position`.
    void AddRecord(int32_t position);

private:
    static std::size_t Index(int32_t value) { return static_cast<std::size_t>(value); }
    std::size_t Width() const { return static_cast<std::size_t>(m_locusCount); }

    int32_t m_locusCount;
    std::vector<int32_t> m_st;
    std::vector<int32_t> m_frequency;
    std::vector<int32_t> m_alleles; // row by row, LocusCount() per ST
};

} // namespace founderlib
