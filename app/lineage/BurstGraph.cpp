/*
 * Writes a GraphML network of BURST groups as it is built. Open writes the header and the node and
 * edge keys, AddGroup and AddSingleton add nodes and the SLV and DLV edges, and Close writes the
 * trailer. Text collects in a buffer that goes to the file in pieces of about 1 MiB, so a network
 * of millions of edges is never held whole. A failed write is only recorded; Close then deletes
 * the file and returns false.
 */
#include "lineage/BurstGraph.h"

#include "lineage/BurstText.h"
#include "platform/XmlText.h"

#include <charconv>
#include <unordered_map>

namespace BURST {

namespace {

// The buffer goes to the file in pieces of about this size: a network of millions of edges is
// written without being held.
constexpr std::size_t kPiece = 1 << 20;

} // namespace

// A file still open here means Close never ran, so the unfinished network is deleted.
GroupGraph::~GroupGraph() {
    if (m_file != nullptr) {
        std::fclose(m_file);
        std::remove(m_path.c_str());
    }
}

bool GroupGraph::Open(const std::string& path, const std::vector<std::string>& metadataNames,
                      NodeMetadata metadata) {
    m_path = path;
    // Without a metadata function there are no columns, so AddNode never calls it.
    m_metadataColumns = metadata ? metadataNames.size() : 0;
    m_metadata = std::move(metadata);
    m_file = std::fopen(path.c_str(), "wb");
    if (m_file == nullptr)
        return false;
    // Edges are most of a network: their key and the node names they use are short.
    Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
        "<key id=\"st\" for=\"node\" attr.name=\"st\" attr.type=\"long\"/>\n"
        "<key id=\"frequency\" for=\"node\" attr.name=\"frequency\" attr.type=\"long\"/>\n"
        "<key id=\"founder\" for=\"node\" attr.name=\"founder\" attr.type=\"boolean\"/>\n"
        "<key id=\"group\" for=\"node\" attr.name=\"group\" attr.type=\"int\"/>\n");
    // The columns' names are the user's: their keys are numbered, so that any name will do.
    for (std::size_t k = 0; k < m_metadataColumns; ++k) {
        Put("<key id=\"m");
        Put(static_cast<long>(k) + 1);
        Put("\" for=\"node\" attr.name=\"");
        Put(XmlText(metadataNames[k]));
        Put("\" attr.type=\"string\"/>\n");
    }
    Put("<key id=\"k\" for=\"edge\" attr.name=\"kind\" attr.type=\"string\"/>\n"
        "<graph id=\"BURST\" edgedefault=\"undirected\">\n");
    return true;
}

void GroupGraph::Put(long number) {
    char digits[24];
    // 24 characters hold any 64-bit long with its sign, so to_chars cannot run out of room.
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    m_buffer.append(digits, end);
}

// Writes nothing until the buffer reaches a piece, unless all is asked; a short write only sets
// m_failed for Close to see.
void GroupGraph::Spill(bool all) {
    if (m_buffer.size() < kPiece && !all)
        return;
    if (std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size())
        m_failed = true;
    m_buffer.clear();
}

long GroupGraph::AddNode(long st, long frequency, bool founder, int group) {
    // Node ids are the running count of nodes, so each is unique and an id is never 0.
    const long id = ++m_nodes;
    Put("<node id=\"");
    Put(id);
    Put("\"><data key=\"st\">");
    Put(st);
    Put("</data><data key=\"frequency\">");
    Put(frequency);
    Put(founder ? "</data><data key=\"founder\">true</data><data key=\"group\">"
                : "</data><data key=\"founder\">false</data><data key=\"group\">");
    Put(group);
    Put("</data>");
    if (m_metadataColumns > 0) {
        const std::vector<std::string> values = m_metadata(st);
        // A row with fewer values than columns leaves the rest out; extra values are ignored.
        for (std::size_t k = 0; k < m_metadataColumns && k < values.size(); ++k) {
            Put("<data key=\"m");
            Put(static_cast<long>(k) + 1);
            Put("\">");
            Put(XmlText(values[k]));
            Put("</data>");
        }
    }
    Put("</node>\n");
    Spill();
    return id;
}

void GroupGraph::AddGroup(int group, const GroupRecord& record, const GroupDistances* block) {
    // Edges name the members by ST; the result file and the distance file list the same STs.
    std::unordered_map<long, long> ids;
    for (const MemberRecord& m : record.members) {
        const std::string_view st = Trim(m.st);
        if (st.empty())
            continue;
        const long number = WordValue(st);
        // A second member with the same ST still gets a node, but its edges go to the first one's
        // id.
        ids.emplace(number, AddNode(number, m.frequency, st.back() == '*', group));
    }
    if (block == nullptr)
        return;
    // 0 marks a member whose ST has no node, because real ids are never 0.
    std::vector<long> nodeOf(block->sts.size(), 0);
    for (std::size_t i = 0; i < nodeOf.size(); ++i)
        if (const auto it = ids.find(block->sts[i]); it != ids.end())
            nodeOf[i] = it->second;
    for (int i = 1; i <= block->Size(); ++i) {
        const long from = nodeOf[static_cast<std::size_t>(i) - 1];
        if (from == 0)
            continue;
        for (const CloseMember& c : block->close[static_cast<std::size_t>(i) - 1]) {
            // The close lists hold each pair in both directions, so only the later member is
            // taken: members 2 and 5 give one edge, from 2's list.
            const long to = c.member > i ? nodeOf[static_cast<std::size_t>(c.member) - 1] : 0;
            if (to == 0 || (c.difference != 1 && c.difference != 2))
                continue;
            Put("<edge source=\"");
            Put(from);
            Put("\" target=\"");
            Put(to);
            Put(c.difference == 1 ? "\"><data key=\"k\">SLV</data></edge>\n"
                                  : "\"><data key=\"k\">DLV</data></edge>\n");
            Spill();
        }
    }
}

void GroupGraph::AddSingleton(long st, long frequency) {
    // Singletons are in group 0 and are never founders.
    AddNode(st, frequency, false, 0);
}

bool GroupGraph::Close() {
    if (m_file == nullptr)
        return false;
    Put("</graph>\n</graphml>\n");
    Spill(true);
    const bool closed = std::fclose(m_file) == 0;
    // Nulling the handle keeps Close from running twice and stops the destructor from deleting a
    // finished file.
    m_file = nullptr;
    if (closed && !m_failed)
        return true;
    // An unwritten or failed network does not stay behind as a partial file.
    std::remove(m_path.c_str());
    return false;
}

} // namespace BURST
