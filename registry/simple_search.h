#pragma once

#include "db/value.h"

#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;

namespace db {
class Dataset;
struct Field;
} // namespace db

namespace registry {

class DbGrid;
class RegistryScreen;

// The "Pesquisa" tab: every record of the registry in a grid, read once; a column title
// chosen as search column, and the grid moving to the nearest row while a value is typed.
class SimpleSearch : public QWidget {
    Q_OBJECT
public:
    explicit SimpleSearch(RegistryScreen& screen);

    // Loads the list the first time; afterwards keeps it as it is.
    void showTab();
    // "Clique aqui!": reads the list again and resets the search.
    void reload();
    void chooseColumn(int column);
    // Opens the grid's current row on "Cadastro".
    void openRow();

    bool isLoaded() const;
    DbGrid* grid() const { return m_grid; }
    QLineEdit* box() const { return m_box; }
    QLabel* label() const { return m_label; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void typed(const QString& text);
    // The typed text as a value of the search column's type; empty when it does not convert.
    std::optional<db::Value> searchValue(const QString& text, const db::Field& field) const;

    RegistryScreen& m_screen;
    db::Dataset& m_list;
    QLabel* m_label;
    QLineEdit* m_box;
    DbGrid* m_grid;
};

} // namespace registry
