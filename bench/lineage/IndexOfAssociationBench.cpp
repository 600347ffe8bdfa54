// The index of association over 32,766 real profiles: the pair sums from allele counts per locus
// and per pair of loci, against the classic loop over every pair of isolates (the baseline).
#include "LineageBenchData.h"
#include "QuietFrontend.h"
#include "core/Session.h"
#include "lineage/IaSignificance.h"
#include "lineage/IndAs.h"
#include "lineage/SelectedProfiles.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

void BM_IndexOfAssociationSums(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Workspace ws;
    if (!LoadRealIsolates(ws, n)) {
        state.SkipWithError("no MLST data");
        return;
    }
    const SelectedProfiles p = SelectProfiles(ws);
    for (auto _ : state)
        benchmark::DoNotOptimize(IndAs::CountPairSums(p));
    state.counters["isolates"] = n;
}
BENCHMARK(BM_IndexOfAssociationSums)->Arg(10000)->Arg(32766)->Unit(benchmark::kMillisecond);

void BM_IndexOfAssociationClassicPairs(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Workspace ws;
    if (!LoadRealIsolates(ws, n)) {
        state.SkipWithError("no MLST data");
        return;
    }
    const SelectedProfiles p = SelectProfiles(ws);
    for (auto _ : state) {
        int64_t sumD = 0;
        int64_t sumD2 = 0;
        for (int a = 2; a <= n; ++a)
            for (int b = 1; b < a; ++b) {
                int64_t d = 0;
                for (int l = 0; l < p.numLoci; ++l)
                    d += p.Row(a)[l] != p.Row(b)[l];
                sumD += d;
                sumD2 += d * d;
            }
        benchmark::DoNotOptimize(sumD);
        benchmark::DoNotOptimize(sumD2);
    }
    state.counters["isolates"] = n;
}
BENCHMARK(BM_IndexOfAssociationClassicPairs)
    ->Arg(10000)
    ->Arg(32766)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The whole analysis with its report section.
void BM_IndexOfAssociationAnalysis(benchmark::State& state) {
    const std::string dir = (std::filesystem::temp_directory_path() / "tavrin-ia-bench/").string();
    std::filesystem::create_directories(dir);
    QuietFrontend ui;
    Session session(ui, dir, dir);
    if (!LoadRealIsolates(session.ws, 32766)) {
        state.SkipWithError("no MLST data");
        return;
    }
    for (auto _ : state) {
        if (!IndAs::Ia(session))
            state.SkipWithError("the analysis failed");
        session.report.Clear();
    }
}
BENCHMARK(BM_IndexOfAssociationAnalysis)->Unit(benchmark::kMillisecond);

// The permutation test of the standardised index: 1,000 trials over every Neisseria ST, each
// trial counting allele pairs per pair of loci, on every core.
void BM_IndexOfAssociationPermutationTest(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Workspace ws;
    if (!LoadRealIsolates(ws, n)) {
        state.SkipWithError("no MLST data");
        return;
    }
    const SelectedProfiles p = SelectProfiles(ws);
    for (auto _ : state)
        benchmark::DoNotOptimize(IaSignificance::PermutationTest(p, 1000, 12345));
    state.counters["isolates"] = n;
    state.counters["trials"] = 1000;
}
BENCHMARK(BM_IndexOfAssociationPermutationTest)
    ->Arg(19242)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
