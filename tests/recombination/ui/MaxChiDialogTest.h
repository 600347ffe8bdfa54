#pragma once

#include <QObject>

// The maximum chi-squared dialog and its menu command.
class MaxChiDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void controlsStartAtTheFirstLocus();
    void choosingALocusRefillsTheDialog();
    void rangeBoxesKeepToTheRules();
    void scrollBarsFollowAndLeadTheBoxes();
    void choicesReachTheOptions();
    void checksKeepTheDialogOpen();
    void menuRunsTheChosenTest();
};
