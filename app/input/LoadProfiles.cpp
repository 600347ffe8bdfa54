#include "input/LoadProfiles.h"

#include "core/Frontend.h"
#include "core/Messages.h"
#include "core/Numeric.h"
#include "core/SilentFrontend.h"
#include "core/TextCase.h"
#include "core/Workspace.h"
#include "input/LoadData.h"
#include "input/ProfileGrid.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace LoadProfiles {

namespace {

bool InProfileRange(const std::string& cell) {
    const auto v = ParseNumber(cell);
    return v && *v >= 1.0 && *v <= 32767.0;
}

int16_t AsInteger(const std::string& cell) {
    return static_cast<int16_t>(RoundHalfEven(ParseNumber(cell).value_or(0.0)));
}

// Ends a check: status and progress cleared, as after every early return.
void EndCheck(Frontend& ui) {
    ui.SetStatus("");
    ui.SetProgress(0);
}

// The ST consistency rules, in linear time. The rows accepted so far are consistent with each
// other, so each ST seen has one profile and each profile one ST; a new row conflicts with the
// first row that carries its ST (when the profiles differ) or its profile (when the STs differ),
// whichever comes first, exactly as comparing it with every earlier row in order would find.
class StConsistency {
public:
    struct Conflict {
        int row;
        bool sameSt; // true: ST with another profile; false: profile with another ST
        int16_t otherSt;
    };

    std::optional<Conflict> Check(int row, int16_t st, const std::string& profileKey) {
        std::optional<Conflict> found;
        if (auto it = m_bySt.find(st); it != m_bySt.end() && it->second.profile != profileKey)
            found = Conflict{it->second.row, true, st};
        if (auto it = m_byProfile.find(profileKey); it != m_byProfile.end() && it->second.st != st)
            if (!found || it->second.row < found->row)
                found = Conflict{it->second.row, false, it->second.st};
        if (!found) {
            m_bySt.try_emplace(st, First{row, st, profileKey});
            m_byProfile.try_emplace(profileKey, First{row, st, profileKey});
        }
        return found;
    }

private:
    struct First {
        int row;
        int16_t st;
        std::string profile;
    };
    std::unordered_map<int16_t, First> m_bySt;
    std::unordered_map<std::string, First> m_byProfile;
};

// A table without ST column typed or loaded under the ST option fills the ST column with the
// first locus and leaves the last column empty in every row.
bool LastColumnEmptyInEveryRow(const ProfileGrid& grid) {
    const int last = grid.Columns() - 1;
    for (int n = 1; n <= grid.MaxRows(); ++n)
        if (grid.RowHasData(n) && !grid.At(n, last).empty())
            return false;
    return true;
}

// The grid without the rows of the isolates with missing alleles; row numbers (and with them the
// metadata) stay where they were.
ProfileGrid WithoutRows(const ProfileGrid& grid,
                        const std::vector<IsolateWithMissingAlleles>& missing) {
    ProfileGrid rest = grid;
    for (const auto& isolate : missing)
        for (int c = 0; c < rest.Columns(); ++c)
            rest.Set(isolate.row, c, "");
    return rest;
}

// Whether leaving the isolates with missing alleles out is all the table needs: the other rows
// pass every check, and the rows left out would pass them too but for their missing cells, so
// that no other problem is passed over in silence.
bool OnlyAllelesMissing(const ProfileGrid& grid, ProfileGrid& rest, bool includeST,
                        const std::vector<IsolateWithMissingAlleles>& missing) {
    std::unordered_map<std::string, int> rowOfName;
    for (int n = 1; n <= grid.MaxRows(); ++n)
        if (grid.RowHasData(n) && !rowOfName.try_emplace(Lowercase(grid.At(n, 0)), n).second)
            return false;
    for (const auto& isolate : missing) {
        if (isolate.isolate.empty())
            return false;
        for (int c = 1; c < grid.Columns(); ++c) {
            const std::string& cell = grid.At(isolate.row, c);
            const bool alleleColumn = c >= (includeST ? 2 : 1);
            if (!InProfileRange(cell) && !(alleleColumn && IsMissingAllele(cell)))
                return false;
        }
    }
    SilentFrontend silent;
    int remaining = 0;
    return CheckIntegrity(rest, includeST, silent, remaining) && remaining > 0;
}

std::vector<Messages::IsolateMissingAlleles>
MissingList(const std::vector<IsolateWithMissingAlleles>& isolates) {
    std::vector<Messages::IsolateMissingAlleles> list;
    for (const auto& isolate : isolates)
        list.push_back({isolate.isolate, isolate.loci});
    return list;
}

// The part of OK after the checks of missing alleles: the checks, then the copy.
bool LoadChecked(ProfileGrid& grid, Workspace& ws, bool includeST, Frontend& ui) {
    int numStrains = 0;
    return CheckIntegrity(grid, includeST, ui, numStrains) &&
           LoadArray(grid, ws, includeST, numStrains, ui);
}

} // namespace

