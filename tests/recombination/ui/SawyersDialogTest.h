/*
 * Declares the Sawyer's dialog test slots. init clears the stored settings before each test, and
 * the other slots check the dialog's controls, layout, kept choices, refusals and menu run.
 */
#pragma once

#include <QObject>

// The Sawyer's test dialog and its menu command.
class SawyersDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void controlsStartAsTheTestBegins();
    void locusBoxesFollowTheLayoutRule();
    void longLocusListsScroll();
    void choicesLastWhileTheProgramRuns();
    void nothingTickedIsToldAndKeepsTheDialogOpen();
    void checksComeBeforeTheDialog();
    void unknownLocusKeepsTheDialogOpen();
    void menuRunsTheChosenTest();
    void sevenLociShowAsOneTable();
};
