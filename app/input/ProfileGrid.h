#pragma once

#include "input/ProfileHeading.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Frontend;
struct Workspace;

// The isolates and their allelic profiles as the profile dialog's grid holds them before they are
// checked: free text in a heading row (row 0) and data rows 1..R, columns 0..C-1 (the isolate
// name, the ST when the table has one, then one column per locus). Cells only get meaning from
// the checks; the grid itself accepts any text.
//
// Rows are stored only once they hold text, so memory follows the data, not R x C.
//
// A table read with a heading line (ProfileHeading) may bring columns beyond the profile: the
// isolates' metadata. They are kept beside the grid, one text per metadata column and data row,
// outside the cells the checks read, and are written back by Save.
class ProfileGrid {
public:
    struct Cell {
        int row = 1;
        int col = 0;
        bool operator==(const Cell&) const = default;
    };
    // An inclusive rectangle of data cells.
    struct Rect {
        int top = 1;
        int left = 0;
        int bottom = 1;
        int right = 0;
    };
    // Where a failed check wants the user to look: the row to scroll to (as the top row when
    // asked), the cell to make current, and whether the grid takes the focus.
    struct Attention {
        int row = 1;
        std::optional<int> col;
        bool rowOnTop = false;
        bool focus = false;
    };

    ProfileGrid(int maxRows, std::vector<std::string> headings);

    // The headings for the loci of the data set: "Isolate", "ST" with the ST option, then the
    // locus names.
    static std::vector<std::string> HeadingsFor(const Workspace& ws, bool includeST);

    int MaxRows() const { return m_maxRows; }
    int Columns() const { return static_cast<int>(m_headings.size()); }
    const std::string& Heading(int col) const {
        return m_headings.at(static_cast<std::size_t>(col));
    }

    // New headings; cells keep their columns (a column added at the right end is empty, a column
    // dropped at the right end loses its cells).
    void SetHeadings(std::vector<std::string> headings);
    // Rows beyond the new maximum disappear with their contents.
    void SetMaxRows(int maxRows);

    const std::string& At(int row, int col) const;
    void Set(int row, int col, std::string text);
    bool RowHasData(int row) const;
    void ClearAll();

    Cell current;
    std::optional<Attention> attention;

    // Whether the second column is the ST column, as the headings of the ST option have it.
    bool HasStColumn() const { return Columns() >= 2 && Heading(1) == "ST"; }

    // A table with an ST column loaded without the ST option, or one without loaded with it,
    // fails with a message that does not mention the option. The load (one field too many on a
    // line: the ST column) and the check (the last column empty in every row: no ST column) then
    // add a line that points to it, and say so here for front ends that name the option
    // otherwise. Reset by every load and check.
    enum class StColumnHint { None, TickIncludeST, UntickIncludeST };
    StColumnHint stColumnHint = StColumnHint::None;
    static constexpr const char* kTickIncludeSTLine =
        "This file has one column more than expected: if its second column holds sequence "
        "types (ST), tick \"Include Sequence Types\" and open it again.";
    static constexpr const char* kUntickIncludeSTLine =
        "The table seems to have no ST column (its last column is empty in every row): untick "
        "\"Include Sequence Types\" and press OK again.";

    // --- Files and clipboard ---

    // Reads a tab-delimited profile file into an emptied grid (row n of the file into data row n).
    // A first line that names every locus of the grid (ProfileHeading) is a heading instead: the
    // lines after it fill the grid in its own column order (isolate, ST, loci), the ST column is
    // there exactly when the heading names one (HasStColumn tells the front end, which sets its
    // ST option by it), isolates without a name column are named ST<n>, and the other columns
    // become the metadata. A line with more fields than the heading is "Invalid data file".
    // A line with more fields than columns stops the load with "Invalid data file" and empties
    // the rows read (with the line of kTickIncludeSTLine when the grid has no ST column and the
    // line has exactly one more field, not empty); more lines than rows stop it with "File
    // partially loaded!", keeping the rows read. Returns true when every line was read.
    bool LoadText(std::string_view text, Frontend& ui);
    bool LoadFile(const std::string& path, Frontend& ui);

    // Every row with text, cells joined by tabs, each line ended by CR LF. A table read with a
    // heading, or with metadata, starts with its heading line (the grid's headings, then the
    // metadata names) and has each row's metadata after its loci, so that it reads back the same.
    std::string SaveText() const;
    bool SaveFile(const std::string& path, Frontend& ui) const;

    // The rectangle as clipboard text: tabs between cells, CR LF between rows.
    std::string CopyText(const Rect& rect) const;
    void Delete(const Rect& rect);

    // Pastes clipboard text at the current cell. Text that would go beyond the grid's last column
    // or row is refused with "Invalid paste operation!" and the grid is put back as it was.
    // Text whose first line is a heading is a whole table with columns of its own order: it
    // replaces the grid as LoadText does.
    bool Paste(std::string_view text, Frontend& ui);

    // --- Metadata (columns of a table with heading that are neither name, ST nor locus) ---

    const std::vector<std::string>& MetadataNames() const { return m_metadataNames; }
    int MetadataColumns() const { return static_cast<int>(m_metadataNames.size()); }
    // Text of metadata column k (from 0) in data row row; empty where the file had none.
    const std::string& Metadata(int row, int k) const;
    // Whether the table was read with a heading line (and is saved with one).
    bool HasHeading() const { return m_withHeading; }

private:
    std::vector<std::string>* RowFor(int row);
    std::vector<std::string> Loci() const;
    std::optional<std::pair<ProfileHeading::Plan, std::size_t>>
    HeadingOf(std::string_view text) const;
    bool LoadWithHeading(std::string_view text, std::size_t bodyStart,
                         const ProfileHeading::Plan& plan, Frontend& ui);
    void ClearMetadata();
    void CheckCell(int row, int col) const;

    int m_maxRows;
    std::vector<std::string> m_headings;
    std::vector<std::vector<std::string>> m_rows; // data row r at index r-1; empty = no text
    std::vector<std::string> m_metadataNames;
    std::vector<std::vector<std::string>> m_metadata; // as m_rows, one text per metadata column
    bool m_withHeading = false;
};

// What typing into the maximum-isolates field does: the text kept in the field and, when the
// value is acceptable, the new maximum (values above 32766 become 32766, below 2 are ignored).
struct MaxStrainsEdit {
    std::string fieldText;
    std::optional<int> newMax;
};
MaxStrainsEdit EditMaxStrains(std::string_view typed);
