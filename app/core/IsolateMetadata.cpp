/*
 * Turns the profile table's metadata columns into report content. Present gates every other use.
 * DistinctValues gathers each column's values over a group of isolates. SelectedBySt builds one
 * DistinctValues per ST from the selected isolates. HeadingCells and Cells then turn names and
 * values into escaped report cells.
 */
#include "core/IsolateMetadata.h"

#include "core/Html.h"
#include "core/ReportTable.h"
#include "core/Workspace.h"

#include <algorithm>

namespace IsolateMetadata {

bool Present(const Workspace& ws) {
    // StrainMetadata must hold exactly one row per strain. A table with metadata for only some of
    // its strains therefore counts as having none.
    return !ws.MetadataNames.empty() && ws.StrainMetadata.Size() == ws.NumStrains &&
           ws.NumStrains > 0;
}

void DistinctValues::Add(const std::vector<std::string>& values) {
    // Values past the number of columns are dropped, and a short row fills only its first columns.
    const std::size_t n = std::min(values.size(), m_columns.size());
    for (std::size_t k = 0; k < n; ++k) {
        Column& column = m_columns[k];
        // insert reports false for a value already in the set, so order records each value at its
        // first appearance only.
        if (values[k].empty() || !column.seen.insert(values[k]).second)
            continue;
        column.order.push_back(values[k]);
    }
}

std::vector<std::string> DistinctValues::Joined() const {
    std::vector<std::string> joined;
    joined.reserve(m_columns.size());
    for (const Column& column : m_columns) {
        std::string text;
        for (const std::string& value : column.order) {
            if (!text.empty())
                text += "; ";
            text += value;
        }
        joined.push_back(std::move(text));
    }
    return joined;
}

std::unordered_map<long, DistinctValues> SelectedBySt(const Workspace& ws) {
    std::unordered_map<long, DistinctValues> bySt;
    if (!Present(ws) || !ws.IncludeST)
        return bySt;
    // Strains are numbered from 1. try_emplace builds a DistinctValues with one column per
    // metadata name only for an ST's first selected isolate; later isolates add to it. Example:
    // isolates of ST 11 from "UK", "FR" and "UK" give "UK; FR".
    for (int s = 1; s <= ws.NumStrains; ++s)
        if (ws.StrainSelected(s))
            bySt.try_emplace(ws.StrainST(s), ws.MetadataNames.size())
                .first->second.Add(ws.StrainMetadata(s));
    return bySt;
}

std::vector<std::string> HeadingCells(const Workspace& ws) {
    std::vector<std::string> cells;
    for (const std::string& name : ws.MetadataNames)
        cells.push_back(ReportTable::HeadingCell(HtmlEscape(name)));
    return cells;
}

std::vector<std::string> Cells(const std::vector<std::string>& values) {
    std::vector<std::string> cells;
    for (const std::string& value : values)
        cells.push_back(ReportTable::Cell(HtmlEscape(value)));
    return cells;
}

} // namespace IsolateMetadata
