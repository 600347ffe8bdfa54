#include "input/ui/ProfileTableModel.h"

#include "core/ui/TextConvert.h"
#include "input/ProfileGrid.h"

ProfileTableModel::ProfileTableModel(ProfileGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), m_grid(grid) {}

int ProfileTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_grid.MaxRows();
}

int ProfileTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_grid.Columns();
}

QVariant ProfileTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return ToQt(m_grid.At(index.row() + 1, index.column()));
}

bool ProfileTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    m_grid.Set(index.row() + 1, index.column(), FromQt(value.toString()));
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant ProfileTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= m_grid.Columns())
        return {};
    return ToQt(m_grid.Heading(section));
}

Qt::ItemFlags ProfileTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void ProfileTableModel::Reload() {
    beginResetModel();
    endResetModel();
}

void ProfileTableModel::CellsChanged() {
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}
