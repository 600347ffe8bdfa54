#include "founderlib/FounderChoice.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace founderlib {

namespace {

constexpr int32_t kNone = -1;

struct Candidate {
    int32_t index; // position among the candidates, in table order
    int32_t dlv;
    int32_t frequency;
};

// For each candidate, the last candidate in order whose comparison with it moves the founder:
// one with more DLVs, or one with as many DLVs and a different number of isolates.
struct SweepTables {
    std::vector<int32_t> lastMover;
    std::vector<bool> tiesCompletely; // another candidate has the same DLVs and isolates
};

SweepTables BuildSweepTables(const std::vector<Candidate>& candidates) {
    const std::size_t m = candidates.size();
    std::vector<Candidate> sorted(candidates);
    std::sort(sorted.begin(), sorted.end(), [](const Candidate& x, const Candidate& y) {
        if (x.dlv != y.dlv) {
            return x.dlv < y.dlv;
        }
        return x.frequency != y.frequency ? x.frequency < y.frequency : x.index < y.index;
    });
    SweepTables tables{std::vector<int32_t>(m, kNone), std::vector<bool>(m, false)};
    // Walk the DLV classes from the highest down, keeping the last index of all higher classes.
    int32_t lastOfHigher = kNone;
    for (std::size_t end = m; end > 0;) {
        std::size_t begin = end - 1;
        while (begin > 0 && sorted[begin - 1].dlv == sorted[end - 1].dlv) {
            --begin;
        }
        // The last candidate of this class and the last one whose isolates differ from its own.
        int32_t last = kNone;
        for (std::size_t k = begin; k < end; ++k) {
            last = std::max(last, sorted[k].index);
        }
        const int32_t lastFrequency = candidates[static_cast<std::size_t>(last)].frequency;
        int32_t lastOther = kNone;
        for (std::size_t k = begin; k < end; ++k) {
            if (sorted[k].frequency != lastFrequency) {
                lastOther = std::max(lastOther, sorted[k].index);
            }
        }
        for (std::size_t k = begin; k < end;) {
            std::size_t runEnd = k + 1;
            while (runEnd < end && sorted[runEnd].frequency == sorted[k].frequency) {
                ++runEnd;
            }
            const int32_t sameClassMover = sorted[k].frequency != lastFrequency ? last : lastOther;
            for (std::size_t r = k; r < runEnd; ++r) {
                const auto i = static_cast<std::size_t>(sorted[r].index);
                tables.lastMover[i] = std::max(lastOfHigher, sameClassMover);
                tables.tiesCompletely[i] = runEnd - k > 1;
            }
            k = runEnd;
        }
        lastOfHigher = std::max(lastOfHigher, last);
        end = begin;
    }
    return tables;
}

} // namespace

int32_t ChooseFounder(std::span<const FounderCandidate> members) {
    int32_t maxSlv = std::numeric_limits<int32_t>::min();
    for (const FounderCandidate& member : members) {
        maxSlv = std::max(maxSlv, member.slv);
    }
    if (maxSlv < 2) {
        return kNone;
    }
    std::vector<Candidate> candidates;
    std::vector<int32_t> memberIndex;
    for (std::size_t k = 0; k < members.size(); ++k) {
        if (members[k].slv == maxSlv) {
            candidates.push_back(
                {static_cast<int32_t>(candidates.size()), members[k].dlv, members[k].frequency});
            memberIndex.push_back(static_cast<int32_t>(k));
        }
    }
    const SweepTables tables = BuildSweepTables(candidates);
    int32_t founder = 0;
    bool noFounder = false;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (static_cast<int32_t>(i) == founder) {
            continue;
        }
        if (tables.tiesCompletely[i]) {
            noFounder = true;
        }
        const int32_t mover = tables.lastMover[i];
        if (mover == kNone) {
            continue;
        }
        const Candidate& j = candidates[static_cast<std::size_t>(mover)];
        const Candidate& self = candidates[i];
        founder = j.dlv > self.dlv || j.frequency > self.frequency ? mover : self.index;
    }
    return noFounder ? kNone : memberIndex[static_cast<std::size_t>(founder)];
}

} // namespace founderlib
