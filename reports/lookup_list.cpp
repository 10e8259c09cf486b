/*
 * Shows a modal list read once from its spec's query. The user can search it incrementally in one
 * column and re-sort it by clicking column titles. Enter or a double click stores the current row
 * in the session's look-up result, then accepts. Each show restores the spec's order, first row,
 * search column and an empty box.
 */
#include "reports/lookup_list.h"

#include "core/messages.h"
#include "core/screen_host.h"
#include "core/session.h"
#include "db/dataset.h"
#include "registry/db_edit.h"
#include "registry/db_grid.h"
#include "registry/search_value.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace rpt {

// The spec is kept by reference, so it must outlive the dialog. The dataset is parented to the
// dialog and freed with it.
LookupList::LookupList(const LookupSpec& member, QWidget* parent)
    : QDialog(parent), m_spec(member), m_list(new db::Dataset(this)) {
    setObjectName(member.name);
    setWindowTitle(member.title);
    m_label = new QLabel(member.label, this);
    m_box = new QLineEdit(this);
    m_box->setObjectName(QStringLiteral("Procura"));
    registry::setUpperCaseInput(m_box);
    // Filtered so that the Down key moves focus from the box into the grid.
    m_box->installEventFilter(this);
    m_grid = new registry::DbGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setMinimumSize(560, 320);

    m_list->setCommandText(member.sql);
    QList<db::DatasetModel::ColumnSpec> columns;
    for (const LookupSpec::GridColumn& c : member.columns) {
        if (!c.format.isEmpty()) m_list->fieldSettings(c.field).displayFormat = c.format;
        columns.append({c.field, c.title});
    }
    m_grid->setDataset(m_list, columns);
    m_list->open(); // read once, while the list lives

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_box);
    layout->addWidget(m_grid);

    connect(m_box, &QLineEdit::textChanged, this, &LookupList::typed);
    connect(m_box, &QLineEdit::returnPressed, this, &LookupList::choose);
    connect(m_grid, &registry::DbGrid::rowOpened, this, &LookupList::choose);
    connect(m_grid, &registry::DbGrid::titleClicked, this, &LookupList::chooseColumn);
}

void LookupList::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each show restores the spec's order and first row, since a title click during an earlier
    // show may have changed both.
    m_list->sortBy(m_spec.orderField);
    m_list->setRecNo(0);
    // If several columns use the order field, the last becomes the search column; if none does,
    // the search column is left as it was.
    for (int c = 0; c < m_spec.columns.size(); ++c)
        if (m_spec.columns[c].field == m_spec.orderField) m_grid->setSearchColumn(c);
    m_label->setText(m_spec.label);
    {
        // Signals are blocked so clearing the box does not run typed().
        const QSignalBlocker block(m_box);
        m_box->clear();
    }
    m_box->setFocus(Qt::OtherFocusReason);
}

void LookupList::chooseColumn(int column) {
    m_list->sortBy(m_grid->datasetModel()->fieldOf(column));
    m_label->setText(QStringLiteral("Informe ") + m_grid->datasetModel()->titleOf(column));
    // Set before the box is cleared, because that clear runs typed(""), which reads the search
    // column and moves to the first row.
    m_grid->setSearchColumn(column);
    m_box->clear();
    m_box->setFocus(Qt::OtherFocusReason);
}

void LookupList::typed(const QString& text) {
    const int column = m_grid->searchColumn();
    if (column < 0) return;
    const int f = m_list->fieldIndex(m_grid->datasetModel()->fieldOf(column));
    if (f < 0) return;
    if (text.isEmpty()) {
        m_list->setRecNo(0);
        return;
    }
    // The text is converted to the field's type; text that cannot be converted warns and empties
    // the box, which returns to the first row.
    const auto value = registry::searchValue(text, m_list->field(f));
    if (!value) {
        showMessage(QStringLiteral("Tipo de Informação incompatível com campo selecionado"),
                    MessageService::Icon::Warning);
        m_box->clear();
        return;
    }
    m_list->locateNearest(m_list->field(f).name, *value);
}

// An empty list offers nothing to choose: it closes as if closed without a choice.
void LookupList::choose() {
    if (m_list->isEmpty() || m_list->recNo() < 0) {
        reject();
        return;
    }
    // Stored before accept() so the result is in place when the modal call returns.
    session().lookup = chosenRow(m_spec, *m_list);
    accept();
}

LookupResult chosenRow(const LookupSpec& member, const db::Dataset& list) {
    LookupResult result;
    // Reads the first column's field, so the spec needs at least one column.
    result.code = list.value(member.columns.first().field).toText();
    // Short codes are left-padded: code 7 with width 3 becomes "007"; a longer code is kept whole.
    while (result.code.size() < member.codeWidth)
        result.code.prepend(u'0');
    result.name = list.displayText(member.nameField);
    // Extra fields after the second are not returned.
    if (member.extraFields.size() > 0) result.text1 = list.displayText(member.extraFields[0]);
    if (member.extraFields.size() > 1) result.text2 = list.displayText(member.extraFields[1]);
    return result;
}

bool LookupList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_box && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        m_grid->setFocus(Qt::OtherFocusReason);
        // Consumed so the line edit does not also handle the key.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool runLookup(const QString& name) {
    session().lookup = LookupResult{};
    const LookupSpec* member = findLookup(name);
    if (!member) return false;
    LookupList list(*member);
    execModal(list);
    // The result was cleared first, so a list closed without a choice returns false.
    return !session().lookup.code.isEmpty();
}

} // namespace rpt
