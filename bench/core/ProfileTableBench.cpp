// Loading and checking the largest profile table the program takes (32,766 isolates x 7 loci),
// and the allele frequencies of it, report writing included.
#include "QuietFrontend.h"
#include "core/Session.h"
#include "input/LoadProfiles.h"
#include "input/ProfileGrid.h"
#include "summary/Summary.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kIsolates = 32766;

// STs 1..10000, each with a profile of its own; isolates carry them in a scrambled order, so the
// ST checks meet every ST many times.
std::string SyntheticTable() {
    std::string text;
    for (int i = 1; i <= kIsolates; ++i) {
        const int st = (i * 7919) % 10000 + 1;
        text += "isolate" + std::to_string(i) + "\t" + std::to_string(st);
        for (int l = 0; l < 7; ++l)
            text += "\t" +
                    std::to_string((st * (l + 3) + l * st / 97) % 1500 + 1 + (l == 0 ? 0 : st % 3));
        text += "\r\n";
    }
    return text;
}

struct Fixture {
    std::string dir = (std::filesystem::temp_directory_path() / "tavrin-bench/").string();
    QuietFrontend ui;
    Session session{ui, dir, dir};
    std::string table = SyntheticTable();

    Fixture() {
        std::filesystem::create_directories(dir);
        Workspace& ws = session.ws;
        ws.LocusNames.Resize(7);
        const char* loci[] = {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"};
        for (int l = 1; l <= 7; ++l)
            ws.LocusNames(l) = loci[l - 1];
        ws.NumLoci = 7;
    }
    void Load() {
        ProfileGrid grid(kIsolates, ProfileGrid::HeadingsFor(session.ws, true));
        if (!grid.LoadText(table, ui) || !LoadProfiles::Confirm(grid, session.ws, true, ui))
            std::abort();
    }
};

void BM_LoadAndCheckProfileTable(benchmark::State& state) {
    Fixture f;
    for (auto _ : state)
        f.Load();
    state.counters["isolates"] = f.session.ws.NumStrains;
}
BENCHMARK(BM_LoadAndCheckProfileTable)->Unit(benchmark::kMillisecond);

void BM_AlleleFrequencies(benchmark::State& state) {
    Fixture f;
    f.Load();
    for (auto _ : state) {
        Summary::AlleleFreq(f.session);
        f.session.report.Clear();
    }
    state.counters["alleles"] = f.session.ws.HighProfSeqNum();
}
BENCHMARK(BM_AlleleFrequencies)->Unit(benchmark::kMillisecond);

void BM_ProfileFrequencies(benchmark::State& state) {
    Fixture f;
    f.Load();
    for (auto _ : state) {
        Summary::ProfileFreq(f.session);
        f.session.report.Clear();
    }
}
BENCHMARK(BM_ProfileFrequencies)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
