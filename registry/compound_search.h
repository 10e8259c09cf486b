#pragma once

#include "registry/declaration.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace db {
class Dataset;
}

namespace registry {

class DbGrid;
class RegistryScreen;

// The "Pesquisa Composta" tab: conditions (column, operation, value, joined by "E" or
// "OU") shown as Portuguese sentences in `Consulta`, with their SQL fragments kept one to
// one in the hidden `ConsultaC`, run as one statement whose result opens a record. How a
// value is compared and quoted follows the column's name prefix (N_, I_, D_, else text).
// Typed text is quoted with its quotes doubled, so it is always searched literally.
class CompoundSearch : public QWidget {
    Q_OBJECT
public:
    // baseSql selects the columns without condition or order.
    CompoundSearch(RegistryScreen& screen, const QString& baseSql,
                   const QList<SearchColumn>& columns);

    void showTab();         // resets unless "E" or "Igual a" is chosen
    void reset();           // "Clique aqui!"
    void addCondition();    // "&1 - Incluir Consulta"
    void removeCondition(); // "&2 - Excluir Consulta"
    void removeAll();       // "&3 - Excluir Todas"
    void execute();         // "&4 - Executar Pesquisa"
    void openRow();

    db::Dataset& result() const { return *m_result; }
    DbGrid* grid() const { return m_grid; }
    QComboBox* logic() const { return m_logic; }
    QComboBox* column() const { return m_column; }
    QComboBox* operation() const { return m_operation; }
    QLineEdit* value() const { return m_value; }
    QLabel* valueShown() const { return m_valueShown; }
    QLabel* valueSql() const { return m_valueSql; }
    QListWidget* descriptions() const { return m_descriptions; }
    QListWidget* fragments() const { return m_fragments; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void columnChosen();
    void valueTyped(const QString& text);
    QString chosenField() const;
    bool acceptsKey(QChar c) const;

    RegistryScreen& m_screen;
    QString m_baseSql;
    QList<SearchColumn> m_columns;
    QString m_columnName;
    db::Dataset* m_result;
    QComboBox* m_logic;
    QComboBox* m_column;
    QComboBox* m_operation;
    QLineEdit* m_value;
    QLabel* m_valueShown;
    QLabel* m_valueSql;
    QListWidget* m_descriptions;
    QListWidget* m_fragments;
    DbGrid* m_grid;
};

} // namespace registry
