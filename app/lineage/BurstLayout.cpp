#include "core/Numeric.h"
#include "lineage/BURST.h"
#include "lineage/BurstGeometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace BURST {

int SlotsPerRing(int members) {
    return members >= 4 ? members - 1 : 4;
}

NodeOffset OffsetOf(int ring, int slot, int slotsPerRing) {
    if (ring == 0)
        return {0.0, 0.0};
    // The angle uses 3.141, not pi, so that the last slot of a full ring does not quite meet the
    // first one.
    const double theta = 2.0 * slot * 3.141 / slotsPerRing;
    const double radius = 50.0 * ring;
    return {radius * std::sin(theta), radius * std::cos(theta)};
}

int At(double base, double offset) {
    return static_cast<int>(RoundHalfEven(base + offset));
}

namespace {

int RingOf(int differenceFromFounder) {
    return differenceFromFounder == 1 ? 1 : differenceFromFounder == 2 ? 2 : 3;
}

} // namespace

// Members are placed hub by hub: the unplaced member with most members close to it (below 3
// loci, itself included; ties to the first) takes the next slot of its ring, then its single and
// then its double locus variants follow it in the slots after, so that related STs sit side by
// side around the rings.
Layout PlaceNodes(const GroupDistances& group) {
    Layout layout;
    const int n = group.Size();
    const int founder = group.founder;
    if (founder < 1 || founder > n)
        return layout;
    const int k = SlotsPerRing(n);
    layout.nodes.resize(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i)
        layout.nodes[i - 1].st = group.sts[i - 1];

    // taken[ring][slot]; every slot lies below the slot counter, which never exceeds n.
    std::vector<std::vector<char>> taken(4, std::vector<char>(static_cast<std::size_t>(n) + 2, 0));
    auto place = [&](int member, int ring, int slot) {
        Node& node = layout.nodes[member - 1];
        const NodeOffset offset = OffsetOf(ring, slot, k);
        node.placed = true;
        node.ring = ring;
        node.slot = slot;
        node.x = At(200, offset.dx);
        node.y = At(200, offset.dy);
        auto& ringSlots = taken[static_cast<std::size_t>(ring)];
        if (static_cast<std::size_t>(slot) >= ringSlots.size())
            ringSlots.resize(static_cast<std::size_t>(slot) + 1, 0);
        ringSlots[static_cast<std::size_t>(slot)] = 1;
        layout.order.push_back(member);
    };
    auto isTaken = [&](int ring, int slot) {
        const auto& ringSlots = taken[static_cast<std::size_t>(ring)];
        return static_cast<std::size_t>(slot) < ringSlots.size() &&
               ringSlots[static_cast<std::size_t>(slot)] != 0;
    };
    auto ringOf = [&](int member) { return RingOf(group.fromFounder[member - 1]); };

    place(founder, 0, 0);

    // Hub candidates, most close members first; the count does not change as members are placed.
    std::vector<int> hubs(static_cast<std::size_t>(n));
    std::iota(hubs.begin(), hubs.end(), 1);
    std::stable_sort(hubs.begin(), hubs.end(), [&](int a, int b) {
        return group.close[a - 1].size() > group.close[b - 1].size();
    });

    int unplaced = n - 1;
    int c = 1;
    std::size_t nextHub = 0;
    while (unplaced > 0) {
        while (layout.nodes[hubs[nextHub] - 1].placed)
            ++nextHub;
        const int hub = hubs[nextHub];
        place(hub, ringOf(hub), c);
        ++c;
        --unplaced;
        for (int difference = 1; difference <= 2; ++difference)
            for (const CloseMember& m : group.close[hub - 1]) {
                if (m.difference != difference || layout.nodes[m.member - 1].placed)
                    continue;
                const int ring = ringOf(m.member);
                int slot = c - 1;
                while (isTaken(ring, slot))
                    ++slot;
                place(m.member, ring, slot);
                c = slot + 1;
                --unplaced;
            }
    }
    return layout;
}

} // namespace BURST
