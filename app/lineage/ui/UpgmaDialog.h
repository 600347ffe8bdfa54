#pragma once

#include "lineage/UPGMA.h"

#include <QDialog>

class QCheckBox;

// The UPGMA options dialog (frmUPGMA): whether the tree's labels carry the isolates' STs and
// their allelic profiles. Both boxes start afresh each time it opens: STs checked where the table
// has them (and unavailable otherwise), profiles checked.
class UpgmaDialog : public QDialog {
    Q_OBJECT
public:
    explicit UpgmaDialog(const Workspace& ws, QWidget* parent = nullptr);

    // The choice as the analysis takes it.
    UPGMA::UpgmaOptions Options() const;

private:
    QCheckBox* m_st;
    QCheckBox* m_profiles;
};
