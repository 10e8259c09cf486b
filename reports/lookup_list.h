#pragma once

#include <QDialog>
#include <QList>
#include <QString>

struct LookupResult;

class QLabel;
class QLineEdit;

namespace db {
class Dataset;
}
namespace registry {
class DbGrid;
}

namespace rpt {

// A look-up list as data: its query (read once, names in upper case), its grid columns, the
// order on show, and what choosing a row leaves in the session's look-up result.
struct LookupSpec {
    struct GridColumn {
        QString field;
        QString title;
        QString format; // display format of an integer code ("000"); empty: as read
    };
    QString name;  // "TFrm_PesquisaDepartamento"
    QString title; // "Pesquisa Departamento"
    QString sql;
    QList<GridColumn> columns; // the code first
    QString label;             // above the search box on show
    QString orderField;        // order and search column on show
    QString nameField;         // returned as the name (the authorization list: its date)
    int codeWidth = 3;         // the returned code is zero-filled to this many characters
    QStringList extraFields;   // returned as text1, text2 (the supplier's CPF and CNPJ)
};

// What choosing the list's current row leaves for the caller: the code zero-filled to the
// list's width, the name (or date) as shown, and the extra fields.
LookupResult chosenRow(const LookupSpec& member, const db::Dataset& list);

// The lists by name; nullptr for an unknown name.
const LookupSpec* findLookup(const QString& name);

// The modal look-up list: incremental search on the order column, column titles choosing
// the order, Enter or a double click choosing the current row.
class LookupList : public QDialog {
    Q_OBJECT
public:
    explicit LookupList(const LookupSpec& member, QWidget* parent = nullptr);

    QLineEdit* box() const { return m_box; }
    QLabel* label() const { return m_label; }
    registry::DbGrid* grid() const { return m_grid; }
    db::Dataset& list() const { return *m_list; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseColumn(int column);
    void typed(const QString& text);
    void choose();

    const LookupSpec& m_spec;
    db::Dataset* m_list;
    QLabel* m_label;
    QLineEdit* m_box;
    registry::DbGrid* m_grid;
};

// Opens the named list modally the way every opener does: the session's look-up result is
// cleared first, so a list closed without a choice leaves it empty. True when a row was
// chosen.
bool runLookup(const QString& name);

} // namespace rpt
