#pragma once

#include <QObject>

// The UPGMA options dialog and the lineage commands run from the menus: UPGMA, the distance
// matrix in the viewer, the index of association.
class UpgmaDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void boxesStartAfreshFromTheTable();
    void menuDrawsTheTreeWithTheChosenLabels();
    void cancelRunsNothing();
    void distanceMatrixOpensInTheViewer();
    void indexOfAssociationNeedsThreeIsolates();
};
