// Loading the allele files of the largest bundled scheme and the sequence summaries over every
// ST of that scheme as one isolate each, report writing included.

#include "QuietFrontend.h"
#include "SchemeSession.h"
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
    ws.LocusNames.Resize(static_cast<long>(kSchemeLoci.size()));
    for (std::size_t i = 0; i < kSchemeLoci.size(); ++i)
        ws.LocusNames(static_cast<long>(i) + 1) = kSchemeLoci[i];
    ws.NumLoci = static_cast<int16_t>(kSchemeLoci.size());
    const auto files = SchemeFiles();
    for (auto _ : state)
        if (!LoadData::LoadSequenceFiles(ws, ui, files))
            state.SkipWithError("load failed");
}
BENCHMARK(BM_LoadSevenAlleleFiles)->Unit(benchmark::kMillisecond);

void RunAnalysis(benchmark::State& state, const std::function<bool(Session&)>& analysis) {
    if (!HaveScheme(state))
        return;
    QuietFrontend ui;
    SchemeSession scheme(ui);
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
