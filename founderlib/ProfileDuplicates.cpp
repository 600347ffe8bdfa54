#include "founderlib/ProfileDuplicates.h"

#include "founderlib/ProfileHash.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace founderlib {

std::optional<std::pair<int32_t, int32_t>> FindFirstSameProfile(const StTable& table) {
    const int32_t n = table.Size();
    std::vector<uint64_t> hashes(static_cast<std::size_t>(n));
    for (int32_t position = 0; position < n; ++position) {
        uint64_t hash = 0;
        for (int32_t locus = 0; locus < table.LocusCount(); ++locus) {
            hash += LocusAlleleHash(locus, table.Allele(position, locus));
        }
        hashes[static_cast<std::size_t>(position)] = hash;
    }
    const auto hashOf = [&](int32_t position) {
        return static_cast<std::size_t>(hashes[static_cast<std::size_t>(position)]);
    };
    const auto sameProfile = [&](int32_t a, int32_t b) {
        const auto x = table.Profile(a);
        const auto y = table.Profile(b);
        return std::equal(x.begin(), x.end(), y.begin());
    };
    // Holds the first position of every distinct profile met so far.
    std::unordered_set<int32_t, decltype(hashOf), decltype(sameProfile)> firstOfProfile(
        static_cast<std::size_t>(n), hashOf, sameProfile);

    std::optional<std::pair<int32_t, int32_t>> first;
    for (int32_t position = 0; position < n; ++position) {
        const auto [found, isNew] = firstOfProfile.insert(position);
        // Positions rise, so the first repeat of a profile is its second occurrence, and a
        // strictly smaller first occurrence is needed to displace an earlier find.
        if (!isNew && (!first || *found < first->first)) {
            first = std::make_pair(*found, position);
        }
    }
    return first;
}

} // namespace founderlib
