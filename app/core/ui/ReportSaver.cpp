/*
 * Runs ReportExport::SaveReport on a worker thread while a local event loop keeps the window's
 * events going, then puts the progress bar back as it found it. Progress reaches the bar as queued
 * calls into the GUI thread, at most one for each whole percent. The worker ends the loop with a
 * queued quit, and the join after the loop makes sure outcome has been written before it is
 * returned.
 */
#include "core/ui/ReportSaver.h"

#include <QEventLoop>
#include <QPointer>
#include <QProgressBar>
#include <thread>

ReportExport::Outcome SaveReportAside(const std::string& page, const std::string& destination,
                                      const std::string& tempFolder,
                                      const ReportExport::Provenance& provenance,
                                      QProgressBar* bar) {
    // The loop runs events, so the bar could be deleted meanwhile; the QPointer tells whether it
    // can still be restored.
    const QPointer<QProgressBar> shown(bar);
    const bool wasVisible = bar != nullptr && bar->isVisible();
    const int oldMax = bar != nullptr ? bar->maximum() : 0;
    const int oldValue = bar != nullptr ? bar->value() : 0;
    if (bar != nullptr) {
        // A range of 0 to 0 shows a busy bar until the first percent arrives.
        bar->setRange(0, 0);
        bar->setVisible(true);
    }

    QEventLoop loop;
    ReportExport::Outcome outcome;
    std::thread saver([&] {
        int percentShown = -1;
        const auto progress = [&](std::size_t done, std::size_t total) {
            // For example, 3 of 7 files done gives 42; a total of zero counts as 100.
            const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
            // A percent at a time: a report of thousands of pictures would flood the window.
            if (bar == nullptr || percent == percentShown)
                return;
            percentShown = percent;
            // The worker thread must not touch the widget, so the update is queued to the bar's
            // own thread.
            QMetaObject::invokeMethod(
                bar,
                [bar, percent] {
                    bar->setRange(0, 100);
                    bar->setValue(percent);
                },
                Qt::QueuedConnection);
        };
        outcome = ReportExport::SaveReport(page, destination, tempFolder, provenance, progress);
        // A queued quit that is posted before exec starts simply waits in the queue, so the loop
        // still ends.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    saver.join();

    if (!shown.isNull()) {
        bar->setRange(0, oldMax);
        bar->setValue(oldValue);
        bar->setVisible(wasVisible);
    }
    return outcome;
}
