/*
 * Declares the Qt Test slots for desktop window habits; Qt Test runs init before each slot, and
 * UiTests.cpp's main creates and runs the class under the name WindowHabitsTest.
 */
#pragma once

#include <QObject>

class WindowHabitsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void everyShortcutIsShownAndUnique();
    void keysReachTheirCommands();
    void findBarFindsInTheReport();
    void titleNamesTheDataAndUnsavedResults();
    void titleText();
    void statusTextIsNeverCut();
    void progressBarShowsOnlyDuringARun();
    void reportCommandsNeedAReport();
    void helpOpensBesideTheWindow();
    void placeBeside();
    void reportSavesStartInTheDocumentsFolder();
};
