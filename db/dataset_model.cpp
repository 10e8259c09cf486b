/*
 * Presents a Dataset as a flat table: row n is position n in the dataset's current order, and the
 * columns are either the chosen ColumnSpecs or, when none are set, every field in field order. A
 * change to the set or order of rows rebuilds the whole model, while a change to the current
 * record repaints only that record's row, found through recNo. Each cell maps its column to a
 * field name and then to the dataset's field index, so a column naming an absent field stays
 * blank.
 */
#include "db/dataset_model.h"

namespace db {

DatasetModel::DatasetModel(Dataset* dataset, QObject* parent)
    : QAbstractTableModel(parent), m_dataset(dataset) {
    connect(dataset, &Dataset::rowsChanged, this, &DatasetModel::reset);
    // Both record and field changes repaint every column of the current row, not only the changed
    // cell.
    connect(dataset, &Dataset::recordChanged, this, &DatasetModel::refreshCurrent);
    connect(dataset, &Dataset::fieldChanged, this, &DatasetModel::refreshCurrent);
}

void DatasetModel::setColumns(const QList<ColumnSpec>& columns) {
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void DatasetModel::reset() {
    beginResetModel();
    endResetModel();
}

void DatasetModel::refreshCurrent() {
    // recNo is -1 when there is no current record, and with no columns index(row, -1) would be
    // invalid, so both cases skip the repaint.
    if (!m_dataset || m_dataset->recNo() < 0 || columnCount() == 0) return;
    const int row = m_dataset->recNo();
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

QString DatasetModel::fieldOf(int column) const {
    // Once specs are set, a column past their end yields an empty name; without specs, column 2 is
    // simply field 2.
    if (!m_columns.isEmpty())
        return column < m_columns.size() ? m_columns[column].field : QString();
    return m_dataset && column < m_dataset->fieldCount() ? m_dataset->field(column).name
                                                         : QString();
}

QString DatasetModel::titleOf(int column) const {
    if (column < m_columns.size() && !m_columns[column].title.isEmpty())
        return m_columns[column].title;
    return fieldOf(column);
}

int DatasetModel::fieldIndexOf(int column) const {
    return m_dataset ? m_dataset->fieldIndex(fieldOf(column)) : -1;
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_dataset ? 0 : m_dataset->recordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_dataset) return 0;
    return m_columns.isEmpty() ? m_dataset->fieldCount() : int(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_dataset) return {};
    // fieldIndex gives -1 for an empty or unknown name, so such a cell returns nothing for every
    // role.
    const int f = fieldIndexOf(index.column());
    if (f < 0) return {};
    if (role == Qt::DisplayRole) return m_dataset->displayText(index.row(), f);
    if (role == Qt::TextAlignmentRole) {
        // A spec's alignment always gets vertical centring added, just as the default does.
        if (!m_columns.isEmpty() && m_columns[index.column()].alignment)
            return QVariant::fromValue(*m_columns[index.column()].alignment | Qt::AlignVCenter);
        const Column::Type t = m_dataset->field(f).type;
        // Only Money and Integer fields align right; every other type aligns left.
        const bool number = t == Column::Type::Money || t == Column::Type::Integer;
        return QVariant::fromValue(
            Qt::Alignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    return {};
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return titleOf(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace db
