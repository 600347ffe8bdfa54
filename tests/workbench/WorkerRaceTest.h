#pragma once

#include <QObject>

// Loads through the window's dialogs, whose work runs on the worker thread while the window
// handles the calls it posts (the menus' enabling, the status bar's summary of the data set).
// Their checks are the window's state afterwards; the ThreadSanitizer build (make tsan) checks
// that the worker and the window never touch the data set at the same time.
class WorkerRaceTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void sequenceLoadsReachTheMenusAndTheStatusBar();
};
