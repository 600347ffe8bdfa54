#pragma once

#include <QObject>

// The dS/dN command of the Tests for Selection menu.
class SelectionCommandTest : public QObject {
    Q_OBJECT
private slots:
    void menuRunsDsDn();
};
