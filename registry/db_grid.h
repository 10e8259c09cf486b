#pragma once

#include "db/dataset_model.h"
#include "registry/data_control.h"

#include <QTableView>

namespace registry {

// Read-only grid over a dataset: whole-row selection following the dataset's current row,
// clickable column titles, the search column white and the others silver.
class DbGrid : public QTableView, public DataControl {
    Q_OBJECT
public:
    explicit DbGrid(QWidget* parent = nullptr);

    void setDataset(db::Dataset* dataset, const QList<db::DatasetModel::ColumnSpec>& columns);
    db::DatasetModel* datasetModel() const { return m_model; }
    // -1: no search column, every column silver.
    void setSearchColumn(int column);
    int searchColumn() const { return m_searchColumn; }
    QColor columnColour(int column) const;
    // Texts of the current row's columns, in column order.
    QStringList currentRowTexts() const;

    Kind kind() const override { return Kind::Grid; }
    QWidget* widget() override { return this; }
    void refresh() override;
    QString shownText() const override { return {}; }
    void setLocked(bool) override {}
    bool isLocked() const override { return true; }

signals:
    void titleClicked(int column);
    // Enter or a double click on a row.
    void rowOpened();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void sizeColumns();

    db::DatasetModel* m_model = nullptr;
    bool m_sized = false;
    int m_searchColumn = -1;
    bool m_following = false;
};

} // namespace registry
