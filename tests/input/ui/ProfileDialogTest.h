/*
 * Declares the Qt Test cases for the profile dialog: QtTest runs each private slot as a separate
 * test, in declaration order.
 */
#pragma once

#include <QObject>

class ProfileDialogTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheSettings();
    void stOptionRelayoutsAndKeepsCells();
    /* The _data slot fills a table of rows, and QtTest runs typingOpensTheEditor once for each
       row. */
    void typingOpensTheEditor_data();
    void typingOpensTheEditor();
    void editorKeys();
    void clipboardCommands();
    void pasteBeyondTheGridIsUndone();
    void maximumNumberOfIsolates();
    void failedCheckPointsAtTheProblem();
    void okLoadsTheTable();
    void missingAllelesAskWhetherToLeaveIsolatesOut();
    void largestGridStaysUsable();
    void openAndSaveFiles();
    void stColumnHintsPointToTheCheckBox();
    void aTableWithHeadingShowsItsMetadata();
    void theDatabasesProfileListOpensAsItIs();
    void aListOfUnknownLociOffersANewSpecies();
    void aListOfAnotherSpeciesOffersToSwitch();
    void theNameQuestionIsAWindowWithTheProposal();
    void thePublishedSaureusListMakesItsSpecies();
};
