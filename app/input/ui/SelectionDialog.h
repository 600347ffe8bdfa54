#pragma once

#include <QDialog>

class QCheckBox;
class QListWidget;
class QListWidgetItem;
struct Workspace;

// Which isolates (frmStrain) or which sequences of the single-locus file (frmAllele) take part in
// the next analyses: one check box per entry, with bulk Select All / Deselect All. The flags are
// written back when the dialog closes, whichever way it is closed: there is no cancel.
class SelectionDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Isolates, Alleles };

    SelectionDialog(Workspace& ws, Kind kind, QWidget* parent = nullptr);

    void done(int result) override;

    // Entries visible at a time.
    static constexpr int kVisibleRows = 20;

private:
    void EntryChanged(QListWidgetItem* item);
    void SelectAllToggled(bool checked);
    void SelectNoneToggled(bool checked);
    void SetEveryEntry(Qt::CheckState state);
    void Store();

    Workspace& m_ws;
    Kind m_kind;
    QListWidget* m_list;
    QCheckBox* m_all;
    QCheckBox* m_none;
};
