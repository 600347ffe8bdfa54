/*
 * Questions a report view's page by running scripts in it, spinning a local event loop until the
 * asynchronous answer arrives or the wait runs out. WaitUntil is the core: Evaluate waits through
 * it for the script's callback, and WaitShown and WaitComplete wait through it for the view's own
 * state.
 */
#include "ReportProbe.h"

#include "core/ui/ReportView.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <memory>

namespace ReportProbe {

namespace {

// Generous, as a loaded machine running sanitized builds starts the page's process slowly.
constexpr int kWaitMs = 60000;

} // namespace

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    // done() may itself wait for the page (Evaluate): the next poll waits for it.
    bool asking = false;
    // The guard skips ticks that fire while done() is still running its own nested loop, so done()
    // never runs inside itself.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (asking)
            return;
        asking = true;
        const bool now = done();
        asking = false;
        if (now)
            loop.quit();
    });
    // Polls every 2 ms; the single shot ends the loop once the time is up, whether or not done()
    // held.
    poll.start(2);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    // done() is checked once more after the loop, so an answer that arrived on the last pass still
    // counts.
    return done();
}

QVariant Evaluate(QWebEnginePage* page, const QString& script) {
    struct Answer {
        bool done = false;
        QVariant value;
    };
    // Shared ownership keeps the answer alive for a callback that arrives after a timed-out
    // Evaluate has returned.
    auto answer = std::make_shared<Answer>();
    page->runJavaScript(script, [answer](const QVariant& value) {
        answer->value = value;
        answer->done = true;
    });
    if (!WaitUntil([&] { return answer->done; }, kWaitMs))
        return {};
    return answer->value;
}

bool WaitShown(const ReportView& view, int display) {
    return WaitUntil([&] { return view.ShownDisplay() >= display; }, kWaitMs);
}

bool WaitComplete(const ReportView& view) {
    return WaitUntil([&] { return view.IsComplete(); }, kWaitMs);
}

QString Text(const ReportView& view) {
    return Evaluate(view.Page(),
                    QStringLiteral("document.getElementById('tavrin-report').innerText"))
        .toString();
}

double AnchorTop(const ReportView& view, const QString& anchor) {
    // Measures the last element with that name; -1e9 stands for no such anchor.
    return Evaluate(view.Page(),
                    QStringLiteral("(function(){const a = document.getElementsByName('%1');"
                                   "return a.length ? a[a.length - 1].getBoundingClientRect().top"
                                   " : -1e9;})()")
                        .arg(anchor))
        .toDouble();
}

double ScrollTop(const ReportView& view) {
    return Evaluate(view.Page(), QStringLiteral("window.scrollY")).toDouble();
}

} // namespace ReportProbe
