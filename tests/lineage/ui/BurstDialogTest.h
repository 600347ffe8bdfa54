/*
 * Declares the BURST dialog tests as private slots, which Qt Test runs as test functions.
 */
#pragma once

#include <QObject>

class BurstDialogTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheStoredSettingsAndTheStartingGroupDefinition();
    void groupDefinitionRangeFollowsTheLoci();
    void restoreDefaultsKeepsTheGroupDefinition();
    void colourButtonsTakeTheChosenColour();
    void lineStylesAreDrawnSamples();
    void menuRunsTheAnalysisAndStoresTheSettings();
    void cancelLeavesReportAndSettingsAlone();
};
