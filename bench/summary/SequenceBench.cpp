// Loading the allele files of the largest bundled scheme and the sequence summaries over every
// ST of that scheme as one isolate each, report writing included.

#include "QuietFrontend.h"
#include "core/Launch.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "input/LoadData.h"
#include "input/LoadProfiles.h"
#include "input/ProfileGrid.h"
#include "platform/AppPaths.h"
#include "platform/PrivateTempFolder.h"
#include "summary/CodonUsage.h"
#include "summary/Summary.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kScheme = std::string(TAVRIN_MLST_DATA) + "/neisseria/";
const std::vector<std::string> kLoci = {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"};

std::vector<std::string> SchemeFiles() {
    std::vector<std::string> files;
    for (const auto& locus : kLoci)
        files.push_back(kScheme + "equal_length/" + locus + ".fas");
    return files;
}

// A session in a fresh folder with the genetic code file, the scheme's loci, every ST as an
// isolate and the allele sequences loaded.
struct SchemeSession {
    SchemeSession() {
        if (!folder.Made())
            return;
        std::filesystem::copy_file(std::string(TAVRIN_BIN_DIR) + "/" + kGeneticCodeFileName,
                                   folder.Path() + kGeneticCodeFileName);
        session = std::make_unique<Session>(ui, folder.Path(), folder.Path());
        if (!Launch(*session))
            return;
        session->species.EnsureLoaded();
        Workspace& ws = session->ws;
        ProfileGrid grid(Settings::kMaxMaxStrains, ProfileGrid::HeadingsFor(ws, true));
        if (!grid.LoadFile(kScheme + "isolates_all_sts.txt", ui) ||
            !LoadProfiles::Confirm(grid, ws, true, ui) ||
            !LoadData::LoadSequenceFiles(ws, ui, SchemeFiles()))
            return;
        ready = true;
    }

    QuietFrontend ui;
    PrivateTempFolder folder{AppPaths::TemporaryDirectory(), "tavrin-bench-"};
    std::unique_ptr<Session> session;
    bool ready = false;
};

bool HaveScheme(benchmark::State& state) {
    if (std::filesystem::exists(kScheme))
        return true;
    state.SkipWithError("no MLST data");
    return false;
}

// What the Load button does: read and check the seven files, swap them into the data set and
// store the list for the species.
void BM_LoadSevenAlleleFiles(benchmark::State& state) {
    if (!HaveScheme(state))
        return;
    QuietFrontend ui;
    PrivateTempFolder folder(AppPaths::TemporaryDirectory(), "tavrin-bench-");
    Workspace ws;
    ws.IniPath = folder.Path() + "vext.ini";
    ws.CurrentSpecies = "Neisseria meningitidis";
    ws.LocusNames.Resize(static_cast<long>(kLoci.size()));
    for (std::size_t i = 0; i < kLoci.size(); ++i)
        ws.LocusNames(static_cast<long>(i) + 1) = kLoci[i];
    ws.NumLoci = static_cast<int16_t>(kLoci.size());
    const auto files = SchemeFiles();
    for (auto _ : state)
        if (!LoadData::LoadSequenceFiles(ws, ui, files))
            state.SkipWithError("load failed");
}
BENCHMARK(BM_LoadSevenAlleleFiles)->Unit(benchmark::kMillisecond);

void RunAnalysis(benchmark::State& state, const std::function<bool(Session&)>& analysis) {
    if (!HaveScheme(state))
        return;
    SchemeSession scheme;
    if (!scheme.ready) {
        state.SkipWithError("setup failed");
        return;
    }
    for (auto _ : state) {
        if (!analysis(*scheme.session))
            state.SkipWithError("analysis refused");
        state.PauseTiming();
        scheme.session->report.Clear();
        state.ResumeTiming();
    }
}

void BM_PolymorphicSitesAllSts(benchmark::State& state) {
    RunAnalysis(state, Summary::Polymorph);
}
void BM_GcContentAllSts(benchmark::State& state) {
    RunAnalysis(state, Summary::GC);
}
void BM_CodonUsageAllSts(benchmark::State& state) {
    RunAnalysis(state, CodonUsage::CodonUsageAnalysis);
}
BENCHMARK(BM_PolymorphicSitesAllSts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GcContentAllSts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodonUsageAllSts)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
