/*
 * Writes the selected isolates' pairwise distances as a NEXUS file: a taxa block, then a distances
 * block holding the lower triangle with the diagonal. DisMatrix opens the target with a large
 * buffer, has WriteDistanceNexus fill it, and shows a message when any write or the close fails.
 * RunDisMatrix always writes into the workspace's temporary folder first, then copies that file to
 * options.out when one is given. Each row is built from a table of ready-made cells indexed by the
 * number of loci a pair shares, so each pair costs one SharedLoci call and one append.
 */
#include "core/Messages.h"
#include "core/NexusText.h"
#include "core/Session.h"
#include "core/Version.h"
#include "lineage/DisMat.h"
#include "lineage/SelectedProfiles.h"
#include "lineage/StepProgress.h"
#include "platform/SafeFile.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace DisMat {

namespace {

// The file is opened in binary mode, so these endings reach the file unchanged.
constexpr const char* kEol = "\r\n";

} // namespace

bool WriteDistanceNexus(std::ostream& out, const Workspace& ws, Frontend& ui) {
    const SelectedProfiles profiles = SelectProfiles(ws);
    const ProfileDistance distance = CalcDistanceMatrix(ws);
    const int n = profiles.Size();
    const int numLoci = profiles.numLoci;

    out << "#NEXUS" << kEol << kEol;
    out << "[Distance matrix calculated by " << Program::kName << " " << Program::VersionText()
        << " from VEXT data]" << kEol << kEol;
    out << "BEGIN taxa;" << kEol;
    out << "   DIMENSIONS ntax=" << n << ";" << kEol;
    out << "TAXLABELS" << kEol;
    std::vector<std::string> labels;
    labels.reserve(static_cast<std::size_t>(n));
    for (int m = 1; m <= n; ++m) {
        labels.push_back(
            NexusLabel(ws.StrainName(profiles.strains[static_cast<std::size_t>(m - 1)])));
        out << "   " << labels.back() << kEol;
    }
    out << ";" << kEol << "END;" << kEol << kEol;
    out << "BEGIN distances;" << kEol;
    out << "   DIMENSIONS ntax=" << n << ";" << kEol;
    out << "   FORMAT" << kEol;
    out << "       triangle=LOWER" << kEol;
    out << "       diagonal" << kEol;
    out << "       labels" << kEol;
    out << "       missing=?" << kEol;
    out << "   ;" << kEol;
    out << "MATRIX" << kEol;

    // Each cell is a TAB and the value, looked up by the number of loci the pair shares.
    std::vector<std::string> cells;
    // The table holds numLoci + 1 cells, one for each count from 0 to numLoci; with 7 loci, a pair
    // sharing 5 reads cells[5].
    for (int shared = 0; shared <= numLoci; ++shared)
        cells.push_back("\t" + distance.TextForSharedLoci(shared));

    ui.SetStatus("Calculating distance matrix ...");
    StepProgress progress(ui, ws.NumStrains);
    std::string line;
    int m = 0;
    // Every strain counts towards progress, but only selected ones make rows. m counts the
    // selected strains seen so far and indexes both profiles and labels. The loop ends early once
    // the stream has failed.
    for (int s = 1; s <= ws.NumStrains && out; ++s) {
        if (ws.StrainSelected(s)) {
            ++m;
            const int16_t* row = profiles.Row(m);
            line = labels[static_cast<std::size_t>(m - 1)];
            // j stops at m, giving the lower triangle with the diagonal that FORMAT declares: row
            // 3 has three cells, the last one the isolate against itself.
            for (int j = 1; j <= m; ++j)
                line += cells[static_cast<std::size_t>(SharedLoci(row, profiles.Row(j), numLoci))];
            line += kEol;
            out.write(line.data(), static_cast<std::streamsize>(line.size()));
        }
        progress.Step(s);
    }
    out << ";" << kEol << "END;" << kEol;
    out.flush();
    ui.SetProgress(0);
    ui.SetStatus("");
    // False if any write failed, whether in the header, a row or the flush.
    return static_cast<bool>(out);
}

bool DisMatrix(Session& session, const std::string& path) {
    Workspace& ws = session.ws;
    bool written = false;
    {
        // The vector is declared before the stream, so it is destroyed after it. The buffer is
        // handed over before open.
        std::vector<char> buffer(1 << 20);
        std::ofstream out;
        out.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        out.open(path, std::ios::binary | std::ios::trunc);
        written = out && WriteDistanceNexus(out, ws, session.ui);
        out.close();
        // close writes what is still buffered, so a failure there shows only in fail() afterwards.
        written = written && !out.fail();
    }
    if (!written) {
        session.ui.ShowMessage(Messages::FileNotSaved(path));
        return false;
    }
    // The caller that shows the file in the converted-file viewer passes this format name along
    // with it.
    ws.ConvertedFormatName = "NEXUS";
    session.ui.Log("Distance matrix calculated (NEXUS file format).");
    return true;
}

bool DisMatrix(Session& session) {
    return DisMatrix(session, session.ws.TempPath + kFileName);
}

bool RunDisMatrix(Session& session, const DisMatrixOptions& options) {
    const std::string path = session.ws.TempPath + kFileName;
    if (!DisMatrix(session, path))
        return false;
    if (!options.out)
        return true;
    // Copy returns a non-empty text on failure. The temporary file stays written either way.
    if (!SafeFile::Copy(path, *options.out).empty()) {
        session.ui.ShowMessage(Messages::FileNotSaved(*options.out));
        return false;
    }
    return true;
}

} // namespace DisMat
