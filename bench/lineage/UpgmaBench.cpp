// UPGMA clustering of real profiles: the row-minimum clustering against the classic scan of every
// pair at every step (the baseline, on the sizes it can finish), then the fast one alone up to
// 32,766 isolates, and the whole analysis with its picture and Newick file.
#include "LineageBenchData.h"
#include "QuietFrontend.h"
#include "core/Session.h"
#include "lineage/SelectedProfiles.h"
#include "lineage/UPGMA.h"
#include "platform/TempFiles.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <memory>

namespace {

using UPGMA::Join;

// The distances of the first n isolates, made once per size.
const UPGMA::DistanceTriangle* Distances(int n) {
    static std::map<int, std::unique_ptr<UPGMA::DistanceTriangle>> made;
    auto& d = made[n];
    if (!d) {
        Workspace ws;
        if (!LoadRealIsolates(ws, n))
            return nullptr;
        QuietFrontend ui;
        d = std::make_unique<UPGMA::DistanceTriangle>(UPGMA::DisMat(ws, SelectProfiles(ws), ui));
    }
    return d.get();
}

// The classic loops on a full table: for each step, scan every pair of entries still in use,
// then average the two rows into the later entry's.
std::vector<Join> ClassicCluster(const UPGMA::DistanceTriangle& t) {
    const int n = t.Size();
    const auto size = static_cast<std::size_t>(n);
    std::vector<float> d(size * size, 0.0f);
    for (int a = 2; a <= n; ++a)
        for (int b = 1; b < a; ++b)
            d[static_cast<std::size_t>(a - 1) * size + static_cast<std::size_t>(b - 1)] =
                d[static_cast<std::size_t>(b - 1) * size + static_cast<std::size_t>(a - 1)] =
                    t(a, b);
    std::vector<int> node(size);
    for (int i = 0; i < n; ++i)
        node[static_cast<std::size_t>(i)] = i + 1;
    std::vector<Join> joins;
    for (int k = 1; k < n; ++k) {
        float min = 2.0f;
        std::size_t ma = 0;
        std::size_t mb = 0;
        for (std::size_t a = 1; a < size; ++a) {
            if (node[a] == 0)
                continue;
            const float* row = &d[a * size];
            for (std::size_t b = 0; b < a; ++b)
                if (node[b] != 0 && row[b] < min) {
                    min = row[b];
                    ma = a;
                    mb = b;
                }
        }
        joins.push_back({node[ma], node[mb], min});
        node[mb] = 0;
        node[ma] = n + k;
        for (std::size_t c = 0; c < size; ++c) {
            const float v = (d[ma * size + c] + d[mb * size + c]) / 2.0f;
            d[ma * size + c] = d[c * size + ma] = d[mb * size + c] = d[c * size + mb] = v;
        }
    }
    return joins;
}

std::vector<Join> FastCluster(const UPGMA::DistanceTriangle& t) {
    UPGMA::DistanceTriangle d = t;
    QuietFrontend ui;
    return UPGMA::Cluster(d, ui);
}

void BM_UpgmaClusterFast(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const UPGMA::DistanceTriangle* d = Distances(n);
    if (d == nullptr) {
        state.SkipWithError("no MLST data");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        UPGMA::DistanceTriangle copy = *d;
        QuietFrontend ui;
        state.ResumeTiming();
        benchmark::DoNotOptimize(UPGMA::Cluster(copy, ui));
    }
    state.counters["isolates"] = n;
}
BENCHMARK(BM_UpgmaClusterFast)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(19242)
    ->Arg(32766)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_UpgmaClusterClassic(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const UPGMA::DistanceTriangle* d = Distances(n);
    if (d == nullptr) {
        state.SkipWithError("no MLST data");
        return;
    }
    std::vector<Join> joins;
    for (auto _ : state)
        joins = ClassicCluster(*d);
    // Both must have made the very same joins.
    if (joins != FastCluster(*d))
        state.SkipWithError("the fast clustering made other joins");
    state.counters["isolates"] = n;
}
BENCHMARK(BM_UpgmaClusterClassic)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_UpgmaDistances(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Workspace ws;
    if (!LoadRealIsolates(ws, n)) {
        state.SkipWithError("no MLST data");
        return;
    }
    const SelectedProfiles profiles = SelectProfiles(ws);
    QuietFrontend ui;
    for (auto _ : state)
        benchmark::DoNotOptimize(UPGMA::DisMat(ws, profiles, ui));
    state.counters["isolates"] = n;
}
BENCHMARK(BM_UpgmaDistances)->Arg(10000)->Arg(32766)->Unit(benchmark::kMillisecond)->Iterations(1);

// The command from the selected isolates to the report section: distances, clustering, the
// picture (.wmf, .svg) and the Newick file.
void BM_UpgmaWholeAnalysis(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string dir =
        (std::filesystem::temp_directory_path() / "tavrin-upgma-bench/").string();
    std::filesystem::create_directories(dir);
    QuietFrontend ui;
    Session session(ui, dir, dir);
    if (!LoadRealIsolates(session.ws, n)) {
        state.SkipWithError("no MLST data");
        return;
    }
    for (auto _ : state) {
        if (!UPGMA::CalcUPGMA(session, UPGMA::DefaultOptions(session.ws)))
            state.SkipWithError("the analysis failed");
        state.PauseTiming();
        session.report.Clear();
        TempFiles::DeleteTemporaryFiles(dir);
        state.ResumeTiming();
    }
    state.counters["isolates"] = n;
}
BENCHMARK(BM_UpgmaWholeAnalysis)
    ->Arg(10000)
    ->Arg(32766)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
