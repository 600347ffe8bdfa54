/*
 * Declares a Qt Test class whose private slots the test runner calls one after another as separate
 * tests. Each slot ending in _data is the data function for the slot of the same name without it:
 * Qt Test calls it first to build the rows that test runs once per row.
 */
#pragma once

#include <QObject>

class ViewerWindowTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithCaptionStatusAndControls_data();
    void opensWithCaptionStatusAndControls();
    void saveDialogOffersTheFormatsFiles_data();
    void saveDialogOffersTheFormatsFiles();
    void savingAnUnchangedFileWritesItsBytes();
    void saveWritesTheTextAndALineBreak();
    void saveThatFailsGetsAMessage();
    void openLoadsAFileAndEmptiesTheStatus();
    void openThatFailsKeepsTheText();
    void closeEmptiesTheText();
    void editCommandsActOnTheText();
    void filesThatAreNotUtf8SaveBackByteForByte();
    void textBoxFollowsTheWindowSize();
    void exitViewerEndsTheModalWindow();
    void conversionShowsTheFileAndDeletesIt_data();
    void conversionShowsTheFileAndDeletesIt();
    void conversionThatCannotWriteShowsNoViewer();
    void unexpectedErrorNamesTheConversion();
};
