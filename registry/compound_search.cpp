/*
 * Builds a compound search tab: the user picks a logic word, a column, an operation and a value,
 * and each added condition becomes a Portuguese sentence in one list and a SQL fragment at the
 * same row of a hidden list. valueTyped checks the typed value against the column's name prefix
 * and fills two labels, one for display and one in the form addCondition puts into SQL. execute
 * appends every fragment in order to the base statement and opens the result dataset shown in the
 * grid, and opening a grid row hands its texts to the screen. The column combo is filled only by
 * showTab, which runs when the tab becomes current or on reset.
 */
#include "registry/compound_search.h"

#include "core/messages.h"
#include "db/dataset.h"
#include "registry/click_label.h"
#include "registry/db_grid.h"
#include "registry/registry_screen.h"
#include "util/format.h"
#include "util/routines.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace registry {

namespace {

// One choice of the operation combo: its item text, the words put in the sentence, and the SQL
// operator for text columns and for N_, I_ and D_ columns.
struct Operation {
    const char* item;
    const char* words;
    const char* textOperator;
    const char* otherOperator; // N_, I_ and D_ columns
};

// Row order matters: addCondition indexes this table with the combo's current index, and indices 5
// to 7 are the rows whose text values get % wildcards. For a non-text column those three rows
// compare with >=, <= and = and add no wildcard.
const Operation kOperations[] = {
    {"Igual a", " igual ", " = ", " = "},
    {"Maior ou igual a", " maior que ou igual ", " >= ", " >= "},
    {"Menor ou igual a", " menor que ou igual ", " <= ", " <= "},
    {"Maior que", " maior que ", " > ", " > "},
    {"Menor que", " menor que ", " < ", " < "},
    {"Iniciando com", " iniciando com ", " LIKE ", ">="},
    {"Terminando com", " terminando com ", " LIKE ", "<="},
    {"Contendo", " contendo ", " LIKE ", "="},
};

enum class Prefix { Text, Amount, Integer, Date };

// Case-sensitive check of the name's first two characters; any other name, including an empty one,
// counts as text.
Prefix prefixOf(const QString& column) {
    if (column.startsWith(QLatin1String("N_"))) return Prefix::Amount;
    if (column.startsWith(QLatin1String("I_"))) return Prefix::Integer;
    if (column.startsWith(QLatin1String("D_"))) return Prefix::Date;
    return Prefix::Text;
}

// Doubles each single quote and then wraps the text in quotes, e.g. D'AGUA becomes 'D''AGUA'.
QString quoted(const QString& text) {
    return QStringLiteral("'") + QString(text).replace(u'\'', QStringLiteral("''")) +
           QStringLiteral("'");
}

QLabel* caption(const char* text, QWidget* parent) {
    return new QLabel(QString::fromUtf8(text), parent);
}

} // namespace

