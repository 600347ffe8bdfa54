// The BURST engine on every ST of the largest real scheme and on 100,000 synthetic STs in
// clusters of single locus variants. Each reports its groups, the output sizes and the peak
// resident memory of the process.

#include "founderlib/founderlib.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kLoci = 7;

// A folder of its own for the engine's three files, removed at the end.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "founderlib-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        m_path = pattern + "/";
    }
    ~BenchFolder() {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::string File(const char* name) const { return m_path + name; }

private:
    std::string m_path;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs the engine on `input` as long as the benchmark asks and reports what it wrote.
void RunBurst(benchmark::State& state, const std::string& input, int32_t groupDefinition,
              std::size_t stCount) {
    BenchFolder folder;
    const std::string inputPath = folder.File("~vextburst.tmp");
    const std::string distancePath = folder.File("~vextburstdismat.tmp");
    const std::string resultPath = folder.File("~vextburstout.tmp");
    std::ofstream(inputPath, std::ios::binary) << input;
    for (auto _ : state) {
        const int32_t status = burst(inputPath.c_str(), distancePath.c_str(), resultPath.c_str(),
                                     groupDefinition, kLoci);
        if (status != 0) {
            state.SkipWithError(("burst returned " + std::to_string(status)).c_str());
            return;
        }
    }
    const std::string result = ReadFile(resultPath);
    std::size_t groups = 0;
    std::size_t founders = 0;
    for (std::size_t at = 0; (at = result.find("group:", at)) != std::string::npos; ++at) {
        ++groups;
    }
    for (std::size_t at = 0; (at = result.find('*', at)) != std::string::npos; ++at) {
        ++founders;
    }
    state.counters["STs"] = static_cast<double>(stCount);
    state.counters["groups"] = static_cast<double>(groups);
    state.counters["founders"] = static_cast<double>(founders);
    state.counters["distance_MB"] = std::filesystem::file_size(distancePath) / 1e6;
    state.counters["peak_RSS_MB"] = PeakResidentKiB() / 1024.0;
}

// Engine input from a scheme's table of all STs (name, ST, seven alleles; TAB separated).
std::string SchemeInput(const std::string& path, std::size_t& stCount) {
    std::ifstream in(path);
    std::string line;
    std::string input;
    stCount = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        long values[kLoci + 1];
        fields >> name;
        for (long& value : values) {
            fields >> value;
        }
        if (!fields) {
            continue;
        }
        input += std::to_string(values[0]);
        for (int l = 1; l <= kLoci; ++l) {
            input += '\t' + std::to_string(values[l]);
        }
        input += "\r\n";
        ++stCount;
    }
    return input;
}

// SplitMix64: a fixed generator, so the synthetic data are the same on every machine.
class SplitMix {
public:
    explicit SplitMix(uint64_t seed) : m_state(seed) {}
    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

private:
    uint64_t m_state;
};

// Clusters of 1 to 100 STs: each cluster starts from a random profile and grows by copying one
// of its members with one locus changed to one of a few nearby alleles, so clusters hold chains,
// cycles, SLVs, DLVs and satellites, while different clusters share almost nothing.
std::string SyntheticInput(std::size_t stCount) {
    SplitMix random(20240611);
    std::unordered_set<std::string> seen;
    std::vector<std::vector<int>> cluster;
    std::string input;
    std::size_t made = 0;
    while (made < stCount) {
        const int clusterSize = 1 + random.Below(100);
        cluster.clear();
        std::vector<int> profile(kLoci);
        for (int& allele : profile) {
            allele = 1 + random.Below(1'000'000);
        }
        for (int member = 0; member < clusterSize && made < stCount; ++member) {
            if (member > 0) {
                profile = cluster[static_cast<std::size_t>(
                    random.Below(static_cast<int>(cluster.size())))];
                const int locus = random.Below(kLoci);
                profile[static_cast<std::size_t>(locus)] += 1 + random.Below(8);
            }
            std::string key;
            for (const int allele : profile) {
                key += std::to_string(allele) + ',';
            }
            if (!seen.insert(key).second) {
                continue;
            }
            cluster.push_back(profile);
            input += std::to_string(++made);
            for (const int allele : profile) {
                input += '\t' + std::to_string(allele);
            }
            input += "\r\n";
        }
    }
    return input;
}

void BM_BurstNeisseriaAllSts(benchmark::State& state, const std::string& path) {
    std::size_t stCount = 0;
    const std::string input = SchemeInput(path, stCount);
    RunBurst(state, input, static_cast<int32_t>(state.range(0)), stCount);
}

void BM_BurstSynthetic(benchmark::State& state) {
    const auto stCount = static_cast<std::size_t>(state.range(0));
    const std::string input = SyntheticInput(stCount);
    RunBurst(state, input, static_cast<int32_t>(state.range(1)), stCount);
}

} // namespace

int main(int argc, char** argv) {
    const std::string scheme = std::string(TAVRIN_MLST_DATA) + "/neisseria/isolates_all_sts.txt";
    if (std::filesystem::exists(scheme)) {
        benchmark::RegisterBenchmark("BM_BurstNeisseriaAllSts", BM_BurstNeisseriaAllSts, scheme)
            ->Arg(6)
            ->Arg(5)
            ->ArgName("groupDefinition")
            ->Unit(benchmark::kMillisecond);
    } else {
        std::cerr << "No MLST data at " << scheme << ": the real-data benchmark is skipped.\n";
    }
    benchmark::RegisterBenchmark("BM_BurstSynthetic", BM_BurstSynthetic)
        ->Args({100'000, 6})
        ->Args({100'000, 5})
        ->ArgNames({"STs", "groupDefinition"})
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
