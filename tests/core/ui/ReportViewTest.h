/*
 * Declares the Qt test object for the report view, whose test cases are its private slots.
 */
#pragma once

#include <QObject>

class ReportViewTest : public QObject {
    Q_OBJECT
private slots:
    /* QTest treats every private slot as a test function and runs them in declaration order, so
       adding a slot here enrolls it without any other registration. */
    void showsTheFileAgainAfterItChanged();
    void addsOnlyWhatTheFileGained();
    void longTablesArriveWhole();
    void wideTablesScrollSideways();
    void newSectionOfALongReportShowsFirstOverIt();
    void jumpsToTheAnchorOfEachNewSection();
    void sectionOfAPictureEndsAtItsHeading();
    void longReportShowsItsLatestSections();
    void showsPicturesByAbsoluteAndRelativePath();
    void blankPageShowsNothing();
    void zoomLevelsKeepThePlace();
    void selectAllAndCopy();
    void backAfterFollowingALink();
    void backKeepsTheReadersPlaceAndZoom();
    void filesABrowserCannotShowOpenOutside();
    void printsAndSavesAsPdf();
    void reloadedPageGetsTheReportAgain();
};
