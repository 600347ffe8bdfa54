// dS/dN over 7 loci x 500 alleles (124,750 pairs per locus), and one locus of 200 alleles with
// the codon-by-codon counting kept with the tests (the baseline).

#include "BenchScheme.h"
#include "HomoplasyTestData.h"
#include "QuietFrontend.h"
#include "ReferenceSynNonSyn.h"
#include "core/Session.h"
#include "recombination/SynNonSyn.h"
#include "summary/CodonUsage.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

const std::string kScheme = std::string(TAVRIN_MLST_DATA) + "/neisseria/";

void BM_DnDsSevenLoci(benchmark::State& state) {
    if (!std::filesystem::exists(kScheme)) {
        state.SkipWithError("no MLST data");
        return;
    }
    QuietFrontend ui;
    const std::string folder = BenchFolder();
    if (folder.empty())
        return;
    {
        // The inner block ends the session before its folder is removed.
        Session session(ui, folder, folder);
        const auto alleles = static_cast<int>(state.range(0));
        // Isolate i carries allele i at all seven loci, so each locus has exactly `alleles`
        // alleles present.
        if (!LoadSchemeForBench(session, ui, kScheme, WriteDiagonalTable(folder, alleles, 7))) {
            state.SkipWithError("setup failed");
        } else {
            for (auto _ : state) {
                if (!SynNonSyn::dNdS(session))
                    state.SkipWithError("analysis refused");
                // The report is cleared outside the timed part, so each pass starts from an empty
                // report and clearing is not measured.
                state.PauseTiming();
                session.report.Clear();
                state.ResumeTiming();
            }
        }
    }
    // With the error_code overload, a failed removal sets ec instead of throwing out of the
    // benchmark.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_DnDsSevenLoci)->Arg(500)->Unit(benchmark::kMillisecond);

// The pair loop of one locus (sites once per allele, every pair once), fast and plain.
template <class PairFn>
float LocusPairs(const std::vector<std::string>& alleles, const GeneticCodeTable& code,
                 PairFn pair) {
    float sum = 0.0f;
    for (std::size_t a = 0; a < alleles.size(); ++a) {
        // Synonymous sites are counted once per allele, not once per pair.
        const float s = SynNonSyn::DetermineS(code, alleles[a]);
        // Nonsynonymous sites are the whole codons' nucleotides less s; for 451 nucleotides that
        // is 450 - s.
        const float n = static_cast<float>(3 * (alleles[a].size() / 3)) - s;
        // Starting at a + 1 takes each unordered pair once, so 200 alleles give 19,900 pairs.
        for (std::size_t b = a + 1; b < alleles.size(); ++b)
            sum += pair(a, b, s, n).dS;
    }
    return sum;
}

void BM_DnDsLocusPairs(benchmark::State& state, bool plain) {
    const auto alleles =
        SchemeAlleles("neisseria", "abcZ", static_cast<std::size_t>(state.range(0)));
    const std::string folder = BenchFolder();
    QuietFrontend ui;
    Workspace ws;
    ws.AppPath = folder;
    // ws.AppPath is the bench folder, where BenchFolder copied the genetic code file.
    if (alleles.empty() || !CodonUsage::ReadCodonTable(ws, ui)) {
        state.SkipWithError("no MLST data");
        return;
    }
    const SynNonSyn::DifferenceTable table(ws.GeneticCode);
    const reference::PlainCounting counting(ws.GeneticCode);
    for (auto _ : state) {
        if (plain) {
            benchmark::DoNotOptimize(LocusPairs(
                alleles, ws.GeneticCode, [&](std::size_t a, std::size_t b, float s, float n) {
                    return counting.Pair(alleles[a], alleles[b], s, n);
                }));
        } else {
            // The codon indices are rebuilt inside the timed loop, so their conversion counts in
            // the table variant's time.
            std::vector<std::vector<unsigned char>> codons;
            for (const auto& allele : alleles)
                codons.push_back(SynNonSyn::CodonIndices(allele));
            benchmark::DoNotOptimize(LocusPairs(
                alleles, ws.GeneticCode, [&](std::size_t a, std::size_t b, float s, float n) {
                    return SynNonSyn::CompareAlleles(table, codons[a], codons[b], s, n);
                }));
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
// Both variants run on the same 200 abcZ alleles, so their times compare directly.
BENCHMARK_CAPTURE(BM_DnDsLocusPairs, table, false)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DnDsLocusPairs, plain, true)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
