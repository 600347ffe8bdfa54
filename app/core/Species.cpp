/*
 * Keeps the species list and the current species' loci, held in the workspace, in step with the
 * settings file. EnsureLoaded calls Load once, and Done clears the flag so that the next edit
 * reads the file again. Each edit validates, changes the workspace loci through SetLoci (which
 * marks loaded data stale and refreshes the menus), then writes with WriteLoci or rereads with
 * Load. Species names compare regardless of letter case, and the stored spelling is kept.
 */
#include "core/Species.h"

#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/Numeric.h"
#include "core/Settings.h"
#include "core/TextCase.h"

#include <algorithm>
#include <cctype>

using namespace IniFile;

namespace {

// The stored number of loci of a species, kept within what a data set can hold.
int StoredNumLoci(const std::string& iniPath, const std::string& species) {
    // The cast truncates fractions, and the clamp brings a negative or too large count to 0 or
    // kMaxLoci.
    const double value = LeadingValue(IniGetValue(iniPath, "NumLoci", species, "7"));
    return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(SpeciesConfig::kMaxLoci)));
}

MessageBox InvalidSpeciesName() {
    return MessageBox{"Invalid species name!",
                      {"Species names cannot be empty, begin or end with a space,",
                       "begin with \"[\" or \";\", or contain \"=\". Please choose another name."}};
}

MessageBox TooManyLoci() {
    return MessageBox{"Too many loci!",
                      {"A species can have at most " + std::to_string(SpeciesConfig::kMaxLoci) +
                       " loci. Please remove a locus first."}};
}

} // namespace

void SpeciesConfig::EnsureLoaded() {
    if (!m_loaded)
        Load();
}

void SpeciesConfig::Load() {
    m_species = INIGetKeys(m_ws.IniPath, "Species");
    m_loaded = true;
    const std::string fallback = IniGetValue(m_ws.IniPath, "User", "Default", "");
    // A default that names no species (a hand-edited file) falls back to the first one.
    for (const auto& s : m_species)
        if (SameText(s, fallback)) {
            Select(s);
            return;
        }
    // With no species at all, the workspace is left with no current species and no loci.
    if (!m_species.empty()) {
        Select(m_species.front());
        return;
    }
    m_ws.CurrentSpecies.clear();
    SetLoci({});
    m_ui.MenuEnable(DataState::Of(m_ws));
}

void SpeciesConfig::InvalidateLoadedData() {
    m_ws.ProfilesLoaded = false;
    m_ws.SequencesLoaded = false;
    m_ui.MenuEnable(DataState::Of(m_ws));
}

