/*
 * Declares the species dialog's Qt Test slots; UiTests.cpp's main creates the class and runs each
 * private slot as one test.
 */
#pragma once

#include <QObject>

class SpeciesDialogTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheStoredSpecies();
    void addButtonsFollowTheirFields();
    void addedSpeciesBecomesCurrent();
    void lociAreCheckedWhenAdded();
    void lociMoveAndGo();
    void removingSpeciesAsksFirst();
    void closesOnlyWithLoci();
};