bool IsMissingAllele(std::string_view cell) {
    const auto value = ParseNumber(cell);
    return !value || *value == 0.0;
}

std::vector<IsolateWithMissingAlleles> FindMissingAlleles(const ProfileGrid& grid, bool includeST) {
    std::vector<IsolateWithMissingAlleles> found;
    for (int n = 1; n <= grid.MaxRows(); ++n) {
        if (!grid.RowHasData(n))
            continue;
        std::vector<std::string> loci;
        for (int c = includeST ? 2 : 1; c < grid.Columns(); ++c)
            if (IsMissingAllele(grid.At(n, c)))
                loci.push_back(grid.Heading(c));
        if (!loci.empty())
            found.push_back({n, grid.At(n, 0), std::move(loci)});
    }
    return found;
}

bool CheckIntegrity(ProfileGrid& grid, bool includeST, Frontend& ui, int& numStrains) {
    const int rows = grid.MaxRows();
    const int cols = grid.Columns();
    const int firstLocusCol = includeST ? 2 : 1;
    ui.SetProgressMax(rows);
    ui.SetProgress(0);
    ui.SetStatus("Checking data integrity ...");
    grid.attention.reset();
    grid.stColumnHint = ProfileGrid::StColumnHint::None;
    numStrains = 0;

    std::unordered_map<std::string, int> firstRowOfName;
    StConsistency stConsistency;
    for (int n = 1; n <= rows; ++n) {
        if (!grid.RowHasData(n))
            continue;
        ++numStrains;
        const std::string& name = grid.At(n, 0);
        if (name.empty()) {
            EndCheck(ui);
            grid.attention = ProfileGrid::Attention{n, std::nullopt, true, false};
            ui.ShowMessage(Messages::StrainNameMissing(n));
            return false;
        }
        const auto [it, isNew] = firstRowOfName.try_emplace(Lowercase(name), n);
        if (!isNew) {
            EndCheck(ui);
            grid.attention = ProfileGrid::Attention{it->second, std::nullopt, false, true};
            ui.ShowMessage(Messages::DuplicateStrainName(name));
            return false;
        }
        for (int c = 1; c < cols; ++c)
            if (!InProfileRange(grid.At(n, c))) {
                EndCheck(ui);
                grid.current = ProfileGrid::Cell{n, c};
                grid.attention = ProfileGrid::Attention{n, c, false, true};
                MessageBox box = Messages::InvalidProfile(name);
                if (includeST && cols > 2 && LastColumnEmptyInEveryRow(grid)) {
                    grid.stColumnHint = ProfileGrid::StColumnHint::UntickIncludeST;
                    box.lines.emplace_back(ProfileGrid::kUntickIncludeSTLine);
                }
                ui.ShowMessage(box);
                return false;
            }
        if (includeST) {
            std::string profileKey;
            for (int c = firstLocusCol; c < cols; ++c) {
                const int16_t allele = AsInteger(grid.At(n, c));
                profileKey.append(reinterpret_cast<const char*>(&allele), sizeof allele);
            }
            const int16_t st = AsInteger(grid.At(n, 1));
            if (const auto conflict = stConsistency.Check(n, st, profileKey)) {
                EndCheck(ui);
                if (conflict->sameSt) {
                    grid.attention =
                        ProfileGrid::Attention{conflict->row, std::nullopt, false, true};
                    ui.ShowMessage(Messages::StWithMultipleProfiles(st));
                } else {
                    grid.current = ProfileGrid::Cell{conflict->row, 1};
                    grid.attention = ProfileGrid::Attention{conflict->row, 1, false, true};
                    ui.ShowMessage(Messages::ProfileWithMultipleSts(st, conflict->otherSt));
                }
                return false;
            }
        }
        ui.SetProgress(n);
    }
    EndCheck(ui);
    return true;
}

