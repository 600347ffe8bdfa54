/*
 * Presents a ProfileGrid as a flat Qt table. The grid's own columns come first and can be edited;
 * the metadata columns follow and can only be read. Model row r is grid row r + 1. Reload resets
 * the whole model when the grid's shape or headings change, while CellsChanged signals every cell
 * when only contents change.
 */
#include "input/ui/ProfileTableModel.h"

#include "core/ui/TextConvert.h"
#include "input/ProfileGrid.h"

ProfileTableModel::ProfileTableModel(ProfileGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), m_grid(grid) {}

int ProfileTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_grid.MaxRows();
}

int ProfileTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_grid.Columns() + m_grid.MetadataColumns();
}

QVariant ProfileTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // For example, with 8 grid columns, view column 9 is metadata entry 1, and columns 0–7 give a
    // negative value and read the grid.
    const int metadata = index.column() - m_grid.Columns();
    if (metadata >= 0)
        return ToQt(m_grid.Metadata(index.row() + 1, metadata));
    return ToQt(m_grid.At(index.row() + 1, index.column()));
}

bool ProfileTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Edits to metadata columns are refused, so those cells keep what was read.
    if (!index.isValid() || role != Qt::EditRole || index.column() >= m_grid.Columns())
        return false;
    m_grid.Set(index.row() + 1, index.column(), FromQt(value.toString()));
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant ProfileTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // Row headers count from 1, the same as the grid's row numbers.
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= columnCount())
        return {};
    if (section >= m_grid.Columns())
        return ToQt(m_grid.MetadataNames()[static_cast<std::size_t>(section - m_grid.Columns())]);
    return ToQt(m_grid.Heading(section));
}

Qt::ItemFlags ProfileTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() >= m_grid.Columns())
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void ProfileTableModel::Reload() {
    beginResetModel();
    endResetModel();
}

void ProfileTableModel::CellsChanged() {
    // Skipped for an empty table, where index(-1, …) would not be valid.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}
