/*
 * Tests of the main window while a test analysis runs its body on the worker thread. Each test
 * builds a Program, launches its window and registers a body with TestAnalysis under a command key
 * such as "upgma". It then calls RunCommand and checks locals that the body filled in through
 * reference captures; those checks rely on RunCommand returning only after the body has ended. A
 * body reaches the window's thread through UiThread::Run. WorkUntil stands in for a long analysis
 * loop by calling Session's ui.Yield between short sleeps, and init clears the stored window
 * settings before every test.
 */
#include "CommandWorkerTest.h"

#include "ProgramFixture.h"
#include "TestData.h"
#include "core/Messages.h"
#include "core/Report.h"
#include "core/ui/UiThread.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Waits on the worker until done() holds, checking the stop request at every turn as a long
// analysis does; false when ten seconds went by first.
bool WorkUntil(Session& s, const std::function<bool()>& done) {
    // The deadline is fixed once, before the first check, so time spent inside done() also counts
    // toward the ten seconds.
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (Clock::now() > end)
            return false;
        // Yield lets the window's event loop turn and is also where a stop request takes effect.
        // In stopEndsTheCommandWithItsReportLine the code after WorkUntil never runs once Stop is
        // clicked.
        s.ui.Yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Matches a substring of any line of the report file, not a whole line, so the stop texts can sit
// inside longer HTML lines.
bool ReportHoldsLine(const Program& p, const std::string& line) {
    for (const auto& l : FileLines(p.ReportFile()))
        if (l.find(line) != std::string::npos)
            return true;
    return false;
}

} // namespace

// Qt Test calls init before every test function. Clearing the Tavrin settings store keeps window
// state saved by one test out of the next.
void CommandWorkerTest::init() {
    QSettings(QStringLiteral("Tavrin"), QStringLiteral("Tavrin")).clear();
}

// The timer lives on the window's thread and ticks every 5 ms. Five ticks, at least about 25 ms,
// can only arrive if that thread's event loop keeps turning while the body waits elsewhere.
void CommandWorkerTest::eventLoopTurnsWhileACommandRuns() {
    Program p;
    QVERIFY(p.window->Launch());
    p.window->show();
    // The timer's lambda increments this on the window's thread while the body reads it on the
    // worker, hence the atomic.
    std::atomic<int> ticks{0};
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);
    bool turned = false;
    bool offTheWindowThread = false;
    p.window->Commands().Register("upgma", TestAnalysis("upgma", "UPGMA.UPGMA", [&](Session& s) {
                                      // Taken first, before any waiting, to show the body itself
                                      // runs away from the window's thread.
                                      offTheWindowThread = !UiThread::IsCurrent();
                                      // Only a turning event loop fires the timer.
                                      turned = WorkUntil(s, [&] { return ticks >= 5; });
                                      return true;
                                  }));
    p.window->RunCommand("upgma");
    QVERIFY(offTheWindowThread);
    QVERIFY(turned);
    // Idle is back to true once RunCommand has returned, so the command wrapper restores it after
    // a body that returned normally.
    QVERIFY(p.Ws().Idle);
}

// One body runs at a time: a body that starts another (it would share the data set with the
// first) ends in the runtime error report instead of running it on the window's thread.
void CommandWorkerTest::aSecondBodyDuringARunIsAMistakeOfTheProgram() {
    Program p;
    QVERIFY(p.window->Launch());
    bool secondRan = false;
    p.window->Commands().Register("upgma", TestAnalysis("upgma", "UPGMA.UPGMA", [&](Session& s) {
                                      // The nested RunWork must not run its work. The body still
                                      // returns true, so the status check below shows the refusal
                                      // went down the runtime error path on its own.
                                      s.ui.RunWork([&] { secondRan = true; });
                                      return true;
                                  }));
    p.window->RunCommand("upgma");
    QVERIFY(!secondRan);
    // Exactly one exit with the runtime error status, and the last box names the running analysis
    // by its qualified name.
    QCOMPARE(p.exits, std::vector<int>{QtFrontend::kRuntimeErrorStatus});
    QVERIFY(p.presenter.shown.back().Text().find("UPGMA.UPGMA") != std::string::npos);
}

