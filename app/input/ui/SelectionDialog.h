#pragma once

#include "input/Selection.h"

#include <QDialog>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
struct Workspace;

// Which isolates (frmStrain) or which sequences of the single-locus file (frmAllele) take part in
// the next analyses: one check box per entry, with bulk Select All / Deselect All. The flags are
// written back when the dialog closes, whichever way it is closed: there is no cancel.
//
// Isolates can also be ticked by what they carry ("country = UK"): a field (the ST, a locus, a
// metadata column), a value typed or chosen among the field's values with their numbers of
// isolates, and Select / Deselect / Only these, which tick the list at once.
class SelectionDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Isolates, Alleles };

    SelectionDialog(Workspace& ws, Kind kind, QWidget* parent = nullptr);

    void done(int result) override;

protected:
    // Enter in the value's field selects what it names, instead of closing the dialog.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Entries visible at a time.
    static constexpr int kVisibleRows = 20;

private:
    void EntryChanged(QListWidgetItem* item);
    void SelectAllToggled(bool checked);
    void SelectNoneToggled(bool checked);
    void SetEveryEntry(Qt::CheckState state);
    void Store();

    QGroupBox* BuildWhereRow();
    std::optional<Selection::Field> ChosenField(int index) const;
    void FieldChosen(int index);
    void ValueChosen(int index);
    // The value to match: the chosen entry's value, or the text as typed.
    std::string WhereValue() const;
    void ApplyWhere(Selection::Action action);

    Workspace& m_ws;
    Kind m_kind;
    QListWidget* m_list;
    QCheckBox* m_all;
    QCheckBox* m_none;
    // The "select where" row; only for isolates.
    QComboBox* m_field = nullptr;
    QComboBox* m_value = nullptr;
    QCheckBox* m_contains = nullptr;
    QPushButton* m_selectWhere = nullptr;
    QLabel* m_whereResult = nullptr;
};
