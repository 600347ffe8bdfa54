/*
 * Decides from a table's text whether it belongs to the current species, to another stored species
 * or to none, and acts on that answer by asking through the Frontend. Find first tries
 * ProfileHeading::Read against the current loci. It then falls back to ProfileHeading::ListLoci
 * and compares that set with each stored species. Follow then switches to or creates the species,
 * with ProposedName offered as the default name.
 */
#include "input/TableSpecies.h"

#include "core/Frontend.h"
#include "core/Messages.h"
#include "core/Species.h"
#include "core/TextCase.h"
#include "core/Workspace.h"
#include "input/ProfileHeading.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace TableSpecies {

namespace {

// Compares as multisets, and lists of different length differ at once. For example, {abcZ, ADK}
// and {adk, ABCZ} count as the same.
bool SameSet(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a.size() != b.size())
        return false;
    auto lowered = [](const std::vector<std::string>& names) {
        std::vector<std::string> lower;
        for (const auto& n : names)
            lower.push_back(Lowercase(n));
        std::sort(lower.begin(), lower.end());
        return lower;
    };
    return lowered(a) == lowered(b);
}

std::string FirstLine(std::string_view text) {
    // find_first_of gives npos for a one-line text, and min clamps that to the whole text.
    return std::string(text.substr(0, std::min(text.find_first_of("\r\n"), text.size())));
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

} // namespace

Finding Find(std::string_view text, const Workspace& ws, SpeciesConfig& species) {
    // Loaded before SpeciesList is read below.
    species.EnsureLoaded();
    const std::vector<std::string> current(ws.LocusNames.begin(), ws.LocusNames.end());
    // A first line that is a heading of the current loci gives Current. So does a table whose
    // listed loci are the current ones in another order.
    if (ProfileHeading::Read(SplitTabs(FirstLine(text)), current))
        return {};
    std::vector<std::string> loci = ProfileHeading::ListLoci(text);
    if (loci.empty() || SameSet(loci, current))
        return {};
    // The first stored species with the same loci wins, apart from the current one.
    for (const auto& name : species.SpeciesList())
        if (!SameText(name, ws.CurrentSpecies) &&
            SameSet(loci, SpeciesConfig::StoredLoci(ws.IniPath, name)))
            return Finding{Finding::Kind::Known, name, std::move(loci)};
    return Finding{Finding::Kind::New, "", std::move(loci)};
}

std::string ProposedName(const std::string& tablePath) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(tablePath, ec);
    // Falls back to the path as given when absolute fails. A bare file name then has no parent and
    // gives the empty name.
    return (ec ? std::filesystem::path(tablePath) : absolute).parent_path().filename().string();
}

bool Follow(const Finding& finding, const std::string& proposedName, SpeciesConfig& species,
            Frontend& ui) {
    switch (finding.kind) {
    case Finding::Kind::Current:
        return true;
    case Finding::Kind::Known:
        if (!ui.AskYesNo(Messages::SwitchToTableSpecies(finding.species)))
            return false;
        species.Select(finding.species);
        ui.Log("Species " + finding.species + " selected: the profile table's loci are its loci.");
        return true;
    case Finding::Kind::New: {
        const std::optional<std::string> name =
            ui.AskText(Messages::NewSpeciesForTable(finding.loci), proposedName);
        if (!name || !species.CreateSpecies(*name, finding.loci))
            return false;
        ui.Log("Species " + *name + " created with the profile table's " +
               std::to_string(finding.loci.size()) + " loci.");
        return true;
    }
    }
    return false;
}

} // namespace TableSpecies
