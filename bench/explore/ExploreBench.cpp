// The explorer on a whole scheme: the goeBURST spanning tree of all 19,242 STs of Neisseria, and
// the layout of that tree for its picture.
#include "explore/GraphLayout.h"
#include "explore/SpanningTree.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every ST of the scheme's profile table, once each.
const std::vector<SpanningTree::Node>& SchemeNodes() {
    static const std::vector<SpanningTree::Node> nodes = [] {
        std::vector<SpanningTree::Node> read;
        std::ifstream in(std::string(TAVRIN_MLST_DATA) + "/neisseria/profiles.txt");
        std::string line;
        std::getline(in, line); // the heading
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            SpanningTree::Node node;
            node.frequency = 1;
            if (!(fields >> node.st))
                continue;
            int32_t allele = 0;
            for (int l = 0; l < 7 && fields >> allele; ++l)
                node.alleles.push_back(allele);
            if (node.alleles.size() == 7)
                read.push_back(std::move(node));
        }
        return read;
    }();
    return nodes;
}

void BM_SpanningTree(benchmark::State& state) {
    const auto& nodes = SchemeNodes();
    if (nodes.empty()) {
        state.SkipWithError("the Neisseria profiles are missing");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(SpanningTree::Build(nodes, static_cast<int>(state.range(0))));
    state.counters["STs"] = static_cast<double>(nodes.size());
}
// The full tree (every locus) and the clonal complexes of single-locus variants.
BENCHMARK(BM_SpanningTree)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Layout(benchmark::State& state) {
    const auto& nodes = SchemeNodes();
    if (nodes.empty()) {
        state.SkipWithError("the Neisseria profiles are missing");
        return;
    }
    const SpanningTree::Tree tree = SpanningTree::Build(nodes, static_cast<int>(state.range(0)));
    std::vector<std::pair<int, int>> links;
    std::vector<double> lengths;
    for (const SpanningTree::Link& l : tree.links) {
        links.emplace_back(l.a, l.b);
        lengths.push_back(l.distance);
    }
    GraphLayout::Options options;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            GraphLayout::Layout(static_cast<int>(nodes.size()), links, lengths, options));
    state.counters["links"] = static_cast<double>(links.size());
}
BENCHMARK(BM_Layout)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
