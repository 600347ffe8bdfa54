#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct Workspace;

// The metadata columns of the profile table (clonal complex, country, year...) where the report
// and the networks name isolates. A data set without them gives exactly the output it always
// gave: every caller asks Present first and adds nothing otherwise.
namespace IsolateMetadata {

// Whether the profile table carries metadata: at least one column, with a value for every isolate.
bool Present(const Workspace& ws);

// The values of each metadata column among several isolates that one row stands for (an ST, a
// profile): each distinct value once, in the order the isolates are added, so that a row of an
// ST whose isolates come from three countries names the three.
class DistinctValues {
public:
    explicit DistinctValues(std::size_t columns = 0) : m_columns(columns) {}

    // One isolate's values, one per column (StrainMetadata(strain)).
    void Add(const std::vector<std::string>& values);
    // Per column, the distinct values joined by "; "; an empty cell adds nothing, so a column
    // whose isolates all left it empty gives "".
    std::vector<std::string> Joined() const;

private:
    struct Column {
        std::vector<std::string> order;
        // An ST of thousands of isolates with as many dates must not cost a scan per isolate.
        std::unordered_set<std::string> seen;
    };
    std::vector<Column> m_columns;
};

// DistinctValues of the selected isolates of each ST, in table order: what the BURST tables and
// network give beside each ST. Empty without metadata or without an ST column.
std::unordered_map<long, DistinctValues> SelectedBySt(const Workspace& ws);

// The report cells of the metadata: the column names as heading cells, and the values of one row
// as cells; both HTML-escaped, as everything from the user's data.
std::vector<std::string> HeadingCells(const Workspace& ws);
std::vector<std::string> Cells(const std::vector<std::string>& values);

} // namespace IsolateMetadata