bool LoadArray(ProfileGrid& grid, Workspace& ws, bool includeST, int numStrains, Frontend& ui) {
    if (numStrains == 0) {
        ui.ShowMessage(Messages::NoStrainsEntered());
        return false;
    }
    const int numLoci = ws.NumLoci;
    const int firstLocusCol = includeST ? 2 : 1;
    if (grid.Columns() != firstLocusCol + numLoci)
        throw AppError(AppError::kInternal, "The profile grid does not match the loci");

    Vec1<std::string> names(numStrains);
    Vec1<int16_t> sts(includeST ? numStrains : 0);
    Mat1<int16_t> profile(numStrains, numLoci);
    const int metadataColumns = grid.MetadataColumns();
    Vec1<std::vector<std::string>> metadata(metadataColumns > 0 ? numStrains : 0);
    ui.SetStatus("Loading data into array ...");
    ui.SetProgressMax(grid.MaxRows());
    ui.SetProgress(0);
    int k = 1;
    for (int n = 1; n <= grid.MaxRows() && k <= numStrains; ++n) {
        if (grid.At(n, 0).empty())
            continue;
        names(k) = grid.At(n, 0);
        if (includeST)
            sts(k) = AsInteger(grid.At(n, 1));
        for (int l = 1; l <= numLoci; ++l) {
            const std::string& cell = grid.At(n, firstLocusCol + l - 1);
            if (!IsNumeric(cell)) {
                EndCheck(ui);
                ui.ShowMessage(Messages::NonNumericProfileData());
                return false;
            }
            profile(k, l) = AsInteger(cell);
        }
        for (int m = 0; m < metadataColumns; ++m)
            metadata(k).push_back(grid.Metadata(n, m));
        ++k;
        ui.SetProgress(n);
    }
    if (k - 1 != numStrains)
        throw AppError(AppError::kInternal, "The profile grid changed during loading");

    ws.NumStrains = static_cast<int16_t>(numStrains);
    ws.StrainName = std::move(names);
    ws.StrainST = std::move(sts);
    ws.Profile = std::move(profile);
    ws.MetadataNames = grid.MetadataNames();
    ws.StrainMetadata = std::move(metadata);
    EndCheck(ui);
    ui.Log(std::to_string(numStrains) + " strain profiles (" + std::to_string(numLoci) +
           " loci) successfully loaded.");
    return true;
}

bool Confirm(ProfileGrid& grid, Workspace& ws, bool includeST, Frontend& ui,
             MissingAllelePolicy missing) {
    const bool wasLoaded = ws.ProfilesLoaded;
    ws.ProfilesLoaded = false;
    ui.MenuEnable(DataState::Of(ws));
    bool loaded = false;
    std::vector<IsolateWithMissingAlleles> leftOut;
    if (missing != MissingAllelePolicy::Refuse)
        leftOut = FindMissingAlleles(grid, includeST);
    std::optional<ProfileGrid> rest;
    if (!leftOut.empty()) {
        rest.emplace(WithoutRows(grid, leftOut));
        if (!OnlyAllelesMissing(grid, *rest, includeST, leftOut) ||
            (missing == MissingAllelePolicy::Ask &&
             !ui.AskYesNo(Messages::IsolatesWithMissingAlleles(MissingList(leftOut)))))
            rest.reset();
    }
    if (rest) {
        loaded = LoadChecked(*rest, ws, includeST, ui);
        if (loaded)
            ui.Log(std::to_string(leftOut.size()) + " isolate" + (leftOut.size() == 1 ? "" : "s") +
                   " with missing alleles left out.");
    } else {
        loaded = LoadChecked(grid, ws, includeST, ui);
    }
    if (!loaded) {
        // The table loaded before stays usable: a failed load changes nothing.
        ws.ProfilesLoaded = wasLoaded;
        ui.MenuEnable(DataState::Of(ws));
        return false;
    }
    ws.IncludeST = includeST;
    ws.StrainSelected.Resize(ws.NumStrains, true);
    ws.ProfilesLoaded = true;
    // Sequences loaded before the table may lack alleles its isolates carry.
    if (ws.SequencesLoaded)
        LoadData::DeselectLeftOut(ws, ui);
    ui.MenuEnable(DataState::Of(ws));
    return true;
}

bool CheckProfSeqs(const Workspace& ws, Frontend& ui) {
    const auto leftOut = [&ws](int l, int a) {
        if (ws.LeftOutAlleles.Size() < l)
            return false;
        const auto& out = ws.LeftOutAlleles(l);
        return std::binary_search(out.begin(), out.end(), a);
    };
    // Every allele of the table must lie within the file, but for those the load left out of the
    // alignment on purpose: their isolates were deselected, and are named below if selected again.
    for (int l = 1; l <= ws.NumLoci; ++l) {
        int highest = 0;
        for (int s = 1; s <= ws.NumStrains; ++s)
            if (const int a = ws.Profile(s, l); !leftOut(l, a))
                highest = std::max(highest, a);
        if (highest > ws.HighestSeqAllele(l)) {
            ui.ShowMessage(Messages::SequenceMissing(ws.LocusNames(l)));
            return false;
        }
    }
    // A file numbered by its headers may leave out numbers below its highest, and the alignment
    // leaves out alleles that shift the frame: a selected isolate that uses one has no sequence to
    // analyse.
    for (int s = 1; s <= ws.NumStrains; ++s)
        for (int l = 1; l <= ws.NumLoci; ++l)
            if (const int a = ws.Profile(s, l);
                ws.StrainSelected(s) && a >= 1 &&
                (a > ws.HighestSeqAllele(l) || ws.Seq(l, a).empty())) {
                ui.ShowMessage(
                    Messages::AlleleSequenceMissing(ws.StrainName(s), ws.LocusNames(l), a));
                return false;
            }
    return true;
}

} // namespace LoadProfiles
