// The report view after each data summary over every ST of Neisseria (19,242 isolates), alone
// and as the tenth section of a long report: how long after the analysis ended its section's
// first screen is painted, and the longest time the window's thread went without running its
// events (the largest gap between ticks of a 10 ms timer on it) from then until all of the
// section is in the page. On the long report, a Text Size change and a save as HTML, with the
// window's stalls during them. The analyses run on this thread before the clock starts, as the
// window's worker would hand over its result.

#include "QuietFrontend.h"
#include "SchemeSession.h"
#include "core/ReportExport.h"
#include "core/ui/ReportSaver.h"
#include "core/ui/ReportView.h"
#include "core/ui/WebEngineSetup.h"
#include "summary/CodonUsage.h"
#include "summary/Summary.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QTimer>
#include <QWebEnginePage>
#include <array>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <time.h>

namespace {

// Keeps what the analysis asked the view to show.
class ShowingFrontend : public QuietFrontend {
public:
    std::string path;
    std::string anchor;
    void ShowReport(const std::string& p, const std::string& a) override {
        path = p;
        anchor = a;
    }
};

struct Summary5 {
    const char* name;
    std::function<bool(Session&)> run;
};

const std::array<Summary5, 5> kAnalyses{{
    {"AlleleFrequencies",
     [](Session& s) {
         Summary::AlleleFreq(s);
         return true;
     }},
    {"ProfileFrequencies",
     [](Session& s) {
         Summary::ProfileFreq(s);
         return true;
     }},
    {"PolymorphicSites", Summary::Polymorph},
    {"GcContent", Summary::GC},
    {"CodonUsage", CodonUsage::CodonUsageAnalysis},
}};

// The nine sections above the tenth: the five summaries, then the first four again.
constexpr std::array<int, 9> kEarlier{0, 1, 2, 3, 4, 0, 1, 2, 3};

constexpr int kWaitMs = 15 * 60 * 1000;

// Runs the event loop until done() holds or the time is up.
bool RunUntil(const std::function<bool()>& done, int timeoutMs = kWaitMs) {
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

QVariant Evaluate(QWebEnginePage* page, const QString& script) {
    auto answer = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    page->runJavaScript(script, [answer](const QVariant& v) { *answer = {true, v}; });
    RunUntil([&] { return answer->first; }, 600000);
    return answer->second;
}

qint64 ThreadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<qint64>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// The largest gap between two ticks of a 10 ms timer on this thread, and the most time this
// thread spent working between two ticks: a gap much longer than the work in it is a thread
// waiting for a processor (the machine is busy), not one kept from its events.
class StallMeter {
public:
    StallMeter() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_timer.setTimerType(Qt::PreciseTimer);
    }
    void Start() {
        m_clock.start();
        m_last = 0;
        m_lastCpu = ThreadCpuUs();
        m_max = 0;
        m_maxBusyUs = 0;
        m_timer.start(10);
    }
    void Stop() {
        Tick();
        m_timer.stop();
    }
    qint64 MaxGapMs() const { return m_max; }
    double MaxBusyMs() const { return static_cast<double>(m_maxBusyUs) / 1000.0; }

private:
    void Tick() {
        const qint64 now = m_clock.elapsed();
        const qint64 cpu = ThreadCpuUs();
        m_max = std::max(m_max, now - m_last);
        m_maxBusyUs = std::max(m_maxBusyUs, cpu - m_lastCpu);
        m_last = now;
        m_lastCpu = cpu;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_lastCpu = 0;
    qint64 m_max = 0;
    qint64 m_maxBusyUs = 0;
};

ShowingFrontend& Ui() {
    static ShowingFrontend ui;
    return ui;
}

SchemeSession& Scheme() {
    static SchemeSession scheme(Ui());
    return scheme;
}

qint64 FileSize(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<qint64>(size);
}

// A shown view of a window's size, with the blank page shown; its start-up time in ms.
qint64 StartView(ReportView& view, const std::string& blank) {
    QElapsedTimer clock;
    clock.start();
    view.resize(1000, 700);
    view.show();
    const int display = view.ShowFile(QString::fromStdString(blank));
    RunUntil([&] { return view.ShownDisplay() >= display; });
    return clock.elapsed();
}

// The top of the view as the window shows it.
QImage TopOfView(ReportView& view) {
    return view.grab(QRect(0, 0, view.width(), 120)).toImage();
}

// Pixels of the view's top that are not white: that something was painted there.
long PaintedPixels(ReportView& view) {
    const QImage image = TopOfView(view);
    long painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qGray(image.pixel(x, y)) < 128;
    return painted;
}

void BM_NewSection(benchmark::State& state, int analysis, bool tenth) {
    SchemeSession& scheme = Scheme();
    if (!scheme.ready) {
        state.SkipWithError("no MLST data, or it did not load");
        return;
    }
    Session& session = *scheme.session;
    const std::string blank = scheme.folder + "blank.htm";
    if (!std::filesystem::exists(blank))
        std::ofstream(blank).flush();
    ShowingFrontend& ui = Ui();
    for (auto _ : state) {
        session.report.Clear();
        ReportView view;
        const qint64 startup = StartView(view, blank);
        if (tenth) {
            for (int earlier : kEarlier) {
                if (!kAnalyses[static_cast<std::size_t>(earlier)].run(session))
                    state.SkipWithError("an earlier analysis was refused");
                view.ShowFile(QString::fromStdString(ui.path), QString::fromStdString(ui.anchor));
            }
            if (!RunUntil([&] { return view.IsComplete(); }))
                state.SkipWithError("the earlier sections never all arrived");
        }
        const qint64 before = FileSize(session.report.Path());
        if (!kAnalyses[static_cast<std::size_t>(analysis)].run(session))
            state.SkipWithError("the analysis was refused");
        const qint64 after = FileSize(session.report.Path());

        const QImage shownBefore = TopOfView(view);
        StallMeter stalls;
        stalls.Start();
        QElapsedTimer clock;
        clock.start();
        const int display =
            view.ShowFile(QString::fromStdString(ui.path), QString::fromStdString(ui.anchor));
        RunUntil([&] { return view.ShownDisplay() >= display; });
        const qint64 firstScreen = clock.elapsed();
        // The page has painted it; the window shows it when its picture of the view changes.
        RunUntil([&] { return TopOfView(view) != shownBefore; }, 10000);
        const qint64 visible = clock.elapsed();
        RunUntil([&] { return view.IsComplete(); });
        const qint64 complete = clock.elapsed();
        stalls.Stop();

        state.SetIterationTime(static_cast<double>(visible) / 1000.0);
        state.counters["first_screen_ms"] = static_cast<double>(firstScreen);
        state.counters["visible_ms"] = static_cast<double>(visible);
        state.counters["max_stall_ms"] = static_cast<double>(stalls.MaxGapMs());
        state.counters["max_busy_ms"] = stalls.MaxBusyMs();
        state.counters["complete_s"] = static_cast<double>(complete) / 1000.0;
        state.counters["section_MB"] = static_cast<double>(after - before) / 1e6;
        state.counters["report_MB"] = static_cast<double>(after) / 1e6;
        state.counters["startup_ms"] = static_cast<double>(startup);
        // That the view is at the new section, and that the window shows something there.
        state.counters["anchor_top_px"] =
            Evaluate(view.Page(), QStringLiteral("(function(){const a = document.getElementsByName("
                                                 "'%1');return a[a.length-1]."
                                                 "getBoundingClientRect().top;})()")
                                      .arg(QString::fromStdString(ui.anchor)))
                .toDouble();
        state.counters["painted_px"] = static_cast<double>(PaintedPixels(view));
    }
}

// A view showing the ten-section report (the five summaries, then the five again; the page holds
// as much of it as the view ever shows), all of that in the page; false when it could not be
// made.
bool ShowLongReport(benchmark::State& state, ReportView& view, int sections = 10) {
    SchemeSession& scheme = Scheme();
    if (!scheme.ready) {
        state.SkipWithError("no MLST data, or it did not load");
        return false;
    }
    Session& session = *scheme.session;
    const std::string blank = scheme.folder + "blank.htm";
    if (!std::filesystem::exists(blank))
        std::ofstream(blank).flush();
    session.report.Clear();
    StartView(view, blank);
    // Each section is shown as it is written, as the window shows it.
    for (int i = 0; i < sections; ++i) {
        const int a = i % static_cast<int>(kAnalyses.size());
        if (!kAnalyses[static_cast<std::size_t>(a)].run(session)) {
            state.SkipWithError("an analysis was refused");
            return false;
        }
        view.ShowFile(QString::fromStdString(Ui().path), QString::fromStdString(Ui().anchor));
    }
    if (!RunUntil([&] { return view.IsComplete(); })) {
        state.SkipWithError("the report never all arrived");
        return false;
    }
    state.counters["report_MB"] = static_cast<double>(FileSize(session.report.Path())) / 1e6;
    return true;
}

// A Text Size change on the long report: how long until the page answers at the new size (its
// layout is done) and the window shows it, and the window's longest stall meanwhile. (With every
// section laid out anew, as before sections out of sight were left alone, the change takes the
// page's process past its memory already on this report.)
void BM_TextSize(benchmark::State& state) {
    for (auto _ : state) {
        ReportView view;
        // The five summaries once: a page laid out anew at another size needs much more memory
        // than it held.
        if (!ShowLongReport(state, view, 5))
            return;
        qint64 slowest = 0;
        qint64 worstStall = 0;
        for (int level : {3, 4, 1, 2}) {
            const QImage shownBefore = TopOfView(view);
            StallMeter stalls;
            stalls.Start();
            QElapsedTimer clock;
            clock.start();
            view.SetZoom(level);
            Evaluate(view.Page(), QStringLiteral("document.body.scrollHeight"));
            RunUntil([&] { return TopOfView(view) != shownBefore; }, 60000);
            slowest = std::max(slowest, clock.elapsed());
            stalls.Stop();
            worstStall = std::max(worstStall, stalls.MaxGapMs());
        }
        state.SetIterationTime(static_cast<double>(slowest) / 1000.0);
        state.counters["slowest_change_ms"] = static_cast<double>(slowest);
        state.counters["max_stall_ms"] = static_cast<double>(worstStall);
    }
}

// File > Save of the long report as HTML: the whole save, and the window's longest stall during
// it, saved on the window's thread (as it was) or beside it (SaveReportAside).
void BM_SaveReport(benchmark::State& state, bool aside) {
    for (auto _ : state) {
        ReportView view;
        if (!ShowLongReport(state, view))
            return;
        const std::string destination = Scheme().folder + "saved/report.htm";
        std::filesystem::create_directories(Scheme().folder + "saved");
        StallMeter stalls;
        stalls.Start();
        QElapsedTimer clock;
        clock.start();
        const auto outcome =
            aside ? SaveReportAside(Ui().path, destination, Scheme().folder, {}, nullptr)
                  : ReportExport::SaveReport(Ui().path, destination, Scheme().folder);
        const qint64 took = clock.elapsed();
        stalls.Stop();
        if (!outcome.saved)
            state.SkipWithError("the report was not saved");
        state.SetIterationTime(static_cast<double>(took) / 1000.0);
        state.counters["save_ms"] = static_cast<double>(took);
        state.counters["max_stall_ms"] = static_cast<double>(stalls.MaxGapMs());
    }
}

// The first view of the program: Qt WebEngine starts with it (on the window's thread), then the
// page's process.
void BM_FirstViewStartUp(benchmark::State& state) {
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto view = std::make_unique<ReportView>();
        const qint64 constructed = clock.elapsed();
        const std::string blank =
            (std::filesystem::temp_directory_path() / "tavrin-blank.htm").string();
        std::ofstream(blank).flush();
        const qint64 shown = constructed + StartView(*view, blank);
        state.SetIterationTime(static_cast<double>(shown) / 1000.0);
        state.counters["construct_ms"] = static_cast<double>(constructed);
        state.counters["blank_shown_ms"] = static_cast<double>(shown);
        std::filesystem::remove(blank);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Without a display, the view paints off screen, as it does in the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareWebEngine();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("BM_FirstViewStartUp", BM_FirstViewStartUp)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    for (bool tenth : {false, true})
        for (int a = 0; a < static_cast<int>(kAnalyses.size()); ++a)
            benchmark::RegisterBenchmark(
                (std::string("BM_NewSection/") + kAnalyses[static_cast<std::size_t>(a)].name +
                 (tenth ? "/Tenth" : "/Alone"))
                    .c_str(),
                [a, tenth](benchmark::State& state) { BM_NewSection(state, a, tenth); })
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_TextSize", BM_TextSize)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    for (bool aside : {false, true})
        benchmark::RegisterBenchmark(
            aside ? "BM_SaveReport/Aside" : "BM_SaveReport/OnWindowThread",
            [aside](benchmark::State& state) { BM_SaveReport(state, aside); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
