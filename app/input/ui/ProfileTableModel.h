#pragma once

#include <QAbstractTableModel>

class ProfileGrid;

// The profile grid as a Qt table: data rows 1..R of the grid are the table's rows 0..R-1, its
// headings the column headers. The metadata of a table read with a heading follows the loci as
// columns that show their text and cannot be edited: the checks never read them. Only the cells on
// screen are ever asked for, so a grid of 32766 rows costs no more to show than a small one.
class ProfileTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ProfileTableModel(ProfileGrid& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // After the grid changed behind the table's back (file, paste, headings, number of rows).
    void Reload();
    // After cells of the grid changed in place.
    void CellsChanged();

private:
    ProfileGrid& m_grid;
};
