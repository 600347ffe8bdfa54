#include "core/CommandRunner.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "lineage/BURST.h"
#include "lineage/BurstLibraries.h"

#include <filesystem>

namespace BURST {

bool CallBurst(Frontend& ui, const BurstFiles& files, int groupDefinition, int numLoci) {
    const BurstFunction burst = BindBurst(ui, files.engineLibrary);
    if (burst == nullptr)
        return false;
    // The engine leaves its output files alone when it cannot write them or fails early; files of
    // an earlier run must not then be read as this run's result.
    std::error_code ignored;
    std::filesystem::remove(files.result, ignored);
    std::filesystem::remove(files.distance, ignored);
    // The engine's return value says no more than its result file, which is what is read.
    burst(files.input.c_str(), files.distance.c_str(), files.result.c_str(), groupDefinition,
          numLoci);
    return true;
}

bool PerformAnalysis(Session& session, const BurstOptions& options) {
    return PerformAnalysis(session, options, BurstFiles::For(session.ws));
}

bool PerformAnalysis(Session& session, const BurstOptions& options, const BurstFiles& files) {
    Frontend& ui = session.ui;
    const int numLoci = session.ws.NumLoci;
    if (options.groupDefinition < 1 || options.groupDefinition > numLoci) {
        ui.ShowMessage(Messages::InvalidGroupDefinition(options.groupDefinition, numLoci));
        return false;
    }
    ui.SetStatus("Performing BURST analysis.  Please wait ...");
    ui.Yield();
    bool done = TrapErrors(ui, "BURST.CallBurst",
                           [&] { return CallBurst(ui, files, options.groupDefinition, numLoci); });
    if (done) {
        ui.SetStatus("Parsing data and generating postscript files ...");
        ui.Yield();
        done = TrapErrors(ui, "BURST.ParseOutput",
                          [&] { return ParseOutput(session, options, files); });
    }
    ui.SetStatus("");
    return done;
}

} // namespace BURST
