/*
 * Declares the selection dialog's Qt Test cases; QtTest runs each private slot as one test, and
 * everyWayOfClosingStores_data supplies the rows for everyWayOfClosingStores.
 */
#pragma once

#include <QObject>

class SelectionDialogTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheFlags();
    void bulkSelectRules();
    void everyWayOfClosingStores_data();
    void everyWayOfClosingStores();
    void listShowsTwentyAndScrolls();
    void allelesAreNamedAfterTheLocus();
    void whereRowOffersTheFieldsAndTheirValues();
    void whereRowTicksTheListAtOnce();
    void whereRowKeepsItsBytesAndStaysOpenOnEnter();
    void whereRowOnTwentyThousandIsolates();
};
