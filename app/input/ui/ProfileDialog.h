#pragma once

#include "core/ui/DialogFrontend.h"
#include "input/ProfileGrid.h"

#include <QDialog>
#include <functional>
#include <memory>

class ProfileTableModel;
class ProfileTableView;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QScrollBar;
struct Session;

// The profile table dialog: isolates and their allelic profiles typed, pasted or read from a
// tab-delimited file into a grid, checked and taken into the data set with OK.
class ProfileDialog : public QDialog {
    Q_OBJECT
public:
    ProfileDialog(Session& session, QWidget* parent = nullptr);
    ~ProfileDialog() override;

    ProfileGrid& Grid() { return m_grid; }
    ProfileTableView* Table() const { return m_table; }

    // The dialog's operations, as the menus, toolbar and buttons run them.
    void OpenFile(const QString& path);
    void SaveFile(const QString& path);
    void CopyCells();
    void CutCells();
    void PasteCells();
    void DeleteCells();
    void Confirm();

    static QString StatusHint();

private:
    void BuildMenusAndToolbar(QWidget* holder);
    void SetIncludeST(bool include);
    void FollowHeading();
    bool FollowTableSpecies(const std::string& text, const std::string& proposedName);
    void MaxFieldEdited(const QString& text);
    void MaxFieldFinished();
    void SetMaxRows(int rows);
    void Relayout();
    void ShowAttention();
    ProfileGrid::Rect SelectedRect() const;
    void SyncCurrentToGrid();

    Session& m_session;
    bool m_includeST;
    ProfileGrid m_grid;
    ProfileTableModel* m_model;
    ProfileTableView* m_table;
    QLabel* m_species;
    QCheckBox* m_chkST;
    QLineEdit* m_maxField;
    QScrollBar* m_maxSpin;
    QLabel* m_status;
    QProgressBar* m_progress;
    std::unique_ptr<DialogFrontend> m_ui;
};
