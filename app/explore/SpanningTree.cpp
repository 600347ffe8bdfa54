#include "explore/SpanningTree.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace SpanningTree {

namespace {

// Union-find over node indices, with path halving and union by size.
class Components {
public:
    explicit Components(std::size_t n) : m_parent(n), m_size(n, 1) {
        std::iota(m_parent.begin(), m_parent.end(), 0);
    }
    int Find(int x) {
        while (m_parent[static_cast<std::size_t>(x)] != x) {
            auto& p = m_parent[static_cast<std::size_t>(x)];
            p = m_parent[static_cast<std::size_t>(p)];
            x = p;
        }
        return x;
    }
    bool Join(int x, int y) {
        x = Find(x);
        y = Find(y);
        if (x == y)
            return false;
        if (m_size[static_cast<std::size_t>(x)] < m_size[static_cast<std::size_t>(y)])
            std::swap(x, y);
        m_parent[static_cast<std::size_t>(y)] = x;
        m_size[static_cast<std::size_t>(x)] += m_size[static_cast<std::size_t>(y)];
        return true;
    }

private:
    std::vector<int> m_parent;
    std::vector<int> m_size;
};

// Every set of d loci out of numLoci, as the list of loci it leaves (the loci compared).
std::vector<std::vector<int>> KeptLoci(int numLoci, int d) {
    std::vector<std::vector<int>> all;
    std::vector<bool> masked(static_cast<std::size_t>(numLoci), false);
    std::fill(masked.begin(), masked.begin() + d, true);
    do {
        std::vector<int> kept;
        for (int l = 0; l < numLoci; ++l)
            if (!masked[static_cast<std::size_t>(l)])
                kept.push_back(l);
        all.push_back(std::move(kept));
    } while (std::prev_permutation(masked.begin(), masked.end()));
    return all;
}

int Distance(const Node& x, const Node& y) {
    int d = 0;
    for (std::size_t l = 0; l < x.alleles.size(); ++l)
        d += x.alleles[l] != y.alleles[l];
    return d;
}

bool SameKept(const Node& x, const Node& y, const std::vector<int>& kept) {
    for (const int l : kept)
        if (x.alleles[static_cast<std::size_t>(l)] != y.alleles[static_cast<std::size_t>(l)])
            return false;
    return true;
}

// Calls visit(first, last) for each group of two or more nodes that agree at every kept locus, the
// range holding their indices. Nodes are sorted by a hash of their kept alleles, and the rare runs
// of one hash that hold more than one profile are sorted by the alleles themselves.
template <typename Visit>
void ForEachGroup(const std::vector<Node>& nodes, const std::vector<int>& kept,
                  std::vector<int>& order, std::vector<uint64_t>& keys, Visit visit) {
    const std::size_t n = nodes.size();
    keys.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        uint64_t h = 0x9e3779b97f4a7c15ull;
        for (const int l : kept) {
            h ^= static_cast<uint32_t>(nodes[i].alleles[static_cast<std::size_t>(l)]);
            h *= 0xff51afd7ed558ccdull;
            h ^= h >> 32;
        }
        // The low bits carry the index, so that one sort of plain numbers groups the nodes.
        keys[i] = (h & ~uint64_t{0xFFFFFFFF}) | i;
    }
    std::sort(keys.begin(), keys.end());
    order.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = static_cast<int>(keys[i] & 0xFFFFFFFF);
    const auto node = [&](int i) -> const Node& { return nodes[static_cast<std::size_t>(i)]; };
    for (std::size_t start = 0; start < n;) {
        std::size_t end = start + 1;
        while (end < n && (keys[end] >> 32) == (keys[start] >> 32))
            ++end;
        auto first = order.begin() + static_cast<std::ptrdiff_t>(start);
        auto last = order.begin() + static_cast<std::ptrdiff_t>(end);
        if (!std::all_of(first, last,
                         [&](int i) { return SameKept(node(*first), node(i), kept); })) {
            std::sort(first, last, [&](int x, int y) {
                for (const int l : kept) {
                    const auto ax = node(x).alleles[static_cast<std::size_t>(l)];
                    const auto ay = node(y).alleles[static_cast<std::size_t>(l)];
                    if (ax != ay)
                        return ax < ay;
                }
                return x < y;
            });
            for (auto group = first; group != last;) {
                auto next = group + 1;
                while (next != last && SameKept(node(*group), node(*next), kept))
                    ++next;
                if (next - group > 1)
                    visit(group, next);
                group = next;
            }
        } else if (end - start > 1) {
            visit(first, last);
        }
        start = end;
    }
}

// The groups of nodes that agree at a set of loci: group g is order[bounds[2g]..bounds[2g+1]).
struct Grouping {
    std::vector<int> order;
    std::vector<uint32_t> bounds;

    template <typename Visit> void ForEach(Visit visit) const {
        for (std::size_t g = 0; g + 1 < bounds.size(); g += 2)
            visit(order.begin() + bounds[g], order.begin() + bounds[g + 1]);
    }
};

