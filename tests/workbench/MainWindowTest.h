/*
 * Declares the main window's Qt test slots, which QtTest runs in the order declared, calling init
 * before each one. They cover launch files, window geometry, menus and their enabling, analysis
 * commands, closing, reports and help.
 */
#pragma once

#include <QObject>

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void firstLaunchCreatesItsFiles();
    void launchReadsTheStOption();
    void launchWithoutGeneticCodeEnds();
    void windowGeometryComesFromTheStore();
    void firstLaunchTakesTwoThirdsOfTheScreenCentred();
    void geometryComesBackWithoutDriftAndMaximised();
    void everyMenuEntryExists();
    /* A slot ending in _data supplies the rows that QtTest feeds, one run each, to the test of the
       same name. */
    void enablingRulesFollowTheData_data();
    void enablingRulesFollowTheData();
    void unwiredEntriesStayDisabled();
    void everyAnalysisHasItsEntryInItsMenu();
    void anAnalysisIsOneRow();
    void aDialogForNoAnalysisIsAMistake();
    void theWorkerSendsTheStateItLeaves();
    void guardedCommandDisablesTheMenusAndRefusesClosing();
    void fontSizeButtonCycles();
    void closingCleansUpAndSavesThePlace();
    void exitCleansUpAsTheCloseBoxDoes();
    void runtimeErrorIsReportedAndEndsTheProgram();
    void profileFrequenciesNeedSelectedIsolates();
    void reportCommandsUseTheClipboardAndClear();
    void saveWritesTheShownReport();
    void saveCarriesPicturesAndOffersPdf();
    void helpAndAbout();
    void endToEndFrequencies();
};
