#include "core/Workspace.h"
#include "lineage/BURST.h"
#include "platform/AppError.h"

#include <fstream>

namespace BURST {

BurstFiles BurstFiles::For(const Workspace& ws) {
    return BurstFiles{ws.TempPath + kInputFileName,  ws.TempPath + kDistanceFileName,
                      ws.TempPath + kResultFileName, ws.TempPath,
                      ws.AppPath + kEngineLibrary,   ws.AppPath + kDiagramLibrary};
}

bool BURSTInput(const Workspace& ws) {
    return BURSTInput(ws, BurstFiles::For(ws).input);
}

bool BURSTInput(const Workspace& ws, const std::string& inputPath) {
    if (!ws.IncludeST)
        return false;
    // The whole file is put together first and written at once: tens of thousands of isolates
    // make one short write instead of as many small ones.
    std::string text;
    text.reserve(static_cast<std::size_t>(ws.CountStrainSelect()) *
                 (6 + 6 * static_cast<std::size_t>(ws.NumLoci) + 2));
    for (int s = 1; s <= ws.NumStrains; ++s) {
        if (!ws.StrainSelected(s))
            continue;
        text += std::to_string(ws.StrainST(s));
        for (int l = 1; l <= ws.NumLoci; ++l) {
            text += '\t';
            text += std::to_string(ws.Profile(s, l));
        }
        text += "\r\n";
    }
    std::ofstream out(inputPath, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out)
        throw AppError(AppError::kPathFileAccess, "Path/File access error: " + inputPath);
    return true;
}

} // namespace BURST
