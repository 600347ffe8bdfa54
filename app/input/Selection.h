#pragma once

#include "core/Vec1.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Workspace;

// Choosing isolates and single-locus sequences by name, for front ends without the selection
// dialogs' check boxes (the batch tool). Both work as the dialogs do: a list of names to select
// leaves exactly those selected, a list to deselect then clears its names. Isolates can also be
// chosen by what they carry: an ST, an allele of a locus, a value of a metadata column.
namespace Selection {

// The sequence of the single-locus file of that name: the locus name followed directly by the
// sequence number, as the allele selection and the conversions name it (gdh2), letter case
// ignored; or 0. The number is written as those names write it: no sign, no leading zero.
int FindSingleSequence(const Workspace& ws, std::string_view name);

// StrainSelected (isolates, by name with letter case ignored) or SingleAlleleSelected (single-locus
// sequences) from the lists. Every name is looked up before any flag changes: the first unknown
// name is returned and the selection stays as it was.
std::optional<std::string> SelectStrains(Workspace& ws, const std::vector<std::string>& select,
                                         const std::vector<std::string>& deselect);
std::optional<std::string> SelectSingleSequences(Workspace& ws,
                                                 const std::vector<std::string>& select,
                                                 const std::vector<std::string>& deselect);

// ---- Choosing isolates by a field
// ----------------------------------------------------------------

// What isolates can be chosen by: the ST (tables with an ST column), a locus (its allele numbers)
// or a metadata column (its text).
struct Field {
    enum class Kind { St, Locus, Metadata };
    Kind kind = Kind::St;
    int index = 0; // the locus (1..NumLoci) or the metadata column (0..)

    bool operator==(const Field&) const = default;
};

// The names of the fields of the profile table, in table order: "ST", the loci, the metadata
// columns.
std::vector<std::string> FieldNames(const Workspace& ws);
// The field of that name, letter case ignored; nothing when the table has none.
std::optional<Field> FindField(const Workspace& ws, std::string_view name);
// The field's text for one isolate: numbers in decimal without leading zeros, metadata as read.
std::string FieldText(const Workspace& ws, const Field& field, int strain);

// A value of a field and how many isolates carry it.
struct ValueCount {
    std::string value;
    int isolates = 0;

    bool operator==(const ValueCount&) const = default;
};
// Every value of the field in the table, once, with its number of isolates (selected or not).
// Numbers in ascending order; texts in alphabetical order with letter case ignored, the empty
// text (isolates without a value) first.
std::vector<ValueCount> FieldValues(const Workspace& ws, const Field& field);

enum class Match {
    Exact,   // the field's text is the value, byte for byte
    Contains // the value occurs in the field's text, letter case ignored
};
bool Matches(std::string_view text, std::string_view value, Match match);

enum class Action {
    Select,    // the matching isolates are selected, the others stay as they are
    Deselect,  // the matching isolates are deselected, the others stay as they are
    SelectOnly // the matching isolates are selected and every other one deselected
};
// Applies the action to the isolates whose field matches the value; returns how many isolates
// changed from selected to deselected or back.
int SelectWhere(Workspace& ws, const Field& field, std::string_view value, Action action,
                Match match = Match::Exact);
// The same on flags of the isolates kept apart from the data set (a dialog's own ticks until it
// closes), flags(s) for isolate s.
int SelectWhere(const Workspace& ws, Vec1<bool>& flags, const Field& field, std::string_view value,
                Action action, Match match = Match::Exact);

// A field name and a value, as the batch tool's "--select-where FIELD=VALUE" gives them.
struct FieldCondition {
    std::string field;
    std::string value;

    bool operator==(const FieldCondition&) const = default;
};
// Selects exactly the isolates that match any of the conditions exactly. Every field is looked
// up first: the first unknown field name is returned and the selection stays as it was.
std::optional<std::string> SelectWhereAny(Workspace& ws,
                                          const std::vector<FieldCondition>& conditions);

} // namespace Selection
