// The profile table: a tab-delimited file read into the profile grid, or clipboard text pasted
// into it, then the dialog's OK (the checks and the copy into the data set), as the profile
// dialog does them.
//
// Input: byte 0 holds the options (bit 0: the table has an ST column; bit 1: paste instead of
// load; bits 2-4: the number of loci less one), byte 1 the grid's rows (2 + the value; 255 stands
// for the largest grid, 32766 rows); in paste mode bytes 2 and 3 give the cell the paste starts
// at. Then the file's text; in paste mode the grid's earlier contents, the separator byte 0x1e
// and the clipboard text. The field of the maximum number of isolates gets the start of the text.
//
// Checked besides the sanitizers: every refusal shows a message; a refused paste gives the grid
// back as it was; a refused OK leaves the data set as it was; a table taken in holds what the
// checks promise (names present and distinct, alleles and STs in 1..32767, one profile per ST);
// a saved grid reads back to the same text; the loci a heading names without a species are named
// fields of that heading, none of them a metadata column.
#include "FuzzCheck.h"
#include "FuzzFrontend.h"
#include "FuzzInput.h"
#include "WorkspaceText.h"
#include "core/Settings.h"
#include "core/TextCase.h"
#include "core/Workspace.h"
#include "input/LoadProfiles.h"
#include "input/ProfileGrid.h"
#include "input/ProfileHeading.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace {

int CountRowsWithData(const ProfileGrid& grid) {
    int n = 0;
    for (int r = 1; r <= grid.MaxRows(); ++r)
        n += grid.RowHasData(r) ? 1 : 0;
    return n;
}

void CheckTakenTable(const Workspace& ws, const ProfileGrid& grid, bool includeST) {
    FUZZ_CHECK(ws.ProfilesLoaded && ws.IncludeST == includeST, "flags after a load");
    FUZZ_CHECK(ws.NumStrains == CountRowsWithData(grid), "one isolate per row with text");
    FUZZ_CHECK(ws.StrainSelected.Size() == ws.NumStrains, "every isolate selectable");
    std::set<std::string> names;
    std::map<int16_t, std::vector<int16_t>> profileOfSt;
    for (int s = 1; s <= ws.NumStrains; ++s) {
        FUZZ_CHECK(!ws.StrainName(s).empty(), "isolate " + std::to_string(s) + " has a name");
        FUZZ_CHECK(names.insert(Lowercase(ws.StrainName(s))).second,
                   "isolate name " + ws.StrainName(s) + " used once");
        FUZZ_CHECK(ws.StrainSelected(s), "isolate " + std::to_string(s) + " selected");
        std::vector<int16_t> profile;
        for (int l = 1; l <= ws.NumLoci; ++l) {
            FUZZ_CHECK(ws.Profile(s, l) >= 1, "allele in 1..32767");
            profile.push_back(ws.Profile(s, l));
        }
        if (includeST) {
            FUZZ_CHECK(ws.StrainST(s) >= 1, "ST in 1..32767");
            const auto [it, isNew] = profileOfSt.try_emplace(ws.StrainST(s), profile);
            FUZZ_CHECK(isNew || it->second == profile,
                       "ST " + std::to_string(ws.StrainST(s)) + " has one profile");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::uint8_t options = input.Byte();
    const bool includeST = (options & 1) != 0;
    const bool paste = (options & 2) != 0;
    const int numLoci = 1 + ((options >> 2) & 7);
    const std::uint8_t rows = input.Byte();
    const int maxRows = rows == 255 ? Settings::kMaxMaxStrains : 2 + rows;
    const std::uint8_t startRow = paste ? input.Byte() : 0;
    const std::uint8_t startCol = paste ? input.Byte() : 0;

    FuzzFrontend ui;
    Workspace ws;
    SetLoci(ws, numLoci);
    LoadEarlierProfiles(ws, !includeST);
    ProfileGrid grid(maxRows, ProfileGrid::HeadingsFor(ws, includeST));

    if (!paste) {
        const std::string_view text = input.Rest();
        const std::string_view firstLine = text.substr(0, text.find_first_of("\r\n"));
        for (const auto& locus : ProfileHeading::ListLoci(text))
            FUZZ_CHECK(!locus.empty() && !SameText(locus, "clonal_complex") &&
                           !SameText(locus, "species") &&
                           firstLine.find(locus) != std::string_view::npos,
                       "a listed locus is a named field of the heading, not metadata");
        const bool loaded = grid.LoadText(input.Rest(), ui);
        FUZZ_CHECK(loaded == ui.messages.empty(), "a refused load shows one message");
        if (loaded) {
            const std::string saved = grid.SaveText();
            ProfileGrid again(maxRows, ProfileGrid::HeadingsFor(ws, includeST));
            FUZZ_CHECK(again.LoadText(saved, ui), "a saved grid loads");
            FUZZ_CHECK(again.SaveText() == saved, "a saved grid reads back the same");
        }
    } else {
        const auto parts = input.Parts(2);
        grid.LoadText(parts[0], ui);
        grid.current = ProfileGrid::Cell{1 + startRow % maxRows, startCol % grid.Columns()};
        const std::string before = grid.SaveText();
        ui.Reset();
        const bool pasted = grid.Paste(parts.size() > 1 ? parts[1] : std::string_view(), ui);
        FUZZ_CHECK(pasted == ui.messages.empty(), "a refused paste shows one message");
        if (!pasted)
            FUZZ_CHECK(grid.SaveText() == before, "a refused paste changes nothing");
    }

    ui.Reset();
    const std::string earlier = ProfileTableText(ws);
    // Isolates with missing alleles are refused here, so that every row with text is an isolate;
    // the policy that leaves them out is checked after this.
    if (LoadProfiles::Confirm(grid, ws, includeST, ui, LoadProfiles::MissingAllelePolicy::Refuse)) {
        FUZZ_CHECK(ui.messages.empty(), "a table taken in shows no message");
        CheckTakenTable(ws, grid, includeST);
    } else {
        FUZZ_CHECK(ui.messages.size() == 1, "a refused table shows one message");
        FUZZ_CHECK(ProfileTableText(ws) == earlier, "a refused table leaves the data set");
    }

    // Leaving out isolates with missing alleles takes in at most the rows with text, and a refusal
    // still leaves the data set as it was.
    ui.Reset();
    const std::string beforeSkip = ProfileTableText(ws);
    if (LoadProfiles::Confirm(grid, ws, includeST, ui, LoadProfiles::MissingAllelePolicy::Skip))
        FUZZ_CHECK(ws.NumStrains >= 1 && ws.NumStrains <= CountRowsWithData(grid),
                   "isolates left out, never added");
    else
        FUZZ_CHECK(ProfileTableText(ws) == beforeSkip, "a refused table leaves the data set");

    const MaxStrainsEdit edit = EditMaxStrains(input.Rest().substr(0, 12));
    FUZZ_CHECK(edit.fieldText.size() <= 5, "the field holds at most 5 characters");
    if (edit.newMax)
        FUZZ_CHECK(*edit.newMax >= Settings::kMinMaxStrains &&
                       *edit.newMax <= Settings::kMaxMaxStrains,
                   "a new maximum within 2..32766");
    return 0;
}
