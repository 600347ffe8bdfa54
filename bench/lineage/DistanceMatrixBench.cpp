// The distance matrix NEXUS file of real profiles, written row by row from the distances of the
// NumLoci + 1 possible counts of shared loci, against the classic way (the baseline): the whole
// NumStrains x NumStrains table first, each value rounded through its text, then the file.
#include "LineageBenchData.h"
#include "QuietFrontend.h"
#include "core/NexusText.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "lineage/DisMat.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <filesystem>
#include <fstream>

namespace {

std::string Folder() {
    const auto dir = std::filesystem::temp_directory_path() / "tavrin-dismat-bench/";
    std::filesystem::create_directories(dir);
    return dir.string();
}

void BM_DistanceMatrixStreamed(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string dir = Folder();
    QuietFrontend ui;
    Session session(ui, dir, dir);
    if (!LoadRealIsolates(session.ws, n)) {
        state.SkipWithError("no MLST data");
        return;
    }
    for (auto _ : state)
        if (!DisMat::DisMatrix(session))
            state.SkipWithError("the file was not written");
    state.counters["isolates"] = n;
    state.counters["MB"] =
        static_cast<double>(std::filesystem::file_size(dir + DisMat::kFileName)) / 1e6;
    std::filesystem::remove(dir + DisMat::kFileName);
}
BENCHMARK(BM_DistanceMatrixStreamed)
    ->Arg(2000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The classic way: a full table of single-precision distances, each pair's value computed locus
// by locus and rounded by formatting it "#0.000" and reading it back, then the file.
void ClassicFile(const Workspace& ws, const std::string& path) {
    const int n = ws.NumStrains;
    const int loci = ws.NumLoci;
    std::vector<float> table(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            float d = 1.0f;
            for (int l = 1; l <= loci; ++l)
                if (ws.Profile(i, l) == ws.Profile(j, l))
                    d = static_cast<float>(static_cast<double>(d) - 1.0 / loci);
            const std::string text = FormatNumber(d, "#0.000");
            float value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            table[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n) +
                  static_cast<std::size_t>(j - 1)] = value;
        }
    std::ofstream out(path, std::ios::binary);
    out << "#NEXUS\r\n\r\n[Distance matrix]\r\n\r\nBEGIN taxa;\r\n   DIMENSIONS ntax=" << n
        << ";\r\nTAXLABELS\r\n";
    for (int i = 1; i <= n; ++i)
        out << "   " << NexusLabel(ws.StrainName(i)) << "\r\n";
    out << ";\r\nEND;\r\n\r\nBEGIN distances;\r\nMATRIX\r\n";
    for (int i = 1; i <= n; ++i) {
        out << NexusLabel(ws.StrainName(i));
        for (int j = 1; j <= i; ++j)
            out << "\t"
                << PlainDecimal(
                       table[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n) +
                             static_cast<std::size_t>(j - 1)]);
        out << "\r\n";
    }
    out << ";\r\nEND;\r\n";
}

void BM_DistanceMatrixClassic(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string dir = Folder();
    Workspace ws;
    if (!LoadRealIsolates(ws, n)) {
        state.SkipWithError("no MLST data");
        return;
    }
    for (auto _ : state)
        ClassicFile(ws, dir + "classic.tmp");
    state.counters["isolates"] = n;
    std::filesystem::remove(dir + "classic.tmp");
}
BENCHMARK(BM_DistanceMatrixClassic)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
