/*
 * Keeps each ST's number, frequency and allele row in three parallel vectors indexed by position,
 * checking sizes and counts as rows and records are added.
 */
#include "founderlib/StTable.h"

#include <limits>
#include <stdexcept>

namespace founderlib {

int32_t StTable::Differences(int32_t a, int32_t b) const {
    // Rows are Width() wide, so an ST's alleles start at position * Width(). The result lies in
    // 0..LocusCount().
    const int32_t* x = m_alleles.data() + Index(a) * Width();
    const int32_t* y = m_alleles.data() + Index(b) * Width();
    int32_t count = 0;
    for (std::size_t locus = 0; locus < Width(); ++locus) {
        count += x[locus] != y[locus] ? 1 : 0;
    }
    return count;
}

void StTable::Append(int32_t st, std::span<const int32_t> profile) {
    if (profile.size() != Width()) {
        throw std::invalid_argument("profile width differs from the locus count");
    }
    // Positions must stay representable as 1-based 32-bit numbers for dfs.
    if (m_st.size() >= static_cast<std::size_t>(std::numeric_limits<int32_t>::max() - 1)) {
        throw std::length_error("too many STs");
    }
    m_st.push_back(st);
    m_frequency.push_back(1);
    m_alleles.insert(m_alleles.end(), profile.begin(), profile.end());
}

void StTable::AddRecord(int32_t position) {
    int32_t& frequency = m_frequency[Index(position)];
    // Refuses to wrap around: the frequency stays at the maximum and the caller gets the
    // exception.
    if (frequency == std::numeric_limits<int32_t>::max()) {
        throw std::overflow_error("ST frequency overflows");
    }
    ++frequency;
}

} // namespace founderlib
