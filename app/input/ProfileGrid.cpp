/*
 * Stores the profile grid sparsely: each data row is an empty vector until text is written to it,
 * then a vector with one string per heading, and reads of unstored rows or cells return the shared
 * empty string kEmpty. The headings fix the column count, and SetHeadings and SetMaxRows reshape
 * the rows while keeping current in range. CheckCell bounds cell access, throwing through
 * ThrowSubscript for rows outside 1..MaxRows and columns outside 0..Columns()-1. Metadata rows run
 * parallel to the data rows. EditMaxStrains turns text typed into the maximum-isolates field into
 * the text to keep and an optional new maximum.
 */
#include "input/ProfileGrid.h"

#include "core/Numeric.h"
#include "core/Settings.h"
#include "core/Workspace.h"
#include "platform/AppError.h"

#include <algorithm>

namespace {
const std::string kEmpty;
} // namespace

ProfileGrid::ProfileGrid(int maxRows, std::vector<std::string> headings)
    : m_maxRows(maxRows), m_headings(std::move(headings)),
      m_rows(static_cast<std::size_t>(std::max(maxRows, 0))),
      m_metadata(static_cast<std::size_t>(std::max(maxRows, 0))) {}

std::vector<std::string> ProfileGrid::HeadingsFor(const Workspace& ws, bool includeST) {
    std::vector<std::string> headings{"Isolate"};
    if (includeST)
        headings.emplace_back("ST");
    for (int l = 1; l <= ws.NumLoci; ++l)
        headings.push_back(ws.LocusNames(l));
    return headings;
}

void ProfileGrid::SetHeadings(std::vector<std::string> headings) {
    m_headings = std::move(headings);
    for (auto& row : m_rows)
        if (!row.empty()) {
            row.resize(m_headings.size());
            // A row whose remaining cells are all empty goes back to being unstored.
            if (std::all_of(row.begin(), row.end(), [](const auto& c) { return c.empty(); }))
                row.clear();
        }
    // Keeps the current column inside the new headings; with no headings it becomes 0.
    current.col = std::min(current.col, std::max(Columns() - 1, 0));
}

void ProfileGrid::SetMaxRows(int maxRows) {
    m_maxRows = std::max(maxRows, 0);
    m_rows.resize(static_cast<std::size_t>(m_maxRows));
    m_metadata.resize(static_cast<std::size_t>(m_maxRows));
    // The current row stays within 1..max(MaxRows, 1), so it is 1 even on a grid without rows.
    current.row = std::clamp(current.row, 1, std::max(m_maxRows, 1));
}

void ProfileGrid::CheckCell(int row, int col) const {
    if (row < 1 || row > m_maxRows)
        ThrowSubscript(row, 1, m_maxRows);
    if (col < 0 || col >= Columns())
        ThrowSubscript(col, 0, Columns() - 1);
}

const std::string& ProfileGrid::At(int row, int col) const {
    CheckCell(row, col);
    const auto& r = m_rows[static_cast<std::size_t>(row - 1)];
    return r.empty() ? kEmpty : r[static_cast<std::size_t>(col)];
}

// Does no bounds check of its own: Set calls CheckCell before reaching it.
std::vector<std::string>* ProfileGrid::RowFor(int row) {
    auto& r = m_rows[static_cast<std::size_t>(row - 1)];
    if (r.empty())
        r.resize(m_headings.size());
    return &r;
}

void ProfileGrid::Set(int row, int col, std::string text) {
    CheckCell(row, col);
    // Clearing a cell of an unstored row stores nothing.
    if (text.empty() && m_rows[static_cast<std::size_t>(row - 1)].empty())
        return;
    (*RowFor(row))[static_cast<std::size_t>(col)] = std::move(text);
}

bool ProfileGrid::RowHasData(int row) const {
    if (row < 1 || row > m_maxRows)
        ThrowSubscript(row, 1, m_maxRows);
    const auto& r = m_rows[static_cast<std::size_t>(row - 1)];
    return std::any_of(r.begin(), r.end(), [](const auto& c) { return !c.empty(); });
}

void ProfileGrid::ClearAll() {
    for (auto& row : m_rows)
        row.clear();
    for (auto& row : m_metadata)
        row.clear();
}

void ProfileGrid::ClearMetadata() {
    m_metadataNames.clear();
    for (auto& row : m_metadata)
        row.clear();
}

const std::string& ProfileGrid::Metadata(int row, int k) const {
    if (row < 1 || row > m_maxRows)
        ThrowSubscript(row, 1, m_maxRows);
    if (k < 0 || k >= MetadataColumns())
        ThrowSubscript(k, 0, MetadataColumns() - 1);
    const auto& r = m_metadata[static_cast<std::size_t>(row - 1)];
    // A metadata row is stored only when it holds some text, so short or unstored rows read as
    // empty.
    return static_cast<std::size_t>(k) < r.size() ? r[static_cast<std::size_t>(k)] : kEmpty;
}

// The loci are the headings after the isolate and ST columns, as HeadingsFor made them.
std::vector<std::string> ProfileGrid::Loci() const {
    // Relies on HasStColumn, so a second heading that reads "ST" always counts as the ST column.
    const auto first = static_cast<std::ptrdiff_t>(HasStColumn() ? 2 : 1);
    if (static_cast<std::ptrdiff_t>(m_headings.size()) <= first)
        return {};
    return std::vector<std::string>(m_headings.begin() + first, m_headings.end());
}

void ProfileGrid::Delete(const Rect& rect) {
    for (int r = rect.top; r <= rect.bottom; ++r)
        for (int c = rect.left; c <= rect.right; ++c)
            Set(r, c, "");
}

std::string ProfileGrid::CopyText(const Rect& rect) const {
    std::string text;
    for (int r = rect.top; r <= rect.bottom; ++r) {
        if (r > rect.top)
            text += "\r\n";
        for (int c = rect.left; c <= rect.right; ++c) {
            if (c > rect.left)
                text += '\t';
            // At checks the bounds, so a rectangle that runs off the grid throws; rows 1..2 and
            // columns 0..1 holding a, b, c and d give "a\tb\r\nc\td".
            text += At(r, c);
        }
    }
    return text;
}

MaxStrainsEdit EditMaxStrains(std::string_view typed) {
    MaxStrainsEdit edit{std::string(typed), std::nullopt};
    if (!IsNumeric(edit.fieldText))
        edit.fieldText = Numeric(edit.fieldText);
    if (edit.fieldText.size() > 5)
        edit.fieldText.resize(5);
    const double v = LeadingValue(edit.fieldText);
    // Typed "40000", or "123456" cut to "12345", is above the maximum, so both the field and the
    // new maximum are clamped to it; a value below the minimum keeps its text but sets no maximum,
    // and static_cast truncates any fraction.
    if (v > Settings::kMaxMaxStrains) {
        edit.newMax = Settings::kMaxMaxStrains;
        edit.fieldText = std::to_string(Settings::kMaxMaxStrains);
    } else if (v >= Settings::kMinMaxStrains) {
        edit.newMax = static_cast<int>(v);
    }
    return edit;
}
