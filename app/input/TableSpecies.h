#pragma once

#include <string>
#include <string_view>
#include <vector>

class Frontend;
class SpeciesConfig;
struct Workspace;

// Profile lists as the databases publish them name their loci in their first line, so a table
// says itself which species it belongs to. A table whose loci are not the current species' is
// loaded with the species that has them, or with a new species made from them, instead of being
// refused as a file of the wrong number of alleles.
namespace TableSpecies {

struct Finding {
    enum class Kind {
        // The table is one of the current species, or names no loci of its own (a table
        // without heading, a heading without ST column): it loads as it always did.
        Current,
        // Its loci are exactly those of another species (as a set, letter case ignored).
        Known,
        // Its loci are those of no species.
        New,
    };
    Kind kind = Kind::Current;
    // Known: the species.
    std::string species;
    // Known and New: the table's loci, in file order (ProfileHeading::ListLoci).
    std::vector<std::string> loci;

    bool operator==(const Finding&) const = default;
};

// What the table text's first line says of its species, given the data set and its species
// (loaded from the settings file when they are not yet).
Finding Find(std::string_view text, const Workspace& ws, SpeciesConfig& species);

// The name proposed for a new species: the name of the folder that holds the table
// (.../saureus/profiles.txt: saureus), as the databases' downloads are kept one scheme per
// folder; empty without one.
std::string ProposedName(const std::string& tablePath);

// Acts on the finding before the table is read: for another known species, asks whether to
// switch to it; for loci of no species, asks for the name of a new species with those loci,
// proposing proposedName, and creates it as the species dialog would (its messages on a name or
// locus it refuses). The choice is logged. True when the table can now be read with the current
// species; false when the user said No or cancelled, or the species could not be made.
bool Follow(const Finding& finding, const std::string& proposedName, SpeciesConfig& species,
            Frontend& ui);

} // namespace TableSpecies
