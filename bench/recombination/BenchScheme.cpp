/*
 * Sets up benchmark fixtures: a fresh scratch folder holding the genetic code file, a generated
 * isolate table and a session loaded with a scheme. The folder is made first because the session
 * is created in it and the table is written into it. Loading then runs launch, profile table and
 * allele files in that order.
 */
#include "BenchScheme.h"

#include "core/Launch.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "input/LoadData.h"
#include "input/LoadProfiles.h"
#include "input/ProfileGrid.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

bool LoadSchemeForBench(Session& session, Frontend& ui, const std::string& schemeFolder,
                        const std::string& tablePath) {
    if (!Launch(session))
        return false;
    session.species.EnsureLoaded();
    Workspace& ws = session.ws;
    std::vector<std::string> files;
    for (long l = 1; l <= ws.NumLoci; ++l)
        files.push_back(schemeFolder + "equal_length/" + ws.LocusNames(l) + ".fas");
    ProfileGrid grid(Settings::kMaxMaxStrains, ProfileGrid::HeadingsFor(ws, true));
    // The && chain stops at the first failing step, so the allele files are read only once the
    // profile table has been loaded and confirmed.
    return grid.LoadFile(tablePath, ui) && LoadProfiles::Confirm(grid, ws, true, ui) &&
           LoadData::LoadSequenceFiles(ws, ui, files);
}

std::string WriteDiagonalTable(const std::string& folder, int count, int loci) {
    const std::string path = folder + "diagonal.txt";
    std::ofstream out(path, std::ios::binary);
    for (int i = 1; i <= count; ++i) {
        // Each row is the name, ST i, then allele i once per locus; count 2 and loci 2 give
        // "iso2\t2\t2\t2".
        out << "iso" << i << '\t' << i;
        for (int l = 0; l < loci; ++l)
            out << '\t' << i;
        out << "\r\n";
    }
    return path;
}

std::string BenchFolder() {
    std::string folder = (std::filesystem::temp_directory_path() / "tavrin-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the string's own buffer, so folder already holds the created
    // name afterwards.
    if (mkdtemp(folder.data()) == nullptr)
        return "";
    folder += "/";
    std::filesystem::copy_file(std::string(TAVRIN_BIN_DIR) + "/" + kGeneticCodeFileName,
                               folder + kGeneticCodeFileName);
    return folder;
}
