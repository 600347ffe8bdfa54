// The whole BURST analysis over every ST of each bundled scheme (19,242 STs of Neisseria, 10,780
// of S. aureus, 14,888 of Campylobacter, one isolate each): input file, engine, result and
// distance files, report, summary views, the GraphML network and, at group definitions above 4,
// the expanded views drawn by the diagram library. bench/lineage/compare-goeburst.sh times the
// same runs of the batch tool beside goeBURST.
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

const char* const kSchemes[] = {"neisseria", "saureus", "campylobacter"};

std::string TableOf(int scheme) {
    return std::string(TAVRIN_MLST_DATA) + "/" + kSchemes[scheme] + "/isolates_all_sts.txt";
}

struct Fixture {
    std::string dir = (std::filesystem::temp_directory_path() / "tavrin-burst-bench/").string();
    QuietFrontend ui;
    Session session{ui, std::string(TAVRIN_BIN_DIR) + "/", dir};

    explicit Fixture(const std::string& table) {
        std::filesystem::create_directories(dir);
        Workspace& ws = session.ws;
        const char* loci[] = {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"};
        ws.LocusNames.Resize(7);
        for (int l = 1; l <= 7; ++l)
            ws.LocusNames(l) = loci[l - 1];
        ws.NumLoci = 7;
        ProfileGrid grid(32766, ProfileGrid::HeadingsFor(ws, true));
        if (!grid.LoadFile(table, ui) || !LoadProfiles::Confirm(grid, ws, true, ui))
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
    const std::string table = TableOf(static_cast<int>(state.range(0)));
    if (!std::filesystem::exists(table)) {
        state.SkipWithError("no MLST data");
        return;
    }
    state.SetLabel(kSchemes[state.range(0)]);
    Fixture f(table);
    BURST::BurstOptions options;
    options.groupDefinition = static_cast<int>(state.range(1));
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
BENCHMARK(BM_BurstWholeAnalysis)
    ->ArgsProduct({{0, 1, 2}, {6, 5, 3}})
    ->Unit(benchmark::kMillisecond);

// The program's own share: everything but the diagram library's pages.
void BM_BurstWithoutExpandedViews(benchmark::State& state) {
    Analysis(state, false);
}
BENCHMARK(BM_BurstWithoutExpandedViews)
    ->ArgsProduct({{0, 1, 2}, {6, 5, 3}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
