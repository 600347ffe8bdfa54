/*
 * Draws the spanning tree as an SVG. The layout's coordinates are scaled by one pixels-per-unit
 * factor chosen from the drawing's extent. Links are drawn first, styled by their distance, then
 * nodes as circles from the largest down. A legend of colour categories and link styles sits to
 * the right of the drawing, and it is written even when there are no positions to draw. The result
 * is true when SafeFile::Write reports no problem.
 */
#include "explore/Mst.h"
#include "platform/SafeFile.h"
#include "platform/XmlText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>

namespace Mst {

namespace {

// The drawing is fitted into about this many pixels across; a link of one difference is drawn
// between kMinUnit and kMaxUnit pixels long, so that a small tree is not blown up and a large one
// stays legible when zoomed.
constexpr double kDrawingSize = 1600;
constexpr double kMinUnit = 2;
constexpr double kMaxUnit = 40;
// Blank space round the drawing. The legend starts 10 pixels right of the drawing area, and each
// legend line sits kLegendLine pixels below the last.
constexpr double kMargin = 20;
constexpr double kLegendWidth = 280;
constexpr double kLegendLine = 18;

// Rounds to two decimals and prints the shortest form, keeping coordinates short: 3.14159 gives
// 3.14 and 20.0 gives 20.
std::string Number(double value) {
    char digits[32];
    const double rounded = std::round(value * 100) / 100;
    const auto end = std::to_chars(digits, digits + sizeof digits, rounded).ptr;
    return std::string(digits, end);
}

// Closer STs are drawn darker and solid; links of three differences and more, which join clonal
// groups rather than members of one, are dashed and then dotted.
struct LinkStyle {
    const char* stroke;
    double width;
    const char* dash; // "" for solid
};
// Any distance other than 1, 2 or 3 takes the default dotted style, including 4 and above.
LinkStyle StyleOf(int distance) {
    switch (distance) {
    case 1:
        return {"#303030", 1.2, ""};
    case 2:
        return {"#707070", 1.0, ""};
    case 3:
        return {"#909090", 0.9, "4,2"};
    default:
        return {"#b8b8b8", 0.8, "1,3"};
    }
}

void PutLine(std::ostream& out, double x1, double y1, double x2, double y2, const LinkStyle& s) {
    out << "<line x1=\"" << Number(x1) << "\" y1=\"" << Number(y1) << "\" x2=\"" << Number(x2)
        << "\" y2=\"" << Number(y2) << "\" stroke=\"" << s.stroke << "\" stroke-width=\""
        << Number(s.width) << "\"";
    // An empty dash string leaves the attribute out, so the line is solid.
    if (*s.dash != '\0')
        out << " stroke-dasharray=\"" << s.dash << "\"";
    out << "/>\n";
}

} // namespace

bool WritePicture(const std::string& path, const Population& population,
                  const SpanningTree::Tree& tree, const std::vector<GraphLayout::Point>& points,
                  const Colouring& colouring, const std::string& colourField) {
    const std::size_t n = points.size();
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    // With no points the box stays at zero on every side.
    for (std::size_t v = 0; v < n; ++v) {
        minX = v == 0 ? points[v].x : std::min(minX, points[v].x);
        maxX = v == 0 ? points[v].x : std::max(maxX, points[v].x);
        minY = v == 0 ? points[v].y : std::min(minY, points[v].y);
        maxY = v == 0 ? points[v].y : std::max(maxY, points[v].y);
    }
    // The floor of 1e-9 keeps a single node or coincident points from dividing by zero; the unit
    // then clamps to kMaxUnit.
    const double extent = std::max({maxX - minX, maxY - minY, 1e-9});
    // Example: an extent of 100 gives 16 pixels per unit. An extent of 10 would give 160 and is
    // clamped to 40; 2000 would give 0.8 and is raised to 2.
    const double unit = std::clamp(kDrawingSize / extent, kMinUnit, kMaxUnit);
    // A node's area grows with its isolates, up to a few times the size of a single one.
    const double radius = std::clamp(unit * 0.3, 1.5, 6.0);
    const double drawingWidth = (maxX - minX) * unit + 2 * kMargin;
    const double drawingHeight = (maxY - minY) * unit + 2 * kMargin;
    // Room for the legend entries plus seven lines. The last baseline lies entries + 6.5 lines
    // below the top margin: the heading, the entries, a 1.5-line gap, the Differences heading and
    // four style rows.
    const double legendHeight = (static_cast<double>(colouring.legend.size()) + 7) * kLegendLine;
    const double width = drawingWidth + kLegendWidth;
    // The picture is as tall as the taller of the drawing and the legend.
    const double height = std::max(drawingHeight, legendHeight + 2 * kMargin);
    // Positions are shifted so the box's corner lands at the margin. Y is not flipped, so a larger
    // layout y is drawn lower.
    auto X = [&](std::size_t v) { return (points[v].x - minX) * unit + kMargin; };
    auto Y = [&](std::size_t v) { return (points[v].y - minY) * unit + kMargin; };

    return SafeFile::Write(
               path,
               [&](std::ostream& out) {
                   out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Number(width)
                       << "\" height=\"" << Number(height) << "\" viewBox=\"0 0 " << Number(width)
                       << " " << Number(height) << "\">\n"
                       << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
                   // Links and nodes are drawn only when there is one point per node, so an empty
                   // layout gives a legend-only picture.
                   if (points.size() == population.nodes.size()) {
                       // Links go first so the node circles cover their ends.
                       for (const SpanningTree::Link& l : tree.links)
                           PutLine(out, X(static_cast<std::size_t>(l.a)),
                                   Y(static_cast<std::size_t>(l.a)),
                                   X(static_cast<std::size_t>(l.b)),
                                   Y(static_cast<std::size_t>(l.b)), StyleOf(l.distance));
                       // Larger nodes first, so that small ones on top of them stay visible.
                       std::vector<std::size_t> order(n);
                       for (std::size_t v = 0; v < n; ++v)
                           order[v] = v;
                       // The sort is stable, so equal frequencies keep node order.
                       std::stable_sort(
                           order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                               return population.nodes[a].frequency > population.nodes[b].frequency;
                           });
                       for (const std::size_t v : order) {
                           const double f = static_cast<double>(population.nodes[v].frequency);
                           // The radius grows with the square root of frequency, so area grows
                           // with isolates, capped at six times the base. For example, 9 isolates
                           // give three times the base, and 36 or more give six.
                           const double r = radius * std::min(std::sqrt(std::max(f, 1.0)), 6.0);
                           out << "<circle cx=\"" << Number(X(v)) << "\" cy=\"" << Number(Y(v))
                               << "\" r=\"" << Number(r) << "\" fill=\"" << colouring.colour[v]
                               << "\" stroke=\"#202020\" stroke-width=\"0.3\"><title>"
                               << XmlText(population.names[v]) << " ("
                               << population.nodes[v].frequency << ")</title></circle>\n";
                       }
                   }
                   const double left = drawingWidth + 10;
                   double y = kMargin + kLegendLine;
                   out << "<g font-family=\"sans-serif\" font-size=\"12\">\n"
                       << "<text x=\"" << Number(left) << "\" y=\"" << Number(y)
                       << "\" font-weight=\"bold\">" << XmlText(colourField) << " (STs)</text>\n";
                   // Each entry's circle sits 4 pixels above its text baseline, and an empty
                   // category is shown as (none).
                   for (const Colouring::Entry& e : colouring.legend) {
                       y += kLegendLine;
                       out << "<circle cx=\"" << Number(left + 6) << "\" cy=\"" << Number(y - 4)
                           << "\" r=\"5\" fill=\"" << e.colour << "\" stroke=\"#202020\""
                           << " stroke-width=\"0.3\"/>\n"
                           << "<text x=\"" << Number(left + 18) << "\" y=\"" << Number(y) << "\">"
                           << XmlText(e.category.empty() ? "(none)" : e.category) << " (" << e.nodes
                           << ")</text>\n";
                   }
                   y += kLegendLine * 1.5;
                   out << "<text x=\"" << Number(left) << "\" y=\"" << Number(y)
                       << "\" font-weight=\"bold\">Differences</text>\n";
                   // The key shows four styles, the last one standing for every distance of 4 or
                   // more, as StyleOf draws them.
                   for (int d = 1; d <= 4; ++d) {
                       y += kLegendLine;
                       PutLine(out, left, y - 4, left + 30, y - 4, StyleOf(d));
                       out << "<text x=\"" << Number(left + 38) << "\" y=\"" << Number(y) << "\">"
                           << (d < 4 ? std::to_string(d) : "4 or more") << "</text>\n";
                   }
                   out << "</g>\n</svg>\n";
               })
        .empty();
}

} // namespace Mst
