/*
 * Writes the spanning tree as a GraphML file through SafeFile::Write. Key declarations come first,
 * then one node per population entry in population order. Each node carries its name, ST,
 * frequency, optional position, colour, tree number and metadata values. Then comes one undirected
 * edge per tree link, carrying its distance. Node ids are n followed by the node's index, the same
 * indices the links use, so edges need no lookup.
 */
#include "explore/Mst.h"
#include "platform/SafeFile.h"
#include "platform/XmlText.h"

#include <charconv>
#include <ostream>

namespace Mst {

namespace {

// Produces the shortest text that reads back as the same double, so tools importing the file get
// the layout's exact coordinates. 32 characters hold any double.
std::string Coordinate(double value) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

} // namespace

bool WriteGraphml(const std::string& path, const Population& population,
                  const std::vector<std::string>& metadataNames, const SpanningTree::Tree& tree,
                  const std::vector<GraphLayout::Point>& points, const Colouring& colouring,
                  const std::vector<int>& treeOfNode) {
    // SafeFile::Write returns an empty string on success, so the function is true exactly when the
    // write reported nothing.
    return SafeFile::
        Write(path,
              [&](std::ostream& out) {
                  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
                         "<key id=\"name\" for=\"node\" attr.name=\"name\" attr.type=\"string\"/>\n"
                         "<key id=\"st\" for=\"node\" attr.name=\"st\" attr.type=\"long\"/>\n"
                         "<key id=\"frequency\" for=\"node\" attr.name=\"frequency\" "
                         "attr.type=\"long\"/>\n"
                         "<key id=\"x\" for=\"node\" attr.name=\"x\" attr.type=\"double\"/>\n"
                         "<key id=\"y\" for=\"node\" attr.name=\"y\" attr.type=\"double\"/>\n"
                         "<key id=\"colour\" for=\"node\" attr.name=\"colour\" "
                         "attr.type=\"string\"/>\n"
                         "<key id=\"group\" for=\"node\" attr.name=\"group\" attr.type=\"int\"/>\n";
                  // The columns' names are the user's: their keys are numbered, so that any name
                  // will do.
                  for (std::size_t k = 0; k < metadataNames.size(); ++k)
                      out << "<key id=\"m" << k + 1 << "\" for=\"node\" attr.name=\""
                          << XmlText(metadataNames[k]) << "\" attr.type=\"string\"/>\n";
                  out << "<key id=\"distance\" for=\"edge\" attr.name=\"distance\" "
                         "attr.type=\"int\"/>\n"
                         "<graph id=\"SpanningTree\" edgedefault=\"undirected\">\n";
                  // Positions are written only when there is one point per node. Otherwise nodes
                  // carry no x or y, and the rest of the file is unchanged.
                  const bool placed = points.size() == population.nodes.size();
                  for (std::size_t v = 0; v < population.nodes.size(); ++v) {
                      out << "<node id=\"n" << v << "\"><data key=\"name\">"
                          << XmlText(population.names[v]) << "</data><data key=\"st\">"
                          << population.nodes[v].st << "</data><data key=\"frequency\">"
                          << population.nodes[v].frequency << "</data>";
                      if (placed)
                          out << "<data key=\"x\">" << Coordinate(points[v].x)
                              << "</data><data key=\"y\">" << Coordinate(points[v].y) << "</data>";
                      // colour and treeOfNode are read without a bound check, so both must have
                      // one entry per node.
                      out << "<data key=\"colour\">" << colouring.colour[v]
                          << "</data><data key=\"group\">" << treeOfNode[v] << "</data>";
                      // Metadata values are bounded by both the declared columns and the node's
                      // own list, so a short list writes fewer data elements.
                      if (v < population.metadata.size())
                          for (std::size_t k = 0;
                               k < metadataNames.size() && k < population.metadata[v].size(); ++k)
                              out << "<data key=\"m" << k + 1 << "\">"
                                  << XmlText(population.metadata[v][k]) << "</data>";
                      out << "</node>\n";
                  }
                  // Each link is written once, with a as the source; edgedefault makes every edge
                  // undirected.
                  for (const SpanningTree::Link& l : tree.links)
                      out << "<edge source=\"n" << l.a << "\" target=\"n" << l.b
                          << "\"><data key=\"distance\">" << l.distance << "</data></edge>\n";
                  out << "</graph>\n</graphml>\n";
              })
            .empty();
}

} // namespace Mst
