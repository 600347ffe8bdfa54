// The whole BURST analysis over every ST of the largest scheme (19,242 STs of Neisseria, one
// isolate each): input file, engine, result and distance files, report, summary views and, at
// group definitions above 4, the expanded views drawn by the diagram library.
#include "QuietFrontend.h"
#include "core/Session.h"
#include "input/LoadProfiles.h"
#include "input/ProfileGrid.h"
#include "lineage/BURST.h"
#include "platform/TempFiles.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const std::string kTable = std::string(TAVRIN_MLST_DATA) + "/neisseria/isolates_all_sts.txt";

struct Fixture {
    std::string dir = (std::filesystem::temp_directory_path() / "tavrin-burst-bench/").string();
    QuietFrontend ui;
    Session session{ui, std::string(TAVRIN_BIN_DIR) + "/", dir};

    Fixture() {
        std::filesystem::create_directories(dir);
        Workspace& ws = session.ws;
        const char* loci[] = {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"};
        ws.LocusNames.Resize(7);
        for (int l = 1; l <= 7; ++l)
            ws.LocusNames(l) = loci[l - 1];
        ws.NumLoci = 7;
        ProfileGrid grid(32766, ProfileGrid::HeadingsFor(ws, true));
        if (!grid.LoadFile(kTable, ui) || !LoadProfiles::Confirm(grid, ws, true, ui))
            std::abort();
    }
    ~Fixture() {
        session.report.Clear();
        TempFiles::DeleteTemporaryFiles(dir);
    }
    void Run(const BURST::BurstOptions& options, const BURST::BurstFiles& files) {
        if (!BURST::BURSTInput(session.ws, files.input) ||
            !BURST::PerformAnalysis(session, options, files))
            std::abort();
        // Each run starts from an empty report and folder, as after Clear Display.
        session.report.Clear();
        TempFiles::DeleteTemporaryFiles(dir);
    }
};

void Analysis(benchmark::State& state, bool expandedViews) {
    if (!std::filesystem::exists(kTable)) {
        state.SkipWithError("no MLST data");
        return;
    }
    Fixture f;
    BURST::BurstOptions options;
    options.groupDefinition = static_cast<int>(state.range(0));
    BURST::BurstFiles files = BURST::BurstFiles::For(f.session.ws);
    if (!expandedViews)
        files.diagramLibrary = f.dir + "no-diagram-library.so";
    for (auto _ : state)
        f.Run(options, files);
    state.counters["STs"] = f.session.ws.NumStrains;
}

void BM_BurstWholeAnalysis(benchmark::State& state) {
    Analysis(state, true);
}
BENCHMARK(BM_BurstWholeAnalysis)->Arg(6)->Arg(5)->Arg(3)->Unit(benchmark::kSecond);

// The program's own share: everything but the diagram library's pages.
void BM_BurstWithoutExpandedViews(benchmark::State& state) {
    Analysis(state, false);
}
BENCHMARK(BM_BurstWithoutExpandedViews)->Arg(6)->Arg(5)->Arg(3)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
