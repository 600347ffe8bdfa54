#pragma once

#include <QObject>

class SequenceDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void opensInMultiLocusMode();
    void modeSwitching();
    void linkedLists();
    void browseMultiSavesTheListAtOnce();
    void multiLocusLoad();
    void singleLocusLoadAndNameRules();
    void readingFramesOpenWithTheStoredFrames();
    void readingFramesDetectAndStore();
    void codonWarningProceedOrSelect();
    void menuRunsTheSequenceSummaries();
};
