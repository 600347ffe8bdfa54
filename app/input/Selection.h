#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Workspace;

// Choosing isolates and single-locus sequences by name, for front ends without the selection
// dialogs' check boxes (the batch tool). Both work as the dialogs do: a list of names to select
// leaves exactly those selected, a list to deselect then clears its names.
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

} // namespace Selection
