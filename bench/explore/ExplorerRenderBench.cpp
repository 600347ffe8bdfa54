// The explorer on every ST of Neisseria (about 19,000): the picture from the data set (tree and
// layout, once) and frames of the whole picture, the view at full zoom-out with every node drawn.
// A frame must stay well under 33 ms for panning and zooming to feel smooth.
#include "QuietFrontend.h"
#include "core/Launch.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "explore/ui/ExplorerCanvas.h"
#include "explore/ui/ExplorerTab.h"
#include "input/LoadProfiles.h"
#include "input/ProfileGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

namespace {

constexpr int kFramesPerIteration = 100;

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct WholeScheme {
    WholeScheme() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tavrin-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            return;
        folder = pattern + "/";
        std::filesystem::copy_file(std::string(TAVRIN_BIN_DIR) + "/" + kGeneticCodeFileName,
                                   folder + kGeneticCodeFileName);
        session = std::make_unique<Session>(ui, folder, folder);
        if (!Launch(*session))
            return;
        session->species.EnsureLoaded();
        ProfileGrid grid(Settings::kMaxMaxStrains, ProfileGrid::HeadingsFor(session->ws, true));
        if (!grid.LoadFile(std::string(TAVRIN_MLST_DATA) + "/neisseria/isolates_all_sts.txt", ui) ||
            !LoadProfiles::Confirm(grid, session->ws, true, ui))
            return;
        tab = std::make_unique<ExplorerTab>(*session);
        tab->Canvas()->resize(1200, 800);
        QElapsedTimer timer;
        timer.start();
        ready = tab->Draw();
        openMs = static_cast<double>(timer.elapsed());
        tab->Canvas()->FitAll();
    }
    ~WholeScheme() {
        tab.reset();
        session.reset();
        std::error_code ec;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ec);
    }

    QuietFrontend ui;
    std::string folder;
    std::unique_ptr<Session> session;
    std::unique_ptr<ExplorerTab> tab;
    bool ready = false;
    double openMs = 0;
};

WholeScheme& Scheme() {
    static WholeScheme scheme;
    return scheme;
}

void BM_ExplorerFrameWholeScheme(benchmark::State& state) {
    WholeScheme& scheme = Scheme();
    if (!scheme.ready) {
        state.SkipWithError("the Neisseria scheme is missing or did not load");
        return;
    }
    const ExplorerCanvas& canvas = *scheme.tab->Canvas();
    QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = ThreadCpuMs();
    for (auto _ : state)
        for (int frame = 0; frame < kFramesPerIteration; ++frame) {
            QPainter painter(&image);
            canvas.Render(painter);
        }
    const double frames = static_cast<double>(state.iterations()) * kFramesPerIteration;
    state.counters["sts"] = static_cast<double>(scheme.tab->Data().nodes.size());
    state.counters["open_ms"] = scheme.openMs;
    // The radius of a one-isolate ST on screen at this zoom.
    state.counters["node_px"] = canvas.Scale() * 5;
    state.counters["frame_ms"] = static_cast<double>(timer.nsecsElapsed()) / 1e6 / frames;
    // The drawing's own processor time, which other programs on the machine do not lengthen.
    state.counters["frame_cpu_ms"] = (ThreadCpuMs() - cpuStart) / frames;
}
BENCHMARK(BM_ExplorerFrameWholeScheme)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
