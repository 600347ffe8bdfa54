#include "founderlib/VariantPairs.h"

#include "founderlib/ProfileHash.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace founderlib {

namespace {

constexpr int32_t kMaxMaskedLoci = 64;
// Beyond this many choices of left-out loci the masked search is never considered.
constexpr double kMaxMasks = 1e5;

std::size_t Cell(int32_t position, int32_t locus, int32_t locusCount) {
    return static_cast<std::size_t>(position) * static_cast<std::size_t>(locusCount) +
           static_cast<std::size_t>(locus);
}

// Number of ways to choose k of n loci, or anything above kMaxMasks once it exceeds that.
double MaskCount(int32_t n, int32_t k) {
    k = std::min(k, n - k);
    double value = 1;
    for (int32_t i = 1; i <= k && value <= kMaxMasks; ++i) {
        value = value * (n - k + i) / i;
    }
    return value;
}

bool MasksFeasible(int32_t loci, int32_t maxDifferences) {
    return loci <= kMaxMaskedLoci && MaskCount(loci, maxDifferences) <= kMaxMasks;
}

// Loci 0..L-1 as bits; bit l is set where the two profiles differ.
uint64_t DifferenceMask(const StTable& table, int32_t a, int32_t b) {
    const auto x = table.Profile(a);
    const auto y = table.Profile(b);
    uint64_t mask = 0;
    for (std::size_t locus = 0; locus < x.size(); ++locus) {
        mask |= static_cast<uint64_t>(x[locus] != y[locus]) << locus;
    }
    return mask;
}

// A pair that differs only at loci left out by `mask` is met under every mask that contains its
// differing loci. It is kept under one of them only: the mask whose remaining left-out loci are
// the lowest loci outside the differing ones.
bool OwnsPair(uint64_t mask, uint64_t differing, uint64_t allLoci) {
    const uint64_t extra = mask & ~differing;
    const uint64_t kept = allLoci & ~mask;
    if (extra == 0 || kept == 0) {
        return true;
    }
    return static_cast<int>(std::bit_width(extra)) - 1 < std::countr_zero(kept);
}

// Steps through the sets of `size` loci out of `loci` in lexicographic order.
bool NextCombination(std::vector<int32_t>& chosen, int32_t loci) {
    const auto size = static_cast<int32_t>(chosen.size());
    int32_t i = size - 1;
    while (i >= 0 && chosen[static_cast<std::size_t>(i)] == loci - size + i) {
        --i;
    }
    if (i < 0) {
        return false;
    }
    ++chosen[static_cast<std::size_t>(i)];
    for (int32_t k = i + 1; k < size; ++k) {
        chosen[static_cast<std::size_t>(k)] = chosen[static_cast<std::size_t>(k - 1)] + 1;
    }
    return true;
}

// Two profiles within maxDifferences of each other agree at every locus outside some set of
// maxDifferences loci; hashing the profiles with that set left out puts them into one bucket.
void SearchMaskedProfiles(const StTable& table, int32_t maxDifferences, const PairVisitor& visit) {
    const int32_t n = table.Size();
    const int32_t loci = table.LocusCount();
    const uint64_t allLoci = loci == 64 ? ~uint64_t{0} : (uint64_t{1} << loci) - 1;

    std::vector<uint64_t> fullHash(static_cast<std::size_t>(n), 0);
    for (int32_t position = 0; position < n; ++position) {
        for (int32_t locus = 0; locus < loci; ++locus) {
            fullHash[static_cast<std::size_t>(position)] +=
                LocusAlleleHash(locus, table.Allele(position, locus));
        }
    }

    std::vector<std::pair<uint64_t, int32_t>> keys(static_cast<std::size_t>(n));
    std::vector<int32_t> leftOut(static_cast<std::size_t>(maxDifferences));
    for (int32_t i = 0; i < maxDifferences; ++i) {
        leftOut[static_cast<std::size_t>(i)] = i;
    }
    do {
        uint64_t mask = 0;
        for (const int32_t locus : leftOut) {
            mask |= uint64_t{1} << locus;
        }
        for (int32_t position = 0; position < n; ++position) {
            uint64_t key = fullHash[static_cast<std::size_t>(position)];
            for (const int32_t locus : leftOut) {
                key -= LocusAlleleHash(locus, table.Allele(position, locus));
            }
            keys[static_cast<std::size_t>(position)] = {key, position};
        }
        std::sort(keys.begin(), keys.end());
        for (std::size_t start = 0; start < keys.size();) {
            std::size_t end = start + 1;
            while (end < keys.size() && keys[end].first == keys[start].first) {
                ++end;
            }
            for (std::size_t x = start; x < end; ++x) {
                for (std::size_t y = x + 1; y < end; ++y) {
                    const int32_t a = keys[x].second;
                    const int32_t b = keys[y].second;
                    const uint64_t differing = DifferenceMask(table, a, b);
                    // A differing locus that was not left out means two keys collided.
                    if ((differing & ~mask) != 0 || !OwnsPair(mask, differing, allLoci)) {
                        continue;
                    }
                    visit({a, b, std::popcount(differing)});
                }
            }
            start = end;
        }
    } while (NextCombination(leftOut, loci));
}

// Per locus, the positions sorted by allele (then position), so that the STs carrying one allele
// at that locus form a run.
struct AlleleRuns {
    std::vector<int32_t> order;  // per locus a block of n positions
    std::vector<int32_t> runEnd; // per slot of `order`, one past the end of its run
    std::vector<int32_t> slotOf; // per (position, locus) cell, its slot in that locus's block
};

AlleleRuns BuildAlleleRuns(const StTable& table) {
    const int32_t n = table.Size();
    const int32_t loci = table.LocusCount();
    const std::size_t cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(loci);
    AlleleRuns runs{std::vector<int32_t>(cells), std::vector<int32_t>(cells),
                    std::vector<int32_t>(cells)};
    for (int32_t locus = 0; locus < loci; ++locus) {
        const auto block = runs.order.begin() + static_cast<std::ptrdiff_t>(locus) * n;
        for (int32_t k = 0; k < n; ++k) {
            block[k] = k;
        }
        std::sort(block, block + n, [&](int32_t a, int32_t b) {
            const int32_t x = table.Allele(a, locus);
            const int32_t y = table.Allele(b, locus);
            return x != y ? x < y : a < b;
        });
        const std::size_t base = static_cast<std::size_t>(locus) * static_cast<std::size_t>(n);
        for (int32_t start = 0; start < n;) {
            const int32_t allele = table.Allele(block[start], locus);
            int32_t end = start + 1;
            while (end < n && table.Allele(block[end], locus) == allele) {
                ++end;
            }
            for (int32_t slot = start; slot < end; ++slot) {
                runs.runEnd[base + static_cast<std::size_t>(slot)] = end;
                runs.slotOf[Cell(block[slot], locus, loci)] = slot;
            }
            start = end;
        }
    }
    return runs;
}

// For each ST, counts the loci it shares with every later ST that shares any, walking the runs of
// its own alleles; work grows with the number of (pair, shared locus) incidences.
void SearchSharedAlleles(const StTable& table, int32_t maxDifferences, const PairVisitor& visit) {
    const int32_t n = table.Size();
    const int32_t loci = table.LocusCount();
    const AlleleRuns runs = BuildAlleleRuns(table);
    const int32_t minShared = loci - maxDifferences;

    std::vector<int32_t> shared(static_cast<std::size_t>(n), 0);
    std::vector<int32_t> touched;
    for (int32_t position = 0; position < n; ++position) {
        for (int32_t locus = 0; locus < loci; ++locus) {
            const std::size_t base = static_cast<std::size_t>(locus) * static_cast<std::size_t>(n);
            const int32_t slot = runs.slotOf[Cell(position, locus, loci)];
            const int32_t end = runs.runEnd[base + static_cast<std::size_t>(slot)];
            // Runs are sorted by position, so the later STs follow this one's slot.
            for (int32_t k = slot + 1; k < end; ++k) {
                const int32_t other = runs.order[base + static_cast<std::size_t>(k)];
                if (shared[static_cast<std::size_t>(other)]++ == 0) {
                    touched.push_back(other);
                }
            }
        }
        for (const int32_t other : touched) {
            int32_t& count = shared[static_cast<std::size_t>(other)];
            if (count >= minShared) {
                visit({position, other, loci - count});
            }
            count = 0;
        }
        touched.clear();
    }
}

// Rough operation counts of the two searches for this table.
PairSearch ChooseSearch(const StTable& table, int32_t maxDifferences) {
    const int32_t loci = table.LocusCount();
    if (!MasksFeasible(loci, maxDifferences)) {
        return PairSearch::SharedAlleles;
    }
    const double masks = MaskCount(loci, maxDifferences);
    const double n = table.Size();
    const double maskedCost = masks * n * (maxDifferences + 2 * std::log2(n + 1) + 4);

    double sharedCost = n * loci;
    std::vector<int32_t> column(static_cast<std::size_t>(table.Size()));
    for (int32_t locus = 0; locus < loci; ++locus) {
        for (int32_t position = 0; position < table.Size(); ++position) {
            column[static_cast<std::size_t>(position)] = table.Allele(position, locus);
        }
        std::sort(column.begin(), column.end());
        for (std::size_t start = 0; start < column.size();) {
            std::size_t end = start + 1;
            while (end < column.size() && column[end] == column[start]) {
                ++end;
            }
            const double run = static_cast<double>(end - start);
            sharedCost += run * (run - 1) / 2;
            start = end;
        }
    }
    return maskedCost <= sharedCost ? PairSearch::MaskedProfiles : PairSearch::SharedAlleles;
}

} // namespace

void ForEachVariantPair(const StTable& table, int32_t maxDifferences, PairSearch search,
                        const PairVisitor& visit) {
    const int32_t loci = table.LocusCount();
    if (maxDifferences < 0 || maxDifferences >= loci) {
        throw std::invalid_argument("pair search needs 0 <= maxDifferences < locusCount");
    }
    if (search == PairSearch::Automatic) {
        search = ChooseSearch(table, maxDifferences);
    }
    if (search == PairSearch::MaskedProfiles && !MasksFeasible(loci, maxDifferences)) {
        throw std::invalid_argument("too many choices of loci for the masked pair search");
    }
    if (table.Size() < 2) {
        return;
    }
    if (search == PairSearch::MaskedProfiles) {
        SearchMaskedProfiles(table, maxDifferences, visit);
    } else {
        SearchSharedAlleles(table, maxDifferences, visit);
    }
}

std::vector<VariantPair> FindVariantPairs(const StTable& table, int32_t maxDifferences,
                                          PairSearch search) {
    std::vector<VariantPair> pairs;
    ForEachVariantPair(table, maxDifferences, search,
                       [&pairs](const VariantPair& pair) { pairs.push_back(pair); });
    return pairs;
}

} // namespace founderlib
