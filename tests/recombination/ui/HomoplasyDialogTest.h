#pragma once

#include <QObject>

// The homoplasy dialog, shown without blocking the main window, and its menu command.
class HomoplasyDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void boxesOfferLociWithTenInformativeSites();
    void boxesFollowTheLayoutRule();
    void sliderShowsSeAsAProportion();
    void menuOpensTheDialogAfterTheFirstPass();
    void proceedRunsSecondPassesWhileTheDialogStays();
    void proceedWaitsWhileACommandRuns();
    void tooFewInformativeSitesAreRefused();
    void closesWhenTheDataChange();
    void staysWhenTheDataStayTheSame();
    void cancelDiscardsAndARerunReplaces();
};
