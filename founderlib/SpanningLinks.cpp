/*
 * For each choice of groupDefinition loci, sorts hashes to find the STs with equal alleles at
 * those loci and joins them in a union-find. A pair becomes a link only when its join merges two
 * components, so the links form a spanning forest. Choices are visited in lexicographic order,
 * after Choose has checked their number against the cap.
 */
#include "founderlib/SpanningLinks.h"

#include "founderlib/ProfileHash.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace founderlib {

namespace {

uint64_t Choose(uint64_t n, uint64_t k) {
    uint64_t result = 1;
    for (uint64_t i = 1; i <= k; ++i) {
        // Each step is an exact binomial, C(n-k+i, i). For example, C(7,2) goes 1*6/1 = 6, then
        // 6*7/2 = 21. Returning as soon as the cap is passed keeps the product small.
        result = result * (n - k + i) / i;
        if (result > kMaxLocusChoices) {
            return result;
        }
    }
    return result;
}

class Components {
public:
    explicit Components(int32_t size) : m_parent(static_cast<std::size_t>(size)) {
        std::iota(m_parent.begin(), m_parent.end(), 0);
    }
    int32_t Find(int32_t a) {
        while (m_parent[static_cast<std::size_t>(a)] != a) {
            auto& p = m_parent[static_cast<std::size_t>(a)];
            // Path halving: each step points a at its grandparent.
            p = m_parent[static_cast<std::size_t>(p)];
            a = p;
        }
        return a;
    }
    // False when the two were joined already.
    bool Join(int32_t a, int32_t b) {
        a = Find(a);
        b = Find(b);
        if (a == b) {
            return false;
        }
        // The smaller root wins, so the root of a component is always its smallest position.
        m_parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
        return true;
    }

private:
    std::vector<int32_t> m_parent;
};

bool SameAt(const StTable& table, int32_t a, int32_t b, const std::vector<int32_t>& loci) {
    return std::all_of(loci.begin(), loci.end(), [&](int32_t locus) {
        return table.Allele(a, locus) == table.Allele(b, locus);
    });
}

} // namespace

std::optional<std::vector<VariantPair>> SpanningLinks(const StTable& table,
                                                      int32_t groupDefinition) {
    const int32_t loci = table.LocusCount();
    if (groupDefinition < 1 || groupDefinition >= loci ||
        Choose(static_cast<uint64_t>(loci), static_cast<uint64_t>(groupDefinition)) >
            kMaxLocusChoices) {
        return std::nullopt;
    }
    const int32_t n = table.Size();
    Components components(n);
    std::vector<VariantPair> links;
    std::vector<std::pair<uint64_t, int32_t>> keyed(static_cast<std::size_t>(n));
    std::vector<int32_t> chosen(static_cast<std::size_t>(groupDefinition));
    // Starts from the first choice, {0, 1, ..., groupDefinition - 1}.
    std::iota(chosen.begin(), chosen.end(), 0);
    for (;;) {
        for (int32_t p = 0; p < n; ++p) {
            uint64_t hash = 0;
            for (const int32_t locus : chosen) {
                hash += LocusAlleleHash(locus, table.Allele(p, locus));
            }
            keyed[static_cast<std::size_t>(p)] = {hash, p};
        }
        // Sorting the (hash, position) pairs puts equal hashes together, with each run in rising
        // position order.
        std::sort(keyed.begin(), keyed.end());
        // Within a run of equal hashes, each ST joins the first one whose alleles it shares
        // (a different one only on a hash collision).
        for (std::size_t start = 0; start < keyed.size();) {
            std::size_t end = start + 1;
            while (end < keyed.size() && keyed[end].first == keyed[start].first) {
                ++end;
            }
            for (std::size_t i = start + 1; i < end; ++i) {
                // Without a hash collision the first j tried already matches, so a run of m STs
                // costs m - 1 comparisons; a collision only adds comparisons that fail.
                for (std::size_t j = start; j < i; ++j) {
                    const int32_t a = keyed[j].second;
                    const int32_t b = keyed[i].second;
                    if (SameAt(table, a, b, chosen)) {
                        // A pair already in one component, joined through this choice or an
                        // earlier one, adds no link. The break follows either way, because one
                        // match is enough to connect i.
                        if (components.Join(a, b)) {
                            links.push_back(
                                {std::min(a, b), std::max(a, b), table.Differences(a, b)});
                        }
                        break;
                    }
                }
            }
            start = end;
        }
        // The next choice of loci in lexicographic order.
        int32_t k = groupDefinition - 1;
        // Finds the rightmost slot that can still move; slot k may reach at most loci -
        // groupDefinition + k. For 4 loci and 2 chosen, {0,3} becomes {1,2}, and {2,3} ends the
        // loop after C(4,2) = 6 choices.
        while (k >= 0 && chosen[static_cast<std::size_t>(k)] == loci - groupDefinition + k) {
            --k;
        }
        if (k < 0) {
            break;
        }
        ++chosen[static_cast<std::size_t>(k)];
        // The slots after k restart as consecutive loci just above the slot that moved.
        for (int32_t i = k + 1; i < groupDefinition; ++i) {
            chosen[static_cast<std::size_t>(i)] = chosen[static_cast<std::size_t>(i) - 1] + 1;
        }
    }
    return links;
}

} // namespace founderlib
