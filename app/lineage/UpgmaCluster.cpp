#include "core/Frontend.h"
#include "lineage/StepProgress.h"
#include "lineage/UPGMA.h"
#include "platform/AppError.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

namespace UPGMA {

DistanceTriangle::DistanceTriangle(int n) : m_n(n < 0 ? 0 : n) {
    const auto size = static_cast<std::size_t>(m_n);
    m_values.assign(size * (size > 0 ? size - 1 : 0) / 2, 0.0f);
}

std::size_t DistanceTriangle::Offset(int a, int b) const {
    if (a < 1 || a > m_n)
        ThrowSubscript(a, 1, m_n);
    if (b < 1 || b >= a)
        ThrowSubscript(b, 1, a - 1);
    const auto row = static_cast<std::size_t>(a - 1);
    return row * (row - 1) / 2 + static_cast<std::size_t>(b - 1);
}

namespace {

constexpr float kGone = std::numeric_limits<float>::infinity();

// The clustering keeps, for every entry, the smallest distance in its row (to the earlier
// entries) and the earliest entry at that distance. The closest pair is then the smallest of the
// row minima, the earliest row winning ties: the same pair, in the same order of ties, as a scan
// over every pair. A join changes the rows of the two entries joined and one value of each later
// row, so only rows whose minimum was at one of the two joined entries are scanned again.
//
// Entries that left are set to infinity in every row still in use, so that a row scan needs no
// test for them. Rows of entries that left are never read again. Once fewer than half of the
// entries are left, the triangle is rewritten with only those, in the same order: rows get
// shorter and closer together, and as the order of entries decides ties, the joins stay the same.
class Clustering {
public:
    explicit Clustering(DistanceTriangle& d) : m_n(d.Size()), m_size(d.Size()), m_first(d.Row(2)) {
        m_node.resize(static_cast<std::size_t>(m_n) + 1);
        m_rowMin.assign(static_cast<std::size_t>(m_n) + 1, kGone);
        m_rowArg.assign(static_cast<std::size_t>(m_n) + 1, 0);
        for (int i = 1; i <= m_n; ++i) {
            m_node[static_cast<std::size_t>(i)] = i;
            m_active.push_back(i);
            ScanRow(i);
        }
    }

    Join Step(int k) {
        // The closest pair: the earliest row holding the smallest row minimum.
        int a = 0;
        float best = kGone;
        for (const int i : m_active)
            if (m_rowMin[static_cast<std::size_t>(i)] < best) {
                best = m_rowMin[static_cast<std::size_t>(i)];
                a = i;
            }
        if (a == 0)
            throw AppError(AppError::kInternal, "No pair left to join");
        const int b = m_rowArg[static_cast<std::size_t>(a)];
        const Join join{m_node[static_cast<std::size_t>(a)], m_node[static_cast<std::size_t>(b)],
                        best};
        m_node[static_cast<std::size_t>(a)] = m_n + k;
        m_node[static_cast<std::size_t>(b)] = 0;
        Merge(a, b);
        if (2 * m_active.size() < static_cast<std::size_t>(m_size))
            Compact();
        return join;
    }

private:
    void Merge(int a, int b) {
        std::erase(m_active, b);
        m_rowMin[static_cast<std::size_t>(b)] = kGone;
        float* rowA = RowOf(a);
        const float* rowB = RowOf(b);
        rowA[b - 1] = kGone;
        // The entries still in use before b, between b and a, and after a.
        const auto begin = m_active.begin();
        const auto afterB = std::lower_bound(begin, m_active.end(), b);
        const auto atA = std::lower_bound(afterB, m_active.end(), a);
        for (auto it = begin; it != afterB; ++it) {
            const int c = *it;
            rowA[c - 1] = (rowA[c - 1] + rowB[c - 1]) / 2.0f;
        }
        // The later rows lie far apart in memory: each is fetched a few entries ahead, so that
        // the loop waits on memory far less often.
        for (auto it = afterB; it != atA; ++it) {
            if (m_active.end() - it > kAhead)
                Prefetch(RowOf(*(it + kAhead)) + (b - 1));
            const int c = *it;
            float* rowC = RowOf(c);
            rowA[c - 1] = (rowA[c - 1] + rowC[b - 1]) / 2.0f;
            rowC[b - 1] = kGone;
            if (m_rowArg[static_cast<std::size_t>(c)] == b)
                ScanRow(c);
        }
        for (auto it = atA + 1; it < m_active.end(); ++it) {
            if (m_active.end() - it > kAhead) {
                float* ahead = RowOf(*(it + kAhead));
                Prefetch(ahead + (a - 1));
                Prefetch(ahead + (b - 1));
            }
            const int c = *it;
            float* rowC = RowOf(c);
            const float v = (rowC[a - 1] + rowC[b - 1]) / 2.0f;
            rowC[a - 1] = v;
            rowC[b - 1] = kGone;
            Changed(c, a, v, b);
        }
        ScanRow(a);
    }