Grouping GroupBy(const std::vector<Node>& nodes, const std::vector<int>& kept,
                 std::vector<uint64_t>& keys) {
    Grouping grouping;
    ForEachGroup(nodes, kept, grouping.order, keys, [&](auto first, auto last) {
        grouping.bounds.push_back(static_cast<uint32_t>(first - grouping.order.begin()));
        grouping.bounds.push_back(static_cast<uint32_t>(last - grouping.order.begin()));
    });
    return grouping;
}

// The variants of every node at each number of loci: for every set S of loci the number of nodes
// that agree with it at S (sorting by S), then by inclusion and exclusion those that agree at S
// and differ at every other locus, summed by the size of S. 2^L groupings, no pair of nodes.
std::vector<VariantCounts> AllVariants(const std::vector<Node>& nodes, int numLoci,
                                       std::vector<uint64_t>& keys,
                                       std::vector<Grouping>& groupings) {
    const std::size_t n = nodes.size();
    const std::size_t sets = std::size_t{1} << numLoci;
    groupings.assign(sets, {});
    // agree[S * n + i]: nodes (itself included) equal to node i at every locus of S; laid out by
    // set so that the transform below runs along the nodes.
    std::vector<int32_t> agree(n * sets, 1);
    for (std::size_t set = 0; set < sets; ++set) {
        std::vector<int> kept;
        for (int l = 0; l < numLoci; ++l)
            if (set & (std::size_t{1} << l))
                kept.push_back(l);
        groupings[set] = GroupBy(nodes, kept, keys);
        int32_t* row = agree.data() + set * n;
        groupings[set].ForEach([&](auto first, auto last) {
            const auto size = static_cast<int32_t>(last - first);
            for (auto i = first; i != last; ++i)
                row[*i] = size;
        });
    }
    // Superset Moebius transform: agree[S] becomes the nodes equal exactly at S.
    for (int l = 0; l < numLoci; ++l)
        for (std::size_t set = 0; set < sets; ++set)
            if (!(set & (std::size_t{1} << l))) {
                int32_t* to = agree.data() + set * n;
                const int32_t* from = agree.data() + (set | (std::size_t{1} << l)) * n;
                for (std::size_t i = 0; i < n; ++i)
                    to[i] -= from[i];
            }
    std::vector<VariantCounts> variants(n, VariantCounts(static_cast<std::size_t>(numLoci), 0));
    for (std::size_t set = 0; set + 1 < sets; ++set) {
        const auto d = static_cast<std::size_t>(numLoci - std::popcount(set));
        const int32_t* row = agree.data() + set * n;
        for (std::size_t i = 0; i < n; ++i)
            variants[i][d - 1] += row[i];
    }
    return variants;
}

// Variants at exactly d loci agree at every other locus and differ at each of the d: every such
// pair is met in exactly one set of d loci. For schemes too large for every level.
std::vector<VariantCounts> NearVariants(const std::vector<Node>& nodes, int numLoci,
                                        std::vector<int>& order, std::vector<uint64_t>& keys) {
    std::vector<VariantCounts> variants(nodes.size(), VariantCounts(3, 0));
    for (int d = 1; d <= std::min(3, numLoci); ++d)
        for (const auto& kept : KeptLoci(numLoci, d))
            ForEachGroup(nodes, kept, order, keys, [&](auto first, auto last) {
                for (auto i = first; i != last; ++i)
                    for (auto j = i + 1; j != last; ++j)
                        if (Distance(nodes[static_cast<std::size_t>(*i)],
                                     nodes[static_cast<std::size_t>(*j)]) == d) {
                            ++variants[static_cast<std::size_t>(*i)]
                                      [static_cast<std::size_t>(d - 1)];
                            ++variants[static_cast<std::size_t>(*j)]
                                      [static_cast<std::size_t>(d - 1)];
                        }
            });
    return variants;
}

} // namespace

bool Before(const Link& x, const Link& y, const std::vector<Node>& nodes,
            const std::vector<VariantCounts>& variants) {
    if (x.distance != y.distance)
        return x.distance < y.distance;
    const auto& xa = variants[static_cast<std::size_t>(x.a)];
    const auto& xb = variants[static_cast<std::size_t>(x.b)];
    const auto& ya = variants[static_cast<std::size_t>(y.a)];
    const auto& yb = variants[static_cast<std::size_t>(y.b)];
    for (std::size_t d = 0; d < xa.size(); ++d) {
        const int xMax = std::max(xa[d], xb[d]), yMax = std::max(ya[d], yb[d]);
        if (xMax != yMax)
            return xMax > yMax;
        const int xMin = std::min(xa[d], xb[d]), yMin = std::min(ya[d], yb[d]);
        if (xMin != yMin)
            return xMin > yMin;
    }
    const Node& nxa = nodes[static_cast<std::size_t>(x.a)];
    const Node& nxb = nodes[static_cast<std::size_t>(x.b)];
    const Node& nya = nodes[static_cast<std::size_t>(y.a)];
    const Node& nyb = nodes[static_cast<std::size_t>(y.b)];
    const long xfMax = std::max(nxa.frequency, nxb.frequency);
    const long yfMax = std::max(nya.frequency, nyb.frequency);
    if (xfMax != yfMax)
        return xfMax > yfMax;
    const long xfMin = std::min(nxa.frequency, nxb.frequency);
    const long yfMin = std::min(nya.frequency, nyb.frequency);
    if (xfMin != yfMin)
        return xfMin > yfMin;
    const int xsMax = std::max(nxa.st, nxb.st), ysMax = std::max(nya.st, nyb.st);
    if (xsMax != ysMax)
        return xsMax < ysMax;
    return std::min(nxa.st, nxb.st) > std::min(nya.st, nyb.st);
}

