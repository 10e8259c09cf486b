#pragma once

#include "db/dataset.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <optional>

namespace db {

// Shows a dataset in a grid: one row per record in the dataset's current order, one
// column per chosen field with its display format.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct ColumnSpec {
        QString field;
        QString title; // empty: the field name
        // Empty: numbers to the right, texts to the left.
        std::optional<Qt::Alignment> alignment = std::nullopt;
    };

    explicit DatasetModel(Dataset* dataset, QObject* parent = nullptr);
    // No columns chosen: every field of the dataset, titled with its name.
    void setColumns(const QList<ColumnSpec>& columns);
    const QList<ColumnSpec>& columns() const { return m_columns; }
    QString fieldOf(int column) const;
    QString titleOf(int column) const;
    Dataset* dataset() const { return m_dataset; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    int fieldIndexOf(int column) const;
    void reset();
    void refreshCurrent();

    QPointer<Dataset> m_dataset;
    QList<ColumnSpec> m_columns;
};

} // namespace db