std::vector<std::string> SpeciesConfig::StoredLoci(const std::string& iniPath,
                                                   const std::string& species) {
    // The stored count decides; missing names are empty, surplus names are not used.
    std::vector<std::string> loci(static_cast<std::size_t>(StoredNumLoci(iniPath, species)));
    const std::string joined = IniGetValue(iniPath, "Loci", species, "");
    std::size_t start = 0;
    // Example: count 3 with "a,b" gives a, b and an empty name; count 2 with "a,b,c" gives a and
    // b. An empty stored list leaves every place empty.
    for (std::size_t i = 0; i < loci.size() && start <= joined.size(); ++i) {
        const auto comma = joined.find(',', start);
        const auto end = comma == std::string::npos ? joined.size() : comma;
        loci[i] = joined.substr(start, end - start);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return loci;
}

void SpeciesConfig::Select(const std::string& species) {
    m_ws.CurrentSpecies = species;
    SetLoci(StoredLoci(m_ws.IniPath, species));
    INISetValue(m_ws.IniPath, "User", "Default", species);
}

bool SpeciesConfig::AddSpecies(const std::string& name) {
    if (!IsValidKey(name)) {
        m_ui.ShowMessage(InvalidSpeciesName());
        return false;
    }
    EnsureLoaded();
    // An existing name, in any letter case, is selected instead of added, and this counts as
    // success.
    for (const auto& s : m_species)
        if (SameText(s, name)) {
            Select(s);
            return true;
        }
    m_species.push_back(name);
    // Select runs before the new keys exist; the Load at the end rereads them, so the new species
    // ends with the zero loci written here.
    Select(name);
    INISetValue(m_ws.IniPath, "NumSpecies", "Species", std::to_string(m_species.size()));
    INISetValue(m_ws.IniPath, "Species", name, "1");
    INISetValue(m_ws.IniPath, "NumLoci", name, "0");
    INISetValue(m_ws.IniPath, "Loci", name, "");
    INISetValue(m_ws.IniPath, "User", "Default", name);
    Load();
    return true;
}

bool SpeciesConfig::CreateSpecies(const std::string& name, const std::vector<std::string>& loci) {
    if (!IsValidKey(name)) {
        m_ui.ShowMessage(InvalidSpeciesName());
        return false;
    }
    EnsureLoaded();
    for (const auto& s : m_species)
        if (SameText(s, name)) {
            m_ui.ShowMessage(Messages::SpeciesExists(s));
            return false;
        }
    if (loci.empty()) {
        m_ui.ShowMessage(Messages::NoLociEntered());
        return false;
    }
    if (loci.size() > static_cast<std::size_t>(kMaxLoci)) {
        m_ui.ShowMessage(TooManyLoci());
        return false;
    }
    // Every locus is checked before anything is written: first its length, then whether it is
    // empty or holds a comma, then whether it repeats an earlier locus in any letter case.
    for (std::size_t i = 0; i < loci.size(); ++i) {
        const std::string& locus = loci[i];
        if (locus.size() > kMaxLocusNameLength) {
            MessageBox box = Messages::LocusNameTooLong();
            box.lines.push_back("(" + locus + ")");
            m_ui.ShowMessage(box);
            return false;
        }
        // The loci are stored as one list with "," between them.
        if (locus.empty() || locus.find(',') != std::string::npos) {
            m_ui.ShowMessage(Messages::InvalidLocusName(locus));
            return false;
        }
        for (std::size_t j = 0; j < i; ++j)
            if (SameText(loci[j], locus)) {
                m_ui.ShowMessage(Messages::LocusGivenTwice(locus));
                return false;
            }
    }
    m_species.push_back(name);
    m_ws.CurrentSpecies = name;
    SetLoci(loci);
    INISetValue(m_ws.IniPath, "NumSpecies", "Species", std::to_string(m_species.size()));
    INISetValue(m_ws.IniPath, "Species", name, "1");
    WriteLoci(true);
    INISetValue(m_ws.IniPath, "User", "Default", name);
    Load();
    return true;
}

bool SpeciesConfig::RemoveSpecies() {
    EnsureLoaded();
    // The species list itself decides, not the stored count, which a hand edit may have left
    // wrong: removing the last species would leave none to work with.
    if (m_species.size() <= 1) {
        m_ui.ShowMessage(Messages::CannotDeleteSpecies());
        return false;
    }
    const std::string removed = m_ws.CurrentSpecies;
    if (!m_ui.AskYesNo(Messages::SpeciesSure(removed)))
        return false;
    for (const char* section : {"Species", "NumLoci", "Loci", "Files", "ORF"})
        INIDeleteValue(m_ws.IniPath, section, removed);
    INISetValue(m_ws.IniPath, "NumSpecies", "Species", std::to_string(m_species.size() - 1));
    // The default moves to the first species, or to the second when the first is the one removed;
    // the check above ensures at least two.
    const std::string replacement = SameText(m_species[0], removed) ? m_species[1] : m_species[0];
    if (SameText(IniGetValue(m_ws.IniPath, "User", "Default", ""), removed))
        INISetValue(m_ws.IniPath, "User", "Default", replacement);
    Load();
    return true;
}

bool SpeciesConfig::AddLocus(const std::string& name) {
    // An empty name is refused without a message, and a name already present in any letter case is
    // accepted with nothing changed.
    if (name.empty())
        return false;
    if (name.size() > kMaxLocusNameLength) {
        m_ui.ShowMessage(Messages::LocusNameTooLong());
        return false;
    }
    EnsureLoaded();
    for (int i = 1; i <= m_ws.NumLoci; ++i)
        if (SameText(m_ws.LocusNames(i), name))
            return true;
    // Locus counts are 16-bit in the data set, and a hand-edited settings file can already give
    // a species the most loci there can be: one more would turn the count negative.
    if (m_ws.NumLoci >= kMaxLoci) {
        m_ui.ShowMessage(TooManyLoci());
        return false;
    }
    std::vector<std::string> loci(m_ws.LocusNames.begin(), m_ws.LocusNames.end());
    loci.push_back(name);
    SetLoci(std::move(loci));
    // The stored count and file list are rewritten for the new number of loci.
    WriteLoci(true);
    return true;
}

void SpeciesConfig::RemoveLocus(int row) {
    EnsureLoaded();
    // row counts from 0 here while LocusNames counts from 1, so row 0 is the first locus; rows out
    // of range do nothing.
    if (row < 0 || row >= m_ws.NumLoci)
        return;
    std::vector<std::string> loci(m_ws.LocusNames.begin(), m_ws.LocusNames.end());
    loci.erase(loci.begin() + row);
    SetLoci(std::move(loci));
    WriteLoci(true);
}

int SpeciesConfig::MoveLocusUp(int row) {
    EnsureLoaded();
    if (row < 1 || row >= m_ws.NumLoci)
        return row;
    // Because row counts from 0, row 2 swaps LocusNames(2) and (3), the second and third loci, and
    // returns 1. Row 0 and rows out of range come back unchanged.
    std::swap(m_ws.LocusNames(row), m_ws.LocusNames(row + 1));
    InvalidateLoadedData();
    // false keeps the stored count and file list; only the order of the names is rewritten.
    WriteLoci(false);
    return row - 1;
}

int SpeciesConfig::MoveLocusDown(int row) {
    EnsureLoaded();
    if (row < 0 || row >= m_ws.NumLoci - 1)
        return row;
    // Row 0 swaps the first and second loci and returns 1; the last row and rows out of range come
    // back unchanged.
    std::swap(m_ws.LocusNames(row + 1), m_ws.LocusNames(row + 2));
    InvalidateLoadedData();
    WriteLoci(false);
    return row + 1;
}

bool SpeciesConfig::Done() {
    if (m_ws.NumLoci == 0) {
        m_ui.ShowMessage(Messages::NoLociEntered());
        return false;
    }
    m_loaded = false;
    return true;
}

std::string SpeciesConfig::LociList() const {
    std::string list;
    for (int i = 1; i <= m_ws.NumLoci; ++i) {
        if (i > 1)
            list += ",";
        list += m_ws.LocusNames(i);
    }
    return list;
}

// Profiles and multi-locus sequences have one column per locus in the order of the loci at the
// time they were loaded, so any change to the loci makes them unusable until loaded again.
void SpeciesConfig::SetLoci(std::vector<std::string> loci) {
    InvalidateLoadedData();
    // The count is narrowed to 16 bits. It stays in range because the adding paths stop at
    // kMaxLoci and stored counts are clamped to it.
    m_ws.LocusNames.Resize(static_cast<long>(loci.size()));
    for (std::size_t i = 0; i < loci.size(); ++i)
        m_ws.LocusNames(static_cast<long>(i) + 1) = std::move(loci[i]);
    m_ws.NumLoci = static_cast<int16_t>(loci.size());
}

void SpeciesConfig::WriteLoci(bool resetFiles) {
    if (resetFiles)
        INISetValue(m_ws.IniPath, "NumLoci", m_ws.CurrentSpecies, std::to_string(m_ws.NumLoci));
    INISetValue(m_ws.IniPath, "Loci", m_ws.CurrentSpecies, LociList());
    if (resetFiles)
        INISetValue(m_ws.IniPath, "Files", m_ws.CurrentSpecies,
                    Settings::EmptyFileList(m_ws.NumLoci));
}
