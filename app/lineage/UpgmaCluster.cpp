#include "core/Frontend.h"
#include "lineage/StepProgress.h"
#include "lineage/UPGMA.h"
#include "platform/AppError.h"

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
// test for them. Rows of entries that left are never read again.
class Clustering {
public:
    explicit Clustering(DistanceTriangle& d) : m_d(d), m_n(d.Size()) {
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
        return join;
    }

private:
    void Merge(int a, int b) {
        std::erase(m_active, b);
        m_rowMin[static_cast<std::size_t>(b)] = kGone;
        float* rowA = m_d.Row(a);
        const float* rowB = b > 1 ? m_d.Row(b) : nullptr;
        rowA[b - 1] = kGone;
        for (const int c : m_active) {
            if (c == a)
                continue;
            if (c < b) {
                // Both distances lie in the rows of a and b.
                rowA[c - 1] = (rowA[c - 1] + rowB[c - 1]) / 2.0f;
            } else if (c < a) {
                float* rowC = m_d.Row(c);
                rowA[c - 1] = (rowA[c - 1] + rowC[b - 1]) / 2.0f;
                rowC[b - 1] = kGone;
                if (m_rowArg[static_cast<std::size_t>(c)] == b)
                    ScanRow(c);
            } else {
                float* rowC = m_d.Row(c);
                const float v = (rowC[a - 1] + rowC[b - 1]) / 2.0f;
                rowC[a - 1] = v;
                rowC[b - 1] = kGone;
                Changed(c, a, v, b);
            }
        }
        ScanRow(a);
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
            const float* row = m_d.Row(i);
            const int length = i - 1;
            for (int j = 0; j < length; ++j)
                min = row[j] < min ? row[j] : min;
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

    DistanceTriangle& m_d;
    int m_n;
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
