#include "lineage/BurstGraph.h"

#include "lineage/BurstText.h"

#include <cstdio>
#include <unordered_map>

namespace BURST {

bool GroupGraph::Open(const std::string& path) {
    m_path = path;
    m_out.open(path, std::ios::binary | std::ios::trunc);
    if (!m_out)
        return false;
    m_out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
             "<key id=\"st\" for=\"node\" attr.name=\"st\" attr.type=\"long\"/>\n"
             "<key id=\"frequency\" for=\"node\" attr.name=\"frequency\" attr.type=\"long\"/>\n"
             "<key id=\"founder\" for=\"node\" attr.name=\"founder\" attr.type=\"boolean\"/>\n"
             "<key id=\"group\" for=\"node\" attr.name=\"group\" attr.type=\"int\"/>\n"
             "<key id=\"kind\" for=\"edge\" attr.name=\"kind\" attr.type=\"string\"/>\n"
             "<graph id=\"BURST\" edgedefault=\"undirected\">\n";
    return static_cast<bool>(m_out);
}

std::string GroupGraph::AddNode(long st, long frequency, bool founder, int group) {
    std::string id = "n" + std::to_string(++m_nodes);
    m_out << "<node id=\"" << id << "\"><data key=\"st\">" << st
          << "</data><data key=\"frequency\">" << frequency << "</data><data key=\"founder\">"
          << (founder ? "true" : "false") << "</data><data key=\"group\">" << group
          << "</data></node>\n";
    return id;
}

void GroupGraph::AddGroup(int group, const GroupRecord& record, const GroupDistances* block) {
    // Edges name the members by ST; the result file and the distance file list the same STs.
    std::unordered_map<long, std::string> ids;
    for (const MemberRecord& m : record.members) {
        const std::string_view st = Trim(m.st);
        if (st.empty())
            continue;
        const long number = WordValue(st);
        const std::string id = AddNode(number, m.frequency, st.back() == '*', group);
        ids.emplace(number, id);
    }
    if (block == nullptr)
        return;
    for (int i = 1; i <= block->Size(); ++i) {
        const auto from = ids.find(block->sts[i - 1]);
        if (from == ids.end())
            continue;
        for (const CloseMember& c : block->close[i - 1]) {
            if (c.member <= i || (c.difference != 1 && c.difference != 2))
                continue;
            const auto to = ids.find(block->sts[c.member - 1]);
            if (to == ids.end())
                continue;
            m_out << "<edge source=\"" << from->second << "\" target=\"" << to->second
                  << "\"><data key=\"kind\">" << (c.difference == 1 ? "SLV" : "DLV")
                  << "</data></edge>\n";
        }
    }
}

void GroupGraph::AddSingleton(long st, long frequency) {
    AddNode(st, frequency, false, 0);
}

bool GroupGraph::Close() {
    m_out << "</graph>\n</graphml>\n";
    m_out.close();
    if (m_out)
        return true;
    std::remove(m_path.c_str());
    return false;
}

} // namespace BURST
