/*
 * Builds the "Pesquisa" tab over the module's pesquisa dataset: a label and box, hidden until a
 * column is chosen, above a grid showing the declaration's search columns. showTab opens the list
 * once and the refresh link reopens it. Clicking a column title sorts by it and shows the box,
 * typing moves the grid towards the nearest row, and Enter or opening a grid row hands that row's
 * texts to the screen.
 */
#include "registry/simple_search.h"

#include "core/messages.h"
#include "registry/click_label.h"
#include "registry/db_edit.h"
#include "registry/db_grid.h"
#include "registry/guarded.h"
#include "registry/registry_screen.h"
#include "registry/search_value.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace registry {

SimpleSearch::SimpleSearch(RegistryScreen& screen)
    : m_screen(screen), m_list(screen.module().pesquisa()) {
    const Declaration& decl = screen.declaration();
    m_label = new QLabel(QStringLiteral("Valor"), this);
    m_label->setObjectName(QStringLiteral("LProcura"));
    m_box = new QLineEdit(this);
    m_box->setObjectName(QStringLiteral("Procura"));
    setUpperCaseInput(m_box);
    // The filter turns the Down key in the box into a move to the grid.
    m_box->installEventFilter(this);
    m_grid = new DbGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    QList<db::DatasetModel::ColumnSpec> columns;
    for (const SearchColumn& c : decl.searchColumns)
        columns.append({c.field, c.title, c.alignment});
    m_grid->setDataset(&m_list, columns);
    m_grid->setMinimumSize(640, 300);

    auto* value = new QVBoxLayout; // the label above the box
    value->addWidget(m_label);
    value->addWidget(m_box);
    auto* top = new QHBoxLayout;
    top->addLayout(value, 1);
    top->addStretch();
    ClickLabel* click = addRefreshLink(top, QStringLiteral("Label3"), decl.reloadLinkName);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid);

    connect(m_box, &QLineEdit::textChanged, this, &SimpleSearch::typed);
    connect(m_box, &QLineEdit::returnPressed, this, &SimpleSearch::openRow);
    connect(m_grid, &DbGrid::titleClicked, this, &SimpleSearch::chooseColumn);
    connect(m_grid, &DbGrid::rowOpened, this, &SimpleSearch::openRow);
    connect(click, &ClickLabel::clicked, this, [this] { guarded([this] { reload(); }); });
}

bool SimpleSearch::isLoaded() const {
    return m_list.isActive();
}

void SimpleSearch::showTab() {
    // Once the list is active, coming back to the tab keeps its sort, position and typed text.
    if (isLoaded()) return;
    m_label->setText(QStringLiteral("Valor"));
    {
        // The blocker keeps the clear from reaching typed() while the list may still be closed.
        const QSignalBlocker block(m_box);
        m_box->clear();
    }
    m_label->hide();
    m_box->hide();
    // A search column of -1 means none is chosen, and typed() ignores every text until a title is
    // clicked.
    m_grid->setSearchColumn(-1);
    m_list.open();
}

void SimpleSearch::reload() {
    m_list.close();
    showTab();
}

void SimpleSearch::chooseColumn(int column) {
    m_label->show();
    m_box->show();
    // The list is re-sorted by the clicked column before anything is typed for it.
    m_list.sortBy(m_grid->datasetModel()->fieldOf(column));
    m_label->setText(QStringLiteral("Informe ") + m_grid->datasetModel()->titleOf(column));
    m_grid->setSearchColumn(column);
    // This clear is not blocked: because the search column was set just above, typed() sees the
    // empty text and moves back to row 0.
    m_box->clear();
    m_box->setFocus(Qt::OtherFocusReason);
}

std::optional<db::Value> SimpleSearch::searchValue(const QString& text,
                                                   const db::Field& field) const {
    const Declaration& decl = m_screen.declaration();
    // The declaration decides per registry whether the CNPJ mask and the user-code padding apply.
    return registry::searchValue(text, field, {decl.searchCnpjRule, decl.searchUserCodeRule});
}

void SimpleSearch::typed(const QString& text) {
    const int column = m_grid->searchColumn();
    if (column < 0 || !m_list.isActive()) return;
    const int f = m_list.fieldIndex(m_grid->datasetModel()->fieldOf(column));
    // f is negative when the grid column's field is not in the list.
    if (f < 0) return;
    if (text.isEmpty()) {
        m_list.setRecNo(0);
        return;
    }
    const auto value = searchValue(text, m_list.field(f));
    if (!value) {
        // After the warning, clearing the box calls typed() again with empty text, so the grid
        // returns to the first row.
        showMessage(QStringLiteral("Tipo de Informação incompatível com campo selecionado"),
                    MessageService::Icon::Warning);
        m_box->clear();
        return;
    }
    m_list.locateNearest(m_list.field(f).name, *value);
}

void SimpleSearch::openRow() {
    m_screen.openSearchRow(m_grid->currentRowTexts());
}

bool SimpleSearch::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows the key so the box never handles it; every other event goes to the
    // default filter.
    if (watched == m_box && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        m_grid->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace registry
