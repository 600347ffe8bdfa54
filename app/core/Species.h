#pragma once

#include "core/Frontend.h"
#include "core/Workspace.h"

#include <string>
#include <vector>

// The species and their ordered loci, as the species dialog shows and edits them. The settings
// file is the only store: every change is written at once, and this state is a cache of it that
// is rebuilt from the file the first time it is needed after launch, after the dialog closed with
// Done, and after a species was added or removed.
//
// The current species and its loci are those of the data set: selecting a species sets
// CurrentSpecies, LocusNames and NumLoci, and makes loaded profiles and multi-locus sequences
// unavailable (their columns follow the old loci).
//
// Locus positions in this interface are list rows, counted from 0.
class SpeciesConfig {
public:
    SpeciesConfig(Workspace& ws, Frontend& ui) : m_ws(ws), m_ui(ui) {}

    // Loads the state from the settings file unless it is already loaded.
    void EnsureLoaded();
    // Rebuilds the state from the settings file.
    void Load();
    bool IsLoaded() const { return m_loaded; }

    const std::vector<std::string>& SpeciesList() const { return m_species; }
    const std::string& Current() const { return m_ws.CurrentSpecies; }
    // The number of loci as stored for the species: sizes the profile columns and the lists.
    int NumLociLabel() const { return m_ws.NumLoci; }

    // Makes species the current one (it must be in the list).
    void Select(const std::string& species);
    // Adds a new species without loci and selects it; a name that is already a species (letter
    // case ignored) selects that species and keeps its loci. False when the name cannot be used.
    bool AddSpecies(const std::string& name);
    // Adds a new species with its loci, in their order, and selects it: stored as adding the
    // species and then each locus in the dialog stores it, under the same limits and with the
    // same messages, and refused as a whole (nothing written) when the name is already a species,
    // a locus is given twice or has a "," (the stored list's separator), or there is no locus.
    bool CreateSpecies(const std::string& name, const std::vector<std::string>& loci);
    // Asks first; refuses to remove the last species. True when the species was removed.
    bool RemoveSpecies();

    // False when the name was refused (too long) or the species has kMaxLoci loci already; a name
    // already present is ignored.
    bool AddLocus(const std::string& name);
    void RemoveLocus(int row);
    // Returns the row where the locus now is.
    int MoveLocusUp(int row);
    int MoveLocusDown(int row);

    // Closing the dialog: refused with a message while no locus is entered. On success the state
    // is discarded, to be reloaded from the file at its next use.
    bool Done();

    // The loci joined with ",", as stored under "Loci".
    std::string LociList() const;
    // The loci of a species as the settings file stores them, without selecting it.
    static std::vector<std::string> StoredLoci(const std::string& iniPath,
                                               const std::string& species);

    static constexpr std::size_t kMaxLocusNameLength = 8;
    static constexpr int kMaxLoci = 32767;

private:
    void InvalidateLoadedData();
    void SetLoci(std::vector<std::string> loci);
    void WriteLoci(bool resetFiles);

    Workspace& m_ws;
    Frontend& m_ui;
    bool m_loaded = false;
    std::vector<std::string> m_species;
};
