#pragma once

#include "lineage/BURST.h"

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace BURST {

// The groups of a run as a GraphML network that Cytoscape and Gephi open: one node per ST with
// the attributes st, frequency, founder (true or false) and group (0 for a singleton), and one
// undirected edge per pair of members of a group that differ at one or two loci, with the
// attribute kind "SLV" or "DLV". A profile table with metadata columns adds one string
// attribute per column, named as the column, with the values of the ST's isolates. The file is
// written as the groups are read, so that a run of any size keeps only one group in memory.
class GroupGraph {
public:
    GroupGraph() = default;
    GroupGraph(const GroupGraph&) = delete;
    GroupGraph& operator=(const GroupGraph&) = delete;
    ~GroupGraph();

    // The metadata values of an ST, one text per column.
    using NodeMetadata = std::function<std::vector<std::string>(long st)>;

    // Starts the file; false when it cannot be created. metadataNames: the metadata columns, whose
    // values each node gets from metadata.
    bool Open(const std::string& path, const std::vector<std::string>& metadataNames = {},
              NodeMetadata metadata = {});
    // A group of the result file with the block of the distance file that holds its pairs (none
    // when the block is missing: the members are written without edges).
    void AddGroup(int group, const GroupRecord& record, const GroupDistances* block);
    // A singleton with the frequency that the report gives it.
    void AddSingleton(long st, long frequency);
    // Ends the file; false when anything could not be written (the file is then removed).
    bool Close();

private:
    long AddNode(long st, long frequency, bool founder, int group);
    void Put(std::string_view text) { m_buffer.append(text); }
    void Put(long number);
    void Spill(bool all = false);

    std::string m_path;
    std::FILE* m_file = nullptr;
    std::string m_buffer;
    bool m_failed = false;
    long m_nodes = 0;
    std::size_t m_metadataColumns = 0;
    NodeMetadata m_metadata;
};

} // namespace BURST
