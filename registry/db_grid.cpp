/*
 * Shows a dataset read-only through a DatasetModel and keeps the view's current row and the
 * dataset's record number in step both ways: refresh moves the view to the dataset's row, and a
 * row the user picks is written back through currentChanged. A per-column delegate paints each
 * cell in the colour columnColour gives, so changing the search column only needs a repaint.
 * Column widths are measured from the contents once, after the first rows arrive.
 */
#include "registry/db_grid.h"

#include "registry/looks.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <algorithm>

namespace registry {

namespace {

class ColumnColourDelegate final : public QStyledItemDelegate {
public:
    explicit ColumnColourDelegate(DbGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Asked for every cell as it is painted, so the colour follows the grid's current search
        // column.
        option->backgroundBrush = m_grid->columnColour(index.column());
    }

private:
    DbGrid* m_grid;
};

} // namespace

DbGrid::DbGrid(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new ColumnColourDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DbGrid::titleClicked);
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit rowOpened(); });
}

void DbGrid::setDataset(db::Dataset* dataset, const QList<db::DatasetModel::ColumnSpec>& columns) {
    m_model = new db::DatasetModel(dataset, this);
    m_model->setColumns(columns);
    setModel(m_model);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    connect(dataset, &db::Dataset::rowsChanged, this, &DbGrid::sizeColumns);
    bind(dataset, QString());
    // Sizes right away in case the dataset already holds rows; later reads arrive through
    // rowsChanged.
    sizeColumns(); // rows read before the grid was made
}

// Widths from the contents and titles, set once the first rows are read: each column as
// wide as its widest text among the first rows, up to a limit; the user widens the rest.
// While there are no rows the titles alone set the widths.
void DbGrid::sizeColumns() {
    // m_sized becomes true only once rows were measured, so with an empty result each later
    // rowsChanged tries again. Example with an average character width of 7: padding 22, limits 56
    // to 490; a title of 40 pixels and a widest text of 300 give 322.
    if (m_sized || !m_dataset || !m_dataset->isActive()) return;
    constexpr int kRowsMeasured = 500;
    const QFontMetrics fm = fontMetrics();
    const int w = fm.averageCharWidth();
    const int padding = 2 * w + 8; // the cell's margins and its grid line
    const int rows = std::min(m_dataset->recordCount(), kRowsMeasured);
    m_sized = rows > 0;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        int width = fm.horizontalAdvance(m_model->titleOf(c));
        for (int r = 0; r < rows; ++r)
            width = std::max(width, fm.horizontalAdvance(
                                        m_model->data(m_model->index(r, c), Qt::DisplayRole).toString()));
        setColumnWidth(c, std::clamp(width + padding, w * 8, w * 70));
    }
}

void DbGrid::setSearchColumn(int column) {
    m_searchColumn = column;
    // The delegate reads the search column at paint time, so repainting the viewport is enough to
    // recolour.
    viewport()->update();
}

QColor DbGrid::columnColour(int column) const {
    return column == m_searchColumn ? searchColumnColour : readOnlyColour;
}

QStringList DbGrid::currentRowTexts() const {
    QStringList texts;
    if (!m_model || !m_dataset || m_dataset->recNo() < 0) return texts;
    for (int c = 0; c < m_model->columnCount(); ++c)
        texts.append(
            m_model->data(m_model->index(m_dataset->recNo(), c), Qt::DisplayRole).toString());
    return texts;
}

void DbGrid::refresh() {
    if (!m_model || !m_dataset) return;
    const int row = m_dataset->recNo();
    if (row < 0 || row == currentIndex().row()) return;
    // m_following stops currentChanged from writing the same row back into the dataset while the
    // view follows it. The column is kept, or 0 when the view has none (-1).
    m_following = true;
    setCurrentIndex(m_model->index(row, std::max(0, currentIndex().column())));
    scrollTo(currentIndex());
    m_following = false;
}

void DbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (!m_following && m_dataset && current.isValid()) m_dataset->setRecNo(current.row());
}

void DbGrid::keyPressEvent(QKeyEvent* event) {
    // Enter and Return are consumed here: they emit rowOpened and the base view never sees them.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit rowOpened();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace registry