void CommandWorkerTest::stopEndsTheCommandWithItsReportLine() {
    // Each case runs in a fresh Program. With a heading and anchor written before the stop, the
    // report must get kStoppedInSection; without them it must get kStoppedBeforeSection.
    for (const bool sectionBegun : {true, false}) {
        Program p;
        QVERIFY(p.window->Launch());
        p.window->show();
        auto* stop = p.window->findChild<QToolButton*>("cmdStop");
        // The Stop button exists but is hidden while nothing runs; it is sampled again from inside
        // the run below.
        QVERIFY(stop != nullptr && !stop->isVisible());
        bool stopShown = false;
        bool ranOn = false;
        p.window->Commands().Register(
            "upgma", TestAnalysis("upgma", "UPGMA.UPGMA", [&](Session& s) {
                if (sectionBegun)
                    s.report.AddHTML("<h3>UPGMA Tree</h3>", s.report.NewAnchor());
                // With true the click happens on the window's thread while the body is still
                // inside its run, which is what makes Stop visible at that moment.
                UiThread::Run(
                    p.window.get(),
                    [&] {
                        stopShown = stop->isVisible();
                        stop->click();
                    },
                    true);
                // done() never holds, so only the stop or the ten-second deadline can end this
                // wait. ranOn staying false shows the stop left the body at a Yield instead of
                // letting it return.
                WorkUntil(s, [] { return false; });
                ranOn = true;
                return true;
            }));
        p.window->RunCommand("upgma");
        QVERIFY(stopShown);
        QVERIFY(!ranOn);
        // After the stop the button hides again, the log holds exactly one line, the Analysis menu
        // is enabled again and no exit was asked for: a stop is not an error.
        QVERIFY(!stop->isVisible());
        QVERIFY(ReportHoldsLine(p, sectionBegun ? Report::kStoppedInSection
                                                : Report::kStoppedBeforeSection));
        // The log names the analysis that stopped.
        QCOMPARE(p.window->findChild<QPlainTextEdit*>("txtSystem")->toPlainText(),
                 QStringLiteral("UPGMA stopped by the user."));
        QVERIFY(p.Ws().Idle);
        QVERIFY(p.Menu("mnuAnalysis")->menuAction()->isEnabled());
        QVERIFY(p.exits.empty());
    }
}

// Esc must stop a running command just as the Stop button does; only the report line is checked
// here.
void CommandWorkerTest::escapeStopsARunningCommand() {
    Program p;
    QVERIFY(p.window->Launch());
    p.window->show();
    // Waiting until the window is exposed makes sure the key event reaches a window that is really
    // on screen.
    QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
    bool stopped = true;
    p.window->Commands().Register(
        "upgma", TestAnalysis("upgma", "UPGMA.UPGMA", [&](Session& s) {
            UiThread::Run(
                p.window.get(), [&] { QTest::keyClick(p.window.get(), Qt::Key_Escape); }, true);
            stopped = !WorkUntil(s, [] { return false; });
            return true;
        }));
    p.window->RunCommand("upgma");
    QVERIFY(stopped); // the loop ended by the stop, not by its ten seconds
    QVERIFY(ReportHoldsLine(p, Report::kStoppedBeforeSection));
}

// The presenter answers no to "Analysis running", meaning keep going. close() must return false,
// the body must still reach its end, and no close may be queued for afterwards.
void CommandWorkerTest::closeDuringARunAsksAndIsNotCarriedOutAfterwards() {
    Program p;
    QVERIFY(p.window->Launch());
    p.window->show();
    p.presenter.answer = false; // do not stop
    bool closed = true;
    bool finished = false;
    p.window->Commands().Register("upgma", TestAnalysis("upgma", "UPGMA.UPGMA", [&](Session& s) {
                                      UiThread::Run(
                                          p.window.get(), [&] { closed = p.window->close(); },
                                          true);
                                      // Yield gives a stop the chance to take effect; because the
                                      // answer was no, the body carries on and sets finished.
                                      s.ui.Yield();
                                      finished = true;
                                      return true;
                                  }));
    p.window->RunCommand("upgma");
    QVERIFY(!closed);
    QVERIFY(finished);
    QCOMPARE(p.presenter.asked.size(), std::size_t(1));
    QCOMPARE(p.presenter.asked[0].title, std::string("Analysis running"));
    // Nothing is left over to close the window once the run is done.
    QTest::qWait(50);
    QVERIFY(p.window->isVisible());
}

