/*
 * Declares the Qt Test cases for the sequence loading, reading frame and codon warning dialogs and
 * the sequence menu commands; QtTest runs each private slot as one test.
 */
#pragma once

#include <QObject>

class SequenceDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void opensInMultiLocusMode();
    void modeSwitching();
    void linkedLists();
    void browseMultiStoresTheListWhenItLoads();
    void multiLocusLoad();
    void failedMultiLocusLoadKeepsWhatWasLoaded();
    void failedSingleLocusLoadKeepsWhatWasLoaded();
    void singleLocusLoadAndNameRules();
    void readingFramesOpenWithTheStoredFrames();
    void readingFramesDetectAndStore();
    void codonWarningProceedOrSelect();
    void menuRunsTheSequenceSummaries();
};
