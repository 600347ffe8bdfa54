#include "core/NumberFormat.h"
#include "core/Workspace.h"
#include "lineage/UPGMA.h"
#include "platform/AppError.h"
#include "platform/Metafile.h"

#include <algorithm>
#include <cmath>

namespace UPGMA {

namespace {

constexpr int kLineHeight = 15;
constexpr int kLabelX = 510;

// Rounds to the nearest whole number, halves to the even neighbour.
long RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double rest = value - floor;
    auto whole = static_cast<long>(floor);
    if (rest > 0.5 || (rest == 0.5 && whole % 2 != 0))
        ++whole;
    return whole;
}

void CheckJoins(int n, const std::vector<Join>& joins) {
    if (n > 0 && joins.size() != static_cast<std::size_t>(n) - 1)
        throw AppError(AppError::kInternal, "A tree of " + std::to_string(n) + " isolates needs " +
                                                std::to_string(n - 1) + " joins, not " +
                                                std::to_string(joins.size()));
    // Each node below the root is joined exactly once, to a cluster made after it.
    std::vector<bool> joined(joins.size() + static_cast<std::size_t>(n) + 1, false);
    for (std::size_t k = 0; k < joins.size(); ++k) {
        const int cluster = n + static_cast<int>(k) + 1;
        for (const int node : {joins[k].nodeA, joins[k].nodeB}) {
            if (node < 1 || node >= cluster || joined[static_cast<std::size_t>(node)])
                throw AppError(AppError::kInternal, "Join " + std::to_string(k + 1) +
                                                        " names node " + std::to_string(node));
            joined[static_cast<std::size_t>(node)] = true;
        }
    }
}

} // namespace

std::vector<int> OrderOTUs(int n, const std::vector<Join>& joins) {
    CheckJoins(n, joins);
    std::vector<int> order;
    if (n <= 0)
        return order;
    order.reserve(static_cast<std::size_t>(n));
    // Replacing each cluster by its two nodes where it stands, from the root down, lists the
    // isolates as a walk of the tree that visits nodeA before nodeB.
    std::vector<int> pending = {2 * n - 1};
    while (!pending.empty()) {
        const int node = pending.back();
        pending.pop_back();
        if (node <= n) {
            order.push_back(node);
            continue;
        }
        const Join& join = joins[static_cast<std::size_t>(node - n - 1)];
        pending.push_back(join.nodeB);
        pending.push_back(join.nodeA);
    }
    if (order.size() != static_cast<std::size_t>(n))
        throw AppError(AppError::kInternal, "The joins do not make one tree");
    return order;
}

int XPos(float distance) {
    // In single precision, as the distances are: 500 * 0.001 is then exactly 0.5, and the node
    // of a join at 0.001 stands at 500 (499.5 rounded to even).
    const float scaled = 500.0f * distance;
    const float x = 500.0f - scaled;
    return static_cast<int>(RoundHalfEven(x));
}

TreeLayout LayoutTree(int n, const std::vector<Join>& joins) {
    TreeLayout t;
    t.leafOrder = OrderOTUs(n, joins);
    const std::size_t nodes = n > 0 ? 2 * static_cast<std::size_t>(n) : 1;
    t.x.assign(nodes, 0);
    t.y.assign(nodes, 0);
    for (int m = 1; m <= n; ++m) {
        const auto leaf = static_cast<std::size_t>(t.leafOrder[static_cast<std::size_t>(m - 1)]);
        t.x[leaf] = XPos(0.0f);
        t.y[leaf] = kLineHeight * m + 8;
    }
    for (std::size_t k = 1; k <= joins.size(); ++k) {
        const Join& j = joins[k - 1];
        const std::size_t node = static_cast<std::size_t>(n) + k;
        t.x[node] = XPos(j.nodeDist);
        const long sum = static_cast<long>(t.y[static_cast<std::size_t>(j.nodeA)]) +
                         t.y[static_cast<std::size_t>(j.nodeB)];
        t.y[node] = static_cast<int>(RoundHalfEven(static_cast<double>(sum) / 2.0));
    }
    return t;
}

