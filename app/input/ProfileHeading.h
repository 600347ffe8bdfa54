#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Profile tables as the MLST databases publish them start with a line that names their columns
// (`ST abcZ adk ... clonal_complex`), in an order of their own and without isolate names; the
// program's own tables have no such line. This reads that first line and says where each column
// of the program's own order is found in the file.
namespace ProfileHeading {

struct Plan {
    // Field of the isolate names; none for the databases' profile lists, whose isolates are
    // named ST<n> after their ST.
    std::optional<int> nameField;
    std::optional<int> stField;
    // One field per locus of the species, in the species' order.
    std::vector<int> locusFields;
    // Every other field, in file order, with its name as the heading gives it: the isolates'
    // metadata, kept as text.
    std::vector<int> metadataFields;
    std::vector<std::string> metadataNames;
    // The number of fields of the heading; a data line may not have more.
    int fields = 0;

    bool operator==(const Plan&) const = default;
};

// The first line's fields are a heading when they name every locus of the species (letter case
// ignored); otherwise, and for a species without loci or with a locus without name, the line is
// data and there is no plan.
// A field named ST is the ST column; the isolate names are the field named isolate, else name,
// else id (an isolate export has id and isolate: the isolate is the name). When a name is given
// twice, its first field counts and the others are metadata.
std::optional<Plan> Read(const std::vector<std::string>& fields,
                         const std::vector<std::string>& loci);

// The loci of a profile list, found without knowing its species, for a table whose first line
// names loci of no species the program knows: when that line has a column named ST (letter case
// ignored), the loci are the columns after it, past the name columns that follow it directly
// (isolate, name, id), up to the first column that is not a locus. A column is not a locus when
// its name is empty or one of the databases' metadata columns (clonal_complex, species), or when
// some data line holds in it a value that is neither a whole number nor a missing-allele code
// (empty, N, -, ?, NA), or when no data line holds a whole number there. Empty when the first
// line has no ST column or no column after it is a locus. text is the whole table.
std::vector<std::string> ListLoci(std::string_view text);

// The isolate name of a data line of a table without name column: ST<n> for an ST given, empty
// (an isolate without name, as the checks report it) otherwise.
std::string NameFromST(const std::string& st);

} // namespace ProfileHeading