Tree Build(const std::vector<Node>& nodes, int maxLevel, const StopCheck& stop) {
    Tree tree;
    const std::size_t n = nodes.size();
    if (n == 0)
        return tree;
    const int numLoci = static_cast<int>(nodes.front().alleles.size());
    for (const Node& node : nodes)
        if (static_cast<int>(node.alleles.size()) != numLoci)
            throw std::invalid_argument("spanning tree: nodes with different numbers of loci");
    const int top = maxLevel <= 0 ? numLoci : std::min(maxLevel, numLoci);
    const auto stopped = [&] { return stop && stop(); };

    std::vector<int> order;
    std::vector<uint64_t> keys;
    if (stopped())
        return {};
    // Every grouping the variants need is one a level of the tree needs again.
    std::vector<Grouping> groupings;
    tree.variants = numLoci <= kAllLevelsUpTo ? AllVariants(nodes, numLoci, keys, groupings)
                                              : NearVariants(nodes, numLoci, order, keys);

    Components components(n);
    // Candidates carry the first ranks of their order packed in one number, so that most
    // comparisons of the heap are one integer comparison.
    struct Candidate {
        uint64_t rank;
        Link link;
    };
    std::vector<Candidate> candidates;
    const auto packedRank = [&](int a, int b) {
        const auto& va = tree.variants[static_cast<std::size_t>(a)];
        const auto& vb = tree.variants[static_cast<std::size_t>(b)];
        uint64_t rank = 0;
        for (std::size_t d = 0; d < 2; ++d) {
            const auto clamp = [](int v) { return static_cast<uint64_t>(std::min(v, 0xFFFF)); };
            const int hi = d < va.size() ? std::max(va[d], vb[d]) : 0;
            const int lo = d < va.size() ? std::min(va[d], vb[d]) : 0;
            // More variants rank first: the complement orders them ascending.
            rank = (rank << 16) | (0xFFFF - clamp(hi));
            rank = (rank << 16) | (0xFFFF - clamp(lo));
        }
        return rank;
    };
    std::vector<std::pair<int, int>> byComponent; // (tree, node)
    for (int d = 1; d <= top && tree.links.size() + 1 < n; ++d) {
        candidates.clear();
        // Every link of fewer differences has been taken, so two nodes of different trees that
        // agree outside d loci differ at exactly those d.
        for (const auto& kept : KeptLoci(numLoci, d)) {
            if (stopped())
                return {};
            std::size_t set = 0;
            for (const int l : kept)
                set |= std::size_t{1} << l;
            Grouping computed;
            const Grouping& grouping =
                set < groupings.size() ? groupings[set] : (computed = GroupBy(nodes, kept, keys));
            grouping.ForEach([&](auto first, auto last) {
                // The group's nodes by tree; each pairs with the nodes of the trees after its own.
                byComponent.clear();
                for (auto i = first; i != last; ++i)
                    byComponent.push_back({components.Find(*i), *i});
                std::sort(byComponent.begin(), byComponent.end());
                std::size_t runEnd = 0;
                for (std::size_t i = 0; i < byComponent.size(); ++i) {
                    if (i == runEnd)
                        while (runEnd < byComponent.size() &&
                               byComponent[runEnd].first == byComponent[i].first)
                            ++runEnd;
                    for (std::size_t j = runEnd; j < byComponent.size(); ++j) {
                        const int x = std::min(byComponent[i].second, byComponent[j].second);
                        const int y = std::max(byComponent[i].second, byComponent[j].second);
                        candidates.push_back({packedRank(x, y), {x, y, d}});
                    }
                }
            });
        }
        // Taken best first until the trees are joined: a heap, as the last levels offer many
        // links between a few trees of which only a handful are needed.
        const auto after = [&](const Candidate& x, const Candidate& y) {
            if (x.rank != y.rank)
                return y.rank < x.rank;
            return Before(y.link, x.link, nodes, tree.variants);
        };
        std::make_heap(candidates.begin(), candidates.end(), after);
        for (auto end = candidates.end(); end != candidates.begin() && tree.links.size() + 1 < n;
             --end) {
            std::pop_heap(candidates.begin(), end, after);
            const Link& link = (end - 1)->link;
            if (components.Join(link.a, link.b)) {
                tree.links.push_back(link);
                tree.totalDistance += link.distance;
            }
        }
    }
    return tree;
}

} // namespace SpanningTree
