#include "core/Numeric.h"
#include "lineage/BURST.h"
#include "lineage/BurstGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <string>
#include <string_view>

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

TextBox BoxOfText(int x, int y, int fontHeight, std::size_t characters) {
    return {static_cast<double>(x), static_cast<double>(y),
            x + kCharacterWidthPerHeight * fontHeight * static_cast<double>(characters),
            static_cast<double>(y) + fontHeight};
}

bool Overlap(const TextBox& a, const TextBox& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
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
        node.labelX = At(190, offset.dx);
        node.labelY = At(205, offset.dy);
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

namespace {

constexpr double kWindow = 400;
constexpr double kCentre = 200;
constexpr int kSmallestLabelFont = 5;

// Where the nodes of each ring may lie when labels are spread: between the ring's boundary
// circles (radii 25, 75, 125) and, for satellites, out to the edge of the window.
struct Band {
    double inner;
    double outer;
};
constexpr Band kBands[4] = {{0, 0}, {31, 69}, {81, 119}, {131, 186}};

std::vector<TextBox> LegendBoxes() {
    std::vector<TextBox> boxes;
    int y = kLegendTop;
    for (const char* text : {"SLV ST", "DLV ST", "SAT ST", "SLV Link", "DLV Link"}) {
        boxes.push_back(BoxOfText(350, y, kSummaryFontHeight, std::string_view(text).size()));
        y += kLegendStep;
    }
    return boxes;
}

std::size_t LabelLength(long st) {
    return std::to_string(st).size();
}

bool InWindow(const TextBox& box) {
    return box.left >= 0 && box.top >= 0 && box.right <= kWindow && box.bottom <= kWindow;
}

bool Free(const TextBox& box, const std::vector<TextBox>& taken) {
    return std::none_of(taken.begin(), taken.end(),
                        [&box](const TextBox& other) { return Overlap(box, other); });
}

// Labels sit where the classic drawing puts them, scaled with the font: a little left of the
// node and below it.
void SetLabel(Node& node, int fontHeight) {
    node.labelX = node.x - static_cast<int>(RoundHalfEven(10.0 * fontHeight / kSummaryFontHeight));
    node.labelY = node.y + static_cast<int>(RoundHalfEven(5.0 * fontHeight / kSummaryFontHeight));
}

bool LabelsOverlap(const Layout& layout) {
    std::vector<TextBox> taken = LegendBoxes();
    for (const Node& node : layout.nodes) {
        const TextBox box =
            BoxOfText(node.labelX, node.labelY, layout.labelHeight, LabelLength(node.st));
        if (!Free(box, taken))
            return true;
        taken.push_back(box);
    }
    return false;
}

// Places every ring's members around their band at the given font, each at the first free place
// near its even share of the ring; false when some label finds none.
bool Spread(Layout& layout, const std::vector<std::vector<int>>& rings, int fontHeight) {
    std::vector<TextBox> taken = LegendBoxes();
    for (Node& node : layout.nodes)
        if (node.ring == 0) {
            SetLabel(node, fontHeight);
            taken.push_back(BoxOfText(node.labelX, node.labelY, fontHeight, LabelLength(node.st)));
        }
    const double radialStep = fontHeight + 2.0;
    for (int ring = 1; ring <= 3; ++ring) {
        const auto& members = rings[static_cast<std::size_t>(ring)];
        if (members.empty())
            continue;
        const Band band = kBands[ring];
        const double middle = (band.inner + band.outer) / 2;
        std::vector<double> radii = {middle};
        for (double d = radialStep; middle - d >= band.inner || middle + d <= band.outer;
             d += radialStep) {
            if (middle - d >= band.inner)
                radii.push_back(middle - d);
            if (middle + d <= band.outer)
                radii.push_back(middle + d);
        }
        const double share = 2 * std::numbers::pi / static_cast<double>(members.size());
        // Rings start at different angles so that their labels do not line up.
        const double phase = share * ring / 4.0;
        for (std::size_t k = 0; k < members.size(); ++k) {
            Node& node = layout.nodes[static_cast<std::size_t>(members[k]) - 1];
            bool placed = false;
            for (double radius : radii) {
                for (int shift : {0, 1, -1, 2, -2, 3, -3}) {
                    const double theta = phase + share * (static_cast<double>(k) + shift / 8.0);
                    node.x = At(kCentre, radius * std::sin(theta));
                    node.y = At(kCentre, radius * std::cos(theta));
                    SetLabel(node, fontHeight);
                    const TextBox box =
                        BoxOfText(node.labelX, node.labelY, fontHeight, LabelLength(node.st));
                    if (InWindow(box) && Free(box, taken)) {
                        taken.push_back(box);
                        placed = true;
                        break;
                    }
                }
                if (placed)
                    break;
            }
            if (!placed)
                return false;
        }
    }
    layout.labelHeight = fontHeight;
    return true;
}

} // namespace

Layout SummaryLayout(const GroupDistances& group) {
    Layout layout = PlaceNodes(group);
    if (layout.nodes.empty() || group.Size() > kLargestSpreadGroup || !LabelsOverlap(layout))
        return layout;
    // Each ring's members in the order the classic layout put them around it.
    std::vector<std::vector<int>> rings(4);
    std::vector<int> bySlot = layout.order;
    std::stable_sort(bySlot.begin(), bySlot.end(), [&layout](int a, int b) {
        return layout.nodes[static_cast<std::size_t>(a) - 1].slot <
               layout.nodes[static_cast<std::size_t>(b) - 1].slot;
    });
    for (int member : bySlot)
        rings[static_cast<std::size_t>(layout.nodes[static_cast<std::size_t>(member) - 1].ring)]
            .push_back(member);
    for (int font = kSummaryFontHeight; font >= kSmallestLabelFont; --font) {
        Layout spread = layout;
        if (Spread(spread, rings, font))
            return spread;
    }
    return layout;
}

} // namespace BURST
