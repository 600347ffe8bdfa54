/*
 * Declares the Qt test object for the explorer tab; each private slot is run as one test.
 */
#pragma once

#include <QObject>

class ExplorerTabTest : public QObject {
    Q_OBJECT
private slots:
    void bandBecomesTheSelectionAnalysesRunOn();
    void searchClickDragAndColours();
};