    // Renumbers the entries left 1..m in their order and moves their distances to the front of
    // the triangle. Every value moves to a place no later than its own, so going forward never
    // overwrites a value still to be moved.
    void Compact() {
        const int m = static_cast<int>(m_active.size());
        std::vector<int> renumbered(static_cast<std::size_t>(m_size) + 1, 0);
        for (int p = 1; p <= m; ++p)
            renumbered[static_cast<std::size_t>(m_active[static_cast<std::size_t>(p - 1)])] = p;
        for (int p = 2; p <= m; ++p) {
            const float* from = RowOf(m_active[static_cast<std::size_t>(p - 1)]);
            float* to = RowOf(p);
            for (int q = 1; q < p; ++q)
                to[q - 1] = from[m_active[static_cast<std::size_t>(q - 1)] - 1];
        }
        for (int p = 1; p <= m; ++p) {
            const auto old = static_cast<std::size_t>(m_active[static_cast<std::size_t>(p - 1)]);
            const auto now = static_cast<std::size_t>(p);
            m_node[now] = m_node[old];
            m_rowMin[now] = m_rowMin[old];
            m_rowArg[now] = renumbered[static_cast<std::size_t>(m_rowArg[old])];
            m_active[now - 1] = p;
        }
        m_size = m;
    }

    // Row c > a after the join: its value at a became v and its value at b left.
    void Changed(int c, int a, float v, int b) {
        float& min = m_rowMin[static_cast<std::size_t>(c)];
        int& arg = m_rowArg[static_cast<std::size_t>(c)];
        if (arg == b || (arg == a && v > min)) {
            ScanRow(c);
        } else if (v < min || (v == min && a < arg)) {
            min = v;
            arg = a;
        }
    }

    void ScanRow(int i) {
        float min = kGone;
        int arg = 0;
        if (i > 1) {
            const float* row = RowOf(i);
            const int length = i - 1;
            // Distances are never negative, and the bits of non-negative floats (infinity
            // included) order as whole numbers do, so the minimum is taken over whole numbers:
            // the compiler turns that loop into vector instructions.
            std::int32_t least = std::bit_cast<std::int32_t>(kGone);
            for (int j = 0; j < length; ++j) {
                const auto bits = std::bit_cast<std::int32_t>(row[j]);
                least = bits < least ? bits : least;
            }
            min = std::bit_cast<float>(least);
            if (min < kGone)
                for (int j = 0; j < length; ++j)
                    if (row[j] == min) {
                        arg = j + 1;
                        break;
                    }
        }
        m_rowMin[static_cast<std::size_t>(i)] = min;
        m_rowArg[static_cast<std::size_t>(i)] = arg;
    }

    // Row i of the triangle, D(i, 1..i - 1), without the bounds checks of the hot loops.
    float* RowOf(int i) const {
        const auto row = static_cast<std::size_t>(i - 1);
        return m_first + row * (row - 1) / 2;
    }

    static void Prefetch(const float* address) {
#if defined(__GNUC__)
        __builtin_prefetch(address, 1);
#else
        (void)address;
#endif
    }

    static constexpr long kAhead = 8;

    int m_n;                   // isolates: the node of the cluster of step k is m_n + k
    int m_size;                // entries in the triangle, those left and those gone
    float* m_first;            // D(2, 1), where the rows begin
    std::vector<int> m_node;   // the node at each entry; 0 once the entry left
    std::vector<int> m_active; // entries still in use, in order
    std::vector<float> m_rowMin;
    std::vector<int> m_rowArg;
};

} // namespace

std::vector<Join> Cluster(DistanceTriangle& distances, Frontend& ui) {
    const int n = distances.Size();
    std::vector<Join> joins;
    if (n < 2)
        return joins;
    joins.reserve(static_cast<std::size_t>(n) - 1);
    ui.SetStatus("Clustering profiles ...");
    StepProgress progress(ui, n);
    Clustering clustering(distances);
    for (int k = 1; k <= n - 1; ++k) {
        joins.push_back(clustering.Step(k));
        progress.Step(k);
    }
    ui.SetProgress(0);
    ui.SetStatus("");
    return joins;
}

} // namespace UPGMA