CompoundSearch::CompoundSearch(RegistryScreen& screen, const QString& baseSql,
                               const QList<SearchColumn>& columns)
    : m_screen(screen), m_baseSql(baseSql), m_columns(columns) {
    // The result dataset is parented to the screen's module, not to this widget.
    m_result = new db::Dataset(&screen.module());
    m_result->setObjectName(QStringLiteral("cdsPesquisaC"));

    m_logic = new QComboBox(this);
    m_logic->setObjectName(QStringLiteral("LOGICA"));
    m_logic->addItems({QStringLiteral("E"), QStringLiteral("OU")});
    // No item is selected at first, so showTab's guard lets its first call fill the tab.
    m_logic->setCurrentIndex(-1);
    m_column = new QComboBox(this);
    m_column->setObjectName(QStringLiteral("Campo"));
    m_operation = new QComboBox(this);
    m_operation->setObjectName(QStringLiteral("Operacao"));
    for (const Operation& o : kOperations)
        m_operation->addItem(QString::fromUtf8(o.item));
    m_operation->setCurrentIndex(-1);
    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("ProcuraC"));
    // Key presses in the value box go through eventFilter, which drops characters the chosen
    // column does not take.
    m_value->installEventFilter(this);
    m_valueShown = new QLabel(this);
    m_valueShown->setObjectName(QStringLiteral("ProcuraCValor"));
    m_valueShown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_valueSql = new QLabel(this);
    m_valueSql->setObjectName(QStringLiteral("ProcuraCValorC"));
    // Never shown; holds the value in the form addCondition writes into SQL.
    m_valueSql->hide();
    m_descriptions = new QListWidget(this);
    m_descriptions->setObjectName(QStringLiteral("Consulta"));
    m_fragments = new QListWidget(this);
    m_fragments->setObjectName(QStringLiteral("ConsultaC"));
    // Kept hidden; row i holds the SQL fragment of the sentence in row i of m_descriptions.
    m_fragments->hide();

    m_grid = new DbGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid2"));
    // Grid columns follow the search columns' order, each headed by its title.
    QList<db::DatasetModel::ColumnSpec> specs;
    for (const SearchColumn& c : m_columns)
        specs.append({c.field, c.title});
    m_grid->setDataset(m_result, specs);
    m_grid->setMinimumSize(640, 220);

    auto* inputs = new QGridLayout;
    const char* above[] = {"LÓGICA", "SELECIONE CAMPO", "SELECIONE OPERAÇÃO", "INFORME VALOR"};
    const char* below[] = {"E, OU", "Campos disponíveis", "Operação", "Valor"};
    QWidget* fields[] = {m_logic, m_column, m_operation, m_value};
    // Each grid-layout column stacks a caption above, the input and a caption below; the formatted
    // value sits under the value box in row 3.
    for (int i = 0; i < 4; ++i) {
        inputs->addWidget(caption(above[i], this), 0, i);
        inputs->addWidget(fields[i], 1, i);
        inputs->addWidget(caption(below[i], this), 2, i);
    }
    inputs->addWidget(m_valueShown, 3, 3);

    auto* buttons = new QVBoxLayout;
    const struct {
        const char* name;
        const char* text;
        void (CompoundSearch::*slot)();
    } buttonDecls[] = {
        {"Botao_IncluirConsulta", "&1 - Incluir Consulta  ", &CompoundSearch::addCondition},
        {"Botao_ExcluirConsulta", "&2 - Excluir Consulta  ", &CompoundSearch::removeCondition},
        {"Botao_ExcluirTodas", "&3 - Excluir Todas     ", &CompoundSearch::removeAll},
        {"Botao_ExecutarPesquisa", "&4 - Executar Pesquisa ", &CompoundSearch::execute},
    };
    for (const auto& b : buttonDecls) {
        auto* button = new QPushButton(QString::fromUtf8(b.text), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setAutoDefault(false);
        // Each button calls its slot through the member-function pointer in the table.
        connect(button, &QPushButton::clicked, this, b.slot);
        buttons->addWidget(button);
    }

    auto* conditions = new QHBoxLayout;
    auto* list = new QVBoxLayout;
    list->addWidget(caption("CONSULTA", this));
    list->addWidget(m_descriptions);
    conditions->addLayout(list, 1);
    conditions->addLayout(buttons);

    auto* top = new QHBoxLayout;
    top->addStretch();
    ClickLabel* click = addRefreshLink(top, QStringLiteral("Label23"), QStringLiteral("Label24"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(inputs);
    layout->addLayout(conditions);
    layout->addWidget(m_grid);

    // Choosing a column clears the value and records its field name, typing reformats the value,
    // and the link resets the tab.
    connect(m_column, &QComboBox::currentIndexChanged, this, &CompoundSearch::columnChosen);
    connect(m_value, &QLineEdit::textChanged, this, &CompoundSearch::valueTyped);
    connect(click, &ClickLabel::clicked, this, &CompoundSearch::reset);
    connect(m_grid, &DbGrid::rowOpened, this, &CompoundSearch::openRow);
    // Clicking a grid title sorts the result by that column's field, makes it the grid's search
    // column and sends the focus back to the value box.
    connect(m_grid, &DbGrid::titleClicked, this, [this](int c) {
        m_result->sortBy(m_grid->datasetModel()->fieldOf(c));
        m_grid->setSearchColumn(c);
        m_value->setFocus(Qt::OtherFocusReason);
    });
    // showTab runs whenever this widget becomes the screen's current tab.
    connect(screen.tabs(), &QTabWidget::currentChanged, this, [this](int index) {
        if (m_screen.tabs()->widget(index) == this) showTab();
    });
}

void CompoundSearch::showTab() {
    // Returns untouched once either combo sits on its first item, so coming back to the tab keeps
    // the conditions; reset sets both to -1 to force a refill.
    if (m_logic->currentIndex() == 0 || m_operation->currentIndex() == 0) return;
    m_logic->setCurrentIndex(0);
    m_operation->setCurrentIndex(0);
    m_value->clear();
    m_descriptions->clear();
    m_fragments->clear();
    // Clearing and refilling the column combo emits currentIndexChanged, so columnChosen runs and
    // m_columnName follows the first column.
    m_column->clear();
    for (const SearchColumn& c : m_columns)
        m_column->addItem(c.title.isEmpty() ? c.field : c.title);
    m_column->setCurrentIndex(0);
    // Closing the dataset empties the grid until the next execute.
    m_result->close();
}

void CompoundSearch::reset() {
    m_logic->setCurrentIndex(-1);
    m_operation->setCurrentIndex(-1);
    showTab();
}

// Compares the combo's text with each column's shown text (its title, or its field when the title
// is empty); with duplicate shown texts the first column wins, and no match gives an empty name,
// which prefixOf treats as text.
QString CompoundSearch::chosenField() const {
    for (const SearchColumn& c : m_columns)
        if ((c.title.isEmpty() ? c.field : c.title) == m_column->currentText()) return c.field;
    return {};
}

void CompoundSearch::columnChosen() {
    // A value typed for the previous column may not fit the new one, so it and both value labels
    // are emptied.
    m_value->clear();
    m_valueShown->clear();
    m_valueSql->clear();
    m_columnName = chosenField();
}

void CompoundSearch::valueTyped(const QString& text) {
    // An emptied box, including the one refuse leaves, clears both labels.
    if (text.isEmpty()) {
        m_valueShown->clear();
        m_valueSql->clear();
        return;
    }
    // Warns and clears the box; the clearing re-enters valueTyped with empty text, which empties
    // the labels.
    auto refuse = [this] {
        showMessage(QStringLiteral("Atenção, esse valor não é válido!"),
                    MessageService::Icon::Warning);
        m_value->clear();
    };
    switch (prefixOf(m_columnName)) {
    case Prefix::Text:
        m_valueShown->setText(text);
        m_valueSql->setText(text);
        break;
    case Prefix::Amount: {
        // The display form keeps thousands grouping and the SQL form has none; addCondition later
        // turns its first comma into a dot.
        const auto v = fmt::parseMoney(text);
        if (!v) return refuse();
        m_valueShown->setText(fmt::formatMoney(*v, QStringLiteral("###,###,##0.00")));
        m_valueSql->setText(fmt::formatMoney(*v, QStringLiteral("########0.00")));
        break;
    }
    case Prefix::Integer: {
        const auto v = fmt::parseInteger(text);
        if (!v) return refuse();
        m_valueShown->setText(fmt::formatInteger(*v, QStringLiteral("###,###,##0")));
        m_valueSql->setText(fmt::formatInteger(*v, QStringLiteral("########0")));
        break;
    }
    case Prefix::Date:
        // Up to eight characters taken as day, month and year; the display puts slashes in that
        // order and the SQL form swaps the first two pairs. A partial entry is formatted as it
        // stands, e.g. 12345 shows as 12/34/5 and goes to SQL as 34/12/5.
        if (text.size() > 8) return refuse();
        m_valueShown->setText(text.mid(0, 2) + u'/' + text.mid(2, 2) + u'/' + text.mid(4, 4));
        m_valueSql->setText(text.mid(2, 2) + u'/' + text.mid(0, 2) + u'/' + text.mid(4, 4));
        break;
    }
}

bool CompoundSearch::acceptsKey(QChar c) const {
    // Control characters, digits, ? and backslash pass for every column; text columns take any
    // character and amount columns also the comma, so signs and dots are dropped for N_, I_ and D_
    // columns.
    if (c.unicode() < 0x20 || c.isDigit() || c == u'?' || c == u'\\') return true;
    const Prefix p = prefixOf(m_columnName);
    return p == Prefix::Text || (p == Prefix::Amount && c == u',');
}

bool CompoundSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_value && event->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent*>(event)->text();
        // Returning true swallows the key press; only its first character is checked.
        if (!t.isEmpty() && !acceptsKey(t[0])) return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CompoundSearch::addCondition() {
    const struct {
        QWidget* input;
        bool empty;
        const char* message;
    } checks[] = {
        {m_logic, m_logic->currentText().isEmpty(), "Atenção, selecione lógica da consulta."},
        {m_column, m_column->currentText().isEmpty(), "Atenção, selecione campo da consulta."},
        {m_operation, m_operation->currentText().isEmpty(),
         "Atenção, selecione operação da consulta."},
        {m_value, m_value->text().isEmpty(), "Atenção, selecione valor da consulta."},
    };
    // Checks run in order, so only the first missing input is reported and focused; a combo at
    // index -1 has empty text and fails here.
    for (const auto& c : checks) {
        if (!c.empty) continue;
        showMessage(QString::fromUtf8(c.message), MessageService::Icon::Warning);
        c.input->setFocus(Qt::OtherFocusReason);
        return;
    }

    QString description;
    QString fragment;
    // The first condition opens the clause with WHERE whatever logic is chosen; later ones join
    // with AND for "E" and OR otherwise.
    if (m_descriptions->count() == 0) {
        description = QStringLiteral(" ONDE ");
        fragment = QStringLiteral(" WHERE ");
    } else {
        description = u' ' + m_logic->currentText() + u' ';
        fragment = m_logic->currentText() == QLatin1String("E") ? QStringLiteral(" AND ")
                                                                : QStringLiteral(" OR ");
    }
    const QString name = chosenField();
    const Prefix prefix = prefixOf(name);
    description += u' ' + m_column->currentText() + u' ';
    // Text columns are compared in upper case and the value is upper-cased below, so text matching
    // ignores case.
    fragment += prefix == Prefix::Text ? QStringLiteral(" UPPER(") + name + QStringLiteral(") ")
                                       : u' ' + name + u' ';

    // The operation text was checked non-empty above, so op is at least 0 here.
    const int op = m_operation->currentIndex();
    description += u' ' + QString::fromUtf8(kOperations[op].words) + u' ';
    fragment += u' ' +
                QString::fromLatin1(prefix == Prefix::Text ? kOperations[op].textOperator
                                                           : kOperations[op].otherOperator) +
                u' ';

    const QString sqlText = m_valueSql->text();
    QString sqlValue;
    switch (prefix) {
    case Prefix::Text: {
        const QString v = sqlText.toUpper();
        // Example: value ab with "Contendo" (index 7) gives '%AB%', so the fragment reads
        // UPPER(field) LIKE '%AB%'.
        sqlValue = op == 5   ? quoted(v + u'%')
                   : op == 6 ? quoted(u'%' + v)
                   : op == 7 ? quoted(u'%' + v + u'%')
                             : quoted(v);
        break;
    }
    case Prefix::Date:
        // Dates are quoted in the swapped form valueTyped made; integers go in bare.
        sqlValue = quoted(sqlText);
        break;
    case Prefix::Integer:
        sqlValue = sqlText;
        break;
    case Prefix::Amount:
        // Only the first comma becomes a dot.
        sqlValue = routines::replaceFirst(sqlText, QStringLiteral(","), QStringLiteral("."));
        break;
    }
    description += u' ' + m_valueShown->text() + u' ';
    fragment += u' ' + sqlValue + u' ';
    // Both lists grow together, keeping their rows paired.
    m_descriptions->addItem(description);
    m_fragments->addItem(fragment);
}

void CompoundSearch::removeCondition() {
    const int row = m_descriptions->currentRow();
    // Needs a current row that is also selected; the same row leaves both lists so the pairing
    // holds, and takeItem hands over each item, hence the deletes.
    if (row < 0 || !m_descriptions->currentItem()->isSelected()) return;
    delete m_descriptions->takeItem(row);
    delete m_fragments->takeItem(row);
}

void CompoundSearch::removeAll() {
    m_descriptions->clear();
    m_fragments->clear();
}

void CompoundSearch::execute() {
    m_result->close();
    QString sql = m_baseSql;
    // Fragments are appended in list order, and the first one added carries the WHERE.
    for (int i = 0; i < m_fragments->count(); ++i)
        sql += m_fragments->item(i)->text();
    m_result->setCommandText(sql);
    // A statement the dataset cannot open arrives as a std::exception and is reported as an
    // invalid query instead of propagating.
    try {
        m_result->open();
    } catch (const std::exception&) {
        showMessage(QStringLiteral("Atenção, consulta inválida"), MessageService::Icon::Warning);
    }
}

void CompoundSearch::openRow() {
    // Runs on the grid's rowOpened signal and hands the screen the texts of the grid's current
    // row.
    m_screen.openSearchRow(m_grid->currentRowTexts());
}

} // namespace registry
