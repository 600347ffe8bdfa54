#pragma once

#include <QObject>

// The window while a command runs on its worker thread: the event loop turns, Stop and Esc end
// the command, the close box asks instead of closing later, boxes asked for by the worker are
// answered; and the window's closing with a report that was never saved.
class CommandWorkerTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void eventLoopTurnsWhileACommandRuns();
    void aSecondBodyDuringARunIsAMistakeOfTheProgram();
    void stopEndsTheCommandWithItsReportLine();
    void escapeStopsARunningCommand();
    void closeDuringARunAsksAndIsNotCarriedOutAfterwards();
    void boxesAskedForByTheWorkerAreAnswered();
    void closingWithAnUnsavedReportAsks();
    void statusBarShowsTheSpeciesAndWhatIsLoaded();
};