std::string TreeLabel(const Workspace& ws, int strain, const UpgmaOptions& options) {
    std::string label = ws.StrainName(strain);
    if (options.includeST && ws.IncludeST)
        label += " ST-" + std::to_string(ws.StrainST(strain));
    if (options.includeProfiles) {
        label += " (";
        for (int l = 1; l <= ws.NumLoci; ++l)
            label += (l > 1 ? "," : "") + std::to_string(ws.Profile(strain, l));
        label += ")";
    }
    return label;
}

int TreeWidth(const std::vector<std::string>& labels) {
    // Advance widths of Arial in thousandths of its em, and the em of a font of height 12 (its
    // cell) in drawing units. Where Arial is missing, the face drawn instead (DejaVu Sans on most
    // Linux desktops) runs up to an eighth wider, hence the 1.15.
    constexpr double kEm = 12 * 0.895;
    double widest = 0;
    for (const std::string& label : labels) {
        double width = 0;
        for (const char c : label) {
            if (c >= '0' && c <= '9')
                width += 556;
            else if (c == ' ' || c == ',' || c == '.' || c == '\'' || c == ':' || c == ';')
                width += 278;
            else if (c == '(' || c == ')' || c == '-' || c == '[' || c == ']')
                width += 333;
            else if (c >= 'A' && c <= 'Z')
                width += c == 'M' || c == 'W' ? 944 : 722;
            else if (c >= 'a' && c <= 'z')
                width += c == 'm' || c == 'w' ? 833 : c == 'i' || c == 'j' || c == 'l' ? 222 : 556;
            else
                width += 667;
        }
        widest = std::max(widest, width);
    }
    const int needed = kLabelX + static_cast<int>(std::ceil(widest / 1000 * kEm * 1.15)) + 10;
    return std::max(800, needed);
}

Gdi::PictureFrame TreeFrame(int n, int width) {
    return Gdi::PictureFrame{0, 0, static_cast<int>(std::lround(width * 750.0 / 800)),
                             kLineHeight * n + 100, 100};
}

void DrawTree(Gdi::Metafile& mf, const std::vector<std::string>& labels,
              const std::vector<Join>& joins) {
    const int n = static_cast<int>(labels.size());
    const TreeLayout t = LayoutTree(n, joins);
    const int base = kLineHeight * n;

    mf.SetMapMode(Gdi::MapMode::Anisotropic);
    mf.SetWindowOrg(0, 0);
    mf.SetWindowExt(TreeWidth(labels), base + 100);
    const auto font = mf.CreateFont(12, 400, "Arial");
    const auto oldFont = mf.SelectObject(font);
    const auto pen = mf.CreatePen(Gdi::PenStyle::Solid, 1, Gdi::MakeRgb(0, 0, 0));
    const auto oldPen = mf.SelectObject(pen);

    for (int m = 1; m <= n; ++m) {
        const int leaf = t.leafOrder[static_cast<std::size_t>(m - 1)];
        mf.TextOut(kLabelX, kLineHeight * m + 2, labels[static_cast<std::size_t>(leaf - 1)]);
    }
    for (std::size_t k = 1; k <= joins.size(); ++k) {
        const auto a = static_cast<std::size_t>(joins[k - 1].nodeA);
        const auto b = static_cast<std::size_t>(joins[k - 1].nodeB);
        const int xk = t.x[static_cast<std::size_t>(n) + k];
        mf.MoveTo(t.x[a], t.y[a]);
        mf.LineTo(xk, t.y[a]);
        mf.LineTo(xk, t.y[b]);
        mf.LineTo(t.x[b], t.y[b]);
    }

    // The axis: 1 at the left end, 0 under the isolates, a tick and a label every 0.1.
    mf.MoveTo(0, base + 50);
    mf.LineTo(500, base + 50);
    for (int tick = 0; tick <= 100; tick += 10) {
        mf.MoveTo(tick * 5, base + 50);
        mf.LineTo(tick * 5, base + 60);
        const double value = 1.0 - tick / 100.0;
        if (tick == 0 || tick == 100)
            mf.TextOut(tick * 5, base + 65, FormatNumber(value, "0"));
        else
            mf.TextOut((tick - 2) * 5, base + 65, FormatNumber(value, "0.0"));
    }
    mf.TextOut(185, base + 80, "Linkage Distance");

    mf.SelectObject(oldPen);
    mf.DeleteObject(pen);
    mf.SelectObject(oldFont);
    mf.DeleteObject(font);
}

} // namespace UPGMA