// Boxes asked for on the worker go to the presenter and their answers come back to the body.
void CommandWorkerTest::boxesAskedForByTheWorkerAreAnswered() {
    Program p;
    QVERIFY(p.window->Launch());
    p.window->show();
    p.presenter.answer = true;
    p.presenter.textAnswer = "typed";
    bool answer = false;
    std::optional<std::string> text;
    bool finished = false;
    p.window->Commands().Register(
        "upgma", TestAnalysis("upgma", "UPGMA.UPGMA", [&](Session& s) {
            // Show, yes/no and text questions are all asked in one run. A yes/no question is
            // recorded in asked, while AskText goes only to textAsked; that is why each list holds
            // one entry.
            s.ui.ShowMessage(Messages::NoStrainsSelected());
            answer = s.ui.AskYesNo(MessageBox{"Question", {"Go on?"}});
            text = s.ui.AskText(MessageBox{"Name", {"Its name:"}}, "proposed");
            s.ui.Log("after the boxes");
            finished = true;
            return true;
        }));
    p.window->RunCommand("upgma");
    QVERIFY(finished);
    QVERIFY(answer);
    QCOMPARE(text, std::optional<std::string>("typed"));
    QCOMPARE(p.presenter.textAsked.size(), std::size_t(1));
    QCOMPARE(p.presenter.textAsked[0].second, std::string("proposed"));
    QCOMPARE(p.presenter.shown.size(), std::size_t(1));
    QVERIFY(p.presenter.shown[0] == Messages::NoStrainsSelected());
    QCOMPARE(p.presenter.asked.size(), std::size_t(1));
    // The log holds exactly the one line written here, so none of the boxes wrote to the log.
    QCOMPARE(p.window->findChild<QPlainTextEdit*>("txtSystem")->toPlainText(),
             QStringLiteral("after the boxes"));
}

void CommandWorkerTest::closingWithAnUnsavedReportAsks() {
    // Nothing written yet: the window closes without a question. (Closing a main window closes
    // the program's other windows, so each program here is closed before the next one opens.)
    {
        Program empty;
        QVERIFY(empty.window->Launch());
        empty.window->show();
        QVERIFY(empty.window->close());
        QVERIFY(empty.presenter.asked.empty());
    }
    Program p;
    QVERIFY(p.window->Launch());
    p.window->show();
    // Running allele-freq on the example data writes the report file, and a report that was never
    // saved is what makes close ask.
    p.LoadExample();
    p.window->RunCommand("allele-freq");
    QVERIFY(QFile::exists(QString::fromStdString(p.ReportFile())));

    // Cancel keeps the window open and the report file in place.
    p.presenter.saveAnswer = MessagePresenter::SaveChoice::Cancel;
    QVERIFY(!p.window->close());
    QCOMPARE(p.presenter.asked.back().title, std::string("Save report?"));
    QVERIFY(QFile::exists(QString::fromStdString(p.ReportFile())));

    // File > Exit asks the same.
    const std::size_t asked = p.presenter.asked.size();
    // Exit asks the same question once more and, with Cancel still the answer, nothing quits.
    p.Action("mnuFileExit")->trigger();
    QCOMPARE(p.presenter.asked.size(), asked + 1);
    QVERIFY(p.quits.empty());

    // Save: the file dialog opens; the window closes once the report was written.
    p.presenter.saveAnswer = MessagePresenter::SaveChoice::Save;
    // The handler is registered before close() because the save dialog's exec() blocks inside
    // close until something answers it.
    const std::string saved = p.folders.temp.File("kept.htm");
    WhenModalOpens("dlgSave", [&](QWidget* dialog) {
        ChooseInFileDialog(dialog, QString::fromStdString(saved));
    });
    // Save writes the report to the chosen file; only then does close return true.
    QVERIFY(p.window->close());
    QVERIFY(QFile::exists(QString::fromStdString(saved)));

    // Discard closes at once.
    Program q;
    QVERIFY(q.window->Launch());
    q.window->show();
    q.LoadExample();
    q.window->RunCommand("allele-freq");
    q.presenter.saveAnswer = MessagePresenter::SaveChoice::Discard;
    QVERIFY(q.window->close());
}

// The data label shows the species followed by what is loaded.
void CommandWorkerTest::statusBarShowsTheSpeciesAndWhatIsLoaded() {
    Program p;
    QVERIFY(p.window->Launch());
    auto* data = p.window->findChild<QLabel*>("lblData");
    QVERIFY(data != nullptr);
    QCOMPARE(data->text(), QStringLiteral("Neisseria meningitidis  |  no profiles loaded"));
    p.LoadExample();
    // Strains are numbered from 1. Deselecting strain 1 of the 60 example isolates gives "59/60";
    // the label changes only when MenuEnable runs again.
    p.Ws().StrainSelected(1) = false;
    p.window->MenuEnable();
    QCOMPARE(data->text(), QStringLiteral("Neisseria meningitidis  |  59/60 isolates selected"));
}
